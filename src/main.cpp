#include <QApplication>

#include "app/main_window.h"
#include "platform/ui/application_setup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarvexa"));
  platform::ui::prepareApplication();
  // The main window's Load is the start-up: single instance, database location, the
  // state the program opens in.
  MDIForm1& main = platform::ui::form<MDIForm1>();
  if (!main.isLoaded()) return 0;
  main.show();
  return app.exec();
}
