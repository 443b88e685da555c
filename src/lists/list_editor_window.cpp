#include "lists/list_editor_window.h"

Form3::Form3() {}
