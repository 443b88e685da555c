#pragma once
// Typing rules and the status-bar echo of the number boxes, and the text of a pick-list's
// ticked values: one set of rules for the entry panel of Form1, the detail window and the
// browser's criteria panel. Window-free: a KeyPress handler passes the box's text, its caret
// and the typed character and gets the character back (0: refused); a Change handler
// writes the echo it is given.
//
//   void Text4_KeyPress(int i, int& key) { key = filtru_tasta_zecimala(box->text(), box->cursorPosition(), key); }
//   StatusBar1->setPanelText(1, ecou_numar(box->text()));
#include <QString>
#include <QStringList>

// A character typed into a decimal box, judged on the text before it and the caret (the
// start of the selection): digits, Backspace (8) and one "." pass; when a "." stands left
// of the caret, a character other than Backspace is refused once exactly two characters
// follow the first "." of the text. Returns keyAscii, or 0 when refused.
int filtru_tasta_zecimala(const QString& text, int caret, int keyAscii);
// A whole-number box: digits and Backspace only (and the decimal limit above should the
// text hold a point set by code).
int filtru_tasta_intreaga(const QString& text, int caret, int keyAscii);

// The echo of a number box in the status bar: "#,###" for a text without "." or ending in
// "."; "#,###.00" otherwise. A text that is no number ("", ".", "12a") comes back unchanged.
QString ecou_numar(const QString& text);

// The ticked values of a pick-list in list order, joined with ", "; a last value ending in
// "," loses that comma. Empty when nothing is ticked.
QString text_valori_bifate(const QStringList& valori);
