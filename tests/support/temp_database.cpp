/*
 * Points the program folder at a temporary directory and creates the database inside it; open()
 * then makes a new connection on each call, and the destructor sets the folder back to an empty
 * string.
 */
#include "support/temp_database.h"

#include <QDir>

#include "platform/program_folder.h"

namespace testing_support {

TempDatabase::TempDatabase() {
  // createDatabase writes under db, so the folders come first.
  for (const char* sub : {"db", "setari"}) QDir(dir_.path()).mkpath(QString::fromLatin1(sub));
  platform::setProgramFolder(dir_.path());
  platform::db::DbError error;
  EXPECT_TRUE(platform::db::createDatabase(dbPath(), &error)) << error.description.toStdString();
}

TempDatabase::~TempDatabase() { platform::setProgramFolder(QString()); }

platform::db::Database TempDatabase::open() const {
  platform::db::Database db;
  EXPECT_TRUE(db.open(dbPath())) << db.lastError().description.toStdString();
  return db;
}

QVariant scalar(const TempDatabase& folder, const QString& sql, const QVariantList& params) {
  platform::db::Database db = folder.open();
  return db.scalar(sql, params);
}

}  // namespace testing_support
