// The views of grid 1 (the hidden "&Accesare" items whose check marks hold the view:
// offers or requests, not transacted or transacted, cancelled), the return to the
// criteria panel that ends each of them, and the record commands of the two grid
// pop-ups (transact, cancel or reconsider, delete) with their refresh of grid 1.
#include <functional>
#include <optional>

#include "browser/browser_window.h"
#include "data/access_rights.h"
#include "data/database_failure.h"
#include "data/grid_columns.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/record_loading.h"
#include "data/schema.h"
#include "data/sort_headings.h"
#include "data/visible_columns.h"
#include "images/picture_files.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "platform/ui/geometry.h"

using platform::ui::MenuItem;

// Every view change leaves the window with its criteria panel: no matching, no detail
// view, both grids and their menus hidden until the next search.
void Form2::revenire_la_criterii() {
  Command1->setEnabled(true);
  List1->setVisible(false);
  Label4->setVisible(false);
  Check2->setValue(0);
  Check3->setValue(0);
  Frame5->setVisible(false);
  Frame5->repaint();
  for (auto* m : {xcor, xpre2, xdet, xprintcompl}) m->setEnabled(false);
  xcor->setItemChecked(false);
  xdet->setItemChecked(false);
  TDBGrid1->setVisible(false);
  TDBGrid2->setVisible(false);
  xxutilv->setVisible(false);
  xxutilc->setVisible(false);
}

void Form2::xxxvz_Click() { vedere_tabel(true); }  // "Vânzãri"

void Form2::xxxcump_Click() { vedere_tabel(false); }  // "Cumpãrãri"

// "Vânzãri" or "Cumpãrãri": nothing when that table is already the view.
void Form2::vedere_tabel(bool oferte) {
  MenuItem* ales = oferte ? xxxvz : xxxcump;
  if (ales->isItemChecked()) return;
  ales->setItemChecked(true);
  (oferte ? xxxcump : xxxvz)->setItemChecked(false);
  (oferte ? Option1 : Option2)->setValue(true);
  revenire_la_criterii();
  const QString tip = oferte ? QStringLiteral("Oferte") : QStringLiteral("Cereri");
  if (xxxnetra->isItemChecked()) StatusBar1->setPanelText(1, tip + QStringLiteral(" netranzactionate"));
  if (xxxtranz->isItemChecked()) StatusBar1->setPanelText(1, tip + QStringLiteral(" tranzactionate"));
  Frame3->setVisible(true);
}

void Form2::xxxnetra_Click() {  // "Netranzactionate"
  if (xxxnetra->isItemChecked()) return;
  xxxnetra->setItemChecked(true);
  xxxtranz->setItemChecked(false);
  xxoptranz->setCaption(QStringLiteral("Netranzactionatã -> Tranzactionatã"));
  if (xxxvz->isItemChecked()) StatusBar1->setPanelText(1, QStringLiteral("Oferte netranzactionate"));
  if (xxxcump->isItemChecked()) StatusBar1->setPanelText(1, QStringLiteral("Cereri netranzactionate"));
  Option4->setValue(true);
  revenire_la_criterii();
}

void Form2::xxxtranz_Click() {  // "Tranzactionate"
  if (xxxtranz->isItemChecked()) return;
  xxoptranz->setCaption(QStringLiteral("Tranzactionatã -> Netranzactionatã"));
  xxxanulate->setItemChecked(false);
  xxxnetra->setItemChecked(false);
  xxxtranz->setItemChecked(true);
  if (xxxvz->isItemChecked()) StatusBar1->setPanelText(1, QStringLiteral("Oferte tranzactionate"));
  if (xxxcump->isItemChecked()) StatusBar1->setPanelText(1, QStringLiteral("Cereri tranzactionate"));
  Option3->setValue(true);
  TDBGrid2->setVisible(false);
  List1->setVisible(false);
  Label4->setVisible(false);
  Frame4->setVisible(false);
  revenire_la_criterii();
}

void Form2::xxxanulate_Click() {  // "Oferte anulate"
  if (xxxanulate->isItemChecked()) {
    xxxanulate->setItemChecked(false);
  } else {
    xxxnetra->setItemChecked(true);
    xxxtranz->setItemChecked(false);
    xxxanulate->setItemChecked(true);
  }
  Option1->setValue(true);
  revenire_la_criterii();
  const QString tip = Option7->value() ? QStringLiteral("Oferte") : QStringLiteral("Cereri");
  const QString anulate = xxxanulate->isItemChecked() ? QStringLiteral(" anulate") : QString();
  if (xxxnetra->isItemChecked()) StatusBar1->setPanelText(1, tip + QStringLiteral(" netranzactionate") + anulate);
  if (xxxtranz->isItemChecked()) StatusBar1->setPanelText(1, tip + QStringLiteral(" tranzactionate") + anulate);
}

// ---- Record commands of the grid pop-ups ----
//
// Each command changes one record with one statement on a connection of its own; the
// grids see the change when they are queried again. A statement that fails, or finds no
// row to change (another workstation deleted it meanwhile), is reported and changes
// nothing; the grid is refreshed all the same, so that it shows what the database holds.

namespace {

const QString kRefuzCont = QStringLiteral("Contul de 'user' nu permite efectuarea acestei operatii!");

// "Confirmati anularea ofertei" + " cu codul '12A'?", or + " selectate?" without a code.
QString intrebare_cu_cod(const QString& inceput, const QString& cod,
                         const QString& fara_cod = QStringLiteral(" selectate?")) {
  return inceput + (cod.isEmpty() ? fara_cod : QStringLiteral(" cu codul '") + cod + QStringLiteral("'?"));
}

bool confirmat(const QString& intrebare) {
  return platform::MsgBox(intrebare, platform::vbYesNo, QStringLiteral("INFO")) == platform::vbYes;
}

// The table of a statement: only the two tables of offers and requests reach SQL (the
// requests' for any other text).
QString tabel_sigur(const QString& tabel) {
  const QStringList& t = schema::tabele_oferta();
  return schema::tabel_oferta(tabel) == t[0] ? t[0] : t[1];
}

// The table of grid 2: the other one.
QString tabel_opus_sigur(const QString& tabel) {
  const QStringList& t = schema::tabele_oferta();
  return schema::tabel_oferta(tabel) == t[0] ? t[1] : t[0];
}

QString cod_rand(const platform::grid::DataGrid* grid) {
  const platform::grid::Column* c = grid->column(6);
  return c != nullptr ? c->text() : QString();
}

// Runs "<instructiune> ?" for one ID on a connection of its own. False, after the
// shared report, when the database cannot be opened, the statement fails or it changed
// no row.
bool schimba_inregistrarea(const QString& instructiune, qlonglong id) {
  platform::db::Database db;
  if (!deschide_bd(db)) {
    raporteaza_scriere_esuata(db.lastError());
    return false;
  }
  const qint64 schimbate = db.execute(instructiune + QStringLiteral(" ?;"), {id});
  if (schimbate < 0) {
    raporteaza_scriere_esuata(db.lastError());
    return false;
  }
  if (schimbate == 0) {
    raporteaza_scriere_esuata({platform::db::kNoCurrentRecord, QStringLiteral("no row with this ID")});
    return false;
  }
  return true;
}

// Deletes one record; an offer's pictures go with it, and only once its row is gone.
bool sterge_inregistrarea(const QString& tabel, qlonglong id) {
  if (!schimba_inregistrarea(QStringLiteral("delete * from ") + tabel + QStringLiteral(" where ID ="), id))
    return false;
  if (tabel == QLatin1String("vanzari") && !sterge_imaginile_ofertei(cale_imagini, id))
    platform::MsgBox(QStringLiteral("Oferta a fost stearsã, dar unele imagini ale ei nu au putut fi sterse din "
                                    "folderul de imagini!"),
                     platform::vbCritical, QStringLiteral("STOP"));
  return true;
}

}  // namespace

void Form2::construieste_temporizatoare_rand() {
  Timer6 = platform::ui::create<platform::ui::Timer>(this, "Timer6");
  Timer6->setInterval(10);
  connect(Timer6, &platform::ui::Timer::Tick, this, &Form2::Timer6_Timer);
  Timer7 = platform::ui::create<platform::ui::Timer>(this, "Timer7");
  Timer7->setInterval(50);
  connect(Timer7, &platform::ui::Timer::Tick, this, &Form2::Timer7_Timer);
}

// The tests every record command starts with, in this order: the connection, the record
// detail window (nothing while it is shown), the account (only admin changes records).
bool Form2::comanda_permisa() {
  if (!conexiune_stabilita()) return false;
  if (detaliu_deschis()) return false;
  if (!este_admin()) {
    platform::MsgBox(kRefuzCont, platform::vbCritical, QStringLiteral("STOP"));
    return false;
  }
  return true;
}

// A record marked both cancelled and transacted would belong to no view: while the view
// of cancelled records is shown, neither a pair nor a match of grid 2 is transacted.
bool Form2::tranzactie_refuzata_in_anulate() {
  if (!xxxanulate->isItemChecked()) return false;
  platform::MsgBox(QStringLiteral("Tranzactia nu se poate executa între operatii anulate!"), platform::vbCritical,
                   QStringLiteral("STOP"));
  return true;
}

// Grid 1 hidden and the wait frame shown under the criteria panel (or about the middle
// of the window) while the statement runs.
void Form2::asteptare_procesare() {
  TDBGrid1->setVisible(false);
  if (Frame3->isVisibleTo(this))
    platform::ui::setTop(Frame5, platform::ui::top(Frame3) + platform::ui::height(Frame3) + 50);
  else
    platform::ui::setTop(Frame5,
                         (platform::ui::scaleHeight(this) - platform::ui::height(Frame5)) / 2 - 150);
  Frame5->setVisible(true);
  repaint();
}

QString Form2::nume_vedere() const {
  const QString tip = xxxvz->isItemChecked() ? QStringLiteral("Oferte") : QStringLiteral("Cereri");
  return tip + (xxxnetra->isItemChecked() ? QStringLiteral(" netranzactionate") : QStringLiteral(" tranzactionate"));
}

// An empty result returns the window to its search view. The cancel command keeps the
// ticks of "Co&relatii" and "&Detaliere" (debifeaza false).
void Form2::tabel1_gol(bool debifeaza) {
  Command1->setEnabled(true);
  List1->setVisible(false);
  Label4->setVisible(false);
  if (debifeaza) {
    Check2->setValue(0);
    Check3->setValue(0);
  }
  Frame5->setVisible(false);
  Frame5->repaint();
  for (auto* m : {xcor, xpre2, xdet}) m->setEnabled(false);
  xcor->setItemChecked(false);
  xdet->setItemChecked(false);
  TDBGrid2->setVisible(false);
  xxutilv->setVisible(false);
  xxutilc->setVisible(false);
}

// Grid 1 after a state change of its current row: the same query again, the status, the
// layout, and the row that followed the changed one (the one before it when the changed
// row was the last; transact and cancel only) made current.
void Form2::reimprospatare_tabel1(Reimprospatare fel) {
  platform::db::Recordset& rs = Data1->recordset();
  QVariant tinta;
  if (rs.isOpen() && rs.recordCount() > 1 && !rs.eof()) {
    rs.moveNext();
    if (!rs.eof()) {
      tinta = rs.value(0);
    } else if (fel == Reimprospatare::Stergere) {
      rs.movePrevious();
    } else {
      rs.moveLast();
      rs.movePrevious();
      tinta = rs.value(0);
    }
  }
  if (!Data1->refresh()) raporteaza_citire_esuata(Data1->lastError());
  const bool are_randuri = rs.hasRows();
  const QString stare = nume_vedere() + QStringLiteral(": ") + QString::number(rs.isOpen() ? rs.recordCount() : 0);
  auto reasezare = [&] {
    aplica_lista(TDBGrid1, latimi_coloane_2);
    if (coloana_sortare_1.isEmpty())
      pune_bmp_in_header(TDBGrid1);
    else
      marcheaza_coloana_sortata(*TDBGrid1, var_sortare, coloana_sortare_1);
  };
  auto la_tinta = [&] {
    if (!are_randuri) return;
    rs.moveFirst();
    if (!tinta.isValid() || !rs.findFirst({QStringLiteral("ID"), tinta})) rs.moveFirst();
  };

  if (fel == Reimprospatare::Stergere) {
    formatare_coloane_tabel(*TDBGrid1, *Data1);
    Frame5->setVisible(false);
    repaint();
    StatusBar1->setPanelText(1, stare);
    if (are_randuri) {
      reasezare();
      TDBGrid1->setVisible(true);
    } else {
      tabel1_gol(true);
      TDBGrid1->setVisible(false);
    }
    menu_vz_xxx();
    StatusBar1->setPanelText(2, QString());
    la_tinta();
    return;
  }

  StatusBar1->setPanelText(1, stare);
  if (!are_randuri) xxutilv->setVisible(false);
  Timer2->setEnabled(true);
  autofit_tabel();
  if (!are_randuri) {
    tabel1_gol(fel == Reimprospatare::Tranzactie);
    xprintcompl->setEnabled(false);
    Frame3->setVisible(true);
    Form_Resize();
  }
  formatare_coloane_tabel(*TDBGrid1, *Data1);
  reasezare();
  Frame5->setVisible(false);
  repaint();
  menu_vz_xxx();
  if (fel == Reimprospatare::Anulare) TDBGrid1->setVisible(true);
  la_tinta();
  TDBGrid1->setVisible(true);
}

// ---- Transact and un-transact ----

void Form2::xxoptranz_Click() {  // "Operare tranzactie"
  if (!comanda_permisa()) return;
  const std::optional<qlonglong> id = id_inregistrare(Data1->recordset());
  if (!id) return;
  const QString cod = cod_rand(TDBGrid1);
  // "cu codul 12A " before "a fost", "cu codul 12A" before the question mark.
  const QString fraza = cod.isEmpty() ? QString() : QStringLiteral("cu codul ") + cod + QLatin1Char(' ');
  const bool tranzactionat =
      Data1->recordset().value(QStringLiteral("tranzactionare")).toString().toLower() == QLatin1String("da");
  const bool oferte = Option7->value();
  QString intrebare;
  if (tranzactionat)
    intrebare = (oferte ? QStringLiteral("Oferta ") : QStringLiteral("Cererea ")) + fraza +
                QStringLiteral("a fost deja tranzactionatã!\r\nConfirmati modificarea ei în ") +
                (oferte ? QStringLiteral("ofertã") : QStringLiteral("cerere")) + QStringLiteral(" netranzactionatã?");
  else
    intrebare = QStringLiteral("Confirmati tranzactionarea ") +
                (oferte ? QStringLiteral("ofertei ") : QStringLiteral("cererii ")) +
                (cod.isEmpty() ? QStringLiteral("selectate") : fraza.chopped(1)) + QLatin1Char('?');
  if (!confirmat(intrebare)) return;
  asteptare_procesare();
  schimba_inregistrarea(QStringLiteral("Update ") + tabel_sigur(tabel_nume) + QStringLiteral(" SET tranzactionare='") +
                            (tranzactionat ? QStringLiteral("NU") : QStringLiteral("DA")) +
                            QStringLiteral("' WHERE ID ="),
                        *id);
  reimprospatare_tabel1(Reimprospatare::Tranzactie);
}

void Form2::xxx2_tranz__x_Click() {  // "Tranzactionare"
  if (xxxanulate->isItemChecked()) {
    // The usual tests first, then the refusal, before any question.
    if (comanda_permisa()) tranzactie_refuzata_in_anulate();
    return;
  }
  comanda_tabel2(QStringLiteral("Confirmati tranzactionarea "), [](const QString& tabel, qlonglong id) {
    // The row's present state is not looked at: a match already transacted is written again.
    schimba_inregistrarea(QStringLiteral("Update ") + tabel + QStringLiteral(" SET tranzactionare='DA' WHERE ID ="), id);
  });
}

// ---- Cancel and reconsider ----

void Form2::xanulare_linie_Click() {  // "Anulare ofertã"
  if (!comanda_permisa()) return;
  const std::optional<qlonglong> id = id_inregistrare(Data1->recordset());
  if (!id) return;
  const QString cod = cod_rand(TDBGrid1);
  const bool oferte = Option7->value();
  // The question follows the view, and the flag written is the one the question names.
  const bool reconsiderare = xxxanulate->isItemChecked();
  const QString intrebare =
      reconsiderare
          ? intrebare_cu_cod(QStringLiteral("Reconsiderati ") + (oferte ? QStringLiteral("oferta") : QStringLiteral("cererea")),
                             cod, QStringLiteral(" selectatã?"))
          : intrebare_cu_cod(QStringLiteral("Confirmati anularea ") +
                                 (oferte ? QStringLiteral("ofertei") : QStringLiteral("cererii")),
                             cod);
  if (!confirmat(intrebare)) return;
  asteptare_procesare();
  schimba_inregistrarea(QStringLiteral("Update ") + tabel_sigur(tabel_nume) + QStringLiteral(" SET anulare='") +
                            (reconsiderare ? QStringLiteral("NU") : QStringLiteral("DA")) + QStringLiteral("' WHERE ID ="),
                        *id);
  reimprospatare_tabel1(Reimprospatare::Anulare);
}

void Form2::x2_anulare_Click() {  // "Anulare"
  comanda_tabel2(QStringLiteral("Confirmati anularea "), [](const QString& tabel, qlonglong id) {
    schimba_inregistrarea(QStringLiteral("Update ") + tabel + QStringLiteral(" SET anulare='DA' WHERE ID ="), id);
  });
}

// ---- Delete ----

void Form2::xdeletelinie_Click() {  // "Stergere linie selectatã"
  if (!comanda_permisa()) return;
  const std::optional<qlonglong> id = id_inregistrare(Data1->recordset());
  if (!id) return;
  const QString cod = cod_rand(TDBGrid1);
  const QString tip = Option7->value() ? QStringLiteral("ofertei") : QStringLiteral("cererii");
  if (!confirmat(intrebare_cu_cod(QStringLiteral("Confirmati stergerea ") + tip, cod))) return;
  const bool corelat = este_corelata(id);
  asteptare_procesare();
  sterge_inregistrarea(tabel_sigur(tabel_nume), *id);
  reimprospatare_tabel1(Reimprospatare::Stergere);
  // Grid 2's matches of the deleted record go with it.
  if (corelat) corelata_disparuta(id);
}

// "Stergere"
void Form2::xxx2_ster_x_Click() { comanda_tabel2(QStringLiteral("Confirmati stergerea "), sterge_inregistrarea); }

// The commands of grid 2: its current row, of the other table, the question on it, one
// statement, and the matching run again for the current row of grid 1 (grid 2 is
// queried again; grid 1 is not touched).
void Form2::comanda_tabel2(const QString& confirmati,
                           const std::function<void(const QString& tabel, qlonglong id)>& schimba) {
  if (!comanda_permisa()) return;
  const std::optional<qlonglong> id = id_inregistrare(Data2->recordset());
  if (!id) return;
  const QString tabel = tabel_opus_sigur(tabel_nume);
  const QString tip = tabel == QLatin1String("cumparari") ? QStringLiteral("cererii") : QStringLiteral("ofertei");
  if (!confirmat(intrebare_cu_cod(confirmati + tip, cod_rand(TDBGrid2)))) return;
  schimba(tabel, *id);
  ultima_linie_sel = -1;
  // The match is gone from grid 2: the run stands on the one after it.
  dupa_comanda_grid2 = true;
  Timer2->setEnabled(true);
}
