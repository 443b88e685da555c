#pragma once
// Faults of the files a command writes, each lasting while its object lives: a folder that
// cannot be written (read-only for everybody, and immutable when the tests run as root,
// whom permissions do not stop), and a full disk (no file of this process may grow past a
// few kilobytes: RLIMIT_FSIZE, the signal it raises ignored, so that a write past it fails
// as one on a full disk does). active() says whether the fault really holds.
#include <QString>
#include <sys/resource.h>

namespace testing_support {

class UnwritableFolder {
 public:
  explicit UnwritableFolder(const QString& path);
  ~UnwritableFolder();
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;
  bool active() const;

 private:
  QString path_;
  bool immutable_ = false;
};

class FullDisk {
 public:
  explicit FullDisk(long long bytes = 4096);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  bool active() const { return active_; }

 private:
  struct rlimit before_ {};
  void (*signal_)(int) = nullptr;
  bool active_ = false;
};

}  // namespace testing_support
