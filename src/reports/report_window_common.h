#pragma once
// What the two report windows (the periodic report Form13 and the per-agent report
// Form99) share: their size and place, the period pickers and their check, the ticked
// options, the printer set-up, the number formats of their totals.
#include <QDate>
#include <QString>
#include <QStringList>

namespace platform::ui {
class CommonDialog;
class DatePicker;
class Form;
class ListBox;
}  // namespace platform::ui

// The two formats of the report grids: counts and euro values.
inline const QString kFormatNumar = QStringLiteral("#,###");
inline const QString kFormatValoare = QStringLiteral("#,###.00");

// 85% of the screen's height and 95% of its width, centred on the screen.
void dimensiune_fereastra_raport(platform::ui::Form& fereastra);

// The default period: the pickers show today minus 7 days and today.
void perioada_implicita(platform::ui::DatePicker* de_la, platform::ui::DatePicker* pana_la);

// The picker's day (today when it holds none).
QDate zi_aleasa(const platform::ui::DatePicker* picker);

// The period check of "&Procesare date": a first day later than the last gives
// "Datele introduse nu sunt cronologice!" (STOP), puts the focus on the first picker and
// returns false. Equal days are accepted.
bool perioada_cronologica(platform::ui::DatePicker* de_la, platform::ui::DatePicker* pana_la);

// A day as the report captions show it: dd/mmm/yyyy.
QString zi_raport(const QDate& d);

// The ticked items of an option list, in list order.
QStringList optiuni_bifate(const platform::ui::ListBox* lista);

// "Setare imprimantã": the window's printer set-up dialog, then its orientation (the
// one just confirmed, or the one it held before a cancel) with one-sided printing goes
// into the default printer's settings; the window is repainted.
void setare_imprimanta_raport(platform::ui::CommonDialog& cdl, QWidget* fereastra);
