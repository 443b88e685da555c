#include "support/agency_offers.h"

#include <QStringList>

namespace testing_support {

namespace {

// The value of a list for offer i.
QString of(const QStringList& values, int i) { return values[i % values.size()]; }

}  // namespace

QMap<QString, QVariant> agencyOffer(int i, const QDate& day) {
  static const QStringList clienti = {
      "S.C. IMOBILIARE CONSTRUCT INVEST S.R.L.", QString::fromUtf8("POPESCU / ŞTEFAN"),
      "IONESCU MARIA CRISTINA SI IONESCU DAN",    "ASOCIATIA DE PROPRIETARI NR. 12",
      "CONSTANTINESCU ALEXANDRU",                 "VASILESCU-POPA ELENA",
      "GHEORGHE / ALEXANDRA",                     "SC IMOBILIARE-2000-INVEST-GRUP SRL"};
  static const QStringList telefoane = {"0769910237",
                                        "0722 123 456",
                                        "0232 214 455 / 0744 555 666",
                                        "+40722123456/+40744555666/+40721000111",
                                        "0720487014",
                                        "0722-123-456/0744-555-666",
                                        "0332 401 178",
                                        "0722.123.456/0744.555.666",
                                        "0722123456/0744555666/0721000111",
                                        "0722123456-0744555666"};
  static const QStringList optiuni = {"<VANZARE>", "<INCHIRIERE>", "<VANZARE><INCHIRIERE>"};
  static const QStringList imobile = {"<APARTAMENT>", "<GARSONIERA>", QString::fromUtf8("<CASÃ DE VACANTÃ>"),
                                      "<CASA><VILA>", "<SPATIU COMERCIAL>", "<TEREN INTRAVILAN>"};
  static const QStringList judete = {"<IASI>", "<NEAMT>", "<BOTOSANI>", "<VASLUI>"};
  static const QStringList localitati = {"<IASI>", "<VALEA LUPULUI>", "<MIROSLAVA><VALEA ADANCA>", "<PASCANI>",
                                         "<TOMESTI>"};
  static const QStringList zone = {"<COPOU><TATARASI>", "<PODU ROS>", "<CENTRU CIVIC>",
                                   "<NICOLINA><GALATA><PACURARI>", "<CANTA>"};
  static const QStringList strazi = {"<BD. 21 DECEMBRIE 1989>",       "<STR. MIHAI EMINESCU>",
                                     "<BD. STEFAN CEL MARE SI SFANT>", "<SOS. PACURARI>",
                                     QString::fromUtf8("<BD. INDEPENDENŢEI>"), QString::fromUtf8("<STR. PĂCURARI>"),
                                     "<STR. 1 DECEMBRIE 1918>"};
  static const QStringList adrese = {"BL. 12, SC. B, ET. 3, AP. 14", "NR. 7", "BL. C4, AP. 2",
                                     QString::fromUtf8("STR.GENERAL-CONSTANTIN-BUDIŞTEANU NR.12,BL.A3,SC.B,ET.4,AP.45"),
                                     "STR.MIHAI-EMINESCU-NR.12-BL.A3-SC.B-ET.4-AP.45"};
  static const QStringList observatii = {
      "CENTRALA PROPRIE, PARCHET, GRESIE SI FAIANTA, LA 5 MIN DE PIATA",
      "FOTOGRAFII: https://www.imobiliare-iasi.ro/oferte/apartament-3-camere-copou-bl-a3-ap-45?cod=29856&pagina=2"};
  static const QStringList confort = {"<I>", "<II>", "<LUX>", "<I><II>"};
  static const QStringList structuri = {"<DECOMANDAT>", "<SEMIDECOMANDAT>", "<NEDECOMANDAT>", "<CIRCULAR>"};
  static const QStringList camere = {"<3>", "<2><3>", "<1>", "<4>"};
  static const QStringList agenti = {"<POPESCU ANDREI>", "<CONSTANTINESCU>", "<IONESCU>", "<MUNTEANU ELENA>"};
  static const QStringList informatii = {"<ZIAR>", "<INTERNET>", "<RECOMANDARE>"};
  const double lei[] = {1979640, 12345678.9, 497500, 665000};
  const int nivele[] = {4, 10, 1, 2};

  const bool oricePret = i % 5 == 4;
  const bool oricePretM2 = i % 6 == 5;
  const double suprafata = 72.5 + (i % 40) * 1.25;
  const double pret = lei[i % 4];
  return {
      {"data", day},
      {"Client", of(clienti, i)},
      {"Tel client", of(telefoane, i)},
      {"Optiune", of(optiuni, i)},
      {"imobil", of(imobile, i)},
      {"cod", QString::fromLatin1(i % 10 == 7 ? "AP %1" : "A%1").arg(29856 + i)},
      {"Judet", of(judete, i)},
      {"localitatea", of(localitati, i)},
      {"zona", of(zone, i)},
      {"strada", of(strazi, i)},
      {"adresa", of(adrese, i)},
      {"confort", of(confort, i)},
      {"structura", of(structuri, i)},
      {"Suprafata", suprafata},
      {"etaj", i % 11 == 3 ? -1 : i % 11},
      {"nivele", nivele[i % 4]},
      {"Camere", of(camere, i)},
      {"Balcoane", i % 3},
      {"Grup sanitar", 1 + i % 2},
      {"Lei", oricePret ? -1.0 : pret},
      {"USD", oricePret ? -1.0 : pret / 4.6},
      {"EURO", oricePret ? -1.0 : pret / 5},
      {"observatii", of(observatii, i)},
      {"agent", of(agenti, i)},
      {"utilitati", "<APA><GAZ><CURENT><CANALIZARE>"},
      {"agentia", "<AGENTIA NORD>"},
      {"informatia", of(informatii, i)},
      {"Lei/m²", oricePretM2 ? -1.0 : pret / suprafata},
      {"USD/m²", oricePretM2 ? -1.0 : pret / 4.6 / suprafata},
      {"EURO/m²", oricePretM2 ? -1.0 : pret / 5 / suprafata},
  };
}

}  // namespace testing_support
