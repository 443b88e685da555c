// The CI scripts fail on every fault they are there to catch, each planted in a stand-in
// program built for the purpose (tests/scripts/stand_ins), and pass a good run: the xcb
// screen-test run (scripts/screen-tests-xcb.sh) on a red test, a skipped one, a program that
// ran none and a desktop whose window manager did not come up; a stage (scripts/stage.sh) on
// a red command, which also stops the script; the small benchmark run
// (bench/run_small.cmake) on a benchmark that ends with an error, prints no figure of its own
// (its Google benchmark's lines alone, whatever its benchmarks are named), prints the figure
// of a step that failed, or whose Google benchmark reports an error; CI's own script
// (.ci/run, on stand-in stage scripts: tests/scripts/stand_ins/ci) on a red test run, on its
// sanitizer tree's build in the background and on the sanitizer tests; the keyboard owner's
// check (scripts/check-keyboard-owner.sh) on a window's code that gives the keyboard itself.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A script's run: how it ended and what it printed (both streams).
struct ScriptRun {
  int exitCode = -1;  // -1: it crashed or did not end within its time
  QString output;
};

// Runs a command from the source tree as CI does, with `variables` set over this process's
// environment (an empty value takes the variable away).
ScriptRun runScript(const QString& program, const QStringList& arguments,
                    const QList<std::pair<QString, QString>>& variables) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : variables) {
    if (value.isEmpty())
      env.remove(name);
    else
      env.insert(name, value);
  }
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(QStringLiteral(TX_SOURCE_DIR));
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(program, arguments);
  ScriptRun run;
  if (!p.waitForFinished(180000)) {
    p.kill();
    p.waitForFinished();
  } else if (p.exitStatus() == QProcess::NormalExit) {
    run.exitCode = p.exitCode();
  }
  run.output = QString::fromUtf8(p.readAll());
  return run;
}

TEST(ScreenTestsScript, FailsOnARedSkippedOrMissingRunAndPassesAGoodOne) {
  // A build folder whose one test program is the stand-in (tests/test_stand_in), run at both
  // screen sizes side by side.
  QTemporaryDir build;
  ASSERT_TRUE(build.isValid());
  ASSERT_TRUE(QDir(build.path()).mkdir("tests"));
  ASSERT_TRUE(QFile::link(QStringLiteral(TX_STAND_IN_SCREEN_TESTS), build.path() + "/tests/test_stand_in"));
  struct Case {
    const char* plant;          // TX_PLANT of the stand-in
    const char* filter;         // XCB_FILTER; empty: the script's screen and road tests
    const char* windowManager;  // XCB_WINDOW_MANAGER; empty: openbox
    const char* says;           // in the script's output
  };
  const Case cases[] = {
      {"", "", "", "screen tests (xcb): passed at 1600x1000 1024x768"},
      {"red", "", "", "[  FAILED  ] StandInScreen.ShowsWhatWasPlanted"},
      {"skipped", "", "", "1 test(s) skipped under the window system: each must run here"},
      {"", "NoSuchTest.*", "", "no test ran (filter: NoSuchTest.*)"},
      {"", "", "false", "the window manager (false) did not come up: no test ran"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("planted: \"%1\", filter \"%2\", window manager \"%3\"")
                     .arg(c.plant, c.filter, c.windowManager)
                     .toStdString());
    const ScriptRun run = runScript("bash", {"scripts/screen-tests-xcb.sh", build.path()},
                                    {{"XCB_PROGRAMS", "stand_in"},
                                     {"XCB_JOBS", "2"},
                                     {"TX_PLANT", c.plant},
                                     {"XCB_FILTER", c.filter},
                                     {"XCB_WINDOW_MANAGER", c.windowManager}});
    const bool good = QByteArray(c.plant).isEmpty() && QByteArray(c.filter).isEmpty() &&
                      QByteArray(c.windowManager).isEmpty();
    EXPECT_EQ(good ? 0 : 1, run.exitCode) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(c.says)) << run.output.toStdString();
    if (!good) {
      EXPECT_TRUE(run.output.contains("screen tests (xcb): 2 program run(s) failed")) << run.output.toStdString();
    }
  }
}

TEST(StageScript, ARedCommandFailsItsStageAndStopsTheScript) {
  // As scripts/test.sh runs its stages: a stage, then the next one.
  const QString script = QStringLiteral(
      "set -euo pipefail; source scripts/stage.sh; stage \"stand-in tests\" \"$1\"; stage \"next\" true");
  struct Case {
    const char* plant;
    int exitCode;
    QStringList lines;  // printed, and written to TX_STAGE_TIMES
  };
  const Case cases[] = {
      {"", 0, {"stage: stand-in tests: \\d+ s", "stage: next: \\d+ s"}},
      {"red", 1, {"stage: stand-in tests: \\d+ s \\(failed, exit 1\\)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("planted: \"") + c.plant + "\"");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString times = dir.filePath("times");
    const ScriptRun run = runScript("bash", {"-c", script, "stage_test", QStringLiteral(TX_STAND_IN_SCREEN_TESTS)},
                                    {{"TX_PLANT", c.plant}, {"TX_STAGE_TIMES", times}});
    EXPECT_EQ(c.exitCode, run.exitCode) << run.output.toStdString();
    QStringList printed;
    for (const QString& line : run.output.split('\n'))
      if (line.startsWith("stage: ")) printed << line;
    QFile file(times);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList written = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(printed, written);
    ASSERT_EQ(c.lines.size(), printed.size()) << run.output.toStdString();
    for (qsizetype i = 0; i < printed.size(); ++i)
      EXPECT_TRUE(QRegularExpression("^" + c.lines[i] + "$").match(printed[i]).hasMatch()) << printed[i].toStdString();
  }
}

TEST(CiScript, FailsWhenAStageOrItsBackgroundSanitizerBuildFails) {
  // A tree holding .ci/run and scripts/stage.sh as they are, and stand-ins of the scripts
  // they run, each doing what TX_PLANT says.
  struct Case {
    const char* plant;
    int exitCode;
    QStringList says;     // printed (a regular expression each)
    QStringList saysNot;  // not printed
  };
  const Case cases[] = {
      {"", 0,
       {"stage: install: \\d+ s", "tests \\(stand-in\\)", "stage: dependency check: \\d+ s",
        "stage: sanitizer build \\(rest\\): \\d+ s\n",
        // The tests in the order the background build was given.
        "sanitizer build \\(stand-in\\), seed (\\d+)\n[\\s\\S]*sanitizer tests \\(stand-in\\), seed \\1\n", "stage times"},
       {"failed"}},
      {"sanitizer-build", 1,
       {"sanitizer build \\(stand-in\\)", "stage: sanitizer build \\(rest\\): \\d+ s \\(failed, exit 1\\)",
        "stage times"},
       {"sanitizer tests \\(stand-in\\)"}},
      {"sanitizer-tests", 1, {"sanitizer tests \\(stand-in\\)", "stage times"}, {}},
      {"tests", 1, {"tests \\(stand-in\\)", "stage times"}, {"dependency check \\(stand-in\\)", "sanitizer tests"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("planted: \"") + c.plant + "\"");
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    for (const char* sub : {".ci", "scripts"}) ASSERT_TRUE(QDir(tree.path()).mkdir(sub));
    const QString source = QStringLiteral(TX_SOURCE_DIR);
    ASSERT_TRUE(QFile::copy(source + "/.ci/run", tree.path() + "/.ci/run"));
    ASSERT_TRUE(QFile::copy(source + "/scripts/stage.sh", tree.path() + "/scripts/stage.sh"));
    for (const char* script : {"install-deps.sh", "test.sh", "check-deps.sh", "test-sanitizers.sh"})
      ASSERT_TRUE(QFile::copy(source + "/tests/scripts/stand_ins/ci/" + script, tree.path() + "/scripts/" + script));
    const ScriptRun run = runScript("bash", {tree.path() + "/.ci/run"}, {{"TX_PLANT", c.plant}, {"TX_SANITIZE_SEED", ""}});
    EXPECT_EQ(c.exitCode, run.exitCode) << run.output.toStdString();
    for (const QString& line : c.says)
      EXPECT_TRUE(QRegularExpression(line).match(run.output).hasMatch()) << line.toStdString() << " in:\n"
                                                                          << run.output.toStdString();
    for (const QString& line : c.saysNot)
      EXPECT_FALSE(QRegularExpression(line).match(run.output).hasMatch()) << line.toStdString() << " in:\n"
                                                                           << run.output.toStdString();
  }
}

TEST(KeyboardOwnerCheck, FailsOnADirectPlacingOutsideTheOwnerAndPassesTheRepository) {
  // A tree of the program's shape: the owner's file places the keyboard, a window asks it,
  // comments and texts name the calls; then one direct placing planted at a time.
  const QString owner = QStringLiteral("src/platform/ui/keyboard_after_command.cpp");
  const QString window = QStringLiteral("src/offers/offers_window.cpp");
  const QString goodWindow = QStringLiteral(
      "// Cod->setFocus() would give it directly: the owner is asked.\n"
      "void Form1::Command1_Click() {\n"
      "  ui::leaveKeyboardAt(Combo1[2]);  // not Combo1[2]->setFocus();\n"
      "  MsgBox(\"activateWindow( is a word here\");  // not invokeMethod(w, \"setFocus\")\n"
      "  f->setFocusPolicy(Qt::StrongFocus);\n"
      "}\n");
  struct Case {
    const char* planted;  // a line added to the window's code; empty: none
    const char* file;     // where: the window's file, or a tool's
    const char* says;
  };
  const Case cases[] = {
      {"", "", "every placing of the keyboard goes through src/platform/ui/keyboard_*"},
      {"  Combo1[2]->setFocus();", "src/offers/offers_window.cpp", "src/offers/offers_window.cpp:7: gives the keyboard itself"},
      {"  if (m) m->activateWindow();", "src/offers/offers_window.cpp", "src/offers/offers_window.cpp:7: gives the keyboard itself"},
      {"  QApplication::setActiveWindow(this);", "src/offers/offers_window.cpp", "src/offers/offers_window.cpp:7"},
      {"  Text1->setFocus(Qt::OtherFocusReason);", "src/platform/ui/form.cpp", "src/platform/ui/form.cpp:1: gives"},
      {"  w->clearFocus();", "tools/newdb.cpp", "tools/newdb.cpp:1: gives the keyboard itself"},
      {"  area->setActiveSubWindow(s);", "src/platform/ui/input.cpp", "src/platform/ui/input.cpp:1"},
      // A placing named without a call of its own on the line: a member pointer given to a
      // timer or a connection, the name in a string, a call split over two lines.
      {"  QTimer::singleShot(350, Text1, qOverload<>(&QWidget::setFocus));", "src/offers/offers_window.cpp",
       "src/offers/offers_window.cpp:7: gives the keyboard itself"},
      {"  connect(Timer3, &Timer::Tick, this, &QWidget::activateWindow);", "src/rates/rates_window.cpp",
       "src/rates/rates_window.cpp:1: gives the keyboard itself"},
      {"  QMetaObject::invokeMethod(Text1, \"setFocus\", Qt::QueuedConnection);", "src/offers/offers_window.cpp",
       "src/offers/offers_window.cpp:7: gives the keyboard itself"},
      {"  Combo1[2]->setFocus\n      (Qt::OtherFocusReason);", "src/offers/offers_window.cpp",
       "src/offers/offers_window.cpp:7: gives the keyboard itself"},
      {"  Combo1[2]->\n      setFocus();", "src/offers/offers_window.cpp", "src/offers/offers_window.cpp:8: gives the keyboard itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("planted: \"") + c.planted + "\" in " + c.file);
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const auto write = [&](const QString& path, const QString& text) {
      ASSERT_TRUE(QDir(tree.path()).mkpath(QFileInfo(path).path()));
      QFile f(tree.filePath(path));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
      f.write(text.toUtf8());
    };
    write(owner, "void placeKeyboard(QWidget* c) { c->setFocus(Qt::OtherFocusReason); c->activateWindow(); }\n");
    write(window, goodWindow);
    if (*c.planted != 0) write(QString::fromLatin1(c.file), QString::fromLatin1(c.planted) + "\n");
    const ScriptRun run = runScript("bash", {"scripts/check-keyboard-owner.sh", tree.path()}, {});
    EXPECT_EQ(*c.planted == 0 ? 0 : 1, run.exitCode) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(c.says)) << run.output.toStdString();
    if (*c.planted != 0) {
      EXPECT_EQ(run.output.count("gives the keyboard itself"), 1) << run.output.toStdString();
    }
  }
  // The repository itself.
  const ScriptRun run = runScript("bash", {"scripts/check-keyboard-owner.sh"}, {});
  EXPECT_EQ(0, run.exitCode) << run.output.toStdString();
}

TEST(SmallBenchmarkRun, FailsABenchmarkThatFailsOrPrintsNoFigureOfItsOwn) {
  // As bench/CMakeLists.txt runs a benchmark in the suite.
  const QString arguments = QStringLiteral("--size=20 --benchmark_min_time=0.01");
  struct Case {
    const char* plant;
    const char* says;  // in the run's output, its blanks and line breaks taken as one blank
  };
  const Case cases[] = {
      {"", "the step: 0.250 ms (ratio 2.00)"},
      {"red", "tx_stand_in_benchmark --size=20 --benchmark_min_time=0.01 ended with 3"},
      {"no-figure", "tx_stand_in_benchmark --size=20 --benchmark_min_time=0.01 printed no figure"},
      {"failed-step", "printed the figure of a step that failed"},
      {"error", "a benchmark reported an error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("planted: \"") + c.plant + "\"");
    const ScriptRun run = runScript(QStringLiteral(TX_CMAKE),
                                    {"-DBENCH=" + QStringLiteral(TX_STAND_IN_BENCHMARK), "-DARGS=" + arguments, "-P",
                                     "bench/run_small.cmake"},
                                    {{"TX_PLANT", c.plant}});
    EXPECT_EQ(QByteArray(c.plant).isEmpty() ? 0 : 1, run.exitCode) << run.output.toStdString();
    EXPECT_TRUE(run.output.simplified().contains(c.says)) << run.output.toStdString();
  }
}

}  // namespace
