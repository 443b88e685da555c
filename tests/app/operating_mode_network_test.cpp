// The network file-system test that decides "a network path" for the operating mode.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/network_path.h"

namespace {

TEST(NetworkPath, FileSystemTypesOfSharesCountAsNetwork) {
  for (const char* type : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "NFS4", "9p", "ceph"})
    EXPECT_TRUE(platform::isNetworkFileSystemType(QString::fromLatin1(type))) << type;
  for (const char* type : {"ext4", "xfs", "btrfs", "tmpfs", "overlay", "fuse", "fuse.portal", "proc", ""})
    EXPECT_FALSE(platform::isNetworkFileSystemType(QString::fromLatin1(type))) << type;
}

TEST(NetworkPath, LocalFilesAndMissingPathsAreNotOnTheNetwork) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/curenta.mdb";
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // The temporary folder may itself lie on whatever the test machine mounts there; the
  // answer for a missing file below it is that of its nearest existing folder.
  const bool folderOnNetwork = platform::isOnNetworkFileSystem(dir.path());
  EXPECT_EQ(platform::isOnNetworkFileSystem(file), folderOnNetwork);
  EXPECT_EQ(platform::isOnNetworkFileSystem(dir.path() + "/lipsa/db/curenta.mdb"), folderOnNetwork);
  EXPECT_FALSE(platform::isOnNetworkFileSystem(QString()));
  EXPECT_FALSE(platform::isOnNetworkFileSystem("/proc/self/status"));
}

TEST(NetworkPath, TestsDecideThroughTheHook) {
  platform::setNetworkPathPredicateForTests([](const QString& p) { return p.startsWith("/statie/"); });
  EXPECT_TRUE(platform::isOnNetworkFileSystem("/statie/Prog/db/curenta.mdb"));
  EXPECT_FALSE(platform::isOnNetworkFileSystem("/home/curenta.mdb"));
  EXPECT_FALSE(platform::isOnNetworkFileSystem(QString()));
  platform::setNetworkPathPredicateForTests({});
  EXPECT_FALSE(platform::isOnNetworkFileSystem("/statie/Prog/db/curenta.mdb"));
}

}  // namespace
