#pragma once
// The compaction of the database file.
#include <QString>
#include <functional>

// Rebuilds the database at cale in place, with the hourglass pointer. True when it was
// compacted; otherwise the user has been told why ("Baza de date este deschisã de un alt
// utilizator! ..." for a lock, the engine's number and text for anything else) and the
// database is as it was. `progres` hears the share done (0 to 1) now and then.
bool compacteaza_baza(const QString& cale, const std::function<void(double)>& progres = {});
