#include "platform/file_move.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QSet>
#include <cerrno>

#include "platform/file_sync.h"

namespace platform {

namespace {

bool& copyForTests() {
  static bool copy = false;
  return copy;
}

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

// Renames without replacing a file that holds the new name. A file system that cannot be
// asked so (a network share) is asked whether the name is free first.
int renameNoReplace(const QByteArray& from, const QByteArray& to) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  struct stat st {};
  if (::lstat(to.constData(), &st) == 0) return EEXIST;
  return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// Writes it all; errno when the system refused a part.
int writeAll(int fd, const char* data, ssize_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    data += n;
    size -= n;
  }
  return 0;
}

// Reads a whole open file into a hash; errno when it cannot.
int hashOf(int fd, QCryptographicHash& hash) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    hash.addData(QByteArrayView(buffer, n));
  }
}

}  // namespace

void setFileMovesCopyForTests(bool copy) { copyForTests() = copy; }

FileMoves::~FileMoves() {
  if (!done_) undo();
}

bool FileMoves::fail(Step step, const QString& path, int error) {
  failure_ = {step, path, error};
  return false;
}

bool FileMoves::makeFolder(const QString& path) {
  if (::mkdir(nativePath(path).constData(), 0777) != 0) return fail(Step::MakeFolder, path, errno);
  folders_ << path;
  return true;
}

bool FileMoves::move(const QString& from, const QString& to) {
  if (!copyForTests()) {
    const int error = renameNoReplace(nativePath(from), nativePath(to));
    if (error == 0) {
      moved_.push_back({from, to, false});
      return true;
    }
    if (error != EXDEV) return fail(Step::Move, from, error);
  }
  if (!copy(from, to)) return false;
  moved_.push_back({from, to, true});
  return true;
}

// A copy on another file system: the link as a link; a file written whole to the disk,
// with its permissions, owner (when this account may give it) and modification time, read
// back and compared with what was read. Nothing is left at `to` when it fails.
bool FileMoves::copy(const QString& from, const QString& to) {
  const QByteArray source = nativePath(from), target = nativePath(to);
  struct stat st {};
  if (::lstat(source.constData(), &st) != 0) return fail(Step::Read, from, errno);
  if (S_ISLNK(st.st_mode)) {
    QByteArray link(static_cast<qsizetype>(st.st_size) + 1, '\0');
    const ssize_t n = ::readlink(source.constData(), link.data(), static_cast<size_t>(link.size()));
    if (n < 0) return fail(Step::Read, from, errno);
    link.truncate(n);
    if (::symlink(link.constData(), target.constData()) != 0) return fail(Step::Write, to, errno);
    return true;
  }
  if (!S_ISREG(st.st_mode)) return fail(Step::Read, from, EINVAL);

  const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return fail(Step::Read, from, errno);
  const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    return fail(Step::Write, to, error);
  }
  QCryptographicHash read(QCryptographicHash::Sha256);
  Failure failed;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failed = {Step::Read, from, errno};
      break;
    }
    if (n == 0) break;
    read.addData(QByteArrayView(buffer, n));
    if (const int error = writeAll(out, buffer, n)) {
      failed = {Step::Write, to, error};
      break;
    }
  }
  ::close(in);
  if (failed.step == Step::None) {
    [[maybe_unused]] const int owner = ::fchown(out, st.st_uid, st.st_gid);  // only where this account may
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::fchmod(out, st.st_mode & 07777) != 0 || ::futimens(out, times) != 0 || ::fsync(out) != 0)
      failed = {Step::Write, to, errno};
  }
  if (::close(out) != 0 && failed.step == Step::None) failed = {Step::Write, to, errno};
  if (failed.step == Step::None) {
    QCryptographicHash written(QCryptographicHash::Sha256);
    const int back = ::open(target.constData(), O_RDONLY | O_CLOEXEC);
    const int error = back < 0 ? errno : hashOf(back, written);
    if (back >= 0) ::close(back);
    if (error != 0)
      failed = {Step::Write, to, error};
    else if (written.result() != read.result())
      failed = {Step::Compare, to, 0};
  }
  if (failed.step == Step::None) return true;
  ::unlink(target.constData());
  return fail(failed.step, failed.path, failed.error);
}

QStringList FileMoves::undo() {
  QStringList left;
  for (auto m = moved_.rbegin(); m != moved_.rend(); ++m) {
    if (m->copied) {
      ::unlink(nativePath(m->to).constData());
    } else if (renameNoReplace(nativePath(m->to), nativePath(m->from)) != 0) {
      left << m->to;
    }
  }
  moved_.clear();
  for (auto f = folders_.crbegin(); f != folders_.crend(); ++f) ::rmdir(nativePath(*f).constData());
  folders_.clear();
  done_ = true;
  return left;
}

QStringList FileMoves::finish() {
  // Every new name on the disk (its folder written) before an original goes.
  QSet<QString> written;
  QStringList names = folders_;
  for (const Moved& m : moved_) names << m.to << m.from;
  for (const QString& name : std::as_const(names)) {
    const QString folder = name.left(name.lastIndexOf(u'/'));
    if (written.contains(folder)) continue;
    written.insert(folder);
    syncParentFolder(name);
  }
  QStringList left;
  for (const Moved& m : moved_)
    if (m.copied && ::unlink(nativePath(m.from).constData()) != 0) left << m.from;
  moved_.clear();
  folders_.clear();
  done_ = true;
  return left;
}

}  // namespace platform
