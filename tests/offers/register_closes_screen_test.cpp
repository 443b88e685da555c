// The rate register opened over the offers window by the window's toolbar button and closed by
// each of its ways out (Esc, "&Iesire", "I&nchide"), in the running program at 1600x1000 and
// 1024x768, the user typing on after a pause of none up to a second (before the close's step
// 350 ms later, and past it): the keys go on in the box worked in before the register opened,
// caret and text as left, never into the price that step would give the keyboard to. The
// offer stored by F9 afterwards is read back with its client and price.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QToolButton>
#include <functional>

#include "app/main_window.h"
#include "data/record_field_set.h"
#include "offers/offers_window.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "rates/rates_window.h"
#include "support/key_bursts.h"
#include "support/program_window.h"

namespace register_closes {

namespace ui = platform::ui;
using namespace testing_support;

// Today's rates: the offers window opens on today.
constexpr double kUsdToday = 4.6112, kEuroToday = 5.0321;
// The first key typed that long after the close (ms): at once, within the close's step put off
// to its timer, and past it and every other step of the program. The next key a quick typist's
// 100 ms later.
constexpr int kPauses[] = {0, 200, 400, 600, 1000};
constexpr int kPaceMs = 100;

std::string str(const QString& s) { return s.toStdString(); }

// A way out of the register, and the keys typed on after it.
struct Close {
  const char* name;
  std::function<void(Form4&, const QString& keys, int msPause)> closeAndTypeOn;
};
const Close kCloses[] = {
    {"Esc", [](Form4&, const QString& keys, int msPause) { typeOnRightAway("{Esc}" + keys, kPaceMs, msPause); }},
    {"Iesire", [](Form4& r, const QString& keys, int msPause) { clickAndTypeOn(*r.Command55, keys, kPaceMs, msPause); }},
    {"Inchide", [](Form4& r, const QString& keys, int msPause) { clickAndTypeOn(*r.Option1, keys, kPaceMs, msPause); }},
};

// The box worked in when the register opens: its text, the keys typed on after the close and
// what the box then holds; the offer's client and price as stored.
struct WorkedIn {
  const char* name;
  bool price;  // the price box itself (otherwise "Client")
  const char* before;
  const char* typed;
  const char* after;
};
const WorkedIn kBoxes[] = {
    {"Client", false, "ION", "54", "ION54"},
    {"the price", true, "4600", "0", "46000"},
};

class RegisterClosesInTheProgram : public ProgramScreenTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ProgramScreenTest::SetUp();
    platform::db::Database db = folder.open();
    ASSERT_GE(db.execute("delete from valute where data = ?", {QDate::currentDate()}), 0);
    ASSERT_EQ(db.execute("insert into valute (data, usd, euro) values (?, ?, ?)",
                         {QDate::currentDate(), kUsdToday, kEuroToday}),
              1);
  }

  static QWidget* price(Form1& f) { return f.Campuri->txtFields.at(23); }
  static QWidget* client(Form1& f) { return f.Campuri->txtFields.at(0); }
  static void settled(Form1& f) {
    EXPECT_TRUE(waitUntil([&] { return !f.Timer5->isEnabled() && !f.Timer4->isEnabled() && !f.Timer2->isEnabled(); }));
    EXPECT_TRUE(settle(f));
  }
  // A new offer in the panel, VANZARE in EURO, under the code; the box worked in holds its text.
  static void fill(Form1& f, const QString& cod, const WorkedIn& box) {
    ui::ListBox* l = f.List1[9];
    for (int i = 0; i < l->listCount(); ++i)
      if (l->list(i) == "VANZARE")
        for (int click = 0; click < 2 && !l->isChecked(i); ++click) l->setChecked(i, true);
    f.Campuri->Combo2->setText("EURO");
    RecordFieldSet::setText(price(f), box.price ? box.before : "46000");
    RecordFieldSet::setText(client(f), box.price ? "" : box.before);
    f.Combo1[2]->setText(cod);
    ui::leaveKeyboardAt(l);  // the list folds again as the keyboard leaves it
    ui::leaveKeyboardAt(f.Combo1[2]);
    ui::processEvents();
  }
};

TEST_P(RegisterClosesInTheProgram, KeysTypedAfterThePauseGoOnInTheBoxWorkedIn) {
  const Close& close = kCloses[GetParam()];
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    MDIForm1& m = program.main();
    ASSERT_TRUE(ui::chooseMenuItem(m.xxvz));  // "&Oferte"
    Form1& f = ui::form<Form1>();
    settled(f);
    for (const WorkedIn& box : kBoxes) {
      for (const int& pause : kPauses) {
        SCOPED_TRACE(std::string(box.name) + ", the first key " + std::to_string(pause) + " ms after the close");
        const QString cod = QStringLiteral("K%1%2%3%4")
                                .arg(QChar(close.name[1]).toUpper())
                                .arg(box.price ? 'P' : 'C')
                                .arg(&pause - kPauses)
                                .arg(size == kLargeScreen ? 'A' : 'B');
        fill(f, cod, box);
        QWidget* worked = box.price ? price(f) : client(f);
        clickOnTheControl(*worked);
        auto* edit = qobject_cast<QLineEdit*>(worked);
        ASSERT_NE(edit, nullptr);
        edit->end(false);  // the caret after what the user typed there
        Form4* opened = registerByTheToolbarButton(f);
        ASSERT_NE(opened, nullptr);
        Form4& r = *opened;
        ASSERT_TRUE(hasTheKeyboard(r));
        close.closeAndTypeOn(r, QString::fromLatin1(box.typed), pause);
        ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); })) << "the register closed";
        settled(f);
        EXPECT_EQ(str(RecordFieldSet::text(worked)), box.after);
        EXPECT_EQ(str(RecordFieldSet::text(price(f))), "46000");
        EXPECT_EQ(QApplication::focusWidget(), worked)
            << "the keyboard in " << (QApplication::focusWidget() ? str(QApplication::focusWidget()->objectName()) : "none");
        tapOnTheKeyboard(Qt::Key_F9);  // "Adãugare"
        settled(f);
        const QVariantList c = {cod};
        ASSERT_EQ(scalar(folder, "select count(*) from vanzari where cod = ?", c).toInt(), 1);
        EXPECT_EQ(str(scalar(folder, "select Client from vanzari where cod = ?", c).toString()),
                  box.price ? "" : box.after);
        EXPECT_NEAR(scalar(folder, "select EURO from vanzari where cod = ?", c).toDouble(), 46000, 0.001);
        EXPECT_NEAR(scalar(folder, "select Lei from vanzari where cod = ?", c).toDouble(), 46000 * kEuroToday, 0.006);
        if (HasFatalFailure()) return;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, RegisterClosesInTheProgram, ::testing::Range(0, static_cast<int>(std::size(kCloses))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kCloses[info.param].name); });

}  // namespace register_closes
