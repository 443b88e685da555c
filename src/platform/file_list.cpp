/*
 * Turns each shell pattern into a regular expression for the whole name and keeps the folder
 * entries that match at least one.
 */
#include "platform/file_list.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace platform {

namespace {

QRegularExpression patternExpression(const QString& pattern) {
  QString p = pattern.trimmed();
  if (p.isEmpty()) p = QStringLiteral("*.*");
  QString re;
  bool anyExtension = false;
  // The ending becomes optional: "poza.*" gives poza(\..*)?, which takes "poza" and "poza.jpg" but
  // not "poza1.jpg".
  if (p.endsWith(QLatin1String(".*"))) {
    p.chop(2);
    anyExtension = true;
  }
  for (QChar c : p) {
    if (c == u'*') re += QStringLiteral(".*");
    else if (c == u'?') re += u'.';
    else re += QRegularExpression::escape(QString(c));
  }
  if (anyExtension) re += QStringLiteral("(\\..*)?");
  return QRegularExpression(QRegularExpression::anchoredPattern(re), QRegularExpression::CaseInsensitiveOption);
}

}  // namespace

bool matchesFilePattern(const QString& name, const QString& pattern) {
  const QStringList parts = pattern.split(u';', Qt::SkipEmptyParts);
  // An empty pattern, or one of only ";", leaves no parts; the empty one put in is read as "*.*".
  for (const QString& p : parts.isEmpty() ? QStringList{QString()} : parts)
    if (patternExpression(p).match(name).hasMatch()) return true;
  return false;
}

QStringList listFiles(const QString& folder, const QString& pattern) {
  // QDir takes an empty path as the current directory, whose files would be listed instead.
  if (folder.isEmpty()) return {};
  QStringList out;
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (matchesFilePattern(name, pattern)) out << name;
  std::sort(out.begin(), out.end(),
            [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
  return out;
}

}  // namespace platform
