/*
 * Shows the columns of table `lista` as ticks, writes changed ticks back and lays the open grids
 * out again. Form_Load fills List1 and then sets scriu_in_db, without which neither Command1_Click
 * nor modiff starts anything. Both hide the window and enable Timer1, whose handler does the work:
 * scrie_lista, a fresh read through Adodc1, autofit_tabel on the visible windows, then unload.
 * Item i of List1 stands for field i of `lista` throughout, and List1_ItemCheck also takes it as
 * the column position in the grids.
 */
#include "data/field_list_window.h"

#include <QStringList>

#include "browser/browser_window.h"
#include "data/database_failure.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/visible_columns.h"
#include "offers/offers_window.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/ui/geometry.h"

namespace ui = platform::ui;

Form5::Form5() {
  setCaption(QString::fromUtf8("Listã câmpuri"));
  setKeyPreview(true);
  List1 = ui::create<ui::ListBox>(client(), "List1");
  List1->setCheckBoxes(true);
  ui::move(List1, 120, 120, 3000, 5400);
  Command1 = ui::create<ui::CommandButton>(client(), "Command1");
  Command1->setText(QString::fromUtf8("&Modificare câmpuri"));
  ui::move(Command1, 120, 5640, 1900, 375);
  Command2 = ui::create<ui::CommandButton>(client(), "Command2");
  Command2->setText(QStringLiteral("&Iesire"));
  ui::move(Command2, 2100, 5640, 1020, 375);
  Timer1 = ui::create<ui::Timer>(this, "Timer1");
  Timer1->setInterval(10);
  // Enabled only when a save is asked for; the short delay lets the click handler or the caller of
  // modiff return before the save starts.
  Timer1->setEnabled(false);
  Adodc1 = new platform::db::DataControl(platform::db::RecordsetKind::Ado, this);
  Adodc1->setObjectName(QStringLiteral("Adodc1"));
  ui::move(this, 0, 0, 3400, 6600);

  connect(List1, &ui::ListBox::ItemCheck, this, &Form5::List1_ItemCheck);
  connect(Command1, &ui::CommandButton::Click, this, &Form5::Command1_Click);
  connect(Command2, &ui::CommandButton::Click, this, &Form5::Command2_Click);
  connect(Timer1, &ui::Timer::Tick, this, &Form5::Timer1_Timer);
}

void Form5::DisableX(ui::Form& window) { window.setCloseButton(false); }

void Form5::leaga_adodc() {
  Adodc1->close();
  Adodc1->setDatabaseName(cale_baza_date);
  Adodc1->setRecordSource(QStringLiteral("select * from lista"));
  Adodc1->refresh();
}

void Form5::Form_Load() {
  DisableX(*this);
  // Returning here skips the last line, so scriu_in_db is not set and modiff starts no save from
  // an unfilled list.
  if (!conexiune_stabilita()) {
    unload();
    return;
  }
  leaga_adodc();
  // The list from a separate read of the table.
  List1->clear();
  lista_camp_true = QStringLiteral("<>");
  platform::db::Database db;
  if (deschide_bd(db)) {
    platform::db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * from lista;"));
    if (rs.isOpen()) {
      rs.moveFirst();
      for (int i = 0; i < rs.fieldCount(); ++i)
        if (valoare_adevarata(rs.value(i))) lista_camp_true += rs.fieldName(i).toUpper() + "<>";
      // The names are all in lista_camp_true before the first tick is set: with COD and ETAJ
      // visible it reads "<>COD<>ETAJ<>". Should setChecked raise ItemCheck, List1_ItemCheck finds
      // the name there and leaves the grid widths alone.
      for (int i = 0; i < rs.fieldCount(); ++i) {
        List1->addItem(rs.fieldName(i).toUpper());
        List1->setChecked(i, valoare_adevarata(rs.value(i)));
      }
    }
  }
  List1->setListIndex(0);
  scriu_in_db = true;
}

void Form5::Form_Activate() { setTopmost(true); }

void Form5::Form_KeyDown(int& keyCode, int) {
  if (keyCode == 27) unload();
}

void Form5::Form_QueryUnload(int&, int) {
  if (!ui::isLoaded<Form2>()) return;
  Form2& f2 = ui::form<Form2>();
  f2.Frame5->hide();
  f2.Frame5->repaint();
  f2.repaint();
}

void Form5::modiff() {
  if (!scriu_in_db) return;
  hide();
  Timer1->setEnabled(true);
}

void Form5::List1_ItemCheck(int item) {
  if (!List1->isChecked(item)) return;
  // A column that was hidden when the window loaded gets the standard width. The name
  // is looked up whole, so that "LEI" is not taken for visible because "LEI/M²" is.
  if (lista_camp_true.contains("<>" + List1->list(item).toUpper() + "<>")) return;
  auto latime = [item](QWidget* grid, const platform::db::DataControl* data) {
    auto* g = qobject_cast<platform::grid::DataGrid*>(grid);
    if (g == nullptr || data->recordSource().isEmpty()) return;
    // The item number serves as the column position, so the grids must have their columns in the
    // order of `lista`; a position the grid lacks is skipped.
    if (platform::grid::Column* c = g->column(item)) c->setWidth(1440);
  };
  if (ui::isLoaded<Form1>()) {
    Form1& f1 = ui::form<Form1>();
    latime(f1.TDBGrid1, f1.Data4);
  }
  if (ui::isLoaded<Form2>()) {
    Form2& f2 = ui::form<Form2>();
    latime(f2.TDBGrid1, f2.Data1);
    latime(f2.TDBGrid2, f2.Data2);
  }
}

void Form5::Command1_Click() {
  if (!scriu_in_db) return;
  if (!conexiune_stabilita()) return;
  hide();
  Timer1->setEnabled(true);
}

platform::db::DbError Form5::scrie_lista() {
  // All the columns of the one row in one statement and one transaction: all or none.
  platform::db::Database& db = Adodc1->database();
  const platform::db::Recordset& rs = Adodc1->recordset();
  // The field names come from the recordset leaga_adodc opened. When that read failed, the
  // control's own error is passed on, or kClosed when it recorded none, so Timer1_Timer does not
  // take an unread table for a saved one.
  if (!db.isOpen() || !rs.isOpen() || rs.fieldCount() == 0) {
    const platform::db::DbError& e = Adodc1->lastError();
    return e.isError() ? e : platform::db::DbError{platform::db::kClosed, QStringLiteral("lista not read")};
  }
  // A choice the table holds already is not written again: nothing changes, and the other
  // workstations are not held up by a write lock for it.
  const std::optional<std::vector<bool>> stored = citeste_lista();
  if (stored && static_cast<int>(stored->size()) == rs.fieldCount()) {
    bool same = true;
    for (int i = 0; i < rs.fieldCount() && same; ++i) same = (*stored)[static_cast<size_t>(i)] == List1->isChecked(i);
    if (same) return {};
  }
  QStringList sets;
  QVariantList values;
  for (int i = 0; i < rs.fieldCount(); ++i) {
    // The brackets let names with a slash or a blank stand as column names; for etaj the piece is
    // "[etaj] = ?". The values must follow in the same order as the names.
    sets << "[" + rs.fieldName(i) + "] = ?";
    values << (List1->isChecked(i) ? QStringLiteral("True") : QStringLiteral("False"));
  }
  platform::db::Transaction t(db);
  if (!t.isActive()) return db.lastError();
  // min(rowid) limits the update to one row. In an empty table it is NULL, which equals no rowid,
  // so the count is 0 and is reported as kNoCurrentRecord.
  const qint64 changed =
      db.execute("UPDATE lista SET " + sets.join(", ") + " WHERE rowid = (SELECT min(rowid) FROM lista)", values);
  if (changed < 0) return db.lastError();
  if (changed != 1) return {platform::db::kNoCurrentRecord, QStringLiteral("lista has no row")};
  if (!t.commit()) return db.lastError();
  return {};
}

void Form5::Timer1_Timer() {
  if (test_conexiune() == QLatin1String("-2147467259")) {
    Timer1->setEnabled(false);
    platform::showConnectionError();
    return;
  }
  // The ticks the user asked for are stored, or the window comes back with them and says
  // why they were not.
  const platform::db::DbError error = scrie_lista();
  if (error.isError()) {
    // Stopped before the report, since an enabled timer would start the save again while the user
    // reads it or corrects the ticks.
    Timer1->setEnabled(false);
    raporteaza_scriere_esuata(error);
    setState(ui::vbNormal);
    show();
    return;
  }
  leaga_adodc();
  // The open grids follow the new choice.
  if (ui::isLoaded<Form1>() && ui::form<Form1>().visible()) {
    Form1& f1 = ui::form<Form1>();
    f1.TDBGrid1->hide();
    f1.autofit_tabel();
    f1.TDBGrid1->show();
  }
  if (ui::isLoaded<Form2>() && ui::form<Form2>().visible() && !ui::form<Form2>().Data1->recordSource().isEmpty()) {
    Form2& f2 = ui::form<Form2>();
    f2.TDBGrid2->hide();
    f2.TDBGrid1->hide();
    f2.autofit_tabel();
    f2.TDBGrid1->show();
    // TDBGrid2 comes back only when List1 of Form2 is shown and Data2 is open with at least one
    // row; otherwise it stays hidden.
    const platform::db::Recordset& matches = f2.Data2->recordset();
    if (f2.List1->isVisibleTo(&f2) && !f2.Data2->recordSource().isEmpty() && matches.isOpen() &&
        matches.recordCount() > 0)
      f2.TDBGrid2->show();
  }
  Timer1->setEnabled(false);
  unload();
}

// Timer1 is not started, so the ticks are dropped and `lista` stays as it was.
void Form5::Command2_Click() {
  setState(ui::vbMinimized);
  repaint();
  unload();
}
