#include "platform/line_breaks.h"

namespace platform::wrapping {

qsizetype marksEnd(QStringView s, qsizetype i) {
  while (i < s.size() && isMark(s[i])) ++i;
  return i;
}

bool isLoneMark(QStringView s, qsizetype i) {
  const qsizetype end = marksEnd(s, i);
  return end > i && (i == 0 || isBlank(s[i - 1])) && (end == s.size() || isBlank(s[end]));
}

namespace {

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

}  // namespace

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

namespace {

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

}  // namespace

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

QStringList paragraphsOf(const QString& text) {
  if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) return {text};
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t.split(QLatin1Char('\n'));
}

}  // namespace platform::wrapping
