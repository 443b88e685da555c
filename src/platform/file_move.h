#pragma once
// Files and folders moved together, all or none. Each goes to a new name (in folders made
// for them here): by a rename where both names lie on one file system, which costs the
// same for a picture of 10 MB as for one of 10 KB, and for a folder of 300,000 pictures one
// rename; otherwise by a copy, written under a passing name, read back and compared with
// what was read, keeping the file's permissions and times, and named only when whole,
// whose original then leaves its name at once for one beside it (its name + ".tx-mutat",
// a rename on its own disk); the originals of copies are removed only by finish(), once
// every file has its copy and the copies are on the disk. Until finish() the move can be undone: renamed files and
// folders are renamed back, copies and the folders made here removed. An object that is
// neither finished nor undone undoes itself when it goes.
//
// A journal, when asked for, names the moves while they are under way (a text file written
// before each move and removed when the moves are finished or undone): a program ended in
// between leaves it, and each file whole at its old name, at its new one, or at both. Its
// lines: "old  ->  new" before a rename, "old  =>  new" before a copy (the original whole
// until its own rename beside it follows), and "* " and the ending given, once finish()
// begins: from then on the moves are final. recoverFileMoves() ends such a move from its
// journal: finished when its ending is there, undone otherwise.
//
// A folder that cannot be renamed because something is mounted on it (EBUSY) has its
// contents moved instead, each entry as moveFolder() or move() moves it; the folder stays,
// empty, and undo() fills it again.
//
//   platform::FileMoves moves;
//   moves.setProgress([](qint64 copied) { ... });        // bytes copied (other disk only)
//   if (!moves.makeFolder(target) || !moves.move(from, target + "/a.jpg") ||
//       !moves.moveFolder(pictures, target + "/imagini")) {
//     moves.undo();                                      // nothing moved, nothing made
//     return moves.failure();                            // what failed, where, and why
//   }
//   if (!writeTheNewSetting()) { moves.undo(); ... }
//   const QStringList left = moves.finish();             // originals that could not be removed
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform {

class FileMoves {
 public:
  // The step that failed.
  enum class Step {
    None,
    MakeFolder,  // a folder could not be made (`path`; EEXIST: it exists already)
    Move,        // a file could not be renamed (`path` the file)
    Read,        // a file to copy could not be read (`path` the file)
    Write,       // its copy could not be written (`path` the copy)
    Compare,     // the copy read back differs from the file (`path` the copy)
  };
  struct Failure {
    Step step = Step::None;
    QString path;
    int error = 0;  // errno (0 for Compare)
  };

  FileMoves() = default;
  ~FileMoves();
  FileMoves(const FileMoves&) = delete;
  FileMoves& operator=(const FileMoves&) = delete;

  // Heard after every part of a copy: the bytes copied so far by this object.
  void setProgress(std::function<void(qint64 copied)> progress) { progress_ = std::move(progress); }
  // Starts the journal at `path` (a file that does not exist yet) with `heading` as its
  // first lines; each move then adds a line "old name -> new name" before it is made.
  // `ending`: the line finish() adds before it removes any original.
  bool startJournal(const QString& path, const QString& heading, const QString& ending = QString());

  // Makes a folder that does not exist yet (its parent exists); false when it exists
  // already (EEXIST) or cannot be made. Undo removes it.
  bool makeFolder(const QString& path);
  // Moves a file (or a link, as a link) to `to`, a name no file holds. False, the file
  // where it was and nothing left at `to`, when it cannot.
  bool move(const QString& from, const QString& to);
  // Moves a folder whole to `to`, a name nothing holds: one rename; on another file system
  // a copy of its tree (folders with their permissions and times, files and links as
  // move() copies them), whose originals finish() removes.
  // `stays`, when given, is set when the folder could not be renamed (a mount point) and
  // its contents were moved into a new folder `to`: the folder itself stays, empty.
  bool moveFolder(const QString& from, const QString& to, bool* stays = nullptr);
  // Copies a file to `to` (a name no file holds) as a move to another disk does, the
  // original staying where it is; undo removes the copy.
  bool copy(const QString& from, const QString& to);
  // Everything back as it was: the files renamed back, the copies and the folders made
  // here removed. The files that could not be put back (they stay at their new name).
  QStringList undo();
  // Ends the move: the copies written to the disk, then the originals of the copies
  // removed. The originals that could not be removed (each then lies in both places).
  QStringList finish();

  const Failure& failure() const { return failure_; }
  // The bytes copied so far (what setProgress hears last).
  qint64 copiedBytes() const { return copied_; }
  // The files and folders moved or copied so far (those of a tree copied each counted).
  int count() const;

 private:
  struct Moved {
    QString from;
    QString to;
    // Kept: a copy whose original stays; MadeFolder: a folder made here (`to`); Aside: the
    // original of a copy renamed beside it (undone as a rename).
    enum Kind { Renamed, Copied, Kept, FolderCopied, MadeFolder, Aside } kind;
  };
  bool copyFile(const QString& from, const QString& to);
  bool moveContents(const QString& from, const QString& to);
  bool copyTree(const QString& from, const QString& to);
  bool stepAside(const QString& from, size_t first);
  bool note(const QString& from, const QString& to, bool copy = false);
  bool noteLine(const QByteArray& line);
  void endJournal();
  bool fail(Step step, const QString& path, int error);

  std::vector<Moved> moved_;  // in the order made
  QString journal_;
  QString ending_;
  std::function<void(qint64)> progress_;
  qint64 copied_ = 0;
  Failure failure_;
  bool done_ = false;
};

// Whether two paths (or their nearest existing folders) lie on one file system: a move
// between them is a rename.
bool onOneFileSystem(const QString& a, const QString& b);
// The bytes of the files under a folder (or of one file), links not followed: what a move
// to another disk copies.
qint64 bytesUnder(const QString& path);

// What recoverFileMoves() did with a move a program ended in the middle of.
struct FileMovesRecovery {
  bool read = false;      // the journal could be read
  bool finished = false;  // its ending was there: the moves made final (originals removed)
  // What could not be put back (undone) or removed (finished), by the names it has now;
  // a copy whose original is missing stays, named here.
  QStringList left;
};
// Ends, from its journal, a move a program ended before it was finished or undone: with
// its ending line, the originals of whole copies removed (their copies written to the disk
// first); without it, every rename taken back, what the road had put in an original's place
// since (an empty folder, the files copied into it, a file) removed first, and each copy
// whose original is whole removed with its passing names. The journal itself stays (the
// caller removes it, or keeps it to name what is left).
// `changeMade`: the caller knows the road's change was made (what the moves made room for
// is in place): finished, also without its ending.
FileMovesRecovery recoverFileMoves(const QString& journal, bool changeMade = false);

// Tests: every move copies, as between two file systems.
void setFileMovesCopyForTests(bool copy);
// Tests: what a copy reads back of the file it wrote, changed as a faulty disk would give it
// (an empty function: the bytes as they are).
void setFileMovesReadBackForTests(std::function<void(const QString& copy, QByteArray& bytes)> change);
// Tests: heard once finish() has noted its ending, before any original is removed (a test
// ends the process there).
void setFileMovesFinishingForTests(std::function<void()> heard);
// Tests: the errno a rename of `from` fails with before it is tried (0: tried), as a folder
// with a disk mounted on it gives EBUSY.
void setFileMovesRenameFailureForTests(std::function<int(const QString& from)> failure);

}  // namespace platform
