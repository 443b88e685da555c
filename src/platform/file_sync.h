#pragma once
// Durable renames: a file renamed into place survives a crash of the machine only once
// its folder has been written to disk too.
#include <QString>

namespace platform {

// Flushes the folder that holds path (nothing happens when it cannot be opened).
void syncParentFolder(const QString& path);
// Flushes a file's contents to disk; false when it cannot be opened or flushed. Only for
// a file no connection of this process holds (closing the descriptor drops the process's
// locks on the file).
bool syncFile(const QString& path);

}  // namespace platform
