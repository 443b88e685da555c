// Agencies drawn at random, seeded (TARVEXA_PRINT_SEEDS replays one; a failure names its
// seed and case): agency-like values of random lengths printed as the screen shows them
// whenever their floors fit; agencies of eight hundred offers and more at a real agency's
// shares (rentals about 40 %, an intermediate floor one in twenty, now and then an amount in
// the millions, a phone of up to fifteen digits, a code of five to eight characters), of
// both kinds, in the twelve standard columns in Portret and in Peisaj and in the twenty:
// every word of every cell inside its column a stroke off the rule and every cell its row's
// value (support/printed_list.h); the options whole in every row within a page in
// twenty-five, a word of many rows in two lines at most; a handful of rows of a long value
// changing neither the letters nor the other columns.
#include <gtest/gtest.h>

#include <QDate>
#include <QFontMetricsF>
#include <QRegularExpression>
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

// Agency-like values drawn at random from the notations agents use, of random lengths
// (clients and companies, phone lists in every notation, addresses typed with dashes,
// commas and dots, links in the remarks), random sets of columns, in portrait or
// landscape, for a few seeds (TARVEXA_PRINT_SEEDS gives others; a failure names its seed
// and round). A list prints whenever the page holds its columns at their floors in the
// smallest letters (each its heading's widest piece and its widest number that never
// breaks, the gaps a letter wide), what it prints is what the screen shows (every cell of
// every page read back), and otherwise the width message names the first column past the
// page.
TEST_F(PrintedCellsTest, RandomAgencyValuesPrintWheneverTheirFloorsFitAndAsTheScreenShowsThem) {
  int printed = 0, refused = 0;
  for (const unsigned seed : printSeeds({98, 7, 2026})) {
    std::mt19937 random(seed);
    {
      platform::db::Database db = folder.open();
      ASSERT_GE(db.execute("delete from vanzari"), 0);
      for (int i = 0; i < 30; ++i) {
        QMap<QString, QVariant> o = agencyOffer(i, QDate::currentDate());
        o["Client"] = typedClient(random);
        o["Tel client"] = typedPhones(random);
        o["adresa"] = typedAddress(random);
        o["observatii"] = typedRemark(random);
        ASSERT_GT(insertOffer(db, "vanzari", o), 0);
      }
    }
    QStringList candidates = kTwenty;
    candidates << "observatii";
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " (TARVEXA_PRINT_SEEDS=" << seed << "), round " << round);
      QStringList columns;
      const int count = 8 + static_cast<int>(random() % 13);
      for (const QString& c : schema::coloane_oferta())
        if (candidates.contains(c) && columns.size() < count && random() % 21 < static_cast<unsigned>(count) + 1) columns << c;
      const short orientation = static_cast<short>(1 + random() % 2);
      showColumns(columns);
      resetProgramState();
      RunningProgram program(kLargeScreen);
      Form1& f1 = offers(program.main());
      setare_orientare_imprimanta(1, orientation);
      platform::grid::DataGrid& grid = *f1.TDBGrid1;
      // What the screen shows of each column, and its floor at the smallest letters: its
      // heading's widest piece and its widest number that never breaks (its code whole).
      DataReport1& model = DataReport1::instance();
      std::vector<QStringList> screen;
      std::vector<bool> ownFormat;  // the slot prints numbers in its own format
      double right = 0;
      const double gap = std::ceil(6.5 * platform::kSmallestPrintedFont);
      const double page = platform::printableWidth(model, platform::reportPageLayout());
      QString pastThePage;
      for (qsizetype k = 0; k < columns.size(); ++k) {
        QStringList texts;
        for (int row = 0; row < grid.rowCount(); ++row) texts << grid.column(columns[k])->cellText(row);
        screen.push_back(texts);
        platform::ReportControl head = model.section(2).control(static_cast<int>(k) + 1),
                                value = model.section(3).control(static_cast<int>(k) + 1);
        ownFormat.push_back(!value.format.isEmpty());
        head.fontSize = value.fontSize = platform::kSmallestPrintedFont;
        head.borderStyle = value.borderStyle = 0;
        const QFontMetricsF hm(slotFont(head)), vm(slotFont(value));
        double floor = 0;
        for (const QString& piece : piecesOf(columns[k])) floor = std::max(floor, hm.horizontalAdvance(piece));
        for (const QString& t : texts)
          for (const QString& n : columns[k] == "cod" ? QStringList{t.trimmed()} : platform::wholeNumbersOf(t))
            floor = std::max(floor, vm.horizontalAdvance(n));
        // The last column keeps a gap before the rule that closes the table.
        right += std::ceil(floor + 1) + (k == 0 ? gap : 2 * gap) + (k + 1 == columns.size() ? gap : 0);
        if (pastThePage.isEmpty() && right > page) pastThePage = columns[k];
      }
      DataReport1::release();
      const QString pdf = dir.filePath(QStringLiteral("aleator_%1.pdf").arg(round));
      if (!pastThePage.isEmpty()) {
        ++refused;
        boxes.expect(kTooWide + QString::fromUtf8("\r\nColoana '%1' nu încape în paginã!").arg(pastThePage), platform::vbOK,
                     "STOP");
        EXPECT_FALSE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, pdf));
        EXPECT_EQ(boxes.pending(), 0);
        continue;
      }
      ++printed;
      ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, pdf)) << "its floors fit: printed";
      keepForLooking(pdf, QStringLiteral("aleator_%1").arg(round));
      ASSERT_EQ(headingsOf(list), columns);
      EXPECT_GE(fontSize, platform::kSmallestPrintedFont);
      // Every cell read back is what the screen shows in that column, laid out whole (the
      // numbers of a slot with a format of its own, the 18th and 19th, in that format).
      PrintedList shown = list;
      for (size_t k = 0; k < screen.size(); ++k)
        if (!ownFormat[k]) shown.columns[k].texts = screen[k];
      int cells = 0, filled = 0;
      EXPECT_EQ(printedListFaults(pdf, shown, &cells).join("\n").toStdString(), "");
      for (const QStringList& texts : screen)
        filled += static_cast<int>(std::count_if(texts.begin(), texts.end(), [](const QString& t) { return !t.trimmed().isEmpty(); }));
      EXPECT_GE(cells, filled) << "every cell of every page read back";
      for (const PdfWord& w : pdfWords(pdf)) EXPECT_LE(w.box.right(), printableRight() + 1) << w.text.toStdString();
    }
  }
  EXPECT_GT(printed, 0);
  EXPECT_GT(refused, 0) << "the seeds draw lists of either kind";
}

namespace {

// A generated agency of the kinds randomAgency draws: its seed, its size, whether each
// offer has values of its own.
struct DrawnAgency {
  unsigned seed;
  int offers;
  bool ownValues;
};
std::vector<QMap<QString, QVariant>> drawn(const DrawnAgency& a, bool rareValues = true) {
  std::mt19937 random(a.seed);
  return randomAgency(a.offers, random, a.ownValues, rareValues);
}
QString kindOf(const DrawnAgency& a) {
  return QStringLiteral("agency of %1 offers%2, seed %3 (TARVEXA_PRINT_SEEDS=%3)")
      .arg(a.offers)
      .arg(a.ownValues ? ", each with values of its own" : "")
      .arg(a.seed);
}
// The agencies of the given seeds (TARVEXA_PRINT_SEEDS others): eight hundred offers and
// more, of both kinds.
std::vector<DrawnAgency> agencies(const std::vector<unsigned>& usual) {
  std::vector<DrawnAgency> out;
  for (const unsigned seed : printSeeds(usual)) out.push_back({seed, 800 + static_cast<int>(seed % 61), seed % 2 == 1});
  return out;
}

// The lists an agency prints: the standard columns in Portret and in Peisaj, the twenty in
// Peisaj.
struct PrintedKind {
  const char* name;
  const QStringList* columns;
  short orientation;
};
const PrintedKind kLists[] = {{"12 Portret", &kStandard, 1}, {"12 Peisaj", &kStandard, 2}, {"20 Peisaj", &kTwenty, 2}};

}  // namespace

// Agencies of eight hundred offers and more drawn at random (each holding now and then an
// amount in the millions, a phone of eleven to fifteen digits with or without a "/" after
// it, a code of five to eight characters, a company typed as one word), in the twelve
// standard columns in Portret and in Peisaj and in the twenty: every word of every cell,
// read back from the PDF with its box, stands inside its column a stroke off the rule, and
// every cell is its row's value (printedListFaults); a failing case names its seed.
TEST_F(PrintedCellsTest, SeededAgenciesPrintEveryValueWholeInsideItsColumn) {
  for (const DrawnAgency& agency : agencies({807, 845, 3, 2026})) {
    const std::vector<QMap<QString, QVariant>> offers = drawn(agency);
    // What the agency holds that never breaks and one row in a hundred holds or fewer.
    bool amount = false, phone = false, code = false;
    for (const QMap<QString, QVariant>& o : offers) {
      amount = amount || o["EURO"].toDouble() >= 1000000;
      phone = phone || o["Tel client"].toString().contains(QRegularExpression("\\d{11,15}"));
      code = code || o["cod"].toString().size() >= 5;
    }
    ASSERT_TRUE(amount && phone && code) << kindOf(agency).toStdString() << ": a long amount, a long phone, a long code";
    for (const PrintedKind& kind : kLists) {
      SCOPED_TRACE(testing::Message() << kindOf(agency).toStdString() << ", " << kind.name);
      setare_orientare_imprimanta(1, kind.orientation);
      const QString pdf = dir.filePath("agentie.pdf");
      const LaidOutList laid = layOutList(offers, *kind.columns, pdf);
      keepForLooking(pdf, QStringLiteral("agentie_%1_%2").arg(agency.seed).arg(QString::fromLatin1(kind.name).remove(' ')));
      ASSERT_EQ(headingsOf(laid.printed), *kind.columns);
      int cells = 0, filled = 0;
      EXPECT_EQ(printedListFaults(pdf, laid.printed, &cells).join("\n").toStdString(), "");
      for (const PrintedColumn& c : laid.printed.columns)
        filled += static_cast<int>(std::count_if(c.texts.begin(), c.texts.end(), [](const QString& t) { return !t.trimmed().isEmpty(); }));
      EXPECT_EQ(cells, filled) << "every cell read back whole";
      EXPECT_EQ(static_cast<int>(laid.printed.rows.size()), agency.offers);
    }
  }
}

// Agencies at their own shares, rentals about 40 % of the offers and an intermediate floor
// one in twenty (without the values one row in a hundred holds, which steer no width nor
// the pages weighed), in the three lists: each list takes at most a page in twenty-five more
// than with the widths searched without the rules that keep whole the values a fair share
// of the rows hold and in two lines at most the words many rows hold, with the first rule
// alone as with both. "<VANZARE>" and "<INCHIRIERE>" print whole in every row (read back
// from the PDF, as many times as the rows hold them), and "INTERMEDIAR" in two lines at
// most, or, where they break, a person keeping them so (every column by the rule the help
// states, keeping what the print keeps) takes more pages than that; the options print
// whole in most of the lists, and break in the standard columns in Portret where each offer
// has values of its own.
TEST_F(PrintedCellsTest, SeededAgenciesPrintTheirOptionsWholeWithinAPageInTwentyFiveAndAWordInTwoLinesAtMost) {
  const QStringList options = {"<VANZARE>", "<INCHIRIERE>"};
  int brokenFreely = 0, whole = 0, dear = 0;
  for (const DrawnAgency& agency : std::vector<DrawnAgency>{{807, 807, false}, {2026, 861, false}, {845, 845, true}}) {
    // Every row weighed for the pages: none of the values one row in a hundred holds.
    const std::vector<QMap<QString, QVariant>> offers = drawn(agency, false);
    const auto rentals = std::count_if(offers.begin(), offers.end(),
                                       [](const QMap<QString, QVariant>& o) { return o["Optiune"].toString().contains("INCHIRIERE"); });
    ASSERT_NEAR(static_cast<double>(rentals) / static_cast<double>(offers.size()), 0.4, 0.05) << "rentals about 40 %";
    for (const PrintedKind& kind : kLists) {
      SCOPED_TRACE(testing::Message() << kindOf(agency).toStdString() << ", " << kind.name);
      setare_orientare_imprimanta(1, kind.orientation);
      const size_t optiune = static_cast<size_t>(kind.columns->indexOf("Optiune"));
      const auto brokenIn = [&](const LaidOutList& l) {
        int broken = 0;
        for (size_t row = 0; row < l.lines[optiune].size(); ++row)
          broken += std::any_of(options.begin(), options.end(), [&](const QString& v) {
            return l.texts[optiune][static_cast<qsizetype>(row)].contains(v) &&
                   std::none_of(l.lines[optiune][row].begin(), l.lines[optiune][row].end(), [&](const QString& line) { return line.contains(v); });
          });
        return broken;
      };
      LaidOutList values, free;
      {
        const SearchKeeping freely(false, false);
        free = layOutList(offers, *kind.columns);
      }
      // Where the options break: a person's layout keeping them whole.
      int personPages = 0;
      {
        const SearchKeeping valuesAlone(true, false);
        values = layOutList(offers, *kind.columns, QString(), [&](platform::Report& r) {
          if (valuesBrokenAsLaidOut(r, "Optiune", options) == 0) return;
          r.section(3).control(static_cast<int>(optiune) + 1).width = 20000;
          personPages = pagesOfAStatedLayout(r);
        });
      }
      // Where "INTERMEDIAR" breaks more than once: a person's layout keeping it in two lines.
      const qsizetype etaj = kind.columns->indexOf("etaj");
      const auto thrice = [&](platform::Report& r) {
        if (etaj < 0) return 0;
        int broken = 0;
        const platform::ReportControl& v = r.section(3).control(static_cast<int>(etaj) + 1);
        for (int row = 0; row < r.dataSource->rowCount(); ++row)
          broken += platform::reportValueText(r.dataSource->value(row, static_cast<int>(etaj)), v.format) == "INTERMEDIAR" &&
                    platform::wrapText("INTERMEDIAR", QFontMetricsF(slotFont(v)), v.width - std::max(0, v.paddingRight)).size() > 2;
        return broken;
      };
      int twoLinesPages = 0;
      const QString pdf = dir.filePath("optiuni.pdf");
      const LaidOutList laid = layOutList(offers, *kind.columns, pdf, [&](platform::Report& r) {
        if (thrice(r) == 0) return;
        r.section(3).control(static_cast<int>(etaj) + 1).width = 20000;
        twoLinesPages = pagesOfAStatedLayout(r);
      });
      EXPECT_LE(values.pages * 25, free.pages * 26) << values.pages << " pages with the values whole, without " << free.pages;
      EXPECT_LE(laid.pages * 25, free.pages * 26) << laid.pages << " pages with the words in two lines too, without " << free.pages;
      brokenFreely += brokenIn(free);
      if (etaj >= 0) {
        int intermediate = 0, more = 0;
        for (size_t row = 0; row < laid.lines[static_cast<size_t>(etaj)].size(); ++row) {
          if (laid.texts[static_cast<size_t>(etaj)][static_cast<qsizetype>(row)] != "INTERMEDIAR") continue;
          ++intermediate;
          more += laid.lines[static_cast<size_t>(etaj)][row].size() > 2;
        }
        EXPECT_GT(intermediate, 20);
        if (more > 0) {
          EXPECT_GT(twoLinesPages * 25, free.pages * 26)
              << "\"INTERMEDIAR\" in more than two lines in " << more << " rows; in two by a person: " << twoLinesPages
              << " pages, without the rules " << free.pages;
        }
      }
      keepForLooking(pdf, QStringLiteral("optiuni_%1_%2").arg(agency.seed).arg(QString::fromLatin1(kind.name).remove(' ')));
      if (brokenIn(values) > 0) {
        ++dear;
        EXPECT_GT(personPages * 25, free.pages * 26) << "kept whole by a person: " << personPages << " pages, without the rule "
                                                     << free.pages;
        continue;
      }
      ++whole;
      // Every option printed whole, as many times as the rows hold it.
      const ValuesRead read = valuesRead(pdf, laid.printed, "Optiune", options);
      EXPECT_EQ(read.pieces.join(" ").toStdString(), "");
      for (const QString& v : options) {
        const auto rows = std::count_if(laid.texts[optiune].begin(), laid.texts[optiune].end(),
                                        [&](const QString& t) { return t.contains(v); });
        EXPECT_EQ(read.times.count(v) ? read.times.at(v) : 0, rows) << v.toStdString() << " read back in every row";
      }
    }
  }
  EXPECT_GT(brokenFreely, 0) << "the search without the rules breaks the options: the lists weigh the rules";
  EXPECT_GE(whole, 6) << "the options whole in most lists";
  EXPECT_GE(dear, 1) << "and broken where that is dear";
}

// A handful of an agency's rows holding a long value (a company typed as one word of sixty
// letters as the client): the list's letters stay as without them, nine rows of 845 or twenty
// (a one in twenty of the rows would be more), the 12 standard columns in Peisaj, whose
// letters are larger than the smallest; with nine, the client's column at most a quarter
// wider; the long names break in their cells, every cell read back whole.
TEST_F(PrintedCellsTest, AHandfulOfRowsHoldingALongValueChangesNeitherTheLettersNorTheirColumnMuch) {
  const DrawnAgency agency{845, 845, true};
  std::vector<QMap<QString, QVariant>> offers = drawn(agency);
  setare_orientare_imprimanta(1, 2);
  const LaidOutList without = layOutList(offers, kStandard);
  ASSERT_GT(without.fontSize, platform::kSmallestPrintedFont) << "letters that could get smaller";
  const QString company = QStringLiteral("SCIMOBILIARECONSTRUCTINVESTGRUPMUNTENIANORDPOPESCUIMOBILIAREGR");
  for (const int rows : {9, 20}) {
    SCOPED_TRACE(testing::Message() << rows << " rows of " << kindOf(agency).toStdString());
    std::vector<QMap<QString, QVariant>> typed = offers;
    for (int k = 0; k < rows; ++k) typed[static_cast<size_t>(k * 97 % agency.offers)]["Client"] = company;
    const QString pdf = dir.filePath("mana.pdf");
    const LaidOutList with = layOutList(typed, kStandard, pdf);
    EXPECT_EQ(with.fontSize, without.fontSize);
    if (rows == 9) {
      EXPECT_LE(with.widths[1], without.widths[1] * 5 / 4) << "Client, " << without.widths[1] << " without";
    }
    EXPECT_EQ(printedListFaults(pdf, with.printed).join("\n").toStdString(), "");
  }
}
