// tarvexa_newdb on a new program folder: the databases get a key of their own, written to
// the settings file only its owner can read, never printed; an existing key file and an
// existing installation are left as they are.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/db/db_settings.h"
#include "platform/program_folder.h"

namespace {

using platform::db::Database;

class NewDatabaseTool : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    previousFolder = platform::programFolder();
    platform::setProgramFolder(dir.path());
  }
  void TearDown() override {
    platform::db::clearKeyCache();
    platform::setProgramFolder(previousFolder);
  }

  // Runs the tool on the temporary folder without a terminal; its output goes to `output`.
  int run() {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVEXA_ADMIN_PASSWORD", "primaParola");
    env.insert("TARVEXA_USER_PASSWORD", "altaParola");
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral(TARVEXA_NEWDB), {dir.path()});
    if (!p.waitForFinished(60000)) return -1;
    output = p.readAllStandardOutput() + p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  QString settingsPath() const { return dir.path() + "/setari/baza_date.ini"; }
  QString mainPath() const { return dir.path() + "/db/curenta.mdb"; }
  QByteArray settings() const {
    QFile f(settingsPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Whether a database opens with the key in force (the settings file, or the built-in
  // value without it); an open reads the file's schema, so a wrong key fails it.
  static bool opensWithKeyInForce(const QString& path) {
    platform::db::clearKeyCache();
    Database db;
    return db.open(path);
  }
  // The main database holds its two accounts.
  int accounts() const {
    Database db;
    return db.open(mainPath()) ? db.scalar("select count(*) from parola").toInt() : -1;
  }

  QTemporaryDir dir;
  QString previousFolder;
  QByteArray output;
};

TEST_F(NewDatabaseTool, ANewInstallationGetsAKeyOfItsOwnThatOnlyItsOwnerCanRead) {
  ASSERT_EQ(run(), 0) << output.constData();
  const QByteArray text = settings();
  const QRegularExpressionMatch key =
      QRegularExpression("^\\[baza_date\\]\\nparola=([A-Za-z0-9]{32})\\n$").match(QString::fromLatin1(text));
  ASSERT_TRUE(key.hasMatch()) << text.constData();
  EXPECT_FALSE(output.contains(key.captured(1).toLatin1())) << "the key is never printed";
  EXPECT_EQ(QFileInfo(settingsPath()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner |
                                                        QFile::WriteOwner),
            QFileDevice::Permissions()) << "nobody but the owner reads the key";

  EXPECT_TRUE(opensWithKeyInForce(mainPath()));
  EXPECT_EQ(accounts(), 2);
  EXPECT_TRUE(opensWithKeyInForce(dir.path() + "/db/strazi.mdb"));
  // The databases are not readable with the built-in value.
  ASSERT_TRUE(QFile::rename(settingsPath(), settingsPath() + ".away"));
  EXPECT_FALSE(opensWithKeyInForce(mainPath()));
  ASSERT_TRUE(QFile::rename(settingsPath() + ".away", settingsPath()));

  // A second run on the installation changes nothing.
  ASSERT_EQ(run(), 0) << output.constData();
  EXPECT_EQ(settings(), text);
  EXPECT_TRUE(opensWithKeyInForce(mainPath()));
}

TEST_F(NewDatabaseTool, AKeyFileAlreadyThereIsTheOneUsed) {
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/setari"));
  const QByteArray own = "[baza_date]\nparola=Cheia,noastra;2026\n";
  {
    QFile f(settingsPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(own);
  }
  ASSERT_EQ(run(), 0) << output.constData();
  EXPECT_EQ(settings(), own);
  EXPECT_TRUE(opensWithKeyInForce(mainPath()));
  Database db;
  EXPECT_TRUE(db.open(mainPath(), "Cheia,noastra;2026"));
}

TEST_F(NewDatabaseTool, AStreetsDatabaseAlreadyThereKeepsTheKeyInForce) {
  // The streets database of an earlier installation was made with the key in force then
  // (no key file): a new key would lock it out, so none is written.
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/db"));
  {
    QFile f(dir.path() + "/db/strazi.mdb");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("made earlier");
  }
  ASSERT_EQ(run(), 0) << output.constData();
  EXPECT_FALSE(QFileInfo::exists(settingsPath()));
  EXPECT_TRUE(opensWithKeyInForce(mainPath()));
}

}  // namespace
