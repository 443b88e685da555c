// Form2: the current row of grid 1 handed to the record detail window (Form7) and to the
// picture window (Form14), and the detailed view of grid 1 (the criteria panel hidden,
// the grid in its place). None of them changes the database.
#include "browser/browser_window.h"
#include "data/location.h"
#include "data/record_loading.h"
#include "detail/detail_window.h"
#include "images/picture_viewer.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keyboard_after_command.h"

namespace ui = platform::ui;
using platform::ui::vbNormal;

namespace {

}  // namespace

void Form2::xpre2_Click() {  // "Preluare date pentru modificare"
  if (!conexiune_stabilita()) return;
  if (detaliu_deschis() || !Data1->recordset().hasRows() || xcor->isItemChecked()) return;
  // The wait frame under the criteria panel's place while the record loads; the load
  // hides it again.
  ui::setTop(Frame5, ui::top(Frame3) + ui::height(Frame3) + 50);
  Frame5->setVisible(true);
  Frame5->repaint();
  ui::form<Form7>().setState(vbNormal);
  arata_detaliul();
}

void Form2::xxxnrimgz_Click() {  // "Imagini"
  if (detaliu_deschis()) return;
  if (!conexiune_stabilita()) return;
  Form14& f14 = ui::form<Form14>();
  f14.show();
}

void Form2::xdet_Click() {  // "Detaliere"
  if (detaliu_deschis()) return;
  platform::db::Recordset& rs = Data1->recordset();
  const std::optional<qlonglong> id = id_inregistrare(rs);
  if (!xdet->isItemChecked()) {
    Frame7->setVisible(false);
    Frame7->repaint();
    Frame3->setVisible(false);
    Frame3->repaint();
    repaint();
    xdet->setItemChecked(true);
    Check3->setValue(1);
    TDBGrid1->repaint();
  } else {
    xdet->setItemChecked(false);
    Check3->setValue(0);
    Frame3->setVisible(true);
    Frame3->repaint();
    repaint();
  }
  Form_Resize();
  ui::leaveKeyboardAt(TDBGrid1);
  if (!Data1->recordset().hasRows()) return;
  rs.moveFirst();
  if (id && !rs.findFirst({rs.fieldName(0), *id})) rs.moveFirst();
}
