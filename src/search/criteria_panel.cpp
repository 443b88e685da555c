// The criteria panel of the browser (Frame3): its controls with their first state and tab
// order, the click handling of the criteria (inputs usable while a criterion is ticked,
// emptied and locked when it is unticked, the visible-column profile), the layout by
// screen width (criteria_layout.h) and the snapshot the search reads.
#include <QFrame>
#include <QLineEdit>
#include <QIcon>
#include <algorithm>

#include "browser/browser_window.h"
#include "data/command_pictures.h"
#include "data/program_state.h"
#include "platform/ui/keyboard_after_command.h"
#include "platform/ui/geometry.h"
#include "search/criteria_layout.h"

using namespace platform::ui;
namespace ui = platform::ui;

namespace {

const platform::VbColor kFundalPanou(12491593);  // red 73, green 155, blue 190
const platform::VbColor kAlb(16777215);

// The kinds of criteria; the value lists by their List3 index (-1: List2).
const std::map<int, int> kListe = {{3, 9},   {5, 1},   {6, 2},   {7, 3},   {8, 4},   {9, 6},   {16, 11}, {19, 7},
                                   {20, 8},  {23, 5},  {24, -1}, {26, 10}, {45, 22}, {46, 20}, {47, 21}};
const std::map<int, std::pair<int, int>> kIntervale = {{2, {0, 1}},   {12, {2, 3}},   {10, {6, 7}},
                                                       {18, {14, 15}}, {17, {12, 13}}, {11, {8, 9}}};

// The place of each criterion in the tab order (0 first); its inputs follow it.
const std::pair<int, int> kOrdineTab[] = {{3, 0},   {5, 2},   {8, 4},   {9, 6},   {24, 8},  {6, 10},  {7, 12},
                                          {4, 14},  {1, 16},  {19, 18}, {20, 20}, {16, 22}, {18, 24}, {10, 27},
                                          {17, 30}, {22, 33}, {21, 34}, {0, 36},  {26, 38}, {2, 40},  {23, 43},
                                          {12, 45}, {45, 48}, {46, 50}, {47, 52}, {11, 54}};

// The visible-column profiles and their criteria.
QString profil_criteriu(int index) {
  static const std::map<int, const char*> profiluri = {{16, "apt"},   {18, "apt"},   {10, "apt"},  {17, "apt"},
                                                       {22, "apt"},   {19, "apt"},   {20, "apt"},  {26, "teren"},
                                                       {2, "teren"},  {23, "spati"}, {12, "spati"}};
  const auto it = profiluri.find(index);
  return it == profiluri.end() ? QString() : QString::fromLatin1(it->second);
}

// A focus move the window cannot carry out (hidden or disabled target) is skipped.
void focus(QWidget* w) {
  if (w != nullptr && w->isVisible() && w->isEnabled()) ui::leaveKeyboardAt(w);
}

void blocheaza(ComboBox* c, bool on) {
  if (c->lineEdit() != nullptr) c->lineEdit()->setReadOnly(on);
}

}  // namespace

// ---- Construction ----

void Form2::construieste_panou_criterii() {
  Frame3 = ui::create<Frame>(Picture22, "Frame3");
  Frame3->setBorder(false);
  ui::setBackColor(Frame3, kFundalPanou);
  // A frame without border is drawn by its style sheet, which then carries the colour too.
  Frame3->setStyleSheet(Frame3->styleSheet().replace(QStringLiteral("padding: 0px;"),
                                                     QStringLiteral("padding: 0px; background-color: rgb(73, 155, 190);")));
  ui::move(Frame3, 0, 850, 15000, 3000);
  asxToolbar2 = ui::create<ToolBar>(Frame3, "asxToolbar2");
  asxToolbar2->setOrientation(Qt::Vertical);
  ui::move(asxToolbar2, 15, 90, 480, 2800);  // room for its five shown buttons
  // Small pictures: the five buttons stay inside the criteria panel's height.
  asxToolbar2->setIconSize(QSize(16, 16));
  // Picture buttons with a tool tip, two with a caption (hidden at first).
  const struct {
    const char* caption;
    const char* tip;
    bool visible;
    const char* picture;
  } butoane[] = {
      {"", "Cãutare", true, kPozaCautare},
      {"Potrivire tranzactii", "", false, nullptr},
      {"", "Anulare", true, kPozaGolire},
      {"", "Curs valutar", true, kPozaCursValutar},
      {"Raport periodic", "", false, nullptr},
      {"", "Intrãri cereri", true, kPozaIntrariCereri},
      {"", "Intrãri oferte", true, kPozaIntrariOferte},
  };
  for (const auto& b : butoane) {
    const QIcon icon = b.picture ? QIcon::fromTheme(QLatin1String(b.picture)) : QIcon();
    const int i = asxToolbar2->addButton(QString::fromUtf8(b.caption), QString::fromUtf8(b.tip), icon);
    asxToolbar2->button(i)->setVisible(b.visible);
  }
  connect(asxToolbar2, &ToolBar::ButtonClick, this, &Form2::asxToolbar2_ButtonClick);
  construieste_criterii();
}

// The 26 criteria with their inputs, every one unticked: boxes locked and empty, lists,
// the unit and the date disabled.
void Form2::construieste_criterii() {
  for (int i : indecsi_criterii()) {
    auto* c = ui::create<CheckBox>(Frame3, arrayName("Check1", i));
    c->setText(legenda_criteriu(i));
    c->setAutoFillBackground(true);
    ui::setBackColor(c, kFundalPanou);
    ui::setForeColor(c, kAlb);
    ui::move(c, 0, 0, 1800, 225);
    Check1[i] = c;
    connect(c, &CheckBox::Click, this, [this, i] { Check1_Click(i); });
    connect(c, &CheckBox::GotFocus, this, [this, i] { Check1_GotFocus(i); });
  }
  ui::setWidth(Check1[22], 2400);
  ui::move(Check1[45], 0, 0, 1176, 300);
  ui::move(Check1[46], 0, 0, 1404, 300);
  ui::move(Check1[47], 0, 0, 1200, 300);

  for (const auto& [criteriu, k] : kListe) {
    if (k < 0) continue;
    auto* l = ui::create<ListBox>(Frame3, arrayName("List3", k));
    l->setCheckBoxes(true);
    l->setEnabled(false);
    l->setAutoFillBackground(true);
    ui::setBackColor(l, platform::VbColor(0x80000005LL));
    ui::move(l, 0, 0, 2000, 288);
    List3[k] = l;
    connect(l, &ListBox::GotFocus, this, [this, k] { List3_GotFocus(k); });
    connect(l, &ListBox::LostFocus, this, [this, k] { List3_LostFocus(k); });
    connect(l, &ListBox::KeyDown, this, [this, k](int& key, int shift) { List3_KeyDown(k, key, shift); });
    connect(l, &ListBox::MouseDown, this,
            [this, k](int b, int s, double x, double y) { List3_MouseDown(k, b, s, x, y); });
    connect(l, &ListBox::MouseMove, this,
            [this, k](int b, int s, double x, double y) { List3_MouseMove(k, b, s, x, y); });
    connect(l, &ListBox::ItemCheck, this, [this, k](int item) { List3_ItemCheck(k, item); });
  }
  List2 = ui::create<ListBox>(Frame3, "List2");
  List2->setCheckBoxes(true);
  List2->setEnabled(false);
  List2->setAutoFillBackground(true);
  ui::setBackColor(List2, kAlb);
  ui::move(List2, 0, 0, 2000, 288);
  connect(List2, &ListBox::GotFocus, this, &Form2::List2_GotFocus);
  connect(List2, &ListBox::LostFocus, this, &Form2::List2_LostFocus);
  connect(List2, &ListBox::KeyDown, this, &Form2::List2_KeyDown);
  connect(List2, &ListBox::MouseDown, this, &Form2::List2_MouseDown);
  connect(List2, &ListBox::MouseMove, this, &Form2::List2_MouseMove);
  connect(List2, &ListBox::ItemCheck, this, &Form2::List2_ItemCheck);

  for (int i : {0, 1}) {
    auto* t = ui::create<TextBox>(Frame3, arrayName("Text0", i));
    t->setLocked(true);
    ui::move(t, 0, 0, 2000, 288);
    Text0[i] = t;
    connect(t, &TextBox::KeyPress, this, [this, i](int& k) { Text0_KeyPress(i, k); });
  }
  for (const auto& [criteriu, pereche] : kIntervale)
    for (int i : {pereche.first, pereche.second}) {
      auto* t = ui::create<TextBox>(Frame3, arrayName("Text4", i));
      t->setLocked(true);
      ui::move(t, 0, 0, 1000, 288);
      Text4[i] = t;
      connect(t, &TextBox::GotFocus, this, [this, i] { Text4_GotFocus(i); });
      connect(t, &TextBox::KeyPress, this, [this, i](int& k) { Text4_KeyPress(i, k); });
      connect(t, &TextBox::Change, this, [this, i] { Text4_Change(i); });
    }
  auto* cod = ui::create<ComboBox>(Frame3, arrayName("Combo3", 0));
  cod->setEditable(true);
  blocheaza(cod, true);
  ui::move(cod, 0, 0, 2000, 288);
  Combo3[0] = cod;
  connect(cod, &ComboBox::GotFocus, this, [this] { Combo3_GotFocus(0); });
  Combo2 = ui::create<ComboBox>(Frame3, "Combo2");
  for (const QString& m : monede_pret()) Combo2->addItem(m);
  Combo2->setListIndex(-1);
  Combo2->setEnabled(false);
  ui::move(Combo2, 0, 0, 2000, 288);
  connect(Combo2, &ComboBox::Click, this, &Form2::Combo2_Click);
  connect(Combo2, &ComboBox::KeyDown, this, &Form2::Combo2_KeyDown);
  connect(Combo2, &ComboBox::LostFocus, this, &Form2::Combo2_LostFocus);
  DTPicker1 = ui::create<DatePicker>(Frame3, "DTPicker1");
  DTPicker1->setEnabled(false);
  ui::move(DTPicker1, 0, 0, 2000, 288);

  for (auto [label, nume, text] : {std::tuple{&Label33, "Label33", "de la"}, std::tuple{&Label55, "Label55", "pânã la"}}) {
    *label = ui::create<Label>(Frame3, nume);
    (*label)->setCaption(QString::fromUtf8(text));
    ui::setForeColor(*label, kAlb);
    ui::move(*label, 0, 0, 900, 255);
  }
  label_astep = ui::create<Label>(Frame3, "label_astep");
  label_astep->setCaption(QStringLiteral("Asteptati! Procesare date..."));
  label_astep->setVisible(false);
  Line1xx = ui::create<QFrame>(Frame3, "Line1xx");
  static_cast<QFrame*>(Line1xx)->setFrameShape(QFrame::HLine);
  ui::setHeight(Line1xx, 15);  // one pixel: it lies 25 twips above the panel's bottom edge

  // The tab order: each check box, then its inputs.
  std::vector<std::pair<int, int>> ordine(std::begin(kOrdineTab), std::end(kOrdineTab));
  std::sort(ordine.begin(), ordine.end(), [](auto a, auto b) { return a.second < b.second; });
  QWidget* anterior = nullptr;
  const auto urmator = [&](QWidget* w) {
    if (anterior != nullptr) QWidget::setTabOrder(anterior, w);
    anterior = w;
  };
  for (const auto& [i, tab] : ordine) {
    urmator(Check1[i]);
    if (auto l = kListe.find(i); l != kListe.end()) urmator(l->second < 0 ? static_cast<QWidget*>(List2) : List3[l->second]);
    if (auto r = kIntervale.find(i); r != kIntervale.end()) {
      urmator(Text4[r->second.first]);
      urmator(Text4[r->second.second]);
    }
    if (i <= 1) urmator(Text0[i]);
    if (i == 4) urmator(Combo3[0]);
    if (i == 11) urmator(Combo2);
    if (i == 21) urmator(DTPicker1);
  }
}

// ---- Click handling of the criteria ----

void Form2::culoare_repaus_liste() {
  const platform::VbColor repaus(0x80000005LL);
  for (auto& [k, l] : List3) ui::setBackColor(l, repaus);
  ui::setBackColor(List2, repaus);
}

void Form2::Check1_Click(int index) {
  const auto it = Check1.find(index);
  if (it == Check1.end()) return;
  const bool bifat = it->second->value() == 1;
  culoare_repaus_liste();

  if (index == 0 || index == 1) {
    TextBox* t = Text0[index];
    if (bifat) {
      t->setLocked(false);
      focus(t);
    } else {
      t->setLocked(true);
      t->clear();
      focus(Check1[index]);
    }
  } else if (index == 11) {
    if (bifat) {
      Combo2->setEnabled(true);
      Text4[8]->setLocked(false);
      Text4[9]->setLocked(false);
      Combo2->setListIndex(1);  // "EURO"
    } else {
      Text4[8]->clear();
      Text4[9]->clear();
      Combo2->setListIndex(-1);
      Combo2->setEnabled(false);
      Text4[8]->setLocked(true);
      Text4[9]->setLocked(true);
    }
  } else if (const auto r = kIntervale.find(index); r != kIntervale.end()) {
    TextBox* de_la = Text4[r->second.first];
    TextBox* pana_la = Text4[r->second.second];
    if (bifat) {
      // The two surfaces of land and space take the focus before they unlock.
      if (index == 2 || index == 12) focus(de_la);
      de_la->setLocked(false);
      pana_la->setLocked(false);
      if (index == 17) Check1[22]->setValue(0);
      if (index != 2 && index != 12) focus(de_la);
    } else {
      de_la->clear();
      pana_la->clear();
      de_la->setLocked(true);
      pana_la->setLocked(true);
      if (index != 2 && index != 12) focus(Check1[index]);
    }
  } else if (index == 4) {
    ComboBox* cod = Combo3[0];
    if (bifat) {
      blocheaza(cod, false);
      focus(cod);
    } else {
      blocheaza(cod, true);
      cod->setText(QString());
      focus(Check1[4]);
    }
  } else if (index == 21) {
    DTPicker1->setEnabled(bifat);
  } else if (index == 22) {
    if (bifat) Check1[17]->setValue(0);
  } else if (const auto l = kListe.find(index); l != kListe.end()) {
    ListBox* lista = l->second < 0 ? List2 : List3[l->second];
    if (bifat) {
      lista->setEnabled(true);
      focus(lista);
    } else {
      const auto debifeaza = [lista](bool toate) {
        for (int k = 0; k < lista->listCount(); ++k)
          if (toate || lista->isChecked(k)) lista->setChecked(k, false);
      };
      if (index == 3) {
        debifeaza(false);
        lista->setListIndex(-1);
        lista->setEnabled(false);
      } else if (index == 9) {
        lista->setListIndex(-1);
        debifeaza(true);
        lista->setListIndex(-1);
        lista->setEnabled(false);
      } else {
        lista->setEnabled(false);
        debifeaza(false);
        lista->setListIndex(-1);
      }
    }
  }
  pas_profil(index);
}

// The visible-column profile: a ticked member of a group names it; unticking looks for the
// first ticked group member (Imobil aside, whose list sets the profile itself).
void Form2::pas_profil(int index) {
  const auto it = Check1.find(index);
  if (it == Check1.end()) return;
  if (it->second->value() == 1) {
    const QString p = profil_criteriu(index);
    if (!p.isEmpty()) profil_coloane = p;
    return;
  }
  profil_coloane.clear();
  for (const auto& [k, box] : Check1) {
    if (k == 9 || box->value() != 1) continue;
    const QString p = profil_criteriu(k);
    if (p.isEmpty()) continue;
    profil_coloane = p;
    return;
  }
}

// ---- Layout ----

void Form2::aranjare() {
  GeometriePanou g;
  for (const QString& nume : nume_asezare_criterii())
    if (auto* w = findChild<QWidget*>(nume)) g[nume] = {ui::left(w), ui::top(w), ui::width(w), ui::height(w)};
  Frame3->setVisible(false);
  const GeometriePanou inainte = g;
  asezare_criterii(g, {ui::screenWidth(), static_cast<double>(spatiu_aranjare), ui::width(this)});
  // The typed inputs take the font size of the reference list.
  const double marime = List3[9]->font().pointSizeF();
  for (QWidget* w : std::initializer_list<QWidget*>{Combo3[0], Combo2, DTPicker1}) {
    QFont f = w->font();
    f.setPointSizeF(marime);
    w->setFont(f);
  }
  for (auto& [i, t] : Text4) {
    QFont f = t->font();
    f.setPointSizeF(marime);
    t->setFont(f);
  }
  for (const auto& [nume, r] : g) {
    const auto vechi = inainte.find(nume);
    if (vechi != inainte.end() && vechi->second == r) continue;
    if (auto* w = findChild<QWidget*>(nume)) ui::move(w, r.left, r.top, r.width, r.height);
  }
  repaint();
  Frame3->repaint();
  // The panel shows again unless the window's mode gives its place to something else: the
  // matching fields ("Co&relatii") or the detailed grid ("Detaliere"), which stand where it
  // stood (an activation in those modes would put it back under grid 1's caption).
  if (Check2->value() == 0 && !xdet->isItemChecked()) Frame3->setVisible(true);
}

// ---- The snapshot the search reads ----

CriteriiCautare Form2::criterii_panou() const {
  CriteriiCautare c;
  for (const auto& [i, box] : Check1)
    if (i >= 0 && i < static_cast<int>(c.bifat.size())) c.bifat[i] = box->value() == 1;
  const auto lista = [](const ListBox* l) {
    ListaCriteriu items;
    for (int k = 0; k < l->listCount(); ++k) items.append({l->list(k), l->isChecked(k)});
    return items;
  };
  for (const auto& [k, l] : List3)
    if (k >= 0 && k < static_cast<int>(c.List3.size())) c.List3[k] = lista(l);
  c.List2 = lista(List2);
  for (const auto& [i, t] : Text0) c.Text0[i] = t->text();
  for (const auto& [i, t] : Text4) c.Text4[i] = t->text();
  c.Combo3 = Combo3.at(0)->text();
  c.Combo2 = Combo2->listIndex();
  if (const std::optional<QDate> d = DTPicker1->value()) c.DTPicker1 = *d;
  return c;
}

CheckBox* Form2::bifa_listei(const ListBox* lista) const {
  for (const auto& [criteriu, k] : kListe) {
    const ListBox* l = k < 0 ? List2 : List3.at(k);
    if (l == lista) return Check1.at(criteriu);
  }
  return nullptr;
}
