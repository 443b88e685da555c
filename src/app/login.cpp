// MDIForm1: the login and the password change of the login panel, the first login's load
// of the pick-lists into the data windows, and the change of user.

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "app/program_end.h"
#include "data/database_failure.h"
#include "data/location.h"
#include "data/lookup_lists.h"
#include "data/passwords.h"
#include "data/program_state.h"
#include "data/schema.h"
#include "data/visible_columns.h"
#include "detail/detail_window.h"
#include "maintenance/database_copy.h"
#include "offers/offers_window.h"
#include "platform/db/use_lock.h"
#include "platform/msgbox.h"
#include "platform/ui/input.h"
#include "platform/ui/keyboard_after_command.h"

using namespace platform::ui;
namespace ui = platform::ui;
using platform::MsgBox;

// ---- Login and password change ----

namespace {
const QString kStop = QStringLiteral("STOP");

void focusAndSelect(TextBox* t) {
  ui::leaveKeyboardAt(t);
}
}  // namespace

void MDIForm1::Combo1_Click() {
  Text1->clear();
  if (Text1->isVisible()) ui::leaveKeyboardAt(Text1);
}

void MDIForm1::Text_KeyPress(int& keyAscii) {
  if (keyAscii == '\'' || keyAscii == ' ') keyAscii = 0;
}

void MDIForm1::Command1_Click() {
  if (!panou_login_acceptat()) return;
  if (Check1->value() == 0)
    intrare_in_cont();
  else
    schimbare_parola();
}

// The database reachable and no apostrophe or space in the three boxes.
bool MDIForm1::panou_login_acceptat() {
  if (test_conexiune() == QLatin1String("-2147467259")) {
    platform::showConnectionError();
    return false;
  }
  for (TextBox* t : {Text1, Text2, Text3}) {
    if (t->text().contains('\'') || t->text().contains(' ')) {
      ui::leaveKeyboardAt(t);
      MsgBox(QStringLiteral("Nu poti sa folosesti caracterele: ghilimea (') si spatiu ( )"), platform::vbCritical, kStop);
      return false;
    }
  }
  return true;
}

// The account's row in Data1, found by a bound value (its password is checked against the
// hash): whether it exists. A table that cannot be read (another workstation's lock, a
// damaged file) is reported as such, never as a wrong password: nothing then, the
// password box selected.
std::optional<bool> MDIForm1::gaseste_cont(const QString& cont) {
  Data1->setDatabaseName(cale_baza_date);
  Data1->setConnect(kConectareDao);
  Data1->setRecordSource(QStringLiteral("select * from parola where [user] = ?"), {cont});
  if (!Data1->refresh()) {
    const platform::db::DbError error = Data1->lastError();
    Data1->close();
    raporteaza_citire_esuata(error);
    focusAndSelect(Text1);
    return std::nullopt;
  }
  return Data1->recordset().recordCount() > 0;
}

// The login: the password checked, the panel gone, the user noted, the first login's
// lists loaded, the menus of a logged-in user.
void MDIForm1::intrare_in_cont() {
  const QString cont = Combo1->text();
  if (Text1->text().isEmpty()) {
    MsgBox(QString::fromUtf8("Parola nu a fost introdusã!"), platform::vbCritical, kStop);
    ui::leaveKeyboardAt(Text1);
    return;
  }
  const std::optional<bool> rand = gaseste_cont(cont);
  if (!rand) return;
  const bool gasit = *rand && verifica_parola(Data1->recordset().value(2).toString(), Text1->text());
  Data1->close();
  if (!gasit) {
    MsgBox(QString::fromUtf8("Parola este incorectã!"), platform::vbCritical, kStop);
    focusAndSelect(Text1);
    return;
  }
  if (!cale_cu_folder(cale_baza_date)) {
    cale_baza_date = cale_implicita_baza_date();
    cale_imagini = cale_implicita_imagini();
  }
  if (!marcheaza_conexiunea()) {
    focusAndSelect(Text1);
    return;
  }
  Frame2->setVisible(false);
  for (MenuItem* m : {gghyu, xxxcompactz, gghyupppl, xxxrexconrec}) m->setVisible(false);
  utilizator_curent = cont.toLower();
  if (!prima_logare()) return;
  stare_logat();
}

// From the login until the program ends the other workstations see this one connected to
// the database: none of them replaces the file under it. False, said, when the login must
// wait: another workstation is replacing the database, or the lock file beside it cannot be
// held (a folder in its place, a file this account may not even read): the others would
// not see this one. A lock file held but that this account may not write is said, and the
// login goes on: only this workstation's own restores are refused. A lock file that cannot
// be made (a database folder that cannot be written) leaves a database that is read only
// here; the writes say so.
bool MDIForm1::marcheaza_conexiunea() {
  platform::db::DbError motiv;
  switch (platform::db::markDatabaseInUse(cale_baza_date, &motiv)) {
    case platform::db::UseMark::Held:
      return true;
    case platform::db::UseMark::BeingReplaced:
      MsgBox(QString::fromUtf8("Baza de date este înlocuitã acum de pe altã statie de lucru! Conectarea nu s-a fãcut: "
                               "încercati din nou dupã ce înlocuirea s-a încheiat."),
             platform::vbCritical, kStop);
      return false;
    case platform::db::UseMark::HeldReadOnly:
      MsgBox(QString::fromUtf8("Atentie: ") + motiv_esec(motiv, cale_baza_date) +
                 QString::fromUtf8("! Pânã la îndreptarea lui, aceastã statie de lucru nu poate restaura baza de date."),
             platform::vbExclamation, QStringLiteral("INFO"));
      return true;
    case platform::db::UseMark::Unavailable:
      break;
  }
  if (motiv.number != platform::db::kLockFileIsFolder && motiv.number != platform::db::kLockFileNotWritable)
    return true;
  MsgBox(QString::fromUtf8("Conectarea nu s-a fãcut: ") + motiv_esec(motiv, cale_baza_date) + u'!', platform::vbCritical,
         kStop);
  return false;
}

// The first login of the run: the standard set of visible columns stored, the indexes a
// database made before them gets (quietly left for the next start when another workstation
// holds it), the pick-lists loaded. False when the program was closed meanwhile (it has
// ended then).
bool MDIForm1::prima_logare() {
  if (listeIncarcate_) return true;
  listeIncarcate_ = true;
  // The offers window, loaded before any login, left its standard set of visible columns
  // to be stored now.
  if (ui::isLoaded<Form1>()) coloane_vizibile(QStringLiteral("standard"));
  schema::adauga_indexuri(cale_baza_date);
  incarca_date_db();
  if (!val_inchide) return true;
  unload();
  incheie_programul();
  return false;
}

// The password change: the old password checked, the new one confirmed, its hash stored.
// A change that was not stored is never reported: the old password stays in force.
void MDIForm1::schimbare_parola() {
  const QString cont = Combo1->text();
  if (Text1->text().isEmpty()) {
    MsgBox(QString::fromUtf8("Vechea parolã nu a fost introdusã!"), platform::vbCritical, kStop);
    ui::leaveKeyboardAt(Text1);
    return;
  }
  if (Text2->text().isEmpty()) {
    MsgBox(QString::fromUtf8("Noua parola nu a fost introdusã!"), platform::vbCritical, kStop);
    ui::leaveKeyboardAt(Text2);
    return;
  }
  const std::optional<bool> rand = gaseste_cont(cont);
  if (!rand) return;
  if (!*rand || !verifica_parola(Data1->recordset().value(2).toString(), Text1->text())) {
    Data1->close();
    MsgBox(QString::fromUtf8("Vechea parolã este incorectã!"), platform::vbCritical, kStop);
    focusAndSelect(Text1);
    return;
  }
  if (Text2->text() != Text3->text()) {
    Data1->close();
    MsgBox(QString::fromUtf8("Parola nouã nu a fost reconfirmatã! Verificati!"), platform::vbCritical, kStop);
    focusAndSelect(Text3);
    return;
  }
  const QString hash = hash_parola(Text2->text());
  platform::db::Recordset& rs = Data1->recordset();
  const bool schimbata = !hash.isEmpty() && rs.edit() && rs.setValue(1, cont.toLower()) && rs.setValue(2, hash) &&
                         rs.update();
  if (!schimbata) rs.cancelUpdate();
  Data1->refresh();
  Data1->close();
  if (!schimbata) {
    MsgBox(QString::fromUtf8("Parola nu a fost schimbatã!"), platform::vbCritical, kStop);
    focusAndSelect(Text2);
    return;
  }
  Check1->setValue(0);
  MsgBox(QString::fromUtf8("Parola a fost schimbatã!"), platform::vbInformation, QStringLiteral("INFO"));
  ui::leaveKeyboardAt(Text1);
}

void MDIForm1::stare_logat() {
  for (MenuItem* m : {xxvz, xxxcump, my_raportx, xxxcurs, xxxutilxxxw, xxxsalloc, xxxhard, xsalloc, xxxrestdb, ii2k,
                      x2inregx, x_Cererix, x_Ofertex, x_Raportx, x_Cursvalutarx, linie_sep_1, linie_sep_2, linie_sep_3})
    m->setVisible(true);
  xxxrap->setVisible(true);
  yyyttt->setVisible(false);
  gghyu->setVisible(xxxcompactz->isVisible());
  x_db_x->setVisible(false);
  Picture3->setVisible(true);
  // The work windows that "Schimbare utilizator" hid come back for the new account.
  for (const QPointer<Form>& f : std::as_const(ascunseLaSchimbare_))
    if (f && f->isLoaded()) f->show();
  ascunseLaSchimbare_.clear();
  setState(vbMaximized);
}

// ---- First-login list load ----

namespace {

// Puts "<ORICE>" in front of a list's items.
void oricePrimul(ListBox* l) {
  if (!l) return;
  QStringList items;
  QList<int> ticked;
  for (int i = 0; i < l->listCount(); ++i) {
    items << l->list(i);
    if (l->isChecked(i)) ticked << i + 1;
  }
  l->clear();
  l->addItem(kOrice);
  for (const QString& s : items) l->addItem(s);
  for (int i : ticked) l->setChecked(i, true);
}

}  // namespace

void MDIForm1::incarca_date_db() {
  Label1->setCaption(QString());
  Label1->setVisible(true);
  xxxutilxxxw->setVisible(false);
  xxxold_Click();
  if (val_inchide) return;
  incarcareInCurs_ = true;
  struct Stop {
    bool& flag;
    ~Stop() { flag = false; }
  } stop{incarcareInCurs_};
  Label1->setCaption(QStringLiteral("Preluare date ..."));
  Label1->repaint();
  ProgressBar1->setMinimum(0);
  ProgressBar1->setMaximum(46);
  ProgressBar1->setValue(0);
  ProgressBar1->setVisible(true);
  form<Form7>().hide();
  // Each step moves the bar and lets the window breathe; a close meanwhile stops the load.
  const bool complet = umple_liste(nullptr, [this] {
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    ProgressBar1->repaint();
    platform::ui::processEvents();
    return !val_inchide;
  });
  if (!complet) return;
  ProgressBar1->setValue(ProgressBar1->maximum());
  ProgressBar1->repaint();
  ProgressBar1->setVisible(false);
  Label1->setCaption(QString());
  Label1->setVisible(false);
  xxxutilxxxw->setVisible(true);
}

bool MDIForm1::umple_liste(const Form* doar, const std::function<bool()>& pas) {
  Form1& f1 = form<Form1>();
  Form2& f2 = form<Form2>();
  Form7& f7 = form<Form7>();
  // Only the lists of the window asked for, when one is.
  const auto aici = [doar](const QObject* c) { return c && (!doar || ui::owningForm(c) == doar); };
  struct Fill {
    const char* table;
    const char* column;
    ListBox* list;
    ComboBox* combo;
  };
  const Fill fills[] = {
      {"utilitati", "utilitati", f1.List1[11], nullptr},   {"utilitati", "utilitati", f7.List1[11], nullptr},
      {"utilitati", "utilitati", f2.List2, nullptr},       {"informatia", "informatia", f1.List1[12], nullptr},
      {"informatia", "informatia", f7.List1[12], nullptr}, {"informatia", "informatia", f2.List3[21], nullptr},
      {"telefon", "agentia", nullptr, f1.Combo1[50]},      {"telefon", "agentia", nullptr, f7.Combo1[50]},
      {"telefon", "agentia", f2.List3[20], nullptr},       {"tip_spatiu", "tip_spatiu", f1.List1[10], nullptr},
      {"tip_teren", "tip_teren", f1.List1[2], nullptr},    {"tip_spatiu", "tip_spatiu", f7.List1[10], nullptr},
      {"tip_teren", "tip_teren", f7.List1[2], nullptr},    {"tip_teren", "tip_teren", f2.List3[10], nullptr},
      {"zona", "zona", f1.List1[3], nullptr},              {"optiune", "optiune", f1.List1[9], nullptr},
      {"optiune", "optiune", f2.List3[9], nullptr},        {"optiune", "optiune", f7.List1[9], nullptr},
      {"zona", "zona", f2.List3[1], nullptr},              {"zona", "zona", f7.List1[3], nullptr},
      {"localitatea", "localitatea", f1.List1[1], nullptr}, {"localitatea", "localitatea", f2.List3[2], nullptr},
      {"localitatea", "localitatea", f7.List1[1], nullptr}, {"judet", "judet", f1.List1[0], nullptr},
      {"judet", "judet", f2.List3[3], nullptr},            {"judet", "judet", f7.List1[0], nullptr},
      {"strada", "strada", f1.List1[4], nullptr},          {"strada", "strada", f2.List3[4], nullptr},
      {"strada", "strada", f7.List1[4], nullptr},          {"imobil", "imobil", f2.List3[6], nullptr},
      {"imobil", "imobil", f1.List1[5], nullptr},          {"imobil", "imobil", f7.List1[5], nullptr},
      {"agent", "agent", nullptr, f1.Combo1[8]},           {"agent", "agent", f2.List3[22], nullptr},
      {"tip_spatiu", "tip_spatiu", f2.List3[5], nullptr},  {"agent", "agent", nullptr, f7.Combo1[8]},
      {"confort", "confort", f7.List1[6], nullptr},        {"confort", "confort", f2.List3[7], nullptr},
      {"confort", "confort", f1.List1[6], nullptr},        {"structura", "structura", f7.List1[7], nullptr},
      {"structura", "structura", f2.List3[8], nullptr},    {"structura", "structura", f1.List1[7], nullptr},
  };
  for (const Fill& f : fills) {
    if (f.list && aici(f.list))
      umple_combo_distinct(QString::fromLatin1(f.table), QString::fromLatin1(f.column), f.list);
    else if (f.combo && aici(f.combo))
      umple_combo_distinct(QString::fromLatin1(f.table), QString::fromLatin1(f.column), f.combo);
    if (!pas()) return false;
  }

  for (auto& [i, l] : f2.List3)
    if (aici(l)) l->setListIndex(-1);
  if (!pas()) return false;
  pas();

  for (ListBox* l : {f7.List1[8], f1.List1[8]})
    if (aici(l)) l->clear();
  for (int n = 1; n <= 100; ++n)
    for (ListBox* l : {f1.List1[8], f2.List3[11], f7.List1[8]})
      if (aici(l)) l->addItem(QString::number(n));
  for (ListBox* l : {f1.List1[9], f7.List1[9], f2.List3[9], f2.List3[20], f2.List3[22], f2.List3[5], f1.List1[8],
                     f7.List1[8], f2.List3[10], f2.List3[11], f1.List1[2], f1.List1[10], f7.List1[2], f7.List1[10]})
    if (aici(l)) oricePrimul(l);
  for (int i : {5, 10, 11, 20, 22})
    if (aici(f2.List3[i])) f2.List3[i]->setListIndex(-1);

  pas();
  for (int i = 0; i < 13; ++i) {
    if (aici(f1.List1[i])) f1.List1[i]->setListIndex(-1);
    if (aici(f7.List1[i])) f7.List1[i]->setListIndex(-1);
  }
  pas();
  return true;
}

void MDIForm1::meniuri_initiale(Form1& f1) {
  for (MenuItem* m : {f1.xinchide, f1.xxxhelpy, f1.xintrari, f1.x2raport}) m->setVisible(true);
}

void MDIForm1::meniuri_initiale(Form2& f2) {
  for (MenuItem* m : {f2.xxxclose, f2.myhelpy, f2.xxxsort, f2.copcur, f2.c_x_op}) m->setVisible(true);
}

void MDIForm1::pregateste_fereastra_recreata(Form1& f1) {
  if (!listeIncarcate_) return;
  meniuri_initiale(f1);
  umple_liste(&f1, [] { return true; });
}

void MDIForm1::pregateste_fereastra_recreata(Form2& f2) {
  if (!listeIncarcate_) return;
  meniuri_initiale(f2);
  umple_liste(&f2, [] { return true; });
}

// ---- Change of user ----

void MDIForm1::xxxschutil_Click() {  // "Schimbare utilizator"
  for (const char* name : {"Form4", "Form99", "Form13"})
    for (Form* f : loadedForms())
      if (QString::fromLatin1(f->metaObject()->className()) == QLatin1String(name)) f->unload();
  Picture3->setVisible(false);
  for (MenuItem* m : {xxxsalloc, xsalloc, xxvz, xxxcump, my_raportx, xxxcurs}) m->setVisible(false);
  for (TextBox* t : {Text1, Text2, Text3}) t->clear();
  // The previous account's rights end now: nobody is logged in, and the work windows wait
  // hidden (with their contents) for the next login.
  utilizator_curent.clear();
  for (Form* f : loadedForms()) {
    if (f == this || !f->isVisible()) continue;
    ascunseLaSchimbare_ << QPointer<Form>(f);
    f->hide();
  }
  Combo1->setListIndex(Combo1->text() == QLatin1String("User") ? 0 : 1);
  Frame2->setVisible(true);
  Picture2->setVisible(true);
  for (MenuItem* m : {gghyu, xxxcompactz, gghyupppl, xxxrexconrec}) m->setVisible(true);
  ui::leaveKeyboardAt(Text1);
}

