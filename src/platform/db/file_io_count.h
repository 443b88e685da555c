#pragma once
// Inside the database layer: the bytes the engine reads and writes through its files, for
// the progress of a long statement that gives no other sign (VACUUM copies the rebuilt
// database back without running a statement step). A thin layer over the engine's own
// file system, made its default the first time counting is asked for: connections opened
// from then on go through it.
#include <QtGlobal>
#include <functional>

namespace platform::db {

// Makes the counting layer the default (once); later opens go through it.
void countFileIo();
// The bytes this thread has read and written through the layer so far.
qint64 fileIoBytes();
// Called after each read or write this thread makes through the layer; empty: none. The
// hook must not use the engine.
void setFileIoHook(std::function<void()> hook);

}  // namespace platform::db
