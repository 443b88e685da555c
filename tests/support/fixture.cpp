/*
 * Builds the program folders, databases and offers that tests work on, and checks what the program
 * made of them. Two template databases, plain and with sample data, are made at the first need and
 * copied into each ProgramFolder that asks for content, which also becomes the program's folder
 * while it lives. SystemTest adds a reset of the program's global variables before and after. The
 * old-offer helpers belong together: oldOffer() gives the values to store, the change helpers work
 * the form's fields, and the expect helpers compare the form or the row read back with those
 * values plus the changes.
 */
#include "support/fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>

#include "data/field_list_window.h"
#include "data/location.h"
#include "data/passwords.h"
#include "data/program_state.h"
#include "data/record_field_set.h"
#include "data/schema.h"
#include "platform/db/use_lock.h"
#include "platform/format.h"
#include "platform/program_folder.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"
#include "support/wait_until.h"

namespace testing_support {

namespace {

// A negative result of execute() is a failure; it is reported with the statement but does not stop
// the caller, so the remaining rows are still tried.
bool run(platform::db::Database& db, const QString& sql, const QVariantList& params = {}) {
  const bool ok = db.execute(sql, params) >= 0;
  EXPECT_TRUE(ok) << sql.toStdString() << ": " << db.lastError().description.toStdString();
  return ok;
}

void addSampleData(platform::db::Database& db) {
  const QDate d = sampleDay();
  // Rates: the sample day, the day before, and two days in February.
  for (const auto& r : {std::tuple{d, 3.2, 3.9}, std::tuple{d.addDays(-1), 3.15, 3.85},
                        std::tuple{QDate(2024, 2, 10), 3.1, 3.8}, std::tuple{QDate(2024, 2, 20), 3.12, 3.82}})
    run(db, "INSERT INTO valute (data, usd, euro) VALUES (?, ?, ?)",
        {std::get<0>(r), std::get<1>(r), std::get<2>(r)});

  // The first text names both the table and the column filled, the others are its rows; nullptr
  // pads a shorter list and is skipped below.
  const char* lists[][4] = {
      {"judet", "BUCURESTI", "ILFOV", nullptr},
      {"localitatea", "BUCURESTI", "OTOPENI", nullptr},
      {"zona", "DRUMUL TABEREI", "TITAN", "MILITARI"},
      {"strada", "BRAILEI", "CUZA VODA", nullptr},
      {"imobil", "APARTAMENT", "GARSONIERA", "TEREN"},
      {"confort", "I", "II", nullptr},
      {"structura", "DECOMANDAT", "SEMIDECOMANDAT", nullptr},
      {"agent", "POPESCU", "IONESCU", nullptr},
      {"tip_teren", "INTRAVILAN", "EXTRAVILAN", nullptr},
      {"tip_spatiu", "COMERCIAL", "BIROURI", nullptr},
      {"utilitati", "APA", "GAZ", "CURENT"},
      {"informatia", "ZIAR", "INTERNET", nullptr},
  };
  for (const auto& l : lists)
    for (int i = 1; i < 4; ++i)
      if (l[i]) run(db, QString("INSERT INTO [%1] ([%1]) VALUES (?)").arg(l[0]), {QString::fromUtf8(l[i])});
  run(db, "INSERT INTO telefon (telefon, agentia) VALUES (?, ?)", {"0211234567", "AGENTIA NORD"});
  run(db, "INSERT INTO telefon (telefon, agentia) VALUES (?, ?)", {"0217654321", "AGENTIA SUD"});

  struct Row {
    const char* table;
    const char* client;
    const char* optiune;
    const char* imobil;
    const char* cod;
    const char* zona;
    double euro;
    int etaj;
    const char* camere;
    const char* agent;
    const char* anulare;
    const char* tranzactionare;
    int dayOffset;
  };
  // List fields hold each chosen item in its own brackets, one after another: <2><3> is two items.
  // The last number, dayOffset, counts days from sampleDay().
  const Row rows[] = {
      {"vanzari", "ION POP", "<VANZARE>", "<APARTAMENT>", "V1", "<DRUMUL TABEREI>", 50000, 3, "<2>", "<POPESCU>", "NU", "NU", 0},
      {"vanzari", "ANA DINU", "<VANZARE>", "<GARSONIERA>", "V2", "<TITAN>", 30000, -1, "<1>", "<IONESCU>", "NU", "DA", 0},
      {"vanzari", "MIHAI STAN", "<INCHIRIERE>", "<APARTAMENT>", "V3", "<MILITARI>", 400, 1, "<3>", "<POPESCU>", "DA", "NU", -1},
      {"cumparari", "DAN RADU", "<VANZARE>", "<APARTAMENT>", "C1", "<DRUMUL TABEREI><TITAN>", 55000, 2, "<2><3>", "<POPESCU>", "NU", "NU", 0},
      {"cumparari", "ELENA VOICU", "<INCHIRIERE>", "<ORICE>", "C2", "<ORICE>", -1, 0, "<ORICE>", "<IONESCU>", "NU", "NU", -1},
  };
  for (const Row& r : rows) {
    // All rows use the sample day's rates, 3.2 for usd and 3.9 for euro, also those dated the day
    // before: 50000 euro give 195000 lei and 60937.5 dollars. A negative price is not converted
    // but stored as -1 in lei and dollars too.
    const double usd = r.euro < 0 ? -1 : platform::roundHalfEven(r.euro * 3.9 / 3.2, 2);
    const double lei = r.euro < 0 ? -1 : r.euro * 3.9;
    // The columns, the marks and the values stand in the same order; a column added to one must be
    // added to all three.
    run(db,
        QString("INSERT INTO %1 (data, Client, [Tel client], Optiune, imobil, cod, Judet, localitatea, zona, "
                "strada, adresa, confort, structura, Suprafata, etaj, nivele, Camere, Balcoane, [Grup sanitar], "
                "Lei, USD, EURO, observatii, agent, utilitati, agentia, informatia, anulare, tranzactionare) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(r.table),
        {sampleDay().addDays(r.dayOffset), r.client, "0722000000", r.optiune, r.imobil, r.cod, "<BUCURESTI>",
         "<BUCURESTI>", r.zona, "<BRAILEI>", "NR. 1", "<I>", "<DECOMANDAT>", 55.5, r.etaj, 10, r.camere, 1, 1,
         lei, usd, r.euro, "", r.agent, "<APA><GAZ>", "<AGENTIA NORD>", "<ZIAR>", r.anulare, r.tranzactionare});
  }
}

// The database files are made once per test program and copied into every folder.
QString makeTemplate(bool sample) {
  // Static, so that the folders last until the program ends and later ProgramFolders can still
  // copy from them.
  static QTemporaryDir plain, withData;
  QTemporaryDir& dir = sample ? withData : plain;
  parole_rapide_pentru_teste(true);
  const QString db = dir.path() + "/db/curenta.mdb";
  const auto r = schema::createProgramDatabase(db, kAdminPassword, kUserPassword);
  EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
  if (sample) {
    platform::db::Database d;
    EXPECT_TRUE(d.open(db));
    addSampleData(d);
  }
  return dir.path();
}

const QString& templateFolder(bool sample) {
  // Both are made at the first call, whichever is asked for, and only once.
  static const QString plain = makeTemplate(false);
  static const QString withData = makeTemplate(true);
  return sample ? withData : plain;
}

}  // namespace

void makeSampleDatabase(const QString& path) {
  parole_rapide_pentru_teste(true);
  // Idle connections may still hold a file that was at this path; they are closed before a new one
  // is made there.
  platform::db::closeIdleConnections();
  const auto r = schema::createProgramDatabase(path, kAdminPassword, kUserPassword);
  ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
  platform::db::Database d;
  ASSERT_TRUE(d.open(path));
  addSampleData(d);
}

ProgramFolder::ProgramFolder(Contents contents) {
  for (const char* sub : {"db", "setari", "imagini", "backup", "help"}) QDir(dir_.path()).mkpath(sub);
  platform::setProgramFolder(dir_.path());
  parole_rapide_pentru_teste(true);
  if (contents != Contents::Empty) {
    const QString from = templateFolder(contents == Contents::SampleData);
    for (const char* f : {"/db/curenta.mdb", "/db/strazi.mdb"})
      EXPECT_TRUE(QFile::copy(from + f, dir_.path() + f));
    platform::setProgramFolder(dir_.path());
    EXPECT_TRUE(scrie_cale_db(dbPath()));
  }
}

ProgramFolder::~ProgramFolder() {
  // A login marked the folder's database as in use; the mark goes with the folder.
  platform::db::releaseDatabaseUse();
  // The folder is forgotten here, while it still exists: dir_ is destroyed only after this body
  // has run.
  platform::setProgramFolder(QString());
}

platform::db::Database ProgramFolder::open() const {
  platform::db::Database db;
  EXPECT_TRUE(db.open(dbPath())) << db.lastError().description.toStdString();
  return db;
}

// These are globals, which outlive a test; one added to the program must be added here, or a value
// set in one test passes to the next.
void resetProgramState() {
  for (QString* s : {&cale_baza_date, &cale_imagini, &utilizator_curent, &tabel_intrare_date,
                     &coloana_sortare_1, &coloana_sortare_2, &coloana_sortare_form1, &profil_coloane,
                     &id_cautat, &text_lista_editata, &lista_curenta, &sql_test_vanzari,
                     &sql_test_cumparari, &mod_conectare, &rezolutie_curenta, &cale_discheta})
    s->clear();
  for (int16_t* v : {&spatiu_aranjare, &marime_lista2, &pozitie_grid_1, &pozitie_grid_2, &index_lista_editata})
    *v = 0;
  for (bool* b : {&sari_aranjare, &copiere_refuzata, &tiparire_portret, &copiere_reusita}) *b = false;
  for (auto* a : {&latimi_coloane_1, &latimi_coloane_2, &latimi_coloane_3}) a->fill(QVariant());
  date_icoana_tray = IconaTray{};
}

SystemTest::SystemTest(ProgramFolder::Contents contents) : folder(contents) { resetProgramState(); }

// Runs while folder is still in place, since members are destroyed after the body.
SystemTest::~SystemTest() { resetProgramState(); }

// A QMap walks its keys in sorted order and values() follows the same order, so each mark gets its
// column's value: cod = V9 and EURO = 5 become ([EURO], [cod]) with 5 and V9, capitals sorting
// first. Returns the new row's ID, or -1 unless exactly one row went in.
qlonglong insertRow(platform::db::Database& db, const QString& table, const QMap<QString, QVariant>& values) {
  QStringList columns, marks;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    columns << "[" + it.key() + "]";
    marks << "?";
  }
  const QString sql = QString("INSERT INTO [%1] (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", "));
  return db.execute(sql, values.values()) == 1 ? db.lastInsertId() : -1;
}

qlonglong insertOffer(platform::db::Database& db, const QString& table, QMap<QString, QVariant> values) {
  // contains() asks for the key, not the value: a flag given as Null, as in oldOffer(), stays
  // Null, and only a missing one becomes NU.
  if (!values.contains("tranzactionare")) values["tranzactionare"] = "NU";
  if (!values.contains("anulare")) values["anulare"] = "NU";
  return insertRow(db, table, values);
}

const std::vector<const char*>& oldOfferNullColumns() {
  static const std::vector<const char*> c = {"Tel client", "confort",    "Camere",     "observatii", "utilitati",
                                             "informatia", "Tip spatiu", "Tip teren"};
  return c;
}

QMap<QString, QVariant> oldOffer() {
  QMap<QString, QVariant> o = {
      {"data", sampleDay()},
      {"Client", "POPESCU ION"},
      {"Optiune", "<VANZARE>"},
      {"imobil", "<APARTAMENT>"},
      {"cod", "A201"},
      // List values as other tools write them: without brackets, blanks about them.
      {"Judet", " <ilfov>"},
      {"localitatea", "VOLUNTARI"},
      {"zona", "TITAN"},
      // Two streets stored in another order than the panel shows them (it shows the
      // list's own street first, then the one the list lacks).
      {"strada", "<CALEA GIULESTI-SARULESTI, LANGA DEPOUL VECHI><BRAILEI>"},
      {"adresa", "BL. 14, SC. B, AP. 37"},
      {"structura", "<SEMIDECOMANDAT> "},
      {"Suprafata", 74.5},
      {"etaj", 4},
      {"nivele", 10},
      {"EURO", 96500.0},
      {"Lei", 376350.0},
      {"USD", 117612.5},
      // No price per m²: stored 0, as older programs stored it.
      {"Lei/m²", 0.0},
      {"USD/m²", 0.0},
      {"EURO/m²", 0.0},
      // The agent and the agency as an older program wrote them: without brackets, one
      // with a blank after it, the other in small letters.
      {"agent", "VASILESCU ANA-MARIA "},
      {"agentia", "agentia nord"},
      {"anulare", QVariant()},
      {"tranzactionare", QVariant()},
  };
  // None of these names is in the map above, so no value is overwritten; a column put in both
  // would end up Null.
  for (const char* c : oldOfferNullColumns()) o[c] = QVariant();
  return o;
}

// The form must show the values tidied: the county stored as <ilfov> after a blank appears as
// ILFOV, the agent loses its last blank, and the Null flags are unticked boxes (0). The numbers
// are positions in the form's control arrays.
void expectOldOfferShown(const RecordFieldSet& campuri) {
  const std::pair<int, QStringList> shown[] = {
      {0, {"ILFOV"}},
      {1, {"VOLUNTARI"}},
      {3, {"TITAN"}},
      {4, {"BRAILEI", "CALEA GIULESTI-SARULESTI, LANGA DEPOUL VECHI"}},
      {7, {"SEMIDECOMANDAT"}},
  };
  for (const auto& [list, items] : shown) EXPECT_EQ(tickedItems(campuri.List1[list]), items) << "List1(" << list << ")";
  EXPECT_EQ(campuri.Combo1.at(8)->text(), "VASILESCU ANA-MARIA");
  EXPECT_EQ(campuri.Check1.at(12)->value(), 0);
  EXPECT_EQ(campuri.Check1.at(13)->value(), 0);
}

namespace {

// Every column of the stored offer `id` against oldOffer() as a save of its user leaves it:
// the client changed, the lists as stored, the state flags as their boxes showed them, with `changes` on top; a column oldOffer() does not name stays Null.
void expectOldOfferStored(const ProgramFolder& folder, qlonglong id, const QMap<QString, QVariant>& changes) {
  QMap<QString, QVariant> expected = oldOffer();
  const QMap<QString, QVariant> saved = {{"Client", "POPESCU ION-MARIAN"}, {"anulare", "NU"}, {"tranzactionare", "NU"}};
  // Later entries win: changes is laid over saved, so a caller can undo the changed client by
  // passing the old name, as expectOldOfferListsChanged() does.
  for (const QMap<QString, QVariant>* m : {&saved, &changes})
    for (auto it = m->cbegin(); it != m->cend(); ++it) expected[it.key()] = it.value();
  platform::db::Database db = folder.open();
  const platform::db::Recordset rs = db.openRecordset("select * from vanzari where ID = ?", {id});
  ASSERT_TRUE(rs.hasCurrentRecord()) << "no offer " << id;
  // Column 0 is not compared. For a column the map lacks, value() gives an empty QVariant, which
  // counts as Null.
  for (int c = 1; c < rs.fieldCount(); ++c) {
    const QString column = rs.fieldName(c);
    const QVariant stored = rs.value(c);
    const QVariant want = expected.value(column);
    SCOPED_TRACE(column.toStdString() + " holds " + (stored.isNull() ? "Null" : stored.toString().toStdString()));
    EXPECT_EQ(stored.isNull(), want.isNull());
    if (want.isNull()) continue;
    // Compared by the type wanted, since the database may hand back another: 4 and 4.0 are equal
    // as numbers whatever type holds them.
    switch (want.typeId()) {
      case QMetaType::QDate:
        EXPECT_EQ(stored.toDate(), want.toDate());
        break;
      case QMetaType::Double:
      case QMetaType::Int:
        EXPECT_EQ(stored.toDouble(), want.toDouble());
        break;
      default:
        EXPECT_EQ(stored.toString(), want.toString());
    }
  }
}

}  // namespace

void expectOldOfferKept(const ProgramFolder& folder, qlonglong id) { expectOldOfferStored(folder, id, {}); }

void setTick(RecordFieldSet& campuri, int list, const QString& item, bool ticked) {
  platform::ui::ListBox* l = campuri.List1[list];
  l->setFocus();
  ASSERT_TRUE(waitUntil([l] { return l->hasFocus(); }));
  for (int i = 0; i < l->listCount(); ++i)
    if (l->list(i) == item) l->setChecked(i, ticked);
  // An item the list lacks passes when it is to be unticked and fails when it is to be ticked.
  ASSERT_EQ(tickedItems(l).contains(item), ticked) << item.toStdString();
}

// Leaves BRAILEI ticked of the two streets, so one list is emptied whole and one in part; the
// address is emptied by keys, as a user would do it. expectOldOfferEmptied() expects just this.
void emptyOldOfferFields(RecordFieldSet& campuri) {
  setTick(campuri, 3, "TITAN", false);
  setTick(campuri, 4, "CALEA GIULESTI-SARULESTI, LANGA DEPOUL VECHI", false);
  QWidget* address = campuri.txtFields.at(10);
  address->setFocus();
  platform::ui::pressKey(address, Qt::Key_A, Qt::ControlModifier);
  platform::ui::pressKey(address, Qt::Key_Delete);
  ASSERT_EQ(RecordFieldSet::text(address), "");
}

void expectOldOfferEmptied(const ProgramFolder& folder, qlonglong id) {
  // Emptied fields are wanted as empty texts, not Null. The client is wanted as POPESCU
  // ION-MARIAN, so the test has to change it before saving.
  expectOldOfferStored(folder, id, {{"zona", ""}, {"adresa", ""}, {"strada", "<BRAILEI>"}});
}

// The offer's zone TITAN stays ticked beside MILITARI; how the two are stored is for the caller to
// say, through zones in expectOldOfferListsChanged().
void changeOldOfferLists(RecordFieldSet& campuri) {
  setTick(campuri, 3, "MILITARI", true);
  setTick(campuri, 1, "VOLUNTARI", false);
}

void expectOldOfferListsChanged(const ProgramFolder& folder, qlonglong id, const QString& zones) {
  expectOldOfferStored(folder, id, {{"Client", "POPESCU ION"}, {"zona", zones}, {"localitatea", ""}});
}

const std::vector<ColumnChange>& changesOfEveryKind() {
  // The type of each value decides how holdsChange() compares it: a double as a number, a QDate as
  // a date, anything else as text.
  static const std::vector<ColumnChange> changes = {
      {"a price", "EURO", 12345.0},
      {"the code", "cod", QStringLiteral("COD ALT")},
      {"the notes", "observatii", QStringLiteral("NOTA DE LA ALTA STATIE")},
      {"a state flag", "anulare", QStringLiteral("DA")},
      {"the agent", "agent", QStringLiteral("<AGENT ALT>")},
      {"the date", "data", QDate(2024, 2, 20)},
  };
  return changes;
}

bool changeFromAnotherWorkstation(const ProgramFolder& folder, const QString& table, qlonglong id,
                                  const ColumnChange& change) {
  // A Database object of its own plays the other workstation. The result is true only if exactly
  // one row was changed, so an ID that is not there gives false.
  platform::db::Database other = folder.open();
  return other.execute(QStringLiteral("update [%1] set [%2] = ? where ID = ?").arg(table, QLatin1String(change.column)),
                       {change.value, id}) == 1;
}

bool holdsChange(const ProgramFolder& folder, const QString& table, qlonglong id, const ColumnChange& change) {
  const QVariant stored =
      scalar(folder, QStringLiteral("select [%1] from [%2] where ID = ?").arg(QLatin1String(change.column), table), {id});
  switch (change.value.typeId()) {
    case QMetaType::QDate:
      return stored.toDate() == change.value.toDate();
    case QMetaType::Double:
      return stored.toDouble() == change.value.toDouble();
    default:
      return stored.toString() == change.value.toString();
  }
}

QVariant scalar(const ProgramFolder& folder, const QString& sql, const QVariantList& params) {
  platform::db::Database db = folder.open();
  return db.scalar(sql, params);
}

namespace {
// Reads cells by row and column number through a const reference, so the current row of a data
// control's recordset is not moved. An unknown column fails the test and gives an empty list.
QStringList columnOf(const platform::db::Recordset& rs, const QString& column) {
  QStringList out;
  const int c = rs.fieldIndex(column);
  EXPECT_GE(c, 0) << "no column " << column.toStdString();
  for (int r = 0; c >= 0 && rs.isOpen() && r < rs.recordCount(); ++r) out << rs.value(r, c).toString();
  return out;
}
}  // namespace

QStringList columnValues(const platform::db::DataControl& data, const QString& column) {
  return columnOf(data.recordset(), column);
}

QStringList columnValues(const ProgramFolder& folder, const QString& sql, const QVariantList& params,
                         const QString& column) {
  platform::db::Database db = folder.open();
  const platform::db::Recordset rs = db.openRecordset(sql, params);
  EXPECT_TRUE(rs.isOpen()) << sql.toStdString() << ": " << db.lastError().description.toStdString();
  return columnOf(rs, column);
}

// The unloading of Form5 is taken as the end of the save; the result is false if it is still
// loaded when waitUntil() gives up.
bool waitForFieldListSave() {
  return waitUntil([] { return !platform::ui::isLoaded<Form5>(); });
}

}  // namespace testing_support
