#pragma once
// The matching statement of the browser: for the current record of grid 1 (an offer or a
// request), the records of the other table that fit it on every field ticked in List1
// "Câmpuri de tranzactie". One statement joins the record's table R with the other table O
// on the conditions of the ticked fields (prices, floor, levels, list fields), each read
// from the current record's own values; the candidates are never read into the program.
// Values taken from the record (the alternatives of its value lists, its ID) are bound
// parameters of the result (search/bound_sql.h); the column names come from fixed tables.
// Lists and state flags are read as the entry panel shows them (data/record_loading.h): a
// list written without its brackets or with blanks names the same items on either side,
// and a state flag stored Null is not ticked.
//
//   const QVariantList rand = the 39 values of Data1's current row, by position;
//   const BoundSql on = conditii_corelatie(tabel_nume, bifate, rand);
//   if (on.isEmpty()) { "Câmpuri nule în tabel!" ... }
//   const auto s = fraza_corelatie(tabel_nume, on, id, xxxanulate checked);
//   Data2.setRecordSource(s->sql + order, s->params);
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

#include "search/bound_sql.h"

// The other table: "cumparari" for "vanzari" and the reverse; empty for anything else.
QString tabel_opus(const QString& tabel);

// The condition of one ticked item (its text as List1 shows it, compared in lower case)
// for the current record `rand` (the 39 values of the offer/request row by position) of
// table r, ending in " AND "; empty when the item adds nothing (an empty value, or a text
// that names no matching field).
BoundSql conditie_camp(const QString& item, const QString& r, const QVariantList& rand);

// The ON clause: the conditions of the ticked items in list order, the last "AND " removed
// and the whole in brackets, "(A AND B )"; empty when no item adds a condition.
BoundSql conditii_corelatie(const QString& r, const QStringList& itemeBifate, const QVariantList& rand);

// SELECT O.* FROM R LEFT JOIN O ON <on> WHERE R.Id = <id> and both sides not transacted and,
// by `anulate`, both cancelled or both not (a flag as its box shows it, Null not ticked);
// no ordering. Nothing for a table other than
// "vanzari" or "cumparari" or an empty ON clause.
std::optional<BoundSql> fraza_corelatie(const QString& r, const BoundSql& on, qlonglong id, bool anulate);

// Whether the record idO of the other table fits the record idR of r on the ON clause
// `on`, as both are stored now, whatever their states: SELECT O.ID FROM R LEFT JOIN O ON
// <on> WHERE R.Id = <idR> and O.ID = <idO>. The pair transaction asks it inside its write.
// Nothing for a table other than "vanzari" or "cumparari" or an empty ON clause.
std::optional<BoundSql> fraza_pereche(const QString& r, const BoundSql& on, qlonglong idR, qlonglong idO);

// The alternatives of a stored value list, the items the panel shows (decodeaza_lista),
// each in its brackets: "<A><B>" gives "<A>" and "<B>", "TOMIS I" and "<TOMIS I> " give
// "<TOMIS I>"; the any-value item alone gives "<ORICE>"; a value that names no item, none.
QStringList alternative_lista(const QString& valoare);
