#pragma once
// The single-instance test of start-up: one running program per program folder. The
// lock file lies in the program folder itself (tarvexa.lock), so every start from that
// folder sees it, whatever its environment. A lock left by a program that no longer runs
// (a crash, a power cut) is stale and is taken over; one that cannot be taken over is
// reported by its path.
#include <QString>

namespace platform {

enum class InstanceLock {
  Acquired,      // this process holds the lock now
  HeldElsewhere, // another running program holds it
  Unusable,      // the lock file cannot be made or a stale one cannot be removed
};

// Takes the instance lock of the program folder. The lock is held until
// releaseSingleInstance() or the end of the process.
InstanceLock acquireSingleInstanceLock(const QString& programFolder);
void releaseSingleInstance();
// The lock file of a program folder.
QString singleInstanceLockPath(const QString& programFolder);

}  // namespace platform
