#pragma once
// The per-agent sales report without its window: the transacted offers of a period
// (both days included) that have a euro price and whose option is exactly one of the
// chosen ones, summed and counted per agent; and the offers of one agent. The texts
// hold "?" for every value; the values go with them, bound.
//
//   filtru_optiuni f = construieste_filtru({"VANZARE", "INCHIRIERE"});
//   Data1->setRecordSource(sql_lista_agenti(1, "DESC", f), parametri_perioada(d1, d2, f));
//
// A price of "<ORICE>" (any price, -1) is no price: such an offer is not counted.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

struct filtru_optiuni {
  QString conditie;      // " and (optiune = ? or optiune = ?)"; empty without options
  QVariantList valori;   // "<A>", "<B>"
  QString captiune;      // "[A/B] "; empty without options
  // The period holds most of the offers: the agent list reads the table whole, not
  // through the date index (period_plan.h).
  bool integral = false;
};

// The filter of the chosen options, in the given order.
filtru_optiuni construieste_filtru(const QStringList& optiuni);

// The values of a list or totals query: the two days, then the options.
QVariantList parametri_perioada(const QDate& de_la, const QDate& pana_la, const filtru_optiuni& f);

// The agent list ordered by column `coloana` (0 agent, 1 sum, 2 count) in direction
// `directie` ("ASC" or "DESC"; anything else is taken as "ASC"). Columns: Agent,
// [Valoare EURO tranzactii], [Numar tranzactii]. Empty for another column.
QString sql_lista_agenti(int coloana, const QString& directie, const filtru_optiuni& f);

// The detail of one agent (`agent` Null: the offers without agent), ordered by one of
// its columns (a heading of campuri_detaliu_agent()) in the direction. Columns: id,
// imobil, cod, data, euro, [euro/m²], [Supr teren]. Empty for another column.
QString sql_detaliu_agent(bool fara_agent, const QString& coloana, const QString& directie,
                          const filtru_optiuni& f);
// Its values: the agent (unless without agent), the two days, the options.
QVariantList parametri_detaliu(const QVariant& agent, const QDate& de_la, const QDate& pana_la,
                               const filtru_optiuni& f);

// The detail's field names, in order.
const QStringList& campuri_detaliu_agent();

// The direction after a heading click: "ASC" becomes "DESC", anything else "ASC".
QString directie_inversata(const QString& directie);
