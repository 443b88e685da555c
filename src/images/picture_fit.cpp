#include "images/picture_fit.h"

#include <algorithm>

PotrivireImagine potrivire_imagine(double PW, double PH, double SW, double SH) {
  PotrivireImagine p;
  // The window around the picture at natural size: 3500 twips more when it is narrow, the
  // borders otherwise; the caption bar, menu bar and borders below.
  p.latimeFereastra = PW < 3500 ? PW + 3500 : PW + 75;
  p.inaltimeFereastra = PH + 685;
  if (PW <= 0 || PH <= 0) return p;
  // Quotients in single precision, the product with 0.9 in double, sizes stored single.
  const float qh = static_cast<float>(SH) / static_cast<float>(PH);
  const float qw = static_cast<float>(SW) / static_cast<float>(PW);
  double r;
  if (SW <= PW && SH <= PH)
    r = 0.9 * static_cast<double>(std::min(qh, qw));
  else if (SW < PW)
    r = 0.9 * static_cast<double>(qw);
  else if (SH < PH || SH <= PH + 800)
    r = 0.9 * static_cast<double>(qh);
  else
    return p;
  p.micsorata = true;
  p.latimeImagine = static_cast<float>(PW * r);
  p.inaltimeImagine = static_cast<float>(PH * r);
  p.latimeFereastra = p.latimeImagine + 75;
  p.inaltimeFereastra = p.inaltimeImagine + 685;
  return p;
}
