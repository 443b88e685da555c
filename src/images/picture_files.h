#pragma once
// The pictures of offers as files: the picture file name rule ("@" + ID + "@" + running
// number + extension, in the pictures folder cale_imagini), the finding of an offer's
// pictures, the loading of one picture, and the copies the record savers make.
//
//   fisiere_imagini_oferta(cale_imagini, 12)   // {"@12@1.jpg", "@12@2.bmp", "@12@10.gif"}
//   incarca_imagine(path)                      // the picture, or nothing when unreadable
//
// An offer's pictures are found by their names, through the index of the folder
// (picture_index.h): never by reading the folder file by file, and never inside a write's
// transaction. Names are built from the offer's numeric ID only, and every file named lies
// directly in the pictures folder: nothing outside it is listed, written or deleted.
//
// An ID names one offer for ever: a new offer's ID is above every ID a picture file names
// that the program hands out (up to kIdMaxim, in the pictures folder and in
// imagini_fara_oferta beside it; past kIdMaxim no ID is handed out, data/id_numbering.h),
// and the roads that replace the database keep its numbering at least there
// (data/id_numbering.h, maintenance/database_copy.h). A picture
// file therefore never passes to another offer, and a restored offer finds its pictures
// where they were.
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// The listing pattern of an offer's pictures: "@" + id + "@*.*".
QString tipar_imagini_oferta(qlonglong id);

// The names (without the folder) of an offer's picture files in the folder as it is now,
// in the order of their running numbers: name order without regard to case, a number in a
// name read as a number (1, 2, ..., 9, 10, 11).
QStringList fisiere_imagini_oferta(const QString& folder, qlonglong id);

// The highest ID a picture file names in the folder or in the folder of the pictures of no
// offer beside it (0 when none), as the folder is now: what the roads that replace the
// database keep its numbering above. Only an ID the program hands out counts (up to
// kIdMaxim, data/id_numbering.h, that one included): a file named beyond it is left as it is.
qlonglong id_maxim_imagini(const QString& folder);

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

// Before a write's transaction: the folder read again when it has changed, so that the
// write itself only looks at the names it means to take. Returns the highest ID a picture
// file names there or in imagini_fara_oferta beside it (up to kIdMaxim, as
// id_maxim_imagini): a new offer's ID is set above it (adauga_inregistrare), so it never
// takes a file it did not add; when that leaves no ID up to kIdMaxim, the add is refused.
qlonglong inainte_de_scriere(const QString& folder);

// Inside the write (after inainte_de_scriere): copies the source files into the folder
// under the name rule for a new offer: each copy gets the first running number from 1 that
// no file of the offer has, moving on past every name that exists. Returns the full paths
// of the copies, in order (an empty text for a source that could not be copied).
QStringList copiaza_imagini_oferta(const QString& folder, qlonglong id, const QStringList& surse);

// Inside the write, the copies for a modification, keeping the pictures' order: the
// sources that are the offer's own files, each numbered above the one kept before it, stay
// as they are (an unchanged strip copies nothing); from the first source that cannot stay
// (a new picture, a file of another offer, one met again or out of its order) every source
// is copied to the numbers after the offer's highest, "@" + id + "@" + number + its
// extension, moving on past every name that exists. Returns each source's file, in order
// (the source itself when it stays, its copy, an empty text for a failed copy); `facute`
// receives the copies made.
QStringList copiaza_imagini_dupa_existente(const QString& folder, qlonglong id, const QStringList& surse,
                                           QStringList* facute = nullptr);

// The copies a write of an offer makes before its commit: the file of each picture, in
// order (its copy, or the offer's own file that stays), the copies made, and the source of
// the copy that failed (empty when all were made).
struct CopiiImagini {
  QString folder;
  QStringList copii;
  QStringList facute;
  QString sursa_esuata;
};
// Copies the sources for the offer (with `dupa_existente` as a modification does, the
// offer's files in their order staying; else, for a new offer, from the first free number)
// into `c`. False at the first copy that fails, and before any copy when a source's file
// is gone (`sursa_esuata` names it).
bool copiaza_pentru_scriere(const QString& folder, qlonglong id, const QStringList& surse, bool dupa_existente,
                            CopiiImagini& c);
// The refusal of a write whose picture could not be copied, or whose file is gone (title
// "STOP").
QString mesaj_imagine_necopiata(const CopiiImagini& c);
// Removes the copies a write made when it did not store (the files that stayed stay).
void sterge_copii(const CopiiImagini& c);

// After a save of the offer: deletes the files of `incarcate` (the offer's files its window
// was filled with) that are not in `pastrate` (the files of the pictures it shows now),
// full paths compared without regard to case, and only while they are the offer's files
// of the folder. A file the window never listed (another workstation's picture, added
// since) stays. Returns false when a file could not be deleted.
bool sterge_imagini_renuntate(const QString& folder, qlonglong id, const QStringList& incarcate,
                              const QStringList& pastrate);
// Deletes every picture file of the offer (the offer itself deleted). Returns false when a
// file could not be deleted.
bool sterge_imaginile_ofertei(const QString& folder, qlonglong id);

// The pictures of no offer: files an earlier version of the program moved out of the
// pictures folder (a restore took their offer away, or a new offer found them under its
// ID), kept whole in a folder of their own beside it: imagini_fara_oferta beside imagini.
// Nothing is moved there any more; the help says how to bring a picture back.
QString folder_imagini_fara_oferta(const QString& folder);
// The names of the picture files of that folder named for one of `oferte` (the offers of a
// database) while the pictures folder holds no file of that offer, in name order: pictures
// that may be the offer's own, which the user can bring back (a file moved there twice
// bears " (2)" before its extension).
QStringList imagini_deoparte_ale_ofertelor(const QString& folder, const QSet<qlonglong>& oferte);
