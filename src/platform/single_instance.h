#pragma once
// The single-instance test of start-up: one running program per program folder. The
// lock file lies in the program folder itself (tarvexa.lock), so every start from that
// folder sees it, whatever its environment. A running program holds the kernel's
// byte-range lock on the first byte of that file (fcntl F_OFD_SETLK, carried to the
// server by the NFS and SMB/CIFS clients); the lock belongs to the open file and goes with
// the program however it ends. What the file holds (the process number, the program and
// the computer that took it) is only for a person who reads it: a file left by a program
// that no longer runs, or copied with the folder (cp -a of a running program's folder),
// holds no lock and is taken over. A folder in its place, and a file that cannot be opened
// for writing (another account's, a folder that cannot be written), are reported apart.
#include <QString>

namespace platform {

enum class InstanceLock {
  Acquired,      // this process holds the lock now
  HeldElsewhere, // a running program holds it
  FolderInTheWay,// a folder stands in the lock file's place
  Unusable,      // the lock file cannot be made, opened for writing or locked
};

// Takes the instance lock of the program folder. The lock is held until
// releaseSingleInstance() or the end of the process; the file stays.
InstanceLock acquireSingleInstanceLock(const QString& programFolder);
void releaseSingleInstance();
// The lock file of a program folder.
QString singleInstanceLockPath(const QString& programFolder);

}  // namespace platform
