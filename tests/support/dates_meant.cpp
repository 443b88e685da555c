/*
 * Gathers the dates that input to a date box can stand for, beginning with the date held. Keys
 * build up typed_, and each partial text adds its date. A text of unknown shape clears known_,
 * which stops typed() and erased() until a fresh entry and lets shown() add dates instead.
 */
#include "support/dates_meant.h"

#include <QStringList>
#include <algorithm>

#include "support/screen_check.h"

namespace testing_support {

DatesMeant::DatesMeant(const QDate& held) { meant_.insert(held); }

void DatesMeant::read(const QString& text, const QDate& base) {
  const DateAsTyped r = dateAsAUserMeantIt(text, base);
  if (!r.known) {
    known_ = false;
    return;
  }
  if (r.date) meant_.insert(*r.date);
}

void DatesMeant::typed(QChar c, bool fresh, const QDate& base) {
  if (fresh) {
    typed_.clear();
    known_ = true;
  }
  if (!known_) return;
  typed_ += c;
  // With a base in June 2025, "3" adds 03/06/2025, "3/1" 03/01/2025 and "3/11" 03/11/2025; all
  // stay in the set.
  read(typed_, base);
}

void DatesMeant::erased(const QDate& base) {
  if (!known_) return;
  typed_.chop(1);
  if (!typed_.isEmpty()) read(typed_, base);
}

void DatesMeant::shown(const QString& text, const QDate& base) {
  if (known_) return;
  const DateAsTyped r = dateAsAUserMeantIt(text, base);
  if (r.known && r.date) meant_.insert(*r.date);
}

void DatesMeant::pasted(const QString& text, const QDate& base) {
  const DateAsTyped r = dateAsAUserMeantIt(text.trimmed(), base);
  if (r.known && r.date) meant_.insert(*r.date);
}

std::string DatesMeant::listed() const {
  QList<QDate> dates(meant_.begin(), meant_.end());
  std::sort(dates.begin(), dates.end());
  QStringList out;
  for (const QDate& d : dates) out << d.toString(QStringLiteral("dd/MM/yyyy"));
  return out.join(QStringLiteral(", ")).toStdString();
}

}  // namespace testing_support
