#pragma once
// Error numbers of the database layer, as callers read them.
#include <QString>

namespace platform::db {

enum ErrorNumber : int {
  kNoError = 0,
  // The database cannot be opened: missing file, unreachable folder, wrong key, or a
  // file that is not a database. The number the connection test reports.
  kCannotOpen = -2147467259,
  kInvalidArgument = 3001,           // a call the layer cannot carry out as asked
  kUpdateWithoutEdit = 3020,         // Update or a field write without AddNew or Edit
  kNoCurrentRecord = 3021,           // no current record (BOF/EOF, deleted)
  kNotUpdatable = 3027,              // the recordset is read-only (not one table with its key)
  kValueTooLong = 3163,              // a text longer than its column
  kFieldNotUpdatable = 3164,         // the autonumber key cannot be written
  kFieldNotFound = 3265,             // no field of that name or position
  kTypeConversion = 3421,            // a value that cannot convert to the column's type
  kClosed = 3420,                    // the object is closed
  kNotAQuery = 3219,                 // a recordset's source is no query (an action statement)
  kDatabaseInUse = 3196,             // another program has the database open (use_lock.h)
  kLockFileIsFolder = 3191,          // a folder stands where the database's lock file goes
  kLockFileNotWritable = 3192,       // the lock file is there, but this account may not write it
  // Any other failure of the engine: kEngineBase + SQLite's primary result code
  // (for instance 4001 an SQL error, 4005 busy/locked, 4019 a constraint).
  kEngineBase = 4000,
};

struct DbError {
  int number = kNoError;
  QString description;  // for developers; never holds the key
  bool isError() const { return number != kNoError; }
  void clear() { number = kNoError; description.clear(); }
};

}  // namespace platform::db
