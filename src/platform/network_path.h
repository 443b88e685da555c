#pragma once
// Whether a file lies on a network file system, and whether that file system carries the
// byte-range locks of a file to the server that holds it. A database shared by several
// workstations needs both: every lock wait and every "another workstation changed it"
// check of the database rests on the locks that the other workstations see.
//
//   platform::shareKind("/mnt/statie/db/curenta.mdb")   // ShareKind::SharedLocks on NFS, SMB/CIFS
//   platform::isOnNetworkFileSystem(path)               // any share, whatever its locks
//
// The file system is the mount that holds the path in /proc/self/mountinfo (its type, with
// the sub-type of a FUSE file system, "fuse.sshfs", and its options); statfs's magic number
// when that file cannot be read.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

enum class ShareKind {
  Local,        // not a network file system
  SharedLocks,  // the kernel's NFS or SMB/CIFS client, byte-range locks sent to the server
  LocalLocks,   // a share whose locks stay on this computer: sshfs, gvfs, davfs2, rclone,
                // smbnetfs and other FUSE shares, other network file systems, and an NFS
                // or SMB/CIFS mount without server locks (nolock, local_lock=, nobrl)
};

// One line of /proc/self/mountinfo, its escapes ("\040" for a blank) undone.
struct MountEntry {
  QString mountPoint;
  QString type;                // "ext4", "nfs4", "fuse.sshfs" ...
  QString source;              // "server:/export", "//server/share", "/dev/vda" ...
  QStringList mountOptions;    // the mount point's options ("rw", "relatime" ...)
  QStringList superOptions;    // the file system's own ("vers=4.2", "local_lock=none", "nobrl" ...)
};

// A line of mountinfo ("36 35 98:0 /mnt1 /mnt/x rw,noatime master:1 - ext3 /dev/root rw"),
// nothing for a line of another form.
std::optional<MountEntry> parseMountInfoLine(const QByteArray& line);
// The mount that holds an absolute path (links resolved by the caller) in a mountinfo
// text: the longest mount point that is the path or one of its folders; of mounts on the
// same point, the last (it hides the others).
std::optional<MountEntry> mountHolding(const QByteArray& mountInfo, const QString& path);
// The mount holding the file or folder (for a path that does not exist, its nearest
// existing folder), read from /proc/self/mountinfo; nothing when that cannot be read.
std::optional<MountEntry> mountOf(const QString& path);

// What a mount is for a shared database.
ShareKind shareKind(const MountEntry& mount);
// The same for the file or folder (nearest existing folder of a missing path); an empty
// path is Local.
ShareKind shareKind(const QString& path);
// Why a share's locks stay local, as the user can look it up: its type, with the option
// that keeps the locks local ("fuse.sshfs", "cifs, nobrl", "nfs, local_lock=all").
QString shareDescription(const MountEntry& mount);

// True when the file or folder lies on a network file system of any kind.
bool isOnNetworkFileSystem(const QString& path);

// Tests: a mountinfo text read instead of /proc/self/mountinfo; an empty text restores
// the real file.
void setMountInfoForTests(const QByteArray& text);

}  // namespace platform
