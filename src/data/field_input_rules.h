#pragma once
// The input rules of the number boxes and pick lists, without any window: which typed
// characters a box takes, the echo of a number in the status bar, the text of a pick
// list's ticked items. One set of rules for the entry panel of Form1, the detail window
// and the browser's criteria panel.
//
//   void Text4_KeyPress(int i, int& key) {
//     if (!caracter_acceptat(ClasaCaractere::Zecimal, box->text(), box->cursorPosition(), key)) key = 0;
//   }
//   StatusBar1->setPanelText(1, ecou_numar(box->text()));
//
// Numbers are read and written in the program's own regional settings ("." decimals, ","
// grouping, platform/format.h), whatever the system locale says.
#include <QString>
#include <QStringList>

// ---- Typed characters ----

enum class ClasaCaractere {
  Text,     // every character but the apostrophe
  Zecimal,  // digits, Backspace, one "." and at most two decimals typed after it
  Intreg,   // digits and Backspace
};

inline constexpr int kBackspace = 8;
inline constexpr int kApostrof = 39;

// Whether a box of the class takes the character `cod` typed into `text` while the caret
// (the start of the selection) stands at `caret`. Once a "." stands left of the caret, a
// character other than Backspace is refused when exactly two characters follow the first
// "." of the text. A refused character is dropped without a sound or a message.
bool caracter_acceptat(ClasaCaractere clasa, const QString& text, int caret, int cod);

// ---- What the status bar and the tooltips show ----

// The status-bar echo of a number box: "#,###" while the text holds no "." or ends with
// it, "#,###.00" once a decimal is typed ("1234" gives "1,234", "1234.5" gives
// "1,234.50", "0" gives "", ".5" gives ".50"); a text that is no number stays as it is.
QString ecou_numar(const QString& text);

// ---- Pick lists ----

// Height of a collapsed pick list, one line (twips).
inline constexpr double kInaltimeListaRestransa = 288;
// Background of a list in use, RGB(255, 224, 192).
inline constexpr qint64 kFundalListaActiva = 0xC0E0FF;

// The ticked items' texts joined by ", " in list order, with no ", " or "," left at
// either end ("" when nothing is ticked).
QString text_bifate(const QStringList& bifate);
