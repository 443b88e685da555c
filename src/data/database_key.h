#pragma once
// This computer's database key as the roads that change it see it: the text that names it
// in a message, its file taken from another program folder (the share's, when the shared
// database opens with another key) and put back, and the files kept in the folders of
// backup/ that open a database the key in force does not open. The key itself is never
// read here beyond opening a database with it (platform/db/db_settings.h).
#include <QByteArray>
#include <QString>
#include <optional>

// "cheia din fisierul '...'", or "cheia implicitã (fisierul '...' lipseste)".
QString cheia_in_vigoare();

// The key file of this computer as it is now (nothing when there is none), to be put back
// by pune_cheia_inapoi().
std::optional<QByteArray> cheia_de_acum();
// Replaces this computer's key file whole by a copy of `fisier` (readable by its owner
// only); false, nothing changed, when it cannot.
bool preia_cheia(const QString& fisier);
// Puts back the key file as cheia_de_acum() read it (removes it when there was none).
void pune_cheia_inapoi(const std::optional<QByteArray>& cheie);

// A key file kept in a folder of backup/ of the program folder (a folder the data were
// moved aside into) with which the database at `baza` opens; empty when none does.
QString cheie_pastrata_pentru(const QString& baza);
