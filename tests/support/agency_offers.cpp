#include "support/agency_offers.h"

#include <QStringList>

namespace testing_support {

namespace {

// The value of a list for offer i.
QString of(const QStringList& values, int i) { return values[i % values.size()]; }

QString randomOf(std::mt19937& random, const QStringList& from) {
  return from[static_cast<qsizetype>(random() % static_cast<unsigned>(from.size()))];
}
QString randomDigits(std::mt19937& random, int n) {
  QString d;
  for (int k = 0; k < n; ++k) d += QChar('0' + static_cast<int>(random() % 10));
  return d;
}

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

QString typedClient(std::mt19937& random) {
  const QStringList parts = {"SC", "IMOBILIARE", "2000", "INVEST", "GRUP", "SRL", "POPESCU", QString::fromUtf8("ŞTEFAN"),
                             "MARIA", "CONSTANTINESCU", "ASOCIATIA", "NR. 12", "S.R.L.", "ALEXANDRU"};
  QString c = randomOf(random, parts);
  for (int n = static_cast<int>(random() % 7); n > 0; --n) c += randomOf(random, {" ", "-", " / "}) + randomOf(random, parts);
  return c;
}

QString typedPhones(std::mt19937& random) {
  QString phones;
  for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) {
    const QString a = "07" + randomDigits(random, 2), b = randomDigits(random, 3), c = randomDigits(random, 3);
    const QString phone = randomOf(random, {a + b + c, "+40" + a.mid(1) + b + c, a + "-" + b + "-" + c, a + "." + b + "." + c,
                                            a + " " + b + " " + c});
    phones += (phones.isEmpty() ? QString() : randomOf(random, {"/", "-", ", ", " / ", ";"})) + phone;
  }
  return phones;
}

QString typedAddress(std::mt19937& random) {
  const QStringList parts = {"STR.MIHAI", "EMINESCU", "NR." + randomDigits(random, 2), "BL.A" + randomDigits(random, 1),
                             "SC.B", "ET." + randomDigits(random, 1), "AP." + randomDigits(random, 2),
                             "GENERAL-CONSTANTIN", QString::fromUtf8("BUDIŞTEANU")};
  QString a = randomOf(random, parts);
  for (int n = static_cast<int>(random() % 8); n > 0; --n) a += randomOf(random, {"-", ",", ", ", " ", "."}) + randomOf(random, parts);
  return a;
}

QString typedRemark(std::mt19937& random) {
  QString slug = randomOf(random, {"apartament", "casa", "teren"});
  for (int n = static_cast<int>(random() % 6); n > 0; --n) slug += "-" + randomOf(random, {"3", "camere", "copou", "bl", "a3", "ap", "45"});
  return randomOf(random, {"CENTRALA PROPRIE, PARCHET", "FOTOGRAFII:", "VEZI"}) + " https://www.imobiliare-iasi.ro/oferte/" +
         slug + "?cod=" + randomDigits(random, 5);
}

QString typedEmail(std::mt19937& random) {
  QString name = randomOf(random, {"ION", "MARIA", "ANDREI", "ELENA", "CONSTANTIN", "ALEXANDRA"});
  for (int n = 1 + static_cast<int>(random() % 2); n > 0; --n)
    name += randomOf(random, {".", "_", ""}) + randomOf(random, {"POPESCU", "IONESCU", "CONSTANTINESCU", "MUNTEANU"});
  if (random() % 2) name += randomDigits(random, 2 + static_cast<int>(random() % 3));
  return name + "@" + randomOf(random, {"YAHOO.COM", "GMAIL.COM", "IMOBILIARE-IASI.RO", "AGENTIA-NORD.COM.RO"});
}

QString typedLink(std::mt19937& random) {
  QString slug = randomOf(random, {"apartament", "casa", "teren", "garsoniera"});
  for (int n = 1 + static_cast<int>(random() % 6); n > 0; --n)
    slug += "-" + randomOf(random, {"3", "camere", "copou", "tatarasi", "bl", "a3", "ap", "45", "decomandat"});
  return randomOf(random, {"https://www.imobiliare-iasi.ro/oferte/", "http://agentia-nord.ro/anunt/", "www.olx.ro/d/oferta/"}) +
         slug + randomOf(random, {"", "?cod=" + randomDigits(random, 5), ".html", "/" + randomDigits(random, 8)});
}

QString typedLongWord(std::mt19937& random) {
  const int length = 40 + static_cast<int>(random() % 31);
  QString word;
  while (word.size() < length)
    word += randomOf(random, {"SC", "IMOBILIARE", "CONSTRUCT", "INVEST", "GRUP", "SRL", "POPESCU", "MUNTENIA", "NORD"});
  return word.left(length);
}

QString typedIban(std::mt19937& random) {
  QString bank;
  for (int k = 0; k < 4; ++k) bank += QChar('A' + static_cast<int>(random() % 26));
  return "RO" + randomDigits(random, 2) + bank + randomDigits(random, 16);
}

QMap<QString, QVariant> typedAgencyOffer(int i, const QDate& day, std::mt19937& random) {
  QMap<QString, QVariant> o = agencyOffer(i, day);
  o["Client"] = typedClient(random);
  o["Tel client"] = typedPhones(random);
  o["adresa"] = typedAddress(random);
  o["observatii"] = typedRemark(random);
  o["cod"] = QString::fromLatin1(i % 10 == 7 ? "AP %1" : "A%1").arg(29856 + i);
  return o;
}

}  // namespace testing_support
