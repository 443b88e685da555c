// The main of every test program: a QApplication on the offscreen platform. A name that
// names nothing (a control, a menu item, a status panel) fails the running test, and so
// does a window, timer or database connection that a test leaves behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "support/leftovers.h"
#include "support/missing_names.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
  // A locale far from the program's own, so that nothing leans on the system's.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QApplication app(argc, argv);
  testing_support::failOnMissingNames();
  ::testing::InitGoogleTest(&argc, argv);
  testing_support::checkLeftoversAfterEveryTest();
  return RUN_ALL_TESTS();
}
