// The register under another workstation's lock, a damaged page and a file that
// cannot be written: every failed read or write is said, the typed values stay and nothing
// changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/msgbox.h"
#include "rates_support.h"
#include "support/database_faults.h"

using namespace rates_test;
using testing_support::HeldWriteLock;
using testing_support::ReadOnlyDatabase;
using testing_support::ShortLockWait;

namespace {

const QString kBusy = QString::fromUtf8(
    "Baza de date este folositã acum de altã statie de lucru! Modificarea nu a fost salvatã. Încercati din nou!");
const QString kReadOnly = QString::fromUtf8(
    "Baza de date poate fi numai cititã (fisierul sau folderul ei nu permite scrierea)! Modificarea nu a fost "
    "salvatã.");
const QString kDamaged = QString::fromUtf8(
    "Baza de date este deterioratã! Modificarea nu a fost salvatã. Refaceti baza de date din copia de sigurantã!");

}  // namespace

// Each pass runs add, modify and delete against one kind of fault. The fault covers only the click
// and the checks on the form, and the stored rows are read back once it is gone.
TEST_F(RatesTest, FailedWritesAreReportedAndKeepWhatWasTyped) {
  ShortLockWait wait;
  const struct {
    const char* name;
    // A factory and not a ready fault, so the database stays usable until a block calls it. The
    // shared_ptr<void> still destroys the object as its real type, HeldWriteLock or
    // ReadOnlyDatabase.
    std::function<std::shared_ptr<void>()> fault;
    QString message;
    bool readable;  // the delete's confirmation comes first when the file can be read
  } faults[] = {
      {"write lock", [&] { return std::make_shared<HeldWriteLock>(folder); }, kBusy, false},
      {"read-only file", [&] { return std::make_shared<ReadOnlyDatabase>(folder); }, kReadOnly, true},
  };
  for (const auto& c : faults) {
    SCOPED_TRACE(c.name);
    Form4& f = open();
    {
      // Lives to the end of this block. The count below must run after that, or it would meet the
      // fault itself.
      auto fault = c.fault();
      // Add.
      f.Calendar1->setValue(kMar5);
      f.Text1->setText(QStringLiteral("4.95"));
      f.Text2->setText(QStringLiteral("5.1"));
      // Queued before the click, because the box comes up while Command1_Click is still running.
      boxes.expect(c.message, platform::vbOK, QStringLiteral("STOP"));
      f.Command1_Click();
      EXPECT_EQ(f.Text1->text(), QStringLiteral("4.95"));
      EXPECT_EQ(f.Text2->text(), QStringLiteral("5.1"));
      EXPECT_TRUE(f.Command1->isEnabled());
    }
    EXPECT_EQ(rowsOn(kMar5), 0);
    // Modify.
    takeRow(f, kFeb10);
    // The row is taken before the fault starts, while the register can still be read. The typed
    // 3.5 then differs from the stored 3.1, so the check after the block shows whether anything
    // was written.
    f.Text1->setText(QStringLiteral("3.5"));
    {
      auto fault = c.fault();
      boxes.expect(c.message, platform::vbOK, QStringLiteral("STOP"));
      f.Command2_Click();
      EXPECT_EQ(f.Text1->text(), QStringLiteral("3.5"));
      EXPECT_TRUE(f.Command2->isEnabled()) << "the edit state stays";
    }
    EXPECT_EQ(stored(kFeb10).first, QVariant(3.1));
    // Delete.
    takeRow(f, kFeb20);
    {
      auto fault = c.fault();
      // Under the write lock only the STOP box is expected. With the read-only file the question
      // comes first, and vbYes lets the delete go on to the write that fails.
      if (c.readable)
        boxes.expect(QString::fromUtf8("Confirmati stergerea cursurilor valutare din data de '20/feb/2024'?"),
                     platform::vbYes, QStringLiteral("INFO"));
      boxes.expect(c.message, platform::vbOK, QStringLiteral("STOP"));
      f.Command3_Click();
      EXPECT_TRUE(f.Command3->isEnabled());
    }
    EXPECT_EQ(rowsOn(kFeb20), 1);
    // Closes the register so the next fault begins with a fresh opening, not with this pass's
    // typed values.
    ui::unload<Form4>();
    ui::processEvents();
  }
}

TEST_F(RatesTest, ADamagedRegisterIsReportedNeverShownEmptyNorWritten) {
  Form4& f = open();
  // The damage comes after open(), since a register already damaged refuses to open, as the second
  // half checks.
  ASSERT_TRUE(testing_support::damageTable(folder, "valute"));
  f.Calendar1->setValue(kMar5);
  f.Text1->setText(QStringLiteral("4.95"));
  boxes.expect(kDamaged, platform::vbOK, QStringLiteral("STOP"));
  f.Command1_Click();
  EXPECT_EQ(f.Text1->text(), QStringLiteral("4.95"));
  ui::unload<Form4>();
  ui::processEvents();
  // Opened again on the damaged register: said so, and the window does not open empty.
  boxes.expect(QString::fromUtf8("Baza de date nu poate fi cititã: este deterioratã! Refaceti baza de date din "
                                 "copia de sigurantã!"),
               platform::vbOK, QStringLiteral("STOP"));
  Form4& g = ui::form<Form4>();
  g.show();
  EXPECT_FALSE(g.isLoaded());
  EXPECT_FALSE(g.isVisible());
}

TEST_F(RatesTest, UnderAnotherWorkstationsLockTheRegisterSaysItCannotBeReadNow) {
  ShortLockWait wait;
  HeldWriteLock lock(folder);
  // Without the lock really held, the register would have no reason to refuse, and the checks
  // below would prove nothing.
  ASSERT_TRUE(lock.held());
  boxes.expect(QString::fromUtf8(
                   "Baza de date nu poate fi cititã acum: este folositã de altã statie de lucru! Încercati din nou!"),
               platform::vbOK, QStringLiteral("STOP"));
  Form4& f = ui::form<Form4>();
  f.show();
  EXPECT_FALSE(f.isLoaded());
  EXPECT_FALSE(f.isVisible());
}
