// Form7: its buttons and close path, the delete of the shown record, the reset after every
// close and the tick that gives the browser back. Every close (the button, the menu item,
// the end of a save, the close box) runs Command2_Click: the window is hidden and emptied,
// and 200 ms later the browser is refreshed when the record was saved or deleted, and
// enabled in every case.
#include "browser/browser_window.h"
#include "data/access_rights.h"
#include "data/database_failure.h"
#include "data/location.h"
#include "data/program_state.h"
#include "detail/detail_window.h"
#include "images/picture_files.h"
#include "images/picture_viewer.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "platform/ui/geometry.h"

namespace ui = platform::ui;
using platform::MsgBox;

namespace {

// The question before the delete: a transacted record gets the stronger one; otherwise the
// record is named by the browser's code, else its client.
QString intrebare_stergere(bool tranzactionat, bool oferta, const QString& cod, const QString& client) {
  if (tranzactionat)
    return QString::fromUtf8("Linia selectatã a fost deja tranzactionatã! Confirmare totusi aceastã stergere?");
  const QString tip = oferta ? QStringLiteral("ofertei") : QStringLiteral("cererii");
  if (!cod.isEmpty()) return QStringLiteral("Confirmati stergerea ") + tip + QStringLiteral(" cu codul '") + cod + "'?";
  if (!client.isEmpty())
    return QStringLiteral("Confirmati stergerea ") + tip + QStringLiteral(" clientului '") + client + "'?";
  return QStringLiteral("Confirmati stergerea ") + tip + QStringLiteral(" selectate?");
}

QString text_coloana(const platform::grid::DataGrid* grid, int i) {
  const platform::grid::Column* c = grid->column(i);
  return c != nullptr ? c->text() : QString();
}

// The kind of the browser's view and the code and client of its grid's current row: what
// the questions name.
IntrebareSalvare din_browser(const Form2& b) {
  return {b.Option7->value(), text_coloana(b.TDBGrid1, 6), text_coloana(b.TDBGrid1, 2)};
}

}  // namespace

void Form7::construieste_comenzi() {
  const struct {
    platform::ui::CommandButton** buton;
    const char* nume;
    const char* text;
    void (Form7::*handler)();
  } butoane[] = {{&Command3, "Command3", "&Modificare", &Form7::Command3_Click},
                 {&Command4, "Command4", "&Stergere", &Form7::Command4_Click},
                 {&Command2, "Command2", "&Iesire", &Form7::Command2_Click}};
  double stanga = 120;
  for (const auto& b : butoane) {
    *b.buton = ui::create<ui::CommandButton>(client(), QString::fromLatin1(b.nume));
    (*b.buton)->setText(QString::fromUtf8(b.text));
    ui::move(*b.buton, stanga, ui::height(Frame0) + 60, 1300, 375);
    (*b.buton)->setVisible(true);
    connect(*b.buton, &ui::CommandButton::Click, this, b.handler);
    stanga += 1400;
  }
  xxxies = addMenu(QStringLiteral("xxxies"), QStringLiteral("&Iesire"));
  connect(xxxies, &ui::MenuItem::Click, this, &Form7::xxxies_Click);
  Timer2 = ui::create<ui::Timer>(this, QStringLiteral("Timer2"));
  Timer2->setInterval(200);
  Timer2->setEnabled(false);
  connect(Timer2, &ui::Timer::Tick, this, &Form7::Timer2_Timer);
}

void Form7::Command3_Click() {
  if (!ui::isLoaded<Form2>()) return;
  Form2& b = ui::form<Form2>();
  bool numeric = false;
  const qlonglong id = my_id_x.toLongLong(&numeric);
  if (!numeric) return;
  if (!salveaza_inregistrarea(*this, Imagini, id, b.tabel_nume, din_browser(b), &rand_preluat)) return;
  verif_daca_am_sters_delete = true;
  Command2_Click();
}

void Form7::Command4_Click() {
  if (!conexiune_stabilita()) return;
  if (!este_admin()) {
    MsgBox(QStringLiteral("Contul de 'user' nu permite stergerea din baza de date!"), platform::vbCritical,
           QStringLiteral("STOP"));
    return;
  }
  if (!ui::isLoaded<Form2>()) return;
  Form2& b = ui::form<Form2>();
  // The record is the one the window shows (its own ID), of one of the two tables.
  const QString tabel = b.tabel_nume.toLower();
  if (tabel != QLatin1String("vanzari") && tabel != QLatin1String("cumparari")) return;
  bool numeric = false;
  const qlonglong id = my_id_x.toLongLong(&numeric);
  if (!numeric || id <= 0) return;

  platform::db::Database db;
  if (!deschide_bd(db)) {
    raporteaza_citire_esuata(db.lastError());
    return;
  }
  const QVariant stare = db.scalar(QStringLiteral("select tranzactionare from ") + tabel + QStringLiteral(" where ID = ?"), {id});
  platform::db::DbError eroare = db.lastError();
  if (eroare.isError()) {
    db.close();
    raporteaza_citire_esuata(eroare);
    return;
  }
  const IntrebareSalvare q = din_browser(b);
  if (MsgBox(intrebare_stergere(stare.toString().toLower() == QLatin1String("da"), q.oferta, q.cod, q.client),
             platform::vbYesNo, QStringLiteral("INFO")) != platform::vbYes) {
    db.close();
    return;
  }
  const qint64 sterse = db.execute(QStringLiteral("delete from ") + tabel + QStringLiteral(" where ID = ?"), {id});
  if (sterse < 0) eroare = db.lastError();
  db.close();
  if (sterse < 0) {
    raporteaza_scriere_esuata(eroare);
    return;
  }
  // The pictures only once the row is gone; a row another workstation deleted first
  // leaves its files to it.
  if (tabel == QLatin1String("vanzari") && sterse > 0 && !sterge_imaginile_ofertei(cale_imagini, id))
    MsgBox(QString::fromUtf8("Unele imagini ale ofertei nu au putut fi sterse din folderul imagini!"),
           platform::vbCritical, QStringLiteral("STOP"));
  verif_daca_am_sters_delete = true;
  // The record is gone: nothing left to save or delete until the next opening.
  Command3->setEnabled(false);
  Command4->setEnabled(false);
}

void Form7::Command2_Click() {
  const bool browser = ui::isLoaded<Form2>();
  if (browser) ui::form<Form2>().repaint();
  repaint();
  setState(ui::vbMinimized);
  hide();
  if (browser) {
    ui::form<Form2>().repaint();
    ui::form<Form2>().compactare_x->setItemChecked(false);
  }
  Timer2->setEnabled(true);
  Command2x_Click();
}

void Form7::Command2x_Click() {
  expand_lista = true;
  rand_preluat.clear();
  if (ui::isLoaded<Form14>()) (void)ui::unload<Form14>();
  for (int i : {12, 13}) Campuri->Check1[i]->setEnabled(false);
  Campuri->Check3->setValue(0);
  Campuri->Combo2->setListIndex(-1);
  for (int i : {0, 1, 2, 3, 4}) RecordFieldSet::setText(Campuri->txtFields.at(i), QString());
  for (auto& [index, combo] : Combo1) combo->setListIndex(-1);
  Combo1.at(2)->setText(QString());
  for (int i = 10; i <= 26; ++i)
    if ((i <= 14 || i >= 17) && Campuri->txtFields.count(i)) RecordFieldSet::setText(Campuri->txtFields.at(i), QString());
  for (int i : {12, 13}) Campuri->Check1[i]->setValue(0);
  Campuri->debifeaza_liste(expand_lista);
  repaint();
  Imagini->goleste();
  // The next opening loads a record that can be saved and deleted again.
  Command3->setEnabled(true);
  Command4->setEnabled(true);
}

void Form7::Timer2_Timer() {
  // Disabled first: one close gives one tick, and one message when the database is away.
  Timer2->setEnabled(false);
  if (!ui::isLoaded<Form2>()) return;
  Form2& b = ui::form<Form2>();
  if (conexiune_stabilita() && verif_daca_am_sters_delete) {
    b.reinterogare_dupa_detaliu();
    verif_daca_am_sters_delete = false;
  }
  b.setEnabled(true);
}

void Form7::Form_Activate() { setTopmost(true); }

void Form7::Form_QueryUnload(int& cancel, int unloadMode) {
  if (unloadMode != ui::vbFormControlMenu) return;
  cancel = 1;
  Command2_Click();
}
