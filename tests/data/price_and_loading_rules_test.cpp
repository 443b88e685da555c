// The window-free rules of the record field set: the price conversion's arithmetic and
// number reading, the stored value-list decoder, the loaded price and flags, the next code.
#include <gtest/gtest.h>

#include <clocale>

#include "data/price_conversion.h"
#include "data/record_loading.h"
#include "platform/format.h"

// Readable failures.
void PrintTo(const PretTreiMonede& p, std::ostream* os) {
  *os << p.lei.toStdString() << " / " << p.usd.toStdString() << " / " << p.euro.toStdString();
}
void PrintTo(const PretIncarcat& p, std::ostream* os) {
  *os << p.fel << " " << p.moneda.toStdString() << " " << p.text.toStdString();
}

namespace {

// Puts the C library's numeric conventions on a comma-decimal locale for one scope.
class CommaLocale {
 public:
  CommaLocale() : before_(std::setlocale(LC_NUMERIC, nullptr)) {
    ok_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  }
  ~CommaLocale() { std::setlocale(LC_NUMERIC, before_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string before_;
  bool ok_ = false;
};

}  // namespace

TEST(PriceConversion, ConvertsTheTypedAmountIntoTheThreeCurrencies) {
  const struct {
    MonedaPret moneda;
    const char* suma;
    double usd, euro;
    PretTreiMonede rezultat;
  } cases[] = {
      {MonedaPret::Euro, "100", 3, 4, {"400", "133.33", "100"}},
      {MonedaPret::Usd, "100", 3, 4, {"300", "100", "75"}},
      {MonedaPret::Lei, "1", 8, 16, {"1", "0.12", "0.06"}},  // 0.125: the half goes to the even digit
      {MonedaPret::Lei, "1000", 3, 4, {"1000", "333.33", "250"}},
      {MonedaPret::Usd, "1000", 3, 4, {"3000", "1000", "750"}},
      {MonedaPret::Euro, "1000", 3, 4, {"4000", "1333.33", "1000"}},
      {MonedaPret::Usd, "1234.567", 3, 4, {"3703.701", "1234.567", "925.93"}},  // lei never rounded
      {MonedaPret::Euro, "12,500.5", 3.2, 3.9, {"48751.95", "15234.98", "12500.5"}},  // the grouped form reads back
      {MonedaPret::Lei, "", 3, 4, {"0", "0", "0"}},
      {MonedaPret::Lei, "abc", 3, 4, {"0", "0", "0"}},  // not a number: converts as 0
      {MonedaPret::Lei, "12abc", 3, 4, {"0", "0", "0"}},
      {MonedaPret::Alta, "100", 3, 4, {"0", "0", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suma);
    EXPECT_EQ(converteste_pret(c.moneda, QString::fromUtf8(c.suma), c.usd, c.euro), c.rezultat);
  }
}

TEST(PriceConversion, ResultsDoNotDependOnTheSystemLocale) {
  CommaLocale comma;
  if (!comma.ok()) GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/install-deps.sh adds locales-all)";
  EXPECT_EQ(converteste_pret(MonedaPret::Euro, "1,000.5", 3, 4), (PretTreiMonede{"4002", "1334", "1000.5"}));
  EXPECT_EQ(converteste_pret(MonedaPret::Lei, "1", 8, 16), (PretTreiMonede{"1", "0.12", "0.06"}));
  EXPECT_EQ(platform::generalNumber(12.5), "12.5");
  EXPECT_EQ(platform::Format(1234.5, "#,###.00"), "1,234.50");
  EXPECT_EQ(citeste_suma("12,5"), 125);  // "," groups, never a decimal comma
}

TEST(PriceConversion, ReadsAmountsInTheProgramsRegionalSettings) {
  const struct {
    const char* text;
    std::optional<double> valoare;
  } cases[] = {{"12500", 12500},     {" 12,500.75 ", 12500.75}, {"-3", -3},         {".5", 0.5},
               {"1e3", 1000},        {"1,2", 12},               {"", std::nullopt}, {"12.5.1", std::nullopt},
               {"12 500", std::nullopt}, {"abc", std::nullopt}, {"-", std::nullopt}, {"inf", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(citeste_suma(QString::fromUtf8(c.text)), c.valoare);
  }
}

TEST(PriceConversion, CurrencyByEqualityUnitByContent) {
  EXPECT_EQ(moneda_pret("EURO"), MonedaPret::Euro);
  EXPECT_EQ(moneda_pret("lei"), MonedaPret::Lei);
  EXPECT_EQ(moneda_pret("USD"), MonedaPret::Usd);
  EXPECT_EQ(moneda_pret("EURO/m²"), MonedaPret::Alta);
  EXPECT_EQ(moneda_pret(""), MonedaPret::Alta);
  EXPECT_EQ(unitate_pret_mp(QString::fromUtf8("USD/m²")), MonedaPret::Usd);
  EXPECT_EQ(unitate_pret_mp(QString::fromUtf8("LEI/m²")), MonedaPret::Lei);
  EXPECT_EQ(unitate_pret_mp(QString::fromUtf8("EURO/m²")), MonedaPret::Euro);
  EXPECT_EQ(unitate_pret_mp("<ORICE>"), MonedaPret::Alta);
}

TEST(PriceConversion, MissingRateMessages) {
  const QDate d(2024, 3, 1);
  EXPECT_EQ(mesaj_curs_lipsa(d, CursLipsa::Zi), "Cursul din data de 01/Mar/2024 nu a fost introdus!");
  EXPECT_EQ(mesaj_curs_lipsa(d, CursLipsa::Dolar), "Cursul din data de 01/Mar/2024 pentru dolar nu a fost introdus!");
  EXPECT_EQ(mesaj_curs_lipsa(d, CursLipsa::Euro), "Cursul din data de 01/Mar/2024 pentru euro nu a fost introdus!");
}

TEST(RecordLoading, DecodesStoredValueLists) {
  using L = ListaStocata;
  const struct {
    QVariant valoare;
    ListaStocata lista;
  } cases[] = {
      {QVariant(), {}},
      {QString(), {}},
      {"<ORICE>", {L::Orice, {}}},
      {"<orice>", {L::Orice, {}}},
      {"<A><B><C>", {L::Valori, {"A", "B", "C"}}},
      {"<Vila>", {L::Valori, {"VILA"}}},
      {"<zona a><ZONA B>", {L::Valori, {"ZONA A", "ZONA B"}}},
      {"<ORICE><A>", {L::Valori, {"ORICE", "A"}}},  // not the any-value item: its text keeps its brackets
      {"ABC", {L::Neatinsa, {}}},
      {"<ABC", {L::Neatinsa, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.valoare.toString().toStdString());
    EXPECT_EQ(decodeaza_lista(c.valoare), c.lista);
  }
}

TEST(RecordLoading, NextCodeRaisesTheTrailingNumberWithCarry) {
  const char* cases[][2] = {{"A12", "A13"}, {"A8", "A9"},     {"A9", "A10"},    {"BX9", "BX10"},  {"A99", "A100"},
                            {"A-9", "A-10"}, {"A 9", "A 10"}, {"A09", "A10"},   {"V007", "V008"}, {"19", "20"},
                            {"9", "10"},     {"AB", "AB1"},   {"X", "X1"},      {"A9B", "A9B1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(cod_urmator(QString::fromUtf8(c[0])), QString::fromUtf8(c[1]));
  }
}

TEST(RecordLoading, StateFlagsAndShownTexts) {
  EXPECT_FALSE(stare_bifata("NU"));
  EXPECT_FALSE(stare_bifata("nu"));
  EXPECT_FALSE(stare_bifata(QVariant()));  // an empty flag never marks a record by itself
  EXPECT_FALSE(stare_bifata(QString()));
  EXPECT_TRUE(stare_bifata("DA"));
  EXPECT_TRUE(stare_bifata("x"));
  EXPECT_EQ(text_camp(12500.5), "12500.5");
  EXPECT_EQ(text_camp(3), "3");
  EXPECT_EQ(text_camp(QVariant()), "");
  EXPECT_EQ(text_camp("TEXT"), "TEXT");
}

TEST(RecordLoading, PriceFromTheEuroColumnOrTheCurrencyThatHoldsIt) {
  const auto rand = [](QVariant lei, QVariant usd, QVariant euro) {
    RandInregistrare r(39);
    r[20] = r[36] = lei;
    r[21] = r[37] = usd;
    r[22] = r[38] = euro;
    return r;
  };
  using P = PretIncarcat;
  const struct {
    RandInregistrare rand;
    PretIncarcat pret, pretMp;
  } cases[] = {
      {rand(50000, 13000, 12500), {P::Suma, "EURO", "12500"}, {P::Suma, QString::fromUtf8("EURO/m²"), "12500"}},
      {rand(-1, -1, -1), {P::Orice, "<ORICE>", ""}, {P::Orice, "<ORICE>", ""}},
      {rand(-5, 0, -5), {P::Orice, "<ORICE>", ""}, {P::Orice, "<ORICE>", ""}},
      {rand(QVariant(), QVariant(), QVariant()), {}, {}},
      {rand(0, 0, 0), {}, {}},
      {rand(5000, QVariant(), 0), {P::Suma, "LEI", "5000"}, {P::Suma, QString::fromUtf8("LEI/m²"), "5000"}},
      {rand(QVariant(), 1500.5, QVariant()), {P::Suma, "USD", "1500.5"}, {P::Suma, QString::fromUtf8("USD/m²"), "1500.5"}},
      {rand(QVariant(), QVariant(), "-1.00"), {P::Orice, "<ORICE>", ""}, {}},  // the text -1.00 per m² is no price
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pret_incarcat(cases[i].rand, false), cases[i].pret);
    EXPECT_EQ(pret_incarcat(cases[i].rand, true), cases[i].pretMp);
  }
}
