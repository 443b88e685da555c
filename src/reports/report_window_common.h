#pragma once
// What the two report windows (the periodic report Form13 and the per-agent report
// Form99) share: their size and place, the period pickers and their check, the ticked
// options, the printer set-up, the number formats of their totals.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/units.h"

class QFont;
class QWidget;

namespace platform::ui {
class CommonDialog;
class DatePicker;
class Form;
class Frame;
class ListBox;
}  // namespace platform::ui

// The back colour of both report windows (RGB 73, 155, 190), and white.
inline constexpr qint64 kCuloareFereastraRaport = 12491593;
inline constexpr qint64 kAlbRaport = 0xFFFFFF;

// Arial bold, 7.5 pt unless said.
QFont font_raport(double marime = 7.5);

// What both report windows are: the caption, key preview, a fixed single border (the size
// their Load gives them, a minimise button and no maximise button), the window colour.
void pregateste_fereastra_raport(platform::ui::Form& fereastra, const QString& titlu);

// The frame of the inputs ("Frame1") at its place: white caption in Arial bold.
platform::ui::Frame* cadru_perioada(platform::ui::Form& fereastra, const QString& titlu, double marime_font,
                                    double stanga, double latime, double inaltime);

// A period picker ("DTPicker1", "DTPicker2") in the frame: dd/mm/yyyy, Arial bold 7.5.
platform::ui::DatePicker* picker_perioada(platform::ui::Frame* cadru, const QString& nume, double stanga);

// The two formats of the report grids: counts and euro values.
inline const QString kFormatNumar = QStringLiteral("#,###");
inline const QString kFormatValoare = QStringLiteral("#,###.00");

// 85% of the screen's height and 95% of its width, centred on the screen.
void dimensiune_fereastra_raport(platform::ui::Form& fereastra);

// The colour of a frame's caption or a check box's text only (the controls inside a
// frame keep their own colours).
void culoare_titlu(QWidget* control, const platform::VbColor& culoare);

// The back colour of a window itself: its controls keep their own.
void culoare_fundal(QWidget* fereastra, const platform::VbColor& culoare);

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

// "Setare imprimantã": the window's printer set-up dialog; an orientation the user
// confirmed goes, with one-sided printing, into the printer's settings (a cancel writes
// nothing, as in the offers window and the browser); the window is repainted.
void setare_imprimanta_raport(platform::ui::CommonDialog& cdl, QWidget* fereastra);
