#include "platform/text_wrap.h"

#include <QPainter>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

namespace platform {

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Where a line may end in a paragraph, best first: at a blank between two words, between
// two bracketed values ("<COPOU><TATARASI>"), at a blank inside a bracketed value ("<STR.
// MIHAI EMINESCU>"), after a ",", "/" or ";" inside a piece typed without blanks
// ("0722123456/0744555666", "NR.12,BL.A3"); then inside a piece at its own marks (after a
// "/", ",", ";", "-" or ".", before a "+" that opens a number, at a blank between two
// digits: "0722-123-456", "STR.MIHAI-EMINESCU", "0722 123 456"); last, between two letters.
// Never inside a number that stays whole (wholeNumbers below).
enum Break : char {
  kNoBreak = 0,
  kBetweenLetters,
  kAtOwnMark,
  kAfterMark,
  kInsideValue,
  kBetweenValues,
  kBetweenWords,
};

bool isMark(QChar c) {
  return c == QLatin1Char('/') || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('-') ||
         c == QLatin1Char('.');
}

// The end of the run of marks that starts at i (i itself where none does).
qsizetype marksEnd(QStringView s, qsizetype i) {
  while (i < s.size() && isMark(s[i])) ++i;
  return i;
}

// Whether the marks from i stand alone between blanks, a word of their own ("POPESCU /
// MARIA", "0722 123 456 / 0744 555 666"), or at a paragraph's end after a blank.
bool isLoneMark(QStringView s, qsizetype i) {
  const qsizetype end = marksEnd(s, i);
  return end > i && (i == 0 || isBlank(s[i - 1])) && (end == s.size() || isBlank(s[end]));
}

// The amounts, dates, times and short numbers that never break, as whole texts: an amount
// "1,000,000.00", "125.000,00", "1 000 000", "72.5", "-1"; a run of up to fifteen digits (a
// phone "0722123456", "+40722123456"); a date "15/12/2026", "15.12.2026", "2026-12-15"; a
// time "10:30:00"; a number "12/3".
bool staysWhole(QStringView t) {
  // The runs of digits and the one mark after each: "1,000,000.00" is 1 , 000 , 000 . 00.
  struct Group {
    qsizetype digits = 0;
    bool zero = false;  // it starts with a 0
    QChar mark;         // after it (none after the last)
  };
  Group groups[8];
  int count = 0;
  qsizetype i = 0;
  const bool sign = !t.isEmpty() && (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-'));
  if (sign) ++i;
  while (i < t.size()) {
    if (count == 8) return false;
    Group& g = groups[count++];
    g.zero = t[i] == QLatin1Char('0');
    while (i < t.size() && t[i].isDigit()) ++g.digits, ++i;
    if (g.digits == 0) return false;
    if (i == t.size()) break;
    g.mark = t[i++];
    if (i == t.size()) return false;
  }
  if (count == 0) return false;
  const auto mark = [&](int k) { return groups[k].mark.unicode(); };
  const auto digits = [&](int k) { return groups[k].digits; };
  // An amount: a run of up to fifteen digits, with decimals after a "." or ","
  // ("72.5", "0.5"); thousands grouped by "," ("1,000,000.00"), "." ("125.000,00") or a
  // blank ("1 000 000").
  if (count == 1) return digits(0) <= 15;
  const int last = count - 1;
  if (count == 2 && (mark(0) == '.' || mark(0) == ',') && digits(0) <= 15 && (!groups[0].zero || digits(0) == 1))
    return true;
  for (const char16_t thousands : {u',', u'.', u' '}) {
    if (digits(0) > 3 || (thousands == u' ' && groups[0].zero)) continue;
    int k = 1;
    while (k < count && mark(k - 1) == thousands && digits(k) == 3) ++k;
    if (k == 1) continue;
    if (k == count) return true;
    const char16_t decimal = thousands == u',' ? u'.' : thousands == u'.' ? u',' : 0;
    if (k == last && (mark(k - 1) == decimal || (thousands == u' ' && (mark(k - 1) == '.' || mark(k - 1) == ','))))
      return true;
  }
  if (sign) return false;
  // A date "15/12/2026", "15.12.26", "2026-12-15"; a time "10:30", "10:30:00"; a number
  // "12/3".
  if (count == 3 && mark(0) == mark(1) && (mark(0) == '/' || mark(0) == '.' || mark(0) == '-') && digits(0) <= 2 &&
      digits(1) <= 2 && (digits(2) == 2 || digits(2) == 4))
    return true;
  if (count == 3 && mark(0) == '-' && mark(1) == '-' && digits(0) == 4 && digits(1) <= 2 && digits(2) <= 2) return true;
  if ((count == 2 || count == 3) && mark(0) == ':' && (count == 2 || mark(1) == ':') && digits(0) <= 2 &&
      digits(1) == 2 && (count == 2 || digits(2) == 2))
    return true;
  return count == 2 && mark(0) == '/' && digits(0) <= 3 && digits(1) <= 3;
}

// For each letter of a paragraph, the number that never breaks it belongs to (from 1), or
// 0: in a run of digits with the marks and blanks between them ("0722-123-456/0744",
// "12/10/2026 10:30:00", "1,000,000.00/2,000,000.00"), from each digit on, the longest
// such number that starts there. A "+" before a number belongs to it. A mark right after
// it ("0722123456/", "15/12/2026,"), or standing alone after it ("0232 214 455 / 0744"),
// does not: it stays on the number's line, hanging past the line's width where the line
// holds the number alone (breaksOf), so that the number is as wide as a column must be
// and its mark no wider.
std::vector<int> wholeNumbers(QStringView s) {
  const qsizetype n = s.size();
  std::vector<int> id(static_cast<size_t>(n), 0);
  if (std::none_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); })) return id;
  int next = 0;
  const auto isSign = [&](qsizetype at) {
    // A "-" before digits is a sign at the start or after a blank, not a hyphen.
    return s[at] == QLatin1Char('+') ||
           (s[at] == QLatin1Char('-') && (at == 0 || isBlank(s[at - 1]) || s[at - 1] == QLatin1Char('(')));
  };
  for (qsizetype i = 0; i < n;) {
    if (!s[i].isDigit()) {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < n) {
      if (s[end].isDigit()) ++end;
      else if ((isMark(s[end]) || s[end] == QLatin1Char(':') || isBlank(s[end])) && end + 1 < n &&
               s[end + 1].isDigit() && s[end - 1].isDigit())
        ++end;
      else break;
    }
    for (qsizetype p = i; p < end;) {
      if (!s[p].isDigit()) {
        ++p;
        continue;
      }
      const qsizetype from = p > 0 && isSign(p - 1) ? p - 1 : p;
      qsizetype to = -1;
      for (qsizetype e = end; e > p && to < 0; --e)
        if (s[e - 1].isDigit() && (e == end || !s[e].isDigit()) && staysWhole(s.mid(from, e - from))) to = e;
      if (to < 0) {
        // Digits past fifteen in a row: no number that stays whole.
        while (p < end && s[p].isDigit()) ++p;
        continue;
      }
      p = to;
      ++next;
      for (qsizetype k = from; k < to; ++k) id[static_cast<size_t>(k)] = next;
    }
    i = end;
  }
  return id;
}

// The digits of the number that stands beside position `from`, read from it backwards
// (`step` -1) or onwards (+1), a blank, "-" or "." between two of its digits counted as
// none and a "+" before it skipped: "0722 123 456", "0722-123-456" and "+40722123456"
// hold ten, eleven.
qsizetype digitsFrom(QStringView s, qsizetype from, int step) {
  qsizetype digits = 0;
  if (step > 0 && from < s.size() && s[from] == QLatin1Char('+')) ++from;
  for (qsizetype i = from; i >= 0 && i < s.size(); i += step) {
    if (s[i].isDigit()) ++digits;
    else if (!((isBlank(s[i]) || s[i] == QLatin1Char('-') || s[i] == QLatin1Char('.')) && i > 0 &&
               s[i - 1].isDigit() && i + 1 < s.size() && s[i + 1].isDigit()))
      break;
  }
  return digits;
}

// Whether a line may end after the mark at i, between the pieces of what is typed without
// blanks: ";" always; "," and "/" between two phones (six digits or more on both sides,
// "0722-123-456/0744-555-666", "+40722123456/+40744555666"), else where no digit stands
// beside them ("," also after a digit before letters: "NR.12,BL.A3"); "-" between two runs
// of six digits or more ("0722123456-0744555666"). Never inside an amount "1,000,000.00",
// a date "15/12/2026" or a number "12/3".
bool breaksAfterMark(QStringView s, qsizetype i) {
  if (i + 1 >= s.size() || isBlank(s[i + 1])) return false;  // a blank after it breaks there
  const QChar c = s[i];
  if (c == QLatin1Char(';')) return true;
  constexpr qsizetype kPhoneDigits = 6;
  const bool digitBefore = i > 0 && s[i - 1].isDigit();
  const bool digitAfter = s[i + 1].isDigit() || (s[i + 1] == QLatin1Char('+') && i + 2 < s.size() && s[i + 2].isDigit());
  if (c == QLatin1Char('-')) {
    qsizetype before = 0, after = 0;
    while (i - 1 - before >= 0 && s[i - 1 - before].isDigit()) ++before;
    while (i + 1 + after < s.size() && s[i + 1 + after].isDigit()) ++after;
    return before >= kPhoneDigits && after >= kPhoneDigits;
  }
  if (c != QLatin1Char(',') && c != QLatin1Char('/')) return false;
  if (digitBefore && digitAfter) return digitsFrom(s, i - 1, -1) >= kPhoneDigits && digitsFrom(s, i + 1, 1) >= kPhoneDigits;
  if (c == QLatin1Char(',')) return !digitAfter;
  return !digitBefore && !digitAfter;
}

// Whether a line may end before i at the piece's own marks: after a mark, or an "@" (of an
// e-mail), before a "+" that opens a number, at a blank between two digits.
bool breaksAtOwnMark(QStringView s, qsizetype i) {
  if (i <= 0 || i >= s.size()) return false;
  if (isBlank(s[i])) return s[i - 1].isDigit() && i + 1 < s.size() && s[i + 1].isDigit();
  if (isMark(s[i - 1]) || s[i - 1] == QLatin1Char('@')) return true;
  return s[i] == QLatin1Char('+') && i + 1 < s.size() && s[i + 1].isDigit();
}

// breaks[i]: a line may end before i (at the blank i, which is dropped, or before the "<"
// that opens the next value, or after the mark before i, which stays on the line), and
// how good a place it is.
std::vector<char> breaksOf(QStringView s, const std::vector<int>& whole) {
  const size_t n = static_cast<size_t>(s.size());
  std::vector<char> breaks(n, kNoBreak);
  std::vector<char> inside(n, 0);
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] != QLatin1Char('<')) continue;
    const qsizetype close = s.indexOf(QLatin1Char('>'), i + 1);
    if (close < 0) break;  // a "<" never closed is a letter like any other
    for (qsizetype k = i + 1; k < close; ++k) inside[static_cast<size_t>(k)] = 1;
    i = close;
  }
  bool marks = false;
  for (qsizetype i = 1; i < s.size(); ++i) {
    const size_t k = static_cast<size_t>(i);
    marks = marks || isMark(s[i]);
    // Inside a number that stays whole (a blank inside it too), and between the halves of
    // a letter outside the basic plane, no line ends.
    const int before = whole[k - 1];
    if (before != 0 && (whole[k] == before || (isBlank(s[i]) && i + 1 < s.size() && whole[k + 1] == before))) continue;
    if (s[i].isLowSurrogate()) continue;
    char kind = kBetweenLetters;
    if (s[i] == QLatin1Char('<') && s[i - 1] == QLatin1Char('>')) kind = kBetweenValues;
    else if (breaksAfterMark(s, i - 1)) kind = kAfterMark;
    else if (breaksAtOwnMark(s, i)) kind = kAtOwnMark;
    if (isBlank(s[i])) {
      qsizetype b = i - 1, a = i + 1;
      while (b >= 0 && isBlank(s[b])) --b;
      while (a < s.size() && isBlank(s[a])) ++a;
      if (b >= 0 && a < s.size() && s[b].isDigit() && s[a].isDigit()) kind = kAtOwnMark;
      else kind = inside[k] ? kInsideValue : kBetweenWords;
    }
    breaks[k] = kind;
  }
  // No line holds marks alone. A mark stays with the word or number it follows
  // ("0722123456/", "0722123456,", "IONESCU-"); marks that open a word go with the rest of
  // it (";0744"); marks standing alone between blanks stay with the number before them
  // ("0232 214 455 /"), else go with the word after them ("/ MARIA"), or, before a number
  // or at the paragraph's end, with the word before them ("POPESCU /"). After a number
  // they hang past the line where the line cannot hold them (addSegments).
  if (!marks && !(s.size() > 0 && isMark(s[0]))) return breaks;
  const auto glue = [&](qsizetype from, qsizetype to) {
    for (qsizetype k = std::max<qsizetype>(from, 1); k < to && k < s.size(); ++k) breaks[static_cast<size_t>(k)] = kNoBreak;
  };
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (!isMark(s[i])) continue;
    const qsizetype end = marksEnd(s, i);
    glue(isBlank(s[std::max<qsizetype>(i - 1, 0)]) ? i + 1 : i, end);
    if (isLoneMark(s, i)) {
      qsizetype b = i - 1, a = end;
      while (b >= 0 && isBlank(s[b])) --b;
      while (a < s.size() && isBlank(s[a])) ++a;
      const bool afterNumber = b >= 0 && whole[static_cast<size_t>(b)] != 0;
      const bool beforeWord = a < s.size() && whole[static_cast<size_t>(a)] == 0;
      if (!afterNumber && (b < 0 || beforeWord)) glue(end, a + 1);
      else if (b >= 0) glue(b + 1, end);
    } else if (i == 0 || isBlank(s[i - 1])) {
      glue(end, end + 1);
    }
    i = end - 1;
  }
  return breaks;
}

std::vector<char> breaksOf(QStringView s) { return breaksOf(s, wholeNumbers(s)); }

}  // namespace

namespace {

// The paragraphs of a text.
QStringList paragraphsOf(const QString& text) {
  if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) return {text};
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t.split(QLatin1Char('\n'));
}

// The pieces of a paragraph that wrapText keeps whole where it can (between the places
// better than a piece's own marks), each without the blanks at its ends.
template <typename Piece>
void forEachPiece(const QString& paragraph, const std::vector<char>& breaks, const Piece& piece) {
  qsizetype start = 0;
  for (qsizetype i = 0; i <= paragraph.size(); ++i) {
    const bool atBreak = i < paragraph.size() && breaks[static_cast<size_t>(i)] >= kAfterMark;
    if (i < paragraph.size() && !atBreak) continue;
    const bool atBlank = atBreak && isBlank(paragraph[i]);
    QStringView p = QStringView(paragraph).mid(start, i - start);
    while (!p.isEmpty() && isBlank(p.front())) p = p.mid(1);
    while (!p.isEmpty() && isBlank(p.back())) p.chop(1);
    if (!p.isEmpty()) piece(p);
    start = atBlank ? i + 1 : i;
  }
}

// The numbers of a paragraph with the marks that stay on their line after them
// ("0722123456/", "0232 214 455 /"), which hang past a line's width where the line holds
// the number alone.
template <typename Marked>
void forEachMarkedNumber(const QString& paragraph, const std::vector<int>& ids, const Marked& marked) {
  for (qsizetype i = 0; i + 1 < paragraph.size(); ++i) {
    const int id = ids[static_cast<size_t>(i)];
    if (id == 0 || ids[static_cast<size_t>(i + 1)] != 0) continue;
    qsizetype mark = i + 1;
    while (mark < paragraph.size() && isBlank(paragraph[mark])) ++mark;
    if (mark >= paragraph.size() || !isMark(paragraph[mark]) || (mark > i + 1 && !isLoneMark(paragraph, mark))) continue;
    qsizetype from = i;
    while (from > 0 && ids[static_cast<size_t>(from - 1)] == id) --from;
    marked(QStringView(paragraph).mid(from, marksEnd(paragraph, mark) - from).trimmed());
  }
}

// The numbers of a paragraph that never break, without the blanks at their ends.
template <typename Number>
void forEachWholeNumber(const QString& paragraph, const std::vector<int>& ids, const Number& number) {
  for (qsizetype i = 0; i < paragraph.size();) {
    const int id = ids[static_cast<size_t>(i)];
    qsizetype end = i + 1;
    while (end < paragraph.size() && ids[static_cast<size_t>(end)] == id) ++end;
    if (id != 0) number(QStringView(paragraph).mid(i, end - i).trimmed());
    i = end;
  }
}

// The widths of texts in one font, for the many texts a page fitting measures: each
// letter measured once, and each pair of letters side by side once (the kerning between
// them), a text as wide as the sum of its letters and its pairs, as the font lays out
// letters of the Latin alphabets, digits and marks. A text holding another letter (a mark
// that combines with the one before it, a letter the font may shape with its neighbours, a
// tab) is measured whole; so is every text of a font whose probes do not add up so.
class FontWidths {
 public:
  // The widths of the font of `fm`, kept for the next texts measured in it.
  static FontWidths& of(const QFontMetricsF& fm) {
    struct Kept {
      std::array<double, 8> key;
      std::unique_ptr<FontWidths> widths;
    };
    static std::vector<Kept> kept;
    // What tells the fonts apart: their metrics, and a kerned pair.
    const std::array<double, 8> key{fm.height(),       fm.ascent(),  fm.averageCharWidth(), fm.maxWidth(),
                                    fm.xHeight(),      fm.leading(), fm.horizontalAdvance(QLatin1Char('W')),
                                    fm.horizontalAdvance(QStringLiteral("AV"))};
    for (Kept& k : kept)
      if (k.key == key) return *k.widths;
    if (kept.size() >= 16) kept.erase(kept.begin());
    kept.push_back({key, std::make_unique<FontWidths>(fm)});
    return *kept.back().widths;
  }

  explicit FontWidths(const QFontMetricsF& fm) : fm_(fm) {
    letters_.fill(-1);
    for (const QString& probe : {QStringLiteral("AVATAR LTA"), QStringLiteral("0722 123 456/+40744.555"),
                                 QString::fromUtf8("ŞTEFAN-BUDIŞTEANU, Ţ.P.A ţăî"), QStringLiteral("Wo, Ty. P.A")})
      if (sum(probe) != fm_.horizontalAdvance(probe)) exact_ = false;
  }

  double width(QStringView s) {
    if (!exact_ || std::any_of(s.begin(), s.end(), [](QChar c) { return !byLetters(c); }))
      return fm_.horizontalAdvance(s.toString());
    return sum(s);
  }

 private:
  // A letter whose width adds up with its neighbours' in a Latin font.
  static bool byLetters(QChar c) { return c.unicode() >= 0x20 && c.unicode() < kLetters; }
  double letter(QChar c) {
    double& w = letters_[c.unicode()];
    if (w < 0) w = fm_.horizontalAdvance(c);
    return w;
  }
  // The pairs of the first letters met (most texts hold a few dozen) in a table, the others
  // in a hash.
  double pair(QChar a, QChar b) {
    const int ia = slot(a), ib = slot(b);
    if (ia >= 0 && ib >= 0) {
      float& k = table_[static_cast<size_t>(ia * kSlots + ib)];
      if (std::isnan(k)) k = static_cast<float>(kerning(a, b));
      return k;
    }
    const quint32 key = (quint32(a.unicode()) << 16) | b.unicode();
    auto it = pairs_.constFind(key);
    if (it == pairs_.constEnd()) it = pairs_.insert(key, kerning(a, b));
    return *it;
  }
  double kerning(QChar a, QChar b) {
    const QChar both[2] = {a, b};
    return fm_.horizontalAdvance(QString(both, 2)) - letter(a) - letter(b);
  }
  int slot(QChar c) {
    unsigned char& k = slots_[c.unicode()];
    if (k == 255 && used_ < kSlots) k = static_cast<unsigned char>(used_++);
    return k == 255 ? -1 : k;
  }
  double sum(QStringView s) {
    double w = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
      w += letter(s[i]);
      if (i > 0) w += pair(s[i - 1], s[i]);
    }
    return w;
  }

  static constexpr char16_t kLetters = 0x0300;  // the Latin alphabets, before the combining marks
  static constexpr int kSlots = 128;
  QFontMetricsF fm_;
  bool exact_ = true;
  std::array<double, kLetters> letters_;
  std::array<unsigned char, kLetters> slots_ = [] {
    std::array<unsigned char, kLetters> a;
    a.fill(255);
    return a;
  }();
  int used_ = 0;
  // Kernings are whole 64ths of a unit: a float holds them exactly.
  std::vector<float> table_ = std::vector<float>(kSlots * kSlots, std::numeric_limits<float>::quiet_NaN());
  QHash<quint32, double> pairs_;
};

// The widths of texts and letters in a font, each measured once; through the font's
// widths kept (FontWidths) where many texts are measured.
class Widths {
 public:
  explicit Widths(const QFontMetricsF& fm, FontWidths* font = nullptr)
      : fm_(fm), font_(font), blank_(fm.horizontalAdvance(QLatin1Char(' '))) {}
  double of(const QString& s) {
    if (font_) return font_->width(s);
    auto it = texts_.constFind(s);
    if (it == texts_.constEnd()) it = texts_.insert(s, font_ ? font_->width(s) : fm_.horizontalAdvance(s));
    return *it;
  }
  double of(QStringView s) {
    if (font_) return font_->width(s);
    // Looked up without a copy of the text.
    const QString key = QString::fromRawData(s.data(), s.size());
    auto it = texts_.constFind(key);
    if (it == texts_.constEnd()) it = texts_.insert(s.toString(), font_ ? font_->width(s) : fm_.horizontalAdvance(s.toString()));
    return *it;
  }
  double of(QChar c) {
    if (c.unicode() < 0x300) {
      double& w = ascii_[c.unicode()];
      if (w < 0) w = fm_.horizontalAdvance(c);
      return w;
    }
    auto it = letters_.constFind(c);
    if (it == letters_.constEnd()) it = letters_.insert(c, fm_.horizontalAdvance(c));
    return *it;
  }
  double blank() const { return blank_; }
  // What a line of `s` shows: trailing blanks take no room at a line's end.
  double line(QStringView s) {
    while (!s.isEmpty() && isBlank(s.back())) s.chop(1);
    return of(s);
  }

 private:
  const QFontMetricsF& fm_;
  FontWidths* font_;
  double blank_;
  QHash<QString, double> texts_;
  std::array<double, 0x300> ascii_ = [] {
    std::array<double, 0x300> a;
    a.fill(-1);
    return a;
  }();
  QHash<QChar, double> letters_;
};

using Segment = WrapModel::Segment;

// A paragraph split at every place a line may end before it breaks between letters, blanks
// left out: each segment measured, with the place before it (how good it is, 0 for the
// paragraph's first, which carries the width of the paragraph on one line; the blanks
// dropped there where a line ends), whether it is a number that never breaks, the width of
// its letters from its start, and where no line may end between them. A paragraph
// `keptWhole` is one segment, never broken.
void addSegments(QStringView paragraph, bool keptWhole, Widths& widths, std::vector<Segment>& out) {
  const qsizetype n = paragraph.size();
  Segment first;
  first.paragraph = widths.line(paragraph);
  qsizetype pos = 0;
  while (pos < n && isBlank(paragraph[pos])) ++pos;
  if (pos >= n || keptWhole) {
    // An empty paragraph is an empty line; a code stands whole.
    first.from = pos;
    first.to = n;
    while (first.to > first.from && isBlank(paragraph[first.to - 1])) --first.to;
    first.width = widths.of(paragraph.mid(first.from, first.to - first.from));
    first.whole = true;
    out.push_back(std::move(first));
    return;
  }
  const std::vector<int> ids = wholeNumbers(paragraph);
  const std::vector<char> breaks = breaksOf(paragraph, ids);
  bool firstOne = true;
  char kind = 0;
  int blanks = 0;
  while (pos < n) {
    if (isBlank(paragraph[pos])) {
      kind = std::max(kind, breaks[static_cast<size_t>(pos)]);
      ++blanks, ++pos;
      continue;
    }
    if (blanks == 0 && !firstOne) kind = breaks[static_cast<size_t>(pos)];
    qsizetype end = pos + 1;
    while (end < n && breaks[static_cast<size_t>(end)] < kAtOwnMark) ++end;
    Segment s = firstOne ? std::move(first) : Segment();
    s.from = pos;
    s.to = end;
    s.kind = firstOne ? 0 : kind;
    s.gap = firstOne ? 0 : blanks * widths.blank();
    const QStringView text = paragraph.mid(pos, end - pos);
    s.width = widths.of(text);
    const int id = ids[static_cast<size_t>(pos)];
    // A number that never breaks, with the marks after it (which hang past the line where
    // the line cannot hold them).
    qsizetype digits = end;
    while (digits > pos && ids[static_cast<size_t>(digits - 1)] != id &&
           (isMark(paragraph[digits - 1]) || isBlank(paragraph[digits - 1])))
      --digits;
    s.whole = id != 0 && std::all_of(ids.begin() + pos, ids.begin() + digits, [id](int k) { return k == id; });
    if (!s.whole) {
      double sum = 0;
      s.letters.reserve(static_cast<size_t>(text.size()));
      for (QChar c : text) s.letters.push_back(static_cast<float>(sum += widths.of(c)));
      for (qsizetype k = pos + 1; k < end; ++k)
        if (breaks[static_cast<size_t>(k)] == kNoBreak) {
          s.noCut.resize(static_cast<size_t>(end - pos), 0);
          s.noCut[static_cast<size_t>(k - pos)] = 1;
        }
    }
    out.push_back(std::move(s));
    firstOne = false;
    kind = 0;
    blanks = 0;
    pos = end;
  }
}

// Where the lines of a paragraph (segments [begin, end)) end in `width`, best place first:
// a line ends at the last place of the best kind before the first segment that does not
// fit, and a segment wider than the line breaks between its letters (as many as fit, one
// at least, no fewer than three left to the next line where it has that many, never
// inside a number that never breaks: before it where the line holds anything else, else
// after it); a number that never breaks stands whole on its line, with the mark right
// after it, which hangs past the width where the line cannot hold it. `line(segment, letter,
// segment, letter)` gets each line's start and end (an end at letter 0 is the start of
// that segment). `broken`: a line ended inside a piece (at its own marks or between its
// letters). The number of lines.
template <typename Line>
int breakLines(const std::vector<Segment>& s, size_t begin, size_t end, double width, bool& broken, Line&& line) {
  if (s[begin].paragraph <= width) {
    line(begin, size_t{0}, end, size_t{0});
    return 1;
  }
  int lines = 0;
  size_t i = begin, from = 0;
  while (i < end) {
    ++lines;
    const std::vector<float>& l = s[i].letters;
    double x = from == 0 ? s[i].width : l.back() - l[from - 1];
    // A line that ends where segment i does ends inside a piece where the place after
    // it is no better than a piece's own mark.
    const auto endsInside = [&] { return i + 1 < end && s[i + 1].kind < kAfterMark; };
    if (x > width) {
      if (s[i].whole || l.empty()) {
        if (endsInside()) broken = true;
        line(i, from, i + 1, size_t{0});
        ++i, from = 0;
        continue;
      }
      broken = true;
      const double start = from == 0 ? 0 : l[from - 1];
      size_t cut = static_cast<size_t>(
          std::upper_bound(l.begin() + static_cast<std::ptrdiff_t>(from), l.end(), static_cast<float>(start + width)) -
          l.begin());
      cut = std::max(cut, from + 1);
      constexpr size_t least = 3;
      if (l.size() - cut < least && cut - from > least) cut = std::max(from + least, l.size() - least);
      if (!s[i].noCut.empty()) {
        size_t back = cut;
        while (back > from && back < l.size() && s[i].noCut[back]) --back;
        if (back > from) cut = back;
        else
          while (cut < l.size() && s[i].noCut[cut]) ++cut;
      }
      if (cut >= l.size()) {
        if (endsInside()) broken = true;
        line(i, from, i + 1, size_t{0});
        ++i, from = 0;
      } else {
        line(i, from, i, cut);
        from = cut;
      }
      continue;
    }
    size_t k = i + 1;
    for (; k < end; ++k) {
      const double wider = x + s[k].gap + s[k].width;
      if (wider > width) break;
      x = wider;
    }
    if (k >= end) {
      line(i, from, end, size_t{0});
      break;
    }
    // The last place of the best kind before the segments i + 1 … k.
    size_t cut = i + 1;
    for (size_t j = i + 1; j <= k; ++j)
      if (s[j].kind >= s[cut].kind) cut = j;
    if (s[cut].kind < kAfterMark) broken = true;
    line(i, from, cut, size_t{0});
    i = cut, from = 0;
  }
  return lines;
}

}  // namespace

QStringList wholeNumbersOf(const QString& text) {
  QStringList out;
  for (const QString& paragraph : paragraphsOf(text))
    forEachWholeNumber(paragraph, wholeNumbers(paragraph), [&](QStringView n) { out << n.toString(); });
  return out;
}

double widestWord(const QString& text, const QFontMetricsF& fm) {
  double widest = 0;
  for (const QString& paragraph : paragraphsOf(text))
    forEachPiece(paragraph, breaksOf(paragraph),
                 [&](QStringView p) { widest = std::max(widest, fm.horizontalAdvance(p.toString())); });
  return widest;
}

MeasuredTexts measuredTexts(const QStringList& texts, bool keptWhole) {
  MeasuredTexts m;
  m.keptWhole = keptWhole;
  QSet<QString> numbers;
  QHash<QString, int> pieces;  // each piece's place in m.pieces
  QHash<QString, int> seen;            // a text met before: its place in m.texts
  // The pieces each text holds (text, place), each once; the text of each marked number.
  std::vector<std::pair<int, int>> piecesOfText;
  std::vector<int> markedOfText;
  std::vector<int> lineOfText;  // its place in m.lines, or -1
  size_t firstPiece = 0;        // the text met last's first
  const auto number = [&](const QString& n) {
    if (n.isEmpty() || numbers.contains(n)) return;
    numbers.insert(n);
    m.numbers << n;
  };
  // A piece of the text met last, into m.pieces once and its own once.
  const auto piece = [&](QStringView p) {
    auto it = pieces.constFind(QString::fromRawData(p.data(), p.size()));
    if (it == pieces.constEnd()) {
      it = pieces.insert(p.toString(), static_cast<int>(m.pieces.size()));
      m.pieces << it.key();
    }
    const int text = static_cast<int>(m.texts.size()) - 1;
    if (std::none_of(piecesOfText.begin() + static_cast<std::ptrdiff_t>(firstPiece), piecesOfText.end(),
                     [&](const auto& h) { return h.second == *it; }))
      piecesOfText.emplace_back(text, *it);
  };
  m.rows.reserve(static_cast<size_t>(texts.size()));
  seen.reserve(texts.size());
  for (const QString& text : texts) {
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); })) {
      m.rows.push_back(-1);
      continue;
    }
    if (const auto it = seen.constFind(text); it != seen.constEnd()) {
      // A text met before holds the same pieces.
      ++m.cells[static_cast<size_t>(*it)];
      m.rows.push_back(*it);
      continue;
    }
    const int place = static_cast<int>(m.texts.size());
    seen.insert(text, place);
    m.rows.push_back(place);
    m.texts << text;
    m.cells.push_back(1);
    firstPiece = piecesOfText.size();
    lineOfText.push_back(-1);
    if (keptWhole) {
      // A code is its one piece and a number.
      for (const QString& paragraph : paragraphsOf(text)) {
        const QString code = paragraph.trimmed();
        number(code);
        if (!code.isEmpty()) piece(code);
      }
      continue;
    }
    int count = 0;
    bool whole = false;  // the text is its one piece
    for (const QString& paragraph : paragraphsOf(text)) {
      const std::vector<int> ids = wholeNumbers(paragraph);
      forEachPiece(paragraph, breaksOf(paragraph, ids), [&](QStringView p) {
        ++count;
        whole = p.size() == text.size();
        piece(p);
      });
      forEachWholeNumber(paragraph, ids, [&](QStringView n) {
        if (!numbers.contains(QString::fromRawData(n.data(), n.size()))) number(n.toString());
      });
      forEachMarkedNumber(paragraph, ids, [&](QStringView n) {
        m.marked << n.toString();
        markedOfText.push_back(place);
      });
    }
    if (!(count == 1 && whole)) {
      lineOfText.back() = static_cast<int>(m.lines.size());
      m.lines << text;
    }
  }
  // The rows that hold each piece, each marked number and each text of more than one piece.
  m.pieceRows.assign(static_cast<size_t>(m.pieces.size()), 0);
  m.markedRows.assign(static_cast<size_t>(m.marked.size()), 0);
  m.lineRows.assign(static_cast<size_t>(m.lines.size()), 0);
  for (const auto& [t, p] : piecesOfText) m.pieceRows[static_cast<size_t>(p)] += m.cells[static_cast<size_t>(t)];
  for (size_t k = 0; k < markedOfText.size(); ++k) m.markedRows[k] = m.cells[static_cast<size_t>(markedOfText[k])];
  for (size_t t = 0; t < lineOfText.size(); ++t)
    if (lineOfText[t] >= 0) m.lineRows[static_cast<size_t>(lineOfText[t])] += m.cells[t];
  return m;
}

WrapModel::WrapModel(const MeasuredTexts& texts, const QFontMetricsF& fm, double pad)
    : pad_(pad), count_(texts.rows.size()) {
  // The rows weighed: every row, or as many spread evenly over a long list.
  const size_t count = texts.rows.size();
  const size_t weighed = std::min(count, kRowsWeighed);
  std::vector<int> place(static_cast<size_t>(texts.texts.size()), -1);  // each text's place here
  std::vector<qsizetype> kept;
  rows_.reserve(weighed);
  for (size_t i = 0; i < weighed; ++i) {
    const int t = texts.rows[weighed == count ? i : i * count / weighed];
    if (t >= 0 && place[static_cast<size_t>(t)] < 0) {
      place[static_cast<size_t>(t)] = static_cast<int>(kept.size());
      kept.push_back(t);
    }
    rows_.push_back(t >= 0 ? place[static_cast<size_t>(t)] : -1);
  }
  Widths widths(fm, &FontWidths::of(fm));
  texts_.reserve(kept.size());
  // Each piece once, and the pieces each text holds (each once).
  QHash<QString, int> pieceIds;
  std::vector<std::vector<int>> heldBy(kept.size());
  for (size_t at = 0; at < kept.size(); ++at) {
    const QString& text = texts.texts[kept[at]];
    Text model;
    model.cells = weighed == count ? texts.cells[static_cast<size_t>(kept[at])] : 0;
    std::vector<int>& own = heldBy[at];
    const auto hold = [&](QStringView piece, double width) {
      auto it = pieceIds.constFind(QString::fromRawData(piece.data(), piece.size()));
      if (it == pieceIds.constEnd()) {
        it = pieceIds.insert(piece.toString(), static_cast<int>(pieces_.size()));
        pieces_.push_back({width + pad_, 0});
      }
      if (std::find(own.begin(), own.end(), *it) == own.end()) own.push_back(*it);
    };
    for (const QString& paragraph : paragraphsOf(text)) {
      const size_t first = model.segments.size();
      addSegments(paragraph, texts.keptWhole, widths, model.segments);
      ++model.paragraphs;
      model.line = std::max(model.line, model.segments[first].paragraph);
      double piece = 0;
      size_t start = first;
      for (size_t i = first; i < model.segments.size(); ++i) {
        const Segment& s = model.segments[i];
        model.segment = std::max(model.segment, s.width);
        if (i != first && s.kind >= kAfterMark) {
          hold(QStringView(paragraph).mid(model.segments[start].from, model.segments[i - 1].to - model.segments[start].from),
               piece);
          start = i;
        }
        piece = (i == first || s.kind >= kAfterMark ? 0 : piece + s.gap) + s.width;
        model.piece = std::max(model.piece, piece);
      }
      if (start < model.segments.size() && model.segments[start].to > model.segments[start].from)
        hold(QStringView(paragraph).mid(model.segments[start].from, model.segments.back().to - model.segments[start].from),
             piece);
    }
    texts_.push_back(std::move(model));
  }
  if (weighed < count)
    for (int r : rows_)
      if (r >= 0) ++texts_[static_cast<size_t>(r)].cells;
  for (size_t at = 0; at < kept.size(); ++at) {
    for (int p : heldBy[at]) pieces_[static_cast<size_t>(p)].rows += texts_[at].cells;
    texts_[at].pieces = std::move(heldBy[at]);
  }
}

int WrapModel::lines(int text, double width, bool* broken) const {
  const Text& t = texts_[static_cast<size_t>(text)];
  const double room = std::max(1.0, width - pad_);
  bool breaks = false;
  int lines = 0;
  const auto none = [](size_t, size_t, size_t, size_t) {};
  for (size_t begin = 0; begin < t.segments.size();) {
    size_t end = begin + 1;
    while (end < t.segments.size() && t.segments[end].kind != 0) ++end;
    lines += breakLines(t.segments, begin, end, room, breaks, none);
    begin = end;
  }
  if (broken) *broken = breaks;
  return std::max(1, lines);
}

namespace {

// The widest of `widths` once the widest that together at most `few` rows hold are left
// out (`rows`: how many rows hold each; 0 with none left).
double widestHeld(const std::vector<double>& widths, const std::vector<int>& rows, long long few) {
  std::vector<size_t> order(widths.size());
  std::iota(order.begin(), order.end(), size_t{0});
  const auto wider = [&](size_t a, size_t b) { return widths[a] > widths[b]; };
  // Each holds one row at least: the answer is among the widest few + 1.
  const size_t top = std::min(order.size(), static_cast<size_t>(few) + 1);
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(top), order.end(), wider);
  long long seen = 0;
  for (size_t k = 0; k < top; ++k) {
    seen += k < rows.size() ? rows[order[k]] : 1;
    if (seen > few) return widths[order[k]];
  }
  return 0;
}

}  // namespace

TextWidths textWidths(MeasuredTexts& texts, const QFontMetricsF& fm, bool wholeNumbers) {
  FontWidths& font = FontWidths::of(fm);
  const auto widths = [&](const QStringList& list) {
    std::vector<double> w;
    w.reserve(static_cast<size_t>(list.size()));
    for (const QString& t : list) w.push_back(font.width(t));
    return w;
  };
  const std::vector<double> pieces = widths(texts.pieces), lines = widths(texts.lines);
  const std::vector<double> numbers = wholeNumbers ? widths(texts.numbers) : std::vector<double>{};
  const std::vector<double> marked = wholeNumbers ? widths(texts.marked) : std::vector<double>{};
  TextWidths w;
  for (double n : numbers) w.number = std::max(w.number, n);
  // The longest texts that one row in kFewRows holds, or fewer, steer nothing.
  const long long few = static_cast<long long>(texts.rows.size()) / kFewRows;
  w.marked = widestHeld(marked, texts.markedRows, few);
  w.word = std::max(w.number, widestHeld(pieces, texts.pieceRows, few));
  w.line = std::max(w.word, widestHeld(lines, texts.lineRows, few));
  // Letters of another size keep the texts' widths in proportion, to well within a tenth:
  // the texts narrower than nine tenths of the widest that steer cannot be it there.
  const auto keep = [](QStringList& texts, std::vector<int>* rows, const std::vector<double>& widths, double widest) {
    QStringList kept;
    std::vector<int> keptRows;
    for (size_t i = 0; i < widths.size(); ++i)
      if (widths[i] >= 0.9 * widest) {
        kept << texts[static_cast<qsizetype>(i)];
        if (rows && i < rows->size()) keptRows.push_back((*rows)[i]);
      }
    texts = kept;
    if (rows) *rows = std::move(keptRows);
  };
  keep(texts.pieces, &texts.pieceRows, pieces, w.word);
  if (wholeNumbers) {
    keep(texts.numbers, nullptr, numbers, w.number);
    keep(texts.marked, &texts.markedRows, marked, w.marked);
  }
  keep(texts.lines, &texts.lineRows, lines, w.line);
  return w;
}

QStringList wrapText(const QString& text, const QFontMetricsF& fm, double width) {
  QStringList out;
  if (text.isEmpty()) return out;
  Widths widths(fm);
  for (const QString& paragraph : paragraphsOf(text)) {
    if (paragraph.isEmpty() || widths.line(paragraph) <= width) {
      out << paragraph;
      continue;
    }
    std::vector<Segment> s;
    addSegments(paragraph, false, widths, s);
    bool broken = false;
    breakLines(s, 0, s.size(), width, broken, [&](size_t i, size_t from, size_t j, size_t to) {
      const qsizetype start = s[i].from + static_cast<qsizetype>(from);
      const qsizetype end = to > 0 ? s[j].from + static_cast<qsizetype>(to) : s[j - 1].to;
      QStringView line = QStringView(paragraph).mid(start, end - start);
      while (!line.isEmpty() && isBlank(line.back())) line.chop(1);
      out << line.toString();
    });
  }
  return out;
}

double wrappedHeight(const QStringList& lines, const QFontMetricsF& fm) {
  if (lines.isEmpty()) return 0;
  return lines.size() * fm.height() + (lines.size() - 1) * fm.leading();
}

void drawWrappedText(QPainter& p, const QRectF& rect, Qt::Alignment alignment, const QStringList& lines,
                     const QFontMetricsF& fm) {
  const double total = wrappedHeight(lines, fm);
  double y = rect.top();
  if (alignment & Qt::AlignBottom) y = rect.bottom() - total;
  else if (alignment & Qt::AlignVCenter) y = rect.top() + (rect.height() - total) / 2;
  const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
  for (const QString& line : lines) {
    const bool wider = fm.horizontalAdvance(line) > rect.width();
    p.drawText(QRectF(rect.left(), y, rect.width(), fm.height()),
               wider ? int(Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip) : int(h | Qt::AlignTop), line);
    y += fm.lineSpacing();
  }
}

}  // namespace platform
