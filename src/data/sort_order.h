#pragma once
// The default sort order of the result grids, kept in table sort (ten rows: column name,
// direction 0 none / 1 ascending / 2 descending, priority 0 unused or 1 to 10), turned
// into the text of an ORDER BY list:
//
//   if (const auto o = ordine_sortare(); o && !o->isEmpty()) sql += " order by " + *o;
//
// Only names of the offer/request columns enter the list; a row naming anything else
// adds nothing. Nothing (std::nullopt) when the database or the table cannot be read.
#include <QString>
#include <optional>

// The used rows in ascending priority (ties in table order), each "[column] ASC" or
// "[column] DESC", joined by ", "; the empty text when no row is used.
std::optional<QString> ordine_sortare();

// The same with every item qualified by a table alias: "T2.[EURO] ASC, T2.[data] DESC".
// The alias is a plain name (letters, digits, underscores, not starting with a digit);
// any other alias gives nothing.
std::optional<QString> ordine_sortare_prefix(const QString& alias);
