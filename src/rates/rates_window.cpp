#include "rates/rates_window.h"

Form4::Form4() { setCaption(QString::fromUtf8("Evidentã curs valutar")); }
