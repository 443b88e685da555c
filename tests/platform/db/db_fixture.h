#pragma once
// A temporary program folder with a new encrypted database file for the database tests.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "platform/program_folder.h"

namespace dbtest {

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    platform::setProgramFolder(dir_.path());
    QDir(dir_.path()).mkpath(QStringLiteral("db"));
    path_ = dir_.filePath(QStringLiteral("db/curenta.mdb"));
    ASSERT_TRUE(platform::db::createDatabase(path_));
  }
  void TearDown() override { platform::setProgramFolder(QString()); }

  // Opens the database, failing the test when it cannot.
  platform::db::Database openDb() {
    platform::db::Database db;
    EXPECT_TRUE(db.open(path_)) << db.lastError().description.toStdString();
    return db;
  }

  // Runs statements that must succeed.
  static void run(platform::db::Database& db, const QString& sql, const QVariantList& params = {}) {
    ASSERT_GE(db.execute(sql, params), 0) << sql.toStdString() << ": " << db.lastError().description.toStdString();
  }

  // A small table shaped like the offers table.
  void createOffers(platform::db::Database& db) {
    using platform::db::textColumnType;
    run(db, QStringLiteral("CREATE TABLE vanzari (ID INTEGER PRIMARY KEY AUTOINCREMENT, data DATE, "
                           "Client %1, [Tel client] %1, zona %1, agent %1, EURO DOUBLE, [EURO/m²] DOUBLE, "
                           "[Supr teren] DOUBLE, etaj INTEGER, tranzactionare %2, vizibil BOOLEAN)")
                .arg(textColumnType(255), textColumnType(2)));
  }

  QTemporaryDir dir_;
  QString path_;
};

}  // namespace dbtest
