#include "support/date_boxes.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/ui/date_picker.h"
#include "support/keys_and_mouse.h"
#include "support/screen_internal.h"

namespace ui = platform::ui;

namespace testing_support {

void typeDateAfterClick(ui::DatePicker& box, const QString& typed) {
  // Between the day's two digits: where the caret goes for a click there.
  QPoint at;
  for (int x = 0; x < box.width() && at.isNull(); ++x)
    if (box.cursorPositionAt(QPoint(x, box.height() / 2)) == 1) at = QPoint(x, box.height() / 2);
  ASSERT_FALSE(at.isNull()) << "no place on the day in " << nameOf(&box).toStdString();
  mouseClick(box, at);
  ASSERT_TRUE(box.hasFocus()) << nameOf(&box).toStdString() << " took the click";
  // The digits and the separators "/", "." and "-" have the keys of their characters.
  for (const QChar c : typed) keyboardKey(c.unicode());
}

DateAsTyped dateAsAUserMeantIt(const QString& text, const QDate& held) {
  static const QRegularExpression dayMonthYear(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{1,4})$"));
  static const QRegularExpression dayMonth(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-]?$"));
  static const QRegularExpression day(QStringLiteral("^(\\d{1,2})[/.-]?$"));
  static const QRegularExpression digits(QStringLiteral("^(\\d\\d)(\\d\\d)(\\d\\d|\\d\\d\\d\\d)?$"));
  int d = 0, m = held.month(), y = held.year();
  QString year;
  if (auto r = dayMonthYear.match(text); r.hasMatch()) {
    d = r.captured(1).toInt();
    m = r.captured(2).toInt();
    year = r.captured(3);
  } else if (r = dayMonth.match(text); r.hasMatch()) {
    d = r.captured(1).toInt();
    m = r.captured(2).toInt();
  } else if (r = day.match(text); r.hasMatch()) {
    d = r.captured(1).toInt();
  } else if (r = digits.match(text); r.hasMatch()) {
    d = r.captured(1).toInt();
    m = r.captured(2).toInt();
    year = r.captured(3);
  } else {
    return {};
  }
  // A day above 31 or a month above 12 is not a shape read here (a date box reads "45" as
  // the 4th of May).
  if (d > 31 || m > 12) return {};
  if (!year.isEmpty()) y = year.size() == 2 ? year.toInt() + (year.toInt() < 30 ? 2000 : 1900) : year.toInt();
  const QDate date(y, m, d);
  if (!date.isValid() || y < 1900 || y > 2100) return {true, std::nullopt};
  return {true, date};
}

QString dateRefusedMessage(const QString& typed) {
  return QStringLiteral("Data '") + typed +
         QStringLiteral("' nu poate fi primitã! Se primesc datele care existã, între 01/01/1900 si 31/12/2100, "
                        "scrise zi/lunã/an: 03/11/2026, 3.11.26 sau 03112026.");
}

}  // namespace testing_support
