#pragma once
// Loading an offer/request row into the field set (RecordFieldSet::incarca_inregistrare,
// record_loading.cpp) and the window-free rules it rests on: how a stored bracketed value
// list names list items, how a loaded column shows in its box, the same readings of a list
// and a state flag in a statement (the SQL function lista_panou, which this file adds to
// every connection), and the next code after a given one (the last-codes window's "&COD +
// 1").
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "search/bound_sql.h"

namespace platform::db {
class Recordset;
}

// The values of an offer/request row by position (the 39 columns), as a record loader
// reads them.
using RandInregistrare = std::vector<QVariant>;

// The current row of a recordset; nothing when it holds no record or none is current.
std::optional<RandInregistrare> rand_curent(const platform::db::Recordset& rs);
// The ID (field 0) of the current record; nothing when none is current or its ID is
// Null. Every window reads the record it acts on through it.
std::optional<qlonglong> id_inregistrare(const platform::db::Recordset& rs);
// After a re-query: the record with this ID (read by id_inregistrare before it) current
// again, else the first record; one already current does not move (its grid does not
// scroll). Nothing for a recordset without rows.
void revino_la_inregistrare(platform::db::Recordset& rs, std::optional<qlonglong> id);

// A stored bracketed value list as the items it names. A value written without its
// brackets or with blanks about them names its items all the same ("TOMIS I" is the item
// TOMIS I, "<BD. MAMAIA> " the item BD. MAMAIA): a list shows every value a record holds.
struct ListaStocata {
  enum Fel {
    Goala,   // Null, the empty text, or a text that names no item (blanks, "<>")
    Orice,   // "<ORICE>" in any letter case: the any-value item alone
    Valori   // <A><B>...: the items, in upper case
  } fel = Goala;
  QStringList valori;
  bool operator==(const ListaStocata&) const = default;
};
ListaStocata decodeaza_lista(const QVariant& valoare);

// A stored list in one text, as the panel shows it: "<A><B>" for its items in stored
// order (decodeaza_lista: upper case, without their blanks), "<ORICE>" for the any-value
// item alone, the empty text for a value that names no item; Null stays Null. A value
// already so written is given back as it is.
QVariant forma_lista(const QVariant& valoare);

// The text a loaded column shows in a text box: the stored text, a number as its plain
// text (no grouping, "." decimals), Null as the empty text.
QString text_camp(const QVariant& valoare);

// The day a loaded `data` column holds; nothing for Null or a text that names no day.
std::optional<QDate> zi_incarcata(const QVariant& valoare);

// A state flag (anulare, tranzactionare) ticks its box when it holds a value other than
// "NU" (any letter case); an empty or Null flag leaves it unticked.
bool stare_bifata(const QVariant& valoare);

// ---- The same readings in a statement ----
// The searches, the quick search, the matching and the pair transaction read the stored
// lists and state flags through these, as the entry panel reads them: a list written
// without its brackets or with blanks names the same items, a state flag stored Null or
// empty is not ticked ("NU").

// A stored list column as the panel shows it (forma_lista, the SQL function lista_panou of
// every connection): "lista_panou(" + coloana + ")". `coloana` is the program's own text
// (a column of the schema, with its table).
QString sql_lista(const QString& coloana);
// The condition that a state flag column shows its box ticked (`bifata`) or not, as
// stare_bifata reads it: not ticked is Null, the empty text or "NU" (any letter case).
QString sql_stare(const QString& coloana, bool bifata);
// The condition that a single-value column (the agent) holds `valoare` as its box shows
// it: brackets, the blanks at the ends and letter case aside ("<POPESCU>", "POPESCU",
// "<popescu> "). The column's index gives the rows that may hold it: those that begin with
// the value, or with its bracket and the value, and the few that begin with a blank, a
// bracket the value does not follow or a character beyond the alphabet; each is then
// read as the panel reads it.
BoundSql conditie_valoare_unica(const QString& coloana, const QString& valoare);

// The price of a loaded record, from its EURO column (or EURO/m²), as the chooser and the
// box show it.
struct PretIncarcat {
  enum Fel {
    Nimic,  // no price: the box empty, no currency chosen
    Orice,  // any price (-1 or another negative value): "<ORICE>", the box empty
    Suma    // moneda chosen, the box showing text
  } fel = Nimic;
  QString moneda;  // "EURO", "LEI", "USD" ("EURO/m²" ... for the price per m²)
  QString text;
  bool operator==(const PretIncarcat&) const = default;
};
// `rand` is the whole row; peMetruPatrat takes the columns 36-38 in place of 20-22. The
// EURO amount comes first; when EURO holds no price, a price stored in LEI or USD is shown
// in its own currency, so that saving the record converts it again rather than losing it.
PretIncarcat pret_incarcat(const RandInregistrare& rand, bool peMetruPatrat);

// The code after `cod`: its trailing run of digits raised by one with carry, everything
// before it kept ("A9" -> "A10", "V007" -> "V008", "A99" -> "A100", "A-9" -> "A-10"); a
// code that does not end in a digit gets "1" appended ("AB" -> "AB1").
QString cod_urmator(const QString& cod);
