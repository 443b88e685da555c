#pragma once
// Ending the run. incheie_programul() ends the program at once (no window's unload runs),
// as a refused start or a finished exit needs. Tests replace the ending with a hook and
// look at what was left.
#include <functional>

void incheie_programul();
// Whether the program was ended in this run (tests).
bool program_incheiat();
// Tests: called instead of ending the process; an empty function restores the real end
// and clears the ended mark.
void setEndProgramHookForTests(std::function<void()> hook);
