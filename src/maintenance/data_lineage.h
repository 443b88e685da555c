#pragma once
// The lineage of a database and of its pictures folder: one number, the same in both, that
// tells which database wrote the pictures of a folder. The database keeps it in its
// header (the user version, copied with every page by the backups, the restores and the
// compaction); the pictures folder in a small hidden file of its own, which moves, and is
// copied, with the pictures. A database or a folder of an earlier version has none: the
// number is then 0 and nothing is judged by it.
//
// The number is given once, to a database and its pictures folder that have none, by the
// copies of the database (database_copy.h): from then on every copy of the database
// carries it, and so does its pictures folder wherever it goes. A restore of a copy then
// knows pictures that another database wrote (a different number), and finds its own in
// the folders of backup/ the data were moved aside into.
#include <QString>

// The file of a pictures folder that holds its lineage; it is no picture.
extern const QString kFisierNeam;

// The lineage of a database (opened with the key in force) or of a pictures folder; 0 for
// none, or when it cannot be read.
int neam_baza(const QString& baza);
int neam_imagini(const QString& folder);
// Writes the lineage into a pictures folder (replacing the file whole); false when it
// cannot.
bool scrie_neam_imagini(const QString& folder, int neam);

// Gives a database and its pictures folder their lineage where neither has one; writes the
// database's into the folder where only the database has one. The lineage they share now
// (0 when they have none in common, or a write failed: nothing is judged by it then).
int marcheaza_neamul(const QString& baza, const QString& imagini);

// The newest pictures folder of a folder of backup/ (<backup>/<folder>/imagini) of the
// lineage given, whose move into it ended; empty when there is none.
QString imagini_din_backup(const QString& backup, int neam);
