// Printed cells read back off the rendered page, as the user prints them: the agency's
// twenty columns of long names, phones in every notation, lists, streets, dashed addresses
// and amounts from the offers window's and grid 1's Ctrl+P in landscape, its standard
// columns in portrait (also right after the rates table's print), no number broken and no
// text against a column rule, the table as wide as the page; eight hundred offers on no
// more pages than a layout keeping every word whole, their option whole in every row for
// at most a page in twenty-five more; one row's long value changing neither the letters nor
// the other widths, and no mark alone on a line; the rows typed into the entry panel;
// agency-like values drawn at random, printed as the screen shows them whenever their
// floors fit; where nothing fits, the width message and its advice; an any price per m² as
// "<ORICE>"; a width dragged on the screen printing the same before and after a restart;
// the browser's "&Printare" with rows as tall as their text. With TARVEXA_SCREENSHOTS
// naming a folder, the PDFs and their first pages are left there to look at.
#include <gtest/gtest.h>

#include <QDate>
#include <QFontMetricsF>
#include <QScopedValueRollback>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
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
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_window.h"
#include "platform/ui/menu.h"
#include "printing/data_report1.h"
#include "printing/printer_orientation.h"
#include "printing/report_layout.h"
#include "rates/rates_window.h"
#include "platform/report/column_fit.h"
#include "platform/text_wrap.h"
#include "support/agency_list.h"
#include "support/agency_offers.h"
#include "support/fixture.h"
#include "support/pdf_pages.h"
#include "support/program_window.h"
#include "support/qstring_printer.h"
#include "support/screen_check.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

const QString kTooWide =
    QString::fromUtf8("Lãtimea tabelului depãseste pagina de printare! Ajusteazã lãtimea coloanelor!");
const QString kAllOffers =
    QString::fromUtf8("Nu existã nici un criteriu de cãutare selectat!\r\nDoriti afisarea tuturor ofertelor netranzactionate?");

// The agency's standard columns, and the twenty it shows: the standard set with the
// county, the locality, the address, the comfort, the structure, the floor and the prices
// in Lei and USD. In the order of the offer row, as lista names them.
const QStringList& kStandard = kAgencyStandardColumns;
const QStringList& kTwenty = kAgencyTwentyColumns;

// The digits of the number standing at `from`, read backwards (`step` -1) or onwards (+1),
// a blank, "-" or "." between its digits and a "+" before it aside: "0722 123 456" and
// "0722-123-456" have ten, "+40722123456" eleven.
int digitsFrom(const QString& t, qsizetype from, int step) {
  int n = 0;
  if (step > 0 && from < t.size() && t[from] == '+') ++from;
  for (qsizetype i = from; i >= 0 && i < t.size(); i += step) {
    const bool between = (t[i] == ' ' || t[i] == '-' || t[i] == '.') && i > 0 && i + 1 < t.size() &&
                         t[i - 1].isDigit() && t[i + 1].isDigit();
    if (!t[i].isDigit() && !between) break;
    n += t[i].isDigit();
  }
  return n;
}

bool isMarkChar(QChar c) { return QStringLiteral("/,;-.").contains(c); }

// Where the marks standing alone between blanks that start at `at` go (none there: 0):
// with the number before them (-1), else with the word after them (+1), before a number
// or at the end with the word before them (-1), at the start with the word after them.
int loneMarksGo(const QString& t, qsizetype at) {
  if (at >= t.size() || !isMarkChar(t[at]) || (at > 0 && t[at - 1] != ' ')) return 0;
  qsizetype end = at;
  while (end < t.size() && isMarkChar(t[end])) ++end;
  if (end < t.size() && t[end] != ' ') return 0;
  qsizetype before = at - 1, after = end;
  while (before >= 0 && t[before] == ' ') --before;
  while (after < t.size() && t[after] == ' ') ++after;
  if (before < 0) return +1;
  if (t[before].isDigit() || after >= t.size()) return -1;
  return t[after].isDigit() || (t[after] == '+' && after + 1 < t.size() && t[after + 1].isDigit()) ? -1 : +1;
}

// Whether a line of a cell's text may end before position i without breaking a piece: at a
// blank not between two digits, between ">" and "<", after a ";", after a "," or "/" with
// no digit on one side of it (the parts of an address "NR.12,BL.A3") or between two phones
// in any notation ("0722123456/0744555666", "+40722123456/+40744555666",
// "0722-123-456/0744-555-666"), after a "-" between two phones ("0722123456-0744555666"),
// never inside an amount "1,000,000.00" or a date "15/12/2026", nor where it leaves marks
// alone on a line: before a mark, after marks that open a word (";0744"), beside marks
// standing alone between blanks on the side they go with (loneMarksGo).
bool breakPlace(const QString& t, qsizetype i) {
  if (i <= 0 || i >= t.size()) return true;
  if (t[i] == ' ') {
    qsizetype before = i - 1, after = i + 1;
    while (before > 0 && t[before] == ' ') --before;
    while (after < t.size() && t[after] == ' ') ++after;
    if (loneMarksGo(t, after) < 0) return false;
    qsizetype start = before;
    while (start > 0 && isMarkChar(t[start - 1])) --start;
    if (isMarkChar(t[before]) && loneMarksGo(t, start) > 0) return false;
  }
  if (isMarkChar(t[i - 1]) && t[i] != ' ' && !isMarkChar(t[i])) {
    qsizetype start = i - 1;
    while (start > 0 && isMarkChar(t[start - 1])) --start;
    if (start == 0 || t[start - 1] == ' ') return false;
  }
  if (t[i - 1] == '>' && t[i] == '<') return true;
  if (t[i - 1] == ';' && t[i] != ' ') return true;
  if ((t[i - 1] == ',' || t[i - 1] == '/') && t[i] != ' ') {
    const bool before = i >= 2 && t[i - 2].isDigit();
    const bool after = t[i].isDigit() || (t[i] == '+' && i + 1 < t.size() && t[i + 1].isDigit());
    if (before && after) return digitsFrom(t, i - 2, -1) >= 6 && digitsFrom(t, i, 1) >= 6;
    return t[i - 1] == ',' ? !after : !before && !after;
  }
  if (t[i - 1] == '-' && t[i] != ' ') {
    qsizetype before = 0, after = 0;
    while (i - 2 - before >= 0 && t[i - 2 - before].isDigit()) ++before;
    while (i + after < t.size() && t[i + after].isDigit()) ++after;
    return before >= 6 && after >= 6;
  }
  if (t[i] != ' ') return false;
  return !(t[i - 1].isDigit() && i + 1 < t.size() && t[i + 1].isDigit());
}
QString pieceAt(const QString& t, qsizetype i) {
  qsizetype from = i, to = i;
  while (from > 0 && !(t[from - 1] == ' ' && breakPlace(t, from - 1)) && !(from < i && breakPlace(t, from))) --from;
  while (to < t.size() && !breakPlace(t, to)) ++to;
  return t.mid(from, to - from);
}

// An amount ("2,469,135.78", "125.000,00", "72.5"), a date ("15/12/2026") or a time: a
// number that never breaks.
bool isWholeNumber(const QString& s) {
  static const QRegularExpression number(QStringLiteral(
      R"(^[+-]?(\d{1,3}([,.]\d{3})+([.,]\d+)?|\d{1,15}([.,]\d+)?)$|^\d{1,2}([./-])\d{1,2}\5(\d{4}|\d{2})$|^\d{1,2}:\d\d(:\d\d)?$)"));
  return number.match(s).hasMatch();
}
// Whether a line that ends before position i of the text breaks a number that never
// breaks: between two digits, or inside an amount, a date or a time.
bool insideNumber(const QString& t, qsizetype i) {
  if (t[i - 1].isDigit() && t[i].isDigit()) return true;
  const auto part = [](QChar c) { return c.isDigit() || c == '.' || c == ',' || c == '/' || c == ':' || c == '-'; };
  if (!part(t[i - 1]) || !part(t[i])) return false;
  // The run of digits and marks around it, from its first digit to its last.
  qsizetype from = i - 1, to = i;
  while (from > 0 && part(t[from - 1])) --from;
  while (to < t.size() && part(t[to])) ++to;
  while (from < to && !t[from].isDigit()) ++from;
  while (to > from && !t[to - 1].isDigit()) --to;
  return from < i && i < to && isWholeNumber(t.mid(from, to - from));
}

// Whether the printed lines are the text whole, every line ending at a blank (not between
// two digits, inside a bracketed value too), between two bracketed values
// ("<COPOU><TATARASI>") or between two phones, or, where `wordBreaks` measures the piece
// wider than its column, inside it (at its own marks or between its letters): never inside
// an amount, a date or a time.
bool laidOutWhole(const QStringList& lines, const QString& text,
                  const std::function<bool(const QString&)>& wordBreaks) {
  const QString t = text.simplified();
  qsizetype p = 0;
  for (int k = 0; k < lines.size(); ++k) {
    if (k > 0) {
      if (!breakPlace(t, p) && (insideNumber(t, p) || !wordBreaks(pieceAt(t, p)))) return false;
      if (t[p] == ' ') ++p;
    }
    if (!QStringView(t).mid(p).startsWith(lines[k])) return false;
    p += lines[k].size();
  }
  return p == t.size();
}

// A printed table as the print laid it out: each column where it stands on the page
// (points) and the texts its cells may show (its heading among them).
struct PrintedTable {
  std::vector<PrintedColumnRange> columns;
  std::vector<QStringList> texts;
  QStringList headings;
  // The printed width of a word, in points; none breaks where it is 0.
  std::function<double(const QString&)> wordWidth = [](const QString&) { return 0.0; };
  // The printed width of a piece of a cell's text, in points.
  std::function<double(const QString&)> pieceWidth;
  std::vector<double> rules;  // where the column rules stand, points across the page
  double letter = 0;          // the width of an I of the printed letters, points
  std::vector<double> room;   // the width each column's text wraps in, points, where known
};

// The cells of every page of the PDF, under the headings, that are not their text laid
// out whole, each as "heading: line | line"; empty when no cell is broken inside a word.
QStringList brokenCells(const QString& pdf, const PrintedTable& table, int* cellsRead = nullptr) {
  QStringList broken;
  const std::vector<PdfWord> words = pdfWords(pdf);
  int pages = 0;
  for (const PdfWord& w : words) pages = std::max(pages, w.page);
  const QString heading = table.headings.value(0).section(' ', 0, 0);
  int read = 0;
  for (int p = 1; p <= pages; ++p) {
    // The rows from the first heading down (a grid's caption stands above it).
    double headings = -1;
    for (const PdfWord& w : words)
      if (w.page == p && w.text == heading && w.box.left() >= table.columns[0].left - 1 &&
          w.box.right() <= table.columns[0].right + 1 && (headings < 0 || w.box.top() < headings))
        headings = w.box.top();
    if (headings < 0) {
      broken << QStringLiteral("page %1: no heading %2").arg(p).arg(heading);
      continue;
    }
    const RenderedPage page(pdf, p);
    for (const PrintedCell& c : printedCells(words, p, table.columns, page.horizontalRules(100, headings + 1))) {
      ++read;
      const QStringList& texts = table.texts[static_cast<size_t>(c.column)];
      const PrintedColumnRange& column = table.columns[static_cast<size_t>(c.column)];
      const double room = table.room.empty() ? column.right - column.left : table.room[static_cast<size_t>(c.column)];
      const auto wider = [&](const QString& word) { return table.wordWidth(word) > room; };
      if (std::none_of(texts.begin(), texts.end(), [&](const QString& t) { return laidOutWhole(c.lines, t, wider); }))
        broken << table.headings[c.column] + ": " + c.lines.join(" | ");
    }
  }
  if (cellsRead) *cellsRead = read;
  return broken;
}

// What DataReport1 lays out: its shown columns, the texts its value slots print.
PrintedTable reportTable(const platform::Report& r) {
  PrintedTable t;
  for (int k = 1; k <= 20; ++k) {
    const platform::ReportControl& h = r.section(2).control(k);
    const platform::ReportControl& v = r.section(3).control(k);
    if (!h.visible || h.caption.isEmpty()) continue;
    const double left = twipsToPoints(r.leftMargin + h.left);
    t.columns.push_back({left, left + twipsToPoints(h.width)});
    t.room.push_back(twipsToPoints(h.width - h.paddingRight));
    t.headings << h.caption;
    QStringList texts;
    const int field = r.dataSource->fieldIndex(v.dataField);
    for (int row = 0; row < r.dataSource->rowCount(); ++row)
      texts << platform::reportValueText(r.dataSource->value(row, field), v.format);
    t.texts.push_back(texts);
    const platform::ReportControl& rule = r.section(3).control(k + 22);
    if (rule.visible && rule.borderStyle != 0) t.rules.push_back(twipsToPoints(r.leftMargin + rule.left));
  }
  t.letter = 0.278 * r.section(3).control(1).fontSize;
  platform::ReportControl slot = r.section(3).control(1);
  slot.paddingRight = 0;
  t.pieceWidth = [slot](const QString& piece) {
    platform::MeasuredTexts one = platform::measuredTexts({piece}, true);
    return twipsToPoints(platform::reportTextExtent(slot, one).word - 1);
  };
  // A word breaks only at the smallest letters.
  if (r.section(3).control(1).fontSize <= platform::kSmallestPrintedFont) t.wordWidth = t.pieceWidth;
  return t;
}

// The words of the table's rows and headings (from its first heading down, page by page)
// nearer to a column rule than a letter I, the rule's half width aside, or across one,
// each as "word at x". A number's mark ("0722123456/") may hang into that letter: the
// number keeps it, and the mark stays off the rule.
QStringList wordsAgainstRules(const QString& pdf, const PrintedTable& table) {
  QStringList near;
  const std::vector<PdfWord> words = pdfWords(pdf);
  const QString heading = table.headings.value(0).section(' ', 0, 0);
  std::map<int, double> headings;  // page: the top of its first heading
  for (const PdfWord& w : words)
    if (w.text == heading && (!headings.count(w.page) || w.box.top() < headings[w.page]))
      headings[w.page] = w.box.top();
  const double least = table.letter + 0.25 - 0.05;
  for (const PdfWord& w : words) {
    if (!headings.count(w.page) || w.box.top() < headings[w.page] - 0.5) continue;
    const qsizetype n = w.text.size();
    const bool marked = n > 1 && QStringLiteral("/,;-.").contains(w.text[n - 1]) && w.text[n - 2].isDigit();
    const double mark = marked ? table.pieceWidth(w.text) - table.pieceWidth(w.text.chopped(1)) : 0;
    for (double x : table.rules)
      if ((w.box.left() < x && w.box.right() > x) || std::abs(w.box.left() - x) < least ||
          std::abs(w.box.right() - mark - x) < least || (marked && std::abs(w.box.right() - x) < 0.25 - 0.05))
        near << QStringLiteral("%1 at %2").arg(w.text).arg(x);
  }
  return near;
}

// The letters of a report slot as the report draws them.
QFont slotFont(const platform::ReportControl& c) {
  QFont f(c.fontName);
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(c.fontSize * 20.0))));
  f.setBold(c.bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// Every cell of a long list as its page prints it (the lines wrapText gives its text in
// its slot), read without a PDF: the cells that break a piece, and those laid out against
// the rules (a number broken, a piece broken that its column holds whole), each as
// "heading: line | line".
struct LaidOutCells {
  int cells = 0, broken = 0;
  QStringList wrong;
};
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


// The pieces of a cell's text that a line keeps whole (between its break places).
QStringList piecesOf(const QString& text) {
  const QString t = text.simplified();
  QStringList pieces;
  qsizetype from = 0;
  for (qsizetype i = 1; i <= t.size(); ++i) {
    if (i < t.size() && !breakPlace(t, i)) continue;
    if (const QString p = t.mid(from, i - from).trimmed(); !p.isEmpty()) pieces << p;
    from = i;
  }
  return pieces;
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

// What the rows of a report take as it is laid out, as the help weighs it, counted apart
// from the program's search (each cell wrapped as the page prints it, wrapText): the lines
// past the first of each row (a row as tall as its tallest cell), the cells that break a
// piece, and those that break a word more than a tenth of the rows hold; the pages first, a
// line weighing as much as eight broken cells, then the cells broken.
struct RuleTaken {
  long long lines = 0, broken = 0, held = 0;
  long long weighed() const { return 8 * lines + broken; }
};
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

// The pages of the report laid out as a person would lay it out by the rule the help
// states, computed apart from the program's search for widths: at 6 pt, with gaps of a
// letter, every column from its floor (its heading's widest piece, its widest number, its
// code), then, while the page has room, more room to the column that takes the most off
// what the rows take for each point it is given, as many points as that takes (to where a
// word stands whole, or a text takes a line less): a line of a row (a row as tall as its
// tallest cell) weighing as much as eight broken cells (takenByTheRule); each text wrapped as the page
// prints it (wrapText); what is less than a point shared in proportion to the widths. Each
// column's widest value more than half of its rows hold is kept whole (the column starts
// where it stands whole) where that takes at most one page in twenty-five more than the
// layout without it: all such values, else as many as that allows, those that take the
// fewest pages first. The report is laid out so; 0 when the page does not hold the floors.
int pagesOfAStatedLayout(platform::Report& r) {
  struct Column {
    QString caption;
    QFontMetricsF fm{QFont()};
    double floor = 0;
    QStringList texts;  // each once
  };
  std::vector<Column> columns;
  for (int k = 1; k <= 20; ++k) {
    platform::ReportControl h = r.section(2).control(k), v = r.section(3).control(k);
    if (!h.visible || h.caption.isEmpty()) continue;
    for (platform::ReportControl* c : {&h, &v}) c->fontSize = platform::kSmallestPrintedFont;
    Column c{h.caption, QFontMetricsF(slotFont(v)), 0, {}};
    const QFontMetricsF hm(slotFont(h));
    for (const QString& piece : piecesOf(h.caption)) c.floor = std::max(c.floor, hm.horizontalAdvance(piece));
    QSet<QString> seen;
    const int field = r.dataSource->fieldIndex(v.dataField);
    for (int row = 0; row < r.dataSource->rowCount(); ++row) {
      const QString t = platform::reportValueText(r.dataSource->value(row, field), v.format);
      if (t.trimmed().isEmpty() || seen.contains(t)) continue;
      seen.insert(t);
      c.texts << t;
      for (const QString& n : h.caption == "cod" ? QStringList{t.trimmed()} : platform::wholeNumbersOf(t))
        c.floor = std::max(c.floor, c.fm.horizontalAdvance(n));
    }
    columns.push_back(c);
  }
  const double gap = std::ceil(6.5 * platform::kSmallestPrintedFont);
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
  // Each column's first width where its widest value more than half of its rows hold
  // stands whole.
  std::vector<size_t> whole(columns.size(), 0);
  std::vector<size_t> holding;
  for (size_t k = 0; k < columns.size(); ++k) {
    const platform::ReportControl& v = r.section(3).control(static_cast<int>(k) + 1);
    const int field = r.dataSource->fieldIndex(v.dataField);
    QStringList cells;
    for (int row = 0; row < rows; ++row) cells << platform::reportValueText(r.dataSource->value(row, field), v.format);
    const QHash<QString, int> holdingRows = wordsHeld(cells, columns[k].caption == "cod");
    double widest = 0;
    for (auto it = holdingRows.begin(); it != holdingRows.end(); ++it)
      if (2 * it.value() > rows) widest = std::max(widest, columns[k].fm.horizontalAdvance(it.key()));
    while (whole[k] + 1 < cellsAt[k].size() && std::ceil(columns[k].floor) + 1 + kPoint * static_cast<double>(whole[k]) < widest)
      ++whole[k];
    if (whole[k] > 0) holding.push_back(k);
  }
  const std::vector<size_t> none(columns.size(), 0);
  const int without = layOut(none);
  if (without == 0) return 0;
  const auto starting = [&](const std::vector<size_t>& which) {
    std::vector<size_t> start = none;
    for (size_t k : which) start[k] = whole[k];
    return start;
  };
  const auto within = [&](int pages) { return pages > 0 && pages * 25 <= without * 26; };
  std::vector<size_t> kept;
  if (within(layOut(starting(holding)))) {
    kept = holding;
  } else {
    std::vector<std::pair<int, size_t>> alone;
    for (size_t k : holding)
      if (const int pages = layOut(starting({k})); within(pages)) alone.emplace_back(pages, k);
    std::stable_sort(alone.begin(), alone.end());
    for (const auto& [pages, k] : alone) {
      kept.push_back(k);
      if (!within(layOut(starting(kept)))) kept.pop_back();
    }
  }
  return layOut(starting(kept));
}

// The seeds of the tests that draw at random: TARVEXA_PRINT_SEEDS ("7" or "3,11,98") where
// set, to replay one, else `usual`.
std::vector<unsigned> printSeeds(std::vector<unsigned> usual) {
  const QString given = qEnvironmentVariable("TARVEXA_PRINT_SEEDS");
  if (given.isEmpty()) return usual;
  std::vector<unsigned> seeds;
  for (const QString& s : given.split(',', Qt::SkipEmptyParts)) seeds.push_back(s.trimmed().toUInt());
  return seeds;
}

// The right edge of the page's printable width, points (1 inch margins).
double printableRight() { return platform::reportPageLayout().fullRectPoints().width() - 72; }

class PrintedCellsTest : public SystemTest {
 protected:
  PrintedCellsTest() : SystemTest(ProgramFolder::Contents::Database) {
    // No print queue: the program's PDF output is the printer, landscape from the start.
    platform::setInstalledPrintersHook([] { return QStringList(); });
    platform::resetPrinterStateForTests();
  }
  ~PrintedCellsTest() override {
    platform::setReportShowHook({});
    platform::grid::setGridPreviewHook({});
    platform::setInstalledPrintersHook({});
    platform::resetPrinterStateForTests();
  }

  // A day of the agency's offers (agency_offers.h): long client names, phone lists,
  // streets with their numbers, lists, amounts in the millions, any-price offers.
  void addOffers(int count) {
    platform::db::Database db = folder.open();
    for (int i = 0; i < count; ++i) ASSERT_GT(insertOffer(db, "vanzari", agencyOffer(i, QDate::currentDate())), 0);
  }
  // The agency's standard set of visible columns (the set both windows show when they
  // open and search): exactly these.
  void showColumns(const QStringList& shown) {
    platform::db::Database db = folder.open();
    for (const QString& c : schema::coloane_oferta())
      ASSERT_EQ(db.execute("update campimobil set [" + c + "] = ? where denumire like '%selectie%'",
                           {shown.contains(c)}),
                1);
  }

  // Runs a command that shows DataReport1; the report goes to the PDF and its layout is
  // kept. False when no report window opened.
  bool printReport(const std::function<void()>& command, const QString& pdf) {
    bool shown = false;
    platform::setReportShowHook([&](platform::Report& report, platform::ReportWindow& window) {
      shown = true;
      table = reportTable(report);
      fontSize = report.section(3).control(1).fontSize;
      EXPECT_TRUE(window.exportPdf(pdf));
      window.closeReport();
    });
    command();
    platform::setReportShowHook({});
    return shown;
  }

  // Ctrl+P into `pdf`, and what the rows of the report printed take by the rule the help
  // states beside a layout a person would choose by that rule (pagesOfAStatedLayout: its
  // pages, and what its rows take); `meanwhile` sees the report as printed. False when no
  // report window opened.
  struct AgainstAPerson {
    RuleTaken printed, person;
    int personPages = 0;
  };
  bool printAgainstAPerson(const QString& pdf, AgainstAPerson& out,
                           const std::function<void(platform::Report&)>& meanwhile = {}) {
    bool shown = false;
    platform::setReportShowHook([&](platform::Report& report, platform::ReportWindow& window) {
      shown = true;
      table = reportTable(report);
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

  // "&Oferte" of the main window.
  Form1& offers(MDIForm1& m) {
    EXPECT_TRUE(ui::chooseMenuItem(m.xxvz));
    Form1& f1 = ui::form<Form1>();
    EXPECT_TRUE(settle(f1));
    EXPECT_TRUE(waitForFieldListSave());
    return f1;
  }
  // From the offers window to the browser, then a search without criteria.
  Form2& searched(Form1& f1) {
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

  PrintedTable table;
  double fontSize = 0;
  QTemporaryDir dir;
};

}  // namespace

// What every print of the agency's values shows on its pages: the columns asked for, the
// letters no smaller than paper allows, every cell of every row read back whole (a number,
// a date, a phone, a code never broken; a text broken at its blanks, between its values,
// and inside a word only where the word is wider than its column at the smallest
// letters), no text nearer a column rule than a letter, the amounts in the grid's format,
// and the table between the margins, as wide as the page.
void expectPrintedWhole(const QString& pdf, const PrintedTable& table, const QStringList& columns, double fontSize,
                        int rows, const QStringList& amounts) {
  ASSERT_EQ(table.headings.join("|").toStdString(), columns.join("|").toStdString());
  EXPECT_GE(fontSize, platform::kSmallestPrintedFont) << "letters read on paper";
  int cells = 0;
  EXPECT_EQ(brokenCells(pdf, table, &cells).join("\n").toStdString(), "");
  EXPECT_GE(cells, rows * columns.size()) << "the cells of every row read back";
  EXPECT_EQ(wordsAgainstRules(pdf, table).join("\n").toStdString(), "");
  const QString text = pdfText(pdf);
  for (const QString& whole : amounts + QStringList{"<ORICE>", "0232 214 455", "0744 555 666", "0722123456",
                                                   "0744555666", "0721000111", "A29856", "AP 29863"})
    EXPECT_TRUE(text.contains(whole)) << whole.toStdString();
  EXPECT_FALSE(text.contains("-1.00"));
  for (const PdfWord& w : pdfWords(pdf)) EXPECT_LE(w.box.right(), printableRight() + 1) << w.text.toStdString();
  EXPECT_NEAR(table.columns.back().right, printableRight(), 1) << "as wide as the page";
}

// The agency's twenty columns, nothing dragged, Ctrl+P in the offers window and in grid 1,
// on the landscape page the program starts with.
TEST_F(PrintedCellsTest, TwentyColumnsOfTheAgencysValuesPrintInLandscapeNoNumberBrokenAndWordsOnlyWhereTheyMust) {
  addOffers(40);
  showColumns(kTwenty);
  RunningProgram program(kLargeScreen);
  Form1& f1 = offers(program.main());
  ASSERT_EQ(f1.Data4->recordset().recordCount(), 40);
  ASSERT_EQ(platform::reportPageLayout().orientation(), QPageLayout::Landscape);

  struct Road {
    const char* name;
    std::function<void()> print;
  };
  Form2* f2 = nullptr;
  const Road roads[] = {
      {"oferte_ctrl_p", [&] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }},
      {"tabel1_ctrl_p",
       [&] {
         f2 = &searched(f1);
         ASSERT_EQ(f2->Data1->recordset().recordCount(), 40);
         ui::activate(f2);
         keyboardKey(Qt::Key_P, Qt::ControlModifier);
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const QString pdf = dir.filePath(QString::fromLatin1(road.name) + ".pdf");
    ASSERT_TRUE(printReport(road.print, pdf)) << "no report window";
    keepForLooking(pdf, road.name);
    // Lei in the grid's format; USD and EURO in the 18th and 19th slots, without decimals.
    expectPrintedWhole(pdf, table, kTwenty, fontSize, 40,
                       {"12,345,678.90", "2,683,843", "2,469,136", "NR.12,", "BL.A3,", "ET.4,", "AP.45"});
  }
  ASSERT_NE(f2, nullptr);
}

// The standard columns of the agency in portrait: Form1's day and grid 1, Ctrl+P, with the
// portrait the printer set-up leaves.
TEST_F(PrintedCellsTest, TheStandardColumnsOfTheAgencysValuesPrintInPortrait) {
  addOffers(68);
  showColumns(kStandard);
  RunningProgram program(kLargeScreen);
  Form1& f1 = offers(program.main());
  setare_orientare_imprimanta(1, 1);
  ASSERT_EQ(platform::reportPageLayout().orientation(), QPageLayout::Portrait);
  const QString day = dir.filePath("zi_portret.pdf");
  ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, day)) << "no report window";
  keepForLooking(day, "zi_portret");
  expectPrintedWhole(day, table, kStandard, fontSize, 68, {"2,469,135.78"});

  Form2& f2 = searched(f1);
  ui::activate(&f2);
  const QString grid = dir.filePath("tabel1_portret.pdf");
  ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, grid)) << "no report window";
  expectPrintedWhole(grid, table, kStandard, fontSize, 68, {"2,469,135.78"});
}


// The standard columns of the agency's day in portrait, where the smallest letters cannot
// hold every word whole: no heading breaks on any page, and the rows take no more pages,
// nor more as the help weighs lines and broken cells, than in a layout a person would
// choose by that rule (pagesOfAStatedLayout, takenByTheRule); the pages read back from the
// PDF.
TEST_F(PrintedCellsTest, ThePortraitDayBreaksNoHeadingAndTakesNoMoreThanALayoutAPersonWouldChoose) {
  addOffers(68);
  showColumns(kStandard);
  RunningProgram program(kLargeScreen);
  offers(program.main());
  setare_orientare_imprimanta(1, 1);
  const QString pdf = dir.filePath("portret_cuvinte.pdf");
  AgainstAPerson rule;
  ASSERT_TRUE(printAgainstAPerson(pdf, rule)) << "no report window";
  keepForLooking(pdf, "portret_cuvinte");
  ASSERT_EQ(table.headings, kStandard);
  ASSERT_EQ(fontSize, platform::kSmallestPrintedFont) << "a page where some word must break";
  int cells = 0;
  EXPECT_EQ(brokenCells(pdf, table, &cells).join("\n").toStdString(), "");
  EXPECT_GE(cells, 68 * kStandard.size());
  // Every heading whole on every page: each of its pieces a printed word.
  const std::vector<PdfWord> words = pdfWords(pdf);
  int pages = 0;
  for (const PdfWord& w : words) pages = std::max(pages, w.page);
  for (int p = 1; p <= pages; ++p)
    for (const QString& heading : kStandard)
      for (const QString& piece : piecesOf(heading))
        EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                                [&](const PdfWord& w) { return w.page == p && w.text == piece; }))
            << "page " << p << ": " << piece.toStdString();
  ASSERT_GT(rule.personPages, 0);
  EXPECT_LE(pages, rule.personPages);
  EXPECT_LE(rule.printed.weighed(), rule.person.weighed())
      << rule.printed.lines << " lines past the first, " << rule.printed.broken << " cells broken; the person's "
      << rule.person.lines << ", " << rule.person.broken;
}

// The rates window's "Printare tabel" leaves the printer in portrait; Form1's Ctrl+P right
// after it prints the day's standard columns there.
TEST_F(PrintedCellsTest, FormOnesPrintRightAfterTheRatesTablePrintIsInPortraitAndWhole) {
  addOffers(68);
  showColumns(kStandard);
  RunningProgram program(kLargeScreen);
  offers(program.main());
  ASSERT_TRUE(ui::chooseMenuItem(ui::form<Form1>().xxxcursv));  // "Curs valutar"
  Form4& f4 = ui::form<Form4>();
  ASSERT_TRUE(settle(f4));
  ASSERT_TRUE(printReport([&] { ASSERT_TRUE(ui::chooseMenuItem(f4.zzzprintxxs)); }, dir.filePath("curs.pdf")));
  EXPECT_EQ(platform::reportPageLayout().orientation(), QPageLayout::Portrait);
  ASSERT_TRUE(ui::click(f4.Command55));  // its exit
  ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); }));
  Form1& f1 = ui::form<Form1>();
  ui::activate(&f1);
  ASSERT_TRUE(settle(f1));
  const QString pdf = dir.filePath("dupa_curs.pdf");
  ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, pdf)) << "no report window";
  keepForLooking(pdf, "dupa_curs");
  const QRectF paper = RenderedPage(pdf, 1).image().rect();
  EXPECT_LT(paper.width(), paper.height()) << "a portrait page";
  expectPrintedWhole(pdf, table, kStandard, fontSize, 68, {"2,469,135.78"});
}

// Where even the smallest letters cannot hold the columns (the agency's twenty on a
// portrait page: their amounts, dates and codes and their headings' words, which never
// break, reach past it), the print says that the table is too wide, names the first column
// that does not fit there (the columns before it fit at their narrowest: Lei, whose
// "12,345,678.90" never breaks) and opens no report; the message's advice then works: in
// landscape the same columns print, and so do fewer columns in portrait.
TEST_F(PrintedCellsTest, WhereTheSmallestLettersCannotHoldTheColumnsTheWidthMessageIsSaidAndItsAdviceWorks) {
  addOffers(40);
  showColumns(kTwenty);
  {
    RunningProgram program(kLargeScreen);
    Form1& f1 = offers(program.main());
    setare_orientare_imprimanta(1, 1);  // Portret
    boxes.expect(kTooWide + QString::fromUtf8("\r\nColoana 'Lei' nu încape în paginã!"), platform::vbOK, "STOP");
    EXPECT_FALSE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, dir.filePath("lat.pdf")));
    EXPECT_EQ(boxes.pending(), 0);

    setare_orientare_imprimanta(1, 2);  // Peisaj
    ui::activate(&f1);
    ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, dir.filePath("peisaj.pdf")));
    EXPECT_EQ(table.headings, kTwenty);
  }
  // Fewer columns, in portrait.
  showColumns(kStandard);
  resetProgramState();
  RunningProgram program(kLargeScreen);
  offers(program.main());
  setare_orientare_imprimanta(1, 1);
  ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, dir.filePath("portret.pdf")));
  EXPECT_EQ(table.headings, kStandard);
}

// An any price per m² (-1) shows in grid 1 and prints as "<ORICE>", as in the three
// prices: in the six price columns of the agency's offers, on the screen and on paper; on
// the screen "<ORICE>" stands at the right of its column, where the prices stand.
TEST_F(PrintedCellsTest, AnAnyPricePerSquareMetreShowsAndPrintsAsOriceLikeTheThreePrices) {
  addOffers(40);
  const QStringList prices = {"cod", "Lei", "USD", "EURO", "Lei/m²", "USD/m²", "EURO/m²"};
  showColumns(prices);
  RunningProgram program(kLargeScreen);
  Form2& f2 = searched(offers(program.main()));
  ASSERT_EQ(f2.Data1->recordset().recordCount(), 40);
  // The offers of any price per m²: codes A29861, A29867 … (every sixth from the sixth).
  int anyPerM2 = 0;
  for (int row = 0; row < f2.TDBGrid1->rowCount(); ++row) {
    const int i = f2.TDBGrid1->column("cod")->cellText(row).right(5).toInt() - 29856;
    SCOPED_TRACE(i);
    for (const char* column : {"Lei/m²", "USD/m²", "EURO/m²"}) {
      const QString shown = shownCell(*f2.TDBGrid1, row, QString::fromUtf8(column));
      if (i % 6 == 5) {
        EXPECT_EQ(shown, "<ORICE>") << column;
      } else {
        EXPECT_FALSE(shown.contains("ORICE") || shown.startsWith("-")) << column << " " << shown.toStdString();
      }
    }
    anyPerM2 += i % 6 == 5;
  }
  ASSERT_EQ(anyPerM2, 6);
  ASSERT_TRUE(settle(f2));
  for (const char* column : {"Lei", "USD", "EURO", "Lei/m²", "USD/m²", "EURO/m²"}) {
    SCOPED_TRACE(column);
    std::optional<ShownTextPlace> orice, price;
    for (int row : shownRows(*f2.TDBGrid1)) {
      const bool any = shownCell(*f2.TDBGrid1, row, QString::fromUtf8(column)) == "<ORICE>";
      std::optional<ShownTextPlace>& place = any ? orice : price;
      if (!place) place = shownTextPlace(*f2.TDBGrid1, row, QString::fromUtf8(column));
    }
    ASSERT_TRUE(orice && price) << "an any price and a price shown";
    EXPECT_NEAR(orice->fromRight, price->fromRight, 1) << "at the right, as the prices";
    EXPECT_GT(orice->fromLeft, orice->fromRight);
  }

  ui::activate(&f2);
  const QString pdf = dir.filePath("preturi.pdf");
  ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, pdf));
  keepForLooking(pdf, "preturi");
  ASSERT_EQ(table.headings, prices);
  EXPECT_EQ(brokenCells(pdf, table).join("\n").toStdString(), "");
  // On paper, each price column holds its "<ORICE>" cells; no price shows as -1.
  for (int c = 1; c < prices.size(); ++c) {
    const PrintedColumnRange& range = table.columns[static_cast<size_t>(c)];
    int orice = 0;
    for (const PdfWord& w : pdfWords(pdf)) {
      const bool inside = w.box.left() >= range.left - 0.5 && w.box.right() <= range.right + 0.5;
      if (!inside) continue;
      orice += w.text == "<ORICE>";
      EXPECT_FALSE(w.text.startsWith("-1")) << prices[c].toStdString();
    }
    EXPECT_EQ(orice, c <= 3 ? 8 : 6) << prices[c].toStdString();
  }
}

// Client dragged wide in grid 1 prints by one rule, whatever happened before the start:
// the print right after the drag and the print after a restart, the column still as wide
// on the screen, lay the page out alike, every column fitted.
TEST_F(PrintedCellsTest, AWidthDraggedInGridOnePrintsTheSameBeforeAndAfterARestart) {
  addOffers(12);
  showColumns(kTwenty);
  PrintedTable before;
  double beforeFont = 0;
  double dragged = 0;
  {
    RunningProgram program(kLargeScreen);
    Form2& f2 = searched(offers(program.main()));
    const int client = f2.TDBGrid1->column("Client")->index();
    f2.TDBGrid1->resizeColumnByUser(client, 12000);
    dragged = f2.TDBGrid1->column(client)->width();
    ui::activate(&f2);
    ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, dir.filePath("inainte.pdf")));
    EXPECT_EQ(brokenCells(dir.filePath("inainte.pdf"), table).join("\n").toStdString(), "");
    before = table;
    beforeFont = fontSize;
  }
  resetProgramState();
  RunningProgram program(kLargeScreen);
  Form2& f2 = searched(offers(program.main()));
  EXPECT_EQ(f2.TDBGrid1->column("Client")->width(), dragged) << "the width the user left on the screen";
  ui::activate(&f2);
  ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, dir.filePath("dupa.pdf")));
  EXPECT_EQ(fontSize, beforeFont);
  ASSERT_EQ(table.columns.size(), before.columns.size());
  for (size_t c = 0; c < before.columns.size(); ++c) {
    EXPECT_NEAR(table.columns[c].left, before.columns[c].left, 0.01) << c;
    EXPECT_NEAR(table.columns[c].right, before.columns[c].right, 0.01) << c;
  }
  const double right = platform::reportPageLayout().fullRectPoints().width() - 72;
  EXPECT_LE(table.columns.back().right, right + 0.5) << "fitted to the page";
}

// The browser's "&Printare" (the grid's own print, rows twice their line on the screen):
// on paper a row is as tall as its text, a line or the lines a phone list takes, and no
// cell breaks inside a word.
TEST_F(PrintedCellsTest, TheBrowsersPrintareGivesARowTheHeightOfItsText) {
  addOffers(30);
  showColumns({"data", "Tel client", "imobil", "cod", "Suprafata", "Lei", "EURO"});
  RunningProgram program(kLargeScreen);
  Form2& f2 = searched(offers(program.main()));
  ASSERT_EQ(f2.Data1->recordset().recordCount(), 30);

  PrintedTable grid;
  const QString pdf = dir.filePath("lista.pdf");
  bool previewed = false;
  platform::grid::setGridPreviewHook([&](platform::grid::DataGrid& g, platform::grid::GridPreviewWindow& w) {
    previewed = true;
    const platform::grid::GridPages& pages = w.pages();
    ASSERT_EQ(pages.bands.size(), 1u);
    double x = pages.area.left();
    for (int ci : pages.bands[0]) {
      const double width = pages.widths[static_cast<size_t>(ci)];
      grid.columns.push_back({twipsToPoints(x), twipsToPoints(x + width)});
      grid.headings << g.column(ci)->caption();
      QStringList texts;
      for (int r = 0; r < g.rowCount(); ++r) texts << g.column(ci)->cellText(r);
      grid.texts.push_back(texts);
      x += width;
    }
    EXPECT_TRUE(w.exportPdf(pdf));
  });
  ASSERT_TRUE(ui::click(f2.Command8));
  platform::grid::setGridPreviewHook({});
  ASSERT_TRUE(previewed);
  keepForLooking(pdf, "printare_browser");
  EXPECT_EQ(brokenCells(pdf, grid).join("\n").toStdString(), "");
  EXPECT_TRUE(pdfText(pdf).contains("AP 29863")) << "a code with a blank on one line";

  // The rows of the first page: the rules under them, and the height of a line of text.
  const RenderedPage page(pdf, 1);
  std::vector<PdfWord> codes;
  for (const PdfWord& w : pdfWords(pdf))
    if (w.page == 1 && ((w.text.startsWith("A2") && w.text.size() == 6) || w.text == "AP")) codes.push_back(w);
  ASSERT_GE(codes.size(), 20u);
  std::sort(codes.begin(), codes.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.top() < b.box.top(); });
  const double line = codes.front().box.height();
  std::vector<PdfWord> words;
  for (const PdfWord& w : pdfWords(pdf))
    if (w.page == 1) words.push_back(w);
  for (size_t i = 1; i < codes.size(); ++i) {
    // The lines of the row above: its words' rows (a phone list takes two).
    const double top = codes[i - 1].box.top(), next = codes[i].box.top();
    std::vector<double> tops;
    for (const PdfWord& w : words)
      if (w.box.top() >= top - 0.5 && w.box.top() < next - 0.5 &&
          std::none_of(tops.begin(), tops.end(), [&](double t) { return std::abs(t - w.box.top()) < 0.5 * line; }))
        tops.push_back(w.box.top());
    const double lines = static_cast<double>(tops.size());
    const double pitch = next - top;
    EXPECT_LT(pitch, (lines + 0.6) * line) << "row " << i << ": " << pitch << " points for " << lines << " lines of "
                                           << line;
    EXPECT_GT(pitch, lines * line) << "row " << i;
  }
  // Each row between its rules, no rule through its text.
  EXPECT_EQ(page.wordsOnRules(words, page.horizontalRules(100)).join("\n").toStdString(), "");
}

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

namespace {

// The pages of a printed PDF, read back.
int pagesOf(const QString& pdf) {
  int pages = 0;
  for (const PdfWord& w : pdfWords(pdf)) pages = std::max(pages, w.page);
  return pages;
}

// The words a column of the table prints, read back from the PDF (its heading's left out),
// that are not made of whole `values` ("<VANZARE>", "<VANZARE><INCHIRIERE>"), and how
// many times each value is read.
struct ValuesRead {
  QStringList pieces;
  std::map<QString, int> times;
};
ValuesRead valuesRead(const QString& pdf, const PrintedTable& table, const QString& heading, const QStringList& values) {
  ValuesRead out;
  const PrintedColumnRange& column = table.columns[static_cast<size_t>(table.headings.indexOf(heading))];
  for (const PdfWord& w : pdfWords(pdf)) {
    if (w.text == heading || w.box.left() < column.left - 1 || w.box.left() > column.right) continue;
    QString rest = w.text;
    for (const QString& v : values) out.times[v] += static_cast<int>(rest.count(v)), rest.remove(v);
    if (!rest.isEmpty()) out.pieces << w.text;
  }
  return out;
}

// The cells of a report's column, as its page prints them (wrapText in its slot), that
// break one of `values`.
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

// The widths search without the rule that keeps whole the values most rows hold, for as
// long as it lives.
struct HeldValuesBreakFreely {
  HeldValuesBreakFreely() { platform::setHeldValuesKeptWholeForTests(false); }
  ~HeldValuesBreakFreely() { platform::setHeldValuesKeptWholeForTests(true); }
};

}  // namespace

// The agency's eight hundred offers, the twenty columns in Peisaj and the twelve standard
// ones in Portret: the option values, which more than half of the rows hold ("<VANZARE>",
// "<INCHIRIERE>"), print whole in every row, read back from the PDF, and the list takes at
// most one page in twenty-five more than the same print with the widths searched without
// that rule (which breaks them).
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
    const PrintedTable printed = table;
    int brokenFreely = 0;
    {
      const HeldValuesBreakFreely freely;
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
    // Every option printed whole, as many times as the rows hold it.
    const ValuesRead read = valuesRead(pdf, printed, "Optiune", options);
    EXPECT_EQ(read.pieces.join(" ").toStdString(), "");
    const QStringList& texts = printed.texts[static_cast<size_t>(printed.headings.indexOf("Optiune"))];
    for (const QString& v : options) {
      const auto rows = std::count_if(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(v); });
      EXPECT_GT(rows, 400) << "more than half of the rows hold " << v.toStdString();
      EXPECT_EQ(read.times.count(v) ? read.times.at(v) : 0, rows) << v.toStdString() << " read back in every row";
    }
    EXPECT_GT(brokenFreely, 0) << "the search without the rule breaks them: the list weighs the rule";
    const int pages = pagesOf(pdf), without = pagesOf(free);
    EXPECT_LE(pages * 25, without * 26) << pages << " pages, without the rule " << without;
  }
}

// What an agent types into the entry panel of the offers window, read back from the
// database, prints with the day's offers: a phone list in the "+40" notation and a company
// "SC IMOBILIARE-2000-INVEST-GRUP SRL", then an address typed with dashes, in the standard
// columns in portrait and the twenty in landscape, every page read back whole.
TEST_F(PrintedCellsTest, TheRowsTypedIntoTheEntryPanelPrintInPortraitAndLandscape) {
  addOffers(60);
  showColumns(kTwenty);
  const struct {
    const char* client;
    const char* phones;
    const char* address;
  } typed[] = {{"SC IMOBILIARE-2000-INVEST-GRUP SRL", "+40722123456/+40744555666/+40721000111", "NR. 7"},
               {"POPESCU ION", "0722.123.456/0744.555.666", "STR.MIHAI-EMINESCU-NR.12-BL.A3-SC.B-ET.4-AP.45"}};
  {
    RunningProgram program(kLargeScreen);
    Form1& f1 = offers(program.main());
    const auto type = [](QWidget* box, const char* text) {
      box->setFocus();
      ui::pressKey(box, Qt::Key_A, Qt::ControlModifier);
      ui::pressKey(box, Qt::Key_Delete);
      ui::typeText(box, QString::fromUtf8(text));
      EXPECT_EQ(RecordFieldSet::text(box), QString::fromUtf8(text));
    };
    for (const auto& t : typed) {
      type(f1.Campuri->txtFields.at(0), t.client);
      type(f1.Campuri->txtFields.at(1), t.phones);
      type(f1.Campuri->txtFields.at(10), t.address);
      {
        // The option ticked as a loaded record ticks it.
        const QScopedValueRollback<bool> quiet(f1.expand_lista, false);
        ui::ListBox* optiune = f1.List1[9];
        for (int i = 0; i < optiune->listCount(); ++i) optiune->setChecked(i, optiune->list(i) == "VANZARE");
      }
      ASSERT_TRUE(ui::chooseMenuItem(f1.xxxada));  // "Adãugare"
      ASSERT_TRUE(waitUntil([&] { return !f1.Timer5->isEnabled(); }));
      // The row stored last, read back.
      const QString last = "select %1 from vanzari where ID = (select max(ID) from vanzari)";
      EXPECT_EQ(scalar(folder, last.arg("Client")).toString(), QString::fromUtf8(t.client));
      EXPECT_EQ(scalar(folder, last.arg("[Tel client]")).toString(), QString::fromUtf8(t.phones));
      EXPECT_EQ(scalar(folder, last.arg("adresa")).toString(), QString::fromUtf8(t.address));
    }
  }
  for (const auto& [columns, orientation] : {std::pair{kStandard, 1}, std::pair{kTwenty, 2}}) {
    SCOPED_TRACE(orientation);
    showColumns(columns);
    resetProgramState();
    RunningProgram program(kLargeScreen);
    offers(program.main());
    setare_orientare_imprimanta(1, static_cast<short>(orientation));
    const QString pdf = dir.filePath(QStringLiteral("tastate_%1.pdf").arg(orientation));
    ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, pdf)) << "printed, not refused";
    keepForLooking(pdf, QStringLiteral("tastate_%1").arg(orientation));
    // The typed rows leave most columns empty: the cells of the agency's rows at least.
    expectPrintedWhole(pdf, table, columns, fontSize, 60, {});
    for (const auto& t : typed)
      EXPECT_TRUE(std::any_of(table.texts[1].begin(), table.texts[1].end(),
                              [&](const QString& c) { return c == QString::fromUtf8(t.client); }));
  }
}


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
      ASSERT_EQ(table.headings, columns);
      EXPECT_GE(fontSize, platform::kSmallestPrintedFont);
      // Every cell read back is what the screen shows in that column, laid out whole (the
      // numbers of a slot with a format of its own, the 18th and 19th, in that format).
      PrintedTable shown = table;
      for (size_t k = 0; k < screen.size(); ++k)
        if (!ownFormat[k]) shown.texts[k] = screen[k];
      int cells = 0, filled = 0;
      EXPECT_EQ(brokenCells(pdf, shown, &cells).join("\n").toStdString(), "");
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

// A list of offers as the print lays it out on the page of the printer defaults, without
// its windows: the columns fitted (incadreaza_in_pagina) and placed, its pages, and each
// cell's text and lines at the widths it was given.
struct LaidOutList {
  int pages = 0;
  double fontSize = 0;
  std::vector<int> widths;                      // each column's, twips
  std::vector<QStringList> texts;               // [column][row]
  std::vector<std::vector<QStringList>> lines;  // [column][row]
  std::vector<double> room;                     // each column's width for its text, twips
  std::vector<QFont> fonts;
  long long rowLines() const {
    long long sum = 0;
    for (size_t row = 0; row < (texts.empty() ? 0 : static_cast<size_t>(texts[0].size())); ++row) {
      qsizetype tallest = 1;
      for (const auto& column : lines) tallest = std::max(tallest, column[row].size());
      sum += tallest;
    }
    return sum;
  }
};
LaidOutList layOutList(const std::vector<QMap<QString, QVariant>>& offers, const QStringList& columns) {
  DataReport1& r = agencyListReport(offers, columns);
  const std::shared_ptr<const platform::RowSource> rows = r.dataSource;
  std::vector<coloana_raport> coloane = agencyListColumns(r, columns);
  optiuni_asezare optiuni;
  const double font = incadreaza_in_pagina(r, coloane, 8, optiuni);
  asezare_coloane_raport(r, coloane, font, optiuni);
  LaidOutList out;
  out.pages = platform::paginateReport(r, platform::reportPageLayout()).pageCount();
  out.fontSize = font;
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
  DataReport1::release();
  return out;
}

// The words of a column (the pieces a line keeps whole) that some cell breaks, each with
// how many rows hold it; `skip` a row left out.
std::map<QString, int> brokenWords(const LaidOutList& list, size_t column, int skip = -1) {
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

}  // namespace

namespace {

// The cells of a list laid out that hold marks alone on a line beside a text of more (a
// phone's "/" or "," on a line of its own), each as "heading: line | line".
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

}  // namespace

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
// list takes no more lines than at its old widths with that value, so no more than one page
// more, and no word held by more than a tenth of the rows breaks that did not break before.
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
    EXPECT_LE(after.rowLines(), atOldWidths.rowLines()) << "lines before: " << old.rowLines();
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
