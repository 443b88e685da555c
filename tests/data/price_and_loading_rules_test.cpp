// The window-free rules of the record field set: the price conversion's arithmetic and
// number reading, the stored value-list decoder, the loaded price and flags, the next code.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <clocale>
#include <cmath>

#include "data/price_conversion.h"
#include "data/record_loading.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/format.h"
#include "support/temp_database.h"

// Readable failures.
void PrintTo(const PretTreiMonede& p, std::ostream* os) {
  *os << p.lei.toStdString() << " / " << p.usd.toStdString() << " / " << p.euro.toStdString();
}
// These functions stand outside the unnamed namespace because GoogleTest finds PrintTo through the
// namespace of the printed type. Without them a failed comparison would print raw bytes.
void PrintTo(const PretIncarcat& p, std::ostream* os) {
  *os << p.fel << " " << p.moneda.toStdString() << " " << p.text.toStdString();
}

namespace {

// Puts the C library's numeric conventions on a comma-decimal locale for one scope.
class CommaLocale {
 public:
  // The name is copied into a string at once, because a later setlocale call may overwrite the
  // text the returned pointer refers to.
  CommaLocale() : before_(std::setlocale(LC_NUMERIC, nullptr)) {
    // A null result means the locale is not installed. The conventions are then unchanged, and the
    // test using this class skips itself.
    ok_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  }
  // Restores the old conventions even when an assertion leaves the test early, since the locale
  // applies to the whole process.
  ~CommaLocale() { std::setlocale(LC_NUMERIC, before_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string before_;
  bool ok_ = false;
};

// One conversion: the amount typed in a currency, the day's rates, the three results.
struct CazConversie {
  // usd and euro are the price of one unit in lei. The results stand in the order lei, usd, euro,
  // whichever currency was typed.
  MonedaPret moneda;
  const char* suma;
  double usd, euro;
  PretTreiMonede rezultat;
};

}  // namespace

// Every conversion goes through lei: the amount is multiplied by its own rate, then divided by the
// rate of the target. 100 euro at 4 are 400 lei, and 400 / 3 gives 133.33 dollars.
TEST(PriceConversion, ConvertsTheTypedAmountIntoTheThreeCurrencies) {
  // Only the currencies reached by division are rounded to two decimals. For 1234.567 dollars at
  // 3, lei stay at 3703.701 and the typed amount keeps its three decimals, while 3703.701 / 4 =
  // 925.92525 becomes 925.93. A text that is no amount, or a currency that is none of the three,
  // gives three zeros and no error.
  const CazConversie cases[] = {
      {MonedaPret::Euro, "100", 3, 4, {"400", "133.33", "100"}},
      {MonedaPret::Usd, "100", 3, 4, {"300", "100", "75"}},
      {MonedaPret::Lei, "1", 8, 16, {"1", "0.12", "0.06"}},  // 0.125: the half goes to the even digit
      {MonedaPret::Lei, "1000", 3, 4, {"1000", "333.33", "250"}},
      {MonedaPret::Usd, "1000", 3, 4, {"3000", "1000", "750"}},
      {MonedaPret::Euro, "1000", 3, 4, {"4000", "1333.33", "1000"}},
      {MonedaPret::Usd, "1234.567", 3, 4, {"3703.701", "1234.567", "925.93"}},  // lei never rounded
      {MonedaPret::Euro, "12500,5", 3.2, 3.9, {"48751.95", "15234.98", "12500.5"}},  // the decimal comma as typed
      {MonedaPret::Euro, "12,500.5", 3.2, 3.9, {"0", "0", "0"}},  // two decimal signs: no amount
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

// Large amounts, where a half used to be found within a tolerance that grew with the
// amount. The expected values were worked out with exact rational arithmetic on the typed
// decimals (the amount, and rates with four decimals), rounded half to even by hand.
TEST(PriceConversion, LargeAmountsRoundExactly) {
  // Trailing zeros are dropped from the results: 98515.70 is written 98515.7, and a result of
  // 781592.00 is written 781592. Lei are the full product, so an amount with two decimals times a
  // rate with four can have six decimals.
  const CazConversie cases[] = {
      // 81892.81492...: no half, down.
      {MonedaPret::Euro, "75000", 4.5678, 4.9876, {"374070", "81892.81", "75000"}},
      // 90223.75491...: no half, down.
      {MonedaPret::Lei, "450000", 4.5678, 4.9876, {"450000", "98515.7", "90223.75"}},
      // Exact halves: 1000000.125 and 2000000.375 (1.6 and 3.2 lei), to the even digit.
      {MonedaPret::Lei, "1600000.2", 1.6, 3.2, {"1600000.2", "1000000.12", "500000.06"}},
      {MonedaPret::Usd, "4000000.75", 1.6, 3.2, {"6400001.2", "4000000.75", "2000000.38"}},
      {MonedaPret::Lei, "9779172", 4.8342, 4.0188, {"9779172", "2022914.24", "2433356.23"}},
      {MonedaPret::Lei, "38307889.74", 3.679, 4.0366, {"38307889.74", "10412582.15", "9490137.68"}},
      {MonedaPret::Lei, "848223", 3.7167, 4.7276, {"848223", "228219.39", "179419.37"}},
      {MonedaPret::Lei, "7460993", 3.3231, 4.9995, {"7460993", "2245190.64", "1492347.83"}},
      {MonedaPret::Lei, "8844026.24", 3.6943, 4.296, {"8844026.24", "2393965.36", "2058665.33"}},
      {MonedaPret::Lei, "22076165.74", 4.665, 4.2667, {"22076165.74", "4732297.05", "5174060.92"}},
      {MonedaPret::Lei, "39099698.88", 4.7641, 4.4933, {"39099698.88", "8207153.27", "8701777.95"}},
      {MonedaPret::Lei, "30025767", 3.8401, 5.3206, {"30025767", "7819006.54", "5643304.7"}},
      {MonedaPret::Lei, "96246364.24", 3.943, 4.1711, {"96246364.24", "24409425.37", "23074576.07"}},
      {MonedaPret::Lei, "82636745", 4.8462, 5.0317, {"82636745", "17051864.35", "16423225.75"}},
      {MonedaPret::Lei, "70299511", 3.2026, 5.2973, {"70299511", "21950762.19", "13270819.29"}},
      {MonedaPret::Lei, "6159557.57", 3.398, 4.5706, {"6159557.57", "1812700.87", "1347647.48"}},
      {MonedaPret::Lei, "44236931.73", 3.3603, 5.2837, {"44236931.73", "13164578.08", "8372339.79"}},
      {MonedaPret::Lei, "86059578.13", 4.5457, 5.0087, {"86059578.13", "18932084.86", "17182018.91"}},
      {MonedaPret::Lei, "98472242.4", 4.7641, 4.5909, {"98472242.4", "20669642.2", "21449441.81"}},
      {MonedaPret::Lei, "58222133.23", 4.7445, 4.4451, {"58222133.23", "12271500.31", "13098048.01"}},
      {MonedaPret::Lei, "41962408.26", 3.4972, 5.2327, {"41962408.26", "11998858.59", "8019265.06"}},
      {MonedaPret::Lei, "9021422", 5.0534, 5.2383, {"9021422", "1785218.27", "1722204.15"}},
      {MonedaPret::Lei, "14190726", 3.9868, 5.0002, {"14190726", "3559427.61", "2838031.68"}},
      {MonedaPret::Lei, "3117560", 3.4763, 4.5122, {"3117560", "896804.07", "690917.96"}},
      {MonedaPret::Lei, "4168699.09", 3.9197, 5.3336, {"4168699.09", "1063525.04", "781592"}},
      {MonedaPret::Lei, "83337693.22", 4.0852, 4.0358, {"83337693.22", "20399905.32", "20649609.3"}},
      {MonedaPret::Lei, "666728.35", 4.3624, 5.3137, {"666728.35", "152835.22", "125473.46"}},
      {MonedaPret::Lei, "31538639", 5.1215, 4.99, {"31538639", "6158086.3", "6320368.54"}},
      {MonedaPret::Usd, "9779172", 4.8342, 4.0188, {"47274473.2824", "9779172", "11763330.67"}},
      {MonedaPret::Usd, "38307889.74", 3.679, 4.0366, {"140934726.35346", "38307889.74", "34914216.51"}},
      {MonedaPret::Usd, "848223", 3.7167, 4.7276, {"3152590.4241", "848223", "666847.96"}},
      {MonedaPret::Usd, "1013016", 3.1141, 4.9557, {"3154633.1256", "1013016", "636566.61"}},
      {MonedaPret::Usd, "7460993", 3.3231, 4.9995, {"24793625.8383", "7460993", "4959221.09"}},
      {MonedaPret::Usd, "72363878", 4.218, 4.3175, {"305230837.404", "72363878", "70696198.59"}},
      {MonedaPret::Usd, "8844026.24", 3.6943, 4.296, {"32672486.138432", "8844026.24", "7605327.31"}},
      {MonedaPret::Usd, "22076165.74", 4.665, 4.2667, {"102985313.1771", "22076165.74", "24136994.21"}},
      {MonedaPret::Usd, "5084931", 3.9471, 4.9893, {"20070731.1501", "5084931", "4022754.93"}},
      {MonedaPret::Usd, "39099698.88", 4.7641, 4.4933, {"186274875.434208", "39099698.88", "41456140.35"}},
      {MonedaPret::Usd, "30025767", 3.8401, 5.3206, {"115301947.8567", "30025767", "21670854.39"}},
      {MonedaPret::Usd, "5770358", 5.1307, 5.5296, {"29605975.7906", "5770358", "5354089.95"}},
      {MonedaPret::Usd, "6167336.78", 5.0253, 4.5907, {"30992717.520534", "6167336.78", "6751196.45"}},
      {MonedaPret::Usd, "1479873.78", 4.4172, 4.1356, {"6536898.461016", "1479873.78", "1580640.89"}},
      {MonedaPret::Usd, "323345", 3.1434, 4.6684, {"1016402.673", "323345", "217719.71"}},
      {MonedaPret::Usd, "44236931.73", 3.3603, 5.2837, {"148649361.692319", "44236931.73", "28133573.38"}},
      {MonedaPret::Usd, "913197", 3.7265, 4.5854, {"3403028.6205", "913197", "742144.33"}},
      {MonedaPret::Usd, "748344.2", 4.3951, 5.1865, {"3289047.59342", "748344.2", "634155.52"}},
      {MonedaPret::Usd, "688526", 4.5646, 4.5483, {"3142845.7796", "688526", "690993.51"}},
      {MonedaPret::Usd, "877546", 4.3359, 4.3573, {"3804951.7014", "877546", "873236.11"}},
      {MonedaPret::Usd, "3089654", 3.3698, 4.348, {"10411516.0492", "3089654", "2394552.91"}},
      {MonedaPret::Usd, "780313", 4.0512, 4.7914, {"3161204.0256", "780313", "659766.25"}},
      {MonedaPret::Usd, "86059578.13", 4.5457, 5.0087, {"391201024.305541", "86059578.13", "78104303.37"}},
      {MonedaPret::Usd, "98472242.4", 4.7641, 4.5909, {"469131610.01784", "98472242.4", "102187285.72"}},
      {MonedaPret::Euro, "9779172", 4.8342, 4.0188, {"39300536.4336", "8129687.73", "9779172"}},
      {MonedaPret::Euro, "4874466.79", 4.7784, 5.5252, {"26932403.908108", "5636280.74", "4874466.79"}},
      {MonedaPret::Euro, "72363878", 4.218, 4.3175, {"312431043.265", "74070896.93", "72363878"}},
      {MonedaPret::Euro, "1163211", 4.9096, 4.4121, {"5132203.2531", "1045340.41", "1163211"}},
      {MonedaPret::Euro, "22076165.74", 4.665, 4.2667, {"94192376.362858", "20191291.82", "22076165.74"}},
      {MonedaPret::Euro, "30025767", 3.8401, 5.3206, {"159755095.9002", "41601806.18", "30025767"}},
      {MonedaPret::Euro, "96246364.24", 3.943, 4.1711, {"401453209.881464", "101814154.17", "96246364.24"}},
      {MonedaPret::Euro, "70299511", 3.2026, 5.2973, {"372397599.6203", "116279772.57", "70299511"}},
      {MonedaPret::Euro, "6159557.57", 3.398, 4.5706, {"28152873.829442", "8285130.61", "6159557.57"}},
      {MonedaPret::Euro, "1479873.78", 4.4172, 4.1356, {"6120166.004568", "1385530.65", "1479873.78"}},
      {MonedaPret::Euro, "44236931.73", 3.3603, 5.2837, {"233734676.181801", "69557681.21", "44236931.73"}},
      {MonedaPret::Euro, "913197", 3.7265, 4.5854, {"4187373.5238", "1123674.63", "913197"}},
      {MonedaPret::Euro, "98472242.4", 4.7641, 4.5909, {"452076217.63416", "94892260.37", "98472242.4"}},
      {MonedaPret::Euro, "83337693.22", 4.0852, 4.0358, {"336334262.297276", "82329937.9", "83337693.22"}},
      {MonedaPret::Euro, "31538639", 5.1215, 4.99, {"157377808.61", "30728850.65", "31538639"}},
      {MonedaPret::Euro, "767619.06", 5.0174, 4.0294, {"3093044.240364", "616463.55", "767619.06"}},
      {MonedaPret::Euro, "243925.74", 3.9753, 5.3168, {"1296904.374432", "326240.63", "243925.74"}},
      {MonedaPret::Euro, "7394642", 4.4074, 4.3651, {"32278351.7942", "7323671.96", "7394642"}},
      {MonedaPret::Euro, "10159282.8", 4.9669, 5.0698, {"51505531.93944", "10369754.16", "10159282.8"}},
      {MonedaPret::Euro, "2291007.22", 3.9541, 5.2603, {"12051385.279366", "3047820.05", "2291007.22"}},
      {MonedaPret::Euro, "153668", 4.4946, 5.0484, {"775777.5312", "172602.13", "153668"}},
      {MonedaPret::Euro, "12492591.99", 4.0188, 4.1808, {"52229028.591792", "12996175.12", "12492591.99"}},
      {MonedaPret::Euro, "96414032", 3.3777, 4.7057, {"453695510.3824", "134320842.7", "96414032"}},
      {MonedaPret::Euro, "349886", 4.6764, 5.0192, {"1756147.8112", "375534.13", "349886"}},
  };
  for (const auto& c : cases) {
    // The amount alone does not identify a case here, because the same one appears with different
    // currencies, so the trace also names the rates.
    SCOPED_TRACE(QStringLiteral("%1 at %2 / %3").arg(QString::fromUtf8(c.suma)).arg(c.usd).arg(c.euro).toStdString());
    EXPECT_EQ(converteste_pret(c.moneda, QString::fromUtf8(c.suma), c.usd, c.euro), c.rezultat);
  }
}

// Random amounts in cents from 100,000 to 100,000,000 and rates with four decimals,
// against the same conversion in whole numbers: cents × 10,000 / rate, and so on.
TEST(PriceConversion, AgreesWithAnExactComputationOnRandomAmounts) {
  // The marker before the alias keeps strict compiler settings from warning about the 128-bit
  // type, which is not part of standard C++.
  __extension__ using Intreg = unsigned __int128;
  // Divides and rounds to the nearest whole number, with a half going to the even one. 25 / 2
  // leaves a half with 12, which is even and stays; 27 / 2 leaves a half with 13 and becomes 14.
  const auto la_par = [](Intreg n, Intreg d) {
    const Intreg q = n / d, r = n % d;
    return (r * 2 > d || (r * 2 == d && q % 2 == 1)) ? q + 1 : q;
  };
  // A whole number of 10^-zecimale as the record's text: no trailing zeros.
  const auto text = [](Intreg v, int zecimale) {
    // Padding to one digit more than the decimals guarantees a digit before the point: 5 with two
    // decimals becomes 005 and then 0.05.
    QString s = QString::number(static_cast<qulonglong>(v)).rightJustified(zecimale + 1, u'0');
    // The point goes in before the zeros are cut, because it is what stops the cutting. 1000 with
    // two decimals becomes 10.00, then 10. and finally 10, not 1.
    s.insert(s.size() - zecimale, u'.');
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s;
  };
  // A fixed seed makes every run draw the same amounts, so a failure can be repeated.
  QRandomGenerator aleator(56);
  for (int i = 0; i < 20000; ++i) {
    // The upper bound of bounded is exclusive, hence the extra 1 that lets 100,000,000.00 itself
    // be drawn.
    const qulonglong bani = aleator.bounded(Q_UINT64_C(10000000), Q_UINT64_C(10000000001));  // cents
    // Whole ten-thousandths: the dollar runs from 3.0000 to 5.9999 lei and the euro from 3.5000 to
    // 6.4999.
    const qulonglong usd = aleator.bounded(30000, 60000), euro = aleator.bounded(35000, 65000);  // 1/10,000 lei
    const QString suma = text(bani, 2);
    // The conversion takes its rates as doubles, which mostly cannot hold four decimals exactly.
    // The whole numbers above stay the reference for what was meant.
    const double u = usd / 10000.0, e = euro / 10000.0;
    SCOPED_TRACE((suma + QStringLiteral(" at %1 / %2").arg(u).arg(e)).toStdString());
    // bani counts hundredths and the rate ten-thousandths, so multiplying by 10,000 before
    // dividing gives cents. An assertion is used and not an expectation, so the first mismatch
    // ends the run instead of repeating up to 20,000 times.
    ASSERT_EQ(converteste_pret(MonedaPret::Lei, suma, u, e),
              (PretTreiMonede{suma, text(la_par(Intreg(bani) * 10000, usd), 2), text(la_par(Intreg(bani) * 10000, euro), 2)}));
    // Cents times ten-thousandths are millionths of a leu, hence six decimals for lei. Dividing
    // the same product by the other rate cancels its scale and leaves cents, so the unrounded lei
    // are converted onwards.
    ASSERT_EQ(converteste_pret(MonedaPret::Usd, suma, u, e),
              (PretTreiMonede{text(Intreg(bani) * usd, 6), suma, text(la_par(Intreg(bani) * usd, euro), 2)}));
    ASSERT_EQ(converteste_pret(MonedaPret::Euro, suma, u, e),
              (PretTreiMonede{text(Intreg(bani) * euro, 6), text(la_par(Intreg(bani) * euro, usd), 2), suma}));
  }
}

// Under a comma locale, C functions such as strtod and printf read and write a comma as the
// decimal sign. Reading, conversion and formatting must all keep to the point regardless.
TEST(PriceConversion, ResultsDoNotDependOnTheSystemLocale) {
  CommaLocale comma;
  // Without the locale the checks would pass under the ordinary conventions and prove nothing, so
  // the test is reported as skipped.
  if (!comma.ok()) GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/install-deps.sh adds locales-all)";
  // Comma in, point out: 1000.5 euro at 4 are 4002 lei, and 4002 / 3 = 1334 dollars.
  EXPECT_EQ(converteste_pret(MonedaPret::Euro, "1000,5", 3, 4), (PretTreiMonede{"4002", "1334", "1000.5"}));
  EXPECT_EQ(converteste_pret(MonedaPret::Lei, "1", 8, 16), (PretTreiMonede{"1", "0.12", "0.06"}));
  EXPECT_EQ(platform::generalNumber(12.5), "12.5");
  // The grouping comma and the decimal point come from the format's own rules, not from the
  // locale, which would swap them.
  EXPECT_EQ(platform::Format(1234.5, "#,###.00"), "1,234.50");
  EXPECT_EQ(citeste_suma("12,5"), 12.5);  // "," is the decimal sign as typed, whatever the locale
}

// The one reader of an amount reads what a number box takes, as the box shows it, and
// nothing else: no sign, no grouping, no exponent, at most 15 digits.
TEST(PriceConversion, ReadsAmountsAsTheNumberBoxesTakeThem) {
  // Either sign may mark the decimals, but only one of them and only once. 12,500.75 is therefore
  // refused, not guessed to be grouped. Blanks at the ends are ignored but one inside is not, and
  // a digit on one side of the sign is enough. Fifteen digits pass and sixteen do not.
  const struct {
    const char* text;
    std::optional<double> valoare;
  } cases[] = {{"12500", 12500},          {" 12500.75 ", 12500.75},  {"12,5", 12.5},
               {".5", 0.5},               {"5.", 5},                 {"123456789012345", 123456789012345.0},
               {"", std::nullopt},        {".", std::nullopt},       {"12.5.1", std::nullopt},
               {"12,500.75", std::nullopt}, {"1.234,56", std::nullopt}, {"-3", std::nullopt},
               {"1e3", std::nullopt},     {"12 500", std::nullopt},  {"12,5%", std::nullopt},
               {"abc", std::nullopt},     {"inf", std::nullopt},     {"1234567890123456", std::nullopt}};
  // An unreadable text gives an empty optional, not 0, so a caller can tell "no amount" from an
  // amount of zero.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(citeste_suma(QString::fromUtf8(c.text)), c.valoare);
  }
}

// An amount shows in a number box only as a text the box's reader takes back as that
// amount: never an exponent, never more digits than the box holds.
TEST(PriceConversion, AmountsShowOnlyAsTextsTheBoxesRead) {
  // Not-a-number differs from every value, itself included, so it passes through simple
  // comparisons with limits. It gets a case of its own.
  const double nan = std::nan("");
  // Large amounts that need 16 digits have no text at all, while excess decimals are cut to fit.
  // 0.000123456789012345 keeps one digit before the point and fourteen after it, and 1e-20 ends as
  // 0. Negative amounts have no text because the box takes no sign.
  const struct {
    double suma;
    std::optional<const char*> text;
  } cases[] = {{0, "0"},
               {1500.5, "1500.5"},
               {123437.655, "123437.655"},
               {999999890000001.0, "999999890000001"},
               {99999999999999.9, "99999999999999.9"},
               {0.000123456789012345, "0.00012345678901"},
               {1e-20, "0"},
               {1e15, std::nullopt},
               {3.899999571e15, std::nullopt},
               {9.99999999999998e29, std::nullopt},
               {-1, std::nullopt},
               {nan, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suma);
    const std::optional<QString> text = text_suma(c.suma);
    // An assertion, because the lines after it read both optionals and must not do so when just
    // one holds a value.
    ASSERT_EQ(text.has_value(), c.text.has_value());
    if (!text) continue;
    EXPECT_EQ(*text, QString::fromLatin1(*c.text));
    // The text must also be readable by citeste_suma. Otherwise a box could show an amount that
    // the program then takes as none.
    EXPECT_TRUE(citeste_suma(*text).has_value());
  }
  // Random amounts of up to 15 digits come back as they were.
  QRandomGenerator rng(75);
  for (int i = 0; i < 2000; ++i) {
    const int cifre = 1 + static_cast<int>(rng.bounded(15));
    // At most one less than the number of digits, so at least one digit stays before the point.
    const int zecimale = static_cast<int>(rng.bounded(cifre));
    QString t;
    // The first digit may be 0, so texts such as 007.50 occur. The comparison below is therefore
    // between values and not between texts.
    for (int k = 0; k < cifre; ++k) t += QChar(u'0' + static_cast<char16_t>(rng.bounded(10)));
    if (zecimale > 0) t.insert(cifre - zecimale, u'.');
    // The optional is read without a check because each text built here has 1 to 15 digits and at
    // most one point, which the reader accepts.
    const double v = *citeste_suma(t);
    const std::optional<QString> aratat = text_suma(v);
    ASSERT_TRUE(aratat.has_value()) << t.toStdString();
    // Exact equality of doubles is intended: up to 15 significant digits survive the way from text
    // to double and back, so no tolerance is needed.
    EXPECT_EQ(citeste_suma(*aratat), v) << t.toStdString() << " shown " << aratat->toStdString();
  }
}

// moneda_pret compares the whole text without regard to case, so EURO/m² is not a currency for it.
// unitate_pret_mp looks for the currency inside the text. A mix-up of the two would treat a price
// per square metre as a total price.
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

// One message says that the whole day has no rates, the other two name the single currency that is
// missing. The date has a two-digit day and a short month name in small letters.
TEST(PriceConversion, MissingRateMessages) {
  const QDate d(2024, 3, 1);
  EXPECT_EQ(mesaj_curs_lipsa(d, CursLipsa::Zi), "Cursul din data de 01/mar/2024 nu a fost introdus!");
  EXPECT_EQ(mesaj_curs_lipsa(d, CursLipsa::Dolar), "Cursul din data de 01/mar/2024 pentru dolar nu a fost introdus!");
  EXPECT_EQ(mesaj_curs_lipsa(d, CursLipsa::Euro), "Cursul din data de 01/mar/2024 pentru euro nu a fost introdus!");
}

TEST(RecordLoading, DecodesStoredValueLists) {
  using L = ListaStocata;
  // Three outcomes are told apart: no list, the any-value item, and a list of values. Null, blanks
  // and empty brackets all count as no list. ORICE means any value only when it stands alone in
  // its brackets; next to another item it is an ordinary value.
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
      // Written by an older program or another tool: the items all the same.
      {"TOMIS I", {L::Valori, {"TOMIS I"}}},
      {"<BD. MAMAIA> ", {L::Valori, {"BD. MAMAIA"}}},
      {" <bd. mamaia>", {L::Valori, {"BD. MAMAIA"}}},
      {"<ABC", {L::Valori, {"ABC"}}},
      {"<A> <B>", {L::Valori, {"A", "B"}}},
      {"< A ><B >", {L::Valori, {"A", "B"}}},
      {" <orice> ", {L::Orice, {}}},
      {"   ", {}},
      {"<>", {}},
      {"< ><>", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.valoare.toString().toStdString());
    EXPECT_EQ(decodeaza_lista(c.valoare), c.lista);
  }
}

// A stored list reads the same in a statement (lista_panou, which reads most texts from
// their bytes alone) as in the panel (forma_lista), and both as its items name it: every
// text between two brackets or outside them, without its blanks at the ends, in capitals,
// each between brackets; none the empty text. The notations older programs wrote (bare,
// padded, in small letters), the Romanian letters in both cases and in each spelling an
// agency's files hold (ă â î ș ț, ş ţ, and Windows-1252's ã º þ ª Þ), letters whose
// capitals are not one letter of theirs (ß, ı) and blanks beyond ASCII, and texts drawn at
// random (seed printed) from all of these, each read in a statement beside another one.
TEST(RecordLoading, AStatementReadsAStoredListAsThePanelShowsIt) {
  // An independent and deliberately plain version of the rule, used as the reference for both
  // readers. Opening and closing brackets are treated alike as separators, so a>b<c gives
  // <A><B><C>.
  const auto asItemsNameIt = [](const QString& v) {
    QString out, item;
    for (const QChar c : v + u'<') {
      // The bracket added to the end of the text closes the last item. Without it, text after the
      // final bracket would be lost.
      if (c != u'<' && c != u'>') {
        item += c;
        continue;
      }
      // Items that hold only blanks are dropped, so <> gives the empty text. The whole string is
      // converted, not letter by letter, because ß becomes the two letters SS: <straße> gives
      // <STRASSE>.
      if (!item.trimmed().isEmpty()) out += u'<' + item.trimmed().toUpper() + u'>';
      item.clear();
    }
    return out;
  };
  // Fixed values come first, so the known notations are tested in every run whatever the random
  // part draws. Tabs and line ends count as blanks at the ends of an item.
  QStringList values = {"<TOMIS I >", "<TOMIS I>", "<tomis i>", " < tomis i > ", "TOMIS I", "<A>\t<b>\n", "a>b<c",
                        "<>", " ", "", "<ORICE>", "orice", "<BD. MAMAIA>", "<A><B> <c>"};
  for (const char* romana : {"<ţăndărei >", "<ŢĂNDĂREI>", "ţăndărei", " <Ţăndărei>", "<ăâîșțşţ>", "<ĂÂÎȘȚŞŢ>",
                             "<BUCUREȘTI><constanța>", "< Brăila ><Târgu Mureș>", "<pitești>", "<PITEȘTI>",
                             "<cãlãrasi>", "<CÃLÃRASI>", "<ºtefan cel mare>", "<ªTEFAN CEL MARE>", "<þara>",
                             "<ÞARA>", "<straße>", "<ırmak>", "<Ţ\u00a0>", "\u00a0<ăla>", "<µ><ÿ>", "<A>ă<B>"})
    values << QString::fromUtf8(romana);
  // Each run draws a new seed unless the variable gives one. The trace below prints it, so a
  // failure on random texts can be replayed.
  const quint32 seed = qEnvironmentVariableIsSet("TX_LIST_SEED") ? qEnvironmentVariableIntValue("TX_LIST_SEED")
                                                                  : QRandomGenerator::global()->generate() % 100000;
  SCOPED_TRACE("seed " + std::to_string(seed) + " (TX_LIST_SEED=" + std::to_string(seed) + " replays it)");
  QRandomGenerator r(seed);
  // Brackets and the plain blank are listed twice and are therefore drawn twice as often as any
  // other character, which makes short texts with several or badly nested items likely.
  const QString alphabet = QString::fromUtf8("<<>>  \t\r\vaAbBzZ.-1ăĂâÂîÎșȘțȚşŞţŢãÃºªþÞßı\u00a0");
  for (int k = 0; k < 400; ++k) {
    QString v;
    // Between 0 and 12 characters, so the empty text can also be drawn.
    for (int n = r.bounded(13); n > 0; --n) v += alphabet[r.bounded(int(alphabet.size()))];
    values << v;
  }
  // No table is read. The database is needed only because lista_panou is a function called inside
  // its statements.
  testing_support::TempDatabase folder;
  platform::db::Database db = folder.open();
  for (qsizetype i = 0; i < values.size(); ++i) {
    const QString& v = values[i];
    // The next value in the list, with the first one following the last, so every value is read
    // together with another one.
    const QString& other = values[(i + 1) % values.size()];
    SCOPED_TRACE(("\"" + v + "\"").toStdString());
    const QString expected = asItemsNameIt(v);
    // Comparing as plain strings makes a failure readable. It also makes Null and the empty text
    // equal, so the test does not distinguish between them for a value without items.
    EXPECT_EQ(forma_lista(v).toString().toStdString(), expected.toStdString());
    // The same value is read before and after a different one in a single row, so a result kept
    // from one call and wrongly reused in the next would show in the second or third column.
    platform::db::Recordset rs =
        db.openRecordset("select lista_panou(?), lista_panou(?), lista_panou(?), len(lista_panou(?))", {v, other, v, v});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0, 0).toString().toStdString(), expected.toStdString());
    EXPECT_EQ(rs.value(0, 1).toString().toStdString(), asItemsNameIt(other).toStdString());
    EXPECT_EQ(rs.value(0, 2).toString().toStdString(), expected.toStdString());
    // The length must be counted in characters, not in bytes: Ă takes two bytes in UTF-8 but
    // counts once.
    EXPECT_EQ(rs.value(0, 3).toLongLong(), expected.size());
  }
}

// Only digits at the very end count as the number. A9B ends in a letter, so it gets a 1 appended
// and becomes A9B1.
TEST(RecordLoading, NextCodeRaisesTheTrailingNumberWithCarry) {
  // Leading zeros keep the width, so V007 becomes V008 and A09 becomes A10, while A99 has no room
  // left and grows to A100. A sign or blank before the digits belongs to the prefix: A-9 gives
  // A-10, not A-8.
  const char* cases[][2] = {{"A12", "A13"}, {"A8", "A9"},     {"A9", "A10"},    {"BX9", "BX10"},  {"A99", "A100"},
                            {"A-9", "A-10"}, {"A 9", "A 10"}, {"A09", "A10"},   {"V007", "V008"}, {"19", "20"},
                            {"9", "10"},     {"AB", "AB1"},   {"X", "X1"},      {"A9B", "A9B1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(cod_urmator(QString::fromUtf8(c[0])), QString::fromUtf8(c[1]));
  }
}

// Any text other than NU, in either case, sets a flag, even one the program has no meaning for,
// such as x. Null and empty text leave it unset.
TEST(RecordLoading, StateFlagsAndShownTexts) {
  EXPECT_FALSE(stare_bifata("NU"));
  EXPECT_FALSE(stare_bifata("nu"));
  EXPECT_FALSE(stare_bifata(QVariant()));  // an empty flag never marks a record by itself
  EXPECT_FALSE(stare_bifata(QString()));
  EXPECT_TRUE(stare_bifata("DA"));
  EXPECT_TRUE(stare_bifata("x"));
  // Numbers are shown in their shortest form with a point, and Null as the empty text, so a field
  // can show any stored value through the same call.
  EXPECT_EQ(text_camp(12500.5), "12500.5");
  EXPECT_EQ(text_camp(3), "3");
  EXPECT_EQ(text_camp(QVariant()), "");
  EXPECT_EQ(text_camp("TEXT"), "TEXT");
}

// The euro column decides first, even when the others hold amounts: 50000 lei, 13000 dollars and
// 12500 euro load as 12500 EURO. If euro is Null or 0, the currency that holds an amount is taken.
TEST(RecordLoading, PriceFromTheEuroColumnOrTheCurrencyThatHoldsIt) {
  // Puts the same three values into both price groups, columns 20 to 22 for the total and 36 to 38
  // per square metre, so one row tests both. The row needs 39 entries for index 38 to exist.
  const auto rand = [](QVariant lei, QVariant usd, QVariant euro) {
    RandInregistrare r(39);
    r[20] = r[36] = lei;
    r[21] = r[37] = usd;
    r[22] = r[38] = euro;
    return r;
  };
  using P = PretIncarcat;
  // A negative number stands for any price and is shown as the marker without an amount. The last
  // row is where the two groups differ: the text -1.00 is read as that marker for the total, but
  // gives nothing per square metre.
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
    // The second argument picks the group of columns: false reads the total price, true the price
    // per square metre.
    EXPECT_EQ(pret_incarcat(cases[i].rand, false), cases[i].pret);
    EXPECT_EQ(pret_incarcat(cases[i].rand, true), cases[i].pretMp);
  }
}
