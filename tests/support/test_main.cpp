// The main of every test program: a QApplication on the offscreen platform. A name that
// names nothing (a control, a menu item, a status panel) fails the running test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "platform/ui/application_setup.h"
#include "support/missing_names.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
  // A locale far from the program's own, so that nothing leans on the system's.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QApplication app(argc, argv);
  // Qt's own dialogs in Romanian and the toolbar pictures, as the program has them.
  platform::ui::prepareApplication();
  testing_support::failOnMissingNames();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
