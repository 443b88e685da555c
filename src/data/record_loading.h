#pragma once
// Loading an offer/request row into the field set (RecordFieldSet::incarca_inregistrare,
// record_loading.cpp) and the window-free rules it rests on: how a stored bracketed value
// list names list items, how a loaded column shows in its box, and the next code after a
// given one (the last-codes window's "&COD + 1").
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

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

// The text a loaded column shows in a text box: the stored text, a number as its plain
// text (no grouping, "." decimals), Null as the empty text.
QString text_camp(const QVariant& valoare);

// The day a loaded `data` column holds; nothing for Null or a text that names no day.
std::optional<QDate> zi_incarcata(const QVariant& valoare);

// A state flag (anulare, tranzactionare) ticks its box when it holds a value other than
// "NU" (any letter case); an empty or Null flag leaves it unticked.
bool stare_bifata(const QVariant& valoare);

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
