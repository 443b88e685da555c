#pragma once
// Shared by the report windows' tests: the fixture database with the sample offers and
// requests replaced by a set of records of several options, states, prices and days
// around a period (1 to 8 March 2024), the options in table optiune, a main window with
// the "&Utilitãti" menu, waiting for a condition, and printing a report into a PDF.
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <functional>
#include <optional>
#include <vector>

#include "app/utilities_menu.h"
#include "data/location.h"
#include "platform/format.h"
#include "platform/ui/input.h"
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/report_window.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/menu.h"
#include "printing/data_report1.h"
#include "printing/data_report2.h"
#include "platform/report/report_engine.h"
#include "support/fixture.h"
#include "support/pdf_pages.h"
#include "support/printed_list.h"
#include "support/wait_until.h"

namespace reports_test {

namespace ui = platform::ui;

using testing_support::waitUntil;

inline QDate zi(int d) { return QDate(2024, 3, d); }
inline QDate inceput() { return zi(1); }
inline QDate sfarsit() { return zi(8); }

// One offer or request of the test set.
struct Inregistrare {
  const char* tabel;
  QDate data;
  const char* optiune;
  std::optional<double> euro;  // nothing: Null
  bool tranzactionata;
  bool anulata;
  const char* agent;  // nullptr: Null
  const char* imobil;
  const char* cod;
};

inline const std::vector<Inregistrare>& setTest() {
  static const std::vector<Inregistrare> s = {
      {"vanzari", zi(1), "<VANZARE>", 50000, false, false, "<POPESCU>", "<APARTAMENT>", "V1"},
      {"vanzari", zi(8), "<VANZARE>", 30000, true, false, "<IONESCU>", "<GARSONIERA>", "V2"},
      {"vanzari", zi(5), "<VANZARE>", 20000, true, true, "<POPESCU>", "<APARTAMENT>", "V3"},
      {"vanzari", zi(4), "<VANZARE>", -1, false, false, "<POPESCU>", "<TEREN>", "V4"},
      {"vanzari", zi(3), "<VANZARE>", std::nullopt, true, true, "<IONESCU>", "<APARTAMENT>", "V5"},
      {"vanzari", zi(6), "<VANZARE>", 125000.5, true, false, "<POPESCU>", "<CASA>", "V6"},
      {"vanzari", zi(7), "<VANZARE>", 64000, true, false, nullptr, "<TEREN>", "V7"},
      {"vanzari", QDate(2024, 2, 29), "<VANZARE>", 70000, true, false, "<POPESCU>", "<APARTAMENT>", "V8"},
      {"vanzari", zi(9), "<VANZARE>", 80000, true, false, "<IONESCU>", "<APARTAMENT>", "V9"},
      {"vanzari", zi(2), "<VANZARE><INCHIRIERE>", 10000, true, false, "<POPESCU>", "<APARTAMENT>", "V10"},
      {"vanzari", zi(2), "<INCHIRIERE>", 400, true, false, "<IONESCU>", "<APARTAMENT>", "V11"},
      {"vanzari", zi(6), "<INCHIRIERE>", 500.5, false, true, nullptr, "<GARSONIERA>", "V12"},
      {"vanzari", zi(7), "<SCHIMB>", 1000, true, false, "<POPESCU>", "<APARTAMENT>", "V13"},
      {"vanzari", zi(4), "<INCHIRIERE>", -1, true, false, "<IONESCU>", "<TEREN>", "V14"},
      {"vanzari", zi(5), "<INCHIRIERE>", 900, true, false, "<ANDREI>", "<CASA>", "V15"},
      {"cumparari", zi(1), "<VANZARE>", 55000, false, false, "<POPESCU>", "<APARTAMENT>", "C1"},
      {"cumparari", zi(3), "<VANZARE>", -1, true, false, "<IONESCU>", "<APARTAMENT>", "C2"},
      {"cumparari", zi(8), "<INCHIRIERE>", 300, false, true, "<POPESCU>", "<GARSONIERA>", "C3"},
      {"cumparari", zi(10), "<INCHIRIERE>", 300, false, false, "<POPESCU>", "<GARSONIERA>", "C4"},
  };
  return s;
}

// The options of the lookup list, in the order they are stored.
inline QStringList optiuniTest() { return {"VANZARE", "INCHIRIERE", "SCHIMB"}; }

class ReportsTest : public testing_support::SystemTest {
 protected:
  ReportsTest() {
    ui::setScreenSizeForTests(QSize(1280, 1024));
    platform::db::Database db = folder.open();
    EXPECT_GE(db.execute(QStringLiteral("delete from vanzari")), 0);
    EXPECT_GE(db.execute(QStringLiteral("delete from cumparari")), 0);
    for (const QString& o : optiuniTest())
      EXPECT_EQ(db.execute(QStringLiteral("insert into optiune (optiune) values (?)"), {o}), 1);
    for (const Inregistrare& r : setTest()) {
      EXPECT_EQ(db.execute(QStringLiteral("insert into %1 (data, Client, Optiune, imobil, cod, EURO, agent, "
                                          "tranzactionare, anulare, [EURO/m²], [Supr teren]) "
                                          "values (?, 'CLIENT', ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(QString::fromLatin1(r.tabel)),
                            {r.data, r.optiune, r.imobil, r.cod, r.euro ? QVariant(*r.euro) : QVariant(),
                             r.agent ? QVariant(QString::fromLatin1(r.agent)) : QVariant(),
                             r.tranzactionata ? "DA" : "NU", r.anulata ? "DA" : "NU", 1000.25, 250}),
                1);
    }
    platform::setInstalledPrintersHook([] { return QStringList{QStringLiteral("Laser")}; });
    platform::resetPrinterStateForTests();
    // As the main window leaves it at start-up: landscape, one-sided.
    EXPECT_TRUE(platform::storePrinterDefaults(QStringLiteral("Laser"), 2, 1));
  }
  ~ReportsTest() override {
    platform::setReportShowHook({});
    DataReport1::release();
    DataReport2::release();
    platform::setInstalledPrintersHook({});
    platform::resetPrinterStateForTests();
  }

  // Runs a print command; the report it shows is printed into a PDF whose text is
  // returned (empty when no report was shown). `look` sees the report before it prints.
  QString printToPdf(const std::function<void()>& command,
                     const std::function<void(platform::Report&)>& look = {}) {
    pdf = folder.path() + QStringLiteral("/raport.pdf");
    QFile::remove(pdf);
    shown = false;
    platform::setReportShowHook([&](platform::Report& r, platform::ReportWindow& w) {
      shown = true;
      ui::processEvents();
      EXPECT_TRUE(w.isVisible());
      if (look) look(r);
      EXPECT_TRUE(w.exportPdf(pdf));
      // A list (DataReport1) read back: every word where it must stand, every cell its row's.
      if (dynamic_cast<DataReport1*>(&r)) {
        EXPECT_EQ(testing_support::printedListFaults(
                      pdf, testing_support::printedList(r, platform::paginateReport(r, platform::reportPageLayout())))
                      .join("\n")
                      .toStdString(),
                  "");
      }
      w.closeReport();
    });
    command();
    platform::setReportShowHook({});
    if (!shown) return QString();
    return testing_support::pdfText(pdf);
  }

  // Whether every word of the last printed report stands inside the page's right margin
  // (1440 twips): the table fits the page in the report's orientation.
  bool printedInsideTheMargins() const {
    const double right = platform::reportPageLayout().fullRectPoints().width() - 72;
    const std::vector<testing_support::PdfWord> words = testing_support::pdfWords(pdf);
    for (const testing_support::PdfWord& w : words)
      if (w.box.right() > right + 1) return false;
    return !words.empty();
  }

  QString pdf;
  bool shown = false;
};

// A main window holding only the "&Utilitãti" menu that the reports give back.
class MainWithUtilities : public platform::ui::MdiForm {
 public:
  MainWithUtilities() { util = addMenu(QStringLiteral("xxxutilxxxw"), QString::fromUtf8("&Utilitãti")); }
  platform::ui::MenuItem* util;
};

// A report window of type F over the test set: opened as its openers do (connection
// test first), closed after the test.
template <class F>
class ReportWindowTest : public ReportsTest {
 protected:
  ~ReportWindowTest() override {
    ui::unload<F>();
    ui::unload<MainWithUtilities>();
    ui::processEvents();
  }
  F& open() {
    test_conexiune();
    F& f = ui::form<F>();
    f.show();
    ui::processEvents();
    return f;
  }
  // Closes the window by each of its four ways ("&Iesire", the menu's "Iesire", the
  // close box, Esc in the option list); each close gives the main window's menu back.
  void expectEveryCloseGivesUtilitiesBack(const QString& name) {
    auto& main = ui::form<MainWithUtilities>();
    for (int path = 0; path < 4; ++path) {
      SCOPED_TRACE(path);
      dezactiveaza_utilitati(name);
      F& f = open();
      EXPECT_FALSE(main.util->isEnabled());
      if (path == 0) ui::click(f.Command2);
      if (path == 1) ui::chooseMenuItem(f.xxxiesire);
      if (path == 2) f.close();
      if (path == 3) {
        f.List1->setFocus();
        ui::pressKey(f.List1, Qt::Key_Escape);
      }
      ui::processEvents();
      EXPECT_FALSE(ui::isLoaded<F>());
      EXPECT_TRUE(main.util->isEnabled());
    }
  }
};

}  // namespace reports_test
