// tarvexa_newdb on a new program folder: the databases get a key of their own, written to
// the settings file only its owner can read, never printed; an existing key file and an
// existing installation are left as they are. An option, a folder that is not a program
// folder, or one whose location file names another database gets nothing written.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/db/database.h"
#include "data/location.h"
#include "platform/db/db_settings.h"
#include "platform/program_folder.h"

namespace {

using platform::db::Database;

class NewDatabaseTool : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(holdsTheProgram(dir.path()));
    previousFolder = platform::programFolder();
    platform::setProgramFolder(dir.path());
  }
  // A program folder holds the program, as an installation does.
  static bool holdsTheProgram(const QString& folder) {
    return QFile::link(QStringLiteral(TARVEXA_PROGRAM), folder + "/tarvexa");
  }
  // Every file and folder under a folder, by its path there.
  static QStringList entries(const QString& folder) {
    QStringList out;
    for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();)
      out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
  }
  void TearDown() override {
    platform::db::clearKeyCache();
    platform::setProgramFolder(previousFolder);
  }

  // Runs the tool (on the temporary folder unless told) without a terminal, in `workDir`
  // when given; its output goes to `output`.
  int run() { return run({dir.path()}); }
  int run(const QStringList& arguments, const QString& workDir = QString()) {
    QProcess p;
    if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVEXA_ADMIN_PASSWORD", "primaParola");
    env.insert("TARVEXA_USER_PASSWORD", "altaParola");
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral(TARVEXA_NEWDB), arguments);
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

TEST_F(NewDatabaseTool, AnOptionOrAFolderThatIsNoProgramFolderWritesNothing) {
  QTemporaryDir work;  // the current folder of the runs
  QTemporaryDir empty;
  ASSERT_TRUE(QDir().mkpath(empty.path() + "/setari"));
  const QStringList before = entries(dir.path());
  const struct {
    const char* what;
    QStringList arguments;
    int exitCode;
    const char* said;
    bool usage;
  } cases[] = {
      {"--help", {"--help"}, 0, "", true},
      {"-h", {"-h"}, 0, "", true},
      {"an unknown option", {"--force", dir.path()}, 2, "tarvexa_newdb: unknown option '--force'", true},
      {"a short one after the folder", {dir.path(), "-x"}, 2, "tarvexa_newdb: unknown option '-x'", true},
      {"two folders", {dir.path(), empty.path()}, 2, "tarvexa_newdb: one program folder only", true},
      {"a missing folder", {work.path() + "/lipsa"}, 2, "does not exist", false},
      {"a file", {dir.path() + "/tarvexa"}, 2, "is not a folder", false},
      {"a folder without the program", {empty.path()}, 2, "is not a program folder: the program 'tarvexa' is not in it",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.arguments, work.path()), c.exitCode) << output.constData();
    EXPECT_TRUE(output.contains(c.said)) << output.constData();
    EXPECT_EQ(output.contains("Usage: tarvexa_newdb [PROGRAM_FOLDER]"), c.usage) << output.constData();
    EXPECT_FALSE(output.contains("Created")) << output.constData();
    EXPECT_EQ(entries(work.path()), QStringList()) << "nothing made in the current folder";
    EXPECT_EQ(entries(empty.path()), QStringList({"setari"}));
    EXPECT_EQ(entries(dir.path()), before);
  }
}

// A copied program folder, or a workstation that shares a database, whose location file
// names a database other than its own: the tool says which one the program opens, and
// creates no database or key there (a new key would lock it out of the shared one).
TEST_F(NewDatabaseTool, ALocationFileNamingAnotherDatabaseIsSaidAndNothingIsWritten) {
  ASSERT_EQ(run(), 0) << output.constData();
  const QString first = mainPath();
  QTemporaryDir copy;
  ASSERT_TRUE(holdsTheProgram(copy.path()));
  ASSERT_TRUE(QDir().mkpath(copy.path() + "/setari"));
  for (const char* name : {"/setari/source.src", "/setari/baza_date.ini"})
    ASSERT_TRUE(QFile::copy(dir.path() + name, copy.path() + name));
  const QStringList before = entries(copy.path());

  ASSERT_EQ(run({copy.path()}), 0) << output.constData();
  EXPECT_TRUE(output.contains(QStringLiteral("setari/source.src of %1 names the database %2: the program opens that "
                                             "one, not %1/db/curenta.mdb.")
                                  .arg(copy.path(), first)
                                  .toLocal8Bit()))
      << output.constData();
  EXPECT_TRUE(output.contains("Nothing was written.")) << output.constData();
  EXPECT_FALSE(output.contains("Created")) << output.constData();
  EXPECT_EQ(entries(copy.path()), before);

  // Without the key file the program could not open it: the tool says so.
  ASSERT_TRUE(QFile::remove(copy.path() + "/setari/baza_date.ini"));
  ASSERT_EQ(run({copy.path()}), 0) << output.constData();
  EXPECT_TRUE(output.contains("This folder has no setari/baza_date.ini")) << output.constData();
  EXPECT_FALSE(QFileInfo::exists(copy.path() + "/setari/baza_date.ini"));

  // A named database that cannot be found (the share not mounted, the first folder gone).
  ASSERT_TRUE(QFile::rename(first, first + ".away"));
  EXPECT_EQ(run({copy.path()}), 1) << output.constData();
  EXPECT_TRUE(output.contains(QStringLiteral("%1 cannot be found now").arg(first).toLocal8Bit())) << output.constData();
  EXPECT_FALSE(QFileInfo::exists(copy.path() + "/db"));
  ASSERT_TRUE(QFile::rename(first + ".away", first));

  // The folder's own database named through another spelling of the same path is its own.
  ASSERT_TRUE(scrie_cale_db(dir.path() + "/db/../db/curenta.mdb"));
  ASSERT_EQ(run(), 0) << output.constData();
  EXPECT_FALSE(output.contains("names the database")) << output.constData();
}

}  // namespace

// A program folder whose path holds a Romanian letter the location file cannot hold (ă, â,
// î, ș, ț: not in the single-byte code page, or above code 191 in it) gets nothing written,
// and one line says to choose another folder; the program would refuse the folder anyway.
TEST_F(NewDatabaseTool, AFolderWhosePathHasALetterAbove191GetsNothingWritten) {
  for (const char* name : {"Agenție Imobiliară", "Acasă", "Bucureşti", "Ştefan", "Piața Ţării", "Vânzări", "Înregistrări"}) {
    SCOPED_TRACE(name);
    const QString folder = dir.path() + "/" + QString::fromUtf8(name) + "/Tarvexa";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(holdsTheProgram(folder));
    const QString before = entries(folder).join(", ");
    EXPECT_EQ(run({folder}), 2) << output.constData();
    EXPECT_EQ(entries(folder).join(", "), before) << "nothing written: no key, no database, no location file";
    const QByteArray line = "tarvexa_newdb: the path of " + folder.toUtf8() +
                            " holds a letter the program cannot use in its location file (one of ă, â, î, ș, ț or "
                            "another above code 191); nothing was written: choose a program folder whose path has "
                            "none of those letters\n";
    EXPECT_EQ(output, line);
  }
}

// --check says whether a folder can be a program folder before anything is installed there
// (scripts/run.sh asks it first): the same refusal as a run on it, whether the folder
// exists yet or not, and nothing written or made either way.
TEST_F(NewDatabaseTool, TheCheckAloneSaysWhatARunWouldAndWritesNothing) {
  QTemporaryDir work;
  const struct {
    const char* name;
    bool exists;
    int exitCode;
  } cases[] = {
      {"Agenție Imobiliară/Tarvexa", false, 2},
      {"Piața Unirii/Tarvexa", true, 2},
      {"Agentie Imobiliara/Tarvexa", false, 0},
      {"Agentie/Tarvexa", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = work.path() + "/" + QString::fromUtf8(c.name);
    if (c.exists) {
      ASSERT_TRUE(QDir().mkpath(folder));
    }
    const QStringList before = entries(work.path());
    EXPECT_EQ(run({"--check", folder}, work.path()), c.exitCode) << output.constData();
    const QByteArray line = c.exitCode == 0 ? QByteArray()
                                            : "tarvexa_newdb: the path of " + folder.toUtf8() +
                                                  " holds a letter the program cannot use in its location file (one "
                                                  "of ă, â, î, ș, ț or another above code 191); nothing was written: "
                                                  "choose a program folder whose path has none of those letters\n";
    EXPECT_EQ(output, line);
    EXPECT_EQ(entries(work.path()), before);
  }
  EXPECT_EQ(run({"--check"}, work.path()), 2);
  EXPECT_TRUE(output.startsWith("tarvexa_newdb: --check needs the folder to check\n")) << output.constData();
}
