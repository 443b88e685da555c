#pragma once
// The temporary program folder of a benchmark: db/ made, the program folder set; the path
// its database goes to.
#include <QDir>
#include <QTemporaryDir>

#include "platform/program_folder.h"

inline QString benchDatabasePath(const QTemporaryDir& dir) {
  platform::setProgramFolder(dir.path());
  QDir(dir.path()).mkpath(QStringLiteral("db"));
  return dir.filePath(QStringLiteral("db/curenta.mdb"));
}
