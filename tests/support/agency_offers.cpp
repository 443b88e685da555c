/*
 * Makes up property offers as maps from column name to value, with list fields in angle brackets
 * and any price as -1. agencyOffer draws nothing at random and cycles through fixed lists by
 * index, while the typed functions build single fields from a generator the caller passes.
 * typedAgencyOffer lays such fields over an agencyOffer, and randomAgency builds a whole set with
 * weighted odds. The generator is shared by reference and moves on with each draw, so adding,
 * removing or reordering a draw changes the values after it for the same seed.
 */
#include "support/agency_offers.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace testing_support {

namespace {

// The value of a list for offer i.
QString of(const QStringList& values, int i) { return values[i % values.size()]; }

// The list must not be empty, since its size is the divisor. Each pick costs one draw, whatever
// the list's length.
QString randomOf(std::mt19937& random, const QStringList& from) {
  return from[static_cast<qsizetype>(random() % static_cast<unsigned>(from.size()))];
}
// The digits are joined as text, so leading zeros stay and the length is exactly n. With n at 0
// the result is empty and nothing is drawn.
QString randomDigits(std::mt19937& random, int n) {
  QString d;
  for (int k = 0; k < n; ++k) d += QChar('0' + static_cast<int>(random() % 10));
  return d;
}

}  // namespace

// The result depends on i and day alone. i must not be negative, because the remainder would then
// be a negative index. The lists differ in length so that their pairings vary: 8 clients against
// 10 phones repeat as a pair only after 40 offers.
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

  // The two flags run on different cycles, so an offer can lack a price and still have one per m²,
  // or the reverse: i = 4 has only the prices at -1, i = 5 only those per m², and i = 29 both.
  const bool oricePret = i % 5 == 4;
  const bool oricePretM2 = i % 6 == 5;
  // Runs from 72.5 to 121.25 in 40 steps and so is never 0, which the prices per m² need because
  // they divide by it.
  const double suprafata = 72.5 + (i % 40) * 1.25;
  const double pret = lei[i % 4];
  // Codes count up from 29856, and an index ending in 7 gets the form with a blank: i = 7 gives
  // "AP 29863", i = 8 gives "A29864". Floor 3 does not occur, as its turn in the cycle of 11 holds
  // -1.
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

// Joins one to seven parts with a blank, a hyphen or a spaced slash. Parts joined by hyphens form
// a long run without a blank, and the same part may come up more than once.
QString typedClient(std::mt19937& random) {
  const QStringList parts = {"SC", "IMOBILIARE", "2000", "INVEST", "GRUP", "SRL", "POPESCU", QString::fromUtf8("ŞTEFAN"),
                             "MARIA", "CONSTANTINESCU", "ASOCIATIA", "NR. 12", "S.R.L.", "ALEXANDRU"};
  QString c = randomOf(random, parts);
  for (int n = static_cast<int>(random() % 7); n > 0; --n) c += randomOf(random, {" ", "-", " / "}) + randomOf(random, parts);
  return c;
}

// Joins one to four phones, each with its own notation and its own separator, so a single field
// can mix them.
QString typedPhones(std::mt19937& random) {
  QString phones;
  for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) {
    const QString a = "07" + randomDigits(random, 2), b = randomDigits(random, 3), c = randomDigits(random, 3);
    // The international form drops the leading 0 of a, since "+40" already ends in one: "0722"
    // becomes "+40722".
    const QString phone = randomOf(random, {a + b + c, "+40" + a.mid(1) + b + c, a + "-" + b + "-" + c, a + "." + b + "." + c,
                                            a + " " + b + " " + c});
    // The first phone takes no separator and makes no draw for one.
    phones += (phones.isEmpty() ? QString() : randomOf(random, {"/", "-", ", ", " / ", ";"})) + phone;
  }
  return phones;
}

// The numbered parts are made once per address, so a part picked twice repeats its number. One to
// eight parts are joined, some by separators without a blank.
QString typedAddress(std::mt19937& random) {
  const QStringList parts = {"STR.MIHAI", "EMINESCU", "NR." + randomDigits(random, 2), "BL.A" + randomDigits(random, 1),
                             "SC.B", "ET." + randomDigits(random, 1), "AP." + randomDigits(random, 2),
                             "GENERAL-CONSTANTIN", QString::fromUtf8("BUDIŞTEANU")};
  QString a = randomOf(random, parts);
  for (int n = static_cast<int>(random() % 8); n > 0; --n) a += randomOf(random, {"-", ",", ", ", " ", "."}) + randomOf(random, parts);
  return a;
}

// Puts a short text and one blank before a link that has no blank in it. The link's length varies
// with the up to six further words of its slug.
QString typedRemark(std::mt19937& random) {
  QString slug = randomOf(random, {"apartament", "casa", "teren"});
  for (int n = static_cast<int>(random() % 6); n > 0; --n) slug += "-" + randomOf(random, {"3", "camere", "copou", "bl", "a3", "ap", "45"});
  return randomOf(random, {"CENTRALA PROPRIE, PARCHET", "FOTOGRAFII:", "VEZI"}) + " https://www.imobiliare-iasi.ro/oferte/" +
         slug + "?cod=" + randomDigits(random, 5);
}

// Takes a given name and one or two surnames. The separator may be empty, which runs the names
// together.
QString typedEmail(std::mt19937& random) {
  QString name = randomOf(random, {"ION", "MARIA", "ANDREI", "ELENA", "CONSTANTIN", "ALEXANDRA"});
  for (int n = 1 + static_cast<int>(random() % 2); n > 0; --n)
    name += randomOf(random, {".", "_", ""}) + randomOf(random, {"POPESCU", "IONESCU", "CONSTANTINESCU", "MUNTEANU"});
  // Half of the addresses end their name in two to four digits.
  if (random() % 2) name += randomDigits(random, 2 + static_cast<int>(random() % 3));
  return name + "@" + randomOf(random, {"YAHOO.COM", "GMAIL.COM", "IMOBILIARE-IASI.RO", "AGENTIA-NORD.COM.RO"});
}

QString typedLink(std::mt19937& random) {
  QString slug = randomOf(random, {"apartament", "casa", "teren", "garsoniera"});
  for (int n = 1 + static_cast<int>(random() % 6); n > 0; --n)
    slug += "-" + randomOf(random, {"3", "camere", "copou", "tatarasi", "bl", "a3", "ap", "45", "decomandat"});
  // The list of endings is built in full before one is picked, so both numbers, 13 digits in all,
  // are drawn on each call even when the ending chosen has none.
  return randomOf(random, {"https://www.imobiliare-iasi.ro/oferte/", "http://agentia-nord.ro/anunt/", "www.olx.ro/d/oferta/"}) +
         slug + randomOf(random, {"", "?cod=" + randomDigits(random, 5), ".html", "/" + randomDigits(random, 8)});
}

// The pieces overshoot the drawn length of 40 to 70 characters and are then cut to it, so the word
// has exactly that length and may end in the middle of a piece.
QString typedLongWord(std::mt19937& random) {
  const int length = 40 + static_cast<int>(random() % 31);
  QString word;
  while (word.size() < length)
    word += randomOf(random, {"SC", "IMOBILIARE", "CONSTRUCT", "INVEST", "GRUP", "SRL", "POPESCU", "MUNTENIA", "NORD"});
  return word.left(length);
}

// Gives only the shape of a Romanian IBAN: 2 + 2 + 4 + 16 = 24 characters. The two check digits
// are drawn, not computed, so the result is not meant to pass a checksum.
QString typedIban(std::mt19937& random) {
  QString bank;
  for (int k = 0; k < 4; ++k) bank += QChar('A' + static_cast<int>(random() % 26));
  return "RO" + randomDigits(random, 2) + bank + randomDigits(random, 16);
}

// Fields not replaced here keep the values agencyOffer cycles to for i, so only the client,
// phones, address and remark depend on the generator.
QMap<QString, QVariant> typedAgencyOffer(int i, const QDate& day, std::mt19937& random) {
  QMap<QString, QVariant> o = agencyOffer(i, day);
  o["Client"] = typedClient(random);
  o["Tel client"] = typedPhones(random);
  o["adresa"] = typedAddress(random);
  o["observatii"] = typedRemark(random);
  o["cod"] = QString::fromLatin1(i % 10 == 7 ? "AP %1" : "A%1").arg(29856 + i);
  return o;
}

// With ownValues each offer gets a client, phones and address made for it; without it they come
// from pools of 60, so values repeat across offers. rareValues lets in the overlong client words
// and phone runs. The day is fixed, so the set depends only on the arguments and the generator's
// state.
std::vector<QMap<QString, QVariant>> randomAgency(int count, std::mt19937& random, bool ownValues, bool rareValues) {
  const QDate day(2026, 12, 15);
  const auto oneIn = [&](unsigned n) { return random() % n == 0; };
  // A person's name, now and then two, or a company's.
  const auto client = [&] {
    const QStringList surnames = {"POPESCU", "IONESCU", "POPA",     "RADU",   "DUMITRU",  "STAN",     "STOICA",
                                  "GHEORGHE", "MATEI",  "CIOBANU",  "RUSU",   "MUNTEANU", "CONSTANTIN", "SERBAN",
                                  "MOLDOVAN", "LUNGU",  "BALAN",    "ROMAN",  "NISTOR",   "TUDOR"};
    const QStringList given = {"ION", "MARIA", "ANDREI", "ELENA", "MIHAI", "ANA", "GEORGE", "IOANA", "VASILE",
                               "CRISTINA", "DAN", "ALEXANDRA"};
    // Of 50 equal chances, 5 give a company, one a double surname, one two given names, and the
    // other 43 a plain name.
    const unsigned kind = random() % 50;
    if (kind < 5) return "SC " + randomOf(random, {"IMOBILIARE NORD", "CASA BUNA", "EURO CONSTRUCT", "AGRO INVEST"}) + " SRL";
    QString name = randomOf(random, surnames);
    if (kind == 5) name += "-" + randomOf(random, surnames);
    name += " " + randomOf(random, given);
    if (kind == 6) name += " SI " + randomOf(random, given);
    return name;
  };
  // One phone of ten digits in one of the notations; now and then two or three.
  const auto phone = [&] {
    const auto one = [&] {
      const QString a = "07" + randomDigits(random, 2), b = randomDigits(random, 3), c = randomDigits(random, 3);
      const unsigned notation = random() % 10;
      // Six in ten are plain digits, two have blanks, one has hyphens and one is international.
      // Here the prefix is "+4", because a keeps its leading 0: "0722" becomes "+40722".
      return notation < 6 ? a + b + c : notation < 8 ? a + " " + b + " " + c : notation < 9 ? a + "-" + b + "-" + c
                                                                                              : "+4" + a + b + c;
    };
    QString phones = one();
    // Four fields in five hold one phone; of the rest, one in five holds three and the others two,
    // which makes 80, 16 and 4 percent.
    for (int more = oneIn(5) ? (oneIn(5) ? 2 : 1) : 0; more > 0; --more) phones += randomOf(random, {"/", ", ", " / "}) + one();
    return phones;
  };
  const auto address = [&] {
    const QString form =
        randomOf(random, {"BL. %1, SC. B, AP. %2", "NR. %1", "BL. A%1, AP. %2", "NR. %1, AP. %2", "BL.%1,SC.A,ET.2,AP.%2"});
    const QString block = QString::number(1 + random() % 40), flat = QString::number(1 + random() % 90);
    // The form with only a house number has no second place, so it must not be given the flat as
    // an argument. The flat is drawn in either case.
    return form.contains("%2") ? form.arg(block, flat) : form.arg(block);
  };
  // The agency's lists, where its values go round them.
  QStringList clients, phones, addresses;
  // The pools are filled even when ownValues leaves them unread, so the offers start from the same
  // generator state under both settings.
  for (int k = 0; k < 60; ++k) clients << client(), phones << phone(), addresses << address();
  std::vector<QMap<QString, QVariant>> offers;
  // A negative count is held at 0 before the cast, which would otherwise turn it into a huge size.
  // The loop then adds nothing and the result is empty.
  offers.reserve(static_cast<size_t>(std::max(0, count)));
  for (int i = 0; i < count; ++i) {
    // The lists' values of an offer of the agency's, drawn.
    QMap<QString, QVariant> o = agencyOffer(static_cast<int>(random() % 840), day);
    // 0 to 36 is rent only, 37 to 39 both options, 40 to 99 sale only. An offer with both counts
    // as rent here but is priced as a sale, because the price also asks for option < 37.
    const unsigned option = random() % 100;
    const bool rent = option < 40;
    o["Optiune"] = option < 37 ? "<INCHIRIERE>" : rent ? "<VANZARE><INCHIRIERE>" : "<VANZARE>";
    o["etaj"] = oneIn(20) ? -1 : static_cast<int>(random() % 11);
    // A client, phones, an address of the agency's lists or of the offer's own; now and then
    // a company typed as one word, a phone typed as one long run.
    const bool longWord = oneIn(100) && rareValues;
    o["Client"] = longWord ? typedLongWord(random) : ownValues ? client() : clients[static_cast<qsizetype>(random() % 60)];
    QString phoneTyped = ownValues ? phone() : phones[static_cast<qsizetype>(random() % 60)];
    if (oneIn(100) && rareValues) {
      const int digits = 11 + static_cast<int>(random() % 5);
      // The prefix has 5 digits and the rest fills up to the drawn total, so the run is 11 to 15
      // digits long. Half of the time an ordinary phone field follows it.
      phoneTyped = "00407" + randomDigits(random, digits - 5);
      if (oneIn(2)) phoneTyped += "/" + phone();
    }
    o["Tel client"] = phoneTyped;
    o["adresa"] = ownValues ? address() : addresses[static_cast<qsizetype>(random() % 60)];
    o["observatii"] = ownValues && oneIn(10) ? typedRemark(random)
                                             : randomOf(random, {"CENTRALA PROPRIE", "PARCHET, GRESIE", "MOBILAT", ""});
    // Codes of two to four characters, now and then one of five to eight.
    const QStringList longCodes = {"B%1", "AP %1", "CS%1", "AP %1"};
    const int form = static_cast<int>(random() % 4);
    // The base sets the length: i = 5 gives "B1005", "AP 1005", "CS105" or "AP 10005". Codes stay
    // distinct up to 9000 offers; beyond that the two "AP" forms overlap, as 1000 + 9000 equals
    // 10000 + 0.
    o["cod"] = oneIn(150) ? longCodes[form].arg((form == 3 ? 10000 : form == 2 ? 100 : 1000) + i)
                          : QStringLiteral("A%1").arg(i + 1);
    // Prices: sales in tens or hundreds of thousands, rentals by the month, now and then an
    // amount in the millions with its decimals, an any price (-1) one in twenty.
    double euro = rent && option < 37 ? 150 + 50 * static_cast<int>(random() % 40)
                                      : 20000 + 500 * static_cast<int>(random() % 560);
    // This replaces the amount whatever the option, so a rental can get one too. It lies between
    // 1000000 and 2999999.99.
    if (oneIn(150)) euro = 1000000 + static_cast<int>(random() % 2000000) + static_cast<int>(random() % 100) / 100.0;
    // Lies between 25 and 199.75 in quarter steps, so the divisions below never meet a 0.
    const double area = 25 + static_cast<int>(random() % 175) + static_cast<int>(random() % 4) * 0.25;
    const bool any = oneIn(20), anyPerM2 = oneIn(20);
    o["Suprafata"] = area;
    o["EURO"] = any ? -1.0 : euro;
    // Multiplying by 497 and dividing the rounded result by 100 applies the rate 4.97 and keeps
    // two decimals: 150 EURO gives 745.5 Lei.
    o["Lei"] = any ? -1.0 : std::round(euro * 497) / 100;
    o["USD"] = any ? -1.0 : std::round(euro * 108) / 100;
    // Computed from euro, not from the stored field, which may hold -1; the prices per m² thus
    // stay real when only the total is any price. They are not rounded.
    o["EURO/m²"] = anyPerM2 ? -1.0 : euro / area;
    o["Lei/m²"] = anyPerM2 ? -1.0 : euro * 4.97 / area;
    o["USD/m²"] = anyPerM2 ? -1.0 : euro * 1.08 / area;
    offers.push_back(o);
  }
  return offers;
}

}  // namespace testing_support
