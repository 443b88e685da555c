/*
 * Replaces a target file with a whole copy of a source, and turns a file's size into text. The
 * copy goes chunk by chunk into a QSaveFile, whose commit is the one step that touches the target.
 * The test limit is read once per copy, so it must be set beforehand.
 */
#include "maintenance/file_copy.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/file_sync.h"
#include "platform/format.h"

namespace {

qint64& copyWriteLimit() {
  static qint64 limit = -1;
  return limit;
}

constexpr qint64 kChunk = 4 << 20;

}  // namespace

void setCopyWriteLimitForTests(qint64 bytes) { copyWriteLimit() = bytes; }

bool copiaza_baza_fara_intrebare(const QString& source, const QString& target) {
  const QFileInfo from(source), to(target);
  if (!from.isFile() || from.size() == 0) return false;
  // Canonical paths resolve symbolic links, so a target that links to the source counts as the
  // same file.
  if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath()) return true;
  if (to.exists() && (!to.isFile() || !to.isWritable())) return false;
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(target);
  out.setDirectWriteFallback(false);
  if (!out.open(QIODevice::WriteOnly)) return false;
  qint64 written = 0;
  const qint64 limit = copyWriteLimit();
  while (!in.atEnd()) {
    const QByteArray chunk = in.read(kChunk);
    // The limit is tested before the write: with 5 MB allowed and a 10 MB source, the first 4 MB
    // chunk is written and the second ends the copy. An empty chunk ends it too, so a read that
    // yields nothing cannot loop.
    if (chunk.isEmpty() || (limit >= 0 && written + chunk.size() > limit) ||
        out.write(chunk) != chunk.size()) {
      out.cancelWriting();
      return false;
    }
    written += chunk.size();
  }
  // The source may have changed size while it was read: only a whole copy goes in place.
  if (written != in.size() || in.error() != QFileDevice::NoError) {
    out.cancelWriting();
    return false;
  }
  if (!out.commit()) return false;
  platform::syncParentFolder(target);
  return true;
}

bool copiaza_baza_fara_intrebare2(const QString& source, const QString& target) {
  return copiaza_baza_fara_intrebare(source, target);
}

std::optional<QString> marime_fisier(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable()) return std::nullopt;
  const qint64 size = info.size();
  constexpr qint64 kKb = 1024, kMb = 1048576, kGb = 1073741824;
  if (size < kKb) return QString::number(size) + QStringLiteral(" bytes");
  if (size < kMb) return platform::Format(double(size) / kKb, "0.00") + QStringLiteral(" KB");
  if (size >= kGb) return platform::Format(double(size) / kGb, "0.00") + QStringLiteral(" GB");
  return platform::Format(double(size) / kMb, "0.00") + QStringLiteral(" MB");
}
