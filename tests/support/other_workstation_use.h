#pragma once
// Another workstation's program on a database, seen through the use lock beside it
// (platform/db/use_lock.h), held through an open file of its own: shared while it is
// logged in, exclusive while it replaces the file. The locks belong to the open file, so
// this process's own meet it as another computer's do on the share.
//
//   testing_support::OtherWorkstationUse other(folder.dbPath(), OtherWorkstationUse::Connected);
//   ... a restore is refused while other lives ...
#include <QString>

namespace testing_support {

class OtherWorkstationUse {
 public:
  enum Kind { Connected, Replacing };
  OtherWorkstationUse(const QString& database, Kind kind);
  ~OtherWorkstationUse();
  OtherWorkstationUse(const OtherWorkstationUse&) = delete;
  OtherWorkstationUse& operator=(const OtherWorkstationUse&) = delete;
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace testing_support
