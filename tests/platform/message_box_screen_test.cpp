// Message boxes as a user meets them on the screens of 1600x1000 and 1024x768 (under xcb
// with the window manager's frame): the key that leaves a box is spent there, its press
// and its release, so the window under the box never acts on it; a box without a title of
// its own shows the program's name; a message's dates, codes and paths are never broken
// across lines, its lines break at blanks only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <xcb/xcb.h>

#include "platform/msgbox.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "support/keys_and_mouse.h"
#include "support/modal_dialog.h"
#include "support/screen_check.h"
#include "support/screen_internal.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A window that sees the keys before its controls, as the sort window and the rate register
// do: Esc anywhere asks whether to leave; Enter let go in its text box is refused there, as
// a grid's key-up refuses a key; its button "&Sorteazã" checks the criteria.
class KeyWindow : public ui::Form {
 public:
  KeyWindow() {
    setObjectName("KeyWindow");
    setCaption(QStringLiteral("Criterii"));
    setKeyPreview(true);
    Text1 = ui::create<ui::TextBox>(client(), "Text1");
    ui::move(Text1, 120, 120, 3000, 330);
    connect(Text1, &ui::TextBox::KeyUp, this, [](int& code, int) {
      if (code == 13) platform::MsgBox(QStringLiteral("Enter nu are efect aici!"), platform::vbCritical, "STOP");
    });
    Command1 = ui::create<ui::CommandButton>(client(), "Command1");
    Command1->setText(u("&Sorteazã"));
    ui::move(Command1, 120, 600, 1500, 375);
    connect(Command1, &ui::CommandButton::Click, this, [] {
      platform::MsgBox(QStringLiteral("Nu ati ales nici o prioritate!"), platform::vbExclamation, "STOP");
    });
  }
  void Form_KeyDown(int& code, int) override {
    if (code == 27) platform::MsgBox(u("Trebuie selectat cel putin un criteriu!"), platform::vbInformation, "INFO");
  }
  ui::TextBox* Text1 = nullptr;
  ui::CommandButton* Command1 = nullptr;
};

// The window on the screen of the size, shown with the keyboard.
KeyWindow& shownOn(QSize size) {
  KeyWindow& w = ui::form<KeyWindow>();
  for (QScreen* s : QGuiApplication::screens())
    if (s->geometry().size() == size) {
      w.setScreen(s);
      w.move(s->geometry().topLeft() + QPoint(200, 150));
    }
  ui::setWidth(&w, 6000);
  ui::setHeight(&w, 2400);
  w.show();
  ui::activate(&w);
  return w;
}

class MessageBoxScreen : public ::testing::Test {
 protected:
  void TearDown() override {
    ui::unload<KeyWindow>();
    ui::processEvents();
  }
};

}  // namespace

// Esc opens a box over the window (its key preview), Enter let go in its text box opens
// another, Space on its button a third; each box, left by Return, by Esc or by Space on its
// button pressed and let go on the keyboard, tapped or held down 1.5 s (the keyboard repeats
// it meanwhile), stays closed: the key went to the box alone, neither its press handed on to
// the window (the window's Esc again), nor its repeats (blanks typed into the text box, the
// button pressed again), nor its release (the text box's Enter again, the button clicked).
TEST_F(MessageBoxScreen, TheKeyThatLeavesABoxIsSpentThere) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    KeyWindow& w = shownOn(size);
    ASSERT_TRUE(hasTheKeyboard(w));
    const struct {
      int opening;
      QWidget* control;  // has the keyboard
      const char* text;
    } boxes[] = {{Qt::Key_Escape, w.Text1, "Trebuie selectat cel putin un criteriu!"},
                 {Qt::Key_Return, w.Text1, "Enter nu are efect aici!"},
                 {Qt::Key_Space, w.Command1, "Nu ati ales nici o prioritate!"}};
    for (const auto& box : boxes) {
      box.control->setFocus();
      for (int closing : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space})
        for (int heldMs : {0, kKeyHeldMs}) {
          SCOPED_TRACE(std::string(box.text) +
                       (closing == Qt::Key_Return   ? ", left by Return"
                        : closing == Qt::Key_Escape ? ", left by Esc"
                                                    : ", left by Space") +
                       (heldMs > 0 ? " held" : " tapped"));
          w.Text1->clear();
          EXPECT_EQ(messageBoxesLeftByKey(w, box.opening, closing, heldMs).join(" / ").toStdString(), box.text);
          EXPECT_TRUE(box.control->hasFocus());
          EXPECT_EQ(w.Text1->text().toStdString(), "") << "the text box took the key";
        }
    }
    ui::unload<KeyWindow>();
  }
}

// Under X11: the X server gives the window under a message box the keyboard while the box still
// stands (the box answered by its key: the keyboard goes back to its owner before the box
// hides), and the box is gone before the window manager could act on the news: the window has
// the keyboard for the program too, and what the user types on reaches its text box, at each
// screen size.
TEST_F(MessageBoxScreen, TheWindowTheKeyboardWentBackToUnderABoxHasItOnceTheBoxIsGone) {
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) GTEST_SKIP() << "the X server's keyboard: under xcb only";
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    KeyWindow& w = shownOn(size);
    ASSERT_TRUE(hasTheKeyboard(w));
    w.Text1->setFocus();
    w.Text1->clear();
    {
      QMessageBox box(QMessageBox::Information, QStringLiteral("INFO"), u("Trebuie selectat cel putin un criteriu!"),
                      QMessageBox::Ok, &w);
      box.setWindowModality(Qt::ApplicationModal);
      box.show();
      ASSERT_TRUE(hasTheKeyboard(box));
      // The X server's keyboard to the window under the box; the program reads the news while
      // the box stands, and the box goes at once.
      xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(w.windowHandle()->winId()),
                          XCB_CURRENT_TIME);
      free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
      ui::processEvents();
      box.hide();
    }
    EXPECT_TRUE(hasTheKeyboard(w));
    typeOnTheKeyboard(QStringLiteral("12"));
    EXPECT_EQ(w.Text1->text().toStdString(), "12");
    ui::unload<KeyWindow>();
  }
}

// A box whose caller gives it no title shows the program's name in its title bar; its text
// breaks at blanks only, in lines that fit the box, so a date ("10/dec/2026!"), a code and a
// path stay whole on their line, at each screen size.
TEST_F(MessageBoxScreen, ABoxShowsTheProgramsNameAndBreaksItsTextAtBlanksOnly) {
  ASSERT_FALSE(QGuiApplication::applicationDisplayName().isEmpty());
  const struct {
    QString text;
    QString title;
    QStringList whole;
  } messages[] = {
      {u("Aceastã modificare va afecta pretul imobilelor introduse in data 10/dec/2026!\r\n"
         "Confirmati totusi aceastã modificare?"),
       "INFO",
       {"10/dec/2026!"}},
      {u("Codul 'T5-P1/BL.C4' este deja folosit în baza de date! Vezi data de 12/sep/2026."),
       "INFO",
       {"'T5-P1/BL.C4'", "12/sep/2026."}},
      {u("Caracterul ã nu poate fi folosit în adresa de localizare a bazei de date "
         "/home/agentia/Documente/Tarvexa-copie/db/curenta.mdb! Inlocuieste-l cu un alt caracter!"),
       QString(),
       {"/home/agentia/Documente/Tarvexa-copie/db/curenta.mdb!"}},
  };
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    shownOn(size);
    for (const auto& m : messages) {
      SCOPED_TRACE(m.text.toStdString());
      whileModal([&] { platform::MsgBox(m.text, platform::vbOKOnly, m.title); },
                 [&](QWidget* shown) {
                   auto* box = qobject_cast<QMessageBox*>(shown);
                   ASSERT_NE(box, nullptr);
                   EXPECT_EQ(box->windowTitle(), m.title.isEmpty() ? QGuiApplication::applicationDisplayName() : m.title);
                   EXPECT_TRUE(titleShownWhole(*box));
                   EXPECT_TRUE(frameOnScreen(*box));
                   const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                   ASSERT_NE(label, nullptr);
                   // Each line fits the label as it stands, so nothing breaks it further.
                   const QStringList lines = label->text().split(QLatin1Char('\n'));
                   const QFontMetrics fm(label->font());
                   for (const QString& line : lines)
                     EXPECT_LE(fm.horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
                   EXPECT_GT(lines.size(), 1) << "the text is long enough to break";
                   for (const QString& piece : m.whole) {
                     bool found = false;
                     for (const QString& line : lines) found = found || line.contains(piece);
                     EXPECT_TRUE(found) << piece.toStdString() << " is broken across lines";
                   }
                   // The text itself, its blanks and line breaks aside, is the message's.
                   EXPECT_EQ(label->text().simplified(), m.text.simplified());
                   saveScreenshot(QStringLiteral("message-box-%1-%2").arg(screenName(size)).arg(&m - messages));
                 },
                 [](QWidget* shown) { return static_cast<bool>(hasTheKeyboard(*shown)); });
    }
    ui::unload<KeyWindow>();
  }
}
