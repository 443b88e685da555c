/*
 * Locks the first byte of the database's lock file for the object's lifetime, shared or exclusive
 * by kind.
 */
#include "support/other_workstation_use.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "platform/db/use_lock.h"

namespace testing_support {

OtherWorkstationUse::OtherWorkstationUse(const QString& database, Kind kind) {
  fd_ = ::open(QFile::encodeName(platform::db::useLockPath(database)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // Zeroed because an open-file-description lock requires l_pid to be 0.
  struct flock fl {};
  fl.l_type = kind == Connected ? F_RDLCK : F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_len = 1;
  // Does not wait: a conflicting lock fails at once, leaving held_ false.
  held_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &fl) == 0;
}

OtherWorkstationUse::~OtherWorkstationUse() {
  // Closing the only descriptor releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace testing_support
