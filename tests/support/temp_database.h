#pragma once
// The platform tests' fixture: a temporary program folder with db/, setari/ and a new, empty
// encrypted database file (no program tables), and the message-box script. Links with
// the platform library alone.
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include "platform/db/database.h"
#include "support/msgbox_script.h"

namespace testing_support {

class TempDatabase {
 public:
  TempDatabase();
  ~TempDatabase();
  TempDatabase(const TempDatabase&) = delete;
  TempDatabase& operator=(const TempDatabase&) = delete;
  QString path() const { return dir_.path(); }
  QString dbPath() const { return dir_.path() + "/db/curenta.mdb"; }
  // Opens the database (the test's own connection).
  platform::db::Database open() const;

 private:
  QTemporaryDir dir_;
};

// Runs a query on the database and returns its first value.
QVariant scalar(const TempDatabase& folder, const QString& sql, const QVariantList& params = {});

class PlatformTest : public ::testing::Test {
 protected:
  TempDatabase folder;
  MsgBoxScript boxes;
};

}  // namespace testing_support
