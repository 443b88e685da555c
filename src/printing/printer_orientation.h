#pragma once
// setare_orientare_imprimanta: makes the program's current printer print in the given
// page orientation (1 portrait, 2 landscape) and duplex mode (1 one-sided, 2 two-sided on
// the long edge, 3 on the short edge) by default. The values are stored unchanged as
// that printer's defaults in the settings folder, so they hold for every later print and
// preview of the program and outlast it; then the current printer is selected again
// from the installed printers and given the duplex mode. Shows nothing; with no printer,
// or when the defaults cannot be stored, nothing changes.
void setare_orientare_imprimanta(int duplex, short orientare);
