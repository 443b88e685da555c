/*
 * Decides which columns of a result grid show and how wide they are. A named set travels from
 * campimobil to ticks in Form5, whose modiff() starts the save into lista; the layout functions
 * read lista afresh through citeste_lista() and apply it by column position. Widths take a
 * separate path: a file written from the grid, then a table reloaded from that file. Both table
 * reads open their own database and give nullopt on failure, which leaves column visibility as it
 * was.
 */
#include "data/visible_columns.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

#include "data/field_list_window.h"
#include "data/grid_columns.h"
#include "data/location.h"
#include "data/program_state.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"

namespace ui = platform::ui;

// An invalid value, or a text other than "True" in whatever letter case, counts as hidden. The
// text "1" is therefore false, while the number -1 is true.
bool valoare_adevarata(const QVariant& value) {
  if (!value.isValid()) return false;
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  if (value.typeId() == QMetaType::QString) return value.toString().compare("True", Qt::CaseInsensitive) == 0;
  return value.toLongLong() != 0;
}

QString fragment_set(const QString& nume_set) {
  const QString n = nume_set.toLower();
  if (n == QLatin1String("standard")) return QStringLiteral("selectie");
  if (n == QLatin1String("apt")) return QStringLiteral("apt");
  if (n == QLatin1String("teren")) return QStringLiteral("teren");
  if (n == QLatin1String("spatiu")) return QStringLiteral("spatii");
  return QString();
}

void coloane_vizibile(const QString& nume_set) {
  // Stops an unknown name before the field list window is loaded or hidden.
  if (fragment_set(nume_set).isEmpty()) return;
  incarca_campuri_vizibile(nume_set);
}

namespace {

// The flags of the first row of campimobil whose name contains the fragment: entry j-1
// for column j; nothing when no row matches or the table cannot be read.
std::optional<std::vector<bool>> citeste_set(const QString& fragment) {
  // Every string contains the empty one, so without this test an unknown set would match the first
  // row.
  if (fragment.isEmpty()) return std::nullopt;
  platform::db::Database db;
  if (!deschide_bd(db)) return std::nullopt;
  platform::db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * from campimobil;"));
  if (!rs.isOpen()) return std::nullopt;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    if (!rs.value(0).toString().toLower().contains(fragment)) continue;
    std::vector<bool> flags;
    // Field 0 holds the name, so field 1 lands in flags[0], which later ticks List1 entry 0.
    for (int j = 1; j < rs.fieldCount(); ++j) flags.push_back(valoare_adevarata(rs.value(j)));
    return flags;
  }
  return std::nullopt;
}

}  // namespace

void incarca_campuri_vizibile(const QString& nume_set) {
  // Must be asked before ui::form<Form5>() touches the window; the failure path below uses both
  // flags to put the window back as it was.
  const bool wasLoaded = ui::isLoaded<Form5>();
  Form5& f = ui::form<Form5>();
  const bool wasVisible = wasLoaded && f.visible();
  f.hide();
  const std::optional<std::vector<bool>> set = citeste_set(fragment_set(nume_set));
  if (!set) {
    // Nothing to apply: lista stays, and the field list is as it was.
    if (!wasLoaded)
      f.unload();
    else if (wasVisible)
      f.show();
    return;
  }
  // Cleared first so no tick of the previous set survives: flags true, false, true leave just
  // entries 0 and 2 ticked when modiff() runs.
  for (int i = 0; i < f.List1->listCount(); ++i) f.List1->setChecked(i, false);
  for (size_t j = 0; j < set->size(); ++j)
    if ((*set)[j]) f.List1->setChecked(static_cast<int>(j), true);
  f.modiff();
}

std::optional<std::vector<bool>> citeste_lista() {
  platform::db::Database db;
  if (!deschide_bd(db)) return std::nullopt;
  platform::db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * from lista;"));
  // An empty lista is treated like an unreadable one, so callers keep the present layout.
  if (!rs.isOpen() || rs.recordCount() == 0) return std::nullopt;
  rs.moveFirst();
  std::vector<bool> shown;
  for (int i = 0; i < rs.fieldCount(); ++i) shown.push_back(valoare_adevarata(rs.value(i)));
  return shown;
}

void aplica_lista(platform::grid::DataGrid* grid, const latimi_coloane_t& latimi) {
  if (grid == nullptr || grid->columnCount() == 0) return;
  const std::optional<std::vector<bool>> shown = citeste_lista();
  if (!shown) return;
  static const QStringList preturi = {QStringLiteral("Lei"), QStringLiteral("USD"), QStringLiteral("EURO")};
  for (int i = 0; i < grid->columnCount(); ++i) {
    platform::grid::Column* c = grid->column(i);
    // A column past the end of lista counts as shown: with 3 entries, column 5 skips this branch
    // and still gets its width and price format.
    if (i < static_cast<int>(shown->size()) && !(*shown)[i]) {
      c->setVisible(false);
      continue;
    }
    if (i < static_cast<int>(latimi.size()) && latimi[static_cast<size_t>(i)].isValid())
      c->setWidth(latimi[static_cast<size_t>(i)]);
    c->setVisible(true);
    if (preturi.contains(c->dataField(), Qt::CaseInsensitive)) c->setNumberFormat(QStringLiteral("#,###.00"));
  }
}

void vizibilitate_din_lista(platform::grid::DataGrid& grid, const std::vector<bool>& lista) {
  const int n = std::min(grid.columnCount(), static_cast<int>(lista.size()));
  for (int i = 0; i < n; ++i) grid.column(i)->setVisible(lista[static_cast<size_t>(i)]);
}

void potriveste_coloane_lista(platform::grid::DataGrid& grid) {
  // Comes before lista is read, so the grid appears even when the column layout cannot be applied.
  grid.setVisible(true);
  const std::optional<std::vector<bool>> lista = citeste_lista();
  if (!lista) return;
  for (int i = 0; i < grid.columnCount(); ++i) {
    platform::grid::Column* c = grid.column(i);
    if (i < static_cast<int>(lista->size()) && !(*lista)[static_cast<size_t>(i)]) {
      c->setVisible(false);
      continue;
    }
    c->setVisible(true);
    c->autoSize();
  }
}

void latimi_dupa_redimensionare(platform::grid::DataGrid& grid, const QString& fisier) {
  // The write precedes the reload, otherwise the table would take back the widths from before the
  // resize.
  if (grid.columnCount() >= 3) scrie_latimi_coloane(fisier, grid);
  citeste_latimi_coloane(fisier);
  // With this answer the new widths are already stored; just the visibility step is skipped.
  if (test_conexiune() == QLatin1String("-2147467259")) return;
  if (const std::optional<std::vector<bool>> lista = citeste_lista()) vizibilitate_din_lista(grid, *lista);
}

void latimi_standard(platform::grid::DataGrid& grid, const QString& fisier) {
  for (int i = 0; i < grid.columnCount(); ++i) grid.column(i)->setWidth(kLatimeStandardColoana);
  // A grid of exactly 10 columns is not written, so the reload then takes the widths already in
  // the file.
  if (grid.columnCount() > 10) scrie_latimi_coloane(fisier, grid);
  citeste_latimi_coloane(fisier);
}
