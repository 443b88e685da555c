// Two workstations on offer A147 and its twelve pictures, each with the offer loaded in a
// window of its own and a connection of its own: the offers window's entry panel (Form1)
// and the record detail window (Form7). One adds three pictures and saves; the other then
// changes only the client (and drops one picture of its own) and saves: the three new
// files stay, for that save removes only files its window listed and its user removed.
#include <QImage>

#include "data/field_list_window.h"
#include "data/record_field_set.h"
#include "detail/detail_browser_fixture.h"
#include "images/picture_files.h"
#include "images/picture_strip.h"
#include "offers/offers_window.h"
#include "offers/record_operations_support.h"
#include "support/dialog_script.h"

using namespace detail_test;
using platform::ui::DialogKind;

namespace {

class PicturesOfTwoWorkstations : public BrowserDetailTest {
 protected:
  PicturesOfTwoWorkstations() {
    platform::db::Database db = folder.open();
    id = testing_support::insertOffer(
        db, "vanzari",
        {{"data", testing_support::sampleDay()},
         {"Client", "POPESCU MARIA-ALEXANDRA"},
         {"Tel client", "0722.123.456"},
         {"Optiune", "<VANZARE>"},
         {"imobil", "<APARTAMENT>"},
         {"cod", "A147"},
         {"zona", "<TITAN>"},
         {"strada", "<BRAILEI>"},
         {"adresa", "BL. 14, SC. B, AP. 37, ET. 4, LANGA PARCUL IOR"},
         {"Camere", "<3>"},
         {"Suprafata", 74.5},
         {"etaj", 4},
         {"nivele", 10},
         {"EURO", 96500.0},
         {"agent", "<POPESCU>"},
         {"observatii", "BLOC REABILITAT TERMIC, CENTRALA PROPRIE, PARCARE ADMINISTRATA DE ASOCIATIE"},
         // Lists left empty, as the program stores them.
         {"Judet", ""},
         {"localitatea", ""},
         {"confort", ""},
         {"structura", ""},
         {"utilitati", ""},
         {"informatia", ""},
         {"Tip spatiu", ""},
         {"Tip teren", ""}});
    EXPECT_GT(id, 0);
    for (int k = 1; k <= 12; ++k) picture(cale_imagini + numeFisier(k), k);
    QDir(folder.path()).mkpath("poze");
  }
  ~PicturesOfTwoWorkstations() override {
    boxes.clearShown();
    for (const char* n : {"Form5", "Form1"})
      for (ui::Form* f : ui::loadedForms())
        if (QLatin1String(f->metaObject()->className()) == QLatin1String(n)) f->unload();
    ui::processEvents();
  }

  QString numeFisier(int k) const { return QStringLiteral("@%1@%2.bmp").arg(id).arg(k); }
  // The names of the offer's picture files, by their running numbers.
  QString fisiere(std::initializer_list<int> numere) const {
    QStringList out;
    for (int k : numere) out << numeFisier(k);
    return out.join(' ');
  }
  QString peDisc() const { return fisiere_imagini_oferta(cale_imagini, id).join(' '); }
  static void picture(const QString& path, int k) {
    QImage img(6, 6, QImage::Format_RGB32);
    img.fill(QColor(15 * k, 255 - 15 * k, 90));
    ASSERT_TRUE(img.save(path, "BMP"));
  }
  // Three pictures picked from a folder of photos with "Imagine".
  void adaugaTrei(PictureStrip& banda) {
    for (int k = 13; k <= 15; ++k) {
      const QString poza = folder.path() + QStringLiteral("/poze/camera %1.bmp").arg(k);
      picture(poza, k);
      dialogs.expectFile(DialogKind::Open, poza);
      ASSERT_TRUE(ui::click(banda.Command5));
    }
  }

  // Form1 on the sample day, A147 taken from its grid into the entry panel.
  Form1& panou() {
    ui::form<MainFrame>().show();
    Form1& f = ui::form<Form1>();
    EXPECT_TRUE(testing_support::waitForFieldListSave());
    tabel_intrare_date = "vanzari";
    f.DTPicker1->setValue(testing_support::sampleDay());
    f.show();
    // Its user clicks the panel: the main window, which the detail window's workstation
    // left on the disabled browser, is active on Form1.
    ui::activate(&f);
    f.intrari_datex();
    record_operations_test::fillPanelLists(f);
    int rand = -1;
    for (int r = 0; r < f.TDBGrid1->rowCount(); ++r)
      if (f.TDBGrid1->column("cod")->cellText(r) == "A147") rand = r;
    EXPECT_GE(rand, 0);
    f.TDBGrid1->clickCell(rand, 1);
    EXPECT_TRUE(ui::chooseMenuItem(f.xprel));
    // The click's own follow-up (the row taken again a moment later) is over before the
    // other workstation does anything.
    EXPECT_TRUE(testing_support::waitUntil([&f] { return !f.Timer4->isEnabled(); }));
    EXPECT_EQ(f.Imagini->cai_sursa().size(), 12);
    return f;
  }
  // Form7 opened from the browser on A147.
  Form7& detaliu() {
    // The street list as the login fills it (the browser's set-up fills the others).
    ui::ListBox* strazi = ui::form<Form7>().List1[4];
    if (strazi->listCount() == 0)
      for (const char* s : {"<ORICE>", "BRAILEI"}) strazi->addItem(s);
    browser("vanzari", "cod = 'A147'", "A147");
    Form7& f = opened();
    EXPECT_EQ(f.Imagini->cai_sursa().size(), 12);
    return f;
  }
  void salveazaPanou(Form1& f) {
    boxes.expect("Confirmati modificarea ofertei cu codul 'A147'?", platform::vbYes, "INFO");
    ASSERT_TRUE(ui::chooseMenuItem(f.xxxmod));
    EXPECT_EQ(boxes.pending(), 0);
  }
  void salveazaDetaliu(Form7& f) {
    boxes.expect("Confirmati modificarea ofertei cu codul 'A147'?", platform::vbYes, "INFO");
    f.Command3->click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(f.visible()) << "saved and closed";
    EXPECT_TRUE(browserBack());
  }

  qlonglong id = -1;
  testing_support::DialogScript dialogs;
};

}  // namespace

TEST_F(PicturesOfTwoWorkstations, TheDetailWindowKeepsThePicturesThePanelAddedMeanwhile) {
  Form7& statie2 = detaliu();
  Form1& statie1 = panou();

  adaugaTrei(*statie1.Imagini);
  salveazaPanou(statie1);
  ASSERT_EQ(peDisc(), fisiere({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));

  setText(statie2, 0, "POPESCU MARIA");
  salveazaDetaliu(statie2);
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {id}), "POPESCU MARIA");
  EXPECT_EQ(peDisc(), fisiere({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}))
      << "the other workstation's three pictures stay";
}

TEST_F(PicturesOfTwoWorkstations, ThePanelKeepsThePicturesTheDetailWindowAddedMeanwhile) {
  Form1& statie2 = panou();
  Form7& statie1 = detaliu();

  adaugaTrei(*statie1.Imagini);
  salveazaDetaliu(statie1);
  ASSERT_EQ(peDisc(), fisiere({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));

  // The client changed and the fourth picture dropped: its file goes, no other.
  ui::activate(&statie2);
  RecordFieldSet::setText(statie2.Campuri->txtFields.at(0), "POPESCU MARIA");
  statie2.Imagini->anulare_img_load(statie2.Imagini->indexuri().at(4));
  salveazaPanou(statie2);
  EXPECT_EQ(value("select Client from vanzari where ID = ?", {id}), "POPESCU MARIA");
  EXPECT_EQ(peDisc(), fisiere({1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}))
      << "the picture its user dropped goes; the other workstation's three stay";
}
