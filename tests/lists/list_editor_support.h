#pragma once
// Shared by the list-editor tests: the program started and logged in as admin, so the
// first login has filled the pick-lists of Form1, Form7 and Form2; helpers that open the
// editor on a list, take a row into its boxes and read the pick-lists by control name.
#include <QTableView>

#include "app/app_fixture.h"
#include "support/wait_until.h"
#include "browser/browser_window.h"
#include "data/lookup_lists.h"
#include "data/program_state.h"
#include "detail/detail_window.h"
#include "lists/list_editor_window.h"
#include "offers/offers_window.h"
#include "platform/db/data_control.h"
#include "platform/db/jet_sql.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"

namespace lists_test {

namespace ui = platform::ui;

using testing_support::waitUntil;

template <class W>
QStringList items(const W* l) {
  QStringList out;
  if (!l) return out;
  for (int i = 0; i < l->count(); ++i) out << l->list(i);
  return out;
}

// The pick-lists of one lookup list, by control name, in the three windows, and the
// index its openers give index_lista_editata.
struct PickLists {
  const char* list;
  const char* entry;     // Form1 and Form7
  const char* criteria;  // Form2
  bool combo;
  int index;
};
inline const PickLists kPickLists[] = {
    {"judet", "List1(0)", "List3(3)", false, 0},       {"localitatea", "List1(1)", "List3(2)", false, 1},
    {"tip_teren", "List1(2)", "List3(10)", false, 2},  {"zona", "List1(3)", "List3(1)", false, 3},
    {"strada", "List1(4)", "List3(4)", false, 4},      {"imobil", "List1(5)", "List3(6)", false, 5},
    {"confort", "List1(6)", "List3(7)", false, 6},     {"structura", "List1(7)", "List3(8)", false, 7},
    {"optiune", "List1(9)", "List3(9)", false, 9},     {"tip_spatiu", "List1(10)", "List3(5)", false, 10},
    {"utilitati", "List1(11)", "List2", false, 11},    {"informatia", "List1(12)", "List3(21)", false, 12},
    {"agent", "Combo1(8)", "List3(22)", true, 8},      {"telefon", "Combo1(50)", "List3(20)", true, 50},
};
inline const PickLists& pickLists(const QString& list) {
  for (const PickLists& p : kPickLists)
    if (list.compare(QLatin1String(p.list), Qt::CaseInsensitive) == 0) return p;
  static const PickLists none{"", "", "", false, 0};
  return none;
}

class ListEditorTest : public app_testing::MainWindowTest {
 protected:
  void SetUp() override {
    ui::setScreenSizeForTests(QSize(1280, 1024));
    MDIForm1& m = start();
    m.Combo1->setListIndex(0);
    m.Text1->setText(QString::fromLatin1(testing_support::kAdminPassword));
    m.Command1_Click();
    ASSERT_EQ(utilizator_curent, QStringLiteral("admin"));
  }

  void exec(const QString& sql, const QVariantList& params = {}) {
    platform::db::Database db = folder.open();
    ASSERT_GE(db.execute(sql, params), 0) << sql.toStdString();
  }
  qlonglong count(const QString& sql, const QVariantList& params = {}) {
    return testing_support::scalar(folder, sql, params).toLongLong();
  }

  // Opens the editor as the entry panel's list of `list` does.
  Form3& open(const QString& list) {
    index_lista_editata = static_cast<int16_t>(pickLists(list).index);
    accesare_lista(list);
    ui::processEvents();
    Form3& f = ui::form<Form3>();
    EXPECT_TRUE(f.isVisible());
    return f;
  }
  // Puts the grid on the row whose value (for telefon: phone number) is `value`, chooses
  // the mode and waits for Timer1 to take the row into the boxes.
  void take(Form3& f, const QString& value, ui::OptionButton* mode) {
    auto& rs = f.Data1->recordset();
    rs.moveFirst();
    rs.findFirst({rs.fieldName(0), value});
    ASSERT_FALSE(rs.noMatch()) << value.toStdString();
    f.Option1->setValue(true);
    mode->setValue(true);
    ASSERT_TRUE(waitUntil([&] { return !f.Timer1->isEnabled(); }));
    ASSERT_EQ(f.Text1->text(), value);
  }
  // The value of the editor's current row.
  static QString current(Form3& f, int field = 0) { return f.Data1->recordset().value(field).toString(); }

  template <class W>
  static W* in(ui::Form& f, const char* name) {
    return ui::control<W>(&f, QString::fromLatin1(name));
  }
  // The items of a lookup list's pick-lists: Form1's, Form7's, Form2's.
  struct Items {
    QStringList f1, f7, f2;
  };
  static Items pick(const QString& list) {
    const PickLists& p = pickLists(list);
    Items out;
    if (p.combo) {
      out.f1 = items(in<ui::ComboBox>(ui::form<Form1>(), p.entry));
      out.f7 = items(in<ui::ComboBox>(ui::form<Form7>(), p.entry));
    } else {
      out.f1 = items(in<ui::ListBox>(ui::form<Form1>(), p.entry));
      out.f7 = items(in<ui::ListBox>(ui::form<Form7>(), p.entry));
    }
    out.f2 = items(in<ui::ListBox>(ui::form<Form2>(), p.criteria));
    return out;
  }
  // The three windows' lists of a lookup list hold the same sorted values ("<ORICE>"
  // first in the list boxes), which are exactly `values`.
  static void expectPickLists(const QString& list, QStringList values) {
    SCOPED_TRACE(list.toStdString());
    const PickLists& p = pickLists(list);
    std::sort(values.begin(), values.end(),
              [](const QString& a, const QString& b) { return platform::db::compareText(a, b) < 0; });
    const Items got = pick(list);
    const QStringList withAny = QStringList{kOrice} + values;
    EXPECT_EQ(got.f1, p.combo ? values : withAny);
    EXPECT_EQ(got.f7, p.combo ? values : withAny);
    EXPECT_EQ(got.f2, withAny);
  }
  // The values of a list's table, upper-cased as stored (agencies for telefon).
  QStringList tableValues(const QString& list) {
    const QString column = list == "telefon" ? QStringLiteral("agentia") : list;
    platform::db::Database db = folder.open();
    auto rs = db.openRecordset("select distinct [" + column + "] from [" + list + "]");
    QStringList out;
    for (int i = 0; i < rs.recordCount(); ++i) out << rs.value(i, 0).toString();
    return out;
  }
};

}  // namespace lists_test
