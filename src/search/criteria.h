#pragma once
// The criteria of the browser's criteria panel (Form2, Frame3) as the search reads them: the
// fixed table of the 26 criteria (index of Check1, caption) and a snapshot of the panel's
// ticks and inputs. The search builds its condition (criteria_clauses.h) and its readable
// summary (criteria_summary.h) from the snapshot alone, so both are plain functions.
//
//   CriteriiCautare c;                 // filled from the panel's controls
//   c.bifat[5] = true;                 // Check1(5) "Zona" ticked
//   c.List3[1] = {{"<ORICE>", false}, {"CENTRU", true}};
//   c.Text4[8] = "10000";  c.Combo2 = 1;   // price from 10000, unit "EURO"
#include <QDate>
#include <QList>
#include <QString>
#include <array>

// One item of a criterion's value list: its text as the list shows it and its tick.
struct ItemLista {
  QString text;
  bool selectat = false;
};
using ListaCriteriu = QList<ItemLista>;

// The inputs of the criteria panel, by the controls' names and indexes.
struct CriteriiCautare {
  std::array<bool, 48> bifat{};          // Check1(i) holds 1; indexes without a criterion stay false
  std::array<ListaCriteriu, 23> List3;   // the value lists List3(1..11) and List3(20..22)
  ListaCriteriu List2;                   // "Utilitãti"
  std::array<QString, 2> Text0;          // client, client phone
  std::array<QString, 16> Text4;         // range boxes: even index "de la", odd "pânã la"
  QString Combo3;                        // the code box Combo3(0)
  int Combo2 = -1;                       // the unit chosen in Combo2, 0..5; -1 when none
  QDate DTPicker1;                       // the day of criterion "Data"
};

// The caption of Check1(index), as the panel shows it; empty for an index without a
// criterion.
QString legenda_criteriu(int index);
// The indexes of Check1 that exist, ascending (0 to 12, 16 to 24, 26, 45 to 47).
const QList<int>& indecsi_criterii();

// The units of Combo2 in list order: "LEI", "EURO", "USD", "LEI/m²", "EURO/m²", "USD/m²".
// The unit also names the price column the price criterion searches.
const QStringList& monede_pret();
// The text of the chosen unit; empty for -1 or an index outside the list.
QString text_moneda(int index);
