#pragma once
// The copies of the database file that the saves, the compaction, the restores and the
// exit with a backup copy make, and what the user is told when one is refused.
//
// Every copy goes through the database layer's online backup (platform/db/backup.h): the
// database is read in short steps (another workstation's write waits at most a step; a
// write between two steps makes the copy begin again, so it is one state of the
// database), the copy is written to a temporary file, checked, and only then renamed over
// the target. A damaged database, a lock that does not go away, a full disk or a killed
// program never replace a good copy.
#include <QString>
#include <functional>

#include "data/id_numbering.h"
#include "platform/db/backup.h"

// The backup folder and copy under the program folder.
QString folder_backup();
QString fisier_backup();

// Whether a path names the database file itself (the same file under another spelling,
// through a link, or through a mount of its folder).
bool este_chiar_baza(const QString& cale, const QString& baza);

// Copies the database at baza to tinta (the backup copy, or curenta.mdb in a chosen
// folder). False, with the reason in eroare, when nothing was replaced; a tinta that
// another workstation has open as its database is never replaced (kDatabaseInUse). The
// copy that replaces a database keeps what that one handed out: its ID counters are at
// least that database's highest IDs and the highest ID a picture file beside it names
// (data/id_numbering.h), and at least `minim` (what a database moved aside from tinta had
// handed out). A database at ".../db/curenta.mdb" and its pictures folder that have no
// lineage are given one first (maintenance/data_lineage.h). `progres`, when given, hears the pages copied and their number after each
// step (the copy begun again starts from none).
bool copie_baza_de_date(const QString& baza, const QString& tinta, platform::db::DbError* eroare = nullptr,
                        const std::function<void(int copiate, int total)>& progres = {},
                        const IduriDate& minim = {});

// True when the file opens with the database key, holds the program's tables and passes
// the integrity check. The reason otherwise: kCannotOpen (not a database of this program,
// or another key), kDamaged, or a lock.
// `parola`: another key than the key setting's (empty: the key setting's).
bool este_baza_programului(const QString& fisier, platform::db::DbError* eroare = nullptr,
                           const QString& parola = QString());

// Puts the database sursa in place of baza. Refused (kDatabaseInUse) while another
// workstation has baza open, for as long as it is connected (platform/db/use_lock.h).
// `deoparte`, when given, runs once baza is held to itself and before anything is written:
// it moves aside what the restore replaces (maintenance/data_aside.h); false ends the
// restore there, nothing written (the caller says why). A baza that is still there is
// rewritten in one transaction of its own (a lock held by another workstation refuses it);
// a missing one is created through a temporary file, and a journal left beside it is
// removed first. The restored database keeps the IDs handed out: its counters are at least
// the highest IDs baza gave and the highest ID a picture file of `imagini` (its pictures
// folder) names, as they were before `deoparte` ran, in the same transaction (a sursa lower
// than that goes through a copy of its own first; sursa itself is never written). `pe_loc`,
// when given, runs once the restored database is in place, before any other workstation
// can connect to it. sursa must have passed este_baza_programului.
bool restaureaza_baza_de_date(const QString& sursa, const QString& baza, const QString& imagini,
                              platform::db::DbError* eroare = nullptr, const std::function<void()>& pe_loc = {},
                              const std::function<bool()>& deoparte = {});

// "Compactare" where the backup copy lies on the database's own file system: the database
// compacted into a file beside it (its ID counters raised to the highest ID a picture file
// of `imagini` names, checked), which then takes its place, the file as it was becoming the
// backup copy `backup` byte for byte (platform/db/backup.h compactFile). Refused
// (kDatabaseInUse) while another workstation is connected to it: it would go on with the
// file as it was; isBusy while a connection of another program reads or writes it; kDamaged
// for a file that cannot be read whole. kInvalidArgument, nothing changed, where the two
// cannot be exchanged by their names: the backup copy is then made first and the database
// compacted in place (copie_baza_de_date, compacteaza_pe_loc).
// A database path that is a link is compacted where it points, the link staying. `pastrat`,
// when given, names where the file as it was stays when it could not become the backup copy
// (the compaction stands).
bool compacteaza_cu_copie(const QString& baza, const QString& imagini, const QString& backup,
                          platform::db::DbError* eroare = nullptr, const std::function<void(double)>& progres = {},
                          platform::db::CompactionKept* pastrat = nullptr);

// The file a database path names: where a link points (also when nothing is there yet),
// the path itself otherwise. The roads that replace a database work on it, so that a link
// stays a link.
QString fisierul_bazei(const QString& baza);

// Rebuilds the database in place (VACUUM), its ID counters raised first to the highest ID
// a picture file of `imagini` names (the folder looked at as a write looks at it,
// inainte_de_scriere of images/picture_files.h). The caller has made the backup copy first.
// `progres`, when given, hears the share done (0 to 1, an estimate) now and then.
bool compacteaza_pe_loc(const QString& baza, const QString& imagini, platform::db::DbError* eroare = nullptr,
                        const std::function<void(double)>& progres = {});

// The pictures folder of a database at ".../db/curenta.mdb": ".../imagini/" (its case as
// the file system has it); empty for a database of another place.
QString imagini_bazei(const QString& baza);
// What a database replaced by another must keep: what it handed out (nothing when it is
// missing or does not open with the key) and the highest ID a picture file of its pictures
// folder names.
IduriDate iduri_de_pastrat(const QString& baza, const QString& imagini);

// Why a copy failed, as a clause of a message: "baza de date este deterioratã" ... With the
// database it would have replaced, a lock file that cannot serve is named with what stands
// in its way and who can set it right (a folder in its place; a file this account may not
// write, and whose account it is).
QString motiv_esec(const platform::db::DbError& eroare, const QString& baza = QString());
// A folder standing in a lock file's place, as a clause of a message: the file named, `rol`
// after its name (where it lies, what it is for), and who can rename or delete the folder
// (this account, or the account it belongs to and the computer's administrator).
QString dosar_in_locul_fisierului(const QString& fisier, const QString& rol);

// Tests: the options of every copy (a short busy timeout, a hook called while the source
// is held and after each step); {} restores the defaults.
void setCopyOptionsForTests(const platform::db::BackupOptions& options);
