#pragma once
// Folders standing for another workstation's share: what the network test sees mounted is
// the root on a local disk and each folder given with its type, source and options as a
// mountinfo line has them (platform/network_path.h).
//
//   testing_support::mountShares({{station.path(), testing_support::kNfs}});
//   ...
//   platform::setMountInfoForTests({});   // the real mounts again
#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <utility>
#include <vector>

#include "platform/network_path.h"

namespace testing_support {

// A kernel NFS share whose locks reach the server.
inline constexpr const char* kNfs =
    "nfs4 statie1:/export rw,vers=4.2,hard,proto=tcp,local_lock=none,addr=10.0.0.2";

inline void mountShares(const std::vector<std::pair<QString, QByteArray>>& shares) {
  QByteArray info = "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard\n";
  int id = 90;
  for (const auto& [folder, share] : shares) {
    ++id;
    info += QByteArray::number(id) + " 27 0:" + QByteArray::number(id) + " / " +
            QFileInfo(folder).canonicalFilePath().toUtf8().replace(" ", "\\040") + " rw,relatime - " + share + "\n";
  }
  platform::setMountInfoForTests(info);
}

}  // namespace testing_support
