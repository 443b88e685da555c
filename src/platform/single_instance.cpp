#include "platform/single_instance.h"

#include <signal.h>

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <memory>

namespace platform {

namespace {
std::unique_ptr<QLockFile>& lockRef() {
  static std::unique_ptr<QLockFile> lock;
  return lock;
}

// Whether the lock names a program that still runs (on another computer: assumed so).
bool holderRuns(const QLockFile& lock) {
  qint64 pid = 0;
  QString host, app;
  if (!lock.getLockInfo(&pid, &host, &app)) return false;
  if (!host.isEmpty() && host != QSysInfo::machineHostName()) return true;
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}
}  // namespace

QString singleInstanceLockPath(const QString& programFolder) {
  return QDir(programFolder).filePath(QStringLiteral("tarvexa.lock"));
}

InstanceLock acquireSingleInstanceLock(const QString& programFolder) {
  auto lock = std::make_unique<QLockFile>(singleInstanceLockPath(programFolder));
  // Only a lock whose program no longer runs is stale, never one merely old.
  lock->setStaleLockTime(0);
  if (lock->tryLock(0)) {
    lockRef() = std::move(lock);
    return InstanceLock::Acquired;
  }
  if (lock->error() == QLockFile::LockFailedError && holderRuns(*lock)) return InstanceLock::HeldElsewhere;
  return InstanceLock::Unusable;
}

void releaseSingleInstance() { lockRef().reset(); }

}  // namespace platform
