/*
 * Finds the program's folder and turns paths written with backslashes into ones that match the
 * disk's letter case. A path is first tried as it stands; only if it is missing is it walked part
 * by part, each folder listed for a name differing in case. The override is one shared static, so
 * setting it affects the next lookup.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
QString& overrideFolder() {
  static QString folder;
  return folder;
}
}  // namespace

QString programFolder() {
  if (!overrideFolder().isEmpty()) return overrideFolder();
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QDir::currentPath();
}

void setProgramFolder(const QString& folder) {
  QString f = folder;
  while (f.size() > 1 && f.endsWith('/')) f.chop(1);
  // Made absolute now, so a later change of the current folder does not move it.
  overrideFolder() = f.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(f).absoluteFilePath());
}

QString nativePath(const QString& path) {
  QString p = path;
  p.replace('\\', '/');
  return p;
}

QString resolveInFolder(const QString& folder, const QString& name) {
  const QString direct = folder + '/' + name;
  // An exact match wins over entries that differ only in case.
  if (QFileInfo::exists(direct)) return direct;
  QDir dir(folder.isEmpty() ? QStringLiteral("/") : folder);
  const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                            QDir::NoDotAndDotDot);
  for (const QString& e : entries) {
    if (e.compare(name, Qt::CaseInsensitive) == 0) return folder + '/' + e;
  }
  return direct;
}

QString resolvePathCase(const QString& path) {
  const QString p = nativePath(path);
  if (p.isEmpty() || QFileInfo::exists(p)) return p;
  const bool absolute = p.startsWith('/');
  const QStringList parts = p.split('/', Qt::SkipEmptyParts);
  QString current = absolute ? QString() : QStringLiteral(".");
  for (const QString& part : parts) {
    const QString folder = current.isEmpty() ? QStringLiteral("/") : current;
    // The root goes in as an empty folder, so "/DB" becomes "/db", not "//db".
    QString next = resolveInFolder(folder == "/" ? QString() : folder, part);
    current = next;
  }
  if (!absolute && current.startsWith("./")) current = current.mid(2);
  return current;
}

QString programPath(const QString& relative) {
  QString rel = nativePath(relative);
  while (rel.startsWith('/')) rel.remove(0, 1);
  return resolvePathCase(programFolder() + '/' + rel);
}

}  // namespace platform
