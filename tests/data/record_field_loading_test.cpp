// Loading an offer/request row into the shared field set (the rule both the entry panel
// and the detail window use), on a bare window that hosts one set.
#include <gtest/gtest.h>

#include "data/record_field_set.h"
#include "data/record_loading.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "support/fixture.h"

namespace ui = platform::ui;

namespace {

class Gazda : public ui::Form {};

struct Set {
  explicit Set(RecordFieldSet::Setari setari = {}) {
    panou = ui::create<ui::Frame>(forma.client(), "Frame0");
    // Ticks set here stand for stored values, not for a user's clicks.
    if (!setari.listeActive) setari.listeActive = [] { return false; };
    campuri = new RecordFieldSet(&forma, panou, setari);
    const auto umple = [](ui::ListBox* l, QStringList items) {
      for (const QString& s : items) l->addItem(s);
    };
    umple(campuri->List1[3], {"<ORICE>", "MILITARI", "TITAN", "DRUMUL TABEREI"});  // zona
    umple(campuri->List1[9], {"<ORICE>", "VANZARE", "INCHIRIERE"});
    umple(campuri->List1[11], {"<ORICE>", "Apa", "GAZ", "CURENT"});
    for (const char* a : {"<ORICE>", "POPESCU", "IONESCU"}) campuri->Combo1[8]->addItem(a);
    for (const char* a : {"AGENTIA NORD", "AGENTIA SUD"}) campuri->Combo1[50]->addItem(a);
  }
  QString text(const char* nume) const { return RecordFieldSet::text(campuri->control(nume)); }
  static QList<int> bifate(const ui::ListBox* l) {
    QList<int> r;
    for (int i = 0; i < l->listCount(); ++i)
      if (l->isChecked(i)) r << i;
    return r;
  }
  Gazda forma;
  ui::Frame* panou;
  RecordFieldSet* campuri;
};

RandInregistrare rand(const std::map<int, QVariant>& valori) {
  RandInregistrare r(39);
  for (const auto& [i, v] : valori) r[i] = v;
  return r;
}

}  // namespace

TEST(RecordFieldLoading, FillsEveryKindOfField) {
  Set s;
  s.campuri->incarca_inregistrare(rand({{0, 7},
                                        {1, QDate(2024, 3, 1)},
                                        {2, "ION POP"},
                                        {3, "0722\n0723"},
                                        {4, "<VANZARE>"},
                                        {6, "V9"},
                                        {9, "<TITAN><DRUMUL TABEREI>"},
                                        {11, "STR. 1"},
                                        {14, 55.5},
                                        {15, 3},
                                        {16, 10},
                                        {18, 2},
                                        {19, 1},
                                        {20, 195000},
                                        {22, 50000},
                                        {23, "OBS"},
                                        {24, "<POPESCU>"},
                                        {25, "<APA><GAZ>"},
                                        {26, "<AGENTIA NORD>"},
                                        {28, "NU"},
                                        {29, "DA"},
                                        {31, 40},
                                        {32, 100.25},
                                        {34, 500},
                                        {35, 20},
                                        {38, 25}}));
  RecordFieldSet& c = *s.campuri;
  EXPECT_EQ(c.DTPicker1->value(), QDate(2024, 3, 1));
  const char* texte[][2] = {{"txtFields(0)", "ION POP"}, {"txtFields(1)", "0722\n0723"}, {"txtFields(10)", "STR. 1"},
                            {"txtFields(17)", "55.5"},   {"txtFields(14)", "3"},         {"txtFields(18)", "10"},
                            {"txtFields(20)", "2"},      {"txtFields(21)", "1"},         {"txtFields(26)", "OBS"},
                            {"txtFields(4)", "40"},      {"txtFields(5)", "100.25"},     {"txtFields(2)", "500"},
                            {"Text1", "20"},             {"txtFields(23)", "50000"},     {"txtFields(3)", "25"}};
  for (const auto& t : texte) EXPECT_EQ(s.text(t[0]), t[1]) << t[0];
  EXPECT_EQ(c.Combo1[2]->text(), "V9");
  EXPECT_EQ(c.Combo1[8]->text(), "POPESCU");
  EXPECT_EQ(c.Combo1[50]->text(), "AGENTIA NORD");
  EXPECT_EQ(c.Combo2->text(), "EURO");  // the price comes up in euros, whatever else is stored
  EXPECT_EQ(c.Combo3->text(), QString::fromUtf8("EURO/m²"));
  EXPECT_EQ(c.Check3->value(), 0);
  EXPECT_EQ(c.Check1[12]->value(), 0);
  EXPECT_EQ(c.Check1[13]->value(), 1);
  EXPECT_TRUE(c.Check1[12]->isEnabled());
  // The stored order differs from the list's: both zones are found, the first ticked is current.
  EXPECT_EQ(Set::bifate(c.List1[3]), (QList<int>{2, 3}));
  EXPECT_EQ(c.List1[3]->listIndex(), 2);
  EXPECT_EQ(Set::bifate(c.List1[9]), QList<int>{1});
  EXPECT_EQ(Set::bifate(c.List1[11]), (QList<int>{1, 2}));  // "Apa" matches APA in upper case
  EXPECT_EQ(Set::bifate(c.List1[0]), QList<int>{});
}

TEST(RecordFieldLoading, PriceFloorFlagAndAgentCases) {
  const struct {
    const char* caz;
    std::map<int, QVariant> valori;
    const char* pret;
    const char* moneda;  // "" for none chosen
    const char* pretMp;
    const char* unitate;
    const char* etaj;
    int intermediar;
    int anulare, tranzactionare;
    const char* agent;
  } cases[] = {
      {"euro and floor", {{22, 12500}, {20, 50000}, {15, 4}, {28, "DA"}, {29, "nu"}, {24, "<IONESCU>"}},
       "12500", "EURO", "", "", "4", 0, 1, 0, "IONESCU"},
      {"any price", {{22, -1}, {38, -1}, {15, -1}, {24, "<orice>"}}, "", "<ORICE>", "", "<ORICE>", "", 1, 0, 0, "<ORICE>"},
      {"no price", {{22, 0}, {38, 0}, {15, 0}, {29, QVariant()}}, "", "", "", "", "0", 0, 0, 0, ""},
      {"lei only", {{20, 5000}, {36, 12.5}, {28, "nu"}, {29, "DA"}}, "5000", "LEI", "12.5", "LEI/m²", "", 0, 0, 1, ""},
      {"text -1.00 per m2", {{38, "-1.00"}, {24, "<ionescu>"}}, "", "", "", "", "", 0, 0, 0, "IONESCU"},
      {"both flags", {{28, "DA"}, {29, "DA"}}, "", "", "", "", "", 0, 0, 1, ""},  // they exclude each other
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.caz);
    Set s;
    s.campuri->incarca_inregistrare(rand(k.valori));
    RecordFieldSet& c = *s.campuri;
    EXPECT_EQ(s.text("txtFields(23)"), k.pret);
    EXPECT_EQ(c.Combo2->text(), k.moneda);
    EXPECT_EQ(c.Combo2->listIndex() < 0, QString(k.moneda).isEmpty());
    EXPECT_EQ(s.text("txtFields(3)"), k.pretMp);
    EXPECT_EQ(c.Combo3->text(), QString::fromUtf8(k.unitate));
    EXPECT_EQ(s.text("txtFields(14)"), k.etaj);
    EXPECT_EQ(c.Check3->value(), k.intermediar);
    EXPECT_EQ(c.Check1[12]->value(), k.anulare);
    EXPECT_EQ(c.Check1[13]->value(), k.tranzactionare);
    EXPECT_EQ(c.Combo1[8]->text(), k.agent);
  }
}

TEST(RecordFieldLoading, MissingDateEmptiesThePicker) {
  Set s;
  s.campuri->incarca_inregistrare(rand({{1, QDate(2024, 3, 1)}}));
  s.campuri->incarca_inregistrare(rand({{2, "FARA DATA"}}));
  EXPECT_FALSE(s.campuri->DTPicker1->value().has_value());
}

TEST(RecordFieldLoading, DecoderOnTheListItself) {
  Set s;
  ui::ListBox* zona = s.campuri->List1[3];
  zona->setChecked(1, true);
  zona->setListIndex(1);
  // A value that names no item leaves the list as it was.
  RecordFieldSet::bifeaza_lista(zona, " <> ");
  EXPECT_EQ(Set::bifate(zona), QList<int>{1});
  EXPECT_EQ(zona->listCount(), 4);
  EXPECT_EQ(zona->listIndex(), 1);
  // Ticks are only added; a partial text ticks no item it is part of: what the list lacks
  // is the record's own item, added at the end.
  RecordFieldSet::bifeaza_lista(zona, "<TIT><DRUMUL TABEREI><NICAIERI>");
  EXPECT_EQ(Set::bifate(zona), (QList<int>{1, 3, 4, 5}));
  EXPECT_EQ(zona->list(4), "TIT");
  EXPECT_EQ(zona->list(5), "NICAIERI");
  EXPECT_EQ(zona->listIndex(), 1);
  // The any-value item stands alone and the current item stays.
  RecordFieldSet::bifeaza_lista(zona, "<orice>");
  EXPECT_EQ(Set::bifate(zona), QList<int>{0});
  EXPECT_EQ(zona->listIndex(), 1);
  EXPECT_TRUE(zona->isVisibleTo(s.panou));
}

// A list value an older program or another tool wrote without its brackets, or with
// blanks about them, in any letter case, is shown as the item it names: the list's own
// item ticked, or the record's own item added; the agent so too.
TEST(RecordFieldLoading, ValuesWithoutBracketsOrWithBlanksAreShown) {
  const QStringList zone = {"<ORICE>", "MILITARI", "TITAN", "DRUMUL TABEREI"};
  const struct {
    const char* stocat;
    QStringList bifate;
    QStringList adaugate;
  } cases[] = {
      {"TOMIS I", {"TOMIS I"}, {"TOMIS I"}},
      {"titan", {"TITAN"}, {}},
      {"<TOMIS I> ", {"TOMIS I"}, {"TOMIS I"}},
      {" <drumul taberei>", {"DRUMUL TABEREI"}, {}},
      {"<TITAN> <TOMIS I>", {"TITAN", "TOMIS I"}, {"TOMIS I"}},
      {" <orice> ", {"<ORICE>"}, {}},
      {"<>", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stocat);
    Set s;
    s.campuri->incarca_inregistrare(rand({{9, c.stocat}, {24, " <popescu> "}}));
    EXPECT_EQ(testing_support::listItems(s.campuri->List1[3]), zone + c.adaugate);
    EXPECT_EQ(testing_support::tickedItems(s.campuri->List1[3]), c.bifate);
    EXPECT_EQ(s.campuri->Combo1[8]->text(), "POPESCU");
    EXPECT_EQ(s.campuri->Combo1[8]->listCount(), 3);
  }
}

// A record whose values its lists lack (a street taken out of the street list since, an
// agent no longer in the agents' list, a county older than the list): each is shown ticked
// or chosen and is read back by a save like any other; the reset takes those items away
// and leaves the lists' own.
TEST(RecordFieldLoading, ValuesTheListsLackAreShownAndGoWithTheReset) {
  Set s;
  RecordFieldSet& c = *s.campuri;
  const QStringList zone = {"<ORICE>", "MILITARI", "TITAN", "DRUMUL TABEREI"};
  using testing_support::listItems;
  const RandInregistrare inregistrare = rand({{7, "<BUCURESTI>"},
                                              {9, "<TITAN><CALEA GIULESTI-SARULESTI, LANGA DEPOUL VECHI>"},
                                              {24, "<VASILESCU ANA-MARIA>"},
                                              {26, "<agentia sud>"}});
  for (int incarcare = 1; incarcare <= 2; ++incarcare) {
    SCOPED_TRACE(incarcare);
    c.incarca_inregistrare(inregistrare);
    EXPECT_EQ(listItems(c.List1[3]), zone + QStringList{"CALEA GIULESTI-SARULESTI, LANGA DEPOUL VECHI"});
    EXPECT_EQ(Set::bifate(c.List1[3]), (QList<int>{2, 4}));
    EXPECT_EQ(listItems(c.List1[0]), QStringList{"BUCURESTI"});
    EXPECT_EQ(Set::bifate(c.List1[0]), QList<int>{0});
    EXPECT_EQ(c.List1[0]->listIndex(), 0);
    EXPECT_EQ(c.Combo1[8]->text(), "VASILESCU ANA-MARIA");
    EXPECT_EQ(c.Combo1[8]->listCount(), 4);
    EXPECT_EQ(c.Combo1[50]->text(), "AGENTIA SUD") << "found in the list whatever its letter case";
    EXPECT_EQ(c.Combo1[50]->listCount(), 2);
    bool expand_lista = true;
    c.debifeaza_liste(expand_lista);
    EXPECT_EQ(listItems(c.List1[3]), zone);
    EXPECT_EQ(Set::bifate(c.List1[3]), QList<int>{});
    EXPECT_EQ(listItems(c.List1[0]), QStringList{});
    EXPECT_EQ(listItems(c.Combo1[8]), (QStringList{"<ORICE>", "POPESCU", "IONESCU"}));
    EXPECT_EQ(c.Combo1[8]->listIndex(), -1);
    EXPECT_EQ(listItems(c.Combo1[50]), (QStringList{"AGENTIA NORD", "AGENTIA SUD"}));
    EXPECT_TRUE(expand_lista);
    c.Combo1[50]->setListIndex(-1);
  }
}

TEST(RecordFieldLoading, StateColoursOnCaptionOrBackground) {
  const qint64 fereastra = 0x80000005;
  Set panou;
  panou.campuri->incarca_inregistrare(rand({}));
  EXPECT_EQ(panou.campuri->Check1[12]->property("tx_foreColor").toLongLong(), fereastra);
  RecordFieldSet::Setari detaliu;
  detaliu.culoriPeFundal = true;
  Set fereastra7(detaliu);
  fereastra7.campuri->incarca_inregistrare(rand({}));
  EXPECT_EQ(fereastra7.campuri->Check1[13]->property("tx_backColor").toLongLong(), fereastra);
}
