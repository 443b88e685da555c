// The number boxes of the entry panel on every road a user puts text into them, with the
// texts a user pastes by mistake: what "Adãugare" stores is the number the box shows, or
// nothing; never another number.
#include "data/price_conversion.h"
#include "offers/record_operations_support.h"
#include "platform/ui/shell.h"
#include "support/text_roads.h"

using namespace record_operations_test;
using testing_support::Road;

namespace {

// A hostile text and what typing it key by key leaves in a decimal and in a whole-number
// box (every other road takes it whole or not at all: these all are refused).
struct Ostil {
  const char* text;
  const char* zecimal;
  const char* intreg;
};
const Ostil kOstile[] = {
    {"4,6512", "4.65", "46512"},
    {"1.234,56", "1.23", "123456"},
    {"450.000", "450.00", "450000"},
    {"1.234.567", "1.23", "1234567"},
    {"-5", "5", "5"},
    {"1e5", "15", "15"},
    {"12,5%", "12.5", "125"},
    {"3.5 etaj", "3.5", "35"},
    {"123456789012345678901234567890", "123456789012345", "123456789012345"},
};

// A box of the panel, the column that stores it and whether it takes decimals.
struct Caseta {
  const char* control;
  const char* coloana;
  bool zecimal;
};
const Caseta kCasete[] = {{"txtFields(23)", "Lei", true},
                          {"txtFields(17)", "Suprafata", true},
                          {"txtFields(14)", "etaj", false},
                          {"txtFields(3)", "EURO/m²", true},
                          {"Text1", "front stradal", true}};

}  // namespace

TEST_F(RecordOperationsTest, NoRoadIntoANumberBoxStoresAnotherNumber) {
  Form1& f = open();
  int adaugate = 0;
  for (Road road : testing_support::kRoads) {
    if (!testing_support::roadAvailable(road)) continue;
    SCOPED_TRACE(testing_support::roadName(road));
    for (const Ostil& o : kOstile) {
      SCOPED_TRACE(o.text);
      f.Command2_Click();
      minimal(f);
      f.Combo1[2]->setText(QStringLiteral("N%1").arg(++adaugate));
      f.Campuri->Combo2->setText("LEI");
      f.Campuri->Combo3->setText(QString::fromUtf8("EURO/m²"));
      std::map<QString, QString> aratat;
      for (const Caseta& c : kCasete) {
        SCOPED_TRACE(c.control);
        auto* caseta = ui::control<ui::TextBox>(&f, QLatin1String(c.control));
        ASSERT_TRUE(testing_support::enterText(caseta, QString::fromUtf8(o.text), road));
        const QString asteptat = road != Road::Typed ? QString() : QLatin1String(c.zecimal ? o.zecimal : o.intreg);
        EXPECT_EQ(caseta->text().toStdString(), asteptat.toStdString());
        // A refused key or text is said in the status bar (Ctrl+V is no paste in a number
        // box of the panel: nothing comes in).
        if (road != Road::CtrlV) {
          EXPECT_NE(f.StatusBar1->panelText(1), QString()) << "no reason shown";
        }
        aratat[QString::fromUtf8(c.coloana)] = caseta->text();
      }
      // A currency without its amount would be refused: an empty box goes without one.
      if (aratat["Lei"].isEmpty()) f.Campuri->Combo2->setListIndex(-1);
      if (aratat[QString::fromUtf8("EURO/m²")].isEmpty()) f.Campuri->Combo3->setListIndex(-1);
      boxes.clearShown();
      f.Command1_Click();
      ASSERT_TRUE(boxes.shown().empty()) << boxes.shown()[0].text.toStdString();
      const qlonglong id = f.id_adaugat;
      // The grid goes to the new row on a tick of its own (which moves the focus): done first.
      ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer5->isEnabled(); }));
      for (const auto& [coloana, text] : aratat) {
        SCOPED_TRACE(coloana.toStdString());
        const QVariant stocat = value("select [" + coloana + "] from vanzari where ID = ?", {id});
        const std::optional<double> numar = citeste_suma(text);
        EXPECT_EQ(stocat.isValid(), numar.has_value()) << "shown '" << text.toStdString() << "'";
        if (numar && stocat.isValid()) {
          EXPECT_DOUBLE_EQ(stocat.toDouble(), *numar);
        }
      }
    }
  }
  EXPECT_GE(adaugate, 5 * 9);
}

// A key or a text a number box refuses is heard, as a desktop number box beeps, besides
// the reason in the status bar: "3.5" typed into Etaj leaves "35" and one beep for the
// point; a pasted text refused whole beeps once; what the box takes is silent.
TEST_F(RecordOperationsTest, ARefusedKeyInANumberBoxIsHeard) {
  Form1& f = open();
  int beeps = 0;
  ui::setBeepHook([&] { ++beeps; });
  const std::shared_ptr<void> faraCarlig(nullptr, [](void*) { ui::setBeepHook({}); });
  auto* etaj = ui::control<ui::TextBox>(&f, QStringLiteral("txtFields(14)"));
  const struct {
    Road road;
    const char* text;
    const char* ramas;
    int beeps;
  } cazuri[] = {{Road::Typed, "3.5", "35", 1},
                {Road::Typed, "12", "12", 0},
                {Road::ShiftInsert, "3.5", "", 1},
                {Road::ShiftInsert, "7", "7", 0}};
  for (const auto& c : cazuri) {
    SCOPED_TRACE(std::string(testing_support::roadName(c.road)) + " " + c.text);
    RecordFieldSet::setText(etaj, QString());
    beeps = 0;
    ASSERT_TRUE(testing_support::enterText(etaj, QString::fromLatin1(c.text), c.road));
    EXPECT_EQ(etaj->text(), QString::fromLatin1(c.ramas));
    EXPECT_EQ(beeps, c.beeps);
    if (c.beeps > 0 && c.road != Road::Typed) {
      EXPECT_NE(f.StatusBar1->panelText(1), QString()) << "no reason shown";
    }
  }
}
