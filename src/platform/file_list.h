#pragma once
// The files of a folder whose names match a pattern: the hidden file list of the windows
// that list an offer's pictures.
//
//   platform::FileList File1;
//   File1.setPath(cale_imagini);
//   File1.setPattern("@" + QString::number(id) + "@*.*");
//   File1.refresh();
//   for (int i = 0; i < File1.listCount(); ++i) File1.list(i);   // names, no folder
//
// Patterns as the shell reads them: "*" any run of characters, "?" one character, every
// other character itself, without regard to case; "*.*" and a trailing ".*" also match a
// name without an extension; several patterns are separated by ";". Only files are
// listed (no folders), sorted by name without regard to case.
#include <QString>
#include <QStringList>

namespace platform {

// The matching names in folder (empty when it cannot be read).
QStringList listFiles(const QString& folder, const QString& pattern);
// Whether one name matches the pattern.
bool matchesFilePattern(const QString& name, const QString& pattern);

class FileList {
 public:
  QString path() const { return path_; }
  void setPath(const QString& folder) { path_ = folder; refresh(); }
  QString pattern() const { return pattern_; }
  void setPattern(const QString& pattern) { pattern_ = pattern; refresh(); }
  // Reads the folder again.
  void refresh() { names_ = listFiles(path_, pattern_); }
  int listCount() const { return static_cast<int>(names_.size()); }
  QString list(int i) const { return i >= 0 && i < names_.size() ? names_[i] : QString(); }

 private:
  QString path_;
  QString pattern_ = QStringLiteral("*.*");
  QStringList names_;
};

}  // namespace platform
