// The register's date box driven by seeded random sequences of a user's gestures, the rates
// typed beside it and "&Adaugare", every row it stores read back from `valute`.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QPointer>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

#include "platform/msgbox.h"
#include "platform/ui/input.h"
#include "platform/ui/shell.h"
#include "rates_support.h"
#include "support/dates_meant.h"
#include "support/screen_check.h"

using namespace rates_test;
using namespace testing_support;

namespace {

const QString kShortDate = QStringLiteral("dd/MM/yyyy");

// A rate as "&Adaugare" stores what its box shows: the number, or nothing (Null) for an empty
// box or one whose nearest whole number is 0.
QString storedRate(const QString& shown) {
  bool ok = false;
  const double v = shown.toDouble(&ok);
  if (!ok || std::lround(v) == 0) return QStringLiteral("Null");
  return QString::number(v, 'g', 10);
}

// The rows of `valute` by ID: the date and the rates as stored.
std::map<qlonglong, QString> registerRows(const testing_support::ProgramFolder& folder) {
  std::map<qlonglong, QString> rows;
  platform::db::Database db = folder.open();
  platform::db::Recordset rs = db.openRecordset(QStringLiteral("select ID, data, usd, euro from valute"));
  for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
    const QVariant usd = rs.value("usd"), euro = rs.value("euro");
    rows[rs.value("ID").toLongLong()] =
        rs.value("data").toDate().toString(kShortDate) + " | " +
        (usd.isNull() ? QStringLiteral("Null") : QString::number(usd.toDouble(), 'g', 10)) + " | " +
        (euro.isNull() ? QStringLiteral("Null") : QString::number(euro.toDouble(), 'g', 10));
  }
  return rows;
}

}  // namespace

// Seeded random sequences on the register: clicks on any part of the date box, on its button,
// on the rate boxes and on "&Adaugare"; digits (impossible ones too), separators, Tab,
// Shift+Tab, Backspace, Delete, the arrows, Ctrl+A, a date pasted, the wheel, Return, Return
// held, Alt+A from a rate box; the calendar with a day picked by its keys and Return, or a date
// typed over it. Every row stored holds a date the user meant, judged from the keys pressed and
// the days picked (typed whole or completed, picked, pasted, or the one held), and the rates
// the boxes showed; a date refused stores nothing; Esc on a date being typed drops it and the
// register stays open; what is typed after Tab goes into the rate box. A failing sequence is printed with its seed;
// TX_GESTURE_SEED, TX_GESTURE_FIRST and TX_GESTURE_SEQUENCES run others by hand,
// TX_GESTURE_PRINT prints each gesture made.
TEST_F(RatesTest, RandomGesturesStoreTheRatesOnADayMeantOnScreen) {
  Form4& f = open();
  ui::activate(&f);
  ASSERT_TRUE(hasTheKeyboard(f));
  ui::DatePicker* zi = f.Calendar1;
  // A gesture that closed the register ends its sequence there: nothing of the window is
  // touched after it (its controls are gone once the events run), the sequence is printed.
  const QPointer<Form4> registerShown(&f);
  const auto closed = [&] { return registerShown.isNull() || !ui::isLoaded<Form4>() || !registerShown->isVisible(); };
  auto* button = zi->findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  const auto fromEnvironment = [](const char* name, unsigned fallback) {
    const char* v = std::getenv(name);
    return v != nullptr ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : fallback;
  };
  const unsigned seed = fromEnvironment("TX_GESTURE_SEED", 20261215);
  const unsigned first = fromEnvironment("TX_GESTURE_FIRST", 0);
  const unsigned sequences = fromEnvironment("TX_GESTURE_SEQUENCES", 80);
  const bool print = std::getenv("TX_GESTURE_PRINT") != nullptr;  // each gesture as it is made

  QStringList messages;
  platform::setMessageBoxHook([&](const platform::MessageBoxCall& call) {
    messages << call.text;
    return platform::vbOK;
  });
  ui::setBeepHook([] {});
  struct Hooks {
    ~Hooks() {
      platform::setMessageBoxHook({});
      ui::setBeepHook({});
    }
  } hooks;

  const QString pastes[] = {"17/12/26", "31/11/2026", "5.9.2025", "abc"};
  const QString overTheCalendar[] = {"29.02.2028", "31.11.2026", "3.11.26", "17/12", "32/11/2026"};
  const QString dateCharacters = QStringLiteral("01234567890123456789012/./-/");
  const QString rateCharacters = QStringLiteral("0123456789.,");
  const std::vector<const char*> keys = {"{Tab}",  "{Tab}",  "{Shift+Tab}", "{Backspace}", "{Backspace}", "{Delete}",
                                         "{Left}", "{Right}", "{Home}",     "{End}",       "{Up}",        "{Down}",
                                         "{Ctrl+A}", "{Return}", "{Return}", "{Return}"};
  for (unsigned n = first; n < first + sequences; ++n) {
    SCOPED_TRACE(::testing::Message() << "TX_GESTURE_SEED=" << seed << " TX_GESTURE_FIRST=" << n);
    std::mt19937 random(seed + n);
    const auto below = [&](int k) { return static_cast<int>(random() % static_cast<unsigned>(k)); };
    const QDate held = QDate(2026, 12, 15).addDays(-below(60));
    ASSERT_GE(folder.open().execute("delete from valute where data > ?", {QDate(2024, 12, 31)}), 0);
    zi->setValue(held);
    f.Text1->setText(QString());
    f.Text2->setText(QString());
    f.Text1->setFocus();
    ui::processEvents();
    QStringList gestures;
    DatesMeant meant(held);
    std::string failure;
    const auto fail = [&](const std::string& what) {
      if (failure.empty()) failure = what;
    };
    const int length = 8 + below(14);
    bool tabbedOut = false;  // the last gesture was Tab out of the date box
    for (int g = 0; g < length && failure.empty(); ++g) {
      // The gestures stay around the date box: a keyboard that went on to the grid or the
      // other buttons is brought back by a click on the USD box.
      if (QWidget* w = QApplication::focusWidget(); w != zi && w != f.Text1 && w != f.Text2 && w != f.Command1) {
        gestures << QStringLiteral("{click on Text1}");
        mouseClick(*f.Text1);
      }
      QWidget* focus = QApplication::focusWidget();
      const QString shownBefore = zi->text();
      const std::optional<QDate> valueBefore = zi->value();
      const bool typingBefore = zi->isTyping();
      const QString usdBefore = f.Text1->text(), euroBefore = f.Text2->text();
      const std::map<qlonglong, QString> rowsBefore = registerRows(folder);
      messages.clear();
      QString gesture, pasted;
      int key = 0;
      const QDate base = valueBefore.value_or(held);
      // A character typed into the date box, the dates it may mean noted (see DatesMeant).
      const auto typeIntoTheDate = [&](QChar c) {
        const bool fresh = zi->text().isEmpty() || (zi->hasSelectedText() && zi->selectedText() == zi->text());
        const bool atTheEnd =
            fresh || (zi->isTyping() && !zi->hasSelectedText() && zi->cursorPosition() == zi->text().size());
        const QString textBefore = zi->text();
        tapOnTheKeyboard(c.unicode());
        if (closed()) return;
        if (zi->text() == textBefore && !zi->isTyping()) return;  // refused, shown nowhere
        if (!atTheEnd) meant.lostTrack();
        meant.typed(c, fresh, zi->value().value_or(base));
      };
      const int kind = below(1000);
      if (kind < 420) {
        const QString& from = focus == zi ? dateCharacters : rateCharacters;
        const QChar c = from[below(static_cast<int>(from.size()))];
        gesture = c;
        if (focus == zi) typeIntoTheDate(c);
        else tapOnTheKeyboard(c.unicode());
      } else if (kind < 440) {
        gesture = QStringLiteral("{Alt+A}");
        key = Qt::Key_A;
        tapOnTheKeyboard(Qt::Key_A, Qt::AltModifier);
        // "&Adaugare" is clicked a moment later, as its press is shown (or the date refused).
        waitUntil([&] { return registerRows(folder) != rowsBefore || !messages.isEmpty(); }, 1000);
      } else if (kind < 460 && focus == zi && typingBefore) {
        // Esc on a date being typed (or refused) drops it; the register stays open.
        gesture = QStringLiteral("{Esc}");
        typeOnTheKeyboard(gesture);
        if (!closed() && (zi->isTyping() || zi->value() != valueBefore))
          fail("Esc left the typing" + std::string(" at {Esc}"));
      } else if (kind < 760) {
        gesture = QString::fromLatin1(keys[static_cast<size_t>(below(static_cast<int>(keys.size())))]);
        key = gesture == "{Tab}" ? Qt::Key_Tab : gesture == "{Shift+Tab}" ? Qt::Key_Backtab
              : gesture == "{Return}" ? Qt::Key_Return : 0;
        const bool caretAtTheEnd = !zi->hasSelectedText() && zi->cursorPosition() == zi->text().size();
        typeOnTheKeyboard(gesture);
        if (closed()) {
        } else if (focus == zi && gesture == "{Backspace}") {
          if (zi->text().isEmpty()) meant.typed(u' ', true, base), meant.erased(base);
          else if (typingBefore && caretAtTheEnd) meant.erased(base);
          else meant.lostTrack();
        }
        if (!closed() && focus == zi && typingBefore &&
            (gesture == "{Left}" || gesture == "{Right}" || gesture == "{Home}" || gesture == "{End}"))
          meant.lostTrack();
      } else if (kind < 830) {
        const int at = below(11);
        gesture = QStringLiteral("{click on the date at %1}").arg(at);
        QPoint place(zi->width() / 2, zi->height() / 2);
        for (int x = 0; x < zi->width(); ++x)
          if (zi->cursorPositionAt(QPoint(x, zi->height() / 2)) == at) {
            place = QPoint(x, zi->height() / 2);
            break;
          }
        mouseClick(*zi, place);
        if (!closed() && zi->isTyping()) meant.lostTrack();  // the caret where the click landed
      } else if (kind < 890) {
        ui::TextBox* box = below(2) == 0 ? f.Text1 : f.Text2;
        gesture = QStringLiteral("{click on %1}").arg(box->objectName());
        mouseClick(*box);
      } else if (kind < 930) {
        gesture = QStringLiteral("{click on Adaugare}");
        mouseClick(*f.Command1);
      } else if (kind < 955) {
        pasted = pastes[below(static_cast<int>(std::size(pastes)))];
        gesture = QStringLiteral("{paste \"%1\" into the date}").arg(pasted);
        if (QApplication::focusWidget() == zi) {
          QApplication::clipboard()->setText(pasted);
          typeOnTheKeyboard(QStringLiteral("{Ctrl+V}"));
          if (!closed()) meant.pasted(pasted, base);
        } else {
          pasted.clear();
        }
      } else if (kind < 975) {
        gesture = QStringLiteral("{wheel}");
        wheelOver(*zi, below(2) == 0 ? 2 : -1);
      } else if (kind < 995) {
        // The calendar: Esc, a day picked with its arrows and Return, or a date typed over it.
        mouseClick(*button);
        const int how = below(3);
        gesture = how == 0 ? QStringLiteral("{calendar, Esc}") : QStringLiteral("{calendar");
        const QPointer<QWidget> popup = closed() ? nullptr : zi->calendarWidget()->window();
        if (popup && popup->isVisible()) {
          if (!waitUntil([&] { return popup->windowHandle() && popup->windowHandle()->isExposed(); }))
            fail("the calendar did not come up");
          if (how == 0) {
            keyOnTheKeyboard(Qt::Key_Escape, true);
            keyOnTheKeyboard(Qt::Key_Escape, false);
          } else if (how == 1) {
            QDate day = zi->value().value_or(QDate::currentDate());
            for (int k = below(3); k >= 0; --k) {
              const bool right = below(2) == 0;
              gesture += right ? QStringLiteral("{Right}") : QStringLiteral("{Up}");
              tapOnTheKeyboard(right ? Qt::Key_Right : Qt::Key_Up);
              day = day.addDays(right ? 1 : -7);
            }
            gesture += QStringLiteral("{Return}}");
            meant.picked(day);
            tapOnTheKeyboard(Qt::Key_Return);
          } else {
            const QString date = overTheCalendar[below(static_cast<int>(std::size(overTheCalendar)))];
            gesture += QStringLiteral(" \"%1\"}").arg(date);
            for (const QChar c : date) typeIntoTheDate(c);
          }
          if (!waitUntil([&] { return !popup || !popup->isVisible(); })) fail("the calendar stayed open");
          ui::processEvents();
        }
      } else {
        gesture = QStringLiteral("{Return held}");
        key = Qt::Key_Return;
        keyOnTheKeyboard(Qt::Key_Return, true);
        int presses = 0;
        struct Count : QObject {
          int* presses;
          bool eventFilter(QObject* obj, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && obj->isWindowType()) ++*presses;
            return false;
          }
        } count;
        count.presses = &presses;
        qApp->installEventFilter(&count);
        if (!waitUntil([&] { return presses >= 3; })) fail("the keyboard did not repeat Return held down");
        keyOnTheKeyboard(Qt::Key_Return, false);
        qApp->removeEventFilter(&count);
        ui::processEvents();
      }
      gestures << gesture;
      if (print && !closed())
        fprintf(stderr, "%s {%s} -> \"%s\" USD \"%s\" EURO \"%s\" keyboard %s\n", qPrintable(gesture),
                qPrintable(zi->value() ? zi->value()->toString(kShortDate) : QString()), qPrintable(zi->text()),
                qPrintable(f.Text1->text()), qPrintable(f.Text2->text()),
                QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none");
      const std::string at = " at " + gesture.toStdString();
      if (closed()) {
        fail("the register closed" + at);
        break;
      }
      meant.shown(zi->text(), zi->value().value_or(base));
      // A date refused: named by its message, nothing stored, the typed text selected in the box.
      bool refused = false;
      for (const QString& m : messages)
        if (m.startsWith(QStringLiteral("Data '"))) {
          refused = true;
          if (!pasted.isEmpty() && m != dateRefusedMessage(pasted))
            fail("\"" + m.toStdString() + "\" for \"" + pasted.toStdString() + "\"" + at);
        }
      if (refused && pasted.isEmpty() && !gesture.startsWith(QStringLiteral("{calendar")) &&
          messages.last() != dateRefusedMessage(zi->text()))
        fail("\"" + messages.last().toStdString() + "\" while the box shows \"" + zi->text().toStdString() + "\"" + at);
      const std::map<qlonglong, QString> rowsAfter = registerRows(folder);
      for (const auto& [id, row] : rowsAfter) {
        if (rowsBefore.count(id)) {
          if (rowsBefore.at(id) != row) fail("the row " + rowsBefore.at(id).toStdString() + " became " + row.toStdString() + at);
          continue;
        }
        // A row added: by "&Adaugare" alone, on the date shown when it ran, with the rates shown.
        if (refused && !gesture.startsWith(QStringLiteral("{calendar")))
          fail("a row " + row.toStdString() + " stored after the refusal" + at);
        if (key != Qt::Key_Return && key != Qt::Key_A && gesture != "{click on Adaugare}")
          fail("a row " + row.toStdString() + " stored" + at);
        const QDate day = QDate::fromString(row.section(QStringLiteral(" | "), 0, 0), kShortDate);
        if (!meant.allows(day))
          fail("stored " + row.toStdString() + " on a day nobody typed or picked; the dates meant: " + meant.listed() + at);
        const QString rates = " | " + storedRate(usdBefore) + " | " + storedRate(euroBefore);
        if (gesture != "{Return held}" && !row.endsWith(rates))
          fail("stored " + row.toStdString() + " where the window showed the rates" + rates.toStdString() + at);
      }
      // Tab left the date box for the USD box, where the rate typed next goes.
      if (tabbedOut && gesture.size() == 1 && gesture[0].isDigit() &&
          (f.Text1->text() != gesture || zi->text() != shownBefore))
        fail("the digit typed after Tab did not go into the USD box" + at);
      tabbedOut = focus == zi && !refused && key == Qt::Key_Tab;
      if (tabbedOut && QApplication::focusWidget() != f.Text1) fail("Tab did not leave the date for the USD box" + at);
    }
    if (!failure.empty()) {
      ADD_FAILURE() << failure << "\nreplay: TX_GESTURE_SEED=" << seed << " TX_GESTURE_FIRST=" << n
                    << " TX_GESTURE_SEQUENCES=1 (from " << held.toString(kShortDate).toStdString()
                    << "): " << gestures.join(u' ').toStdString();
      break;
    }
  }
}
