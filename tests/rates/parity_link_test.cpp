// The EURO/USD parity line: its texts from a day's rates, the look-up of the rates in
// table valute (the last row of a date, an unreadable database saying "not entered"), and
// the line of the offers window under another workstation's lock.
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <functional>

#include "data/location.h"
#include "data/program_state.h"
#include "offers/offers_fixture.h"
#include "platform/msgbox.h"
#include "platform/ui/input.h"
#include "rates/parity_link.h"
#include "support/database_faults.h"
#include "support/fixture.h"

namespace ui = platform::ui;

namespace {

const QDate kZi(2024, 3, 5);

CursParitate curs(QVariant usd, QVariant euro) { return CursParitate{std::move(usd), std::move(euro)}; }

}  // namespace

TEST(ParityLine, TextsFromTheDaysRates) {
  const QString neintrodus = QStringLiteral("Curs valutar neintrodus pentru 05/mar/2024");
  const struct {
    const char* caz;
    std::optional<CursParitate> curs;
    QString linie;
  } cazuri[] = {
      {"4 and 5", curs(4.0, 5.0), "Paritate EURO/USD = 1.25 din 05/mar/2024"},
      {"a whole ratio", curs(2.0, 4.0), "Paritate EURO/USD = 2 din 05/mar/2024"},
      {"four decimals", curs(3.0, 1.0), "Paritate EURO/USD = 0.3333 din 05/mar/2024"},
      {"a half goes to the even digit, down", curs(1.0, 1.00005), "Paritate EURO/USD = 1 din 05/mar/2024"},
      {"a half goes to the even digit, up", curs(1.0, 1.00015), "Paritate EURO/USD = 1.0002 din 05/mar/2024"},
      {"the dollar only", curs(4.0, QVariant()), neintrodus},
      {"the euro only", curs(QVariant(), 5.0), neintrodus},
      {"a dollar of 0", curs(0.0, 5.0), neintrodus},
      {"a euro of 0", curs(4.0, 0.0), neintrodus},
      {"no row", std::nullopt, neintrodus},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.caz);
    EXPECT_EQ(text_paritate(kPrefixParitate, kZi, c.curs), c.linie);
  }
  // The detail window's line starts otherwise; an empty picker gives no line.
  EXPECT_EQ(text_paritate(QStringLiteral("EURO/USD = "), kZi, curs(4.0, 5.0)), "EURO/USD = 1.25 din 05/mar/2024");
  EXPECT_EQ(paritate_zi(kPrefixParitate, std::nullopt), QString());

  // A process locale with a decimal comma changes nothing.
  const std::string vechi = std::setlocale(LC_NUMERIC, nullptr);
  const QLocale qt;
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(text_paritate(kPrefixParitate, kZi, curs(4.0, 5.0)), "Paritate EURO/USD = 1.25 din 05/mar/2024");
  std::setlocale(LC_NUMERIC, vechi.c_str());
  QLocale::setDefault(qt);
}

class ParityLookup : public testing_support::SystemTest {
 protected:
  ParityLookup() { citeste_cale_db(); }
};

TEST_F(ParityLookup, TheLastRowOfTheDayCountsAndAnUnreadableDatabaseSaysSo) {
  // The sample day: usd 3.2, euro 3.9, a ratio of 1.21875 that rounds to the even 1.2188.
  const QDate zi = testing_support::sampleDay();
  EXPECT_EQ(paritate_zi(kPrefixParitate, zi), "Paritate EURO/USD = 1.2188 din 01/mar/2024");
  EXPECT_EQ(paritate_zi(kPrefixParitate, kZi), "Curs valutar neintrodus pentru 05/mar/2024");
  {
    platform::db::Database db = folder.open();
    for (const auto& r : {std::pair{4.0, 5.0}, std::pair{2.0, 5.0}})
      ASSERT_GE(db.execute("INSERT INTO valute (data, usd, euro) VALUES (?, ?, ?)", {kZi, r.first, r.second}), 1);
  }
  EXPECT_EQ(paritate_zi(kPrefixParitate, kZi), "Paritate EURO/USD = 2.5 din 05/mar/2024");
  // The database out of reach: the rates of the last look-up never stand in, and the
  // line says they cannot be read, never that the day has none.
  cale_baza_date = folder.path() + "/db/lipsa.mdb";
  bool citit = true;
  EXPECT_FALSE(curs_zi(zi, &citit).has_value());
  EXPECT_FALSE(citit);
  EXPECT_EQ(paritate_zi(kPrefixParitate, zi), "Cursul valutar din 01/mar/2024 nu poate fi citit acum!");
}

// The offers window's parity line says that the day's rates cannot be read now while
// another workstation holds the file; once a read of the day succeeds (Enter in the date
// picker, the day picked again) the line shows the day's parity again.
namespace {

class ParityInTheOffersWindow : public testing_support::OffersWindowFixture {
 protected:
  ParityInTheOffersWindow() { utilizator_curent = QStringLiteral("admin"); }
};

}  // namespace

TEST_F(ParityInTheOffersWindow, ARefusedReadsTextGoesOnceTheReadSucceeds) {
  testing_support::ShortLockWait asteptare;  // a held lock fails fast
  Form1& f = openOnDay();
  const QDate ziua = testing_support::sampleDay().addDays(-1);  // rates 3.15 / 3.85
  const QString ocupata = QString::fromUtf8(
      "Baza de date nu poate fi cititã acum: este folositã de altã statie de lucru! Încercati din nou!");
  const struct {
    const char* drum;
    std::function<void()> citeste;
  } drumuri[] = {
      {"Enter in the picker", [&] { ui::pressKey(f.DTPicker1, Qt::Key_Return); }},
      {"the day picked again", [&] {
         f.DTPicker1->setValue(ziua.addDays(-1));
         f.DTPicker1->setValue(ziua);
       }},
  };
  for (const auto& d : drumuri) {
    SCOPED_TRACE(d.drum);
    f.DTPicker1->setValue(testing_support::sampleDay());
    {
      testing_support::HeldWriteLock lock(folder);
      ASSERT_TRUE(lock.held());
      boxes.expect(ocupata, platform::vbOK, "STOP");
      f.DTPicker1->setValue(ziua);
      ui::pressKey(f.DTPicker1, Qt::Key_Return);
      ASSERT_TRUE(testing_support::waitUntil([&] { return boxes.pending() == 0 && !f.Timer2->isEnabled(); }));
      ASSERT_TRUE(f.StatusBar1->panelText(2).endsWith(" nu poate fi citit acum!")) << f.StatusBar1->panelText(2).toStdString();
    }
    d.citeste();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer2->isEnabled(); }));
    EXPECT_TRUE(f.StatusBar1->panelText(2).startsWith(QStringLiteral("Paritate EURO/USD = 1.2222 din ")))
        << f.StatusBar1->panelText(2).toStdString();
  }
}
