// Form7's own field rules and layout: the settings it gives the shared field set (a tick on
// a collapsed list kept, the location lists opened to their items, the 500 ms phone timer,
// the parity prefix) and the layout's twips by screen and window width.
#include <gtest/gtest.h>

#include <QApplication>

#include "data/program_state.h"
#include "detail/detail_layout.h"
#include "detail/detail_window.h"
#include "lists/list_editor_window.h"
#include "platform/ui/menu.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "support/fixture.h"

namespace ui = platform::ui;
using testing_support::SystemTest;

namespace {

constexpr double kRestransa = 288;

class DetailFieldsTest : public SystemTest {
 protected:
  DetailFieldsTest() {
    cale_baza_date = folder.dbPath();
    ui::setScreenSizeForTests(QSize(1024, 768));
  }
  ~DetailFieldsTest() override {
    (void)ui::unload<Form7>();
    ui::setScreenSizeForTests(QSize());
    ui::processEvents();
  }
  static void umple(Form7& f, int index, int n) {
    for (int i = 0; i < n; ++i) f.List1[index]->addItem(i == 0 ? QStringLiteral("<ORICE>") : QString::number(i));
  }
  static QList<int> bife(const ui::ListBox* l) {
    QList<int> r;
    for (int i = 0; i < l->listCount(); ++i)
      if (l->isChecked(i)) r << i;
    return r;
  }
};

}  // namespace

// The column numbers of a screen 15360 twips wide, then the first Resize of a window
// 0.955 of it, then a window too narrow for the right column.
TEST(DetailLayout, ColumnsByScreenWidthAndFitToTheWindow) {
  GeometriePanou g = geometrie_initiala_detaliu();
  const double w = reasezare_detaliu(g, 15360);
  const auto near = [](double a, double b) { EXPECT_NEAR(a, b, 0.01); };
  near(w, 3714.0);
  // Name, then the expected left, top, width and height (-1: not checked).
  const struct {
    const char* nume;
    double left, top, width, height;
  } asteptat[] = {
      {"Frame1", 50, 0, 4814.0, -1},          {"Frame2", 50, 2856, 4814.0, -1},
      {"Frame3", 4939.0, 0, 4364.0, -1},      {"Frame5", 4939.0, 2856, 4364.0, -1},  // under "Terenuri" as it was
      {"Frame9", 9378.0, 0, 5207.0, -1},      {"Frame11", 9378.0, 1320, 5207.0, -1},
      {"Frame4", 9378.0, 2856, 5207.0, -1},   {"txtFields(14)", 1000, -1, 1532.0, -1},
      {"Label1", 2532.0, -1, 216, -1},        {"txtFields(18)", 2748.0, -1, 1516.0, -1},
      {"lblLabels(24)", 4939.0, 3603, -1, -1}, {"txtFields(26)", 4939.0, 3882, 4364.0, 1350},
      {"List1(0)", -1, -1, 3714.0, -1},       {"txtFields(23)", -1, -1, 3264.0, -1},
      {"List1(2)", -1, -1, 3907.0, -1},       {"Combo1(50)", -1, -1, 3907.0, -1},
  };
  for (const auto& c : asteptat) {
    SCOPED_TRACE(c.nume);
    const Dreptunghi& r = g[QLatin1String(c.nume)];
    for (const auto& [valoare, dorit] : {std::pair{r.left, c.left}, {r.top, c.top}, {r.width, c.width}, {r.height, c.height}})
      if (dorit >= 0) near(valoare, dorit);
  }
  near(g["Frame9"].left + g["Frame9"].width, 14585);

  g["Frame0"] = {0, 0, 11364, 5328};
  AsezareRedimensionare r = redimensionare_detaliu(g, 14668.8, 14000, 255);
  near(g["Frame9"].width, 5160.8);
  near(g["Frame4"].width, 5160.8);
  near(g["txtFields(5)"].width, 5160.8 - 1300);
  near(r.stangaModificare, 3904.4);
  near(r.stangaStergere, 6344.4);
  near(r.stangaIesire, 8664.4);
  near(r.susButoane, 5353);
  near(r.inaltimeFereastra, 6708);
  near(r.panou1, 14668.8 * 0.55);
  near(r.panou2, 14000 - 14668.8 * 0.55 - 10);

  // Narrower than the right column's left edge: the column keeps its width, the buttons'
  // row starts left of the window and a status bar too narrow leaves panel 2 alone.
  r = redimensionare_detaliu(g, 6000, 3000, 255);
  near(g["Frame9"].width, 5160.8);
  EXPECT_LT(r.stangaModificare, 0);
  EXPECT_LT(r.panou2, 0);
}

TEST(DetailLayout, RightClickHeightOfTheLists) {
  const struct {
    int lista, elemente;
    double dupa;
  } cazuri[] = {{0, 10, 2880}, {1, 2, 576}, {3, 113, 113 * 288.0}, {4, 114, 1500}, {4, 200, 1500},
                {5, 10, 1500},  {8, 101, 1500}, {9, 3, 1500}};
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.lista * 1000 + c.elemente);
    EXPECT_DOUBLE_EQ(inaltime_clic_dreapta_detaliu(c.lista, c.elemente, 1500), c.dupa);
  }
}

TEST_F(DetailFieldsTest, TheWindowsSettingsOfTheFieldSet) {
  Form7& f = ui::form<Form7>();
  f.show();
  f.Frame0->setVisible(true);  // as a loaded record shows it
  EXPECT_EQ(f.Campuri->Timer7->interval(), 500);

  // A tick that reaches a collapsed list only opens it; on a list open to another height
  // (a location list opened by a right click to its items) it stays.
  umple(f, 6, 4);
  ui::ListBox* confort = f.List1[6];
  ui::setHeight(confort, kRestransa);
  confort->setChecked(2, true);
  EXPECT_EQ(bife(confort), QList<int>{});
  EXPECT_DOUBLE_EQ(ui::height(confort), f.Campuri->inaltime_extinsa(6));
  ui::setHeight(confort, kRestransa * 2);
  confort->setChecked(2, true);
  EXPECT_EQ(bife(confort), QList<int>{2});
  EXPECT_DOUBLE_EQ(ui::height(confort), f.Campuri->inaltime_extinsa(6));
  EXPECT_EQ(f.StatusBar1->panelText(1), "2");
  // While a record loads (expand_lista False) the rules rest.
  f.expand_lista = false;
  ui::setHeight(confort, kRestransa);
  confort->setChecked(0, true);
  EXPECT_EQ(bife(confort), (QList<int>{0, 2}));
  EXPECT_DOUBLE_EQ(ui::height(confort), kRestransa);
  // A record stored with two options: unticking one unticks the other too.
  umple(f, 9, 3);
  ui::ListBox* optiune = f.List1[9];
  optiune->setChecked(1, true);
  optiune->setChecked(2, true);
  f.expand_lista = true;
  ui::setHeight(optiune, f.Campuri->inaltime_extinsa(9));
  optiune->setChecked(1, false);
  EXPECT_EQ(bife(optiune), QList<int>{});

  // A right click opens a location list to its items' height, another list to its frame's
  // (the window's events run between two clicks, as between a user's).
  umple(f, 3, 10);
  ui::ListBox* zona = f.List1[3];
  ui::setHeight(zona, kRestransa);
  ui::clickAt(zona->viewport(), QPoint(), Qt::RightButton);
  ui::processEvents();
  EXPECT_NEAR(ui::height(zona), 2880, 15);
  ui::clickAt(zona->viewport(), QPoint(), Qt::RightButton);
  ui::processEvents();
  EXPECT_DOUBLE_EQ(ui::height(zona), kRestransa);
  ui::setHeight(confort, kRestransa);
  ui::clickAt(confort->viewport(), QPoint(), Qt::RightButton);
  EXPECT_DOUBLE_EQ(ui::height(confort), f.Campuri->inaltime_extinsa(6));
}

TEST_F(DetailFieldsTest, LoadingLaysThePanelOutByTheScreen) {
  Form7& f = ui::form<Form7>();
  const auto x = [&](const char* n) { return ui::left(f.Campuri->control(n)); };
  const auto w = [&](const char* n) { return ui::width(f.Campuri->control(n)); };
  // 1024 pixels: the columns of the layout, to the pixel.
  EXPECT_NEAR(x("Frame1"), 50, 15);
  EXPECT_NEAR(x("Frame3"), 4939, 15);
  EXPECT_NEAR(x("Frame5"), 4939, 15);
  EXPECT_NEAR(x("Frame9"), 9378, 15);
  EXPECT_NEAR(x("Frame4"), 9378, 15);
  EXPECT_NEAR(w("Frame1"), 4814, 15);
  EXPECT_NEAR(w("Frame3"), 4364, 15);
  EXPECT_NEAR(ui::top(f.Campuri->control("txtFields(26)")), 3882, 15);
  // Every stretched field ends 100 twips short of its frame: 1000 in, 1200 on the right.
  for (const auto& [camp, cadru] : {std::pair{"List1(6)", "Frame3"}, {"txtFields(21)", "Frame3"}, {"List1(0)", "Frame2"},
                                    {"txtFields(0)", "Frame1"}, {"List1(2)", "Frame11"}, {"Combo1(8)", "Frame4"}}) {
    SCOPED_TRACE(camp);
    EXPECT_NEAR(x(camp) + w(camp), w(cadru) - 100, 30);
  }
  // The text boxes but the multi-line ones take the reference list's height.
  EXPECT_NEAR(ui::height(f.Campuri->control("txtFields(0)")), ui::height(f.List1[9]), 15);
  EXPECT_NEAR(ui::height(f.Campuri->control("txtFields(1)")), 864, 15);
  // Arial bold; the boxes take the reference list's 7.5 points, the named controls their own.
  EXPECT_TRUE(f.List1[9]->font().bold());
  EXPECT_EQ(f.List1[9]->font().family(), "Arial");
  EXPECT_DOUBLE_EQ(f.List1[9]->font().pointSizeF(), 7.5);
  EXPECT_DOUBLE_EQ(f.Campuri->control("txtFields(0)")->font().pointSizeF(), 7.5);
  EXPECT_DOUBLE_EQ(f.Campuri->Label1->font().pointSizeF(), 12);
  EXPECT_DOUBLE_EQ(f.Campuri->Frame.at(6)->font().pointSizeF(), 9.75);
  EXPECT_TRUE(f.StatusBar1->font().bold());
  EXPECT_DOUBLE_EQ(f.StatusBar1->font().pointSizeF(), 6.75);
}

TEST_F(DetailFieldsTest, StateFlagsExcludeEachOtherOnTheirBackgroundAndTheFloorLocks) {
  Form7& f = ui::form<Form7>();
  ui::CheckBox* anulare = f.Campuri->Check1.at(12);
  ui::CheckBox* tranzactionare = f.Campuri->Check1.at(13);
  const auto fundal = [](QWidget* w) { return w->property("tx_backColor").toLongLong(); };
  anulare->setValue(1);
  EXPECT_EQ(fundal(anulare), RecordFieldSet::kCyan);
  tranzactionare->setValue(1);
  EXPECT_EQ(anulare->value(), 0);
  EXPECT_EQ(fundal(anulare), RecordFieldSet::kAlb);
  EXPECT_EQ(fundal(tranzactionare), RecordFieldSet::kEvidentiere);
  tranzactionare->setValue(0);
  EXPECT_EQ(fundal(tranzactionare), RecordFieldSet::kAlb);

  auto* etaj = qobject_cast<ui::TextBox*>(f.Campuri->txtFields.at(14));
  ASSERT_NE(etaj, nullptr);
  etaj->setText("4");
  f.Campuri->Check3->setValue(1);
  EXPECT_TRUE(etaj->isReadOnly());
  EXPECT_EQ(etaj->text(), "");
  etaj->setText("3");
  f.Campuri->Check3->setValue(0);
  EXPECT_FALSE(etaj->isReadOnly());
  EXPECT_EQ(etaj->text(), "");
}

TEST_F(DetailFieldsTest, PredefinedFieldsMenuOpensTheEditorOnEachList) {
  Form7& f = ui::form<Form7>();
  ASSERT_NE(f.xxxcamppred, nullptr);
  EXPECT_EQ(f.xxxcamppred->caption(), QString::fromUtf8("&Câmpuri predefinite"));
  const QList<ui::MenuItem*> items = f.xxxcamppred->items();
  ASSERT_EQ(items.size(), 14);
  const struct {
    int item;
    int16_t index;
    const char* lista;
  } cazuri[] = {{0, 9, "optiune"}, {3, 1, "localitatea"}, {10, 11, "utilitati"}, {12, 50, "telefon"}, {13, 8, "agent"}};
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.lista);
    emit items[c.item]->Click();
    EXPECT_EQ(index_lista_editata, c.index);
    EXPECT_EQ(lista_curenta, QLatin1String(c.lista));
    EXPECT_TRUE(ui::isLoaded<Form3>());
    (void)ui::unload<Form3>();
  }
}
