#include "platform/file_move.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <cstring>

#include "platform/file_sync.h"

namespace platform {

namespace {

bool& copyForTests() {
  static bool copy = false;
  return copy;
}

std::function<void(const QString&, QByteArray&)>& readBackForTests() {
  static std::function<void(const QString&, QByteArray&)> change;
  return change;
}

std::function<int(const QString&)>& renameFailureForTests() {
  static std::function<int(const QString&)> failure;
  return failure;
}

std::function<void()>& finishingForTests() {
  static std::function<void()> heard;
  return heard;
}

// The journal's marks between the two names of a line, and before its ending.
const QString kRenamed = QStringLiteral("  ->  ");
const QString kCopied = QStringLiteral("  =>  ");
const QString kContents = QStringLiteral("  >>  ");  // a folder's contents moved, the folder stays
const QByteArray kEndingMark = QByteArrayLiteral("* ");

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

// Reads a whole open file into a hash, as the disk gives it back; errno when it cannot.
int hashOf(int fd, const QString& path, QCryptographicHash& hash) {
  QByteArray buffer(1 << 16, Qt::Uninitialized);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), static_cast<size_t>(buffer.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (const auto& change = readBackForTests()) {
      QByteArray part = buffer.left(n);
      change(path, part);
      hash.addData(part);
    } else {
      hash.addData(QByteArrayView(buffer.constData(), n));
    }
  }
}

// The name a copy is written under until it is whole.
QString passingName(const QString& to) {
  const qsizetype slash = to.lastIndexOf(u'/');
  return to.left(slash + 1) + QStringLiteral(".") + to.mid(slash + 1) + QStringLiteral(".tx-copie");
}

// The nearest existing folder of a path (the path itself when it exists).
QByteArray nearestExisting(const QString& path) {
  QString p = QFileInfo(path).absoluteFilePath();
  struct stat st {};
  while (!p.isEmpty() && ::lstat(nativePath(p).constData(), &st) != 0) {
    const qsizetype slash = p.lastIndexOf(u'/');
    if (slash <= 0) return QByteArrayLiteral("/");
    p.truncate(slash);
  }
  return nativePath(p);
}

qint64 bytesUnderFolder(int dirFd) {
  DIR* d = ::fdopendir(dirFd);
  if (!d) {
    ::close(dirFd);
    return 0;
  }
  qint64 total = 0;
  while (const dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    struct stat st {};
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode)) {
      total += st.st_size;
    } else if (S_ISDIR(st.st_mode)) {
      const int sub = ::openat(::dirfd(d), e->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
      if (sub >= 0) total += bytesUnderFolder(sub);
    }
  }
  ::closedir(d);
  return total;
}

}  // namespace

void setFileMovesCopyForTests(bool copy) { copyForTests() = copy; }
void setFileMovesFinishingForTests(std::function<void()> heard) { finishingForTests() = std::move(heard); }
void setFileMovesRenameFailureForTests(std::function<int(const QString&)> failure) {
  renameFailureForTests() = std::move(failure);
}
void setFileMovesReadBackForTests(std::function<void(const QString&, QByteArray&)> change) {
  readBackForTests() = std::move(change);
}

bool onOneFileSystem(const QString& a, const QString& b) {
  struct stat sa {}, sb {};
  return ::stat(nearestExisting(a).constData(), &sa) == 0 && ::stat(nearestExisting(b).constData(), &sb) == 0 &&
         sa.st_dev == sb.st_dev;
}

qint64 bytesUnder(const QString& path) {
  struct stat st {};
  const QByteArray p = nativePath(path);
  if (::lstat(p.constData(), &st) != 0) return 0;
  if (!S_ISDIR(st.st_mode)) return S_ISREG(st.st_mode) ? st.st_size : 0;
  const int fd = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd < 0 ? 0 : bytesUnderFolder(fd);
}

FileMoves::~FileMoves() {
  if (!done_) undo();
}

int FileMoves::count() const {
  int n = 0;
  for (const Moved& m : moved_) n += m.kind != Moved::MadeFolder && m.kind != Moved::Aside;
  return n;
}

bool FileMoves::fail(Step step, const QString& path, int error) {
  failure_ = {step, path, error};
  return false;
}

bool FileMoves::startJournal(const QString& path, const QString& heading, const QString& ending) {
  ending_ = ending;
  const QByteArray text = heading.toUtf8() + '\n';
  const int fd = ::open(nativePath(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return fail(Step::Write, path, errno);
  const int error = writeAll(fd, text.constData(), text.size());
  ::close(fd);
  if (error != 0) {
    ::unlink(nativePath(path).constData());
    return fail(Step::Write, path, error);
  }
  journal_ = path;
  return true;
}

bool FileMoves::note(const QString& from, const QString& to, bool copy) {
  return noteLine((QDir::toNativeSeparators(from) + (copy ? kCopied : kRenamed) + QDir::toNativeSeparators(to))
                      .toUtf8() +
                  '\n');
}

bool FileMoves::noteLine(const QByteArray& line) {
  if (journal_.isEmpty()) return true;
  const int fd = ::open(nativePath(journal_).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return fail(Step::Write, journal_, errno);
  const int error = writeAll(fd, line.constData(), line.size());
  ::close(fd);
  return error == 0 || fail(Step::Write, journal_, error);
}

void FileMoves::endJournal() {
  if (!journal_.isEmpty()) ::unlink(nativePath(journal_).constData());
  journal_.clear();
}

bool FileMoves::makeFolder(const QString& path) {
  if (::mkdir(nativePath(path).constData(), 0777) != 0) return fail(Step::MakeFolder, path, errno);
  moved_.push_back({QString(), path, Moved::MadeFolder});
  return true;
}

namespace {

// A rename of a file or folder being moved (a test may make it fail first).
int renameMoved(const QString& from, const QString& to) {
  if (const auto& failure = renameFailureForTests())
    if (const int error = failure(from)) return error;
  return renameNoReplace(nativePath(from), nativePath(to));
}

// The names of a folder's entries; errno when it cannot be read.
int namesIn(const QString& folder, QStringList* names) {
  DIR* d = ::opendir(nativePath(folder).constData());
  if (!d) return errno;
  errno = 0;
  while (const dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) *names << QFile::decodeName(e->d_name);
  }
  const int listed = errno;
  ::closedir(d);
  return listed;
}

// Whether a disk is mounted on the folder (its device is not its parent's), or a test
// makes its rename fail as such a folder's does.
bool mountPoint(const QString& folder) {
  if (const auto& failure = renameFailureForTests())
    if (failure(folder) == EBUSY) return true;
  struct stat st {}, parent {};
  const QString up = folder.left(folder.lastIndexOf(u'/'));
  return ::lstat(nativePath(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
         ::stat(nativePath(up.isEmpty() ? QStringLiteral("/") : up).constData(), &parent) == 0 &&
         st.st_dev != parent.st_dev;
}

}  // namespace

bool FileMoves::move(const QString& from, const QString& to) {
  if (!copyForTests()) {
    if (!note(from, to)) return false;
    const int error = renameMoved(from, to);
    if (error == 0) {
      moved_.push_back({from, to, Moved::Renamed});
      return true;
    }
    if (error != EXDEV) return fail(Step::Move, from, error);
  }
  if (!note(from, to, true)) return false;
  const size_t first = moved_.size();
  if (!copyFile(from, to)) return false;
  moved_.push_back({from, to, Moved::Copied});
  return stepAside(from, first);
}

bool FileMoves::moveFolder(const QString& from, const QString& to, bool* stays) {
  if (stays) *stays = false;
  const auto contents = [&] {
    // Something is mounted on it: what it holds goes, the folder stays.
    if (!noteLine((QDir::toNativeSeparators(from) + kContents + QDir::toNativeSeparators(to)).toUtf8() + '\n') ||
        !moveContents(from, to))
      return false;
    if (stays) *stays = true;
    return true;
  };
  if (mountPoint(from)) return contents();
  if (!copyForTests()) {
    if (!note(from, to)) return false;
    const int error = renameMoved(from, to);
    if (error == 0) {
      moved_.push_back({from, to, Moved::Renamed});
      return true;
    }
    if (error == EBUSY) return contents();
    if (error != EXDEV) return fail(Step::Move, from, error);
  }
  if (!note(from, to, true)) return false;
  const size_t first = moved_.size();
  return copyTree(from, to) && stepAside(from, first);
}

// The entries of a folder that cannot itself be renamed, each moved into a new folder of
// the same permissions.
bool FileMoves::moveContents(const QString& from, const QString& to) {
  struct stat st {};
  if (::lstat(nativePath(from).constData(), &st) != 0) return fail(Step::Read, from, errno);
  if (!makeFolder(to)) return false;
  ::chmod(nativePath(to).constData(), st.st_mode & 07777);
  QStringList names;
  if (const int error = namesIn(from, &names)) return fail(Step::Read, from, error);
  names.sort();
  for (const QString& name : std::as_const(names)) {
    const QString a = from + u'/' + name, b = to + u'/' + name;
    struct stat entry {};
    if (::lstat(nativePath(a).constData(), &entry) != 0) return fail(Step::Read, a, errno);
    if (!(S_ISDIR(entry.st_mode) ? moveFolder(a, b) : move(a, b))) return false;
  }
  return true;
}

// The original of what was copied leaves its name at once, as a rename would: renamed
// beside it on its own disk (its name + ".tx-mutat"), where finish() removes it and
// undo() takes it back from.
bool FileMoves::stepAside(const QString& from, size_t first) {
  const QString aside = from + QStringLiteral(".tx-mutat");
  if (!note(from, aside)) return false;
  if (const int error = renameNoReplace(nativePath(from), nativePath(aside))) return fail(Step::Move, from, error);
  for (size_t i = first; i < moved_.size(); ++i) {
    QString& f = moved_[i].from;
    if (f == from || f.startsWith(from + u'/')) f = aside + f.mid(from.size());
  }
  moved_.push_back({from, aside, Moved::Aside});
  return true;
}

bool FileMoves::copy(const QString& from, const QString& to) {
  // Journaled as a copy: a start that undoes the move removes it, one that finishes it
  // keeps it and the original (which was never stepped aside).
  if (!note(from, to, true) || !copyFile(from, to)) return false;
  moved_.push_back({from, to, Moved::Kept});
  return true;
}

// A folder's tree on another file system: the folder made (its permissions and times given
// once its content is written), each file and link copied as copyFile copies it, each
// folder in it the same way. Each is noted as it is made, so that undo() removes it.
bool FileMoves::copyTree(const QString& from, const QString& to) {
  const QByteArray source = nativePath(from), target = nativePath(to);
  struct stat st {};
  if (::lstat(source.constData(), &st) != 0) return fail(Step::Read, from, errno);
  if (!S_ISDIR(st.st_mode)) return fail(Step::Read, from, ENOTDIR);
  if (::mkdir(target.constData(), 0700) != 0) return fail(Step::MakeFolder, to, errno);
  moved_.push_back({from, to, Moved::FolderCopied});
  QStringList names;
  if (const int error = namesIn(from, &names)) return fail(Step::Read, from, error);
  for (const QString& name : std::as_const(names)) {
    const QString a = from + u'/' + name, b = to + u'/' + name;
    struct stat entry {};
    if (::lstat(nativePath(a).constData(), &entry) != 0) return fail(Step::Read, a, errno);
    if (S_ISDIR(entry.st_mode)) {
      if (!copyTree(a, b)) return false;
    } else {
      if (!copyFile(a, b)) return false;
      moved_.push_back({a, b, Moved::Copied});
    }
  }
  [[maybe_unused]] const int owner = ::lchown(target.constData(), st.st_uid, st.st_gid);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (::chmod(target.constData(), st.st_mode & 07777) != 0 ||
      ::utimensat(AT_FDCWD, target.constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
    return fail(Step::Write, to, errno);
  return true;
}

// A copy on another file system: the link as a link; a file written whole under a passing
// name, with its permissions, owner (when this account may give it) and times, read back
// and compared with what was read, and only then given its name. Nothing is left at `to`
// (nor under the passing name) when it fails.
bool FileMoves::copyFile(const QString& from, const QString& to) {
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
  struct stat there {};
  if (::lstat(target.constData(), &there) == 0) return fail(Step::Write, to, EEXIST);

  const QString passing = passingName(to);
  const QByteArray temporary = nativePath(passing);
  const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return fail(Step::Read, from, errno);
  int out = ::open(temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0 && errno == EEXIST) {  // one left by a copy that was stopped
    ::unlink(temporary.constData());
    out = ::open(temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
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
    copied_ += n;
    if (progress_) progress_(copied_);
  }
  ::close(in);
  if (failed.step == Step::None) {
    [[maybe_unused]] const int owner = ::fchown(out, st.st_uid, st.st_gid);  // only where this account may
    if (::fchmod(out, st.st_mode & 07777) != 0) failed = {Step::Write, to, errno};
  }
  if (failed.step == Step::None) {
    // What the disk gives back, read on a descriptor of its own.
    QCryptographicHash written(QCryptographicHash::Sha256);
    const int back = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
    const int error = back < 0 ? errno : hashOf(back, to, written);
    if (back >= 0) ::close(back);
    if (error != 0)
      failed = {Step::Write, to, error};
    else if (written.result() != read.result())
      failed = {Step::Compare, to, 0};
  }
  if (failed.step == Step::None) {
    // The times last: reading the copy back may have set its access time.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out, times) != 0) failed = {Step::Write, to, errno};
  }
  if (::close(out) != 0 && failed.step == Step::None) failed = {Step::Write, to, errno};
  if (failed.step == Step::None) {
    if (const int error = renameNoReplace(temporary, target)) failed = {Step::Write, to, error};
  }
  if (failed.step == Step::None) return true;
  ::unlink(temporary.constData());
  return fail(failed.step, failed.path, failed.error);
}

QStringList FileMoves::undo() {
  QStringList left;
  endJournal();
  for (auto m = moved_.rbegin(); m != moved_.rend(); ++m) {
    switch (m->kind) {
      case Moved::Copied:
      case Moved::Kept:
        ::unlink(nativePath(m->to).constData());
        break;
      case Moved::FolderCopied:
      case Moved::MadeFolder:
        ::rmdir(nativePath(m->to).constData());
        break;
      case Moved::Renamed:
      case Moved::Aside:
        if (renameNoReplace(nativePath(m->to), nativePath(m->from)) != 0) left << m->to;
        break;
    }
  }
  moved_.clear();
  done_ = true;
  return left;
}

QStringList FileMoves::finish() {
  // From here on the moves are final: a program ended now is finished by the next start.
  if (!ending_.isEmpty()) noteLine(kEndingMark + ending_.toUtf8() + '\n');
  if (finishingForTests()) finishingForTests()();
  // Every new name on the disk before an original goes: the copies' file systems written
  // whole (one request for each), the folders of the renames.
  QSet<QString> synced;
  QSet<dev_t> flushed;
  for (const Moved& m : moved_) {
    const QString folder = m.to.left(m.to.lastIndexOf(u'/'));
    if (m.kind == Moved::MadeFolder) {
      if (!synced.contains(folder)) {
        synced.insert(folder);
        syncParentFolder(m.to);
      }
      continue;
    }
    if (m.kind != Moved::Renamed && m.kind != Moved::Aside) {
      struct stat st {};
      if (::stat(nativePath(folder).constData(), &st) == 0 && !flushed.contains(st.st_dev)) {
        flushed.insert(st.st_dev);
        const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
          ::syncfs(fd);
          ::close(fd);
        }
      }
      continue;
    }
    for (const QString& name : {m.to, m.from}) {
      const QString f = name.left(name.lastIndexOf(u'/'));
      if (synced.contains(f)) continue;
      synced.insert(f);
      syncParentFolder(name);
    }
  }
  QStringList left;
  for (const Moved& m : moved_)
    if (m.kind == Moved::Copied && ::unlink(nativePath(m.from).constData()) != 0) left << m.from;
  // The folders of a tree copied, the deepest first (each was noted before what it holds).
  for (auto m = moved_.rbegin(); m != moved_.rend(); ++m)
    if (m->kind == Moved::FolderCopied && ::rmdir(nativePath(m->from).constData()) != 0) left << m->from;
  moved_.clear();
  endJournal();
  done_ = true;
  return left;
}

namespace {

bool present(const QString& path) {
  struct stat st {};
  return ::lstat(nativePath(path).constData(), &st) == 0;
}

bool folderAt(const QString& path) {
  struct stat st {};
  return ::lstat(nativePath(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A copy the moves made (a file, or a folder's tree, links not followed).
bool removeCopy(const QString& path) {
  if (folderAt(path)) return QDir(path).removeRecursively();
  return ::unlink(nativePath(path).constData()) == 0 || errno == ENOENT;
}

// What a road put in an original's place after the original was moved: a file, or a folder
// made empty and given the files copied into it. False (nothing removed of a folder's
// folders) for anything else.
bool clearPlace(const QString& path) {
  if (!folderAt(path)) return ::unlink(nativePath(path).constData()) == 0;
  QDir dir(path);
  if (!dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks).isEmpty())
    return false;
  for (const QString& n : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    if (::unlink(nativePath(path + u'/' + n).constData()) != 0) return false;
  return ::rmdir(nativePath(path).constData()) == 0;
}

void syncFileSystemOf(const QString& path) {
  const int fd = ::open(nativePath(path.left(path.lastIndexOf(u'/'))).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::syncfs(fd);
  ::close(fd);
}

}  // namespace

FileMovesRecovery recoverFileMoves(const QString& journal, bool changeMade) {
  FileMovesRecovery r;
  r.finished = changeMade;
  QFile file(journal);
  if (!file.open(QIODevice::ReadOnly)) return r;
  r.read = true;
  enum Kind { Renamed, Copied, Contents };
  struct Line {
    QString from, to;
    Kind kind;
  };
  std::vector<Line> lines;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    if (raw.startsWith(kEndingMark)) {
      r.finished = true;
      continue;
    }
    const QString text = QString::fromUtf8(raw);
    for (const auto& [mark, kind] : {std::pair{kRenamed, Renamed}, {kCopied, Copied}, {kContents, Contents}}) {
      const qsizetype at = text.indexOf(mark);
      if (at <= 0) continue;
      lines.push_back({QDir::fromNativeSeparators(text.left(at)), QDir::fromNativeSeparators(text.mid(at + mark.size())),
                       kind});
      break;
    }
  }
  const auto asideOf = [](const QString& from) { return from + QStringLiteral(".tx-mutat"); };
  if (r.finished) {
    // Each copy whole at its new name (its original was renamed beside it only then): the
    // copies written to the disk, then the originals removed.
    std::vector<QString> originals;
    QSet<QString> synced;
    for (const Line& l : lines) {
      if (l.kind != Copied || !present(asideOf(l.from))) continue;
      if (!present(l.to)) {
        r.left << asideOf(l.from);
        continue;
      }
      const QString folder = l.to.left(l.to.lastIndexOf(u'/'));
      if (!synced.contains(folder)) {
        synced.insert(folder);
        syncFileSystemOf(l.to);
      }
      originals.push_back(asideOf(l.from));
    }
    for (const QString& o : originals)
      if (!removeCopy(o)) r.left << o;
    return r;
  }
  // Undone, the last move first.
  QSet<QString> contentsMoved;
  for (auto l = lines.rbegin(); l != lines.rend(); ++l) {
    switch (l->kind) {
      case Contents:
        contentsMoved.insert(l->from + u'\n' + l->to);
        if (folderAt(l->to) && ::rmdir(nativePath(l->to).constData()) != 0) r.left << l->to;
        break;
      case Renamed:
        if (contentsMoved.contains(l->from + u'\n' + l->to) || !present(l->to)) break;
        if (present(l->from) && !clearPlace(l->from)) {
          r.left << l->to;
          break;
        }
        if (renameNoReplace(nativePath(l->to), nativePath(l->from)) != 0) r.left << l->to;
        break;
      case Copied:
        if (!present(l->from)) {
          if (present(l->to)) r.left << l->to;
          break;
        }
        if (!removeCopy(l->to)) r.left << l->to;
        ::unlink(nativePath(passingName(l->to)).constData());
        break;
    }
  }
  return r;
}

}  // namespace platform
