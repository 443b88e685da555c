// The pop-up items of the browser's grids by their current rows (the record's code, its
// age, its pictures, the user's rights), and what follows a row change of either grid.
#include <QDate>
#include <QDateTime>
#include <cmath>
#include <optional>
#include <QKeySequence>
#include <QIcon>

#include "browser/browser_window.h"
#include "browser/popup_states.h"
#include "app/main_window.h"
#include "data/record_loading.h"
#include "images/picture_files.h"
#include "platform/format.h"
#include "data/command_pictures.h"
#include "data/help_page.h"
#include "data/grid_colours.h"
#include "data/grid_columns.h"
#include "data/grid_fonts.h"
#include "data/location.h"
#include "data/field_list_window.h"
#include "data/program_state.h"
#include "data/sort_window.h"
#include "data/visible_columns.h"
#include "data/visible_columns_window.h"
#include "detail/detail_window.h"
#include "images/picture_viewer.h"
#include "offers/offers_window.h"
#include "rates/rates_window.h"
#include "reports/agent_report_window.h"
#include "reports/period_report_window.h"
#include "platform/msgbox.h"
#include "platform/program_folder.h"
#include "platform/ui/geometry.h"
#include "platform/units.h"

using namespace platform::ui;
namespace ui = platform::ui;

// ---- Pop-up states of the grids and their row change ----

namespace {

// The value the grid shows in its column 6 (the code) for the current row.
QString cod_afisat(const platform::grid::DataGrid* grid) {
  const platform::grid::Column* c = grid->column(6);
  return c != nullptr ? c->text() : QString();
}

bool este_da(const QVariant& v) { return v.toString().toLower() == QLatin1String("da"); }

void aplica_stare(Form2& f, const StareMeniu& stare) {
  for (const auto& [nume, e] : stare) {
    auto* m = f.findChild<MenuItem*>(nume);
    if (m == nullptr) continue;
    if (e.vizibil) m->setVisible(*e.vizibil);
    if (e.activ) m->setEnabled(*e.activ);
    if (e.titlu) m->setCaption(*e.titlu);
  }
}

// The age of the current record: today minus its date (position 1), in days; nothing
// without a current record or a date.
std::optional<double> vechime(const platform::db::Recordset& rs) {
  if (!rs.hasCurrentRecord() || rs.fieldCount() < 2) return std::nullopt;
  const QVariant v = rs.value(1);
  const QDate azi = QDate::currentDate();
  if (v.typeId() == QMetaType::QDateTime) {
    const QDateTime d = v.toDateTime();
    return static_cast<double>(d.secsTo(QDateTime(azi, QTime(0, 0), d.timeSpec()))) / 86400.0;
  }
  if (v.typeId() == QMetaType::QDate && v.toDate().isValid()) return static_cast<double>(v.toDate().daysTo(azi));
  return std::nullopt;
}

QString text_vechime(double zile, bool oferta) {
  if (zile > 0)
    return (oferta ? QStringLiteral("Ofertã de ") : QStringLiteral("Cerere de ")) + platform::generalNumber(zile) +
           QStringLiteral(" zile");
  if (zile == 0) return oferta ? QStringLiteral("Ofertã de astãzi") : QStringLiteral("Cerere de astãzi");
  return (oferta ? QStringLiteral("Oferta depãseste data curentã cu ")
                 : QStringLiteral("Cerere depãseste data curentã cu ")) +
         platform::generalNumber(std::abs(zile)) + QStringLiteral(" zile");
}

}  // namespace

void Form2::menu_vz_xxx() {
  ContextMeniuPopup c;
  c.tabel = tabel_nume;
  c.randuri_selectate = static_cast<int>(TDBGrid1->selBookmarks().size());
  c.corelatii = xcor->isItemChecked();
  c.netranzactionate = xxxnetra->isItemChecked();
  c.anulate = xxxanulate->isItemChecked();
  c.tranzactionate_ales = Option9->value();
  const platform::db::Recordset& rs = Data1->recordset();
  c.are_randuri = rs.hasRows();
  if (rs.hasCurrentRecord()) {
    c.rand_tranzactionat = este_da(rs.value(QStringLiteral("tranzactionare")));
    c.rand_anulat = este_da(rs.value(QStringLiteral("anulare")));
  }
  c.cod = cod_afisat(TDBGrid1);
  aplica_stare(*this, stare_meniu_popup(ProceduraMeniu::RandTabel1, c));
}

void Form2::insert_cod_in_meniu() {
  ContextMeniuPopup c;
  c.tabel = tabel_nume;
  c.randuri_selectate = static_cast<int>(TDBGrid2->selBookmarks().size());
  c.cod = cod_afisat(TDBGrid2);
  aplica_stare(*this, stare_meniu_popup(ProceduraMeniu::RandTabel2, c));
}

void Form2::test_user1() {
  ContextMeniuPopup c;
  c.cont = utilizator_curent;
  aplica_stare(*this, stare_meniu_popup(ProceduraMeniu::Cont, c));
}

void Form2::ascunde_vechi() {
  ContextMeniuPopup c;
  // "Curentã" of the main window is checked from the start.
  c.baza_curenta = !ui::isLoaded<MDIForm1>() || ui::form<MDIForm1>().x_db_x1->isItemChecked();
  aplica_stare(*this, stare_meniu_popup(ProceduraMeniu::BazaDate, c));
}

void Form2::numar_img_gas() {
  const platform::db::Recordset& rs = Data1->recordset();
  int imagini = 0;
  // Requests have no pictures; without a current row there is no offer to count.
  if (const std::optional<qlonglong> id = id_inregistrare(rs); tabel_nume == QLatin1String("vanzari") && id)
    imagini = static_cast<int>(fisiere_imagini_oferta(cale_imagini, *id).size());
  if (imagini > 0) xxxnrimgz->setCaption(QStringLiteral("Imagini existente [") + QString::number(imagini) + "]");
  imglinieviz->setVisible(imagini > 0);
  xxxnrimgz->setVisible(imagini > 0);
}

void Form2::Timer6_Timer() {
  numar_img_gas();
  if (const std::optional<double> d = vechime(Data1->recordset()))
    StatusBar1->setPanelText(2, text_vechime(*d, Option7->value()));
  menu_vz_xxx();
  ascunde_vechi();
  Timer6->setEnabled(false);
}

void Form2::Timer7_Timer() {
  insert_cod_in_meniu();
  // Grid 2 holds the other table: requests while grid 1 shows offers.
  if (const std::optional<double> d = vechime(Data2->recordset()))
    StatusBar1->setPanelText(2, text_vechime(*d, !Option7->value()));
  Timer7->setEnabled(false);
}
