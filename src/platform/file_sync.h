#pragma once
// Durable renames: a file renamed into place survives a crash of the machine only once
// its folder has been written to disk too.
#include <QString>

namespace platform {

// Flushes the folder that holds path (nothing happens when it cannot be opened).
void syncParentFolder(const QString& path);

}  // namespace platform
