/*
 * Carries a grid's font into the font dialog and back, and loads the texts of its print preview.
 * Both font directions go through one helper that builds a new font from six values, so other
 * attributes, such as letter spacing, are dropped. Showing the dialog does not load the grid's
 * font into it; a caller that wants the dialog to start from that font copies it in first.
 */
#include "data/grid_fonts.h"

#include <QFont>

#include "platform/grid/data_grid.h"
#include "platform/ui/dialogs.h"

namespace {

// The six font values the dialog carries: size (single precision), name, bold, italic,
// underline and strikethrough.
QFont saseValori(const QFont& from) {
  QFont f(from.family());
  const float size = static_cast<float>(from.pointSizeF());
  // pointSizeF() is -1 for a font sized in pixels; such a font keeps the size the constructor gave
  // it.
  if (size > 0) f.setPointSizeF(size);
  f.setBold(from.bold());
  f.setItalic(from.italic());
  f.setUnderline(from.underline());
  f.setStrikeOut(from.strikeOut());
  return f;
}

}  // namespace

void preluare_font_tabel(platform::grid::DataGrid& grid, platform::ui::CommonDialog& cdl) {
  cdl.setFont(saseValori(grid.cellFont()));
}

void setare_font_tabel(platform::grid::DataGrid& grid, platform::ui::CommonDialog& cdl) {
  if (!cdl.showFont(grid.window())) return;
  const QFont f = saseValori(cdl.font());
  grid.setCellFont(f);
  grid.setCaptionFont(f);
  grid.setHeadFont(f);
  grid.setFooterFont(f);
}

void traducere_meniu_printare(platform::grid::DataGrid& grid) {
  // The position is the key: text i goes to slot i, so entries cannot be reordered or merged.
  // "Printare" stands at both 13 and 17 because these are separate slots.
  static const char* const kTexte[] = {
      "&Fisier",
      "&Printare",
      "&Iesire",
      "&Vizualizare",
      "&Mãreste pagina",
      "Mi&csoreazã pagina",
      "Pot&rivire",
      "Pr&ima paginã",
      "Pagina &anterioara",
      "Pagina &urmatoare",
      "U&ltima paginã",
      "&Tipãreste paginile",
      "Tiparire pagina &curentã",
      "Printare",
      "Alege paginile",
      "&Tipãreste",
      "A&nulare",
      "Printare",
      "Mãreste pagina",
      "Micsoreazã pagina",
      "Potrivir&e",
      "Mãrire/Micsorare",
      "Prima paginã",
      "Pagina anterioarã",
      "Pagina urmãtoare",
      "Ultima paginã",
      "Pagina",
      "Stop",
  };
  // The loop below runs to kMenuTextCount, so a shorter table would be read past its end; a
  // differing count stops the build instead.
  static_assert(sizeof(kTexte) / sizeof(kTexte[0]) == platform::grid::PrintInfo::kMenuTextCount);
  for (int i = 0; i < platform::grid::PrintInfo::kMenuTextCount; ++i)
    grid.printInfo().setMenuText(i, QString::fromUtf8(kTexte[i]));
}
