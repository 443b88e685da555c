// The font of a grid through the font dialog, and the print preview's texts.
#include <QMenuBar>

#include "data/grid_fonts.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_print.h"
#include "platform/ui/dialogs.h"
#include "support/dialog_script.h"
#include "support/fixture.h"

using namespace platform::grid;
using platform::ui::DialogKind;

namespace {

// Bold and italic are set even when false, so the font carries definite values for both and
// comparisons don't rest on what the family brings.
QFont font(const char* family, double size, bool bold = false, bool italic = false) {
  QFont f(family);
  f.setPointSizeF(size);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

}  // namespace

// The scripted answer differs from the starting cell font in family, size, bold, italic and
// underline. A grid font that kept any part of its old look would therefore fail one of the checks
// in the loop.
TEST(GridFonts, ChosenFontGoesIntoAllFourFonts) {
  DataGrid grid;
  platform::ui::CommonDialog cdl;
  grid.setCellFont(font("DejaVu Sans", 9, false, true));
  testing_support::DialogScript script;
  platform::ui::DialogAnswer answer;
  answer.accepted = true;
  answer.font = font("DejaVu Serif", 12, true);
  answer.font.setUnderline(true);
  script.expect(DialogKind::Font, answer);

  // Loads the grid's cell font into the dialog object. It has to run before setare_font_tabel,
  // which shows the dialog and writes the answer back.
  preluare_font_tabel(grid, cdl);
  EXPECT_EQ(cdl.font().family(), "DejaVu Sans");
  EXPECT_TRUE(cdl.font().italic());
  setare_font_tabel(grid, cdl);
  ASSERT_EQ(script.shown().size(), 1u);
  EXPECT_EQ(script.shown()[0].font.pointSizeF(), 9);  // the dialog opened on the cell font
  for (const QFont& f : {grid.cellFont(), grid.captionFont(), grid.headFont(), grid.footerFont()}) {
    EXPECT_EQ(f.pointSizeF(), 12);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.underline());
    EXPECT_FALSE(f.italic());
    EXPECT_EQ(f.family(), "DejaVu Serif");
  }
}

// The four fonts differ from one another, so the test also notices a cancel that copies one font
// over the others, not just one that applies a new font.
TEST(GridFonts, CancelledDialogWritesNothing) {
  DataGrid grid;
  platform::ui::CommonDialog cdl;
  grid.setCellFont(font("DejaVu Sans", 8));
  grid.setCaptionFont(font("DejaVu Sans", 10, true));
  grid.setHeadFont(font("DejaVu Serif", 11));
  grid.setFooterFont(font("DejaVu Sans Mono", 7, false, true));
  const QFont before[] = {grid.cellFont(), grid.captionFont(), grid.headFont(), grid.footerFont()};
  testing_support::DialogScript script;
  script.expectCancel(DialogKind::Font);
  preluare_font_tabel(grid, cdl);
  setare_font_tabel(grid, cdl);
  const QFont after[] = {grid.cellFont(), grid.captionFont(), grid.headFont(), grid.footerFont()};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << i;
}

TEST(GridPreviewTexts, TranslatedMenuOfThePreview) {
  DataGrid grid;
  traducere_meniu_printare(grid);
  const struct {
    int item;
    const char* text;
  } cases[] = {{0, "&Fisier"}, {3, "&Vizualizare"}, {4, "&Mãreste pagina"}, {13, "Printare"},
               {17, "Printare"}, {21, "Mãrire/Micsorare"}, {27, "Stop"}};
  for (const auto& c : cases) EXPECT_EQ(grid.printInfo().menuText(c.item), QString::fromUtf8(c.text)) << c.item;
  // All 28 are set: every one but "Stop" differs from the grid's own text.
  for (int i = 0; i < PrintInfo::kMenuTextCount; ++i)
    if (i != kTextStop) {
      EXPECT_NE(grid.printInfo().menuText(i), PrintInfo::defaultMenuText(i)) << i;
    }

  // The preview window shows them.
  int shown = 0;
  // The checks in this hook run only if a preview window opens. The counter proves that they ran,
  // and ran once.
  setGridPreviewHook([&](DataGrid&, GridPreviewWindow& w) {
    ++shown;
    EXPECT_EQ(w.menuBar()->actions()[0]->text(), "&Fisier");
    EXPECT_EQ(w.menuBar()->actions()[1]->text(), "&Vizualizare");
    EXPECT_EQ(w.itemText(27), "Stop");
    EXPECT_EQ(w.itemText(1), "&Printare");
    EXPECT_EQ(w.itemText(17), "Printare");
  });
  grid.printPreview();
  // The hook holds a reference to the local counter, so it must be removed before the test
  // returns, or a later preview would write to a dead variable.
  setGridPreviewHook({});
  EXPECT_EQ(shown, 1);
}
