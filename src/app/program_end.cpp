/*
 * Sets the ended mark first, then runs the installed hook or exits the process.
 */
#include "app/program_end.h"

#include <QCoreApplication>
#include <cstdlib>

#include "platform/single_instance.h"

namespace {
std::function<void()>& hook() {
  static std::function<void()> h;
  return h;
}
bool& ended() {
  static bool e = false;
  return e;
}
}  // namespace

void incheie_programul() {
  ended() = true;
  if (hook()) {
    // Unlike std::exit, a hook can return, and the caller then carries on.
    hook()();
    return;
  }
  // Must precede std::exit, which does not return.
  platform::releaseSingleInstance();
  std::exit(0);
}

bool program_incheiat() { return ended(); }

void setEndProgramHookForTests(std::function<void()> h) {
  hook() = std::move(h);
  ended() = false;
}
