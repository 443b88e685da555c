#include <QApplication>
#include <QMainWindow>

#include "platform/program_folder.h"
#include "platform/single_instance.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarvexa"));
  // A second instance on the same program folder ends at once, without a message.
  if (!platform::acquireSingleInstance(platform::programFolder())) return 0;
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Tarvexa"));
  window.resize(1024, 700);
  window.show();
  return app.exec();
}
