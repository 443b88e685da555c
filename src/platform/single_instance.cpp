#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <memory>

namespace platform {

namespace {
std::unique_ptr<QLockFile>& lockRef() {
  static std::unique_ptr<QLockFile> lock;
  return lock;
}
}  // namespace

bool acquireSingleInstance(const QString& programFolder) {
  const QString canonical = QFileInfo(programFolder).canonicalFilePath().isEmpty()
                                ? QDir::cleanPath(programFolder)
                                : QFileInfo(programFolder).canonicalFilePath();
  const QByteArray key =
      QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  auto lock = std::make_unique<QLockFile>(QDir::tempPath() + "/tarvexa-" + QString::fromLatin1(key) +
                                          ".lock");
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return false;
  lockRef() = std::move(lock);
  return true;
}

void releaseSingleInstance() { lockRef().reset(); }

}  // namespace platform
