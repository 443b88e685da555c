#include "support/printed_list.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/grid_print.h"
#include "platform/report/report.h"
#include "platform/report/report_engine.h"
#include "support/pdf_pages.h"

namespace testing_support {

bool isMarkChar(QChar c) { return QStringLiteral("/,;-.").contains(c); }

namespace {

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

}  // namespace

// Whether the printed lines are the text whole, every line ending at a blank (not between
// two digits, inside a bracketed value too), between two bracketed values
// ("<COPOU><TATARASI>") or between two phones, or, where `wordBreaks` measures the piece
// wider than its column, inside it (at its own marks or between its letters): never inside
// an amount, a date or a time, nor before the marks after a number.
bool laidOutWhole(const QStringList& lines, const QString& text,
                  const std::function<bool(const QString&)>& wordBreaks) {
  const QString t = text.simplified();
  qsizetype p = 0;
  for (int k = 0; k < lines.size(); ++k) {
    if (k > 0) {
      if (!breakPlace(t, p) && (insideNumber(t, p) || !wordBreaks(pieceAt(t, p)))) return false;
      if (t[p] == ' ') ++p;
      // The marks after a number ("0722123456/", "0232 214 455 /") stay on its line.
      qsizetype before = p - 1;
      while (before >= 0 && t[before] == ' ') --before;
      if (p < t.size() && isMarkChar(t[p]) && before >= 0 && t[before].isDigit()) return false;
    }
    if (!QStringView(t).mid(p).startsWith(lines[k])) return false;
    p += lines[k].size();
  }
  return p == t.size();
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

namespace {

// Twips to points.
double points(double twips) { return twips / 20.0; }

// What a glyph keeps from the middle of a column rule, points: the rule's half width (a
// rule is half a point wide) and a stroke of the letters, half a point.
constexpr double kOffTheRule = 0.25 + 0.5;
// What the PDF's positions may differ by from the layout's, points.
constexpr double kSlack = 0.1;

// The letters of a report slot as the report draws them: a unit to the twip.
QFont slotLetters(const platform::ReportControl& c) {
  QFont f(c.fontName);
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(c.fontSize * 20.0))));
  f.setBold(c.bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// The width of a text in a column's letters, points.
double widthOf(const PrintedColumn& c, const QString& text) { return points(QFontMetricsF(c.font).horizontalAdvance(text)); }

// A word that is a number with the marks after it that stay on its line ("0722123456/"),
// or marks alone (the "/" standing after a phone): the number, without its marks (empty
// for marks alone); else null.
std::optional<QString> numberBeforeMarks(const QString& word) {
  qsizetype end = word.size();
  while (end > 0 && isMarkChar(word[end - 1])) --end;
  if (end == word.size()) return std::nullopt;
  if (end == 0) return QString();
  if (!word[end - 1].isDigit()) return std::nullopt;
  return word.left(end);
}

}  // namespace

PrintedList printedList(const platform::Report& report, const platform::ReportPages& pages) {
  PrintedList list;
  const platform::ReportSection& heads = report.section(2);
  const platform::ReportSection& values = report.section(3);
  double ruleBefore = -1;
  for (int k = 1; k <= 20; ++k) {
    const platform::ReportControl& h = heads.control(k);
    const platform::ReportControl& v = values.control(k);
    if (!h.visible || h.caption.isEmpty() || !v.visible) continue;
    PrintedColumn c;
    c.heading = h.caption;
    const double side = v.borderStyle != 0 ? 45 : 0;
    c.left = points(report.leftMargin + v.left + side);
    c.right = points(report.leftMargin + v.left + v.width - side - std::max(0, v.paddingRight));
    const platform::ReportControl& rule = values.control(k + 22);
    c.ruleLeft = ruleBefore;
    c.ruleRight = rule.visible && rule.borderStyle != 0 ? points(report.leftMargin + rule.left) : -1;
    ruleBefore = c.ruleRight;
    c.font = slotLetters(v);
    const int field = report.dataSource ? report.dataSource->fieldIndex(v.dataField) : -1;
    for (int row = 0; field >= 0 && row < report.dataSource->rowCount(); ++row)
      c.texts << platform::reportValueText(report.dataSource->value(row, field), v.format);
    list.columns.push_back(c);
  }
  for (size_t p = 0; p < pages.pages.size(); ++p)
    for (const platform::ReportBand& b : pages.pages[p])
      if (b.section == 3 && b.row >= 0)
        list.rows.push_back({b.row, static_cast<int>(p) + 1, points(report.topMargin + b.top),
                             points(report.topMargin + b.top + b.height)});
  return list;
}

PrintedList printedGrid(const platform::grid::DataGrid& grid, const platform::grid::GridPages& pages) {
  PrintedList list;
  if (pages.bands.empty()) return list;
  const std::vector<int>& band = pages.bands.front();
  const double scale = pages.fontScale;
  QFont letters = grid.cellFont();
  const double size = letters.pointSizeF() > 0 ? letters.pointSizeF() : letters.pixelSize() * 0.75;
  letters.setPixelSize(std::max(1, static_cast<int>(std::lround(size * scale * 20.0))));
  letters.setHintingPreference(QFont::PreferNoHinting);
  double x = pages.area.left();
  for (int ci : band) {
    const double w = pages.widths[static_cast<size_t>(ci)];
    PrintedColumn c;
    c.heading = grid.column(ci)->caption();
    // Each cell stands between its rules, one at each side.
    c.left = points(x), c.right = points(x + w);
    c.ruleLeft = points(x), c.ruleRight = points(x + w);
    c.font = letters;
    c.keptWhole = grid.column(ci)->keptWhole();
    for (int r = 0; r < grid.rowCount(); ++r) c.texts << grid.column(ci)->cellText(r);
    list.columns.push_back(c);
    x += w;
  }
  const platform::grid::PrintInfo& pi = grid.printInfo();
  for (size_t p = 0; p < pages.pages.size(); ++p) {
    const platform::grid::GridPage& page = pages.pages[p];
    if (page.band != 0) continue;
    double y = pages.area.top() + pages.headerHeight + pages.captionHeight;
    if (pi.repeatColumnHeaders || page.firstRow == 0) y += pages.headingHeights.front();
    for (int r = page.firstRow; r < page.firstRow + page.rows; ++r) {
      const double h = pages.rowHeights.front()[static_cast<size_t>(r)];
      list.rows.push_back({r, static_cast<int>(p) + 1, points(y), points(y + h)});
      y += h;
    }
  }
  return list;
}

QStringList printedListFaults(const QString& pdf, const PrintedList& list, int* cellsRead) {
  QStringList faults;
  if (cellsRead) *cellsRead = 0;
  if (list.columns.empty()) return faults;  // a list of no column prints no cell
  constexpr int kMostFaults = 40;
  const auto fault = [&](const QString& f) {
    if (faults.size() < kMostFaults) faults << f;
  };
  // The words of each row's cells, column by column.
  std::map<std::pair<int, size_t>, std::vector<PdfWord>> cells;
  std::map<int, std::vector<const PrintedRowBand*>> bandsOf;  // page: its rows
  for (const PrintedRowBand& b : list.rows) bandsOf[b.page].push_back(&b);
  for (const PdfWord& w : pdfWords(pdf)) {
    const auto page = bandsOf.find(w.page);
    if (page == bandsOf.end()) continue;
    const double middle = w.box.center().y();
    const auto band = std::find_if(page->second.begin(), page->second.end(),
                                   [&](const PrintedRowBand* b) { return middle >= b->top && middle <= b->bottom; });
    if (band == page->second.end()) continue;  // a heading, the title, a page number
    const PrintedRowBand& b = **band;
    const QString where = QStringLiteral("page %1, row %2").arg(w.page).arg(b.row + 1);
    // The column it starts in.
    size_t c = list.columns.size();
    for (size_t k = 0; k < list.columns.size(); ++k)
      if (w.box.left() >= list.columns[k].left - 1) c = k;
    if (c == list.columns.size()) {
      fault(QStringLiteral("%1: \"%2\" before the first column").arg(where, w.text));
      continue;
    }
    const PrintedColumn& col = list.columns[c];
    const QString at = QStringLiteral("%1, %2: \"%3\" at %4 to %5").arg(where, col.heading, w.text)
                           .arg(w.box.left(), 0, 'f', 2).arg(w.box.right(), 0, 'f', 2);
    if (w.box.top() < b.top - kSlack || w.box.bottom() > b.bottom + kSlack)
      fault(QStringLiteral("%1 reaches past its row (%2 to %3)").arg(at).arg(b.top, 0, 'f', 2).arg(b.bottom, 0, 'f', 2));
    if (w.box.left() < col.left - kSlack) fault(QStringLiteral("%1 starts before its column (%2)").arg(at).arg(col.left, 0, 'f', 2));
    // Past the text's end only a number's mark, the number ending there.
    const std::optional<QString> number = numberBeforeMarks(w.text);
    const double end = number ? w.box.left() + (number->isEmpty() ? 0 : widthOf(col, *number)) : w.box.right();
    if (end > col.right + kSlack) fault(QStringLiteral("%1 past its column's end (%2)").arg(at).arg(col.right, 0, 'f', 2));
    for (double rule : {col.ruleLeft, col.ruleRight})
      if (rule >= 0 && w.box.right() > rule - kOffTheRule + kSlack / 2 && w.box.left() < rule + kOffTheRule - kSlack / 2)
        fault(QStringLiteral("%1 on the rule at %2").arg(at).arg(rule, 0, 'f', 2));
    cells[{b.row, c}].push_back(w);
  }
  // Each cell's lines, read top to bottom, against its row's value.
  int read = 0;
  for (const PrintedRowBand& b : list.rows) {
    for (size_t c = 0; c < list.columns.size(); ++c) {
      const PrintedColumn& col = list.columns[c];
      const QString text = col.texts.value(b.row).simplified();
      const QString where = QStringLiteral("page %1, row %2, %3").arg(b.page).arg(b.row + 1).arg(col.heading);
      const auto it = cells.find({b.row, c});
      if (it == cells.end()) {
        if (!text.isEmpty()) fault(QStringLiteral("%1: \"%2\" not printed").arg(where, text));
        continue;
      }
      std::vector<PdfWord> words = it->second;
      std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& z) { return a.box.top() < z.box.top(); });
      std::vector<std::vector<PdfWord>> lines;
      for (const PdfWord& w : words) {
        if (lines.empty() || w.box.top() - lines.back().front().box.top() > w.box.height() / 2) lines.emplace_back();
        lines.back().push_back(w);
      }
      QStringList printed;
      for (std::vector<PdfWord>& line : lines) {
        std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& z) { return a.box.left() < z.box.left(); });
        QStringList texts;
        for (const PdfWord& w : line) texts << w.text;
        printed << texts.join(QLatin1Char(' '));
      }
      const double room = col.right - col.left;
      const bool whole = col.keptWhole ? printed == QStringList{text}
                                       : laidOutWhole(printed, text, [&](const QString& piece) {
                                           return widthOf(col, piece) > room - kSlack;
                                         });
      if (whole) ++read;
      else fault(QStringLiteral("%1: \"%2\" printed as \"%3\"").arg(where, text, printed.join(" | ")));
    }
  }
  if (cellsRead) *cellsRead = read;
  return faults;
}

}  // namespace testing_support
