#pragma once
// The field set of an offer/request as the entry panel of Form1 and the detail window Form7
// show it: which control shows which column, under which caption and in which frame, and
// the panel's layout by screen width as arithmetic on twips. Nothing here touches a window;
// the component RecordFieldSet (record_field_set.h) builds the controls from this map and
// applies the layout.
#include <QString>
#include <functional>
#include <map>
#include <vector>

enum class TipCamp { Data, Text, TextMultiplu, ListaValori, ListaUnSingurRand, CodTastat, ValoareDinLista, Zecimal, Intreg, Bifa, Moneda };

struct CampInregistrare {
  int coloana;          // position in the offer/request row (-1: no column of its own)
  QString control;      // the control's name: "txtFields(17)", "List1(6)", "Check3"
  QString eticheta;     // the label control showing the caption, or empty
  QString textEticheta; // the caption (the check boxes' own text)
  QString cadru;        // "Frame1" ... "Frame11", or "Frame0" for the observations
  TipCamp tip;
};

// The controls of the panel that stand for a column, in the order of the panel's map. The
// floor column 15 has two (the floor box and "Etaj intermediar"); the price columns 20-22
// share txtFields(23) and 36-38 share txtFields(3) (the currency chooser decides which of
// them the box shows; listed once, under the column a loaded record shows: 22 and 38).
const std::vector<CampInregistrare>& campuri_inregistrare();

// The control showing a column (the first one for the floor), or empty for ID and the
// price columns that the currency chooser gives the box.
QString control_coloana(int coloana);

// ---- Layout by screen width ----

struct Dreptunghi {
  double left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Dreptunghi&) const = default;
};
// Positions and sizes in twips by control name, as the panel holds them.
using GeometriePanou = std::map<QString, Dreptunghi>;

// The starting geometry of the panel's frames, toolbar and observations label.
GeometriePanou geometrie_initiala_panou();

// Fits the panel to a screen `S` twips wide, on the geometry `g` read from the controls:
// three columns to the right of the vertical toolbar "asxToolbar2", "Pret" and the
// observations in the middle column, every field as wide as its column allows. `g` must
// hold every frame, field and label that the layout names; the result is written back
// into it. `ajusteaza` gives the value that a control holds once a size or position is
// set (the platform's pixel rounding); without it the values stay exact. Returns the
// column-1 field width V (the window keeps it as val_width_x).
double reasezare_panou(GeometriePanou& g, double S, const std::function<double(double)>& ajusteaza = {});

// The fields that take the reference height in the layout (every txtFields but the boxes
// of several lines, then Combo1, Combo2, Combo3, DTPicker1).
std::vector<QString> campuri_inaltime_comuna();
