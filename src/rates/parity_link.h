#pragma once
// After a rate was added, changed or deleted, the register has the offers/requests window
// recompute its EURO/USD parity line when that line shows a changed date.
#include <QDate>
#include <QString>
#include <initializer_list>

// Whether the parity line must be recomputed for a changed date: the window has loaded
// records (its Data4 has a record source) and its status panel 2 names the date
// ("dd/mmm/yyyy", without regard to case).
bool paritate_de_refacut(const QString& sursaData4, const QString& textPanou2, const QDate& data);

// Runs Form1's paritate when Form1 is loaded and its parity line names one of the dates.
void reimprospatare_paritate(std::initializer_list<QDate> date);
