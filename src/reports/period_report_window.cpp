#include "reports/period_report_window.h"

Form13::Form13() { setCaption(QString::fromUtf8("Raport periodic")); }
