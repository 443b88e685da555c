// The search bar of the browser: the table choice ("&Vânzãri" / "&Cumpãrãri"), the
// criteria search "Cãuta&re" (cauta_inreg: the criteria of the panel turned into one
// statement with bound values, the view's state, grid 1 loaded and laid out), the status
// line afis_sta_1, the cancel "An&ulare" and the close mode "I&nchide".
#include "browser/browser_window.h"
#include "data/database_failure.h"
#include "data/grid_columns.h"
#include "data/sort_headings.h"
#include "data/location.h"
#include "data/lookup_lists.h"
#include "data/program_state.h"
#include "data/sort_order.h"
#include "images/picture_viewer.h"
#include "offers/offers_window.h"
#include "platform/msgbox.h"
#include "platform/ui/geometry.h"
#include "search/criteria_clauses.h"
#include "search/criteria_summary.h"
#include "search/search_statement.h"
#include "platform/ui/keyboard_after_command.h"

using platform::ui::MenuItem;
using platform::ui::OptionButton;
namespace ui = platform::ui;

namespace {

const platform::VbColor kMarcat(255);
const platform::VbColor kNemarcat(0);
const platform::VbColor kRepaus(0x80000005LL);

// The chosen table option stands out: red back colour and bold caption.
void marcheaza(OptionButton* o, bool marcat) {
  ui::setBackColor(o, marcat ? kMarcat : kNemarcat);
  ui::setForeColor(o, platform::VbColor(16777215));
  QFont f = o->font();
  f.setBold(marcat);
  o->setFont(f);
}

void legenda(const ui::Form& f, const char* item, const QString& text) {
  if (MenuItem* m = f.findMenuItem(QLatin1String(item))) m->setCaption(text);
}

bool gen_rap() { return ui::isLoaded<Form1>() && ui::form<Form1>().gen_rap; }

void seteaza_gen_rap(bool v) {
  if (ui::isLoaded<Form1>()) ui::form<Form1>().gen_rap = v;
}

}  // namespace

// ---- Table choice ----

void Form2::Option1_Click() { alegere_tabel(QStringLiteral("vanzari")); }

void Form2::Option2_Click() { alegere_tabel(QStringLiteral("cumparari")); }

// The table of the next search and of the matching fields, and the print captions of both
// grids (named after the view's table, not the chosen one). No search starts; grid 1 keeps
// its records, hidden.
void Form2::alegere_tabel(const QString& tabel) {
  const bool oferte = tabel == QLatin1String("vanzari");
  const QString a = Option7->value() ? QStringLiteral("oferte") : QStringLiteral("cereri");
  xxutilv->setCaption(QStringLiteral("Tabel &") + a);
  legenda(*this, "xxxprintare", QStringLiteral("Printare tabel ") + a);
  legenda(*this, "xxxprintcom", QStringLiteral("Printare - ") + a);
  const QString b = a == QLatin1String("oferte") ? QStringLiteral("cereri") : QStringLiteral("oferte");
  xxutilc->setCaption(QStringLiteral("Tabel &") + b);
  legenda(*this, "xxcumpta", QStringLiteral("Printare tabel ") + b);
  legenda(*this, "xxxprintcump", QStringLiteral("Printare selectie tabel ") + b);
  legenda(*this, "xofertaprintcump", QStringLiteral("Printare - ") + b);
  xcor->setEnabled(false);
  xcor->setItemChecked(false);
  xdet->setEnabled(false);
  xdet->setItemChecked(false);
  List1->setVisible(false);
  Label4->setVisible(false);
  Frame4->setVisible(false);
  tabel_nume = tabel;
  if (!oferte) {
    TDBGrid1->setVisible(false);
    TDBGrid2->setVisible(false);
  }
  marcheaza(oferte ? Option2 : Option1, false);
  marcheaza(oferte ? Option1 : Option2, true);
  incarca_campuri_tranzactie(tabel_nume, List1);
  setCaption(QStringLiteral("Raport cãutãri si corelatii"));
  if (oferte) {
    TDBGrid1->setVisible(false);
    TDBGrid2->setVisible(false);
  }
}

// ---- Search ----

void Form2::Command1_Click() {
  // A database another workstation holds ends the search at once, before its question.
  if (!conexiune_citire()) return;
  test_user1();
  if (!Frame3->isVisibleTo(this)) {
    platform::MsgBox(QStringLiteral("In modul de vizualizare detaliatã nu se poate efectua operatia de cãutare!"),
                     platform::vbInformation, QStringLiteral("STOP"));
    return;
  }
  // Every search starts from the criteria state (which also makes it ask about no criteria).
  xxxxxxrap_Click();
  cauta_inreg();
  afis_sta_1();
  formatare_coloane_tabel(*TDBGrid1, *Data1);
  if (Data1->recordset().hasRows()) Data1->recordset().moveFirst();
  repaint();
}

void Form2::cauta_inreg() {
  if (tabel_nume.isEmpty()) return;
  // The restriction to one record holds for this search only, whatever its end: a refused
  // or declined hand-over never narrows a later search.
  const QString id = id_cautat;
  id_cautat.clear();
  tabel_nume = Option7->value() ? QStringLiteral("vanzari") : QStringLiteral("cumparari");
  Label4->setVisible(false);
  Frame4->setVisible(false);
  TDBGrid1->setVisible(false);
  TDBGrid2->setVisible(false);
  repaint();

  const CriteriiCautare panou = criterii_panou();
  const CriteriiSql criterii = text_criterii(panou);
  if (criterii.refuz) {
    if (!criterii.refuz->control.isEmpty())
      if (auto* w = findChild<QWidget*>(criterii.refuz->control); w != nullptr && w->isVisible() && w->isEnabled())
        ui::leaveKeyboardAt(w);
    platform::MsgBox(criterii.refuz->mesaj, platform::vbCritical, QString::fromLatin1(kTitluRefuz));
    return;
  }
  if (criterii.criterii.isEmpty()) {
    Frame5->setVisible(false);
    if (!gen_rap()) {
      const bool netranzactionate = Option10->value();
      const QString ce = Option7->value() ? QStringLiteral("ofertelor") : QStringLiteral("cererilor");
      const QString stare = netranzactionate ? QStringLiteral("netranzactionate") : QStringLiteral("tranzactionate");
      criteriu_se_sel_4_datarep = (Option7->value() ? QStringLiteral("Toate ofertele ") : QStringLiteral("Toate cererile ")) + stare;
      const QString intrebare = QStringLiteral("Nu existã nici un criteriu de cãutare selectat!\r\nDoriti afisarea tuturor ") +
                                ce + u' ' + stare + (Check5->value() == 1 ? QStringLiteral(" anulate") : QString()) +
                                u'?';
      if (platform::MsgBox(intrebare, platform::vbYesNo, QStringLiteral("INFO")) == platform::vbNo) return;
    }
    seteaza_gen_rap(true);
  }
  const std::optional<BoundSql> fraza =
      fraza_cautare(tabel_nume, criterii.criterii, Option10->value(), xxxanulate->isItemChecked(), id);
  if (!fraza) return;
  if (const QString rezumat = rezumat_criterii(panou); !rezumat.isEmpty()) criteriu_se_sel_4_datarep = rezumat;

  xcor->setEnabled(false);
  xcor->setItemChecked(false);
  xdet->setEnabled(false);
  xdet->setItemChecked(false);
  if (!Frame5->isVisibleTo(this)) {
    Frame5->setVisible(true);
    Frame5->raise();
  }
  my_sql = *fraza;
  Timer9->setEnabled(true);

  platform::db::RecordSource sursa{fraza->sql, fraza->params};
  if (!coloana_sortare_1.isEmpty()) {
    if (const std::optional<QString> o = ordonare_coloana(coloana_sortare_1, var_sortare)) sursa.text += *o;
  } else if (const std::optional<QString> o = ordine_sortare(); o && !o->isEmpty()) {
    sursa.text += QStringLiteral(" order by ") + *o;
  }
  Data1->setDatabaseName(cale_baza_date);
  Data1->setConnect(kConectareDao);
  Data1->setRecordSource(sursa);
  if (!Data1->refresh()) {
    // A statement the database refused shows no rows, never the previous ones, and says why.
    const platform::db::DbError eroare = Data1->lastError();
    Data1->closeRecordset();
    raporteaza_citire_esuata(eroare);
  }
  platform::db::Recordset& rs = Data1->recordset();
  const bool gasite = rs.hasRows();
  if (gasite) rs.moveLast();

  if (coloana_sortare_1.isEmpty()) {
    pune_bmp_in_header(TDBGrid1);
  } else {
    marcheaza_coloana_sortata(*TDBGrid1, var_sortare, coloana_sortare_1);
  }
  for (MenuItem* m : {xcor, xanulare_linie, xpre2, xdet, xprintcompl})
    if (gasite) m->setEnabled(true);
  if (!gasite) {
    for (MenuItem* m : {xcor, xpre2, xdet, xprintcompl}) m->setEnabled(false);
    xcor->setItemChecked(false);
    xdet->setItemChecked(false);
  }
  formateaza_coloane_numerice(*TDBGrid1);
  if (Option9->value()) {
    xcor->setEnabled(false);
    xcor->setItemChecked(false);
  }
  xxutilv->setVisible(true);
  for (int c = 0; c < TDBGrid1->columnCount() && c < static_cast<int>(latimi_coloane_2.size()); ++c)
    if (platform::grid::Column* col = TDBGrid1->column(c)) col->setWidth(latimi_coloane_2[c]);
  Label4->setVisible(Check2->value() == 1);
  formatare_coloane_tabel(*TDBGrid1, *Data1);
  TDBGrid2->setVisible(false);
  autofit_tabel();
  menu_vz_xxx();
  TDBGrid1->setCaption(Option7->value() ? QStringLiteral("Oferte imobile") : QStringLiteral("Cereri imobile"));
  if (!gasite) {
    xxutilv->setVisible(false);
    xxutilc->setVisible(false);
    xxutlxxx->setVisible(false);
  } else {
    xxutlxxx->setVisible(true);
  }
  // The result is shown now; the column set that fits it follows from Timer9.
  Frame5->setVisible(false);
  TDBGrid1->setVisible(true);
  Timer6->setEnabled(true);  // the row's age, pictures and pop-up
  Form_Resize();
  if (gasite) rs.moveFirst();
  if (Check1.at(3)->isVisible()) ui::leaveKeyboardAt(Check1.at(3));
}

// The view name (nume_vedere), " anulate" for the cancelled view, and the number of
// records of grid 1 once it has a query.
void Form2::afis_sta_1() {
  const QString text = nume_vedere() + (xxxanulate->isItemChecked() ? QStringLiteral(" anulate") : QString());
  if (Data1->recordSource().isEmpty()) {
    StatusBar1->setPanelText(1, text);
    return;
  }
  const platform::db::Recordset& rs = Data1->recordset();
  StatusBar1->setPanelText(1, text + QStringLiteral(": ") + QString::number(rs.isOpen() ? rs.recordCount() : 0));
}

// ---- Cancel and close ----

void Form2::Command2_Click() {
  if (ui::isLoaded<Form14>()) ui::unload<Form14>();
  for (const char* m : {"imglinieviz", "xxxnrimgz"})
    if (MenuItem* item = findMenuItem(QLatin1String(m))) item->setVisible(false);
  label_astep->setVisible(false);
  sari_aranjare = false;
  xxxpotritranzqq->setVisible(false);
  xxxcautarexxx3->setVisible(true);
  asxToolbar2->button(1)->setVisible(true);
  asxToolbar2->button(2)->setVisible(false);
  for (ui::Frame* f : {Frame5, Frame7}) {
    f->setVisible(false);
    f->raise();
  }
  seteaza_gen_rap(false);
  xxutlxxx->setVisible(false);
  StatusBar1->setPanelText(2, QString());
  test_user1();
  culoare_repaus_liste();
  StatusBar1->setPanelText(2, QString());
  StatusBar1->setPanelText(1, nume_vedere());
  for (auto& [i, box] : Check1)
    if (box->value() == 1) box->setValue(0);
  List2->setListIndex(-1);
  List2->setEnabled(false);
  List1->setVisible(false);
  Label4->setVisible(false);
  Combo3.at(0)->setText(QString());
  Check2->setValue(0);
  Check3->setValue(0);
  Frame5->setVisible(false);
  Frame5->raise();
  for (MenuItem* m : {xcor, xpre2, xdet, xprintcompl}) m->setEnabled(false);
  xcor->setItemChecked(false);
  xdet->setItemChecked(false);
  xxutilv->setVisible(false);
  xxutilc->setVisible(false);
  TDBGrid1->setVisible(false);
  TDBGrid2->setVisible(false);
  StatusBar1->setVisible(true);
  Frame3->setVisible(true);
  repaint();
  if (Check1.at(3)->isVisible() && Check1.at(3)->isEnabled()) ui::leaveKeyboardAt(Check1.at(3));
}

void Form2::Option5_Click() {
  setCaption(QString());
  hide();
  Option1->setValue(false);
  Option2->setValue(false);
  Command2_Click();
  Option5->setValue(false);
  marcheaza(Option1, false);
  marcheaza(Option2, false);
  Check2->setValue(0);
  Option4->setValue(true);
  Frame3->setVisible(false);
  TDBGrid1->setVisible(false);
  TDBGrid2->setVisible(false);
}
