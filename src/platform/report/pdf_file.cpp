/*
 * Collects the PDF writer's output in blocks, writes it to a temporary file in the target's
 * folder, and gives that file the asked-for name only at the end. commit() ends the writer,
 * flushes, syncs, closes and renames, in that order, and the first step that fails becomes the
 * user's message through pdfErrorText. Two fields say what is left to clean up: a non-empty
 * temporary_ is a file still to unlink, and an fd_ of -1 means no descriptor to close.
 */
#include "platform/report/pdf_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// A file written through its descriptor, a block at a time: the first write the system
// refuses is kept (errno), where QFile's buffer would let it go unseen.
class DescriptorDevice : public QIODevice {
 public:
  // Unbuffered, so that QIODevice keeps no second buffer and held_ is the only place where bytes
  // wait.
  explicit DescriptorDevice(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
  bool isSequential() const override { return true; }
  int error() const { return error_; }
  // Writes what is held; false (error() set) when the system refused it.
  bool flushAll() {
    const char* at = held_.constData();
    qsizetype left = held_.size();
    while (left > 0 && error_ == 0) {
      const ssize_t n = ::write(fd_, at, static_cast<size_t>(left));
      if (n < 0 && errno == EINTR) continue;
      // A write may take only part: 40000 of 65536 bytes leave 25536 for the next turn. Zero bytes
      // written counts as EIO, since retrying could loop forever.
      if (n <= 0) error_ = n < 0 ? errno : EIO;
      else at += n, left -= n;
    }
    held_.clear();
    return error_ == 0;
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  // Reports the whole size as taken while up to a block may still wait in held_, so only a
  // flushAll() after the last write shows whether everything was accepted.
  qint64 writeData(const char* data, qint64 size) override {
    if (error_ != 0) return -1;
    held_.append(data, size);
    if (held_.size() >= kBlock && !flushAll()) return -1;
    return size;
  }

 private:
  static constexpr qsizetype kBlock = 1 << 16;
  int fd_;
  int error_ = 0;
  QByteArray held_;
};

}  // namespace

QString pdfErrorText(const QString& path, int error) {
  const QFileInfo info(path);
  const QString folder = info.absolutePath(), name = info.fileName();
  const QString notSaved = QString::fromUtf8("Fisierul PDF nu a fost salvat: ");
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      if (!QFileInfo(folder).isDir()) return notSaved + QString::fromUtf8("dosarul '%1' nu existã!").arg(folder);
      return notSaved + QString::fromUtf8("numele '%1' nu poate fi folosit în dosarul '%2'!").arg(name, folder);
    case EACCES:
    case EPERM:
    case EROFS:
      return notSaved + QString::fromUtf8("în dosarul '%1' nu se poate scrie!").arg(folder);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return notSaved + QString::fromUtf8("nu mai existã spatiu pe disc pentru '%1'!").arg(path);
    case ENAMETOOLONG:
    case EISDIR:
    case EINVAL:
    case EILSEQ:
      return notSaved + QString::fromUtf8("numele '%1' nu poate fi folosit în dosarul '%2'!").arg(name, folder);
    default:
      return notSaved + QStringLiteral("'%1' (%2)").arg(path, QString::fromLocal8Bit(std::strerror(error)));
  }
}

PdfFile::PdfFile(const QString& path) : path_(path) {
  const QString folder = QFileInfo(path).absolutePath();
  // A folder of that name is refused now; otherwise the rename would fail only after all the pages
  // were drawn.
  if (QFileInfo(path).isDir()) {
    error_ = pdfErrorText(path_, EISDIR);
    return;
  }
  // A new file of a name of its own beside the one asked for.
  for (int tries = 0; tries < 100 && fd_ < 0; ++tries) {
    temporary_ = folder + QStringLiteral("/.pdf-%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    // O_EXCL never opens an existing file: a name already taken gives EEXIST and another random
    // one is tried, while any other error ends the loop.
    fd_ = ::open(QFile::encodeName(temporary_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    // Copied first, because later calls may change errno.
    const int error = errno;
    temporary_.clear();
    error_ = pdfErrorText(path_, error);
    return;
  }
  device_ = std::make_unique<DescriptorDevice>(fd_);
  writer_ = std::make_unique<QPdfWriter>(device_.get());
}

PdfFile::~PdfFile() {
  // The writer goes before the device it writes to, and the device before its descriptor is
  // closed.
  writer_.reset();
  device_.reset();
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.isEmpty()) ::unlink(QFile::encodeName(temporary_).constData());
}

void PdfFile::fail(int error) {
  if (error_.isEmpty()) error_ = pdfErrorText(path_, error);
  // Nothing half written stays beside the file asked for.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.isEmpty()) ::unlink(QFile::encodeName(temporary_).constData());
  temporary_.clear();
}

bool PdfFile::commit() {
  if (!writer_) return false;
  // Destroying the writer may still send the end of the PDF to the device, so this comes before
  // the flush.
  writer_.reset();
  auto* device = static_cast<DescriptorDevice*>(device_.get());
  if (!device->flushAll()) {
    fail(device->error());
    return false;
  }
  if (::fsync(fd_) != 0) {
    fail(errno);
    return false;
  }
  // Forgotten before closing, so that fail() cannot close the same descriptor number twice.
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    fail(errno);
    return false;
  }
  if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) != 0) {
    fail(errno);
    return false;
  }
  temporary_.clear();
  return true;
}

}  // namespace platform
