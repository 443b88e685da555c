#pragma once
// The pictures of offers as files: the picture file name rule ("@" + ID + "@" + running
// number + extension, in the pictures folder cale_imagini), the listing of an offer's
// pictures, the loading of one picture, and the copies the record savers make.
//
//   fisiere_imagini_oferta(cale_imagini, 12)   // {"@12@1.jpg", "@12@2.bmp", "@12@10.gif"}
//   incarca_imagine(path)                      // the picture, or nothing when unreadable
//
// Names are built from the offer's numeric ID only, and every file named lies directly in
// the pictures folder: nothing outside it is listed, written or deleted, but for the
// pictures of no offer, which are moved (never deleted) into a folder beside it.
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// The listing pattern of an offer's pictures: "@" + id + "@*.*".
QString tipar_imagini_oferta(qlonglong id);

// The names (without the folder) of the files of `folder` that match a pattern ("*" and
// "?" wildcards, without regard to case), in name order without regard to case, a number
// in a name read as a number (the running number of the pictures: 1, 2, ..., 9, 10, 11);
// hidden files are not listed. Used with the pattern of one offer: only a restore lists
// the whole folder (imagini_fara_oferta).
QStringList fisiere_dupa_tipar(const QString& folder, const QString& tipar);

// The names of an offer's picture files in the folder, in the order of their running numbers.
QStringList fisiere_imagini_oferta(const QString& folder, qlonglong id);

// The full path of a file of the pictures folder (the folder ends with a separator).
QString cale_imagine(const QString& folder, const QString& nume);

// Reads a picture file (gif, bmp, jpg, png, wmf ...; the format found from the content).
// Nothing when the file is missing, is no picture, or is damaged (a truncated file
// included). With a size, the picture is decoded straight at that size (its proportions
// not kept: a thumbnail stretches its picture), so a photograph of millions of pixels
// never lies in memory at full size; a JPEG is then decoded at a fraction of its size.
std::optional<QPixmap> incarca_imagine(const QString& path, const QSize& marime = QSize());

// A picture's own size, read from its file's header (no decoding); invalid when the file
// is no picture the reader knows (a metafile, a damaged file).
QSize marime_imagine(const QString& path);

// What a picture that cannot be read shows in its place: a grey card "Imagine lipsã".
QPixmap imagine_lipsa();

// The extension a copy takes: the last four characters of the source path, in small letters
// (".gif", ".bmp", ".jpg", ".wmf"); ".jpg" when they are no extension of one dot and three
// letters or digits.
QString extensie_imagine(const QString& sursa);

// Copies the source files into the folder under the name rule for the offer: each copy
// gets the first running number from 1 that no file of the offer has. Returns the full
// paths of the copies, in order (an empty text for a source that could not be copied).
QStringList copiaza_imagini_oferta(const QString& folder, qlonglong id, const QStringList& surse);

// Copies for a modification, keeping the pictures' order: the sources that are the offer's
// own files, each numbered above the one kept before it, stay as they are (an unchanged
// strip copies nothing); from the first source that cannot stay (a new picture, a file of
// another offer, one met again or out of its order) every source is copied to the numbers
// after the offer's highest, "@" + id + "@" + number + its extension, moving on past every
// name that exists. Returns each source's file, in order (the source itself when it stays,
// its copy, an empty text for a failed copy); `facute` receives the copies made.
QStringList copiaza_imagini_dupa_existente(const QString& folder, qlonglong id, const QStringList& surse,
                                           QStringList* facute = nullptr);

// The copies a write of an offer makes before its commit: the file of each picture, in
// order (its copy, or the offer's own file that stays), the copies made, and the source of
// the copy that failed (empty when all were made).
struct CopiiImagini {
  QStringList copii;
  QStringList facute;
  QString sursa_esuata;
  QString ramasa;          // a file named for a new offer that could not be moved aside
  QString folder_ramase;   // where it was to go
};
// Copies the sources for the offer (with `dupa_existente` as a modification does, the
// offer's files in their order staying; else, for a new offer, from the first free number)
// into `c`. False at the first copy that fails, and before any copy when a source's file
// is gone (`sursa_esuata` names it). A new offer takes no file it did not copy: its ID was
// no offer's in this database until now, so files already named for it (an offer a
// restore took away, an add that never ended) are moved into the folder of the pictures of
// no offer first; one that cannot be moved stops the write (`ramasa` names it).
bool copiaza_pentru_scriere(const QString& folder, qlonglong id, const QStringList& surse, bool dupa_existente,
                            CopiiImagini& c);
// The refusal of a write whose picture could not be copied, or whose file is gone, or
// that found a file of no offer it could not move (title "STOP").
QString mesaj_imagine_necopiata(const CopiiImagini& c);
// Removes the copies a write made when it did not store (the files that stayed stay).
void sterge_copii(const CopiiImagini& c);

// After a save of the offer: deletes the files of `incarcate` (the offer's files its window
// was filled with) that are not in `pastrate` (the files of the pictures it shows now),
// full paths compared without regard to case, and only while they are the offer's. A file
// the window never listed (another workstation's picture, added since) stays. Returns
// false when a file could not be deleted.
bool sterge_imagini_renuntate(const QString& folder, qlonglong id, const QStringList& incarcate,
                              const QStringList& pastrate);
// Deletes every picture file of the offer (the offer itself deleted). Returns false when a
// file could not be deleted.
bool sterge_imaginile_ofertei(const QString& folder, qlonglong id);

// The pictures of no offer: picture files named for an ID the database does not hold.
// They are moved, never deleted, into a folder of their own beside the pictures folder:
// imagini_fara_oferta beside imagini.
QString folder_imagini_fara_oferta(const QString& folder);
// The names of the folder's picture files (the name rule, any extension) whose ID is not
// among `oferte`, in name order.
QStringList imagini_fara_oferta(const QString& folder, const QSet<qlonglong>& oferte);
// Moves the named files of the pictures folder into `tinta` (made when missing), each
// under its own name, or, when that is taken there, with " (2)", " (3)" ... before its
// extension. Returns the names that could not be moved.
QStringList muta_imagini(const QString& folder, const QStringList& nume, const QString& tinta);
