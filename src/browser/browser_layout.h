#pragma once
// Where the browser's pieces go for its size and mode: a function of numbers only (twips),
// so that every mode is checked without a window. Form2::Form_Resize reads the sizes and
// the mode from the controls, calls asezare_form2 and applies the result; a size the
// control refuses (negative) leaves the control as it was.
//
//   DimensiuniForm2 d{.W = 12000, .H = 9000, .IH = 8400, .SH = 300, ...};
//   AsezareForm2 a = asezare_form2(d);   // a.grid1.left == 0, a.grid1.width == 11900
#include <optional>

struct DreptunghiTwips {
  double left = 0, top = 0, width = 0, height = 0;
};

struct DimensiuniForm2 {
  double W = 0, H = 0;  // the window's outer width and height (the inner height + 400)
  double IH = 0;        // the inner height, the status bar included
  double SH = 0;        // the status bar's height
  double latimeBara = 0;     // the status bar's width
  double latimePicture22 = 0;
  // Mode.
  bool corelatii = false;        // "Co&relatii" ticked
  bool criteriiVizibile = false;  // Frame3 showing
  bool listaVizibila = false;    // List1 showing
  bool grid2Vizibil = false;     // TDBGrid2 showing
  bool grid1CuRanduri = false;   // Data1 has rows
  bool data2CuSursa = false;     // Data2 has a record source
  bool grid2CuRanduri = false;   // Data2 has rows
  // Places and sizes read from the controls.
  double frame3Top = 0, frame3Height = 0;
  DreptunghiTwips list1;
  double grid1HeightActual = 0;  // kept when the new height is refused
  double frame5Width = 0, frame5Height = 0, label1Height = 0;
  double frame7Width = 0, frame7Height = 0;
};

struct AsezareForm2 {
  double frame3Width = 0;
  double liniiDreapta = 0;  // right end of Line1xx and Line1; the toolbar's value
  double picture22Top = 0, picture22Height = 0;
  DreptunghiTwips grid1;
  // Only while grid 1 has rows and grid 2 a result with rows; otherwise grid 2 and
  // Frame4 keep their places.
  std::optional<DreptunghiTwips> grid2;
  std::optional<DreptunghiTwips> frame4;  // top, left and width (height unchanged)
  double frame5Top = 0, frame5Left = 0, label1Top = 0;
  double panel1 = 0, panel2 = 0, panel3 = 0;
  double frame7Top = 0, frame7Left = 0;
};

AsezareForm2 asezare_form2(const DimensiuniForm2& d);

// Grid 2 under grid 1 (35 twips below it, as wide), down to 425 twips above the status bar
// of a window `H` high whose status bar is `SH` high. The layout and the matching run
// place it here.
DreptunghiTwips pozitie_grid2(const DreptunghiTwips& grid1, double H, double SH);
