/*
 * Shows campimobil as a grid of check boxes and toggles one cell per click. A click goes through
 * schimba_valoare(), which updates the table, refreshes the data and rebuilds the column settings;
 * success sets verif_if_check. Each way out ends in iesire(), which turns that flag into one start
 * of Form2's Timer9 and clears it.
 */
#include "data/visible_columns_window.h"

#include "browser/browser_window.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/visible_columns.h"
#include "platform/ui/geometry.h"

namespace ui = platform::ui;
namespace grid = platform::grid;

Form11::Form11() {
  setCaption(QStringLiteral("Coloane vizibile tabel"));
  // Lets the form see keys before the focused control, so Escape reaches Form_KeyDown from the
  // grid too.
  setKeyPreview(true);
  cmp_data = new platform::db::DataControl(platform::db::RecordsetKind::Dao, this);
  cmp_data->setObjectName(QStringLiteral("cmp_data"));
  TDBGrid1 = ui::create<grid::DataGrid>(client(), "TDBGrid1");
  TDBGrid1->setDataSource(cmp_data);
  Command2 = ui::create<ui::CommandButton>(client(), "Command2");
  Command2->setText(QStringLiteral("&Iesire"));
  ui::move(this, 0, 0, 9000, 3600);
  ui::move(TDBGrid1, 0, 0, 8900, 2400);
  ui::move(Command2, 3900, 2520, 1215, 375);
  connect(Command2, &ui::CommandButton::Click, this, &Form11::Command2_Click);
  connect(TDBGrid1, &grid::DataGrid::Click, this, &Form11::TDBGrid1_Click);
  connect(TDBGrid1, &grid::DataGrid::Change, this, &Form11::TDBGrid1_Change);
  connect(TDBGrid1, &grid::DataGrid::AfterColUpdate, this, [this](int) { TDBGrid1_Change(); });
}

void Form11::Form_Load() {
  if (!conexiune_stabilita()) return;  // the grid stays unbound; the window can be closed
  verif_if_check = false;
  cmp_data->setDatabaseName(cale_baza_date);
  cmp_data->setRecordSource(QStringLiteral("select * from campimobil"));
  cmp_data->refresh();
  aranjeaza_coloane();
}

// Runs after each refresh of cmp_data. TDBGrid1_Click relies on these settings to tell a cell that
// may be toggled from a set name.
void Form11::aranjeaza_coloane() {
  for (int i = 0; i < TDBGrid1->columnCount(); ++i) {
    grid::Column* c = TDBGrid1->column(i);
    if (i == 0)
      c->setLocked(true);
    else
      c->setValueItemsPresentation(grid::kPresentCheckBox);
  }
}

void Form11::Form_Activate() { setTopmost(true); }

void Form11::Form_Resize() {
  // iesire() minimizes the window, and the layout must not be computed for that state.
  if (state() == ui::vbMinimized) return;
  ui::setWidth(this, ui::screenWidth() * 3 / 4);
  const double w = ui::width(this);
  // Centres the button in the new width: at 9000 wide, the 1215 button starts at 3892.5.
  ui::setLeft(Command2, (w - ui::width(Command2)) / 2);
  ui::setLeft(TDBGrid1, 0);
  ui::setWidth(TDBGrid1, w - 100);
}

void Form11::Form_KeyDown(int& keyCode, int) {
  if (keyCode == 27) Command2_Click();
}

bool Form11::schimba_valoare(int row, int column) {
  // campimobil has no key, so the grid cannot write through its recordset: the cell is
  // written by a statement on the row found by its place in the table.
  const grid::Column* c = TDBGrid1->column(column);
  platform::db::Recordset& rs = cmp_data->recordset();
  // Field 0 is the set name, so requiring a field of at least 1 keeps it from being toggled.
  if (c == nullptr || c->field() < 1 || !rs.isOpen() || row < 0 || row >= rs.recordCount()) return false;
  platform::db::Database& db = cmp_data->database();
  platform::db::Recordset ids = db.openRecordset(QStringLiteral("select rowid from campimobil"));
  // Row positions link the two recordsets, so differing counts mean a row was added or removed
  // since the last refresh, and nothing is written.
  if (!ids.isOpen() || ids.recordCount() != rs.recordCount()) return false;
  const QVariant rowid = ids.value(row, 0);
  const bool on = !valoare_adevarata(rs.value(row, c->field()));
  // A column name cannot be a bound parameter, so it is put in the text in brackets; the value and
  // rowid are bound. Any result but 1 changed row, including an error, counts as not written.
  if (db.execute("UPDATE campimobil SET [" + rs.fieldName(c->field()) + "] = ? WHERE rowid = ?", {on, rowid}) != 1)
    return false;
  cmp_data->refresh();
  aranjeaza_coloane();
  // Puts the current cell back where the user clicked, after the refresh.
  TDBGrid1->setRow(row);
  TDBGrid1->setCol(column);
  return true;
}

void Form11::TDBGrid1_Click() {
  const int column = TDBGrid1->col();
  const grid::Column* c = TDBGrid1->column(column);
  if (c == nullptr || c->valueItemsPresentation() != grid::kPresentCheckBox || c->locked()) return;
  if (schimba_valoare(TDBGrid1->row(), column)) TDBGrid1_Change();
}

void Form11::TDBGrid1_Change() { verif_if_check = true; }

void Form11::iesire(bool descarca) {
  setState(ui::vbMinimized);
  repaint();
  // Without a connection the pending change signal is dropped and Timer9 is not started.
  if (!conexiune_stabilita()) {
    verif_if_check = false;
    if (descarca) unload();
    return;
  }
  if (verif_if_check) ui::form<Form2>().Timer9->setEnabled(true);
  // Cleared before unload(), so a second pass through iesire() cannot start the timer again.
  verif_if_check = false;
  if (descarca) unload();
}

void Form11::Command2_Click() { iesire(true); }

// An unload asked for by code is skipped, since Command2_Click has already run iesire(); otherwise
// the closing is under way, hence false.
void Form11::Form_QueryUnload(int&, int unloadMode) {
  // Closed by the user or with the main window: "&Iesire" runs as well.
  if (unloadMode != ui::vbFormCode) iesire(false);
}
