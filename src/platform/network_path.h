#pragma once
// Whether a file lies on a network file system (SMB/CIFS, NFS, sshfs and the like), told
// by the type of the file system that holds it. This is the one test of "a network path"
// of the program: a database shared by several workstations lies on such a file system.
#include <QString>
#include <functional>

namespace platform {

// True when the file or folder (for a path that does not exist, its nearest existing
// folder) lies on a network file system. An empty path is not on a network.
bool isOnNetworkFileSystem(const QString& path);

// The file system type of /proc/self/mountinfo's "fstype" field (with the sub-type of a
// FUSE file system, "fuse.sshfs"), counted as a network one.
bool isNetworkFileSystemType(const QString& fsType);

// Tests: decides instead of the file system; an empty function restores the real test.
using NetworkPathPredicate = std::function<bool(const QString& path)>;
void setNetworkPathPredicateForTests(NetworkPathPredicate predicate);

}  // namespace platform
