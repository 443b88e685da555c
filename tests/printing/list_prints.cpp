#include "printing/list_prints.h"

#include <QFontMetricsF>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "data/schema.h"
#include "offers/offers_window.h"
#include "platform/grid/grid_print.h"
#include "platform/report/column_fit.h"
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_window.h"
#include "platform/text_wrap.h"
#include "platform/ui/menu.h"
#include "printing/data_report1.h"
#include "printing/report_layout.h"
#include "support/agency_offers.h"
#include "support/pdf_pages.h"
#include "support/screen_check.h"

namespace ui = platform::ui;

namespace testing_support {

QStringList headingsOf(const PrintedList& list) {
  QStringList headings;
  for (const PrintedColumn& c : list.columns) headings << c.heading;
  return headings;
}

QFont slotFont(const platform::ReportControl& c) {
  QFont f(c.fontName);
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(c.fontSize * 20.0))));
  f.setBold(c.bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

LaidOutCells laidOutCells(const platform::Report& r) {
  LaidOutCells out;
  for (int k = 1; k <= 20; ++k) {
    const platform::ReportControl& h = r.section(2).control(k);
    const platform::ReportControl& v = r.section(3).control(k);
    if (!h.visible || h.caption.isEmpty()) continue;
    const QFontMetricsF fm(slotFont(v));
    const double room = std::max(1, v.width - std::max(0, v.paddingRight));
    const int field = r.dataSource->fieldIndex(v.dataField);
    for (int row = 0; row < r.dataSource->rowCount(); ++row) {
      const QString text = platform::reportValueText(r.dataSource->value(row, field), v.format);
      const QStringList lines = platform::wrapText(text, fm, room);
      ++out.cells;
      if (!laidOutWhole(lines, text, [](const QString&) { return false; })) ++out.broken;
      if (!laidOutWhole(lines, text, [&](const QString& piece) { return fm.horizontalAdvance(piece) > room; }))
        out.wrong << h.caption + ": " + lines.join(" | ");
    }
  }
  return out;
}


// The words of a column's texts, each with how many of the texts hold it (each text
// counted once); a code is one word.
QHash<QString, int> wordsHeld(const QStringList& texts, bool code) {
  QHash<QString, int> holding;
  for (const QString& t : texts) {
    const QStringList pieces = code ? QStringList{t.trimmed()} : piecesOf(t);
    for (const QString& p : QSet<QString>(pieces.begin(), pieces.end())) ++holding[p];
  }
  return holding;
}
// Whether the lines break a word more than a tenth of `rows` hold (`holding`).
bool breaksAWordHeld(const QStringList& lines, const QString& text, const QHash<QString, int>& holding, int rows) {
  for (const QString& p : piecesOf(text))
    if (holding.value(p) * 10 > rows && std::none_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(p); }))
      return true;
  return false;
}

RuleTaken takenByTheRule(const platform::Report& r) {
  RuleTaken out;
  const int rows = r.dataSource->rowCount();
  std::vector<int> tallest(static_cast<size_t>(rows), 1);
  for (int k = 1; k <= 20; ++k) {
    const platform::ReportControl& h = r.section(2).control(k);
    const platform::ReportControl& v = r.section(3).control(k);
    if (!h.visible || h.caption.isEmpty()) continue;
    const QFontMetricsF fm(slotFont(v));
    const double room = std::max(1, v.width - std::max(0, v.paddingRight));
    const int field = r.dataSource->fieldIndex(v.dataField);
    QStringList texts;
    for (int row = 0; row < rows; ++row) texts << platform::reportValueText(r.dataSource->value(row, field), v.format);
    const QHash<QString, int> holding = wordsHeld(texts, h.caption == "cod");
    QHash<QString, std::array<int, 3>> of;  // each text once: lines, broken, held
    for (int row = 0; row < rows; ++row) {
      const QString& t = texts[row];
      auto it = of.constFind(t);
      if (it == of.constEnd()) {
        const QStringList lines = platform::wrapText(t, fm, room);
        it = of.insert(t, {static_cast<int>(std::max<qsizetype>(1, lines.size())),
                           laidOutWhole(lines, t, [](const QString&) { return false; }) ? 0 : 1,
                           h.caption != "cod" && breaksAWordHeld(lines, t, holding, rows) ? 1 : 0});
      }
      tallest[static_cast<size_t>(row)] = std::max(tallest[static_cast<size_t>(row)], (*it)[0]);
      out.broken += (*it)[1];
      out.held += (*it)[2];
    }
  }
  for (int t : tallest) out.lines += t - 1;
  return out;
}

double numbersFloor(const QString& text, const QFontMetricsF& fm, double hang, bool code) {
  double floor = 0;
  for (const QString& n : code ? QStringList{text.trimmed()} : platform::wholeNumbersOf(text)) {
    floor = std::max(floor, fm.horizontalAdvance(n));
    // With the marks right after it, or standing after it past a blank, which hang past the
    // column into the gap.
    for (qsizetype at = text.indexOf(n); at >= 0 && !code; at = text.indexOf(n, at + 1)) {
      qsizetype marks = at + n.size();
      if (marks + 1 < text.size() && text[marks] == ' ' && isMarkChar(text[marks + 1])) ++marks;
      const qsizetype first = marks;
      while (marks < text.size() && isMarkChar(text[marks])) ++marks;
      if (marks > first) floor = std::max(floor, fm.horizontalAdvance(text.mid(at, marks - at)) - hang);
    }
  }
  return floor;
}

// The pages of the report laid out as a person would lay it out by the rule the help
// states, computed apart from the program's search for widths: at 6 pt, with gaps of a
// letter, every column from its floor (its heading's widest piece, its widest number, its
// code, a number's mark hanging a stroke off the rule at most), or from where it keeps what the print keeps (its values a fifth of its rows hold
// whole, its words a fiftieth hold in two lines at most), then, while the page has
// room, more room to the column that takes the most off what the rows take for each point
// it is given, as many points as that takes (to where a word stands whole, or a text takes
// a line less): a line of a row (a row as tall as its tallest cell) weighing as much as
// eight broken cells (takenByTheRule); each text wrapped as the page prints it (wrapText);
// what is less than a point shared in proportion to the widths. The report is laid out so;
// 0 when the page does not hold the floors.
int pagesOfAStatedLayout(platform::Report& r) {
  struct Column {
    QString caption;
    QFontMetricsF fm{QFont()};
    double floor = 0;
    QStringList texts;  // each once
    double printed = 0;  // the room the print gave its text, twips
  };
  std::vector<Column> columns;
  // The gap of a letter beside each rule, twips; what a number's mark may hang into it:
  // all but the rule's half width and a stroke, half a point.
  const double gap = std::ceil(6.5 * platform::kSmallestPrintedFont);
  const double kHang = gap - 5 - 10;
  for (int k = 1; k <= 20; ++k) {
    platform::ReportControl h = r.section(2).control(k), v = r.section(3).control(k);
    if (!h.visible || h.caption.isEmpty()) continue;
    for (platform::ReportControl* c : {&h, &v}) c->fontSize = platform::kSmallestPrintedFont;
    Column c{h.caption, QFontMetricsF(slotFont(v)), 0, {}, static_cast<double>(std::max(1, v.width - std::max(0, v.paddingRight)))};
    const QFontMetricsF hm(slotFont(h));
    for (const QString& piece : piecesOf(h.caption)) c.floor = std::max(c.floor, hm.horizontalAdvance(piece));
    QSet<QString> seen;
    const int field = r.dataSource->fieldIndex(v.dataField);
    for (int row = 0; row < r.dataSource->rowCount(); ++row) {
      const QString t = platform::reportValueText(r.dataSource->value(row, field), v.format);
      if (t.trimmed().isEmpty() || seen.contains(t)) continue;
      seen.insert(t);
      c.texts << t;
      c.floor = std::max(c.floor, numbersFloor(t, c.fm, kHang, h.caption == "cod"));
    }
    columns.push_back(c);
  }
  const double page = platform::printableWidth(r, platform::reportPageLayout()) - gap * 2 * static_cast<double>(columns.size());
  // Each column's widths a point apart from its floor, and what each row's cell takes at
  // each: its lines, whether it breaks a piece.
  struct Cell {
    unsigned char lines = 1;
    bool broken = false;
  };
  constexpr double kPoint = 20;
  const int rows = r.dataSource->rowCount();
  std::vector<std::vector<std::vector<Cell>>> cellsAt(columns.size());  // [column][width][row]
  for (size_t k = 0; k < columns.size(); ++k) {
    const Column& c = columns[k];
    double widest = c.floor;
    for (const QString& t : c.texts) widest = std::max(widest, c.fm.horizontalAdvance(t));
    const platform::ReportControl& v = r.section(3).control(static_cast<int>(k) + 1);
    const int field = r.dataSource->fieldIndex(v.dataField);
    QStringList cells;
    for (int row = 0; row < rows; ++row) cells << platform::reportValueText(r.dataSource->value(row, field), v.format);
    for (double w = std::ceil(c.floor) + 1; ; w += kPoint) {
      QHash<QString, Cell> of;
      for (const QString& t : c.texts) {
        const QStringList lines = platform::wrapText(t, c.fm, w);
        of[t] = Cell{static_cast<unsigned char>(std::max<qsizetype>(1, lines.size())),
                     !laidOutWhole(lines, t, [](const QString&) { return false; })};
      }
      std::vector<Cell> perRow;
      for (const QString& t : cells) perRow.push_back(of.value(t, Cell{}));
      cellsAt[k].push_back(perRow);
      if (w > widest) break;
    }
  }
  // The layout from `start` (each column's first width) laid out on the report, and its pages.
  const auto layOut = [&](const std::vector<size_t>& start) {
    std::vector<size_t> at = start;
    double used = 0;
    for (size_t k = 0; k < columns.size(); ++k) used += std::ceil(columns[k].floor) + 1 + kPoint * static_cast<double>(at[k]);
    if (used > page) return 0;
    // Then, while the page has room, the column that takes the most off the rows for each
    // point it is given, as many points as that takes (a word whole, a line less).
    for (;;) {
      // Each row's tallest cell and the tallest of the others.
      std::vector<std::array<int, 2>> top(static_cast<size_t>(rows), {1, 1});
      std::vector<size_t> topColumn(static_cast<size_t>(rows), columns.size());
      for (int row = 0; row < rows; ++row)
        for (size_t k = 0; k < at.size(); ++k) {
          const int l = cellsAt[k][at[k]][static_cast<size_t>(row)].lines;
          std::array<int, 2>& t = top[static_cast<size_t>(row)];
          if (l > t[0]) t[1] = t[0], t[0] = l, topColumn[static_cast<size_t>(row)] = k;
          else if (l > t[1]) t[1] = l;
        }
      double bestRate = 0;
      size_t which = columns.size(), to = 0;
      for (size_t k = 0; k < columns.size(); ++k) {
        const auto of = [&](size_t w) {
          long long sum = 0;
          for (int row = 0; row < rows; ++row) {
            const Cell& cell = cellsAt[k][w][static_cast<size_t>(row)];
            const int others = topColumn[static_cast<size_t>(row)] == k ? top[static_cast<size_t>(row)][1] : top[static_cast<size_t>(row)][0];
            sum += 8 * std::max<int>(others, cell.lines) + (cell.broken ? 1 : 0);
          }
          return sum;
        };
        const long long now = of(at[k]);
        for (size_t w = at[k] + 1; w < cellsAt[k].size() && used + kPoint * static_cast<double>(w - at[k]) <= page; ++w) {
          const double rate = static_cast<double>(now - of(w)) / static_cast<double>(w - at[k]);
          if (rate > bestRate) bestRate = rate, which = k, to = w;
        }
      }
      if (which == columns.size()) break;
      used += kPoint * static_cast<double>(to - at[which]);
      at[which] = to;
    }
    optiuni_asezare optiuni;
    optiuni.spatiu = static_cast<int>(gap);
    optiuni.loc_la_inchidere = optiuni.spatiu;
    std::vector<coloana_raport> coloane;
    const double left = page - used;
    for (size_t k = 0; k < columns.size(); ++k) {
      const double w = std::ceil(columns[k].floor) + 1 + kPoint * static_cast<double>(at[k]);
      coloane.push_back({columns[k].caption, static_cast<int>(std::floor(w + left * w / used)), std::nullopt, QString(),
                         columns[k].caption == "cod"});
    }
    coloane.back().latime += optiuni.spatiu;
    asezare_coloane_raport(r, coloane, platform::kSmallestPrintedFont, optiuni);
    return platform::paginateReport(r, platform::reportPageLayout()).pageCount();
  };
  // What the print keeps, each column from its first width that keeps it too: its widest
  // value at least a fifth of its rows hold whole, and none of the words at least one row in
  // fifty holds broken between its letters more than once (each word between the
  // marks it may break at first, "/", ",", ";", "-", ".", "@", before a "+"), a code aside.
  std::vector<size_t> start(columns.size(), 0);
  for (size_t k = 0; k < columns.size(); ++k) {
    const platform::ReportControl& v = r.section(3).control(static_cast<int>(k) + 1);
    const int field = r.dataSource->fieldIndex(v.dataField);
    QStringList cells;
    for (int row = 0; row < rows; ++row) cells << platform::reportValueText(r.dataSource->value(row, field), v.format);
    const bool code = columns[k].caption == "cod";
    const QHash<QString, int> holdingRows = wordsHeld(cells, code);
    double widest = 0;
    QStringList words;
    for (auto it = holdingRows.begin(); it != holdingRows.end(); ++it) {
      if (5 * it.value() >= rows) widest = std::max(widest, columns[k].fm.horizontalAdvance(it.key()));
      if (code || 50 * it.value() < rows) continue;
      QString word;
      for (qsizetype i = 0; i < it.key().size(); ++i) {
        const QChar c = it.key()[i];
        if (c == '+' && !word.isEmpty()) words << word, word.clear();
        word += c;
        if (QStringLiteral("/,;-.@").contains(c)) words << word, word.clear();
      }
      if (!word.isEmpty()) words << word;
    }
    const std::function<bool(double)> keeps[] = {
        [&](double w) { return w >= widest; },
        [&](double w) {
          return std::all_of(words.begin(), words.end(),
                             [&](const QString& word) { return platform::wrapText(word, columns[k].fm, w).size() <= 2; });
        }};
    for (const auto& holds : keeps) {
      if (!holds(columns[k].printed)) continue;
      size_t at = start[k];
      while (at + 1 < cellsAt[k].size() && !holds(std::ceil(columns[k].floor) + 1 + kPoint * static_cast<double>(at))) ++at;
      start[k] = at;
    }
  }
  return layOut(start);
}

std::vector<unsigned> printSeeds(std::vector<unsigned> usual) {
  const QString given = qEnvironmentVariable("TARVEXA_PRINT_SEEDS");
  if (given.isEmpty()) return usual;
  std::vector<unsigned> seeds;
  for (const QString& s : given.split(',', Qt::SkipEmptyParts)) seeds.push_back(s.trimmed().toUInt());
  return seeds;
}

// The right edge of the page's printable width, points (1 inch margins).
double printableRight() { return platform::reportPageLayout().fullRectPoints().width() - 72; }

PrintedCellsTest::PrintedCellsTest() : SystemTest(ProgramFolder::Contents::Database) {
  // No print queue: the program's PDF output is the printer, landscape from the start.
  platform::setInstalledPrintersHook([] { return QStringList(); });
  platform::resetPrinterStateForTests();
}

PrintedCellsTest::~PrintedCellsTest() {
  platform::setReportShowHook({});
  platform::grid::setGridPreviewHook({});
  platform::setInstalledPrintersHook({});
  platform::resetPrinterStateForTests();
}

void PrintedCellsTest::addOffers(int count) {
  platform::db::Database db = folder.open();
  for (int i = 0; i < count; ++i) ASSERT_GT(insertOffer(db, "vanzari", agencyOffer(i, QDate::currentDate())), 0);
}

void PrintedCellsTest::showColumns(const QStringList& shown) {
  platform::db::Database db = folder.open();
  for (const QString& c : schema::coloane_oferta())
    ASSERT_EQ(db.execute("update campimobil set [" + c + "] = ? where denumire like '%selectie%'", {shown.contains(c)}), 1);
}

bool PrintedCellsTest::printReport(const std::function<void()>& command, const QString& pdf) {
  bool shown = false;
  platform::setReportShowHook([&](platform::Report& report, platform::ReportWindow& window) {
    shown = true;
    list = printedList(report, platform::paginateReport(report, platform::reportPageLayout()));
    fontSize = report.section(3).control(1).fontSize;
    EXPECT_TRUE(window.exportPdf(pdf));
    window.closeReport();
  });
  command();
  platform::setReportShowHook({});
  return shown;
}

bool PrintedCellsTest::printAgainstAPerson(const QString& pdf, AgainstAPerson& out,
                                           const std::function<void(platform::Report&)>& meanwhile) {
  bool shown = false;
  platform::setReportShowHook([&](platform::Report& report, platform::ReportWindow& window) {
    shown = true;
    list = printedList(report, platform::paginateReport(report, platform::reportPageLayout()));
    fontSize = report.section(3).control(1).fontSize;
    if (meanwhile) meanwhile(report);
    out.printed = takenByTheRule(report);
    EXPECT_TRUE(window.exportPdf(pdf));
    out.personPages = pagesOfAStatedLayout(report);
    out.person = takenByTheRule(report);
    window.closeReport();
  });
  keyboardKey(Qt::Key_P, Qt::ControlModifier);
  platform::setReportShowHook({});
  return shown;
}

Form1& PrintedCellsTest::offers(MDIForm1& m) {
  EXPECT_TRUE(ui::chooseMenuItem(m.xxvz));
  Form1& f1 = ui::form<Form1>();
  EXPECT_TRUE(settle(f1));
  EXPECT_TRUE(waitForFieldListSave());
  return f1;
}

Form2& PrintedCellsTest::searched(Form1& f1) {
  ui::activate(&f1);
  EXPECT_TRUE(ui::chooseMenuItem(f1.x2raport));
  Form2& f2 = ui::form<Form2>();
  EXPECT_TRUE(waitUntil([&] { return f2.isVisible() && !f1.Timer6->isEnabled() && f2.Picture22->isVisible(); }));
  EXPECT_TRUE(settle(f2));
  boxes.expect(kAllOffers, platform::vbYes, "INFO");
  EXPECT_TRUE(ui::click(f2.Command1));
  EXPECT_TRUE(settle(f2));
  return f2;
}

void expectPrintedWhole(const QString& pdf, const PrintedList& list, const QStringList& columns, double fontSize, int rows,
                        const QStringList& amounts) {
  ASSERT_EQ(headingsOf(list).join("|").toStdString(), columns.join("|").toStdString());
  EXPECT_GE(fontSize, platform::kSmallestPrintedFont) << "letters read on paper";
  int cells = 0;
  EXPECT_EQ(printedListFaults(pdf, list, &cells).join("\n").toStdString(), "");
  int filled = 0;
  for (const PrintedColumn& c : list.columns)
    filled += static_cast<int>(std::count_if(c.texts.begin(), c.texts.end(), [](const QString& t) { return !t.trimmed().isEmpty(); }));
  EXPECT_EQ(cells, filled) << "every cell of every row read back";
  EXPECT_GE(static_cast<int>(list.rows.size()), rows);
  const QString text = pdfText(pdf);
  for (const QString& whole : amounts + QStringList{"<ORICE>", "0232 214 455", "0744 555 666", "0722123456",
                                                   "0744555666", "0721000111", "A29856", "AP 29863"})
    EXPECT_TRUE(text.contains(whole)) << whole.toStdString();
  EXPECT_FALSE(text.contains("-1.00"));
  for (const PdfWord& w : pdfWords(pdf)) EXPECT_LE(w.box.right(), printableRight() + 1) << w.text.toStdString();
  ASSERT_FALSE(list.columns.empty());
  EXPECT_NEAR(list.columns.back().ruleRight, printableRight(), 1) << "as wide as the page";
}

int pagesOf(const QString& pdf) {
  int pages = 0;
  for (const PdfWord& w : pdfWords(pdf)) pages = std::max(pages, w.page);
  return pages;
}

ValuesRead valuesRead(const QString& pdf, const PrintedList& list, const QString& heading, const QStringList& values) {
  ValuesRead out;
  const PrintedColumn& column = list.columns[static_cast<size_t>(headingsOf(list).indexOf(heading))];
  for (const PdfWord& w : pdfWords(pdf)) {
    if (w.text == heading || w.box.left() < column.left - 1 || w.box.left() > column.right) continue;
    QString rest = w.text;
    for (const QString& v : values) out.times[v] += static_cast<int>(rest.count(v)), rest.remove(v);
    if (!rest.isEmpty()) out.pieces << w.text;
  }
  return out;
}

int valuesBrokenAsLaidOut(const platform::Report& r, const QString& heading, const QStringList& values) {
  int broken = 0;
  for (int k = 1; k <= 20; ++k) {
    const platform::ReportControl& v = r.section(3).control(k);
    if (r.section(2).control(k).caption != heading) continue;
    const QFontMetricsF fm(slotFont(v));
    const int field = r.dataSource->fieldIndex(v.dataField);
    for (int row = 0; row < r.dataSource->rowCount(); ++row) {
      const QString text = platform::reportValueText(r.dataSource->value(row, field), v.format);
      const QStringList lines = platform::wrapText(text, fm, std::max(1, v.width - std::max(0, v.paddingRight)));
      broken += std::any_of(values.begin(), values.end(), [&](const QString& value) {
        return text.contains(value) && std::none_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(value); });
      });
    }
  }
  return broken;
}

SearchKeeping::SearchKeeping(bool valuesWhole, bool wordsInTwoLines) { platform::setKeptForTests(valuesWhole, wordsInTwoLines); }
SearchKeeping::~SearchKeeping() { platform::setKeptForTests(true, true); }

long long LaidOutList::rowLines() const {
  long long sum = 0;
  for (size_t row = 0; row < (texts.empty() ? 0 : static_cast<size_t>(texts[0].size())); ++row) {
    qsizetype tallest = 1;
    for (const auto& column : lines) tallest = std::max(tallest, column[row].size());
    sum += tallest;
  }
  return sum;
}

LaidOutList layOutList(const std::vector<QMap<QString, QVariant>>& offers, const QStringList& columns, const QString& pdf,
                       const std::function<void(platform::Report&)>& meanwhile) {
  DataReport1& r = agencyListReport(offers, columns);
  const std::shared_ptr<const platform::RowSource> rows = r.dataSource;
  std::vector<coloana_raport> coloane = agencyListColumns(r, columns);
  optiuni_asezare optiuni;
  const double font = incadreaza_in_pagina(r, coloane, 8, optiuni);
  asezare_coloane_raport(r, coloane, font, optiuni);
  LaidOutList out;
  const platform::ReportPages pages = platform::paginateReport(r, platform::reportPageLayout());
  out.pages = pages.pageCount();
  out.fontSize = font;
  if (!pdf.isEmpty()) {
    QString error;
    EXPECT_TRUE(platform::printReportToPdf(r, pdf, &error)) << error.toStdString();
    out.printed = printedList(r, pages);
  }
  for (int k = 1; k <= columns.size(); ++k) {
    const platform::ReportControl& v = r.section(3).control(k);
    out.widths.push_back(v.width);
    out.fonts.push_back(slotFont(v));
    out.room.push_back(std::max(1, v.width - std::max(0, v.paddingRight)));
    const QFontMetricsF fm(out.fonts.back());
    QStringList texts;
    std::vector<QStringList> lines;
    for (int row = 0; row < rows->rowCount(); ++row) {
      texts << platform::reportValueText(rows->value(row, k - 1), v.format);
      lines.push_back(platform::wrapText(texts.back(), fm, out.room.back()));
    }
    out.texts.push_back(texts);
    out.lines.push_back(lines);
  }
  if (meanwhile) meanwhile(r);
  DataReport1::release();
  return out;
}

std::map<QString, int> brokenWords(const LaidOutList& list, size_t column, int skip) {
  std::map<QString, int> held, broken;
  for (qsizetype row = 0; row < list.texts[column].size(); ++row) {
    const QStringList pieces = piecesOf(list.texts[column][row]);
    for (const QString& p : QSet<QString>(pieces.begin(), pieces.end())) ++held[p];
    if (row == skip) continue;
    const QStringList& lines = list.lines[column][static_cast<size_t>(row)];
    for (const QString& p : pieces)
      if (std::none_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(p); })) broken[p] = 0;
  }
  for (auto& [word, rows] : broken) rows = held[word];
  return broken;
}

QStringList marksAlone(const LaidOutList& list, const QStringList& headings) {
  const auto marksOnly = [](const QString& t) {
    return std::all_of(t.begin(), t.end(), [](QChar c) { return isMarkChar(c) || c.isSpace(); });
  };
  QStringList alone;
  for (size_t c = 0; c < list.lines.size(); ++c)
    for (size_t row = 0; row < list.lines[c].size(); ++row) {
      const QStringList& lines = list.lines[c][row];
      if (!marksOnly(list.texts[c][static_cast<qsizetype>(row)]) && std::any_of(lines.begin(), lines.end(), marksOnly))
        alone << headings[static_cast<qsizetype>(c)] + ": " + lines.join(" | ");
    }
  return alone;
}


}  // namespace testing_support
