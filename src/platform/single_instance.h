#pragma once
// The single-instance test of start-up: one running program per program folder.
#include <QString>

namespace platform {

// Takes the instance lock of the program folder. False when another running instance
// holds it. The lock is held until releaseSingleInstance() or the end of the process.
bool acquireSingleInstance(const QString& programFolder);
void releaseSingleInstance();

}  // namespace platform
