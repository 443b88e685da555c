// Fitting a table's columns to the page: no column narrower than its widest piece, whatever
// set its width; smaller letters where the page cannot hold them; past the smallest,
// pieces broken where that takes the fewest lines and cells, never a number, a date, a code
// or a heading's word; the room left shared so that the table is as wide as the page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>

#include <QFont>
#include <QFontMetricsF>
#include <QSet>
#include <random>

#include "platform/report/column_fit.h"

using platform::FittedColumn;

TEST(ColumnFit, EveryColumnKeepsItsWidestPieceAndTheRestComesDownToFitThePage) {
  struct Case {
    const char* name;
    std::vector<FittedColumn> columns;  // {screen width, one line, widest piece}
    double gaps, available;
    bool fits;
    std::vector<double> widths;
  } cases[] = {
      {"fits already", {{1000}, {2000}}, 100, 3100, true, {1000, 2000}},
      {"a column narrower than its widest piece grows, where the page has room",
       {{800, 1200, 1200}, {1000, 900, 400}}, 0, 5000, true, {1200, 1000}},
      // Too wide: each column keeps its widest piece and gives up what its texts do not
      // need; the room left puts the nearest columns on one line.
      {"pieces first, then the nearest to one line",
       {{1440, 500, 500}, {1440, 3000, 700}, {1440, 1400, 900}, {1440, 800, 800}}, 0, 4000, true,
       {500, 1300, 1400, 800}},
      {"the widest pieces just held", {{1440, 1300, 1300}, {1440, 3000, 1300}, {1440, 3000, 1000}}, 0, 3600, true,
       {1300, 1300, 1000}},
      // Where the pieces themselves do not fit, no piece is cut: nothing changes.
      {"no piece cut to make room", {{1440, 1300, 1300}, {1440, 3000, 1300}, {1440, 3000, 1000}}, 0, 3400, false,
       {1440, 1440, 1440}},
      {"the gaps count", {{1440, 1000, 1000}, {1440, 1000, 1000}}, 500, 2400, false, {1440, 1440}},
      // A width the user dragged is a width like any other.
      {"a wide column comes down like the others", {{5000, 3000, 800}, {1440, 600, 600}, {1440, 1000, 500}}, 0,
       3000, true, {1400, 600, 1000}},
      {"what the texts need may be enough", {{1440, 500, 300}, {1440, 600, 300}, {1440, 1440, 300}}, 0, 3000, true,
       {500, 600, 1440}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::fitColumnWidths(c.columns, c.gaps, c.available), c.fits);
    ASSERT_EQ(c.columns.size(), c.widths.size());
    for (size_t i = 0; i < c.widths.size(); ++i) EXPECT_NEAR(c.columns[i].width, c.widths[i], 0.01) << i;
  }
}

// Twenty columns whose pieces take 100 twips a point, with the 39 gaps of a list report
// that narrow to a letter of 5 twips a point: the largest half point at which they fit,
// first with the report's gaps, then with narrow ones, never below the smallest letters
// paper allows; past those, pieces break where they are words, and where they are
// numbers that never break (each column's floor) the table does not fit.
TEST(ColumnFit, NarrowerGapsThenSmallerLettersDownToTheSmallestPaperAllows) {
  struct Case {
    double size, available;
    bool numbers;  // the pieces hold digits
    bool fits;
    double printed, gap;
  } cases[] = {
      {8.25, 20 * 1440 + 3900, false, true, 8.25, 100},  // the screen's widths and size fit
      {8.25, 20000, false, true, 8.25, 41.25},           // 16500 with narrow gaps
      {8.25, 15200, false, true, 6.5, 32.5},             // 13000 + 1267.5
      {8.25, 13200, false, true, 6, 30},                 // 12000 + 1170
      {8.25, 13100, false, true, 6, 30},                 // words broken at 6
      {8.25, 13100, true, false, 8.25, 100},             // numbers: too wide, at the screen's size
      {5, 10900, true, false, 5, 100},                   // already below the smallest: nothing smaller
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.available << (c.numbers ? " numbers" : " words"));
    std::vector<double> asked;
    const platform::PageFit fit =
        platform::fitColumnsToPage(c.size, {100, 39, 5}, c.available, [&](double size, bool everyWord) {
          asked.push_back(size);
          FittedColumn column{1440, 150 * size, 100 * size, c.numbers ? 100 * size : 0};
          if (everyWord) {
            // Each column's one text, as wide as its widest piece.
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPixelSize(static_cast<int>(size * 20));
            f.setHintingPreference(QFont::PreferNoHinting);
            const QFontMetricsF fm(f);
            QString text = QStringLiteral("M");
            while (fm.horizontalAdvance(text) < 100 * size) text += c.numbers ? QStringLiteral("9") : QStringLiteral("M");
            column.texts = std::make_shared<platform::WrapModel>(platform::measuredTexts({text}, c.numbers), fm, 0);
          }
          return std::vector<FittedColumn>(20, column);
        });
    EXPECT_EQ(fit.fits, c.fits);
    EXPECT_DOUBLE_EQ(fit.fontSize, c.printed);
    EXPECT_DOUBLE_EQ(fit.gap, c.gap);
    ASSERT_EQ(fit.columns.size(), 20u);
    double total = 39 * fit.gap;
    for (const FittedColumn& col : fit.columns) {
      EXPECT_GE(col.width, c.numbers ? 100 * c.printed - 0.01 : 0) << "no number cut";
      total += col.width;
    }
    if (c.fits) {
      EXPECT_NEAR(total, c.available, 0.01) << "as wide as the page";
    }
    for (double s : asked) EXPECT_TRUE(s >= platform::kSmallestPrintedFont || s == c.size) << s;
  }
}

namespace {

// A column of texts as a print measures it at 6 pt (120 twips): its screen width, its
// texts and heading on one line, its widest piece, its floor (its widest number that never
// breaks and its heading's widest piece), and its texts row by row; 1 twip of room beside
// the texts.
QFontMetricsF sixPoints() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(120);
  f.setHintingPreference(QFont::PreferNoHinting);
  return QFontMetricsF(f);
}
// The same in letters all as wide (DejaVu Sans Mono), so that words of as many letters are
// as wide.
QFontMetricsF sixPointsMono() {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setPixelSize(120);
  f.setHintingPreference(QFont::PreferNoHinting);
  return QFontMetricsF(f);
}
FittedColumn measuredColumn(const QString& heading, const QStringList& texts, bool keptWhole = false,
                            const QFontMetricsF& fm = sixPoints()) {
  platform::MeasuredTexts cells = platform::measuredTexts(texts, keptWhole);
  platform::MeasuredTexts head = platform::measuredTexts({heading});
  const platform::TextWidths h = platform::textWidths(head, fm), w = platform::textWidths(cells, fm);
  FittedColumn c{1440, std::max(h.line, w.line) + 1, std::max(h.word, w.word) + 1, std::max(h.word, w.number) + 1};
  c.texts = std::make_shared<platform::WrapModel>(cells, fm, 1);
  return c;
}
QStringList times(int n, const QString& text) { return QStringList(n, text); }

std::vector<double> widthsOf(const std::vector<FittedColumn>& columns) {
  std::vector<double> w;
  for (const FittedColumn& c : columns) w.push_back(c.width);
  return w;
}

// The layout that keeps every word whole: each column at least its floor and its widest
// text between two places a line may end before its letters, the room left shared as
// fitColumnWidths shares it. Empty when the page cannot hold it.
std::vector<double> everyWordWhole(std::vector<FittedColumn> columns, double available) {
  for (FittedColumn& c : columns) {
    double widest = c.number;
    for (int t = 0; t < c.texts->textCount(); ++t) widest = std::max(widest, c.texts->segmentWidth(t));
    c.word = widest;
  }
  if (!platform::fitColumnWidths(columns, 0, available)) return {};
  return widthsOf(columns);
}

}  // namespace

// Where not even the smallest letters hold every piece whole: a date never narrows, a
// heading never breaks; the long client names, each held by one row, and a company's name
// at its own marks break before "<INCHIRIERE>", which twenty-seven rows hold; the rows
// never take more lines than where every word stays whole, and no column goes below its
// floor; where not even the floors fit, nothing changes.
TEST(ColumnFit, PastTheSmallestLettersRareNamesBreakBeforeACommonWordAndNoRowGrowsMoreThanWithEveryWordWhole) {
  std::vector<QStringList> texts = {
      times(47, "03/11/2026"),
      times(20, "<VANZARE>") + times(27, "<INCHIRIERE>"),
      {"IONESCU MARIA CRISTINA SI IONESCU DAN", "CONSTANTINESCU ALEXANDRU", "SC IMOBILIARE-2000-INVEST-GRUP SRL",
       "VASILESCU-POPA ELENA", "ASOCIATIA DE PROPRIETARI NR. 12"},
      times(47, "<3>")};
  texts[2] += times(42, "POP ION");
  const QStringList headings = {"data", "Optiune", "Client", "Suprafata"};
  std::vector<FittedColumn> measured;
  for (size_t k = 0; k < texts.size(); ++k) measured.push_back(measuredColumn(headings[static_cast<qsizetype>(k)], texts[k]));
  const QFontMetricsF fm = sixPoints();
  const double date = fm.horizontalAdvance("03/11/2026") + 1, inchiriere = fm.horizontalAdvance("<INCHIRIERE>") + 1,
               suprafata = fm.horizontalAdvance("Suprafata") + 1;
  EXPECT_DOUBLE_EQ(measured[0].number, date);
  EXPECT_DOUBLE_EQ(measured[3].number, suprafata) << "a heading's word is the floor";
  double floors = 0, whole = 0;
  for (const FittedColumn& c : measured) floors += c.number, whole += c.word;
  ASSERT_GT(whole, floors + 1000);
  for (double available : {whole, whole - 200, whole - 600, floors + 700, floors + 100, floors}) {
    SCOPED_TRACE(available);
    std::vector<FittedColumn> columns = measured;
    ASSERT_TRUE(platform::fitBreakingWords(columns, 0, available));
    double total = 0;
    for (size_t k = 0; k < columns.size(); ++k) {
      EXPECT_GE(columns[k].width, measured[k].number - 1e-6) << k;
      total += columns[k].width;
    }
    EXPECT_LE(total, available + 1e-6);
    EXPECT_GE(columns[0].width, date - 1e-6);
    // Optiune keeps "<INCHIRIERE>" whole while the client names can give the room.
    if (available >= floors + 700) {
      EXPECT_GE(columns[1].width, inchiriere - 1e-6);
    }
    const std::vector<double> wholeWords = everyWordWhole(measured, available);
    if (!wholeWords.empty()) {
      EXPECT_LE(platform::layoutCost(columns, widthsOf(columns)).extraLines,
                platform::layoutCost(measured, wholeWords).extraLines);
    }
  }
  std::vector<FittedColumn> columns = measured;
  EXPECT_FALSE(platform::fitBreakingWords(columns, 0, floors - 1));
  for (size_t k = 0; k < columns.size(); ++k) EXPECT_EQ(columns[k].width, 1440) << k;
}

// Past the smallest letters the pages come first: a word many rows hold breaks where that
// takes lines off the list as a word one row holds does (a line weighing eight cells
// broken), the layout weighing no more than the best of every width a column may take; and
// of layouts that take as many lines and break as many cells, the one that breaks words one
// row holds each, keeping whole the word many rows hold.
TEST(ColumnFit, PagesFirstThenTheCellsBrokenThenTheWordsManyRowsHoldKeptWhole) {
  const QFontMetricsF fm = sixPoints();
  const QStringList names = {"MARIA ION DAN ANA POP", "ION POP DAN ELENA ANA", "DAN ANA ION MARIA POP",
                             "POP ELENA DAN ION ANA", "ANA POP ION DAN MARIA"};
  // The options' words each one row holds: as wide as "<INCHIRIERE>", of other letters.
  QStringList rare;
  for (int i = 0; i < 40; ++i) rare << QStringLiteral("<INCHIRIE%1%2>").arg(QChar('A' + i % 26)).arg(QChar('A' + i / 26));
  struct Case {
    const char* name;
    int held;  // rows of "<INCHIRIERE>" (the others "<VANZARE>"), or 0: words one row holds each
  } cases[] = {
      // The options whole, every row in two lines; broken, the rows of "<VANZARE>" in one.
      {"a word most rows hold: broken, 24 lines for 40", 24},
      {"a word a fifth of the rows hold: broken, 8 lines for 40", 8},
      {"words one row holds each: broken", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList options, people;
    for (int row = 0; row < 40; ++row) {
      options << (row >= 24 || (c.held > 0 && row >= c.held) ? QStringLiteral("<VANZARE>")
                  : c.held == 0                              ? rare[row]
                                                             : QStringLiteral("<INCHIRIERE>"));
      people << names[row % names.size()];
    }
    std::vector<FittedColumn> measured = {measuredColumn("Opt", options), measuredColumn("Client", people)};
    // Room for the options whole beside the names in two lines, or for "<VANZARE>" beside
    // them in one.
    const double available = fm.horizontalAdvance("<INCHIRIERE>") + fm.horizontalAdvance(names[0]) - 100;
    std::vector<FittedColumn> columns = measured;
    ASSERT_TRUE(platform::fitBreakingWords(columns, 0, available));
    // What a layout weighs by the rule, its texts wrapped as the page prints them.
    const auto weighed = [&](double a, double b) {
      QHash<QString, qsizetype> lines;  // of each text once
      const auto linesOf = [&](const QString& t, double width) {
        auto it = lines.constFind(t);
        if (it == lines.constEnd()) it = lines.insert(t, platform::wrapText(t, fm, width - 1).size());
        return *it;
      };
      long long sum = 0;
      for (int row = 0; row < 40; ++row) {
        const qsizetype o = linesOf(options[row], a), n = linesOf(people[row], b);
        sum += 8 * (std::max(o, n) - 1) + (o > 1 ? 1 : 0);
      }
      return sum;
    };
    long long least = std::numeric_limits<long long>::max();
    for (double a = measured[0].number; a <= available - measured[1].number; a += 5)
      least = std::min(least, weighed(a, available - a));
    const long long chosen = weighed(columns[0].width, columns[1].width);
    EXPECT_LE(chosen, least) << "widths " << columns[0].width << " " << columns[1].width;
    EXPECT_GT(platform::wrapText(options[0], fm, columns[0].width - 1).size(), 1)
        << "widths " << columns[0].width << " " << columns[1].width << ", weighing " << chosen << " against " << least;
  }

  // Two columns of options, the same rows holding the wide word in both: room for one of them
  // whole. Either way those rows take two lines and as many cells break: the words one row
  // holds each break, "<INCHIRIERE>", which most rows hold, stays whole.
  QStringList held, once;
  for (int row = 0; row < 40; ++row) {
    held << (row < 24 ? QStringLiteral("<INCHIRIERE>") : QStringLiteral("<VANZARE>"));
    once << (row < 24 ? rare[row] : QStringLiteral("<VANZARE>"));
  }
  for (const bool heldFirst : {true, false}) {
    SCOPED_TRACE(heldFirst ? "the word held first" : "the words one row holds first");
    std::vector<FittedColumn> columns = {measuredColumn("Opt", heldFirst ? held : once),
                                         measuredColumn("Alt", heldFirst ? once : held)};
    const double available = fm.horizontalAdvance("<INCHIRIERE>") + fm.horizontalAdvance("<VANZARE>") + 60;
    ASSERT_TRUE(platform::fitBreakingWords(columns, 0, available));
    const double heldWidth = columns[heldFirst ? 0 : 1].width, onceWidth = columns[heldFirst ? 1 : 0].width;
    EXPECT_EQ(platform::wrapText("<INCHIRIERE>", fm, heldWidth - 1).size(), 1) << heldWidth << " " << onceWidth;
    EXPECT_GT(platform::wrapText(rare[0], fm, onceWidth - 1).size(), 1) << heldWidth << " " << onceWidth;
  }
}

// Past the smallest letters, the words many rows hold, in letters all as wide: a value more
// than half of the rows hold ("<INCHIRIERE>" in 30 rows of 50) stays whole where that makes
// the rows at most one in twenty-five taller than the widths without that rule (which
// break it to keep the names on one line), and breaks where it makes them taller; and a
// word fewer rows hold ("<INCHIRIERE>" in 12 rows of 40) stays whole where breaking it
// takes no line off: beside a column whose words one row holds each, in the same rows, it
// is those that break, whichever column comes first.
TEST(ColumnFit, TheWordsManyRowsHoldStayWholeWhereThatCostsNoLineOrAtMostAPageInTwentyFive) {
  const QFontMetricsF fm = sixPointsMono();
  const auto width = [&](const QString& t) { return fm.horizontalAdvance(t) + 1; };
  const auto lines = [&](const QString& t, double w) { return platform::wrapText(t, fm, w - 1).size(); };
  QStringList options, names;
  for (int row = 0; row < 50; ++row) {
    options << (row < 30 ? QStringLiteral("<INCHIRIERE>") : QStringLiteral("<VANZARE>"));
    names << QStringLiteral("POP ION DAN ANA");
  }
  // Room for the value whole beside the names in two lines, or broken beside them in one.
  const double available = width("<INCHIRIERE>") + width("POP ION DAN ANA") - fm.horizontalAdvance("A") / 2;
  const struct {
    const char* name;
    platform::RowHeights heights;
    bool whole;
  } cases[] = {
      // Rows 20 high, a line 1 more: whole, 50 rows a line taller, 1050 against 1030 broken.
      {"tall rows, short lines: whole for 2% more", {20, 1, 0, 0}, true},
      // Either side of the page in twenty-five: 550 against 530 (3.8% more), 500 against 480
      // (4.2% more).
      {"rows ten lines high: whole for 3.8% more", {10, 1, 0, 0}, true},
      {"rows nine lines high: broken, whole would take 4.2% more", {9, 1, 0, 0}, false},
      // Rows as high as a line: 100 against 80, a quarter more.
      {"a line as high as a row: broken", {1, 1, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<FittedColumn> columns = {measuredColumn("Opt", options, false, fm), measuredColumn("Client", names, false, fm)};
    ASSERT_TRUE(platform::fitBreakingWords(columns, 0, available, c.heights));
    EXPECT_EQ(lines("<INCHIRIERE>", columns[0].width) == 1, c.whole) << columns[0].width << " " << columns[1].width;
    EXPECT_EQ(lines("POP ION DAN ANA", columns[1].width), c.whole ? 2 : 1) << columns[0].width << " " << columns[1].width;
  }

  QStringList held, once;
  for (int row = 0; row < 40; ++row) {
    QString rare = "<";
    for (int k = 0; k < 10; ++k) rare += QChar('B' + (row + k * 7) % 24);
    held << (row < 12 ? QStringLiteral("<INCHIRIERE>") : QStringLiteral("<VANZARE>"));
    once << (row < 12 ? rare + ">" : QStringLiteral("<VANZARE>"));
  }
  ASSERT_EQ(QSet<QString>(once.begin(), once.end()).size(), 13) << "words one row holds each";
  for (const bool heldFirst : {true, false}) {
    SCOPED_TRACE(heldFirst ? "the word held first" : "the words one row holds first");
    std::vector<FittedColumn> columns = {measuredColumn("Opt", heldFirst ? held : once, false, fm),
                                         measuredColumn("Alt", heldFirst ? once : held, false, fm)};
    ASSERT_TRUE(platform::fitBreakingWords(columns, 0, width("<INCHIRIERE>") + width("<VANZARE>") + 20));
    const double heldWidth = columns[heldFirst ? 0 : 1].width, onceWidth = columns[heldFirst ? 1 : 0].width;
    EXPECT_EQ(lines("<INCHIRIERE>", heldWidth), 1) << heldWidth << " " << onceWidth;
    EXPECT_GT(lines(once[0], onceWidth), 1) << heldWidth << " " << onceWidth;
  }
}

// The widths chosen where pieces must break, against every combination of widths in steps
// of half a point, the last column as wide as the room leaves it: tables of three
// columns of agency-like values of random lengths (seeded; a failure names the round), at
// random room between their floors and their widest pieces. The rows never take more
// lines than where every word stays whole (where the page holds that), and no
// combination takes both fewer lines and fewer broken cells (by more than one of each: a
// word broken between letters takes a line less at widths no search can try all of).
TEST(ColumnFit, ThePiecesBreakWhereTheRowsTakeFewLinesAndFewCellsBreakAgainstEveryCombinationOfWidths) {
  std::mt19937 random(98);
  const auto draw = [&](int from, int to) { return from + static_cast<int>(random() % static_cast<unsigned>(to - from + 1)); };
  const QStringList parts = {"IONESCU", "-", "2000", "/", "+40722123456", ".", "SRL", " ", "0744 555 666", ",",
                             "<COPOU>", "<INCHIRIERE>", "NR.12", "15/12/2026", "GHEORGHE", "MARIA", "SC", " "};
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    std::vector<QStringList> texts(3);
    std::vector<FittedColumn> measured;
    for (size_t k = 0; k < 3; ++k) {
      for (int row = 0; row < 12; ++row) {
        QString t;
        for (int n = draw(1, 6); n > 0; --n) t += parts[draw(0, static_cast<int>(parts.size()) - 1)];
        texts[k] << t.trimmed();
      }
      measured.push_back(measuredColumn(QStringLiteral("C%1").arg(k), texts[k]));
    }
    double floors = 0, whole = 0;
    for (const FittedColumn& c : measured) floors += c.number, whole += c.word;
    if (whole - floors < 60) continue;
    const double available = floors + (whole - floors) * draw(5, 95) / 100.0;
    std::vector<FittedColumn> columns = measured;
    ASSERT_TRUE(platform::fitBreakingWords(columns, 0, available));
    const platform::LayoutCost chosen = platform::layoutCost(columns, widthsOf(columns));
    // Every combination, the last column as wide as the room leaves it.
    bool beaten = false;
    for (double a = measured[0].number; a <= measured[0].need; a += 10)
      for (double b = measured[1].number; b <= measured[1].need && a + b + measured[2].number <= available; b += 10) {
        const double c = std::min(available - a - b, std::max(measured[2].need, measured[2].number));
        const platform::LayoutCost cost = platform::layoutCost(measured, {a, b, c});
        if (cost.extraLines + 1 < chosen.extraLines && cost.brokenCells + 1 < chosen.brokenCells && !beaten) {
          beaten = true;
          ADD_FAILURE() << "widths " << a << " " << b << " " << c << " take " << cost.extraLines << " lines and break "
                        << cost.brokenCells << " cells; the chosen " << chosen.extraLines << " and "
                        << chosen.brokenCells;
        }
      }
    const std::vector<double> wholeWords = everyWordWhole(measured, available);
    if (!wholeWords.empty()) {
      EXPECT_LE(chosen.extraLines, platform::layoutCost(measured, wholeWords).extraLines);
    }
  }
}

// A table narrower than the page grows to its width: the room left shared in proportion
// to the widths on the screen, also where smaller letters were needed; a table no page
// holds keeps each column on one line, no wider than the page, and says how narrow it can
// be.
TEST(ColumnFit, ATableNarrowerThanThePageFillsItsWidth) {
  {
    std::vector<FittedColumn> fitted = {{1000}, {2000}, {500}};
    platform::fillPageWidth(fitted, {1000, 3000, 0}, 300, 5800);
    EXPECT_NEAR(fitted[0].width, 1500, 0.01);
    EXPECT_NEAR(fitted[1].width, 3500, 0.01);
    EXPECT_NEAR(fitted[2].width, 500, 0.01);
  }
  // The agent's six columns on a landscape page, as narrow as a small screen gives them.
  const std::vector<FittedColumn> six = {{1200, 1800, 900},  {700, 600, 600, 600},   {1000, 900, 900, 900},
                                         {1100, 1000, 1000, 1000}, {1100, 900, 900, 900}, {900, 800, 800, 800}};
  const platform::PageFit fit = platform::fitColumnsToPage(9, {25, 11, 5}, 13958, [&](double, bool) { return six; });
  ASSERT_TRUE(fit.fits);
  EXPECT_EQ(fit.fontSize, 9);
  double total = 11 * fit.gap;
  for (size_t i = 0; i < six.size(); ++i) {
    EXPECT_GE(fit.columns[i].width, six[i].width) << i;
    total += fit.columns[i].width;
  }
  EXPECT_NEAR(total, 13958, 0.01);
  EXPECT_NEAR((fit.columns[0].width - 1200) / 1200, (fit.columns[5].width - 900) / 900, 1e-9) << "in proportion";

  // Numbers no page holds: each on one line, no wider than the page, a dragged column no
  // wider than its texts.
  const std::vector<FittedColumn> wide = {
      {9000, 20000, 2500, 2500}, {9000, 3000, 2000, 2000}, {500, 20000, 600, 600}};
  const platform::PageFit none = platform::fitColumnsToPage(8, {100, 5, 10}, 4000, [&](double, bool) { return wide; });
  ASSERT_FALSE(none.fits);
  EXPECT_NEAR(none.columns[0].width, 4000, 0.01) << "no wider than the page";
  EXPECT_NEAR(none.columns[1].width, 3000, 0.01) << "as wide as its texts";
  EXPECT_NEAR(none.columns[2].width, 600, 0.01) << "its widest number";
  // And the narrowest they print, at the smallest letters with gaps of a letter, which the
  // page cannot hold either: the first of them past it is the column that does not fit.
  EXPECT_EQ(none.narrowest, (std::vector<double>{2500, 2000, 600}));
  EXPECT_EQ(none.narrowSize, platform::kSmallestPrintedFont);
  EXPECT_EQ(none.narrowGap, 60);
}

// Where the letters cannot hold every word whole, the size of the letters follows what most
// rows need: a handful of rows holding a long word (the pieces fewer than one row in twenty
// hold, FittedColumn::common) leave the letters as large as the others need, and their
// words break there; where even the others need smaller letters, those.
TEST(ColumnFit, TheLettersFollowWhatMostRowsNeed) {
  // At a size, in twips a point: the column's floor, its common pieces, its widest word.
  const auto measure = [](double common) {
    return [common](double size, bool) {
      FittedColumn c{1440, 2000 * size, 1000 * size, 100 * size, common * size};
      return std::vector<FittedColumn>{c, c};
    };
  };
  // The words whole at 6 pt (12,000 twips), the common pieces at 8 (3,600) or at 7 (11,900).
  const platform::PageFit most = platform::fitColumnsToPage(8, {}, 12000, measure(225));
  ASSERT_TRUE(most.fits);
  EXPECT_EQ(most.fontSize, 8) << "the letters the common pieces hold";
  const platform::PageFit smaller = platform::fitColumnsToPage(8, {}, 12000, measure(850));
  ASSERT_TRUE(smaller.fits);
  EXPECT_EQ(smaller.fontSize, 7);
  const platform::PageFit all = platform::fitColumnsToPage(8, {}, 12000, measure(1000));
  ASSERT_TRUE(all.fits);
  EXPECT_EQ(all.fontSize, 6) << "every word whole at the smallest";
}

// Past the smallest letters, a word many rows hold ("INTERMEDIAR", held by one row in ten,
// in letters all as wide) breaks at most once where widening its column for that makes
// the rows at most one in twenty-five taller, the room taken from the names beside it (a
// line more in the other rows);
// where that makes them taller, it breaks as the pages need, and without the rule it
// breaks more than once even where it costs little.
TEST(ColumnFit, AWordManyRowsHoldBreaksAtMostOnceWhereThatCostsLittle) {
  const QFontMetricsF fm = sixPointsMono();
  const auto width = [&](const QString& t) { return fm.horizontalAdvance(t) + 1; };
  QStringList floors, names;
  for (int row = 0; row < 40; ++row) {
    floors << (row % 10 == 3 ? QStringLiteral("INTERMEDIAR") : QString::number(row % 10));
    names << (row % 10 == 3 ? QStringLiteral("POP ION DAN ANA MARIA ELENA GEORGE") : QStringLiteral("POP ION DAN"));
  }
  // The floor's column as narrow as its heading (the word in three lines), the names' each
  // on a line but where the word is, which take four: breaking it in three lines takes no
  // line off, in two a line more in every other row.
  const double available = width("etaj") + width("POP ION DAN") + fm.horizontalAdvance("A") / 2;
  const struct {
    const char* name;
    platform::RowHeights heights;
    bool rule;
    bool twoLines;
  } cases[] = {
      {"tall rows, short lines: in two lines", {40, 1, 0, 0}, true, true},
      {"a line as high as a row: as the pages need", {1, 1, 0, 0}, true, false},
      {"tall rows, without the rule", {40, 1, 0, 0}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::setKeptForTests(true, c.rule);
    std::vector<FittedColumn> columns = {measuredColumn("etaj", floors, false, fm), measuredColumn("Client", names, false, fm)};
    ASSERT_TRUE(platform::fitBreakingWords(columns, 0, available, c.heights));
    platform::setKeptForTests(true, true);

    EXPECT_EQ(platform::wrapText("INTERMEDIAR", fm, columns[0].width - 1).size() <= 2, c.twoLines)
        << columns[0].width << " " << columns[1].width;
  }
}
