#pragma once
// The readable summary of a criteria search ("optiune A, B, zona C, 2 camere , pretul sub
// 50000 EURO"), built from the same snapshot of the criteria panel as the condition; the
// browser keeps it in criteriu_se_sel_4_datarep for the titles of its prints.
#include <QString>

#include "search/criteria.h"

// The phrases of the ticked criteria in their fixed order, the first one without its
// leading ", ". Empty when nothing is ticked: the caller then keeps the text it had.
QString rezumat_criterii(const CriteriiCautare& c);
