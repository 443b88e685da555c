#include "browser/browser_window.h"

Form2::Form2() { setCaption(QString::fromUtf8("Raport cãutãri si corelatii")); }
