#pragma once
// The quick search of the offers/requests window (Form1), without the window: a snapshot
// of the entry panel's fields as the search reads them, the condition built from it (every
// typed or chosen value bound, bound_sql.h), the criteria text for the grid caption, the
// statement and the caption. The window (src/offers/quick_search.cpp) fills the snapshot
// from its controls by name and loads the grid.
//
//   PanouCautareRapida p;  p.txtFields[0] = "POP";  p.List1[0] = {{"<ORICE>"}, {"ALBA", true}};
//   const CautareRapidaSql r = conditii_cautare_rapida(p);
//   if (r.refuz) { focus r.refuz->control; MsgBox(r.refuz->mesaj, vbCritical, "STOP"); return; }
//   const auto s = fraza_cautare_rapida("vanzari", r.conditii);   // "select * from vanzari where ..."
#include <QDate>
#include <QString>
#include <map>
#include <optional>

#include "search/bound_sql.h"
#include "search/criteria.h"
#include "search/criteria_clauses.h"

// The entry panel's fields that the quick search reads, by the controls' names.
struct PanouCautareRapida {
  std::optional<QDate> DTPicker1;           // no date while its check box is cleared
  std::map<int, QString> txtFields;         // 0 client, 1 phones, 10 address, 14 floor, 17 surface,
                                            // 18 levels, 20 balconies, 21 bathrooms, 23 price, 26 remarks
  std::map<int, ListaCriteriu> List1;       // 0 judet, 1 localitatea, 3 zona, 4 strada, 5 imobil,
                                            // 6 confort, 7 structura, 8 camere, 9 optiune
  QString cod;                              // Combo1(2)
  QString agent;                            // Combo1(8), without the angle brackets
  QString moneda;                           // Combo2: "LEI", "EURO", "USD", "<ORICE>" or empty
  bool etaj_intermediar = false;            // Check3 "Etaj intermediar"
  bool anulare = false;                     // Check1(12)
  bool tranzactionare = false;              // Check1(13)
  QString legenda_anulare = QStringLiteral("Anulare");                // Check1(12)'s caption
  QString legenda_tranzactionare = QStringLiteral("Tranzactionare");  // Check1(13)'s caption
};

// The fragment of one multi-value list and its label (with its closing "/"); both empty
// when nothing is ticked. Item 0 "<ORICE>" ticked: the column holds any value.
struct FragmentLista {
  BoundSql conditie;
  QString eticheta;
};
FragmentLista fragment_lista(const ListaCriteriu& lista, const QString& coloana);

// The numbers of the phone box: cut at "/" and at line ends, empty pieces skipped.
QStringList numere_telefon(const QString& text);

struct CautareRapidaSql {
  BoundSql conditii;                  // every fragment ends in " and "; empty for no criterion
  QString caption_cauta;              // the labels, each ending in "/"
  std::optional<RefuzCautare> refuz;  // a number box that holds no number; the rest is then empty
};
// The fragments of the filled fields in their fixed order.
CautareRapidaSql conditii_cautare_rapida(const PanouCautareRapida& p);

// The criteria text of the caption: the last "/" dropped and "Oferte " (vanzari) or
// "Cereri " + "/Criterii de cãutare: " put in front; unchanged when it does not end in "/".
QString text_criterii_cautare_rapida(const QString& caption_cauta, const QString& tabel);

// "select * from " + table [+ " where " + the condition without its last " and "];
// nothing for a table other than vanzari and cumparari.
std::optional<BoundSql> fraza_cautare_rapida(const QString& tabel, BoundSql conditii);

// The grid caption for n records found: "Toate ofertele gãsite: n" / "Toate cererile gãsite: n"
// for the unfiltered search; otherwise the first 255 characters of the criteria text +
// "/Inregistrãri gãsite: " + n.
QString titlu_cautare_rapida(const QString& text_criterii, bool toate, const QString& tabel, qlonglong n);
