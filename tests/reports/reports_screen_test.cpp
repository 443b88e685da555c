// The two report windows and their previews as a user meets them in the running program on
// the screens of 1600x1000 and 1024x768: "Raport periodic" (F6) and "Raport vânzãri
// detaliat pe agenti" (F7) stand on the screen with their titles whole and their controls
// in place, the keyboard theirs; a computation, then the print: the preview stands on the
// screen with its buttons whole and the keyboard, Esc closes it and the report window has
// the keyboard back; its exit gives it back to the main window.
#include <gtest/gtest.h>

#include <QToolButton>

#include <QPushButton>

#include "app/main_window.h"
#include "reports/agent_report_window.h"
#include "platform/grid/data_grid.h"
#include "reports/report_window_common.h"
#include "reports/period_report_window.h"
#include "reports_support.h"
#include "support/modal_dialog.h"
#include "support/program_window.h"
#include "support/screen_check.h"

using namespace reports_test;
using namespace testing_support;

namespace {

class ReportsInTheProgram : public ReportsTest {
 protected:
  ReportsInTheProgram() { ui::setScreenSizeForTests(QSize()); }  // the screen the program stands on
  ~ReportsInTheProgram() override { boxes.clearShown(); }

  // The period, the options ticked and "&Procesare date", as the user does.
  template <class F>
  static void compute(F& f) {
    f.DTPicker1->setValue(inceput());
    f.DTPicker2->setValue(sfarsit());
    for (int i = 0; i < f.List1->listCount(); ++i) f.List1->setChecked(i, f.List1->list(i) == "VANZARE");
    ASSERT_TRUE(ui::click(f.Command1));
    ASSERT_TRUE(settle(f));
  }
  // The buttons of both date boxes show their arrow, in the desktop's colours on the button's
  // face, whatever colour the window writes its text in.
  template <class F>
  static void calendarArrowsShown(F& f) {
    for (ui::DatePicker* picker : {f.DTPicker1, f.DTPicker2}) {
      auto* button = picker->template findChild<QToolButton*>(QStringLiteral("CalendarButton"));
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(textReadable(*button)) << picker->objectName().toStdString();
    }
  }
  // The print command's preview, as the user sees it: on the screen, its buttons whole,
  // the keyboard its own; Esc closes it and the report window has the keyboard back.
  static void preview(ui::Form& f, ui::MenuItem* print, const QString& shot) {
    ASSERT_TRUE(hasTheKeyboard(f));
    whileModal([&] { EXPECT_TRUE(ui::chooseMenuItem(print)); },
               [&](QWidget* shown) {
                 ASSERT_NE(qobject_cast<platform::ReportWindow*>(shown), nullptr);
                 EXPECT_TRUE(frameOnScreen(*shown));
                 EXPECT_TRUE(titleShownWhole(*shown));
                 for (const char* name : {"printButton", "exportButton", "zoomBox", "closeButton"}) {
                   auto* w = shown->findChild<QWidget*>(name);
                   ASSERT_NE(w, nullptr) << name;
                   EXPECT_TRUE(w->isVisible() && shown->rect().contains(QRect(w->mapTo(shown, QPoint()), w->size())))
                       << name << " is not whole in the preview";
                   if (auto* b = qobject_cast<QPushButton*>(w)) {
                     EXPECT_TRUE(textShownWhole(*b));
                   }
                 }
                 saveScreenshot(shot);
                 keyboardKey(Qt::Key_Escape);
                 EXPECT_TRUE(waitUntil([&] { return !shown->isVisible(); })) << "Esc closed the preview";
               },
               [](QWidget* shown) { return static_cast<bool>(hasTheKeyboard(*shown)) && static_cast<bool>(settle(*shown)); });
    EXPECT_TRUE(hasTheKeyboard(f)) << "the report window has the keyboard back";
  }
};

}  // namespace

TEST_F(ReportsInTheProgram, BothReportWindowsAndTheirPreviewsStandOnTheScreen) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    const QString name = screenName(size);
    {
      SCOPED_TRACE("Raport periodic");
      ASSERT_TRUE(ui::chooseMenuItem(program.main().xxxperxxx));  // F6
      ASSERT_TRUE(ui::isLoaded<Form13>());
      Form13& f = ui::form<Form13>();
      expectWindowAsShown(f);
      calendarArrowsShown(f);
      compute(f);
      expectWindowAsShown(f);
      saveScreenshot("period-report-" + name);
      preview(f, f.xxxnewp, "period-report-preview-" + name);
      ASSERT_TRUE(ui::click(f.Command2));  // "&Iesire"
      ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form13>(); }));
      EXPECT_TRUE(hasTheKeyboard(program.main()));
    }
    {
      SCOPED_TRACE("Raport vânzãri detaliat pe agenti");
      ASSERT_TRUE(ui::chooseMenuItem(program.main().xxxrapgrpeagenti));  // F7
      ASSERT_TRUE(ui::isLoaded<Form99>());
      Form99& f = ui::form<Form99>();
      // As the window is defined, "Vizualizare totaluri" stands over the frame's lower edge
      // and 12 twips over the grid's top edge.
      const Overlaps definit{{"Frame1", "Check2"}, {"Check2", "TDBGrid1"}};
      expectWindowAsShown(f, {}, definit);
      calendarArrowsShown(f);
      compute(f);
      expectWindowAsShown(f, {}, definit);
      saveScreenshot("agent-report-" + name);
      preview(f, f.xxxprintlista, "agent-report-preview-" + name);
      ASSERT_TRUE(ui::click(f.Command2));  // "&Iesire"
      ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form99>(); }));
      EXPECT_TRUE(hasTheKeyboard(program.main()));
    }
  }
}

// The date boxes of "Raport periodic" on the roads where a period the user never typed was
// computed: an end that cannot be meant ("31/11/2026") is refused with a message and the
// Alt+P ("&Procesare date") that ended it computes nothing, the typed text selected to be
// typed again ("30/11/26", completed); a partial start ("1/11") and Tab leave the box for the
// end, whose date typed next is the end; the wheel over the boxes and clicks on them step no
// date; the year taken back by Backspace and typed again. The period read back from the grid
// computed, its caption and its rows.
TEST_F(ReportsInTheProgram, APeriodRefusedCompletedOrTakenBackIsThePeriodComputed) {
  {
    platform::db::Database db = folder.open();
    for (const auto& [zi, cod] : {std::pair{QDate(2026, 10, 20), "P20"}, std::pair{QDate(2026, 11, 2), "P02"},
                                  std::pair{QDate(2026, 11, 25), "P25"}})
      ASSERT_EQ(db.execute("insert into vanzari (data, Client, Optiune, imobil, cod, EURO, agent, tranzactionare, "
                           "anulare) values (?, 'CLIENT', '<VANZARE>', '<APARTAMENT>', ?, 60000, '<POPESCU>', 'DA', 'NU')",
                           {zi, QString::fromLatin1(cod)}),
                1);
  }
  const auto perioada = [](const char* de_la, const char* pana_la) {
    return "VANZARE din: " + std::string(de_la) + "-" + pana_la;
  };
  // The offers the grid counts in the period (its row "totale").
  const auto totale = [](Form13& f) {
    const platform::db::Recordset& rs = f.Data1->recordset();
    return rs.isOpen() && rs.recordCount() > 0 && rs.value(0, 2).toString() == "totale" ? rs.value(0, 3).toInt() : -1;
  };
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    ASSERT_TRUE(ui::chooseMenuItem(program.main().xxxperxxx));  // F6
    Form13& f = ui::form<Form13>();
    ASSERT_TRUE(settle(f));
    ASSERT_TRUE(hasTheKeyboard(f));
    for (int i = 0; i < f.List1->listCount(); ++i) f.List1->setChecked(i, f.List1->list(i) == "VANZARE");
    typeDateAfterClick(*f.DTPicker1, "01/10/2026");
    typeDateAfterClick(*f.DTPicker2, "31/10/2026");
    const auto procesare = [&] {
      tapOnTheKeyboard(Qt::Key_P, Qt::AltModifier);  // "&Procesare date"
      EXPECT_TRUE(settle(f));
    };
    {
      SCOPED_TRACE("an end refused, then typed again");
      typeDateAfterClick(*f.DTPicker2, "31/11/2026");
      boxes.expect(dateRefusedMessage("31/11/2026"), platform::vbOK, "INFO");
      procesare();
      EXPECT_EQ(boxes.pending(), 0);
      EXPECT_FALSE(f.TDBGrid1->isVisible()) << "nothing computed";
      EXPECT_TRUE(f.DTPicker2->hasFocus());
      EXPECT_EQ(f.DTPicker2->selectedText().toStdString(), "31/11/2026");
      typeOnTheKeyboard("30/11/26");
      procesare();
      EXPECT_EQ(shownCaption(*f.TDBGrid1).toStdString(), perioada("01/oct/2026", "30/noi/2026"));
      EXPECT_EQ(totale(f), 3);
    }
    {
      SCOPED_TRACE("a partial start, Tab, the end");
      typeDateAfterClick(*f.DTPicker1, "1/11");
      typeOnTheKeyboard("{Tab}20/11/26{Tab}");
      EXPECT_EQ(f.DTPicker1->value(), QDate(2026, 11, 1));
      EXPECT_EQ(f.DTPicker2->value(), QDate(2026, 11, 20));
      procesare();
      EXPECT_EQ(shownCaption(*f.TDBGrid1).toStdString(), perioada("01/noi/2026", "20/noi/2026"));
      EXPECT_EQ(totale(f), 1);
    }
    {
      SCOPED_TRACE("the wheel over the boxes, clicks on them");
      f.List1->setFocus();
      for (ui::DatePicker* zi : {f.DTPicker1, f.DTPicker2}) {
        wheelOver(*zi, 3);
        wheelOver(*zi, -2);
        EXPECT_TRUE(f.List1->hasFocus()) << "the wheel gives a date box no keyboard";
      }
      for (int i = 0; i < 3; ++i) mouseClick(*f.DTPicker1);
      for (int i = 0; i < 3; ++i) mouseClick(*f.DTPicker2);
      procesare();
      EXPECT_EQ(shownCaption(*f.TDBGrid1).toStdString(), perioada("01/noi/2026", "20/noi/2026"));
    }
    {
      SCOPED_TRACE("the year taken back and typed again");
      typeDateAfterClick(*f.DTPicker2, "25/11/2025");
      typeOnTheKeyboard("{Backspace}{Backspace}26");
      procesare();
      EXPECT_EQ(shownCaption(*f.TDBGrid1).toStdString(), perioada("01/noi/2026", "25/noi/2026"));
      EXPECT_EQ(totale(f), 2);
    }
    ASSERT_TRUE(ui::click(f.Command2));  // "&Iesire"
    ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form13>(); }));
  }
}

// The period typed into the two date boxes of each report window after a click on each, as
// its days are written or as their digits alone, is the period the window computes: what
// each box holds, and rows of that period in the grid.
TEST_F(ReportsInTheProgram, APeriodTypedAfterAClickIsThePeriodComputed) {
  const QDate noiembrie(2025, 11, 3);
  ASSERT_EQ(folder.open().execute("insert into vanzari (data, Client, Optiune, imobil, cod, EURO, agent, tranzactionare, "
                                  "anulare) values (?, 'CLIENT', '<VANZARE>', '<APARTAMENT>', 'V16', 60000, "
                                  "'<POPESCU>', 'DA', 'NU')",
                                  {noiembrie}),
            1);
  struct Perioada {
    QDate de_la, pana_la;
    QString tastat_de_la, tastat_pana_la;
  };
  const Perioada perioade[] = {
      {inceput(), sfarsit(), inceput().toString("ddMMyyyy"), sfarsit().toString("ddMMyyyy")},
      {noiembrie, noiembrie, "03/11/2025", "03/11/2025"},
  };
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    const auto typeAndCompute = [&](auto& f) {
      ASSERT_TRUE(hasTheKeyboard(f));
      for (const Perioada& p : perioade) {
        SCOPED_TRACE(p.tastat_de_la.toStdString() + " - " + p.tastat_pana_la.toStdString());
        ASSERT_NE(zi_aleasa(f.DTPicker1), p.de_la);
        typeDateAfterClick(*f.DTPicker1, p.tastat_de_la);
        typeDateAfterClick(*f.DTPicker2, p.tastat_pana_la);
        EXPECT_EQ(zi_aleasa(f.DTPicker1), p.de_la);
        EXPECT_EQ(zi_aleasa(f.DTPicker2), p.pana_la);
        for (int i = 0; i < f.List1->listCount(); ++i) f.List1->setChecked(i, f.List1->list(i) == "VANZARE");
        ASSERT_TRUE(ui::click(f.Command1));  // "&Procesare date"
        ASSERT_TRUE(settle(f));
        EXPECT_GT(f.TDBGrid1->rowCount(), 0) << "rows of the period typed";
      }
      ASSERT_TRUE(ui::click(f.Command2));  // "&Iesire"
    };
    ASSERT_TRUE(ui::chooseMenuItem(program.main().xxxperxxx));  // F6
    typeAndCompute(ui::form<Form13>());
    ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form13>(); }));
    ASSERT_TRUE(ui::chooseMenuItem(program.main().xxxrapgrpeagenti));  // F7
    typeAndCompute(ui::form<Form99>());
    ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form99>(); }));
  }
}
