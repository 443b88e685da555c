/*
 * Looks up a path's owner with stat(), for its name or for a comparison with the running account.
 */
#include "platform/file_owner.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace platform {

QString fileOwner(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QString();
  if (const passwd* p = ::getpwuid(st.st_uid)) return QString::fromLocal8Bit(p->pw_name);
  return QString::number(st.st_uid);
}

bool ownedByThisAccount(const QString& path) {
  struct stat st {};
  // The effective user id, the one file access is judged by.
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 && st.st_uid == ::geteuid();
}

}  // namespace platform
