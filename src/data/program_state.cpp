#include "data/program_state.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "platform/units.h"

QString cale_baza_date;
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

namespace {
double g_latime_test = 0;
double g_inaltime_test = 0;
}  // namespace

void setare_ecran_pentru_teste(double latime_twips, double inaltime_twips) {
  g_latime_test = latime_twips;
  g_inaltime_test = inaltime_twips;
}

double latime_ecran_twips() {
  if (g_latime_test > 0) return g_latime_test;
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? platform::pixelsToTwipsX(s->size().width()) : 0;
}

double inaltime_ecran_twips() {
  if (g_inaltime_test > 0) return g_inaltime_test;
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? platform::pixelsToTwipsY(s->size().height()) : 0;
}

QString rezolutie_ecran() {
  const long latime = std::lround(latime_ecran_twips());
  const long inaltime = std::lround(inaltime_ecran_twips());
  const long tppx = std::lround(platform::twipsPerPixelX());
  const long tppy = std::lround(platform::twipsPerPixelY());
  if (tppx <= 0 || tppy <= 0) return QString();
  return ' ' + QString::number(latime / tppx) + ' ' + QString::number(inaltime / tppy);
}
