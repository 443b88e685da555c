// The save of the record detail window (salveaza_inregistrarea) on a window that holds the
// record's field set and picture strip as Form7 does: the question, the checks with their
// messages and focus, the stored forms, the pictures, a failed save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>

#include "data/program_state.h"
#include "data/record_field_set.h"
#include "detail/detail_window.h"
#include "images/picture_files.h"
#include "images/picture_strip.h"
#include "platform/ui/form.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "rates/rates_window.h"
#include "support/database_faults.h"
#include "support/fixture.h"

namespace ui = platform::ui;

namespace {

using testing_support::u;

// The detail window's panel: the field set and the picture strip.
class DetailPanel : public ui::Form {
 public:
  // The order matters: the field set is built inside Frame0, and the strip needs one of the set's
  // frames and the status bar, so it comes last. It also gets the address of cdl, which as a
  // member exists before this body runs.
  DetailPanel() {
    Frame0 = ui::create<ui::Frame>(client(), "Frame0");
    ui::move(Frame0, 0, 0, 15000, 6000);
    RecordFieldSet::Setari setari;
    setari.culoriPeFundal = true;
    setari.listeActive = [] { return false; };  // the tests tick lists as a load does
    Campuri = new RecordFieldSet(this, Frame0, setari);
    StatusBar1 = ui::create<ui::StatusBar>(this, "StatusBar1");
    setStatusBar(StatusBar1);
    StatusBar1->addPanel(3000);
    Imagini = new PictureStrip(this, Campuri->Frame[4], PictureStrip::asezareForm7(),
                               {PictureStrip::filtruImagini(), [] { return true; }, StatusBar1, &cdl, true});
  }
  ui::Frame* Frame0;
  RecordFieldSet* Campuri;
  ui::StatusBar* StatusBar1;
  ui::CommonDialog cdl;
  PictureStrip* Imagini;
};

class DetailSaveTest : public testing_support::SystemTest {
 protected:
  DetailSaveTest() {
    utilizator_curent = "admin";
    cale_imagini = folder.path() + "/imagini/";
    ui::setScreenSizeForTests(QSize(1280, 1024));
  }
  ~DetailSaveTest() override {
    boxes.clearShown();
    if (ui::isLoaded<DetailPanel>()) ui::unload<DetailPanel>();
    ui::processEvents();
    ui::setScreenSizeForTests(QSize());
  }
  qlonglong idOf(const QString& cod) { return testing_support::scalar(folder, "select ID from vanzari where cod = ?", {cod}).toLongLong(); }
  QVariant value(const QString& sql, const QVariantList& params = {}) { return testing_support::scalar(folder, sql, params); }
  // The window on the offer V1, as the loader leaves it.
  DetailPanel& open() {
    DetailPanel& f = ui::form<DetailPanel>();
    f.show();
    ui::activate(&f);
    for (const char* o : {"<ORICE>", "VANZARE", "INCHIRIERE"}) f.Campuri->List1[9]->addItem(o);
    // Item 1, VANZARE, is ticked because a save without an option is refused.
    f.Campuri->List1[9]->setChecked(1, true);
    // Items of 300 characters, over the limit of 255 that the save checks for localities; left
    // unticked, they stay out of the way until the last check case ticks them.
    f.Campuri->List1[1]->addItem(QString(300, u'L'));
    f.Campuri->List1[10]->addItem(QString(300, u'S'));
    f.Campuri->DTPicker1->setValue(testing_support::sampleDay());
    f.Campuri->Combo1[2]->setText("V1");
    return f;
  }
  bool save(DetailPanel& f, IntrebareSalvare q = {true, "V1", "ION POP"}) {
    // The ID is looked up by the stored code V1, not by the code box, so a test may change the box
    // and still aim at the same record.
    return salveaza_inregistrarea(f, f.Imagini, idOf("V1"), "vanzari", q, nullptr);
  }
  static void setText(DetailPanel& f, int box, const QString& t) { RecordFieldSet::setText(f.Campuri->txtFields.at(box), t); }
};

}  // namespace

TEST_F(DetailSaveTest, TheQuestionNamesTheBrowsersRowAndNoChangesNothing) {
  // The flag picks the wording for an offer or a request. An offer is named by its code and a
  // request by its client, so the first case leaves "ABC" out; with an empty name the text falls
  // back to "selectate".
  const struct {
    IntrebareSalvare q;
    const char* text;
  } cases[] = {
      {{true, "AP12", "ABC"}, "Confirmati modificarea ofertei cu codul 'AP12'?"},
      {{false, "", "ABC"}, "Confirmati modificarea cererii clientului 'ABC'?"},
      {{false, "", ""}, "Confirmati modificarea cererii selectate?"},
      {{true, "", ""}, "Confirmati modificarea ofertei selectate?"},
  };
  DetailPanel& f = open();
  setText(f, 0, "altul");
  for (const auto& c : cases) {
    boxes.expect(u(c.text), platform::vbNo, "INFO");
    EXPECT_FALSE(save(f, c.q));
  }
  // The refusal is the one box expected here: the account is checked before the question is asked.
  utilizator_curent = "user";
  boxes.expect(u("Contul de 'user' nu permite modificarea bazei de date!"), platform::vbOK, "STOP");
  EXPECT_FALSE(save(f));
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(value("select Client from vanzari where cod = 'V1'"), "ION POP");
}

TEST_F(DetailSaveTest, EveryCheckStopsTheSaveWithItsMessageAndFocus) {
  const struct {
    const char* name;
    // Each setup spoils the valid state that open() leaves, so the message and the focus can be
    // tied to one check.
    std::function<void(DetailPanel&)> setup;
    const char* message;
    const char* title;
    const char* focus;
  } cases[] = {
      {"no date", [](DetailPanel& f) { f.Campuri->DTPicker1->setValue(std::nullopt); }, "Data nu a fost selectatã!",
       "STOP", "DTPicker1"},
      {"no option", [](DetailPanel& f) { f.Campuri->List1[9]->setChecked(1, false); },
       "Nu existã selectatã nici o optiune! Verificã!", "stop", "List1(9)"},
      {"code of another offer", [](DetailPanel& f) { f.Campuri->Combo1[2]->setText("V2"); },
       "Codul 'V2' este deja folosit în baza de date! Vezi data de 01/mar/2024.", "INFO", "Combo1(2)"},
      {"currency without price", [](DetailPanel& f) { f.Campuri->Combo2->setText("LEI"); },
       "Valoarea imobilului nu a fost introdusã!", "STOP", "txtFields(23)"},
      {"floor above levels",
       [](DetailPanel& f) {
         // 5 is above 4, and the focus must go to the floor box, not to the one with the levels.
         setText(f, 14, "5");
         setText(f, 18, "4");
       },
       "Etajul nu poate sã fie superior numãrului de nivele!", "STOP", "txtFields(14)"},
      {"missing rate: no other window",
       [](DetailPanel& f) {
         // The 5 in USD/m² needs the dollar rate of the chosen day, 5 March 2024, for which none
         // is stored. Combo2 at "<ORICE>" counts as no currency chosen, which keeps the check for
         // a missing price from stopping the save first.
         f.Campuri->DTPicker1->setValue(QDate(2024, 3, 5));
         f.Campuri->Combo2->setText("<ORICE>");
         f.Campuri->Combo3->setText(u("USD/m²"));
         setText(f, 3, "5");
       },
       "Cursul din data de 05/mar/2024 pentru dolar nu a fost introdus!", "INFO", "txtFields(3)"},
      {"localities too long",
       [](DetailPanel& f) {
         f.Campuri->List1[10]->setChecked(0, true);  // Tip spatiu: no limit here
         f.Campuri->List1[1]->setChecked(0, true);
       },
       "In câmpul 'LOCALITATE' sunt prea multe selectii!\r\nNumãrul maxim de caractere admis este 255! Verificã "
       "datele introduse!",
       "", "List1(1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DetailPanel& f = open();
    c.setup(f);
    // The question comes first and the checks run after the Yes, so the boxes are expected in that
    // order.
    boxes.expect("Confirmati modificarea ofertei cu codul 'V1'?", platform::vbYes).expect(u(c.message), platform::vbOK, c.title);
    EXPECT_FALSE(save(f));
    EXPECT_EQ(boxes.pending(), 0);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
    // The "missing rate" case moved the date to 5 March, so finding the sample day here shows that
    // the edit was not written.
    EXPECT_EQ(value("select data from vanzari where cod = 'V1'").toDate(), testing_support::sampleDay());
    EXPECT_FALSE(ui::isLoaded<Form4>());
    // open() adds list items at each call; without a fresh window the lists would hold them twice
    // in the next case.
    ui::unload<DetailPanel>();
    ui::processEvents();
  }
}

TEST_F(DetailSaveTest, ASaveStoresTheFormsAndKeepsUnchangedPictures) {
  const qlonglong id = idOf("V1");
  for (const auto& [n, ext] : {std::pair{1, "jpg"}, std::pair{2, "gif"}}) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::green);
    // The format named in the call wins over the extension, so both files hold BMP data under a
    // .jpg and a .gif name.
    ASSERT_TRUE(img.save(cale_imagini + QString("@%1@%2.%3").arg(id).arg(n).arg(ext), "BMP"));
  }
  DetailPanel& f = open();
  f.Imagini->incarca_imagini_oferta(id);
  setText(f, 0, "abc");
  f.Campuri->Check1.at(12)->setValue(1);
  f.Campuri->Combo2->setText("<ORICE>");
  boxes.expect("Confirmati modificarea ofertei cu codul 'V1'?", platform::vbYes);
  ASSERT_TRUE(save(f));
  // Typed "abc" is stored as "ABC", the ticked Check1(12) as "DA", the unticked state as "NU" and
  // the missing price as -1.0. The string ends in "|" because zona is empty text: a null part
  // would make the whole || result null.
  EXPECT_EQ(value("select Client || '|' || anulare || '|' || tranzactionare || '|' || Lei || '|' || zona from vanzari "
                  "where ID = ?",
                  {id}),
            "ABC|DA|NU|-1.0|");
  // These two are expected to be null, not empty text or -1.0.
  EXPECT_FALSE(value("select agent from vanzari where ID = ?", {id}).isValid());
  EXPECT_FALSE(value("select [EURO/m²] from vanzari where ID = ?", {id}).isValid());
  // The pictures unchanged: their files stay as they are.
  EXPECT_EQ(fisiere_imagini_oferta(cale_imagini, id),
            QStringList({QString("@%1@1.jpg").arg(id), QString("@%1@2.gif").arg(id)}));
}

TEST_F(DetailSaveTest, AFailedSaveLosesNothingAndADeletedRecordIsNotWrittenAgain) {
  const qlonglong id = idOf("V1");
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(Qt::green);
  ASSERT_TRUE(img.save(cale_imagini + QString("@%1@1.bmp").arg(id), "BMP"));
  DetailPanel& f = open();
  f.Imagini->incarca_imagini_oferta(id);
  setText(f, 0, "nou");
  {
    // The database is read-only just for this block; the delete further down needs it writable
    // again. Where that state cannot be set up, the failing save is skipped and the checks after
    // the block still hold.
    testing_support::ReadOnlyDatabase ro(folder);
    if (ro.active()) {
      boxes.expect("Confirmati modificarea ofertei cu codul 'V1'?", platform::vbYes)
          .expect(u("Baza de date poate fi numai cititã (fisierul sau folderul ei nu permite scrierea)! "
                    "Modificarea nu a fost salvatã."),
                  platform::vbOK, "STOP");
      EXPECT_FALSE(save(f));
    }
  }
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {id}), "ION POP");
  EXPECT_EQ(fisiere_imagini_oferta(cale_imagini, id), QStringList({QString("@%1@1.bmp").arg(id)}));
  EXPECT_EQ(RecordFieldSet::text(f.Campuri->txtFields.at(0)), "nou");
  // Another workstation deletes the record meanwhile: reported, no row made again.
  ASSERT_EQ(folder.open().execute("delete from vanzari where ID = ?", {id}), 1);
  boxes.expect("Confirmati modificarea ofertei cu codul 'V1'?", platform::vbYes)
      .expect(u("Inregistrarea nu mai existã în baza de date! Modificarea nu a fost salvatã."), platform::vbOK, "STOP");
  // save() would look the ID up by the code V1, which is gone with its row, so the known ID is
  // passed directly.
  EXPECT_FALSE(salveaza_inregistrarea(f, f.Imagini, id, "vanzari", {true, "V1", ""}, nullptr));
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(value("select count(*) from vanzari where ID = ?", {id}).toInt(), 0);
  // The refused save leaves the picture file alone too, although its row is gone.
  EXPECT_EQ(fisiere_imagini_oferta(cale_imagini, id), QStringList({QString("@%1@1.bmp").arg(id)}));
}
