#pragma once
// The statement of a criteria search and the ordering of a result grid after a header click.
//
//   const CriteriiSql r = text_criterii(snapshot);
//   const auto s = fraza_cautare(tabel_nume, r.criterii, Option10 selected, xxxanulate checked, id_cautat);
//   QString sursa = s->sql;
//   if (const auto o = ordonare_coloana(coloana_sortare_1, var_sortare)) sursa += *o;
//   Data1.setRecordSource(sursa, s->params);
#include <QString>
#include <optional>

#include "search/bound_sql.h"

// "select * from <table> where " + the criteria text + the view's state clauses
// (tranzactionare not ticked when netranzactionate, else ticked; anulare ticked when
// anulate, else not; each flag as its box shows it, sql_stare), without the final " and ", then " and id =" + the record's ID when idCautat is not
// empty (an ID that is no whole number matches nothing). Nothing for a table other than
// "vanzari" or "cumparari".
std::optional<BoundSql> fraza_cautare(const QString& tabel, const BoundSql& criterii, bool netranzactionate,
                                      bool anulate, const QString& idCautat);

// " order by [column] ASC" or " DESC" (alias.[column] with an alias): the column as the
// schema spells it, the direction from its text without regard to case. Nothing when the
// column is not one of the offer/request row, the direction is neither, or the alias is
// neither "vanzari" nor "cumparari".
std::optional<QString> ordonare_coloana(const QString& coloana, const QString& directie,
                                        const QString& alias = QString());
