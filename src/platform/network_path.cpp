#include "platform/network_path.h"

#include <sys/vfs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

NetworkPathPredicate& predicateHook() {
  static NetworkPathPredicate hook;
  return hook;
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

// Undoes the octal escapes of mountinfo ("\040" for a blank).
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

// The file system type of the mount holding path (the longest mount point that is a
// prefix of it), from /proc/self/mountinfo; empty when it cannot be read.
QString mountType(const QString& path) {
  QFile f(QStringLiteral("/proc/self/mountinfo"));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  QString bestPoint;
  QString bestType;
  bool found = false;
  while (!f.atEnd()) {
    const QByteArray line = f.readLine().trimmed();
    // id parent major:minor root mount-point options [optional fields...] - fstype source ...
    const QList<QByteArray> fields = line.split(' ');
    const int dash = fields.indexOf("-");
    if (fields.size() < 5 || dash < 0 || dash + 1 >= fields.size()) continue;
    const QString point = unescapeMountField(fields[4]);
    const bool covers = point == QLatin1String("/") || path == point ||
                        path.startsWith(point + QLatin1Char('/'));
    // Later lines mount over earlier ones at the same point.
    if (covers && (!found || point.size() >= bestPoint.size())) {
      bestPoint = point;
      bestType = QString::fromUtf8(fields[dash + 1]);
      found = true;
    }
  }
  return bestType;
}

// Magic numbers of statfs' f_type for network file systems (used when mountinfo cannot
// be read).
bool isNetworkMagic(unsigned long type) {
  switch (type) {
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
    case 0x564C2D30UL:  // NCP
    case 0x5346414FUL:  // AFS
    case 0x6B414653UL:  // kAFS
    case 0x00C36400UL:  // Ceph
    case 0x73757245UL:  // Coda
    case 0x01021997UL:  // 9P
      return true;
    default:
      return false;
  }
}

}  // namespace

bool isNetworkFileSystemType(const QString& fsType) {
  static const QStringList kinds = {
      QStringLiteral("nfs"),        QStringLiteral("nfs4"),       QStringLiteral("cifs"),
      QStringLiteral("smb3"),       QStringLiteral("smbfs"),      QStringLiteral("ncpfs"),
      QStringLiteral("afs"),        QStringLiteral("ceph"),       QStringLiteral("coda"),
      QStringLiteral("9p"),         QStringLiteral("glusterfs"),  QStringLiteral("lustre"),
      QStringLiteral("davfs"),      QStringLiteral("fuse.sshfs"), QStringLiteral("fuse.glusterfs"),
      QStringLiteral("fuse.smbnetfs"), QStringLiteral("fuse.davfs2"), QStringLiteral("fuse.rclone"),
      QStringLiteral("fuse.cephfs"), QStringLiteral("fuse.gvfsd-fuse"), QStringLiteral("sshfs")};
  return kinds.contains(fsType.toLower());
}

bool isOnNetworkFileSystem(const QString& path) {
  if (path.isEmpty()) return false;
  if (predicateHook()) return predicateHook()(path);
  const QString existing = nearestExisting(path);
  if (existing.isEmpty()) return false;
  // The real folder, links resolved: a link may lead onto a share.
  const QString real = QFileInfo(existing).canonicalFilePath();
  const QString target = real.isEmpty() ? existing : real;
  const QString type = mountType(target);
  if (!type.isEmpty()) return isNetworkFileSystemType(type);
  struct statfs st {};
  if (::statfs(QFile::encodeName(target).constData(), &st) != 0) return false;
  return isNetworkMagic(static_cast<unsigned long>(st.f_type));
}

void setNetworkPathPredicateForTests(NetworkPathPredicate predicate) { predicateHook() = std::move(predicate); }

}  // namespace platform
