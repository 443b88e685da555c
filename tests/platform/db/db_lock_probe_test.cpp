// The question whether another process holds the engine's locks on a database file (asked
// before a file too damaged to open is replaced): the answer names another program's
// reader, and asking it leaves the locks of this process's own connections in place, as
// another program on the file meets them.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <functional>

#include "db_fixture.h"
#include "platform/db/backup.h"
#include "platform/db/database.h"
#include "platform/db/db_settings.h"

using platform::db::Database;

namespace {

class LockProbeTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    dbtest::DbTest::SetUp();
    tool_ = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    ASSERT_FALSE(tool_.isEmpty()) << "the sqlcipher shell (scripts/install-deps.sh) is needed";
  }

  // Another program takes the file for itself (an exclusive transaction, without waiting)
  // and lets it go: false when a lock held on the file refused it.
  bool anotherProgramTakesTheFile() const {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool_, {QStringLiteral("-bail"), path_});
    if (!p.waitForStarted()) return false;
    p.write("PRAGMA key = '" + platform::db::databasePassword().toUtf8() + "';\nBEGIN EXCLUSIVE;\nCOMMIT;\n");
    p.closeWriteChannel();
    if (!p.waitForFinished(10000)) {
      p.kill();
      p.waitForFinished();
      return false;
    }
    const QByteArray out = p.readAll();
    EXPECT_TRUE(p.exitCode() == 0 || out.contains("locked")) << out.toStdString();
    return p.exitCode() == 0;
  }

  QString tool_;
};

}  // namespace

TEST_F(LockProbeTest, AnotherProgramsReaderIsSeenAndThisProcesssOwnLocksStay) {
  Database db = openDb();
  createOffers(db);
  run(db, QStringLiteral("insert into vanzari (Client) values ('ION POP')"));
  ASSERT_TRUE(anotherProgramTakesTheFile()) << "nothing holds the file yet";

  // Another program reading the file, while this process holds it open too.
  {
    QProcess reader;
    reader.start(tool_, {path_});
    ASSERT_TRUE(reader.waitForStarted());
    reader.write("PRAGMA key = '" + platform::db::databasePassword().toUtf8() +
                 "';\nBEGIN;\nSELECT 'held', count(*) FROM vanzari;\n");
    QByteArray out;
    while (!out.contains("held") && reader.waitForReadyRead(10000)) out += reader.readAllStandardOutput();
    ASSERT_TRUE(out.contains("held"));
    EXPECT_TRUE(platform::db::lockedByAnotherProcess(path_));
    reader.closeWriteChannel();
    ASSERT_TRUE(reader.waitForFinished(10000));
  }
  EXPECT_FALSE(platform::db::lockedByAnotherProcess(path_));

  // A connection of this process reading or writing the file: its lock is not another
  // process's, and it still holds the file against another program after the question.
  const struct {
    const char* name;
    std::function<bool(Database&)> hold;
  } cases[] = {
      {"a read transaction",
       [](Database& d) {
         return d.execute(QStringLiteral("BEGIN")) >= 0 &&
                d.scalar(QStringLiteral("select count(*) from vanzari")).toInt() == 1;
       }},
      {"a write transaction",
       [](Database& d) {
         return d.beginImmediate() && d.execute(QStringLiteral("insert into vanzari (Client) values ('ANA DINU')")) == 1;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.hold(db)) << db.lastError().description.toStdString();
    EXPECT_FALSE(platform::db::lockedByAnotherProcess(path_));
    EXPECT_FALSE(anotherProgramTakesTheFile()) << "this process's lock was lost";
    EXPECT_TRUE(db.rollback());
    EXPECT_TRUE(anotherProgramTakesTheFile());
  }
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from vanzari")).toInt(), 1);
}
