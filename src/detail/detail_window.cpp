// Form7: construction (the shared field set in Frame0, the picture strip, the status bar)
// and the loading of the browser's current row (prel).
#include "detail/detail_window.h"

#include <algorithm>

#include "browser/browser_window.h"
#include "data/database_failure.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/record_loading.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keyboard_after_command.h"

namespace ui = platform::ui;

namespace {
constexpr double kLatimePanou = 11364;
constexpr double kInaltimePanou = 5328;
}  // namespace

Form7::Form7() {
  setCaption(QStringLiteral("Detaliere date ..."));
  Frame0 = ui::create<ui::Frame>(client(), QStringLiteral("Frame0"));
  Frame0->setBorder(false);
  ui::move(Frame0, 0, 0, kLatimePanou, kInaltimePanou);
  // Every control of the panel in Arial bold, 7.5 points unless named below.
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPointSizeF(7.5);
  Frame0->setFont(font);
  Frame0->setVisible(false);
  // The panel's frames start at its top edge: its caption (the client's name, set as the
  // client box changes) is kept but not drawn over them.
  Frame0->setCaptionDrawn(false);

  RecordFieldSet::Setari setari;
  setari.culoriPeFundal = true;
  setari.culoriLaFocus = false;
  setari.deschideCursuri = false;
  setari.agentiDupaPret = false;
  setari.baraStare = [this] { return StatusBar1; };
  setari.tabel = [] { return ui::isLoaded<Form2>() ? ui::form<Form2>().tabel_nume : QString(); };
  // The currency choosers show the stored prices of the row loaded.
  setari.valoareRand = [this](int coloana) -> std::optional<QVariant> {
    if (coloana < 0 || coloana >= static_cast<int>(rand_preluat.size())) return std::nullopt;
    return rand_preluat.at(static_cast<size_t>(coloana));
  };
  setari.listeActive = [this] { return expand_lista; };
  setari.indicatiiCombo1 = false;
  setari.intervalTelefon = 500;
  setari.prefixParitate = QStringLiteral("EURO/USD = ");
  setari.bifaPeListaDeschisaAltfelRamane = true;
  setari.optiuneDebifeazaMereu = true;
  setari.inaltimeClicDreapta = inaltime_clic_dreapta_detaliu;
  Campuri = new RecordFieldSet(this, Frame0, setari);
  DTPicker1 = Campuri->DTPicker1;
  for (int i = 0; i < 13; ++i) List1[i] = Campuri->List1[i];
  // Until their first collapse the location lists stand 264 twips high, the rooms 276.
  for (int i : {0, 1, 3, 4}) ui::setHeight(List1[i], 264);
  ui::setHeight(List1[8], 276);
  Combo1 = Campuri->Combo1;
  for (QWidget* w : Frame0->findChildren<QWidget*>()) w->setFont(font);
  const auto marime = [](QWidget* w, double puncte) {
    QFont f = w->font();
    f.setPointSizeF(puncte);
    w->setFont(f);
  };
  marime(DTPicker1, 9);
  marime(Combo1.at(8), 6.75);
  marime(Combo1.at(50), 6.75);
  marime(Campuri->Label1, 12);
  marime(Campuri->Frame.at(6), 9.75);

  StatusBar1 = ui::create<ui::StatusBar>(this, QStringLiteral("StatusBar1"));
  QFont fontBara(QStringLiteral("Verdana"));
  fontBara.setBold(true);
  fontBara.setPointSizeF(6.75);
  StatusBar1->setFont(fontBara);
  setStatusBar(StatusBar1);
  StatusBar1->addPanel(6000);
  StatusBar1->addPanel(5000);
  Imagini = new PictureStrip(this, Campuri->Frame[4], PictureStrip::asezareForm7(),
                             {PictureStrip::filtruImagini(),
                              [] {
                                return ui::isLoaded<Form2>() &&
                                       ui::form<Form2>().tabel_nume.toLower() == QLatin1String("vanzari");
                              },
                              StatusBar1, &cdl, true});
  meniu_campuri_predefinite();
  // The window as wide as most of the screen, its panel in three columns by that width.
  ui::setWidth(this, ui::screenWidth() * 0.955);
  reasezare_obiecte_form1();
  double dreapta = kLatimePanou;
  for (const auto& [i, cadru] : Campuri->Frame)
    if (cadru->parentWidget() == Frame0) dreapta = std::max(dreapta, ui::left(cadru) + ui::width(cadru));
  ui::setWidth(Frame0, std::max(dreapta + 100, ui::screenWidth()));
  construieste_comenzi();
  Form_Resize();
}

void Form7::prel() {
  if (!ui::isLoaded<Form2>()) return;
  if (const std::optional<RandInregistrare> rand = rand_curent(ui::form<Form2>().Data1->recordset())) incarca_rand(*rand);
}

void Form7::reincarca_inregistrarea() {
  if (!ui::isLoaded<Form2>()) return;
  const QString tabel = ui::form<Form2>().tabel_nume.toLower();
  if (tabel != QLatin1String("vanzari") && tabel != QLatin1String("cumparari")) return;
  platform::db::Database db;
  if (!deschide_bd(db)) {
    raporteaza_citire_esuata(db.lastError());
    return;
  }
  platform::db::Recordset rs =
      db.openRecordset(QStringLiteral("select * from ") + tabel + QStringLiteral(" where ID = ?"), {my_id_x.toLongLong()});
  const std::optional<RandInregistrare> rand = rand_curent(rs);
  rs.close();
  db.close();
  if (!rand) return;
  Command2x_Click();
  incarca_rand(*rand);
  // The browser's grid shows the old values: it is read again when the window closes.
  verif_daca_am_sters_delete = true;
}

void Form7::incarca_rand(const std::vector<QVariant>& rand) {
  Form2& browser = ui::form<Form2>();
  expand_lista = false;
  my_id_x = text_camp(rand.at(0));
  rand_preluat = rand;
  Campuri->incarca_inregistrare(rand);

  if (browser.tabel_nume.toLower() == QLatin1String("vanzari")) {
    Imagini->incarca_imagini_oferta(rand.at(0).toLongLong(), [&](int k, int n) {
      browser.Label1->setCaption(QStringLiteral("Asteptati! Preluare imagine %1/%2").arg(k).arg(n));
      browser.Label1->repaint();
      browser.repaint();
    });
  }
  Frame0->setVisible(true);
  repaint();
  // Each list shows its first ticked item.
  for (ui::ListBox* l : List1) {
    l->setListIndex(-1);
    for (int i = 0; i < l->listCount(); ++i)
      if (l->isChecked(i)) {
        l->setListIndex(i);
        break;
      }
  }
  browser.Frame5->setVisible(false);
  browser.Frame5->repaint();
  browser.Label1->setCaption(QStringLiteral("Asteptati! Procesare date..."));
  browser.Label1->repaint();
  if (visible()) ui::leaveKeyboardAt(Combo1.at(2));
  expand_lista = true;
}
