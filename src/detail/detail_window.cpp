#include "detail/detail_window.h"

Form7::Form7() {}
