#pragma once
// The geometry of the detail window Form7 in twips, window-free: the three columns of its
// panel by screen width (once per loading) and the fit of the right column, the buttons,
// the status bar's panels and the window's height to the window's width (every Resize).
//
//   GeometriePanou g = geometrie_initiala_detaliu();   // or read from the controls
//   reasezare_detaliu(g, ui::screenWidth());
//   const AsezareRedimensionare r = redimensionare_detaliu(g, latimeFereastra, bara);
#include <QString>
#include <functional>
#include <vector>

#include "data/record_fields.h"

// The frames, the observations label and box, the floor row and the two price rows of
// Form7's panel as the window defines them.
GeometriePanou geometrie_initiala_detaliu();

// Lays the panel out for a screen `S` twips wide: "Date generale" and "Locatia imobil" in
// the left column, "Apartamente/Case/Vile", "Pret" and the observations in the middle one,
// "Spatii", "Terenuri" and "Alte informatii" in the right one; each field as wide as its
// column. `g` must hold the frames, "lblLabels(24)", "Label1" and the stretched fields
// (missing ones are added at zero). `ajusteaza` gives the value a control holds once set
// (the platform's rounding); without it the values are kept as single-precision numbers.
// Returns the left column's field width w.
double reasezare_detaliu(GeometriePanou& g, double S, const std::function<double(double)>& ajusteaza = {});

// The currency choosers and their price boxes: the chooser stands left of the box, on its
// row, and ends before the box begins (lefts and tops as the window defines them).
std::vector<QString> alegeri_moneda_detaliu();

// The fields stretched with each column, in the order the layout sets them.
std::vector<QString> campuri_coloana_dreapta_detaliu();  // Frame9 and Frame11
std::vector<QString> campuri_frame4_detaliu();

struct AsezareRedimensionare {
  double panou1 = 0, panou2 = 0;       // the status bar's panels (a negative one is left as it was)
  double stangaModificare = 0;          // Command3 "&Modificare"
  double stangaStergere = 0;            // Command4 "&Stergere"
  double stangaIesire = 0;              // Command2 "&Iesire"
  double susButoane = 0;
  double inaltimeFereastra = 0;
};
struct ButoaneDetaliu {
  double latimeModificare = 2340, latimeStergere = 2220, latimeIesire = 2220, inaltime = 300;
};
// Fits the right column of `g` (its width and fields' widths; a negative width leaves the
// control as it was) to a window `latimeFereastra` twips wide (outer width) and gives the
// places of the buttons, the status bar's panels and the window's height.
AsezareRedimensionare redimensionare_detaliu(GeometriePanou& g, double latimeFereastra, double latimeBara,
                                             double inaltimeBara, const ButoaneDetaliu& butoane = {},
                                             const std::function<double(double)>& ajusteaza = {});
