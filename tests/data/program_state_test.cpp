/*
 * Checks the shared program variables as they stand before anything writes them, then the text
 * built from a substituted screen size.
 */
#include <gtest/gtest.h>

#include "data/program_state.h"
#include "platform/ui/geometry.h"
#include "platform/units.h"

// Nothing is reset here, so an earlier test in the same process that changed one of these globals
// would make this fail.
TEST(ProgramState, FirstValues) {
  // Every text starts empty, every number at 0, every flag False, widths empty.
  for (const QString* s : {&cale_baza_date, &cale_imagini, &utilizator_curent, &tabel_intrare_date,
                           &coloana_sortare_1, &coloana_sortare_2, &coloana_sortare_form1,
                           &profil_coloane, &id_cautat, &text_lista_editata, &lista_curenta,
                           &sql_test_vanzari, &sql_test_cumparari, &mod_conectare,
                           &rezolutie_curenta, &cale_discheta}) {
    EXPECT_TRUE(s->isEmpty());
  }
  for (int16_t v : {spatiu_aranjare, marime_lista2, pozitie_grid_1, pozitie_grid_2, index_lista_editata})
    EXPECT_EQ(v, 0);
  for (bool b : {sari_aranjare, copiere_refuzata, tiparire_portret, copiere_reusita}) EXPECT_FALSE(b);
  for (const auto* a : {&latimi_coloane_1, &latimi_coloane_2, &latimi_coloane_3}) {
    EXPECT_EQ(a->size(), 40u);
    // Empty means an invalid QVariant; a stored width of 0 would be valid and fail.
    for (const QVariant& w : *a) EXPECT_FALSE(w.isValid());
  }
  EXPECT_FALSE(date_icoana_tray.adaugata);
}

TEST(ProgramState, ScreenResolutionText) {
  platform::setLogicalDpiForTests(96);
  platform::ui::setScreenSizeForTests(QSize(1024, 768));
  // Width comes before height, and the leading space is part of the expected text.
  EXPECT_EQ(rezolutie_ecran(), " 1024 768");
  platform::ui::setScreenSizeForTests(QSize(800, 600));
  EXPECT_EQ(rezolutie_ecran(), " 800 600");
  platform::ui::setScreenSizeForTests(QSize());
  platform::setLogicalDpiForTests(0);
}
