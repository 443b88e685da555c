// The window-free input rules of the record's fields: character filters, paste vetting,
// the number echo (also under a process locale with a decimal comma), flattening, the
// caption, the land price, the currency chooser states, the lists' texts, F1 and phones.
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>

#include "data/field_input_rules.h"

namespace {

// For its lifetime the process reads and writes numbers as Romania does (decimal comma),
// in Qt's default locale and in the C library's LC_NUMERIC.
class VirgulaZecimala {
 public:
  // QLocale() copies the default in force now, so qt_ has to be filled before setDefault replaces
  // it below.
  VirgulaZecimala() : qt_(QLocale()) {
    // A null second argument only asks for the current name. The string it returns may be
    // overwritten by the next setlocale call, hence the copy into c_ before the locale is changed.
    const char* vechi = std::setlocale(LC_NUMERIC, nullptr);
    c_ = vechi ? vechi : "C";
    // Where ro_RO.UTF-8 is not installed, setlocale returns null and leaves the C locale as it
    // was. The flag lets the test stop there instead of passing with numbers still written with a
    // point.
    aplicat_ = std::setlocale(LC_NUMERIC, "ro_RO.UTF-8") != nullptr;
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
  }
  // Both settings belong to the whole process. Putting them back in the destructor also covers a
  // test that an ASSERT leaves early, so the tests run after it see the locale they started with.
  ~VirgulaZecimala() {
    std::setlocale(LC_NUMERIC, c_.c_str());
    QLocale::setDefault(qt_);
  }
  bool aplicat() const { return aplicat_; }

 private:
  QLocale qt_;
  std::string c_;
  bool aplicat_ = false;
};

// One case of the echo: the text in the box and the grouped form expected for it. Two tests walk
// the same cases, so the locale test demands exactly what the plain one does.
struct CazEcou {
  const char* text;
  const char* ecou;
};
// The rows fix these rules: groups of three digits, two decimals once a fraction is typed (1234.
// gets none), no zero before the point, an empty echo for 0, and a text that is no number given
// back unchanged. Rounding can carry into a new group: 999999.999 becomes 1,000,000.00.
const CazEcou kEcouri[] = {
    {"1234", "1,234"},      {"1234.", "1,234"},          {"1234.5", "1,234.50"}, {"1234.56", "1,234.56"},
    {"0", ""},              {"", ""},                    {".5", ".50"},          {"0.5", ".50"},
    {".", "."},             {"12500.5", "12,500.50"},    {"1234567", "1,234,567"}, {"abc", "abc"},
    {"1.235", "1.24"},      {"999999.999", "1,000,000.00"},
};

}  // namespace

TEST(FieldInputRules, NumberEchoInTheProgramsOwnSettings) {
  for (const CazEcou& c : kEcouri) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ecou_numar(QString::fromLatin1(c.text)), QString::fromLatin1(c.ecou));
  }
}

TEST(FieldInputRules, ADecimalCommaLocaleChangesNoEchoNorProduct) {
  VirgulaZecimala ro;
  ASSERT_TRUE(ro.aplicat()) << "ro_RO.UTF-8 comes with locales-all (scripts/install-deps.sh)";
  // The process really writes numbers with a comma now.
  char buf[16];
  // snprintf follows LC_NUMERIC and QLocale() follows Qt's default, so each setting gets its own
  // check. Without them the comparisons below could pass with no decimal comma in force.
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  ASSERT_STREQ(buf, "1,5");
  ASSERT_EQ(QLocale().toString(1.5), QStringLiteral("1,5"));
  for (const CazEcou& c : kEcouri) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ecou_numar(QString::fromLatin1(c.text)), QString::fromLatin1(c.ecou));
  }
  // The products are written with a point and without grouping even now: 1000 × 12.5 gives 12500
  // and 2.5 × 3.3 gives 8.25.
  EXPECT_EQ(pret_teren("1000", "12.5"), std::optional<QString>("12500"));
  EXPECT_EQ(pret_teren("2.5", "3.3"), std::optional<QString>("8.25"));
  EXPECT_EQ(text_valoare(QVariant(1500.5)), QStringLiteral("1500.5"));
  // The comma is the decimal sign as typed, whatever the locale: never a grouping.
  EXPECT_EQ(ecou_numar("1,5"), QStringLiteral("1.50"));
  // 1,5 is read as 1.5 and doubled to 3. The next line's 1,500 is also 1.5, not fifteen hundred,
  // so its product is 3 again.
  EXPECT_EQ(pret_teren("1,5", "2"), std::optional<QString>("3"));
  EXPECT_EQ(pret_teren("1,500", "2"), std::optional<QString>("3"));
}

TEST(FieldInputRules, CharacterFiltersByClassAndCaret) {
  using C = ClasaCaractere;
  // text is the box before the key, caret the place where the character would enter and cod its
  // code. The caret decides when two decimals are already there: in 12.34 a 9 at position 2
  // lengthens the whole part and is taken, while at position 3 it would make a third decimal and
  // is refused.
  const struct {
    C clasa;
    const char* text;
    int caret;
    int cod;
    bool acceptat;
    const char* caz;
  } cazuri[] = {
      {C::Zecimal, "", 0, '5', true, "a digit"},
      {C::Zecimal, "", 0, '.', true, "a lone point"},
      {C::Zecimal, "1234", 4, '.', true, "the first point"},
      {C::Zecimal, "12.3", 4, '.', false, "a second point"},
      {C::Zecimal, "12.34", 0, '.', false, "a second point left of the first"},
      {C::Zecimal, "1234.5", 6, '6', true, "the second decimal"},
      {C::Zecimal, "1234.56", 7, '7', false, "a third decimal"},
      {C::Zecimal, "12.34", 0, '9', true, "a digit left of the point"},
      {C::Zecimal, "12.34", 2, '9', true, "a digit just left of the point"},
      {C::Zecimal, "12.34", 3, '9', false, "a digit right after the point"},
      {C::Zecimal, "12.34", 7, kBackspace, true, "Backspace after two decimals"},
      {C::Zecimal, "1.235", 5, '9', true, "three decimals set by code do not limit"},
      {C::Zecimal, "12", 2, '-', false, "minus"},
      {C::Zecimal, "12", 2, 'a', false, "a letter"},
      {C::Zecimal, "12", 2, 13, false, "Enter"},
      {C::Zecimal, "12", 2, 22, false, "Ctrl+V"},
      {C::Zecimal, "12", 2, kApostrof, false, "the apostrophe"},
      {C::Intreg, "3", 1, '4', true, "a digit"},
      {C::Intreg, "3", 1, kBackspace, true, "Backspace"},
      {C::Intreg, "3", 1, '.', false, "the point"},
      {C::Intreg, "3", 1, '-', false, "minus"},
      {C::Intreg, "3", 1, '=', false, "equals"},
      {C::Intreg, "3.25", 4, '1', false, "a point set by code limits decimals as well"},
      {C::Text, "ab", 2, kApostrof, false, "the apostrophe"},
      {C::Text, "ab", 2, 13, true, "Enter"},
      {C::Text, "ab", 2, '"', true, "the double quote"},
      {C::Text, "ab", 2, 0x103, true, "a Romanian letter"},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.caz);
    EXPECT_EQ(caracter_acceptat(c.clasa, QString::fromLatin1(c.text), c.caret, c.cod), c.acceptat);
  }
  // The kind of field picks the filter. A field of several lines gets the Text class, which lets
  // Enter through, as the row with code 13 shows.
  EXPECT_EQ(clasa_caractere(TipCamp::Zecimal), C::Zecimal);
  EXPECT_EQ(clasa_caractere(TipCamp::Intreg), C::Intreg);
  EXPECT_EQ(clasa_caractere(TipCamp::TextMultiplu), C::Text);
}

TEST(FieldInputRules, TextPastedIntoATextBoxLosesItsApostrophes) {
  using C = ClasaCaractere;
  // oLinie says that the box has a single line, and then the line break is dropped together with
  // the apostrophe. The same pasted text thus gives ab with it and keeps its break without it.
  const struct {
    const char* lipit;
    bool oLinie;
    const char* acceptat;
  } cazuri[] = {{"O'Brien", true, "OBrien"}, {"a\nb'", true, "ab"}, {"a\nb'", false, "a\nb"}};
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.lipit);
    EXPECT_EQ(text_lipit_acceptat(C::Text, QString(), 0, 0, QString::fromLatin1(c.lipit), c.oLinie),
              QString::fromLatin1(c.acceptat));
  }
}

// A change of a number box, typed or pasted, enters whole as if typed, or not at all: a
// pasted text the box would take only in part never becomes another number.
TEST(FieldInputRules, ANumberBoxTakesAChangeWholeOrNotAtAll) {
  using C = ClasaCaractere;
  // These are the reasons for a decimal box. The Intreg rows that refuse a text spell out their
  // own reason, since a whole-number box may not speak of a decimal point.
  const QString cifre = QStringLiteral("Se pot introduce numai cifre si un punct zecimal!");
  const QString punct = QStringLiteral("Numãrul are deja un punct zecimal!");
  const QString zecimale = QStringLiteral("Se pot introduce cel mult 2 zecimale!");
  const QString lung = QStringLiteral("Numãrul poate avea cel mult 15 cifre!");
  // A refused paste is quoted whole ahead of the reason, so the user sees which text was left out.
  // The refused single characters in the table get the reason alone.
  const auto lipit = [](const char* t, const QString& motiv) {
    return QStringLiteral("Textul '") + QString::fromUtf8(t) + QStringLiteral("' nu a fost introdus. ") + motiv;
  };
  // inserat replaces len characters from sel on, and the limits hold for the resulting text: a
  // sixteenth digit is refused, yet a 6 over a selected digit is taken because the count stays 15.
  // The reason is that of the first character refused when read from the left: 1.234,56 fails on
  // its third decimal before the comma is reached, whereas 1.2,3 meets its second decimal sign
  // first.
  const struct {
    C clasa;
    const char* text;
    int sel, len;
    const char* inserat;
    std::optional<const char*> acceptat;
    QString motiv;
  } cazuri[] = {
      {C::Zecimal, "", 0, 0, "1234.56", "1234.56", {}},
      {C::Zecimal, "", 0, 0, "12,5", "12.5", {}},  // the comma is the decimal sign as typed
      {C::Zecimal, "", 0, 0, " 75 \n", "75", {}},  // blanks around a pasted text are left out
      {C::Zecimal, "12", 2, 0, ",", ".", {}},
      {C::Zecimal, "12.34", 0, 5, "5.6", "5.6", {}},  // over the whole text
      {C::Zecimal, "", 0, 0, "4,6512", std::nullopt, lipit("4,6512", zecimale)},
      {C::Zecimal, "", 0, 0, "1.234,56", std::nullopt, lipit("1.234,56", zecimale)},
      {C::Zecimal, "", 0, 0, "1.2,3", std::nullopt, lipit("1.2,3", punct)},
      {C::Zecimal, "", 0, 0, "450.000", std::nullopt, lipit("450.000", zecimale)},
      {C::Zecimal, "", 0, 0, "75.000,00", std::nullopt, lipit("75.000,00", zecimale)},
      {C::Zecimal, "", 0, 0, "1.234.567", std::nullopt, lipit("1.234.567", zecimale)},
      {C::Zecimal, "", 0, 0, "117,000.00", std::nullopt, lipit("117,000.00", zecimale)},
      {C::Zecimal, "", 0, 0, "1,5,2", std::nullopt, lipit("1,5,2", punct)},
      {C::Zecimal, "", 0, 0, "-5", std::nullopt, lipit("-5", cifre)},
      {C::Zecimal, "", 0, 0, "1e5", std::nullopt, lipit("1e5", cifre)},
      {C::Zecimal, "", 0, 0, "12,5%", std::nullopt, lipit("12,5%", cifre)},
      {C::Zecimal, "", 0, 0, "123456789012345678901234567890", std::nullopt,
       lipit("123456789012345678901234567890", lung)},
      {C::Zecimal, "12.34", 5, 0, "9", std::nullopt, zecimale},  // typed: the reason alone
      {C::Zecimal, "12.3", 1, 0, "9", "9", {}},                 // left of the point
      {C::Zecimal, "12", 2, 0, "-", std::nullopt, cifre},
      {C::Zecimal, "123456789012345", 15, 0, "6", std::nullopt, lung},
      {C::Zecimal, "123456789012345", 0, 1, "6", "6", {}},  // a digit over a selected one
      {C::Intreg, "", 0, 0, "3.5 etaj", std::nullopt, lipit("3.5 etaj", QStringLiteral("Se pot introduce numai cifre!"))},
      {C::Intreg, "", 0, 0, "3,5", std::nullopt, lipit("3,5", QStringLiteral("Se pot introduce numai cifre!"))},
      {C::Intreg, "1", 1, 0, "2", "2", {}},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.inserat);
    const VerdictSchimbare v =
        schimbare_numar(c.clasa, QString::fromLatin1(c.text), c.sel, c.len, QString::fromLatin1(c.inserat));
    // No value on both sides means that the change was refused. An accepted one may differ from
    // what was given, as 12,5 enters as 12.5, so the text is compared and not just the verdict.
    EXPECT_EQ(v.inserat, c.acceptat ? std::optional<QString>(QString::fromLatin1(*c.acceptat)) : std::nullopt);
    // The accepted rows leave motiv empty, so this also checks that no reason comes with a change
    // that was taken.
    EXPECT_EQ(v.motiv, c.motiv);
    // What the box takes, the amounts' one reader reads as the number the box shows.
    if (v.inserat && c.len == 0 && QString::fromLatin1(c.text).isEmpty()) {
      EXPECT_EQ(citeste_suma(*v.inserat), QString(*v.inserat).toDouble());
    }
  }
}

TEST(FieldInputRules, FlatteningAndCaption) {
  // A run of line breaks and slashes, in whatever mix, ends as a single slash: two \r\n pairs give
  // one, a slash before a break is not doubled, and a lone \r counts as a break too.
  EXPECT_EQ(text_aplatizat("111 222\n333 444"), "111 222/333 444");
  EXPECT_EQ(text_aplatizat("111 222\r\n\r\n333 444"), "111 222/333 444");
  EXPECT_EQ(text_aplatizat("a/\nb"), "a/b");
  EXPECT_EQ(text_aplatizat("a///b"), "a/b");
  EXPECT_EQ(text_aplatizat("0700 000 001\r0700 000 002"), "0700 000 001/0700 000 002");
  EXPECT_EQ(text_aplatizat(""), "");

  // Only the exact text vanzari gives the sale caption; the empty name and VANZARI in capitals
  // both fall to the purchase one. An empty code drops the whole "pentru" part and leaves no empty
  // quotes.
  EXPECT_EQ(titlu_panou("vanzari", "ABC"), QStringLiteral("Preluare date vânzare pentru 'ABC'"));
  EXPECT_EQ(titlu_panou("vanzari", ""), QStringLiteral("Preluare date vânzare"));
  EXPECT_EQ(titlu_panou("cumparari", "ABC"), QStringLiteral("Preluare date cumpãrare pentru 'ABC'"));
  EXPECT_EQ(titlu_panou("", ""), QStringLiteral("Preluare date cumpãrare"));
  EXPECT_EQ(titlu_panou("VANZARI", "X"), QStringLiteral("Preluare date cumpãrare pentru 'X'"));
}

TEST(FieldInputRules, LandPrice) {
  EXPECT_EQ(pret_teren("1000", "12.5"), std::optional<QString>("12500"));
  EXPECT_EQ(pret_teren("100", "12.5"), std::optional<QString>("1250"));
  EXPECT_EQ(pret_teren("33.3", "3"), std::optional<QString>("99.9"));
  // A lone point may stand in the box while typing but is no number, so there is no price at all.
  // That differs from the empty text further down, where a product exists but is too long to show.
  EXPECT_EQ(pret_teren(".", "12"), std::nullopt);
  EXPECT_EQ(pret_teren("1e300", "1e300"), std::nullopt);  // no numbers
  // More digits than the price box holds: the price left empty, never in exponent form.
  EXPECT_EQ(pret_teren("999999999999999", "999999999999999"), std::optional<QString>(""));
  // 99999999 × 9999999 is 999999890000001, exactly 15 digits. That is the most a number box takes,
  // so the price is still written out in full.
  EXPECT_EQ(pret_teren("99999999", "9999999"), std::optional<QString>("999999890000001"));
}

TEST(FieldInputRules, CurrencyChooserStates) {
  // A record taken for changing stores Lei 6000, USD Null, EURO 1500; per m² 350 in EURO, -1 in Lei.
  const ValoareRand preluat = [](int col) -> std::optional<QVariant> {
    // Columns 20 to 22 are the prices in Lei, USD and EURO, and 36 to 38 the same per m². USD has
    // no case here, so 21 and 37 reach the default, whose invalid QVariant plays the stored Null.
    switch (col) {
      case 20: return QVariant(6000.0);
      case 22: return QVariant(1500.0);
      case 36: return QVariant(-1.0);
      case 38: return QVariant(350.0);
      default: return QVariant();
    }
  };
  // No value at all means that no record is taken for changing. The empty QVariant that preluat
  // returns says something else: there is a record, and its column holds Null.
  const ValoareRand nou = [](int) -> std::optional<QVariant> { return std::nullopt; };
  // The first member of stare is true just for the choices that name no currency, the empty text
  // and <ORICE>, with or without a record. Otherwise the text comes from the column of the chosen
  // currency: EURO reads column 22 and shows 1500, EURO/m² reads column 38 and shows 350.
  const struct {
    const char* alegere;
    bool pePm2;
    const ValoareRand* rand;
    StareCasetaPret stare;
  } cazuri[] = {
      {"", false, &nou, {true, ""}},          {"<ORICE>", false, &nou, {true, ""}},
      {"LEI", false, &nou, {false, ""}},      {"", false, &preluat, {true, ""}},
      {"<ORICE>", false, &preluat, {true, ""}}, {"EURO", false, &preluat, {false, "1500"}},
      {"LEI", false, &preluat, {false, "6000"}}, {"USD", false, &preluat, {false, ""}},
      {"EURO/m²", true, &preluat, {false, "350"}}, {"LEI/m²", true, &preluat, {false, ""}},
      {"USD/m²", true, &preluat, {false, ""}},   {"<ORICE>", true, &preluat, {true, ""}},
  };
  for (const auto& c : cazuri) {
    // Comparing the address with &nou only serves the trace: the same choice occurs with both row
    // sources, and a failure should say which one it was.
    SCOPED_TRACE(QString::fromUtf8(c.alegere).toStdString() + (c.rand == &nou ? " new" : " taken"));
    EXPECT_EQ(regula_alegere_moneda(QString::fromUtf8(c.alegere), c.pePm2, *c.rand), c.stare);
  }
  // A stored 0 shows as 0; only -1, the empty text and Null leave the box empty.
  EXPECT_EQ(regula_alegere_moneda("EURO", false, [](int) -> std::optional<QVariant> { return QVariant(0.0); }).text,
            "0");
  // Letter case does not matter here. The column per m² lies 16 after the plain one, 21 against 37
  // for USD, and a choice that names no currency gives -1.
  EXPECT_EQ(coloana_monedei("usd", false), 21);
  EXPECT_EQ(coloana_monedei(QStringLiteral("USD/m²"), true), 37);
  EXPECT_EQ(coloana_monedei("<ORICE>", false), -1);
}

TEST(FieldInputRules, TickedValuesTextListFramesAndF1) {
  EXPECT_EQ(text_bifate({}), "");
  EXPECT_EQ(text_bifate({"A"}), "A");
  EXPECT_EQ(text_bifate({"NORD", "SUD"}), "NORD, SUD");
  // A comma that already ends the last value is dropped, so the joined text does not end in one.
  EXPECT_EQ(text_bifate({"NORD", "SUD,"}), "NORD, SUD");
  EXPECT_EQ(text_bifate({"<ORICE>", "A"}), "<ORICE>, A");

  // Each row pairs a list's index with the table name expected for F1 and the number of its frame.
  // List 8 has no table, shown by an empty name, yet it still belongs to frame 3.
  const struct {
    int index;
    const char* tabel;
    int cadru;
  } liste[] = {{0, "judet", 2},       {1, "localitatea", 2}, {2, "tip_teren", 11}, {3, "zona", 2},
               {4, "strada", 2},      {5, "imobil", 3},      {6, "confort", 3},    {7, "structura", 3},
               {8, "", 3},            {9, "optiune", 3},     {10, "tip_spatiu", 9}, {11, "utilitati", 4},
               {12, "informatia", 4}};
  for (const auto& l : liste) {
    SCOPED_TRACE(l.index);
    EXPECT_EQ(tabel_lista_f1(l.index), QLatin1String(l.tabel));
    EXPECT_EQ(cadru_lista(l.index), l.cadru);
  }
  // Boxes are numbered apart from the lists: 2 is tip_teren among the lists but has no table among
  // the boxes. The two lookups therefore cannot replace one another.
  EXPECT_EQ(tabel_caseta_f1(8), "agent");
  EXPECT_EQ(tabel_caseta_f1(50), "telefon");
  EXPECT_EQ(tabel_caseta_f1(2), "");
  // The code box and the land-kind list no longer share 2.
  EXPECT_EQ(index_editat_caseta(2), kIndexCasetaCod);
  EXPECT_NE(kIndexCasetaCod, 2);
  EXPECT_EQ(index_editat_caseta(50), 50);
  // The expected 2098 is 50 less than the plain difference, 2388 - 240 = 2148.
  EXPECT_DOUBLE_EQ(inaltime_lista_extinsa(2388, 240), 2098);
}

TEST(FieldInputRules, AgencyPhoneTexts) {
  // The agency's name is shown in capitals, and the phones keep the order in which they were
  // given.
  EXPECT_EQ(text_telefoane("agentia nord", {"0211", "0722"}),
            std::optional<QString>("Telefon agentie 'AGENTIA NORD': 0211 / 0722"));
  // Null and empty phones are skipped together with their separator, so the single real number
  // stands without a stray slash.
  EXPECT_EQ(text_telefoane("X", {QVariant(), "", "0211"}), std::optional<QString>("Telefon agentie 'X': 0211"));
  // Rows that hold no phone still give a text, the one saying that none exists. With no rows at
  // all, in the next line, there is no text to show.
  EXPECT_EQ(text_telefoane("x", {QVariant(), ""}), std::optional<QString>("Telefon inexistent pentru agentia 'X'"));
  EXPECT_EQ(text_telefoane("x", {}), std::nullopt);
}
