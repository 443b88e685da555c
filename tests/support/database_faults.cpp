/*
 * Makes real file-system and SQLite faults, set up by a constructor and undone by its destructor;
 * the damage of damageTable alone stays in the file. Permissions do not stop root, so under root
 * chattr's immutable flag is used, and immutable_ remembers whether the destructor has to clear
 * it. Setting up can fail without an error, so a test asks held() or active() before it relies on
 * the fault.
 */
#include "support/database_faults.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "support/fixture.h"

namespace testing_support {

HeldWriteLock::HeldWriteLock(const ProgramFolder& folder) : db_(folder.open()) {
  held_ = db_.execute(QStringLiteral("BEGIN EXCLUSIVE")) >= 0;
}

HeldWriteLock::~HeldWriteLock() {
  if (held_) db_.execute(QStringLiteral("ROLLBACK"));
}

bool damageTable(const ProgramFolder& folder, const QString& table) { return damageTable(folder.dbPath(), table); }

bool damageTable(const QString& database, const QString& table) {
  qint64 page = 0, pageSize = 0;
  {
    // The block ends this object's life before the idle connections are closed and the file is
    // written.
    platform::db::Database db;
    if (!db.open(database)) return false;
    page = db.scalar(QStringLiteral("select rootpage from sqlite_master where type = 'table' and name = ?"), {table})
               .toLongLong();
    pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
  }
  // Page 1 carries the file header and the schema, so damage there would reach every table; 0 is
  // no page.
  if (page <= 1 || pageSize <= 0) return false;
  // The damage comes from outside while no connection of the program holds the file.
  platform::db::closeIdleConnections();
  QFile f(database);
  // SQLite numbers pages from 1: page 3 of 4096 bytes starts at 8192, and the write at 8256, past
  // the page's header.
  if (!f.open(QIODevice::ReadWrite) || !f.seek((page - 1) * pageSize + 64)) return false;
  return f.write(QByteArray(64, '\x5A')) == 64;
}

ReadOnlyDatabase::ReadOnlyDatabase(const ProgramFolder& folder) : path_(folder.dbPath()) {
  // Connections opened before keep their write access: none is kept idle.
  platform::db::closeIdleConnections();
  QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  if (::geteuid() == 0)
    immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
}

ReadOnlyDatabase::~ReadOnlyDatabase() {
  // The flag goes first: an immutable file refuses a change of permissions.
  if (immutable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
  QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                   QFileDevice::ReadOther);
}

bool ReadOnlyDatabase::active() const {
  const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY);
  if (fd >= 0) ::close(fd);
  return fd < 0;
}

UnremovableFile::UnremovableFile(const QString& path) : path_(path) {
  if (::geteuid() == 0) {
    immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
    active_ = immutable_;
  } else {
    // Removing a file writes to its folder, not to the file, so the folder loses its write
    // permission; with the execute permission kept, paths through it still resolve.
    const QString folder = QFileInfo(path_).absolutePath();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    active_ = ::access(QFile::encodeName(folder).constData(), W_OK) != 0;
  }
}

UnremovableFile::~UnremovableFile() {
  if (immutable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
  if (::geteuid() != 0)
    QFile::setPermissions(QFileInfo(path_).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

LockFileInTheWay::LockFileInTheWay(const QString& database, Kind kind)
    : LockFileInTheWay(At{database + QStringLiteral("-lock")}, kind) {}

LockFileInTheWay::LockFileInTheWay(const At& place, Kind kind) : path_(place.lockFile) {
  const QByteArray path = QFile::encodeName(path_);
  const bool root = ::geteuid() == 0;
  const passwd* nobody = ::getpwnam("nobody");
  switch (kind) {
    case OwnFolder:
    case AnotherAccountsFolder:
      QDir().mkpath(path_);
      // Only root can give a folder away. No immutable flag is needed, as opening a folder for
      // writing fails even for root.
      if (kind == AnotherAccountsFolder && root && nobody) (void)::chown(path.constData(), nobody->pw_uid, nobody->pw_gid);
      break;
    case OwnFile:
    case AnotherAccountsFile:
      if (kind == AnotherAccountsFile && !root) {
        QFile::link(QStringLiteral("/etc/passwd"), path_);
        // The chown and chmod below would follow the link to the system's file.
        break;
      }
      {
        QFile f(path_);
        if (f.open(QIODevice::WriteOnly)) f.close();
      }
      if (kind == AnotherAccountsFile && nobody) (void)::chown(path.constData(), nobody->pw_uid, nobody->pw_gid);
      ::chmod(path.constData(), kind == AnotherAccountsFile ? 0600 : 0444);
      // Last, because an immutable file refuses chown and chmod.
      if (root) immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
      break;
  }
}

LockFileInTheWay::~LockFileInTheWay() {
  if (immutable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
  const QFileInfo info(path_);
  // isDir() follows links, so the second test makes sure that a link is removed itself, never the
  // contents of its target.
  if (info.isDir() && !info.isSymLink())
    QDir(path_).removeRecursively();
  else
    QFile::remove(path_);
}

bool LockFileInTheWay::active() const {
  const int fd = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
  return fd < 0;
}

QString LockFileInTheWay::owner() const {
  struct stat st {};
  // stat follows a link too, so the one to /etc/passwd gives that file's owner.
  if (::stat(QFile::encodeName(path_).constData(), &st) != 0) return QString();
  const passwd* p = ::getpwuid(st.st_uid);
  return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(st.st_uid);
}

}  // namespace testing_support
