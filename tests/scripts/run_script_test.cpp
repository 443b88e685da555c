// scripts/run.sh checks the program folder with the built tarvexa_newdb before it installs
// anything: a folder whose path holds a letter the program cannot use (ă, â, î, ș, ț) gets
// nothing, not even made, and the tool's line says why; a good one is installed and the
// program started there. CMake is a stand-in that notes its calls and installs two
// stand-in programs, so the script runs in a moment without a build.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// The stand-in cmake: each call noted in $TX_CMAKE_CALLS; an install puts a program that
// says where it was started, and a tarvexa_newdb that says what it was given.
const char kStandInCmake[] = R"(#!/bin/sh
echo "cmake $*" >>"$TX_CMAKE_CALLS"
if [ "$1" = "--install" ]; then
  prefix=$4
  printf '#!/bin/sh\necho "tarvexa started in $PWD"\n' >"$prefix/tarvexa"
  printf '#!/bin/sh\necho "tarvexa_newdb $*"\n' >"$prefix/tarvexa_newdb"
  chmod +x "$prefix/tarvexa" "$prefix/tarvexa_newdb"
fi
)";

struct InstallRun {
  int exitCode = -1;
  QString output;
  QString cmakeCalls;
};

class RunScript : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir().mkpath(dir.filePath("bin")));
    QFile cmake(dir.filePath("bin/cmake"));
    ASSERT_TRUE(cmake.open(QIODevice::WriteOnly));
    cmake.write(kStandInCmake);
    cmake.close();
    ASSERT_TRUE(cmake.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // The build folder the script is given holds the real tool where a build puts it.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("build/tools")));
    ASSERT_TRUE(QFile::link(QStringLiteral(TARVEXA_NEWDB), dir.filePath("build/tools/tarvexa_newdb")));
  }

  InstallRun runInto(const QString& home) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", dir.filePath("bin") + ":" + env.value("PATH"));
    env.insert("TARVEXA_HOME", home);
    env.insert("BUILD_DIR", dir.filePath("build"));
    env.insert("TX_CMAKE_CALLS", dir.filePath("cmake-calls"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start("bash", {QStringLiteral(TX_SOURCE_DIR) + "/scripts/run.sh"});
    InstallRun run;
    if (!p.waitForFinished(120000)) {
      p.kill();
      p.waitForFinished();
    } else if (p.exitStatus() == QProcess::NormalExit) {
      run.exitCode = p.exitCode();
    }
    run.output = QString::fromUtf8(p.readAll());
    QFile calls(dir.filePath("cmake-calls"));
    if (calls.open(QIODevice::ReadOnly)) run.cmakeCalls = QString::fromUtf8(calls.readAll());
    calls.remove();
    return run;
  }

  QTemporaryDir dir;
};

TEST_F(RunScript, AFolderThePathRuleRefusesGetsNothingInstalled) {
  const struct {
    const char* name;
    bool exists;  // made before the run, empty
  } cases[] = {
      {"Agenție Imobiliară/Tarvexa", false},
      {"Piața Unirii/Tarvexa", true},
      {"Vânzări", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString home = dir.filePath(QString::fromUtf8(c.name));
    const QString top = dir.filePath(QString::fromUtf8(c.name).section('/', 0, 0));
    if (c.exists) {
      ASSERT_TRUE(QDir().mkpath(home));
    }
    const InstallRun run = runInto(home);
    EXPECT_EQ(run.exitCode, 2) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("tarvexa_newdb: the path of " + home +
                                    QString::fromUtf8(" holds a letter the program cannot use in its location file")))
        << run.output.toStdString();
    EXPECT_TRUE(run.cmakeCalls.contains("cmake --build")) << run.cmakeCalls.toStdString();
    EXPECT_FALSE(run.cmakeCalls.contains("--install")) << run.cmakeCalls.toStdString();
    EXPECT_FALSE(run.output.contains("started")) << run.output.toStdString();
    if (c.exists)
      EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    else
      EXPECT_FALSE(QFileInfo::exists(top)) << "not even made";
  }
}

TEST_F(RunScript, AGoodFolderIsInstalledAndTheProgramStartedThere) {
  const QString home = dir.filePath("Agentie Imobiliara/Tarvexa");
  const InstallRun run = runInto(home);
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(run.cmakeCalls.contains("cmake --install " + dir.filePath("build") + " --prefix " + home))
      << run.cmakeCalls.toStdString();
  EXPECT_TRUE(run.output.contains("tarvexa_newdb " + home + "\n")) << run.output.toStdString();
  EXPECT_TRUE(run.output.endsWith("tarvexa started in " + home + "\n")) << run.output.toStdString();
  for (const char* folder : {"db", "setari", "imagini", "backup", "help"})
    EXPECT_TRUE(QFileInfo(home + "/" + folder).isDir()) << folder;
}

}  // namespace
