#pragma once
// How the picture viewer fits the window to a picture: a picture that fits the screen with
// room to spare shows at its natural size; a larger one, or one nearly as tall as the
// screen, shrinks to 90 % of the screen with its proportions kept. All sizes in twips.
struct PotrivireImagine {
  bool micsorata = false;  // shown shrunk (the stretched image), else at natural size
  double latimeImagine = 0, inaltimeImagine = 0;  // the shrunk picture's size
  double latimeFereastra = 0, inaltimeFereastra = 0;
};

// PW, PH the picture's natural size, SW, SH the screen's.
PotrivireImagine potrivire_imagine(double PW, double PH, double SW, double SH);
