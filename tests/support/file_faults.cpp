/*
 * Each constructor puts a fault on a folder or on the process and its destructor takes it back, so
 * the object's scope is the length of the fault.
 */
#include "support/file_faults.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <csignal>

namespace testing_support {

UnwritableFolder::UnwritableFolder(const QString& path) : path_(path) {
  QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                   QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
  if (::geteuid() == 0)
    immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
}

UnwritableFolder::~UnwritableFolder() {
  // The flag goes first: the permissions of an immutable folder cannot be changed.
  if (immutable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
  QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool UnwritableFolder::active() const {
  // Tries the fault by creating a file; O_EXCL makes sure that the file unlinked afterwards is the
  // one made here.
  const QByteArray probe = QFile::encodeName(path_ + QStringLiteral("/.proba"));
  const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return true;
  ::close(fd);
  ::unlink(probe.constData());
  return false;
}

FullDisk::FullDisk(long long bytes) {
  if (::getrlimit(RLIMIT_FSIZE, &before_) != 0) return;
  signal_ = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = before_;
  // Only the soft limit is lowered; the hard one stays, so the destructor can raise it again
  // without privileges.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FullDisk::~FullDisk() {
  if (active_) ::setrlimit(RLIMIT_FSIZE, &before_);
  if (signal_ != SIG_ERR) std::signal(SIGXFSZ, signal_);
}

}  // namespace testing_support
