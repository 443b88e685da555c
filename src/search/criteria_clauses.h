#pragma once
// The condition of a criteria search, built from a snapshot of the criteria panel: the two
// range checks that open every search, then one clause per ticked criterion in the fixed
// run order. Value-list clauses go in front of the text, every other clause at its end;
// each ends in " and " (the value lists' any-item clause and the price clause in " And ").
// Every typed or chosen value is a bound parameter of the result (bound_sql.h); the
// columns come from fixed texts, the price column from the unit's index.
//
//   const CriteriiSql r = text_criterii(snapshot);
//   if (r.refuz) { focus r.refuz->control; MsgBox(r.refuz->mesaj, vbCritical, kTitluRefuz); return; }
//   if (r.criterii.isEmpty()) { /* the no-criterion question */ }
#include <QString>
#include <optional>

#include "search/bound_sql.h"
#include "search/criteria.h"

inline constexpr char kTitluRefuz[] = "STOP";

// A refused search: the control that takes the focus (its name, "List3(1)", "Text4(6)",
// "Combo2" ...; empty when the focus stays where it is), then the message, titled "STOP"
// with the critical icon.
struct RefuzCautare {
  QString control;
  QString mesaj;
  bool operator==(const RefuzCautare&) const = default;
};

struct CriteriiSql {
  BoundSql criterii;                  // the criteria text; empty when nothing is ticked
  std::optional<RefuzCautare> refuz;  // the first refusal in run order; criterii is then empty
};

// The range checks, then the clauses of the ticked criteria in run order.
CriteriiSql text_criterii(const CriteriiCautare& c);

// The readings of a range box: plain (the number the text begins with, 0 for none), whole
// (rounded to a whole number, halves away from zero) and cent (to the hundredth).
double citire_simpla(const QString& text);
double citire_intreaga(const QString& text);
double citire_centi(const QString& text);
