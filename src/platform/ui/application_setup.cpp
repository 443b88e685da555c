/*
 * Sets up Qt's own translation and the icon theme once for the process, and gives the calendars'
 * locale. The first call also starts the held-key and dialog-frame rules; its result stays in
 * function statics, which later calls read instead of repeating the work.
 */
#include "platform/ui/application_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>
#include <QTranslator>

#include "platform/ui/dialog_frames.h"
#include "platform/ui/held_keys.h"

namespace platform::ui {

namespace {

constexpr char kPictureTheme[] = "breeze";

bool pictureThemeInstalled() {
  // Some platforms (the offscreen one) look only in the resources: add the desktop's
  // icon folders.
  QStringList paths = QIcon::themeSearchPaths();
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    if (const QString icons = QDir(data).filePath(QStringLiteral("icons")); !paths.contains(icons)) paths << icons;
  // The widened list stays set even when the theme is not found.
  QIcon::setThemeSearchPaths(paths);
  for (const QString& folder : paths)
    if (QFileInfo::exists(QDir(folder).filePath(QLatin1String(kPictureTheme) + QStringLiteral("/index.theme"))))
      return true;
  return false;
}

}  // namespace

bool prepareApplication() {
  static QTranslator* translator = nullptr;
  static bool loaded = false;
  // A failed load also leaves the pointer set, so later calls return false without trying again.
  if (translator != nullptr) return loaded;
  watchHeldKeys();
  keepDialogFramesOnScreen();
  // The application object must exist by now: it becomes the translator's owner.
  translator = new QTranslator(QCoreApplication::instance());
  loaded = translator->load(QStringLiteral(":/translations/qt_dialogs_ro.qm"));
  if (loaded) QCoreApplication::installTranslator(translator);
  if (pictureThemeInstalled()) QIcon::setThemeName(QLatin1String(kPictureTheme));
  return loaded;
}

QLocale calendarLocale() { return QLocale(QLocale::Romanian, QLocale::Romania); }

}  // namespace platform::ui
