#include "platform/network_path.h"

#include <sys/vfs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

QByteArray& mountInfoOverride() {
  static QByteArray text;
  return text;
}

// The path itself when it exists, otherwise its nearest existing folder.
QString nearestExisting(const QString& path) {
  QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  while (!p.isEmpty() && !QFileInfo::exists(p)) {
    const QString parent = QFileInfo(p).path();
    if (parent == p) break;
    p = parent;
  }
  return p;
}

// The real file or folder of a path (its nearest existing one), links resolved: a link
// may lead onto a share.
QString realPath(const QString& path) {
  const QString existing = nearestExisting(path);
  if (existing.isEmpty()) return QString();
  const QString real = QFileInfo(existing).canonicalFilePath();
  return real.isEmpty() ? existing : real;
}

// Undoes the octal escapes of mountinfo ("\040" for a blank, "\134" for a backslash).
QString unescapeMountField(const QByteArray& field) {
  QByteArray out;
  for (int i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      bool ok = false;
      const int code = field.mid(i + 1, 3).toInt(&ok, 8);
      if (ok) {
        out += char(code);
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return QString::fromUtf8(out);
}

QStringList options(const QByteArray& field) {
  QStringList out;
  for (const QByteArray& o : field.split(','))
    if (!o.isEmpty()) out << unescapeMountField(o);
  return out;
}

// The whole of /proc/self/mountinfo. A /proc file says its size is 0: it is read until
// its end, never by its size.
QByteArray readMountInfo() {
  if (!mountInfoOverride().isEmpty()) return mountInfoOverride();
  QFile f(QStringLiteral("/proc/self/mountinfo"));
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

// Whether a mount point is the path or one of its folders.
bool covers(const QString& point, const QString& path) {
  if (point == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
  return path == point || path.startsWith(point + QLatin1Char('/'));
}

// The file systems whose clients send byte-range locks to the server.
bool locksReachServer(const QString& type) {
  return type == QLatin1String("nfs") || type == QLatin1String("nfs4") || type == QLatin1String("cifs") ||
         type == QLatin1String("smb3");
}

// The option of an NFS or SMB/CIFS mount that keeps its locks on this computer; empty
// when its locks reach the server.
QString localLockOption(const MountEntry& m) {
  for (const QStringList* list : {&m.superOptions, &m.mountOptions}) {
    for (const QString& o : *list) {
      if (m.type.startsWith(QLatin1String("nfs"))) {
        if (o == QLatin1String("nolock") || o == QLatin1String("local_lock=posix") ||
            o == QLatin1String("local_lock=all"))
          return o;
      } else if (o == QLatin1String("nobrl")) {
        return o;
      }
    }
  }
  return QString();
}

// Network file systems whose locks stay on this computer (or that have none), FUSE ones by
// their sub-type.
bool isOtherShareType(const QString& type) {
  static const QStringList kinds = {
      QStringLiteral("smbfs"),          QStringLiteral("ncpfs"),         QStringLiteral("afs"),
      QStringLiteral("ceph"),           QStringLiteral("coda"),          QStringLiteral("9p"),
      QStringLiteral("glusterfs"),      QStringLiteral("lustre"),        QStringLiteral("davfs"),
      QStringLiteral("sshfs"),          QStringLiteral("fuse.sshfs"),    QStringLiteral("fuse.glusterfs"),
      QStringLiteral("fuse.smbnetfs"),  QStringLiteral("fuse.davfs2"),   QStringLiteral("fuse.davfs"),
      QStringLiteral("fuse.rclone"),    QStringLiteral("fuse.cephfs"),   QStringLiteral("fuse.ceph-fuse"),
      QStringLiteral("fuse.gvfsd-fuse"), QStringLiteral("fuse.gvfs-fuse-daemon"), QStringLiteral("fuse.s3fs"),
      QStringLiteral("fuse.curlftpfs"), QStringLiteral("fuse.gcsfuse"),  QStringLiteral("fuse.goofys")};
  return kinds.contains(type);
}

// statfs's magic number, when mountinfo cannot be read: the kernel's NFS and SMB/CIFS
// clients, and the other network file systems it knows.
ShareKind kindOfMagic(unsigned long type) {
  switch (type) {
    case 0x6969UL:      // NFS
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
      return ShareKind::SharedLocks;
    case 0x517BUL:      // SMB
    case 0x564C2D30UL:  // NCP
    case 0x5346414FUL:  // AFS
    case 0x6B414653UL:  // kAFS
    case 0x00C36400UL:  // Ceph
    case 0x73757245UL:  // Coda
    case 0x01021997UL:  // 9P
      return ShareKind::LocalLocks;
    default:
      return ShareKind::Local;
  }
}

}  // namespace

std::optional<MountEntry> parseMountInfoLine(const QByteArray& line) {
  // id parent major:minor root mount-point options [optional fields...] - type source super-options
  const QList<QByteArray> fields = line.trimmed().split(' ');
  const qsizetype dash = fields.indexOf("-");
  if (fields.size() < 6 || dash < 6 || dash + 2 >= fields.size()) return std::nullopt;
  MountEntry m;
  m.mountPoint = unescapeMountField(fields[4]);
  m.mountOptions = options(fields[5]);
  m.type = unescapeMountField(fields[dash + 1]).toLower();
  m.source = unescapeMountField(fields[dash + 2]);
  if (dash + 3 < fields.size()) m.superOptions = options(fields[dash + 3]);
  return m;
}

std::optional<MountEntry> mountHolding(const QByteArray& mountInfo, const QString& path) {
  std::optional<MountEntry> best;
  for (const QByteArray& line : mountInfo.split('\n')) {
    std::optional<MountEntry> m = parseMountInfoLine(line);
    // Later lines mount over earlier ones at the same point.
    if (m && covers(m->mountPoint, path) && (!best || m->mountPoint.size() >= best->mountPoint.size()))
      best = std::move(m);
  }
  return best;
}

std::optional<MountEntry> mountOf(const QString& path) {
  const QString real = realPath(path);
  if (real.isEmpty()) return std::nullopt;
  return mountHolding(readMountInfo(), real);
}

ShareKind shareKind(const MountEntry& mount) {
  if (locksReachServer(mount.type)) return localLockOption(mount).isEmpty() ? ShareKind::SharedLocks : ShareKind::LocalLocks;
  return isOtherShareType(mount.type) ? ShareKind::LocalLocks : ShareKind::Local;
}

ShareKind shareKind(const QString& path) {
  if (path.isEmpty()) return ShareKind::Local;
  if (const std::optional<MountEntry> m = mountOf(path)) return shareKind(*m);
  const QString real = realPath(path);
  struct statfs st {};
  if (real.isEmpty() || ::statfs(QFile::encodeName(real).constData(), &st) != 0) return ShareKind::Local;
  return kindOfMagic(static_cast<unsigned long>(st.f_type));
}

QString shareDescription(const MountEntry& mount) {
  const QString option = locksReachServer(mount.type) ? localLockOption(mount) : QString();
  return option.isEmpty() ? mount.type : mount.type + QStringLiteral(", ") + option;
}

bool isOnNetworkFileSystem(const QString& path) { return shareKind(path) != ShareKind::Local; }

void setMountInfoForTests(const QByteArray& text) { mountInfoOverride() = text; }

}  // namespace platform
