#include "browser/browser_layout.h"

AsezareForm2 asezare_form2(const DimensiuniForm2& d) {
  AsezareForm2 a;
  a.frame3Width = d.W;
  a.liniiDreapta = d.W;
  a.picture22Top = 0;
  a.picture22Height = d.H - 400 - d.SH;

  // Grid 1: right of the matching list while matching, below the criteria panel while
  // the panel shows and matching is off.
  const double L = d.corelatii ? d.list1.width + 100 : 0;
  a.grid1.left = L;
  a.grid1.top = d.criteriiVizibile && !d.corelatii ? d.frame3Top + d.frame3Height + 50 : d.frame3Top + 50;
  a.grid1.width = d.W - 100 - L;
  const double T = a.grid1.top;
  if (d.listaVizibila || (d.corelatii && d.grid2Vizibil))
    a.grid1.height = (d.IH - T + 200) / 2 - d.SH;
  else
    a.grid1.height = d.IH - T - d.SH;

  if (d.grid1CuRanduri && d.data2CuSursa && d.grid2CuRanduri) {
    // A refused height leaves grid 1 as high as it was; grid 2 follows what it really is.
    const double h1 = a.grid1.height >= 0 ? a.grid1.height : d.grid1HeightActual;
    a.grid2 = pozitie_grid2({a.grid1.left, a.grid1.top, a.grid1.width, h1}, d.H, d.SH);
    DreptunghiTwips f4;
    f4.top = d.list1.top + d.list1.height + 100;
    f4.left = d.list1.left;
    f4.width = d.list1.width;
    a.frame4 = f4;
  }

  a.frame5Top = (d.IH - d.frame5Height) / 2 - 150;
  a.label1Top = (d.frame5Height - d.label1Height) / 2;
  a.panel1 = d.latimeBara * 0.65;
  a.panel2 = d.latimeBara * 0.3;
  a.panel3 = d.latimeBara - (a.panel1 + a.panel2);
  a.frame7Top = (d.H - d.frame7Height) / 2;
  a.frame7Left = (d.latimePicture22 - d.frame7Width) / 2;
  a.frame5Left = (d.latimePicture22 - d.frame5Width) / 2;
  return a;
}

DreptunghiTwips pozitie_grid2(const DreptunghiTwips& grid1, double H, double SH) {
  return {grid1.left, grid1.top + grid1.height + 35, grid1.width, H - grid1.top - grid1.height - SH - 425};
}
