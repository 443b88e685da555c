#include "offers/offers_window.h"

Form1::Form1() {}
