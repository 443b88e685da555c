#pragma once
// The single-instance test of start-up: one running program per program folder. The
// lock file lies in the program folder itself (tarvexa.lock), so every start from that
// folder sees it, whatever its environment. A running program holds the kernel's
// byte-range lock on the first byte of that file (fcntl F_OFD_SETLK, carried to the
// server by the NFS and SMB/CIFS clients); the lock belongs to the open file and goes with
// the program however it ends. What the file holds (the process number, the program and
// the computer that took it) is only for a person who reads it: a file left by a program
// that no longer runs, or copied with the folder (cp -a of a running program's folder),
// holds no lock and is taken over. What stands in the way of a lock file is told apart:
// a folder in its place; another account's file this account may not open for writing;
// this account's own file whose permissions forbid writing it, or that the file system
// keeps unchanged (immutable); a program folder in which no lock file can be made. The
// file is opened close-on-exec: a program this one starts (the help page's viewer) never
// holds it, so the lock goes with this program.
#include <QString>

namespace platform {

enum class InstanceLock {
  Acquired,             // this process holds the lock now
  HeldElsewhere,        // a running program holds it
  FolderInTheWay,       // a folder stands in the lock file's place
  AnotherAccountsFile,  // the lock file is another account's, and this one may not open it for writing
  OwnFileProtected,     // the lock file is this account's, but its permissions forbid writing it
  OwnFileImmutable,     // the lock file is this account's, but the file system keeps it unchanged
  FolderNotWritable,    // there is no lock file, and the program folder does not let one be made
  Unusable,             // any other failure (singleInstanceError() says which)
};

// Takes the instance lock of the program folder. The lock is held until
// releaseSingleInstance() or the end of the process; the file stays.
InstanceLock acquireSingleInstanceLock(const QString& programFolder);
void releaseSingleInstance();
// The lock file of a program folder.
QString singleInstanceLockPath(const QString& programFolder);
// The system's error (errno) of the last acquireSingleInstanceLock() that failed.
int singleInstanceError();

}  // namespace platform
