#include "data/program_state.h"

#include <cmath>

#include "platform/db/database.h"
#include "platform/ui/geometry.h"
#include "platform/units.h"

QString cale_baza_date;
namespace {
// Only the program's own database keeps idle connections for reuse: a backup, a copy on a
// removable drive or a file being restored is let go as soon as its operation ends.
[[maybe_unused]] const bool bazaVie = (platform::db::setLiveDatabase([] { return cale_baza_date; }), true);
}  // namespace
QString cale_imagini;
QString utilizator_curent;
QString tabel_intrare_date;
latimi_coloane_t latimi_coloane_1;
latimi_coloane_t latimi_coloane_2;
latimi_coloane_t latimi_coloane_3;
QString coloana_sortare_1;
QString coloana_sortare_2;
QString coloana_sortare_form1;
QString profil_coloane;
int16_t spatiu_aranjare = 0;
bool sari_aranjare = false;
QString id_cautat;
int16_t marime_lista2 = 0;
int16_t pozitie_grid_1 = 0;
int16_t pozitie_grid_2 = 0;
int16_t index_lista_editata = 0;
QString text_lista_editata;
QString lista_curenta;
QString sql_test_vanzari;
QString sql_test_cumparari;
QString mod_conectare;
bool copiere_refuzata = false;
bool tiparire_portret = false;
QString rezolutie_curenta;
bool copiere_reusita = false;
QString cale_discheta;
IconaTray date_icoana_tray;

QString rezolutie_ecran() {
  const long latime = std::lround(platform::ui::screenWidth());
  const long inaltime = std::lround(platform::ui::screenHeight());
  const long tppx = std::lround(platform::twipsPerPixelX());
  const long tppy = std::lround(platform::twipsPerPixelY());
  if (tppx <= 0 || tppy <= 0) return QString();
  return ' ' + QString::number(latime / tppx) + ' ' + QString::number(inaltime / tppy);
}
