// Which programs have a database open: the shared lock a connected program holds on the
// lock file beside the database, and the exclusive one a replacement takes. Another
// workstation stands here as another open file of the lock file with its own lock
// (testing_support::OtherWorkstationUse).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "db_fixture.h"
#include "platform/db/use_lock.h"
#include "support/other_workstation_use.h"

using namespace platform::db;
using testing_support::OtherWorkstationUse;

namespace {

class UseLockTest : public dbtest::DbTest {
 protected:
  void TearDown() override {
    releaseDatabaseUse();
    DbTest::TearDown();
  }
  // Whether another workstation could log in now (take the shared lock), and replace the
  // file (the exclusive one).
  bool anotherCouldConnect() const { return OtherWorkstationUse(path_, OtherWorkstationUse::Connected).held(); }
  bool anotherCouldReplace() const { return OtherWorkstationUse(path_, OtherWorkstationUse::Replacing).held(); }
};

}  // namespace

TEST_F(UseLockTest, AConnectedWorkstationKeepsTheDatabaseFromBeingReplaced) {
  EXPECT_EQ(useLockPath(path_), path_ + "-lock");
  {
    OtherWorkstationUse connected(path_, OtherWorkstationUse::Connected);
    ASSERT_TRUE(connected.held());
    ExclusiveUse replace(path_, true);
    EXPECT_FALSE(replace.taken());
    EXPECT_EQ(replace.error().number, kDatabaseInUse);
    // A replacement of the database as a target (a save to a folder) is refused alike.
    EXPECT_FALSE(ExclusiveUse(path_, false).taken());
  }
  ExclusiveUse replace(path_, true);
  EXPECT_TRUE(replace.taken()) << "free once the other workstation's program has ended";
  EXPECT_FALSE(anotherCouldConnect()) << "no login while the file is replaced";
}

TEST_F(UseLockTest, ALoginWhileTheDatabaseIsReplacedHoldsNothing) {
  {
    OtherWorkstationUse replacing(path_, OtherWorkstationUse::Replacing);
    ASSERT_TRUE(replacing.held());
    EXPECT_EQ(markDatabaseInUse(path_), UseMark::BeingReplaced);
    EXPECT_TRUE(databaseMarkedInUse().isEmpty());
  }
  EXPECT_EQ(markDatabaseInUse(path_), UseMark::Held);
  EXPECT_EQ(databaseMarkedInUse(), path_);
  EXPECT_EQ(markDatabaseInUse(path_), UseMark::Held) << "marked again: still held";
  EXPECT_TRUE(anotherCouldConnect()) << "many workstations are connected at once";
  EXPECT_FALSE(anotherCouldReplace());
  releaseDatabaseUse();
  EXPECT_TRUE(anotherCouldReplace());
}

TEST_F(UseLockTest, TheProgramsOwnMarkStepsAsideForItsOwnReplacement) {
  ASSERT_EQ(markDatabaseInUse(path_), UseMark::Held);
  {
    ExclusiveUse replace(path_, true);
    EXPECT_TRUE(replace.taken()) << "the workstation that restores is logged in itself";
    EXPECT_FALSE(anotherCouldConnect());
  }
  EXPECT_FALSE(anotherCouldReplace()) << "connected again after its replacement failed or was not made";
  EXPECT_TRUE(anotherCouldConnect());

  // Marking another database lets go of the first.
  const QString other = QFileInfo(path_).absolutePath() + "/alta.mdb";
  ASSERT_TRUE(createDatabase(other));
  EXPECT_EQ(markDatabaseInUse(other), UseMark::Held);
  EXPECT_TRUE(anotherCouldReplace());
}

TEST_F(UseLockTest, TheLockFileIsMadeOnlyBesideTheLiveDatabaseAsOpenAsIt) {
  const QString copy = QFileInfo(path_).absolutePath() + "/copie.mdb";
  ASSERT_TRUE(QFile::copy(path_, copy));
  {
    ExclusiveUse target(copy, false);
    EXPECT_TRUE(target.taken()) << "a file no program ever opened";
  }
  EXPECT_FALSE(QFileInfo::exists(useLockPath(copy))) << "no lock file left beside a copy";

  ASSERT_TRUE(QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::WriteGroup));
  ASSERT_EQ(markDatabaseInUse(path_), UseMark::Held);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(useLockPath(path_)).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u) << "every workstation that may write the database may lock it";
}
