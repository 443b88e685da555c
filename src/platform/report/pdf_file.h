#pragma once
// A PDF file the program writes (the previews' "Export PDF..."), written whole or not at
// all: the pages go into a new file beside the one asked for, which takes its place only
// once every byte of it is on the disk; a file that cannot be written leaves no file of
// that name (one that was there stays as it was) and says why, in the user's words: the
// folder that does not exist or cannot be written, the disk that is full, the name that
// cannot be used.
//
//   PdfFile file(path);
//   if (QPdfWriter* pdf = file.writer()) { QPainter p(pdf); …pages…; p.end(); }
//   if (!file.commit()) MsgBox(file.errorText(), vbCritical, kPdfErrorTitle);
#include <QString>
#include <memory>

class QIODevice;
class QPdfWriter;

namespace platform {

// The title of the message a PDF that could not be written shows.
inline constexpr char kPdfErrorTitle[] = "Export PDF";

class PdfFile {
 public:
  explicit PdfFile(const QString& path);
  ~PdfFile();
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  // The writer the pages go to; nullptr when the file cannot even be made (errorText says
  // why).
  QPdfWriter* writer() const { return writer_.get(); }
  // Ends the writer, puts the file on the disk and in place of `path`; false, no file of
  // that name left and the file the pages went to removed, when any of it failed.
  bool commit();
  // The user's message of the failure; empty while nothing failed.
  QString errorText() const { return error_; }

 private:
  void fail(int error);
  QString path_, temporary_;
  int fd_ = -1;
  std::unique_ptr<QIODevice> device_;
  std::unique_ptr<QPdfWriter> writer_;
  QString error_;
};

// The user's message when `path` cannot be written for the system's error `error`
// (errno): the folder, the disk, the name, or the system's own words.
QString pdfErrorText(const QString& path, int error);

}  // namespace platform
