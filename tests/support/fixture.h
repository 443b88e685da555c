#pragma once
// The fixture every test of the system stands on: a temporary program folder with db/,
// setari/, imagini/, backup/ and help/, a fresh encrypted database made by the same code
// as the new-database tool (passwords hashed with libsodium's minimum limits, so logins
// stay fast), a small set of offers, requests, rates and lookup values, the location
// file, and the message-box script (an unexpected box fails the test).
#include <gtest/gtest.h>

#include <QDate>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"
#include "support/msgbox_script.h"
#include "support/wait_until.h"

class RecordFieldSet;

namespace testing_support {

// First passwords of the two accounts in the fixture's database.
inline const char kAdminPassword[] = "secret1";
inline const char kUserPassword[] = "secret2";

// Dates of the sample data.
inline QDate sampleDay() { return QDate(2024, 3, 1); }

// A text of the sources (UTF-8) as a QString.
inline QString u(const char* s) { return QString::fromUtf8(s); }

// The message of a command that finds the database out of reach.
inline const QString kNoConnection = u("Conexiunea cu baza de date nu poate fi stabilitã!");

// Main windows for the tests of one work window: an empty one, and one with the
// "&Utilitãti" menu that the work windows disable and enable.
class EmptyFrame : public platform::ui::MdiForm {};
class UtilitiesFrame : public platform::ui::MdiForm {
 public:
  UtilitiesFrame() { addMenu(QStringLiteral("xxxutilxxxw"), QStringLiteral("&Utilitãti")); }
};

class ProgramFolder {
 public:
  enum class Contents { Empty, Database, SampleData };
  explicit ProgramFolder(Contents contents = Contents::SampleData);
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  QString path() const { return dir_.path(); }
  QString dbPath() const { return dir_.path() + "/db/curenta.mdb"; }
  QString streetsPath() const { return dir_.path() + "/db/strazi.mdb"; }
  // Opens the folder's database (the test's own connection).
  platform::db::Database open() const;

 private:
  QTemporaryDir dir_;
};

// A program database made at `path` (and strazi.mdb beside it; neither may exist) with the
// key in force, holding the fixture's sample data: a database made with a key of its own.
void makeSampleDatabase(const QString& path);

// Puts every shared program variable back to its first value.
void resetProgramState();

// Base of the system's tests: a program folder with the sample data, the program state
// reset, and a message-box script.
class SystemTest : public ::testing::Test {
 protected:
  explicit SystemTest(ProgramFolder::Contents contents = ProgramFolder::Contents::SampleData);
  ~SystemTest() override;
  ProgramFolder folder;
  MsgBoxScript boxes;
};

// Inserts one row, values by column name, into table; the new row's ID, or -1 when the
// insert was refused.
qlonglong insertRow(platform::db::Database& db, const QString& table, const QMap<QString, QVariant>& values);
// The same for an offer or request: not transacted and not cancelled unless the values say.
qlonglong insertOffer(platform::db::Database& db, const QString& table, QMap<QString, QVariant> values);

// Another workstation's change to one stored offer or request, one kind of column each:
// a price, the code, the notes, a state flag, the date, the agent. A write of a record
// loaded before the change is refused whichever column it touched; `column` is the
// column's name, `value` what the other workstation stores there.
struct ColumnChange {
  const char* what;
  const char* column;
  QVariant value;
};
const std::vector<ColumnChange>& changesOfEveryKind();
// Makes the change on the row `id` of `table` through a connection of its own (another
// workstation's); false when it changed no row.
bool changeFromAnotherWorkstation(const ProgramFolder& folder, const QString& table, qlonglong id,
                                  const ColumnChange& change);
// Whether the row `id` of `table` holds the change (the other workstation's value kept).
bool holdsChange(const ProgramFolder& folder, const QString& table, qlonglong id, const ColumnChange& change);

// An offer as an older program, another tool or another workstation may have stored it:
// code A201 on the sample day, the columns of oldOfferNullColumns() and both state flags
// left Null, a street since taken out of the street list ("CALEA GIULESTI-SARULESTI, LANGA
// DEPOUL VECHI", stored before BRAILEI: the panel shows the two in the other order), an
// agent no longer in the agents' list ("VASILESCU ANA-MARIA"), list values written without
// their brackets or with blanks about them (the zone "TITAN", the locality "VOLUNTARI"
// that no list holds, the county " <ilfov>", the structure "<SEMIDECOMANDAT> "); an
// address, a price of 96,500 EURO, no price per m² (0 in its three columns), the agency
// AGENTIA NORD; the agent and the agency written without brackets ("VASILESCU ANA-MARIA "
// with a blank after it, "agentia nord").
QMap<QString, QVariant> oldOffer();
const std::vector<const char*>& oldOfferNullColumns();
// A window's field set that loaded oldOffer() shows every list value as the item it names
// (ILFOV, VOLUNTARI, TITAN, SEMIDECOMANDAT, both streets ticked), the lost agent chosen and
// both state boxes unticked.
void expectOldOfferShown(const RecordFieldSet& campuri);
// The stored offer `id` after its user changed only the client to "popescu ion-marian",
// every column read back: as oldOffer() left it, the Null ones Null, every list, the agent
// and the agency byte for byte as stored (the streets in their stored order, "TITAN"
// without its brackets, " <ilfov>" with its blank), the state flags "NU" as their boxes
// showed them.
void expectOldOfferKept(const ProgramFolder& folder, qlonglong id);
// The user ticks or unticks an item of a list of a window's field set, the list given the
// focus first, as a click gives it.
void setTick(RecordFieldSet& campuri, int list, const QString& item, bool ticked);
// The user empties fields of oldOffer() loaded into a window's field set: the zone TITAN and
// the lost street unticked, the address emptied with Ctrl+A and Delete.
void emptyOldOfferFields(RecordFieldSet& campuri);
// The stored offer after that save (every column read back): zone and address stored empty
// (not Null), the street BRAILEI alone, the rest as expectOldOfferKept() has it.
void expectOldOfferEmptied(const ProgramFolder& folder, qlonglong id);
// The user changes the lists of oldOffer() freshly loaded: MILITARI ticked beside the zone
// TITAN, the locality VOLUNTARI unticked.
void changeOldOfferLists(RecordFieldSet& campuri);
// The stored offer after that save, every column read back: the zones as the window's list
// orders them (`zones`), the locality stored empty, the client as it was, the rest as
// expectOldOfferKept() has it.
void expectOldOfferListsChanged(const ProgramFolder& folder, qlonglong id, const QString& zones);

// The items of a pick-list (or of a combo box's list), and the ticked ones, in list order.
template <class L>
QStringList listItems(const L* l) {
  QStringList out;
  for (int i = 0; i < l->listCount(); ++i) out << l->list(i);
  return out;
}
template <class L>
QStringList tickedItems(const L* l) {
  QStringList out;
  for (int i = 0; i < l->listCount(); ++i)
    if (l->isChecked(i)) out << l->list(i);
  return out;
}

// The offers window's load saves the standard columns through the hidden field list
// (Form5), which a 10 ms timer then unloads: waits until it is gone, so that a test does
// not end with it pending. False when it stays.
bool waitForFieldListSave();

// Runs a query on the fixture database and returns its first value.
QVariant scalar(const ProgramFolder& folder, const QString& sql, const QVariantList& params = {});

// One column of the rows a data control holds, in their order (its grid shows them so).
QStringList columnValues(const platform::db::DataControl& data, const QString& column);
// One column of the rows a query gives on the fixture database, in their order.
QStringList columnValues(const ProgramFolder& folder, const QString& sql, const QVariantList& params,
                         const QString& column);

}  // namespace testing_support
