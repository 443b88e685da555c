// Form1: loading the grid's current row into the entry panel (preluare_date). The fields
// follow the shared field set's rules (RecordFieldSet::incarca_inregistrare); the window
// adds its own part: the wait text, the pictures of an offer, the menus and toolbar of a
// loaded record.
#include "data/program_state.h"
#include "data/record_loading.h"
#include "offers/offers_window.h"

namespace ui = platform::ui;

void Form1::preluare_date() {
  const std::optional<RandInregistrare> rand = rand_curent(Data4->recordset());
  if (!rand) return;
  const auto stare = [this](const QString& text) {
    StatusBar1->setPanelText(2, text);
    StatusBar1->panel(2)->repaint();
  };
  const QString inainte = StatusBar1->panelText(2);
  stare(QStringLiteral("Asteptati! Procesare date..."));
  expand_lista = false;
  if (ui::MenuItem* m = findMenuItem(QStringLiteral("xxxmod"))) m->setVisible(true);

  // Modify writes this record, wherever the grid's cursor goes meanwhile; the choosers'
  // rules read it while the fields are filled.
  id_preluat = rand->at(0).toLongLong();
  rand_preluat = *rand;
  Campuri->incarca_inregistrare(*rand);
  Frame0->repaint();
  repaint();

  if (tabel_intrare_date.toLower() == QLatin1String("vanzari")) {
    Imagini->incarca_imagini_oferta(rand->at(0).toLongLong(), [&](int k, int n) {
      stare(QStringLiteral("Asteptati! Preluare imagine %1/%2").arg(k).arg(n));
    });
  }
  repaint();
  pot_sa_modific = true;
  if (ui::MenuItem* m = findMenuItem(QStringLiteral("xxrap"))) m->setEnabled(true);
  // The toolbar offers modify and delete in place of add.
  for (int i : {1, 2, 3})
    if (QAction* b = asxToolbar2->button(i)) b->setVisible(i != 1);
  stare(inainte);
  ui::leaveKeyboardAt(DTPicker1);
  expand_lista = true;
}
