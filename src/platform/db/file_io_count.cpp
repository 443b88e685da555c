/*
 * Counts the bytes SQLite moves through its files by standing between the engine and its default
 * file system. countFileIo() registers a copy of that file system whose xOpen wraps each file; the
 * wrapper passes every call on and, for reads and writes, adds to a per-thread total and runs the
 * thread's hook. Files opened before the registration are not counted.
 */
#include "platform/db/file_io_count.h"

#include <sqlite3.h>

#include <cstring>

namespace platform::db {

namespace {

sqlite3_vfs* base = nullptr;
sqlite3_vfs counting;
// Per thread: a statement runs on one thread, and its count and hook are that thread's.
thread_local qint64 bytes = 0;
thread_local std::function<void()> hook;

struct CountedFile {
  // SQLite allocates szOsFile bytes per file: this struct, with the base layer's own file object
  // directly behind it, where real points.
  sqlite3_file file;  // first: the engine sees a sqlite3_file
  sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<CountedFile*>(f)->real; }

// Takes the size asked for, whatever the result code, so a failed or short read counts in full.
void counted(int n) {
  bytes += n;
  if (hook) hook();
}

int xClose(sqlite3_file* f) {
  sqlite3_file* r = real(f);
  const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
  // With its method table gone, the base file cannot be closed a second time.
  r->pMethods = nullptr;
  return rc;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
  const int rc = real(f)->pMethods->xRead(real(f), p, n, o);
  counted(n);
  return rc;
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
  const int rc = real(f)->pMethods->xWrite(real(f), p, n, o);
  counted(n);
  return rc;
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); }
int xSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int i, int sz, int e, void volatile** p) { return real(f)->pMethods->xShmMap(real(f), i, sz, e, p); }
int xShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

// Version 3 like the Unix file system below it (its memory-mapped reads are off: the pages
// are decrypted, so every page is read through xRead).
sqlite3_io_methods methods = {3, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock,
                              xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics,
                              xShmMap, xShmLock, xShmBarrier, xShmUnmap, xFetch, xUnfetch};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* c = reinterpret_cast<CountedFile*>(f);
  c->real = reinterpret_cast<sqlite3_file*>(c + 1);
  // Zeroed so that pMethods is null if the base open fails before setting it.
  std::memset(c->real, 0, static_cast<size_t>(base->szOsFile));
  const int rc = base->xOpen(base, name, c->real, flags, outFlags);
  // SQLite calls xClose on a file whose pMethods is set even when its open failed, so the table
  // goes in only if the base layer left something to close.
  f->pMethods = c->real->pMethods ? &methods : nullptr;
  return rc;
}

}  // namespace

void countFileIo() {
  // Made once; made the default again when another file system took its place meanwhile.
  if (base) {
    if (sqlite3_vfs_find(nullptr) != &counting) sqlite3_vfs_register(&counting, 1);
    return;
  }
  base = sqlite3_vfs_find(nullptr);
  // The copy keeps the base's other entries (delete, access, full path, time and so on), so only
  // opening differs.
  counting = *base;
  counting.zName = "tarvexa-count";
  // Room for both objects; with the base size alone, the base layer would write past the
  // allocation.
  counting.szOsFile = static_cast<int>(sizeof(CountedFile)) + base->szOsFile;
  counting.xOpen = xOpen;
  counting.pNext = nullptr;
  sqlite3_vfs_register(&counting, 1);
}

qint64 fileIoBytes() { return bytes; }

void setFileIoHook(std::function<void()> h) { hook = std::move(h); }

}  // namespace platform::db
