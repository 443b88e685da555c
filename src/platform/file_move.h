#pragma once
// Files moved together, all or none. Each file goes to a new name (in folders made for
// them here): by a rename where both names lie on one file system, which costs the same for
// a picture of 10 MB as for one of 10 KB and for 300,000 of them only that many renames;
// otherwise by a copy, written to the disk, read back and compared with what was read,
// keeping the file's permissions and modification time, whose original is removed only by
// finish(), once every file has its copy. Until finish() the move can be undone: renamed
// files are renamed back, copies and the folders made here removed. An object that is
// neither finished nor undone undoes itself when it goes.
//
//   platform::FileMoves moves;
//   if (!moves.makeFolder(target) || !moves.move(from, target + "/a.jpg")) {
//     moves.undo();                                      // nothing moved, nothing made
//     return moves.failure();                            // what failed, where, and why
//   }
//   if (!writeTheNewSetting()) { moves.undo(); ... }
//   const QStringList left = moves.finish();             // originals that could not be removed
#include <QString>
#include <QStringList>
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

  // Makes a folder that does not exist yet (its parent exists); false when it exists
  // already (EEXIST) or cannot be made. Undo removes it.
  bool makeFolder(const QString& path);
  // Moves a file (or a link, as a link) to `to`, a name no file holds. False, the file
  // where it was and nothing left at `to`, when it cannot.
  bool move(const QString& from, const QString& to);
  // Everything back as it was: the files renamed back, the copies and the folders made
  // here removed. The files that could not be put back (they stay at their new name).
  QStringList undo();
  // Ends the move: the originals of the copies removed. The originals that could not be
  // removed (each file then lies in both places).
  QStringList finish();

  const Failure& failure() const { return failure_; }
  // The files moved so far, by their new names.
  int count() const { return static_cast<int>(moved_.size()); }

 private:
  struct Moved {
    QString from;
    QString to;
    bool copied;  // the original is still in its place
  };
  bool copy(const QString& from, const QString& to);
  bool fail(Step step, const QString& path, int error);

  std::vector<Moved> moved_;
  QStringList folders_;
  Failure failure_;
  bool done_ = false;
};

// Tests: every move copies, as between two file systems.
void setFileMovesCopyForTests(bool copy);

}  // namespace platform
