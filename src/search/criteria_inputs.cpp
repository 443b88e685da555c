// The typed inputs of the criteria panel: the range boxes (decimal or whole numbers, the
// echo of land, space and price values in status panel 1), the client box (no apostrophe),
// the code box and the price unit; every criterion box, range box and the code box taking
// the focus puts the value lists back to their rest colour.
#include <QLineEdit>

#include "browser/browser_window.h"
#include "data/field_input_rules.h"
#include "data/program_state.h"

using platform::ui::TextBox;

void Form2::Check1_GotFocus(int) { culoare_repaus_liste(); }

void Form2::Text4_GotFocus(int) { culoare_repaus_liste(); }

void Form2::Combo3_GotFocus(int index) {
  culoare_repaus_liste();
  // The caret after the last character of the code.
  if (index == 0)
    if (QLineEdit* e = Combo3.at(0)->lineEdit()) e->setCursorPosition(static_cast<int>(e->text().size()));
}

void Form2::Text4_KeyPress(int index, int& keyAscii) {
  const TextBox* t = Text4.at(index);
  const int caret = t->hasSelectedText() ? t->selectionStart() : t->cursorPosition();
  const ClasaCaractere clasa = index >= 12 ? ClasaCaractere::Intreg : ClasaCaractere::Zecimal;
  keyAscii = caracter_introdus(clasa, t->text(), caret, keyAscii);
}

// Land surface, space surface and price echo their value; an emptied box leaves the
// status line as it is (the view name written there stays).
void Form2::Text4_Change(int index) {
  if (index > 3 && index != 8 && index != 9) return;
  const QString text = Text4.at(index)->text();
  if (text.isEmpty()) return;
  StatusBar1->setPanelText(1, ecou_numar(text));
}

void Form2::Text0_KeyPress(int index, int& keyAscii) {
  if (index == 0 && !caracter_acceptat(ClasaCaractere::Text, Text0.at(0)->text(), 0, keyAscii)) keyAscii = 0;
}

void Form2::Combo2_Click() {
  if (Combo2->listIndex() >= 3) profil_coloane = QStringLiteral("teren");
}

void Form2::Combo2_KeyDown(int& keyCode, int) {
  if (keyCode == 32 || keyCode == 27) Combo2->setListIndex(-1);
}

void Form2::Combo2_LostFocus() {
  if (Check1.at(11)->value() != 1) Combo2->setListIndex(-1);
}
