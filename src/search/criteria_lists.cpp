// The value lists of the criteria panel (List3 elements and List2): one row high at rest,
// dropped down to the panel's bottom line while in use, the any-value item exclusive of the
// others, the chosen values echoed in status panel 2 and the tooltip, the Imobil list
// naming the visible-column profile.
#include "browser/browser_window.h"
#include "data/field_input_rules.h"
#include "data/program_state.h"
#include "platform/ui/keyboard_after_command.h"
#include "platform/ui/geometry.h"

using platform::ui::ListBox;
namespace ui = platform::ui;

namespace {

constexpr double kRestransa = kInaltimeListaRestransa;  // twips: one row
const platform::VbColor kCuloareFocus(kFundalListaActiva);  // red 255, green 224, blue 192
const platform::VbColor kCuloareRepaus(0x80000005LL);  // the system's window background

}  // namespace

// ---- Shared steps ----

// Down to 50 twips above the panel's bottom line, from where the list stands now.
double Form2::inaltime_extinsa(const ListBox* lista) const { return ui::top(Line1xx) - ui::top(lista) - 50; }

void Form2::extinde_lista(ListBox* lista) {
  const double e = inaltime_extinsa(lista);
  // With no room under the list (E not above zero) it keeps its height.
  if (e > 0 && ui::height(lista) != e) ui::setHeight(lista, e);
  lista->raise();  // dropped down over the criteria below it
}

void Form2::restrange_lista(ListBox* lista) { ui::setHeight(lista, kRestransa); }

// The current item becomes `start`, then the first ticked item if there is one: a list one
// row high shows its first chosen value.
void Form2::cursor_lista(ListBox* lista, int start) {
  lista->setListIndex(start);
  for (int k = 0; k < lista->listCount(); ++k)
    if (lista->isChecked(k)) {
      lista->setListIndex(k);
      return;
    }
}

// The ticked values joined with ", "; for the Imobil list the profile follows the last one.
QString Form2::text_selectie(const ListBox* lista, bool profil) const {
  QStringList valori;
  for (int k = 0; k < lista->listCount(); ++k) {
    if (!lista->isChecked(k)) continue;
    valori << lista->list(k);
    if (profil) profil_coloane = lista->list(k);
  }
  return text_bifate(valori);
}

void Form2::lista_focus_pierdut(ListBox* lista, bool siList2) {
  ui::setBackColor(lista, kCuloareRepaus);
  restrange_lista(lista);
  if (siList2) restrange_lista(List2);
  cursor_lista(lista, -1);
  if (siList2) repaint();
}

void Form2::lista_tasta(ListBox* lista, int keyCode, bool siList2) {
  if (keyCode != 27 && keyCode != 13) return;
  ui::setBackColor(lista, kCuloareRepaus);
  restrange_lista(lista);
  if (siList2) restrange_lista(List2);
  cursor_lista(lista, -1);
}

void Form2::lista_mouse_jos(ListBox* lista, int button) {
  if (button != 2) return;
  ui::setBackColor(lista, kCuloareFocus);
  const double e = inaltime_extinsa(lista);
  ui::keyboardToThePressed(lista);
  if (ui::height(lista) == kRestransa) {
    if (e > 0) ui::setHeight(lista, e);
    lista->raise();
  } else {
    restrange_lista(lista);
  }
  repaint();
  cursor_lista(lista, 0);
}

// A tick changed (by the user or by code, this handler's own changes included, which run it
// again nested). A tick that reaches a collapsed list of a ticked criterion only opens the
// list: the change is undone, once, and only when the list really took its dropped-down
// height (a list with no room below it keeps the change, and never undoes it again).
void Form2::lista_bifa(ListBox* lista, int item) {
  platform::ui::CheckBox* criteriu = bifa_listei(lista);
  if (criteriu == nullptr || criteriu->value() == 0) {
    restrange_lista(lista);
    lista->setListIndex(-1);
  } else {
    ui::setBackColor(lista, kCuloareFocus);
    const double e = inaltime_extinsa(lista);
    if (ui::height(lista) != e && !inversari_.contains(lista)) {
      extinde_lista(lista);
      if (ui::height(lista) == e) {
        inversari_.insert(lista);
        lista->setChecked(item, !lista->isChecked(item));
        inversari_.erase(lista);
      }
    }
    repaint();
  }
  // "<ORICE>" stands alone.
  if (lista->isChecked(0))
    for (int k = 1; k < lista->listCount(); ++k) lista->setChecked(k, false);
  // Setting the text takes away the panel's picture too.
  StatusBar1->setPanelText(2, QString());
  StatusBar1->setPanelText(2, text_selectie(lista, lista == List3.at(6)));
}

// ---- List3 elements ----

void Form2::List3_GotFocus(int index) {
  ui::setBackColor(List3.at(index), kCuloareFocus);
  extinde_lista(List3.at(index));
}

void Form2::List3_LostFocus(int index) { lista_focus_pierdut(List3.at(index), true); }

void Form2::List3_KeyDown(int index, int& keyCode, int) { lista_tasta(List3.at(index), keyCode, true); }

void Form2::List3_MouseDown(int index, int button, int, double, double) { lista_mouse_jos(List3.at(index), button); }

void Form2::List3_MouseMove(int index, int, int, double, double) {
  ListBox* l = List3.at(index);
  l->setToolTip(text_selectie(l, false));
}

void Form2::List3_ItemCheck(int index, int item) { lista_bifa(List3.at(index), item); }

// ---- List2 ("Utilitãti") ----

void Form2::List2_GotFocus() {
  ui::setBackColor(List2, kCuloareFocus);
  extinde_lista(List2);
}

void Form2::List2_LostFocus() { lista_focus_pierdut(List2, false); }

void Form2::List2_KeyDown(int& keyCode, int) { lista_tasta(List2, keyCode, false); }

void Form2::List2_MouseDown(int button, int, double, double) { lista_mouse_jos(List2, button); }

void Form2::List2_MouseMove(int, int, double, double) { List2->setToolTip(text_selectie(List2, false)); }

void Form2::List2_ItemCheck(int item) { lista_bifa(List2, item); }
