// The main of every test program: a QApplication on the offscreen platform. A name that
// names nothing (a control, a menu item, a status panel) fails the running test, and so
// does a window, timer or database connection that a test leaves behind.
//
// The offscreen platform gets, beside its default screen of 800x600 pixels (the primary
// one, where windows open), the screens of the screen tests (screen_read.h): 1600x1000
// and 1024x768.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QScreen>
#include <QTemporaryDir>

#include "platform/ui/application_setup.h"
#include "support/key_trail.h"
#include "support/leftovers.h"
#include "support/missing_names.h"
#include "support/screen_check.h"

namespace {

// The offscreen platform's configuration with the screens; its path, or empty when it
// cannot be written (the default screen alone then).
QString writeScreenConfiguration(const QTemporaryDir& dir) {
  if (!dir.isValid()) return QString();
  QStringList screens{
      QStringLiteral(R"({"name": "default", "x": 0, "y": 0, "width": 800, "height": 600, )"
                     R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})")};
  int x = 800;
  for (const QSize& s : testing_support::kTestScreens) {
    screens << QStringLiteral(R"({"name": "%1", "x": %2, "y": 0, "width": %3, "height": %4, )"
                              R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})")
                   .arg(testing_support::screenName(s))
                   .arg(x)
                   .arg(s.width())
                   .arg(s.height());
    x += s.width();
  }
  const QString path = dir.filePath(QStringLiteral("screens.json"));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return QString();
  f.write(QStringLiteral(R"({"screens": [%1]})").arg(screens.join(QStringLiteral(", "))).toUtf8());
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  QTemporaryDir configDir;
  if (platform.isEmpty() || platform == "offscreen") {
    const QString config = writeScreenConfiguration(configDir);
    qputenv("QT_QPA_PLATFORM", config.isEmpty() ? QByteArray("offscreen")
                                                : QByteArray("offscreen:configfile=") + config.toLocal8Bit());
  }
  // A locale far from the program's own, so that nothing leans on the system's.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarvexa"));  // as the program names itself
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    // A window system's screens: the screen tests run on those of their sizes it has.
    QList<QSize> present;
    for (const QSize& s : testing_support::kTestScreens)
      for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().size() == s && !present.contains(s)) present << s;
    testing_support::kTestScreens = present;
  }
  // Qt's own dialogs in Romanian and the toolbar pictures, as the program has them.
  platform::ui::prepareApplication();
  testing_support::failOnMissingNames();
  ::testing::InitGoogleTest(&argc, argv);
  testing_support::checkLeftoversAfterEveryTest();
  testing_support::tellTheKeyTrailOnFailure();
  return RUN_ALL_TESTS();
}
