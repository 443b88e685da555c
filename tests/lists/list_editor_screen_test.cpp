// The list editor as a user meets it in the running program on the screens of 1600x1000
// and 1024x768: opened from the offers window's "&Câmpuri predefinite" on the streets, its
// frame on the screen with its title whole, its controls in place, the keyboard its own;
// a value typed and Esc closing it, the keyboard back in the offers window; opened by F1 on a
// list of the entry panel, the list back in use when it closes.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>

#include "app/main_window.h"
#include "lists/list_editor_window.h"
#include "offers/offers_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "support/fixture.h"
#include "support/program_window.h"
#include "support/screen_check.h"

namespace ui = platform::ui;
using namespace testing_support;

using ListEditorInTheProgram = ProgramScreenTest;

TEST_F(ListEditorInTheProgram, ItOpensWithItsTitleWholeAndItsControlsInPlace) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    ASSERT_TRUE(ui::chooseMenuItem(program.main().xxvz));  // "&Oferte"
    Form1& f1 = ui::form<Form1>();
    ASSERT_TRUE(settle(f1));
    for (int pass = 1; pass <= 2; ++pass) {
      SCOPED_TRACE(pass);
      ASSERT_TRUE(hasTheKeyboard(f1));
      ASSERT_TRUE(ui::chooseMenuItem(f1.findMenuItem("xxxstrk2")));  // "6. Strada"
      ASSERT_TRUE(ui::isLoaded<Form3>());
      Form3& f = ui::form<Form3>();
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(f.caption().toStdString(), "Accesare listã 'STRADA'");
      EXPECT_TRUE(frameOnScreen(f));
      EXPECT_TRUE(titleShownWhole(f));
      EXPECT_TRUE(controlsInside(f));
      EXPECT_TRUE(noOverlaps(f, {{"Frame1", "Command1"}}));
      EXPECT_TRUE(textShownWhole(*f.Command2));
      for (QWidget* o : {static_cast<QWidget*>(f.Option1), static_cast<QWidget*>(f.Option2),
                         static_cast<QWidget*>(f.Option3)})
        EXPECT_TRUE(textShownWhole(*o)) << o->objectName().toStdString();
      saveScreenshot(QStringLiteral("list-editor-%1-%2").arg(screenName(size)).arg(pass));
      // The keys are the editor's: typed into its value box, Esc closes it.
      ASSERT_TRUE(hasTheKeyboard(f));
      ASSERT_TRUE(f.Text1->hasFocus());
      keyboardKey(Qt::Key_V);
      EXPECT_EQ(f.Text1->text().toStdString(), "v");
      keyboardKey(Qt::Key_Escape);
      ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form3>(); })) << "Esc closed the editor";
      ASSERT_TRUE(settle(f1));
    }
  }
}

// F1 on the entry panel's Zona list, opened by a click, opens the list editor on the zones;
// its "&Iesire", and Esc after two zones were added (typed, Enter), give the keyboard back to
// the list: open, drawn in the colour of the list in use, its rows whole and filling it down
// to its edge or its last item, the zone added last its current item and shown, its ticks as
// they were. The zones are read back from the table.
TEST_F(ListEditorInTheProgram, F1OnAListGivesItBackInUseWithTheValuesAdded) {
  const QColor inUse(255, 224, 192);  // the entry panel's colour of a list in use
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    ASSERT_GE(folder.open().execute("delete from zona where zona in ('PIPERA', 'ZORILOR')"), 0);
    RunningProgram program(size);
    ASSERT_TRUE(ui::chooseMenuItem(program.main().xxvz));  // "&Oferte"
    Form1& f1 = ui::form<Form1>();
    ASSERT_TRUE(settle(f1));
    ui::ListBox* zona = f1.List1[3];
    const int closed = zona->height();
    mouseClick(*zona->viewport(), namePoint(*zona, std::max(0, zona->indexAt(QPoint(2, 2)).row())));
    ASSERT_TRUE(zona->hasFocus() && zona->height() > closed) << "the click opened the list";
    const QStringList ticks = tickedItems(zona);
    // The list as the user finds it back: in use, open, its rows whole and filling it.
    const auto backInUse = [&](const char* current) {
      ASSERT_TRUE(settle(f1));
      EXPECT_TRUE(hasTheKeyboard(f1));
      EXPECT_TRUE(zona->hasFocus());
      EXPECT_GT(zona->height(), closed) << "the list is open";
      EXPECT_TRUE(wholeItemsShown(*zona));
      EXPECT_EQ(tickedItems(zona), ticks);
      // Drawn in the colour of the list in use: the end of a row neither current nor ticked.
      const QImage drawn = zona->viewport()->grab().toImage();
      int looked = 0;
      for (int r = 0; r < zona->count(); ++r) {
        const QRect row = zona->visualItemRect(zona->item(r));
        if (r == zona->currentRow() || !zona->viewport()->rect().contains(row)) continue;
        ++looked;
        EXPECT_EQ(drawn.pixelColor(row.right() - 3, row.center().y()).name().toStdString(), inUse.name().toStdString())
            << zona->list(r).toStdString();
      }
      EXPECT_GT(looked, 0);
      // The rows fill it: a row at its lower edge, or its last item shown with the first.
      const int bottom = zona->indexAt(QPoint(2, zona->viewport()->height() - 2)).row();
      const int top = zona->indexAt(QPoint(2, 2)).row();
      EXPECT_TRUE(bottom >= 0 || top == 0) << "rows " << top << " to " << bottom << " of " << zona->count();
      if (current != nullptr) {
        ASSERT_GE(zona->currentRow(), 0);
        EXPECT_EQ(zona->list(zona->currentRow()).toStdString(), current);
        EXPECT_TRUE(zona->viewport()->rect().contains(zona->visualItemRect(zona->currentItem())))
            << current << " is shown";
      }
    };
    keyboardKey(Qt::Key_F1);
    ASSERT_TRUE(ui::isLoaded<Form3>());
    ASSERT_TRUE(settle(ui::form<Form3>()));
    EXPECT_EQ(ui::form<Form3>().caption().toStdString(), "Accesare listã 'ZONA'");
    ASSERT_TRUE(ui::click(ui::form<Form3>().Command2));  // "&Iesire"
    ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form3>(); }));
    backInUse(nullptr);
    saveScreenshot(QStringLiteral("list-back-in-use-%1").arg(screenName(size)));

    keyboardKey(Qt::Key_F1);
    ASSERT_TRUE(ui::isLoaded<Form3>());
    Form3& f = ui::form<Form3>();
    ASSERT_TRUE(settle(f));
    ASSERT_TRUE(hasTheKeyboard(f));
    for (const char* valoare : {"PIPERA", "ZORILOR"}) {
      ASSERT_TRUE(f.Option1->value()) << "add mode";
      ASSERT_TRUE(f.Text1->hasFocus());
      for (const char* c = valoare; *c; ++c) keyboardKey(*c);
      keyboardKey(Qt::Key_Return);  // OK
      ASSERT_TRUE(settle(f));
    }
    keyboardKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form3>(); }));
    backInUse("ZORILOR");
    for (const char* valoare : {"PIPERA", "ZORILOR"})
      EXPECT_TRUE(zona->findItems(QString::fromLatin1(valoare), Qt::MatchExactly).size() == 1) << valoare;
    saveScreenshot(QStringLiteral("list-back-with-values-%1").arg(screenName(size)));
    EXPECT_EQ(scalar(folder, "select count(*) from zona where zona in ('PIPERA', 'ZORILOR')").toInt(), 2);
  }
}

// Values added through the offers window's "&Câmpuri predefinite" (typed, Enter, Esc) that
// sort last leave the last one the current item of the entry panel's list; a click on that
// folded list (Imobil, Zona) then opens it with as many rows as fit: its last item shown, a
// row at its lower edge or every item shown from the first, never rows scrolled away above
// room left empty; the press ticks nothing. The values are read back from the table.
TEST_F(ListEditorInTheProgram, AListOpenedAfterValuesWereAddedShowsTheRowsThatFit) {
  const struct {
    const char* menu;
    int list;
    const char* table;
    QStringList added;
  } cases[] = {{"xxximbk2", 5, "imobil", {"SPATIU COMERCIAL", "VILA"}},  // "2. Imobil"
               {"xxxzonk2", 3, "zona", {"PIPERA", "ZORILOR"}}};         // "5. Zona"
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    for (const auto& c : cases)
      ASSERT_GE(folder.open().execute(QStringLiteral("delete from %1 where %1 in ('%2')")
                                          .arg(QLatin1String(c.table), c.added.join("', '"))),
                0);
    RunningProgram program(size);
    ASSERT_TRUE(ui::chooseMenuItem(program.main().xxvz));  // "&Oferte"
    Form1& f1 = ui::form<Form1>();
    ASSERT_TRUE(settle(f1));
    for (const auto& c : cases) {
      SCOPED_TRACE(c.table);
      mouseClick(*f1.Combo1[2]->lineEdit());  // the keyboard in the code box
      ASSERT_TRUE(f1.Combo1[2]->hasFocus());
      ASSERT_TRUE(ui::chooseMenuItem(f1.findMenuItem(QLatin1String(c.menu))));
      ASSERT_TRUE(ui::isLoaded<Form3>());
      Form3& editor = ui::form<Form3>();
      ASSERT_TRUE(settle(editor));
      ASSERT_TRUE(hasTheKeyboard(editor));
      for (const QString& value : c.added) {
        ASSERT_TRUE(editor.Text1->hasFocus());
        for (const QChar ch : value) keyboardKey(ch.unicode());
        keyboardKey(Qt::Key_Return);  // OK
        ASSERT_TRUE(settle(editor));
      }
      keyboardKey(Qt::Key_Escape);
      ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form3>(); }));
      ASSERT_TRUE(settle(f1));
      EXPECT_EQ(scalar(folder, QStringLiteral("select count(*) from %1 where %1 in ('%2')")
                                   .arg(QLatin1String(c.table), c.added.join("', '")))
                    .toInt(),
                c.added.size());

      ui::ListBox* list = f1.List1[c.list];
      ASSERT_EQ(list->list(list->count() - 1), c.added.last()) << "the value added last sorts last";
      const QStringList ticks = tickedItems(list);
      const int closed = list->height();
      const int shown = list->indexAt(QPoint(2, 2)).row();
      ASSERT_GE(shown, 0);
      mouseClick(*list->viewport(), namePoint(*list, shown));
      ASSERT_TRUE(list->hasFocus() && list->height() > closed) << "the click opened the list";
      ASSERT_TRUE(settle(f1));
      EXPECT_EQ(tickedItems(list), ticks) << "the press ticked nothing";
      EXPECT_TRUE(wholeItemsShown(*list));
      const QRect rows = list->viewport()->rect();
      EXPECT_TRUE(rows.contains(list->visualItemRect(list->item(list->count() - 1)))) << "the last item is shown";
      const int top = list->indexAt(QPoint(2, 2)).row();
      const int bottom = list->indexAt(QPoint(2, rows.height() - 2)).row();
      EXPECT_TRUE(bottom >= 0 || top == 0) << "rows " << top << " to " << bottom << " of " << list->count()
                                           << " shown, room left below the last";
      saveScreenshot(QStringLiteral("list-opened-after-values-added-%1-%2").arg(QLatin1String(c.table), screenName(size)));
      keyboardKey(Qt::Key_Escape);  // the list folds
      ASSERT_TRUE(settle(f1));
    }
  }
}
