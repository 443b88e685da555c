// The mount that holds a file, read from /proc/self/mountinfo, and what it is for a shared
// database: a local disk, a share whose byte-range locks reach the server (the kernel's
// NFS and SMB/CIFS clients), or a share whose locks stay on this computer (sshfs, the
// desktop's gvfs shares and the other FUSE shares, a mount without server locks).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fstream>
#include <map>
#include <string>

#include "platform/network_path.h"

using platform::MountEntry;
using platform::ShareKind;

namespace {

// Checks how a path is traced to the mount that holds it and how that mount's type and options
// decide the kind of share. The first test compares mountOf with mountsReadByLines, a second
// reading of the same table made here without the code under test. The next two pass fixed text
// straight to parseMountInfoLine and mountHolding, so they depend on nothing the machine mounts.
// The last one swaps the table behind mountOf, shareKind and isOnNetworkFileSystem through
// setMountInfoForTests, and has to hand it back with an empty value, or later queries would still
// answer from the test's table.
const char* kindName(ShareKind k) {
  switch (k) {
    case ShareKind::Local: return "Local";
    case ShareKind::SharedLocks: return "SharedLocks";
    case ShareKind::LocalLocks: return "LocalLocks";
  }
  return "?";
}

// A mountinfo text with the root on ext4 and the given lines after it.
QByteArray withRoot(const QByteArray& lines) {
  // The root line comes first so that a path under none of the given mounts still has a holder,
  // ext4 at "/". The given lines are appended as they are, so each must bring its own line end.
  return "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard\n" + lines;
}

// The mount points of this machine's /proc/self/mountinfo, read line by line with the
// standard library, each with the type of the last line on that point (it hides the
// others), escapes undone.
std::map<std::string, std::string> mountsReadByLines() {
  std::map<std::string, std::string> out;
  // If the file cannot be opened the loop never runs and the map stays empty, which the caller
  // asserts against before it compares anything.
  std::ifstream in("/proc/self/mountinfo");
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    size_t start = 0;
    // The bound is <= so that a blank at the very end still yields a last, empty field: "a " gives
    // "a" and "". At start == size, substr returns an empty string and the loop breaks.
    while (start <= line.size()) {
      const size_t blank = line.find(' ', start);
      fields.push_back(line.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
      if (blank == std::string::npos) break;
      start = blank + 1;
    }
    // The optional fields before the dash vary in number, so the type is found from the dash and
    // not by a fixed index. In the root line used above the dash is field 6 and the type field 7;
    // one "shared:5" moves them to 7 and 8.
    size_t dash = 0;
    while (dash < fields.size() && fields[dash] != "-") ++dash;
    // When no dash was found, dash equals the field count, so the second test covers that too. It
    // must come before fields[4] and fields[dash + 1] are read.
    if (fields.size() < 5 || dash + 1 >= fields.size()) continue;
    std::string point;
    for (size_t i = 0; i < fields[4].size(); ++i) {
      // The kernel writes a blank in a path as a backslash and three octal digits: "\040" is 32,
      // the blank. The bound makes sure that all three digits are there, and i += 3 with the
      // loop's own step passes the four characters.
      if (fields[4][i] == '\\' && i + 3 < fields[4].size()) {
        point += static_cast<char>(std::stoi(fields[4].substr(i + 1, 3), nullptr, 8));
        i += 3;
      } else {
        point += fields[4][i];
      }
    }
    // Assignment rather than emplace, because emplace would keep the first type on a repeated
    // point.
    out[point] = fields[dash + 1];
  }
  return out;
}

}  // namespace

TEST(NetworkPath, EveryMountOfThisMachineIsFoundWithItsType) {
  // /proc files say their size is 0: the whole file is read all the same, its last line
  // as much as its first.
  const std::map<std::string, std::string> mounts = mountsReadByLines();
  ASSERT_FALSE(mounts.empty());
  ASSERT_TRUE(mounts.count("/"));
  // Counts the points really compared, so that the test cannot pass by skipping every mount.
  int looked = 0;
  for (const auto& [point, type] : mounts) {
    // A mount point can be a single file, as containers make them; isDir passes over those.
    const QString path = QString::fromStdString(point);
    // A point reached through a link, or hidden under a later mount of a folder above it,
    // is not where its own path leads.
    if (!QFileInfo(path).isDir() || QFileInfo(path).canonicalFilePath() != path) continue;
    SCOPED_TRACE(point);
    const std::optional<MountEntry> m = platform::mountOf(path);
    ASSERT_TRUE(m.has_value());
    if (m->mountPoint != path) continue;  // hidden under a later mount above it
    EXPECT_EQ(m->type.toStdString(), type);
    ++looked;
  }
  EXPECT_GE(looked, 2) << "the root and at least /proc";
  // The path is a file below the mount point, so the lookup has to climb from it to /proc.
  EXPECT_EQ(platform::mountOf("/proc/self/status")->type, QStringLiteral("proc"));
  EXPECT_EQ(platform::mountOf("/proc/self/status")->mountPoint, QStringLiteral("/proc"));
  EXPECT_EQ(platform::shareKind(QStringLiteral("/proc/self/status")), ShareKind::Local);
}

TEST(NetworkPath, MountInfoLinesOfEveryKindOfShare) {
  // One line of the table with what parsing and classifying must make of it. The doubled backslash
  // in the C++ text is one backslash in the line, so the expected mount point and source hold a
  // plain blank.
  struct Case {
    const char* line;
    const char* mountPoint;
    const char* type;
    const char* source;
    ShareKind kind;
    const char* description;
  };
  // Type alone does not settle the kind. The two smb3 lines differ in nobrl, which turns
  // SharedLocks into LocalLocks; nolock and local_lock=posix do the same for NFS. The description
  // then names the option that decided it, after the type. fuse.portal is Local although the other
  // fuse types here are not.
  const Case cases[] = {
      {"96 27 0:52 / /mnt/statie rw,nosuid,nodev,relatime shared:412 - fuse.sshfs ana@statie1:/home/ana/Tarvexa "
       "rw,user_id=1000,group_id=1000",
       "/mnt/statie", "fuse.sshfs", "ana@statie1:/home/ana/Tarvexa", ShareKind::LocalLocks, "fuse.sshfs"},
      {"112 40 0:61 / /run/user/1000/gvfs rw,nosuid,nodev,relatime shared:240 - fuse.gvfsd-fuse gvfsd-fuse "
       "rw,user_id=1000,group_id=1000",
       "/run/user/1000/gvfs", "fuse.gvfsd-fuse", "gvfsd-fuse", ShareKind::LocalLocks, "fuse.gvfsd-fuse"},
      {"150 27 0:70 / /mnt/agentie\\040nord rw,relatime shared:501 - cifs //SERVER/Date\\040Agentie "
       "rw,vers=3.1.1,cache=strict,username=ana,uid=1000,forceuid,gid=1000,forcegid,addr=192.168.1.10,"
       "file_mode=0755,dir_mode=0755,soft,nounix,serverino,mapposix,rsize=4194304,wsize=4194304",
       "/mnt/agentie nord", "cifs", "//SERVER/Date Agentie", ShareKind::SharedLocks, "cifs"},
      {"151 27 0:71 / /mnt/smb rw,relatime - smb3 //server/date rw,vers=3.1.1,username=ana,uid=1000,nobrl,"
       "addr=10.0.0.5",
       "/mnt/smb", "smb3", "//server/date", ShareKind::LocalLocks, "smb3, nobrl"},
      {"152 27 0:72 / /mnt/smb3 rw,relatime - smb3 //server/date rw,vers=3.1.1,username=ana,uid=1000,addr=10.0.0.5",
       "/mnt/smb3", "smb3", "//server/date", ShareKind::SharedLocks, "smb3"},
      {"160 27 0:80 / /mnt/nfs rw,relatime shared:600 - nfs 10.0.0.2:/srv/tarvexa rw,vers=3,rsize=1048576,"
       "wsize=1048576,namlen=255,hard,proto=tcp,timeo=600,retrans=2,sec=sys,mountaddr=10.0.0.2,mountvers=3,"
       "mountport=20048,mountproto=udp,local_lock=none,addr=10.0.0.2",
       "/mnt/nfs", "nfs", "10.0.0.2:/srv/tarvexa", ShareKind::SharedLocks, "nfs"},
      {"161 27 0:81 / /mnt/nfsnolock rw,relatime - nfs 10.0.0.2:/srv/tarvexa rw,vers=3,hard,nolock,proto=tcp,"
       "local_lock=all,addr=10.0.0.2",
       "/mnt/nfsnolock", "nfs", "10.0.0.2:/srv/tarvexa", ShareKind::LocalLocks, "nfs, nolock"},
      {"162 27 0:82 / /mnt/nfs4 rw,relatime shared:610 - nfs4 server:/export/agentie rw,vers=4.2,rsize=1048576,"
       "wsize=1048576,namlen=255,hard,proto=tcp,timeo=600,retrans=2,sec=sys,clientaddr=10.0.0.3,local_lock=none,"
       "addr=10.0.0.2",
       "/mnt/nfs4", "nfs4", "server:/export/agentie", ShareKind::SharedLocks, "nfs4"},
      {"163 27 0:83 / /mnt/nfs4posix rw,relatime - nfs4 server:/export rw,vers=4.2,local_lock=posix,addr=10.0.0.2",
       "/mnt/nfs4posix", "nfs4", "server:/export", ShareKind::LocalLocks, "nfs4, local_lock=posix"},
      {"27 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard,no_prefetch_block_bitmaps",
       "/", "ext4", "/dev/vda", ShareKind::Local, "ext4"},
      {"29 1 0:26 / /home/ana/Documente\\040Agentie rw,relatime shared:5 - ext4 /dev/sda2 rw,errors=remount-ro",
       "/home/ana/Documente Agentie", "ext4", "/dev/sda2", ShareKind::Local, "ext4"},
      {"431 375 0:98 / / rw,relatime master:1 - overlay overlay rw,lowerdir=/var/lib/docker/overlay2/l/ABC:"
       "/var/lib/docker/overlay2/l/DEF,upperdir=/var/lib/docker/overlay2/1/diff,workdir=/var/lib/docker/overlay2/1/work",
       "/", "overlay", "overlay", ShareKind::Local, "overlay"},
      {"25 23 0:23 / /dev/shm rw,nosuid,nodev - tmpfs tmpfs rw,size=24682156k", "/dev/shm", "tmpfs", "tmpfs",
       ShareKind::Local, "tmpfs"},
      {"170 27 0:90 / /mnt/dav rw,nosuid,nodev,relatime - fuse.davfs2 https://nor.example.ro/dav rw,user_id=0",
       "/mnt/dav", "fuse.davfs2", "https://nor.example.ro/dav", ShareKind::LocalLocks, "fuse.davfs2"},
      {"171 27 0:91 / /mnt/rclone rw,nosuid,nodev,relatime - fuse.rclone drive: rw,user_id=1000,group_id=1000",
       "/mnt/rclone", "fuse.rclone", "drive:", ShareKind::LocalLocks, "fuse.rclone"},
      {"172 27 0:92 / /mnt/smbnet rw,nosuid,nodev,relatime - fuse.smbnetfs smbnetfs rw,user_id=1000",
       "/mnt/smbnet", "fuse.smbnetfs", "smbnetfs", ShareKind::LocalLocks, "fuse.smbnetfs"},
      {"173 40 0:93 / /run/user/1000/doc rw,nosuid,nodev,relatime - fuse.portal portal rw,user_id=1000",
       "/run/user/1000/doc", "fuse.portal", "portal", ShareKind::Local, "fuse.portal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<MountEntry> m = platform::parseMountInfoLine(c.line);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->mountPoint, QString::fromUtf8(c.mountPoint));
    EXPECT_EQ(m->type, QString::fromUtf8(c.type));
    EXPECT_EQ(m->source, QString::fromUtf8(c.source));
    // Compared by name so that a failure prints the two kinds in words.
    EXPECT_STREQ(kindName(platform::shareKind(*m)), kindName(c.kind));
    EXPECT_EQ(platform::shareDescription(*m), QString::fromUtf8(c.description));
  }
  // Each must be refused, not half filled: an empty line, a single word, a line without the
  // separating dash, and one that ends at the type with no source after it.
  for (const char* line : {"", "garbage", "36 35 98:0 /mnt1 /mnt/x rw,noatime master:1", "1 2 3 4 5 - ext4"}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(platform::parseMountInfoLine(line).has_value());
  }
}

TEST(NetworkPath, TheMountHoldingAPathIsTheDeepestAndTheLast) {
  // The table sets up the hard choices: a mount inside another, a name that continues another
  // after a blank, and two mounts on one point, of which the later line must win.
  const QByteArray info = withRoot(
      "50 27 0:40 / /mnt/statie rw - nfs4 server:/a rw,local_lock=none\n"
      "51 50 0:41 / /mnt/statie/poze rw - fuse.sshfs ana@s:/poze rw\n"
      "52 27 0:42 / /mnt/statie\\040ana rw - cifs //s/ana rw,vers=3.0\n"
      "53 27 0:43 / /mnt/peste rw - ext4 /dev/sdb1 rw\n"
      "54 27 0:44 / /mnt/peste rw - nfs4 server:/b rw,local_lock=none\n");
  struct Case {
    const char* path;
    const char* mountPoint;
    const char* type;
  };
  // A plain prefix comparison would give /mnt/statie2 to /mnt/statie. The match has to end at a
  // slash or at the end of the path, so that path falls back to the root.
  const Case cases[] = {
      {"/mnt/statie/db/curenta.mdb", "/mnt/statie", "nfs4"},
      {"/mnt/statie", "/mnt/statie", "nfs4"},
      {"/mnt/statie/poze/@1@1.jpg", "/mnt/statie/poze", "fuse.sshfs"},
      {"/mnt/statie ana/db/curenta.mdb", "/mnt/statie ana", "cifs"},
      {"/mnt/statie2/db/curenta.mdb", "/", "ext4"},
      {"/mnt/peste/db/curenta.mdb", "/mnt/peste", "nfs4"},  // mounted over the disk
      {"/home/ana", "/", "ext4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::optional<MountEntry> m = platform::mountHolding(info, QString::fromUtf8(c.path));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->mountPoint, QString::fromUtf8(c.mountPoint));
    EXPECT_EQ(m->type, QString::fromUtf8(c.type));
  }
  // Without even a root line there is no holder, and the answer is empty rather than a made-up
  // local entry.
  EXPECT_FALSE(platform::mountHolding(QByteArray(), "/mnt/statie").has_value());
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
  // Neither lipsa nor its db exists, so the search has to climb past both names to reach the
  // temporary folder.
  EXPECT_EQ(platform::isOnNetworkFileSystem(dir.path() + "/lipsa/db/curenta.mdb"), folderOnNetwork);
  EXPECT_FALSE(platform::isOnNetworkFileSystem(QString()));
  EXPECT_FALSE(platform::isOnNetworkFileSystem("/proc/self/status"));
}

TEST(NetworkPath, ATestMountInfoStandsForTheMachinesAndFollowsLinks) {
  // The first folder plays the mounted share; the second stays on the root and only holds a link
  // into the first.
  QTemporaryDir statie, local;
  ASSERT_TRUE(QDir().mkpath(statie.path() + "/Prog/db"));
  ASSERT_TRUE(QFile::link(statie.path() + "/Prog", local.path() + "/Legatura"));
  // The table must hold the real path, since the temporary folder may itself be reached through a
  // link and paths are resolved before they are matched.
  const QString real = QFileInfo(statie.path()).canonicalFilePath();
  struct Case {
    const char* line;
    ShareKind kind;
  };
  const Case cases[] = {
      {"90 27 0:50 / %1 rw - nfs4 server:/export rw,vers=4.2,local_lock=none", ShareKind::SharedLocks},
      {"90 27 0:50 / %1 rw - cifs //server/date rw,vers=3.1.1,uid=1000", ShareKind::SharedLocks},
      {"90 27 0:50 / %1 rw,nosuid,nodev - fuse.sshfs ana@statie1:/ rw,user_id=1000", ShareKind::LocalLocks},
      {"90 27 0:50 / %1 rw - ext4 /dev/sdb1 rw", ShareKind::Local},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    platform::setMountInfoForTests(withRoot(QString::fromUtf8(c.line).arg(real).toUtf8() + "\n"));
    // The file exists in none of the three: the first path is direct, the second begins in the
    // local folder and reaches the share only through the link, the third has a missing folder as
    // well.
    for (const QString& path : {statie.path() + "/Prog/db/curenta.mdb", local.path() + "/Legatura/db/curenta.mdb",
                                statie.path() + "/Prog/lipsa/curenta.mdb"}) {
      SCOPED_TRACE(path.toStdString());
      EXPECT_STREQ(kindName(platform::shareKind(path)), kindName(c.kind));
      // LocalLocks counts as network too; only Local does not.
      EXPECT_EQ(platform::isOnNetworkFileSystem(path), c.kind != ShareKind::Local);
    }
    // The folder holding the link stays Local, so it is the link's target that decides, not the
    // folder it lies in.
    EXPECT_EQ(platform::shareKind(local.path()), ShareKind::Local);
  }
  platform::setMountInfoForTests({});
  ASSERT_TRUE(platform::mountOf(statie.path()).has_value());
  EXPECT_NE(platform::mountOf(statie.path())->mountPoint, real) << "the machine's own mounts again";
}
