#include "reports/agent_report_window.h"

Form99::Form99() { setCaption(QString::fromUtf8("Listã OFERTE TRANZACTIONATE grupatã pe agenti")); }
