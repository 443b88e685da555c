#pragma once
// Date boxes as a user types into them and reads them: a date typed after a click on the
// day, the whole text of a box's refusal, and the date a shown text stands for as a user
// means it, read apart from the box's own reading (tests/support/dates_meant.h judges the
// dates meant from the keys pressed and the days picked).
#include <QDate>
#include <QString>
#include <optional>

namespace platform::ui {
class DatePicker;
}  // namespace platform::ui

namespace testing_support {

// A date typed into a date box as a user types it: a click on the day's first digit, then
// the date on the keyboard, its digits and separators ("09122026", "03/11/2025"), each key
// given as keyboardKey gives it.
void typeDateAfterClick(platform::ui::DatePicker& box, const QString& typed);
// The whole text of the message with which a date box refuses a date that cannot be meant,
// typed or pasted as `typed` (its title "INFO", an exclamation).
QString dateRefusedMessage(const QString& typed);
// The date a text shown in a date box stands for as a user means it, read here by the shapes
// users type most (day, month and year with separators, a year of two or four digits, the
// digits alone, two for the day and the month), apart from the box's own reading, a month or year not typed from the date
// held: known, with its date, or with none when it cannot be meant (no such day, a year
// outside 1900-2100); not known for other shapes.
struct DateAsTyped {
  bool known = false;
  std::optional<QDate> date;
};
DateAsTyped dateAsAUserMeantIt(const QString& text, const QDate& held);

}  // namespace testing_support
