#pragma once
// The window-free rules of the lookup-list editor: which table and column a list names,
// what a typed value may hold, and whether an offer or a request uses a value.
//
//   interogare_in_uz("tip_spatiu", "vanzari")
//     // "select count(*) from vanzari where instr([Tip spatiu], ?) <> 0"
//   valoare_folosita(db, {tabelx, tabel3x}, "COMERCIAL")   // true, false, or nothing
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::db {
class Database;
}

// Whether the list is the partner agencies (table telefon), without regard to case.
bool este_lista_agentii(const QString& lista);

// The list's table as the schema spells it (a lookup table or "telefon"); empty for any
// other name. Only such names reach SQL text.
QString tabel_lista(const QString& lista);

// The column of vanzari and cumparari that holds the list's values: "Tip spatiu" for
// tip_spatiu, "Tip teren" for tip_teren, "agentia" for telefon, the column of the list's
// own name otherwise; empty when the offers have no such column (cartier).
QString coloana_in_uz(const QString& lista);

// The in-use query of a list on one of vanzari and cumparari: it counts the rows whose
// column holds the bracketed item bound to its one "?". Empty when the offers have no
// column for the list.
QString interogare_in_uz(const QString& lista, const QString& tabel);

// The bracketed item of a value: "<" + value + ">".
QString item_lista(const QString& valoare);

// Whether an offer or a request uses the value: one of the in-use queries (offers asked
// first) finds a row whose column holds the value as a whole item, without regard to
// case. Empty queries find nothing. Nothing when a query could not run.
std::optional<bool> valoare_folosita(platform::db::Database& db, const QStringList& interogari,
                                     const QString& valoare);

// Whether a text holds one of the characters that no list value may hold: ', < and >.
bool are_caractere_interzise(const QString& text);

// Whether a text is empty once its blanks (the blank character only) are removed.
bool doar_blancuri(const QString& text);
