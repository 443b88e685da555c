/*
 * Checks the conversions of platform/format.h in both directions: numbers and dates written by a
 * pattern, dates and leading numbers read from text, and rounding of halves to the even digit.
 * Where a test walks a table, its failure message names the row, so a new case is one more table
 * entry. The tests share no state and can run in any order. Two roundings stand side by side and
 * must not be mixed up: Format takes a half away from zero, roundHalfEven takes it to the even
 * digit.
 */
#include <gtest/gtest.h>

#include "platform/format.h"

using namespace platform;

struct NumberCase {
  double value;
  const char* pattern;
  const char* expected;
};

// A # drops a digit that is not needed and a 0 forces one, so zero gives ".00" under "#,###.00"
// but "0" under "#,##0". Rounding comes before grouping: 999.6 becomes 1000 and then "1,000".
TEST(Format, NumberPatterns) {
  const NumberCase cases[] = {
      {1234.5, "#,###.00", "1,234.50"},
      {0, "#,###.00", ".00"},
      {0.5, "#,###.00", ".50"},
      {1234567.891, "#,###.00", "1,234,567.89"},
      {-1500, "#,###.00", "-1,500.00"},
      {0, "###", ""},
      {42, "###", "42"},
      {12345, "###", "12345"},
      {0, "#,###", ""},
      {1234567, "#,###", "1,234,567"},
      {999.6, "#,###", "1,000"},
      {0, "#,##0", "0"},
      {1234, "#,##0", "1,234"},
      {0.5, "0.00", "0.50"},
      {3.14159, "0.00", "3.14"},
      {2.005, "0.00", "2.01"},  // shortest text rounds half away, as Format does
      {41.2345, "0.0000", "41.2345"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.expected)
        << c.value << " with " << c.pattern;
  }
}

// In these patterns mm is the month beside a day or year and the minutes after hh. Month names
// come out in Romanian and in lower case.
TEST(Format, DatePatterns) {
  const QDate d(2004, 3, 1);
  const QDateTime dt(QDate(2004, 12, 9), QTime(7, 5, 3));
  EXPECT_EQ(Format(d, "dd/mmm/yyyy"), "01/mar/2004");
  EXPECT_EQ(Format(d, "dd-mmm-yyyy"), "01-mar-2004");
  EXPECT_EQ(Format(d, "dd mmmm yyyy"), "01 martie 2004");
  EXPECT_EQ(Format(d, "mm/dd/yyyy"), "03/01/2004");
  EXPECT_EQ(Format(d, "dd-mm-yyyy"), "01-03-2004");
  EXPECT_EQ(Format(dt, "hh:mm:ss"), "07:05:03");
  EXPECT_EQ(Format(dt, "dd/mmm/yyyy"), "09/dec/2004");
  EXPECT_EQ(Format(QDate(2026, 5, 13), "dd/mmm/yyyy"), "13/mai/2026");
  EXPECT_EQ(Format(QDate(2026, 11, 13), "dd/mmm/yyyy"), "13/noi/2026");
  EXPECT_EQ(Format(QDate(), "dd/mmm/yyyy"), "00//0000") << "no day, no month name";
  EXPECT_EQ(shortDate(d), "01/03/2004");
}

TEST(Format, ReadingDates) {
  struct {
    const char* text;
    QDate expected;
  } cases[] = {
      {"01/mar/2004", QDate(2004, 3, 1)}, {"01-MAR-2004", QDate(2004, 3, 1)},
      {"13/mai/2026", QDate(2026, 5, 13)}, {"13/iun/2026", QDate(2026, 6, 13)},
      {"13/noi/2026", QDate(2026, 11, 13)}, {"13/ian./2026", QDate(2026, 1, 13)},
      {"13/sept./2026", QDate(2026, 9, 13)}, {"13 decembrie 2026", QDate(2026, 12, 13)},
      // Texts with the English months, written before, keep their day.
      {"01/Mar/2004", QDate(2004, 3, 1)}, {"13/May/2026", QDate(2026, 5, 13)},
      {"13/Nov/2026", QDate(2026, 11, 13)}, {"13/xyz/2026", QDate()},
      {"15/06/2010", QDate(2010, 6, 15)}, {"2010-06-15", QDate(2010, 6, 15)},
      {"29/Feb/2100", QDate()},           {"", QDate()},
      {"abc", QDate()},
  };
  for (const auto& c : cases) {
    const auto d = parseDate(QString::fromLatin1(c.text));
    // An empty result becomes an invalid QDate here, so rows expecting QDate() stand for text that
    // is no date, or for a day that does not exist: 2100 is not a leap year.
    EXPECT_EQ(d.value_or(QDate()), c.expected) << c.text;
  }
}

TEST(Format, GeneralNumberText) {
  EXPECT_EQ(generalNumber(0), "0");
  EXPECT_EQ(generalNumber(1500), "1500");
  EXPECT_EQ(generalNumber(41.25), "41.25");
  // The sum is 0.30000000000000004 as a double; the text must not show that tail.
  EXPECT_EQ(generalNumber(0.1 + 0.2), "0.3");
  EXPECT_EQ(generalNumber(-3.5), "-3.5");
  EXPECT_EQ(generalNumber(123456789012345.0), "123456789012345");
}

// Spaces are skipped even between digits, while a comma, a letter or a second point ends the
// number. An exponent without digits is ignored, so "7e" reads as 7.
TEST(Format, ValReadsTheLeadingNumber) {
  struct {
    const char* text;
    double expected;
  } cases[] = {
      {"123", 123},   {"  12.5abc", 12.5}, {"1,234", 1},   {"abc", 0},      {"", 0},
      {"-4.25", -4.25}, {"1 2 3", 123},    {".5", 0.5},    {"3.2.1", 3.2},  {"12e2", 1200},
      {"7e", 7},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(Format, HalfToEvenRounding) {
  EXPECT_DOUBLE_EQ(roundHalfEven(0.125, 2), 0.12);
  EXPECT_DOUBLE_EQ(roundHalfEven(0.375, 2), 0.38);
  EXPECT_DOUBLE_EQ(roundHalfEven(1.23456, 4), 1.2346);
  EXPECT_DOUBLE_EQ(roundHalfEven(2.5, 0), 2.0);
  EXPECT_DOUBLE_EQ(roundHalfEven(-0.125, 2), -0.12);
  EXPECT_DOUBLE_EQ(roundHalfEven(10.0, 2), 10.0);
  // A half is a half only when the value's decimal is one, however large the value.
  const struct {
    double value;
    int decimals;
    double expected;
  } cases[] = {
      {81892.81492184421, 2, 81892.81}, {90223.75491218221, 2, 90223.75}, {1000000.125, 2, 1000000.12},
      {2000000.375, 2, 2000000.38},     {12345678.494999, 2, 12345678.49}, {99999999.995, 2, 100000000.0},
      {10000000.005, 2, 10000000.0},    {-4000000.0051, 2, -4000000.01},   {0.5, 0, 0.0},
      {1.5, 0, 2.0},                    {1234567.89, 4, 1234567.89},       {0.004, 2, 0.0},
  };
  // Compared exactly, so the result must be the very double that the expected decimal gives. In
  // 99999999.995 the last kept digit is an odd 9, so the half goes up; in 10000000.005 it is an
  // even 0, so it stays.
  for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value, c.decimals), c.expected) << c.value;
}
