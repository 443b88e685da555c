#include "platform/format.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
// The program's language is Romanian: "mmm" and "mmmm" give the Romanian names.
const char* const kMonths[12] = {"ian", "feb", "mar", "apr", "mai", "iun",
                                 "iul", "aug", "sep", "oct", "noi", "dec"};
const char* const kMonthNames[12] = {"ianuarie", "februarie", "martie",     "aprilie",   "mai",       "iunie",
                                     "iulie",    "august",    "septembrie", "octombrie", "noiembrie", "decembrie"};
// Texts written before the names were Romanian still read as the same day.
const char* const kEnglishMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kEnglishMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};

// The month a name stands for (1..12), without regard to case; 0 for none. Romanian and
// English abbreviations and full names, and "sept".
int monthFromName(const QString& name) {
  if (name.compare(QLatin1String("sept"), Qt::CaseInsensitive) == 0) return 9;
  for (const char* const* table : {kMonths, kEnglishMonths, kMonthNames, kEnglishMonthNames})
    for (int m = 0; m < 12; ++m)
      if (name.compare(QLatin1String(table[m]), Qt::CaseInsensitive) == 0) return m + 1;
  return 0;
}

// Rounds half away from zero at the given decimals, working on the decimal text so that
// values such as 1.005 (stored a hair below) round as their shortest text shows.
QString fixedDigits(double value, int decimals) {
  // Qt's number texts use "." whatever the C library's numeric locale is (the program
  // never follows the system's regional settings).
  const double shortest = QString::number(std::fabs(value), 'g', 15).toDouble();
  QString s = QString::number(shortest, 'f', decimals + 3);
  // Manual half-away rounding of the decimal text at `decimals`.
  const int dot = s.indexOf('.');
  QString intPart = dot < 0 ? s : s.left(dot);
  QString frac = dot < 0 ? QString() : s.mid(dot + 1);
  const bool roundUp = frac.size() > decimals && frac.at(decimals) >= QChar('5');
  frac = frac.left(decimals);
  QString digits = intPart + frac;
  if (roundUp) {
    int i = digits.size() - 1;
    while (i >= 0) {
      if (digits[i] == '9') {
        digits[i] = '0';
        --i;
      } else {
        digits[i] = QChar(digits[i].unicode() + 1);
        break;
      }
    }
    if (i < 0) digits.prepend('1');
  }
  if (decimals == 0) return digits;
  return digits.left(digits.size() - decimals) + '.' + digits.right(decimals);
}
}  // namespace

QString Format(double value, const QString& pattern) {
  const int dot = pattern.indexOf('.');
  const QString intPat = dot < 0 ? pattern : pattern.left(dot);
  const QString fracPat = dot < 0 ? QString() : pattern.mid(dot + 1);
  const bool grouping = intPat.contains(',');
  const int minInt = intPat.count('0');
  const int decimals = fracPat.count('0') + fracPat.count('#');
  const int minDec = fracPat.count('0');

  QString digits = fixedDigits(value, decimals);
  const int d = digits.indexOf('.');
  QString ip = d < 0 ? digits : digits.left(d);
  QString fp = d < 0 ? QString() : digits.mid(d + 1);
  while (fp.size() > minDec && fp.endsWith('0')) fp.chop(1);
  // Leading zeros of the integer part are shown only as far as '0' asks.
  while (ip.size() > 0 && ip.startsWith('0')) ip.remove(0, 1);
  while (ip.size() < minInt) ip.prepend('0');
  bool isZero = true;
  for (QChar c : ip + fp)
    if (c != '0') isZero = false;
  if (grouping && ip.size() > 3) {
    QString g;
    int n = 0;
    for (int i = ip.size() - 1; i >= 0; --i) {
      g.prepend(ip[i]);
      if (++n % 3 == 0 && i > 0) g.prepend(',');
    }
    ip = g;
  }
  QString out = ip;
  if (!fp.isEmpty() || (dot >= 0 && minDec > 0)) out += '.' + fp;
  if (value < 0 && !isZero) out.prepend('-');
  return out;
}

QString monthAbbrev(int month) {
  if (month < 1 || month > 12) return QString();
  return QString::fromLatin1(kMonths[month - 1]);
}

QString monthName(int month) {
  if (month < 1 || month > 12) return QString();
  return QString::fromLatin1(kMonthNames[month - 1]);
}

namespace {
QString formatDateTime(const QDate& date, const QTime& time, const QString& pattern) {
  QString out;
  bool lastWasHour = false;
  int i = 0;
  const int n = pattern.size();
  auto run = [&](QChar c) {
    int j = i;
    while (j < n && pattern[j].toLower() == c) ++j;
    return j - i;
  };
  while (i < n) {
    const QChar c = pattern[i].toLower();
    if (c == 'd') {
      const int k = run('d');
      if (k >= 2) out += QString::asprintf("%02d", date.day());
      else out += QString::number(date.day());
      i += k;
      lastWasHour = false;
    } else if (c == 'y') {
      const int k = run('y');
      if (k >= 4) out += QString::asprintf("%04d", date.year());
      else out += QString::asprintf("%02d", date.year() % 100);
      i += k;
      lastWasHour = false;
    } else if (c == 'm') {
      const int k = run('m');
      if (lastWasHour && k <= 2) {
        out += k == 2 ? QString::asprintf("%02d", time.minute()) : QString::number(time.minute());
      } else if (k >= 4) {
        out += monthName(date.month());
      } else if (k == 3) {
        out += monthAbbrev(date.month());
      } else if (k == 2) {
        out += QString::asprintf("%02d", date.month());
      } else {
        out += QString::number(date.month());
      }
      i += k;
      lastWasHour = false;
    } else if (c == 'h') {
      const int k = run('h');
      out += k >= 2 ? QString::asprintf("%02d", time.hour()) : QString::number(time.hour());
      i += k;
      lastWasHour = true;
    } else if (c == 'n') {
      const int k = run('n');
      out += k >= 2 ? QString::asprintf("%02d", time.minute()) : QString::number(time.minute());
      i += k;
      lastWasHour = false;
    } else if (c == 's') {
      const int k = run('s');
      out += k >= 2 ? QString::asprintf("%02d", time.second()) : QString::number(time.second());
      i += k;
      lastWasHour = false;
    } else {
      out += pattern[i];
      // A separator between hour and minutes keeps the hour context.
      if (pattern[i] != ':') lastWasHour = false;
      ++i;
    }
  }
  return out;
}
}  // namespace

QString Format(const QDate& date, const QString& pattern) {
  return formatDateTime(date, QTime(0, 0), pattern);
}
QString Format(const QDateTime& dt, const QString& pattern) {
  return formatDateTime(dt.date(), dt.time(), pattern);
}
QString Format(const QTime& time, const QString& pattern) {
  return formatDateTime(QDate(1899, 12, 30), time, pattern);
}

QString generalNumber(double value) {
  if (value == 0) return QStringLiteral("0");
  QString s = QString::number(value, 'g', 15);
  if (s.contains('e')) {
    // Exponent form as the classic number text writes it: 1E+16, 1E-05.
    s.replace(QLatin1String("e"), QLatin1String("E"));
  }
  return s;
}

double Val(const QString& text) {
  QString digits;
  bool seenDot = false, seenDigit = false, seenExp = false;
  int i = 0;
  const int n = text.size();
  auto skipBlanks = [&] {
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  };
  skipBlanks();
  if (i < n && (text[i] == '-' || text[i] == '+')) {
    digits += text[i];
    ++i;
  }
  for (; i < n; ++i) {
    const QChar c = text[i];
    if (c == ' ' || c == '\t') continue;
    if (c.isDigit() && c.unicode() < 128) {
      digits += c;
      seenDigit = true;
    } else if (c == '.' && !seenDot && !seenExp) {
      digits += c;
      seenDot = true;
    } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && seenDigit && !seenExp) {
      // An exponent counts only when digits follow it.
      int j = i + 1;
      QString exp = QStringLiteral("e");
      if (j < n && (text[j] == '-' || text[j] == '+')) exp += text[j++];
      if (j < n && text[j].isDigit()) {
        seenExp = true;
        digits += exp;
        i = j - 1;
      } else {
        break;
      }
    } else {
      break;
    }
  }
  bool ok = false;
  const double v = digits.toDouble(&ok);
  return ok ? v : 0.0;
}

Decimal15 decimal15(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.14e", std::fabs(value));  // d.dddddddddddddde±x
  Decimal15 d;
  d.negative = value < 0;
  d.digits = QByteArray(text, 1);
  d.digits.append(text + 2, 14);
  d.exponent = std::atoi(std::strchr(text, 'e') + 1);
  return d;
}

double roundHalfEven(double value, int decimals) {
  if (!std::isfinite(value) || value == 0) return value;
  // The value is the decimal the program writes and reads back for it (15 significant
  // digits); a tie is a tie only when that decimal is one, however large the value.
  const Decimal15 d = decimal15(value);
  const QByteArray& digits = d.digits;
  const int exponent = d.exponent;
  // Digits kept: those of the whole part and the wanted decimals.
  const int kept = exponent + 1 + decimals;
  if (kept >= digits.size()) return value;
  if (kept < 0) return std::copysign(0.0, value);
  QByteArray whole = digits.left(kept);
  const QByteArray rest = digits.mid(kept);
  const QByteArray half = QByteArray("5") + QByteArray(rest.size() - 1, '0');
  const int against = std::strcmp(rest.constData(), half.constData());
  const bool odd = !whole.isEmpty() && (whole.back() - '0') % 2 == 1;
  if (against > 0 || (against == 0 && odd)) {
    int i = static_cast<int>(whole.size()) - 1;
    for (; i >= 0 && whole[i] == '9'; --i) whole[i] = '0';
    if (i < 0)
      whole.prepend('1');
    else
      whole[i] = static_cast<char>(whole[i] + 1);
  }
  if (whole.isEmpty()) whole = "0";
  const double r = std::strtod((whole + 'e' + QByteArray::number(-decimals)).constData(), nullptr);
  return value < 0 ? -r : r;
}

QString shortDate(const QDate& date) { return Format(date, QStringLiteral("dd/mm/yyyy")); }

std::optional<QDate> parseDate(const QString& input) {
  const QString text = input.trimmed();
  if (text.isEmpty()) return std::nullopt;
  // ISO first: yyyy-mm-dd (possibly followed by a time).
  if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
    QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    if (d.isValid()) return d;
  }
  QStringList parts = text.split(QRegularExpression(QStringLiteral("[/\\-. ]")), Qt::SkipEmptyParts);
  if (parts.size() < 3) return std::nullopt;
  bool okDay = false, okYear = false;
  const int day = parts[0].toInt(&okDay);
  int year = parts[2].left(4).toInt(&okYear);
  if (!okDay || !okYear) return std::nullopt;
  if (parts[2].size() <= 2) year += year < 30 ? 2000 : 1900;
  int month = 0;
  bool okMonth = false;
  month = parts[1].toInt(&okMonth);
  if (!okMonth) month = monthFromName(parts[1]);
  QDate d(year, month, day);
  if (!d.isValid()) return std::nullopt;
  return d;
}

}  // namespace platform
