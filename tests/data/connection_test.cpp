#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "data/location.h"
#include "data/program_state.h"
#include "support/fixture.h"

using testing_support::ProgramFolder;
using testing_support::SystemTest;

namespace {
const QString kCannotOpen = QStringLiteral("-2147467259");

class ConnectionTest : public SystemTest {
 protected:
  ConnectionTest() : SystemTest(ProgramFolder::Contents::Database) {}
};
}  // namespace

TEST_F(ConnectionTest, OpensTheDatabaseTheLocationNames) {
  EXPECT_EQ(test_conexiune(), "0");
  EXPECT_EQ(cale_baza_date, folder.dbPath());
  EXPECT_EQ(cale_imagini, folder.path() + "/imagini/");
  EXPECT_TRUE(conexiune_stabilita());
}

TEST_F(ConnectionTest, FailuresGiveTheCannotOpenNumber) {
  // A location naming a missing database; then a file that is not a database.
  ASSERT_TRUE(scrie_cale_db(folder.path() + "/db/lipsa.mdb"));
  EXPECT_EQ(test_conexiune(), kCannotOpen);
  EXPECT_FALSE(QFile::exists(folder.path() + "/db/lipsa.mdb")) << "the test never creates a file";

  QFile junk(folder.path() + "/db/text.mdb");
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a database at all, just some text");
  junk.close();
  ASSERT_TRUE(scrie_cale_db(junk.fileName()));
  EXPECT_EQ(test_conexiune(), kCannotOpen);

  // The callers' rule: the connection message, and the command stops.
  boxes.expect(QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!"), platform::vbOK,
               "Eroare de conectare");
  EXPECT_FALSE(conexiune_stabilita());
  EXPECT_EQ(boxes.shown().back().icon(), platform::vbCritical);
}

TEST_F(ConnectionTest, EmptyLocationFileCannotOpen) {
  QFile f(folder.path() + "/setari/source.src");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.close();
  EXPECT_EQ(test_conexiune(), kCannotOpen);
  EXPECT_EQ(cale_baza_date, QString());
}

TEST_F(ConnectionTest, MissingLocationFileUsesTheDefaultDatabase) {
  // Without the location file (or the whole settings folder) the test checks the default
  // local database and reports what really happened.
  ASSERT_TRUE(QFile::remove(folder.path() + "/setari/source.src"));
  EXPECT_EQ(test_conexiune(), "0");
  EXPECT_EQ(cale_baza_date, folder.path() + "/db/curenta.mdb");
  EXPECT_EQ(cale_imagini, folder.path() + "/imagini/");

  ASSERT_TRUE(QDir(folder.path() + "/setari").removeRecursively());
  ASSERT_TRUE(QFile::rename(folder.dbPath(), folder.path() + "/db/moved.mdb"));
  EXPECT_EQ(test_conexiune(), kCannotOpen);
  // Reading the location alone still gives the empty path.
  citeste_cale_db();
  EXPECT_EQ(cale_baza_date, QString());
}
