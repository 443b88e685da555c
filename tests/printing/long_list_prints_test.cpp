// Long lists of the agency's offers, eight hundred and more: no more pages than a layout a
// person would choose by the rule the help states, the option whole in every row for at
// most a page in twenty-five more, one row's long value changing neither the letters nor
// the other widths and moving the layout only as much as it needs, no mark alone on a line;
// every word of every printed cell where it must stand (support/printed_list.h).
#include <gtest/gtest.h>

#include <QDate>
#include <QFontMetricsF>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "data/program_state.h"
#include "data/record_field_set.h"
#include "data/schema.h"
#include "offers/offers_window.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/grid_print.h"
#include "platform/report/column_fit.h"
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_window.h"
#include "platform/text_wrap.h"
#include "platform/ui/menu.h"
#include "printing/data_report1.h"
#include "printing/list_prints.h"
#include "printing/printer_orientation.h"
#include "printing/report_layout.h"
#include "rates/rates_window.h"
#include "support/agency_list.h"
#include "support/agency_offers.h"
#include "support/fixture.h"
#include "support/pdf_pages.h"
#include "support/printed_list.h"
#include "support/program_window.h"
#include "support/qstring_printer.h"
#include "support/screen_check.h"

namespace ui = platform::ui;
using namespace testing_support;

// Eight hundred of the agency's offers, and of a large agency's where each offer has a client,
// phones and an address of its own, the twenty columns in landscape and the standard ones
// in portrait (each notation of a phone, the dashed address, the company in them):
// every list prints, no number broken, a piece broken only where its column cannot hold
// it, and it takes no more pages, nor more as the help weighs lines and broken cells, than
// a layout a person would choose for them by that rule (pagesOfAStatedLayout), both counted
// apart from the program's search (takenByTheRule); the pages read back from the PDF.
TEST_F(PrintedCellsTest, EightHundredOffersTakeNoMoreThanALayoutAPersonWouldChooseByTheSameRule) {
  // The agency's offers, their clients and phones going round their lists; then a large
  // agency's, each offer with a client, phones, an address and a remark of its own.
  std::mt19937 random(807);
  const struct {
    const char* name;
    std::function<QMap<QString, QVariant>(int)> offer;
  } agencies[] = {{"agentia", [](int i) { return agencyOffer(i, QDate::currentDate()); }},
                  {"clienti proprii", [&](int i) { return typedAgencyOffer(i, QDate::currentDate(), random); }}};
  const struct {
    const char* name;
    QStringList columns;
    short orientation;
  } lists[] = {{"20 peisaj", kTwenty, 2}, {"12 portret", kStandard, 1}};
  for (const auto& agency : agencies) {
    SCOPED_TRACE(agency.name);
    {
      platform::db::Database db = folder.open();
      db.execute("delete from vanzari");
      for (int i = 0; i < 800; ++i) ASSERT_GT(insertOffer(db, "vanzari", agency.offer(i)), 0);
    }
    for (const auto& list : lists) {
      SCOPED_TRACE(list.name);
      showColumns(list.columns);
      resetProgramState();
      RunningProgram program(kLargeScreen);
      offers(program.main());
      setare_orientare_imprimanta(1, list.orientation);
      const QString pdf = dir.filePath(QStringLiteral("opt_sute_%1.pdf").arg(list.orientation));
      AgainstAPerson rule;
      LaidOutCells cells;
      ASSERT_TRUE(printAgainstAPerson(pdf, rule, [&](platform::Report& r) { cells = laidOutCells(r); }))
          << "printed, not refused";
      EXPECT_EQ(fontSize, platform::kSmallestPrintedFont);
      EXPECT_EQ(cells.cells, 800 * list.columns.size());
      EXPECT_EQ(cells.wrong.join("\n").toStdString(), "");
      EXPECT_EQ(printedListFaults(pdf, this->list).join("\n").toStdString(), "");
      int pages = 0;
      for (const PdfWord& w : pdfWords(pdf)) pages = std::max(pages, w.page);
      ASSERT_GT(rule.personPages, 0) << "the page holds the stated layout";
      EXPECT_LE(pages, rule.personPages) << "the person's layout: " << rule.person.lines << " lines past the first";
      EXPECT_LE(rule.printed.weighed(), rule.person.weighed())
          << "printed: " << pages << " pages, " << rule.printed.lines << " lines past the first, " << rule.printed.broken
          << " cells broken, " << rule.printed.held << " of them a word held; the person's: " << rule.personPages
          << " pages, " << rule.person.lines << ", " << rule.person.broken << ", " << rule.person.held;
    }
  }
}

// The agency's eight hundred offers, the twenty columns in Peisaj and the twelve standard
// ones in Portret: the option values, which more than half of the rows hold ("<VANZARE>",
// "<INCHIRIERE>"), print whole in every row, read back from the PDF, every word of every
// cell where it must stand, and the list takes at most one page in twenty-five more than
// the same print with the widths searched without the rules that keep values whole and
// words in two lines (which breaks them).
TEST_F(PrintedCellsTest, EightHundredOffersPrintTheOptionWholeInEveryRowForAtMostAPageInTwentyFiveMore) {
  {
    platform::db::Database db = folder.open();
    for (int i = 0; i < 800; ++i) ASSERT_GT(insertOffer(db, "vanzari", agencyOffer(i, QDate::currentDate())), 0);
  }
  const QStringList options = {"<VANZARE>", "<INCHIRIERE>"};
  for (const auto& [columns, orientation] : {std::pair{kTwenty, 2}, std::pair{kStandard, 1}}) {
    SCOPED_TRACE(testing::Message() << columns.size() << " columns, orientation " << orientation);
    showColumns(columns);
    resetProgramState();
    RunningProgram program(kLargeScreen);
    Form1& f1 = offers(program.main());
    setare_orientare_imprimanta(1, static_cast<short>(orientation));
    const QString pdf = dir.filePath(QStringLiteral("optiune_%1.pdf").arg(orientation));
    const QString free = dir.filePath(QStringLiteral("optiune_libera_%1.pdf").arg(orientation));
    ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, pdf)) << "printed, not refused";
    const PrintedList printed = list;
    int brokenFreely = 0;
    {
      const SearchKeeping freely(false, false);
      ui::activate(&f1);
      ASSERT_TRUE(settle(f1));
      platform::setReportShowHook([&](platform::Report& report, platform::ReportWindow& window) {
        brokenFreely = valuesBrokenAsLaidOut(report, "Optiune", options);
        EXPECT_TRUE(window.exportPdf(free));
        window.closeReport();
      });
      keyboardKey(Qt::Key_P, Qt::ControlModifier);
      platform::setReportShowHook({});
    }
    keepForLooking(pdf, QStringLiteral("optiune_%1").arg(orientation));
    EXPECT_EQ(printedListFaults(pdf, printed).join("\n").toStdString(), "");
    // Every option printed whole, as many times as the rows hold it.
    const ValuesRead read = valuesRead(pdf, printed, "Optiune", options);
    EXPECT_EQ(read.pieces.join(" ").toStdString(), "");
    const QStringList& texts = printed.columns[static_cast<size_t>(headingsOf(printed).indexOf("Optiune"))].texts;
    for (const QString& v : options) {
      const auto rows = std::count_if(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(v); });
      EXPECT_GT(rows, 400) << "more than half of the rows hold " << v.toStdString();
      EXPECT_EQ(read.times.count(v) ? read.times.at(v) : 0, rows) << v.toStdString() << " read back in every row";
    }
    EXPECT_GT(brokenFreely, 0) << "the search without the rule breaks them: the list weighs the rule";
    const int pages = pagesOf(pdf), without = pagesOf(free);
    EXPECT_LE(pages * 25, without * 26) << pages << " pages, without the rules " << without;
  }
}

// One long value typed into one row of a list of 834 offers in Peisaj (a company written
// as one word, an IBAN, an e-mail or a link beside the phones, whose numbers are no wider
// than the phones, as numbers never break; drawn at random, seeded:
// TARVEXA_PRINT_SEEDS replays one, a failure names its seed): in the twelve standard
// columns, which the screen's letters nearly hold whole, and in the twenty, which break
// words at the smallest letters, the letters and every other column's width stay as they
// are without it, and its own column is no wider; it breaks in its cell. No cell of either
// list, with it or without, holds a mark alone on a line.
TEST_F(PrintedCellsTest, OneRowsLongValueChangesNeitherTheLettersNorTheOtherWidthsAndNoMarkStandsAlone) {
  std::vector<QMap<QString, QVariant>> offers;
  for (int i = 0; i < 834; ++i) offers.push_back(agencyOffer(i, QDate(2026, 12, 15)));
  setare_orientare_imprimanta(1, 2);
  const QStringList* lists[] = {&kStandard, &kTwenty};
  std::vector<LaidOutList> before;
  for (const QStringList* columns : lists) {
    before.push_back(layOutList(offers, *columns));
    EXPECT_EQ(marksAlone(before.back(), *columns).join("\n").toStdString(), "");
  }
  ASSERT_GT(before[0].fontSize, platform::kSmallestPrintedFont) << "the standard columns hold their words whole";
  ASSERT_EQ(before[1].fontSize, platform::kSmallestPrintedFont) << "the twenty break words";
  for (const unsigned seed : printSeeds({3, 8, 13, 21, 34, 55, 89, 144})) {
    std::mt19937 random(seed);
    const size_t which = random() % 2;
    const QStringList& columns = *lists[which];
    const int row = static_cast<int>(random() % offers.size());
    QString column, value;
    switch (random() % 4) {
      case 0: column = "Client", value = typedLongWord(random); break;
      case 1: column = "Tel client", value = typedPhones(random) + ", " + typedIban(random); break;
      case 2: column = "Tel client", value = typedPhones(random) + ", " + typedEmail(random); break;
      default: column = "Tel client", value = typedPhones(random) + " " + typedLink(random); break;
    }
    SCOPED_TRACE(testing::Message() << "seed " << seed << " (TARVEXA_PRINT_SEEDS=" << seed << "): " << columns.size()
                                    << " columns, row " << row << ", " << column.toStdString() << " = " << value.toStdString());
    std::vector<QMap<QString, QVariant>> typed = offers;
    typed[static_cast<size_t>(row)][column] = value;
    const LaidOutList after = layOutList(typed, columns);
    const LaidOutList& old = before[which];
    EXPECT_EQ(after.fontSize, old.fontSize);
    const size_t own = static_cast<size_t>(columns.indexOf(column));
    for (size_t c = 0; c < old.widths.size(); ++c) {
      if (c == own) EXPECT_LE(after.widths[c], old.widths[c]) << "its own column";
      else EXPECT_EQ(after.widths[c], old.widths[c]) << columns[static_cast<qsizetype>(c)].toStdString();
    }
    EXPECT_EQ(marksAlone(after, columns).join("\n").toStdString(), "");
  }
}

// One long value of an agent's kind (a phone list in any notation, a company, an address,
// an e-mail beside a phone, a link) typed into one row of the agency's eight hundred offers,
// drawn at random (seeded: TARVEXA_PRINT_SEEDS replays one, a failure names its seed): the
// list takes no more lines than at its old widths with that value where its numbers fit
// there (a wider number widens its column), no more than one page more, and no word held by
// more than a tenth of the rows breaks that did not break before.
TEST_F(PrintedCellsTest, OneLongValueInOneRowMovesTheLayoutOnlyAsMuchAsThatValueNeeds) {
  std::vector<QMap<QString, QVariant>> offers;
  for (int i = 0; i < 800; ++i) offers.push_back(agencyOffer(i, QDate(2026, 12, 15)));
  const struct {
    QStringList columns;
    short orientation;
  } lists[] = {{kTwenty, 2}, {kStandard, 1}};
  std::vector<LaidOutList> before;
  for (const auto& list : lists) {
    setare_orientare_imprimanta(1, list.orientation);
    before.push_back(layOutList(offers, list.columns));
  }
  for (const unsigned seed : printSeeds({9, 11, 18, 26, 35, 36})) {
    std::mt19937 random(seed);
    const size_t which = random() % 2;
    const QStringList& columns = lists[which].columns;
    const int row = static_cast<int>(random() % offers.size());
    QString column, value;
    switch (random() % 5) {
      case 0: column = "Tel client", value = typedPhones(random) + "/" + typedPhones(random); break;
      case 1: column = "Client", value = typedClient(random) + " " + typedClient(random); break;
      case 2: column = columns.contains("adresa") ? "adresa" : "strada", value = typedAddress(random) + "," + typedAddress(random); break;
      case 3: column = "Tel client", value = typedPhones(random) + ", " + typedEmail(random); break;
      default: column = columns.contains("adresa") ? "adresa" : "strada", value = typedLink(random); break;
    }
    SCOPED_TRACE(testing::Message() << "seed " << seed << " (TARVEXA_PRINT_SEEDS=" << seed << "): row " << row << ", "
                                    << column.toStdString() << " = " << value.toStdString());
    std::vector<QMap<QString, QVariant>> typed = offers;
    typed[static_cast<size_t>(row)][column] = value;
    setare_orientare_imprimanta(1, lists[which].orientation);
    const LaidOutList after = layOutList(typed, columns);
    const LaidOutList& old = before[which];
    // The value at the old widths: what its row takes there.
    const size_t k = static_cast<size_t>(columns.indexOf(column));
    LaidOutList atOldWidths = old;
    atOldWidths.texts[k][row] = after.texts[k][row];
    atOldWidths.lines[k][static_cast<size_t>(row)] = platform::wrapText(after.texts[k][row], QFontMetricsF(old.fonts[k]), old.room[k]);
    // Where the value's numbers fit its old column (each whole, a mark after one hanging
    // into the gap of a letter, a stroke off the rule), no more lines than there; a number
    // wider than every other of its column widens it, and the other columns give that room.
    const double hang = std::floor(6.5 * old.fontSize) - 15;
    if (numbersFloor(after.texts[k][row], QFontMetricsF(old.fonts[k]), hang) <= old.room[k]) {
      EXPECT_LE(after.rowLines(), atOldWidths.rowLines()) << "lines before: " << old.rowLines();
    }
    EXPECT_LE(after.pages, old.pages + 1);
    for (size_t c = 0; c < static_cast<size_t>(columns.size()); ++c) {
      const std::map<QString, int> was = brokenWords(old, c);
      for (const auto& [word, rows] : brokenWords(after, c, c == k ? row : -1))
        if (rows * 10 > static_cast<int>(offers.size()) && !was.count(word))
          ADD_FAILURE() << columns[static_cast<qsizetype>(c)].toStdString() << ": \"" << word.toStdString() << "\", held by "
                        << rows << " rows, broken where it was not";
    }
  }
}
