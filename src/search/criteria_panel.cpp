// The criteria panel of the browser: its controls and their layout. The criteria's own
// behaviour (inputs, value lists, ranges) is not built yet: the panel holds the criteria
// boxes and lists that the lookup-list load fills, stacked one under the other.
#include <QFrame>
#include <QStyle>

#include "browser/browser_window.h"
#include "data/program_state.h"
#include "platform/ui/geometry.h"

using namespace platform::ui;
namespace ui = platform::ui;

void Form2::construieste_panou_criterii() {
  Frame3 = ui::create<Frame>(Picture22, "Frame3");
  Frame3->setBorder(false);
  ui::move(Frame3, 0, 850, 15000, 3000);
  asxToolbar2 = ui::create<ToolBar>(Frame3, "asxToolbar2");
  asxToolbar2->setOrientation(Qt::Vertical);
  ui::move(asxToolbar2, 15, 90, 480, 2800);  // room for its five shown buttons
  // Picture buttons with a tool tip, two with a caption (hidden at first).
  const struct {
    const char* caption;
    const char* tip;
    bool visible;
    QStyle::StandardPixmap picture;
  } butoane[] = {
      {"", "Cãutare", true, QStyle::SP_FileDialogContentsView},
      {"Potrivire tranzactii", "", false, QStyle::SP_CustomBase},
      {"", "Anulare", true, QStyle::SP_DialogCancelButton},
      {"", "Curs valutar", true, QStyle::SP_FileDialogInfoView},
      {"Raport periodic", "", false, QStyle::SP_CustomBase},
      {"", "Intrãri cereri", true, QStyle::SP_FileDialogNewFolder},
      {"", "Intrãri oferte", true, QStyle::SP_FileIcon},
  };
  for (const auto& b : butoane) {
    const QIcon icon = b.picture == QStyle::SP_CustomBase ? QIcon() : style()->standardIcon(b.picture);
    const int i = asxToolbar2->addButton(QString::fromUtf8(b.caption), QString::fromUtf8(b.tip), icon);
    asxToolbar2->button(i)->setVisible(b.visible);
  }
  connect(asxToolbar2, &ToolBar::ButtonClick, this, &Form2::asxToolbar2_ButtonClick);

  const int criteria[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20, 21, 22};
  for (int i : criteria) {
    Check1[i] = ui::create<CheckBox>(Frame3, arrayName("Check1", i));
    List3[i] = ui::create<ListBox>(Frame3, arrayName("List3", i));
    List3[i]->setCheckBoxes(true);
  }
  Check1[3]->setText(QStringLiteral("Optiune"));
  List2 = ui::create<ListBox>(Frame3, "List2");
  List2->setCheckBoxes(true);
  DTPicker1 = ui::create<DatePicker>(Frame3, "DTPicker1");
  DTPicker1->setVisible(false);
  Line1xx = ui::create<QFrame>(Frame3, "Line1xx");
  static_cast<QFrame*>(Line1xx)->setFrameShape(QFrame::HLine);
}

void Form2::aranjare() {
  Frame3->setVisible(false);
  // Stacks the criteria right of the toolbar with spatiu_aranjare twips between them.
  const double x = ui::left(asxToolbar2) + ui::width(asxToolbar2) + 100;
  double y = 84;
  for (auto& [i, box] : Check1) {
    ui::move(box, x, y, 3000, 225);
    List3[i]->setVisible(false);
    if (box->value() == 1) {
      ui::move(List3[i], x + 3050, y, 3000, 288);
      List3[i]->setVisible(true);
    }
    y += 225 + spatiu_aranjare;
  }
  List2->setVisible(false);
  ui::setHeight(Frame3, std::max(y, ui::top(asxToolbar2) + ui::height(asxToolbar2)) + 100);
  ui::move(Line1xx, 0, ui::height(Frame3) - 25, ui::width(this), 15);
  // The matching fields under their caption, in the upper half of the main area.
  ui::setTop(List1, ui::top(Label4) + ui::height(Label4) + 50);
  ui::setWidth(List1, ui::width(Label4));
  ui::setHeight(List1, (ui::height(Picture22) - ui::top(List1)) / 2);
  ui::setWidth(Frame4, ui::width(Label4));
  repaint();
  Frame3->repaint();
  Frame3->setVisible(true);
}
