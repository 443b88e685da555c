/*
 * Tells whether the logged-in account is "admin", ignoring letter case.
 */
#include "data/access_rights.h"

#include "data/program_state.h"

bool este_admin() { return utilizator_curent.compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0; }
