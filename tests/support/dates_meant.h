#pragma once
// The dates a user meant on a date box, judged from the keys pressed and the days picked,
// never from the text the box shows: for the seeded random gestures on a date box, whose
// commands may run only on a date the user typed whole or completed, picked in its calendar,
// pasted, or the one held when the sequence began.
//
//   testing_support::DatesMeant meant(held);
//   meant.typed(u'2', /*fresh=*/true, box.value());   // the box's whole text was selected
//   meant.picked(QDate(2026, 12, 24));                 // a day chosen in the calendar
//   EXPECT_TRUE(meant.allows(command.value)) << meant.listed();
//
// Every text typed so far in a typing (each character, or Backspace, one more) is read as a
// user means it (dateAsAUserMeantIt: the shapes users type most, a month or year not typed
// from the date held), and each date it gives is one the user may have meant: the typing may
// end there. A typing over a shape that reading does not know, or one typed over a part the
// keys chose (Left, Right, Home, End, a click in the text), is read from the text the box
// shows once the keys are known no longer (shown()).
#include <QDate>
#include <QSet>
#include <QString>
#include <optional>

namespace testing_support {

class DatesMeant {
 public:
  explicit DatesMeant(const QDate& held);
  // A character typed into the box (or over its open calendar, which closes and gives it to
  // the box): fresh when it starts a date (the box's whole text selected, or no typing under
  // way), else it goes on with the typing; base is the date the box holds then.
  void typed(QChar c, bool fresh, const QDate& base);
  // Backspace took back the last character typed.
  void erased(const QDate& base);
  // The keys no longer tell the text (a part chosen and typed over, a caret put by a click):
  // the typing is read from the text shown (shown()) until a date starts afresh.
  void lostTrack() { known_ = false; }
  bool known() const { return known_; }
  // The text the box shows, for a typing the keys no longer tell.
  void shown(const QString& text, const QDate& base);
  // A day picked in the calendar; a text pasted.
  void picked(const QDate& d) { meant_.insert(d); }
  void pasted(const QString& text, const QDate& base);
  // Whether a command may run on d (a date, never a Null one the user did not choose).
  bool allows(const std::optional<QDate>& d) const { return d && meant_.contains(*d); }
  // The dates meant so far, for a failure's message.
  std::string listed() const;

 private:
  void read(const QString& text, const QDate& base);
  QSet<QDate> meant_;
  QString typed_;
  bool known_ = true;
};

}  // namespace testing_support
