#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <cerrno>

namespace platform {

namespace {

int& lockDescriptor() {
  static int fd = -1;
  return fd;
}

// Who holds the lock, written over the file's old text.
void writeHolder(int fd) {
  const QString program =
      QCoreApplication::instance() ? QCoreApplication::applicationName() : QStringLiteral("tarvexa");
  const QByteArray text = QByteArray::number(static_cast<qint64>(::getpid())) + '\n' + program.toUtf8() + '\n' +
                          QSysInfo::machineHostName().toUtf8() + '\n';
  if (::ftruncate(fd, 0) != 0) return;
  // A text that could not be written takes nothing from the lock.
  [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.constData(), static_cast<size_t>(text.size()), 0);
}

int& lastError() {
  static int error = 0;
  return error;
}

// What stands in the way of the lock file that open() refused (errno `why`).
InstanceLock whyNotOpened(const QByteArray& path, int why) {
  const bool refused = why == EACCES || why == EPERM || why == EROFS;
  struct stat st {};
  if (::stat(path.constData(), &st) != 0) return refused ? InstanceLock::FolderNotWritable : InstanceLock::Unusable;
  if (S_ISDIR(st.st_mode)) return InstanceLock::FolderInTheWay;
  if (why == EROFS) return InstanceLock::FolderNotWritable;  // a disk that is read-only
  if (!refused) return InstanceLock::Unusable;
  if (st.st_uid != ::geteuid()) return InstanceLock::AnotherAccountsFile;
  // This account's own file: its permissions refuse writing (EACCES), or an attribute
  // of the file system keeps it unchanged (EPERM: immutable, append-only).
  return why == EPERM ? InstanceLock::OwnFileImmutable : InstanceLock::OwnFileProtected;
}

}  // namespace

QString singleInstanceLockPath(const QString& programFolder) {
  return QDir(programFolder).filePath(QStringLiteral("tarvexa.lock"));
}

InstanceLock acquireSingleInstanceLock(const QString& programFolder) {
  const QByteArray path = QFile::encodeName(singleInstanceLockPath(programFolder));
  // Never handed to a program this one starts (a viewer of the help page): the lock must
  // go when this program ends.
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    lastError() = errno;
    return whyNotOpened(path, lastError());
  }
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  // The lock of another open file of it, also one of this process, conflicts.
  if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    lastError() = errno;
    ::close(fd);
    return lastError() == EAGAIN || lastError() == EACCES ? InstanceLock::HeldElsewhere : InstanceLock::Unusable;
  }
  writeHolder(fd);
  releaseSingleInstance();
  lockDescriptor() = fd;
  return InstanceLock::Acquired;
}

int singleInstanceError() { return lastError(); }

void releaseSingleInstance() {
  if (lockDescriptor() >= 0) ::close(lockDescriptor());
  lockDescriptor() = -1;
}

}  // namespace platform
