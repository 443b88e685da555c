/*
 * Builds the program's database and the streets database from fixed lists of tables and columns,
 * and answers name lookups against the same lists. createProgramDatabase drives the work: for each
 * absent file it hands a fill function (createTables or createStreetTables) to buildDatabase,
 * which works on a temporary file and renames it at the end. The column list kOferta feeds the
 * table definitions, the visible-column rows and coloana_oferta alike, so a change there reaches
 * all of them. adauga_indexuri stands apart and serves databases that already exist; it runs the
 * same index statements that createTables ends its table list with.
 */
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <functional>

#include "data/passwords.h"
#include "platform/db/database.h"
#include "platform/db/jet_sql.h"

namespace schema {

namespace {

// The storage class of an offer/request column; declared turns it into the SQL type.
enum class Kind { Key, Date, Text, Memo, Number };

// The name is UTF-8 (three names hold a superscript two), so it is read with QString::fromUtf8 and
// not as Latin-1.
struct Column {
  const char* name;
  Kind kind;
};

// The offer/request row, in table order.
const Column kOferta[] = {
    {"ID", Kind::Key},
    {"data", Kind::Date},
    {"Client", Kind::Text},
    {"Tel client", Kind::Text},
    {"Optiune", Kind::Text},
    {"imobil", Kind::Text},
    {"cod", Kind::Text},
    {"Judet", Kind::Text},
    {"localitatea", Kind::Text},
    {"zona", Kind::Text},
    {"strada", Kind::Text},
    {"adresa", Kind::Text},
    {"confort", Kind::Text},
    {"structura", Kind::Text},
    {"Suprafata", Kind::Number},
    {"etaj", Kind::Number},
    {"nivele", Kind::Number},
    {"Camere", Kind::Text},
    {"Balcoane", Kind::Number},
    {"Grup sanitar", Kind::Number},
    {"Lei", Kind::Number},
    {"USD", Kind::Number},
    {"EURO", Kind::Number},
    {"observatii", Kind::Memo},
    {"agent", Kind::Text},
    {"utilitati", Kind::Memo},
    {"agentia", Kind::Text},
    {"informatia", Kind::Memo},
    {"anulare", Kind::Text},
    {"tranzactionare", Kind::Text},
    {"Tip spatiu", Kind::Memo},
    {"Supr utila", Kind::Number},
    {"Supr teren (spatiu)", Kind::Number},
    {"Tip teren", Kind::Memo},
    {"Supr teren", Kind::Number},
    {"front stradal", Kind::Number},
    {"Lei/m²", Kind::Number},
    {"USD/m²", Kind::Number},
    {"EURO/m²", Kind::Number},
};

// Brackets let names with spaces, slashes, hyphens or parentheses stand in SQL, such as [Supr
// teren (spatiu)]. Nothing is escaped, so the name must not hold a closing bracket.
QString q(const QString& name) { return '[' + name + ']'; }

// Gives the type part of a column definition: {"Suprafata", Kind::Number} ends up as "[Suprafata]
// DOUBLE" in the CREATE TABLE text.
QString declared(Kind k) {
  switch (k) {
    case Kind::Key: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case Kind::Date: return QStringLiteral("DATETIME");
    case Kind::Text: return platform::db::textColumnType(255);
    case Kind::Memo: return platform::db::memoColumnType();
    case Kind::Number: return QStringLiteral("DOUBLE");
  }
  // Reached only by a value outside the enum, since each enumerator returns above.
  return QString();
}

// There is no IF NOT EXISTS: a table that is already there makes the statement fail, and with it
// the whole creation. The columns come fully written, name and type.
QString createTable(const QString& table, const QStringList& columns) {
  return "CREATE TABLE " + q(table) + " (" + columns.join(", ") + ")";
}

// The columns shown by each set of visible columns, by name; every other column is
// hidden in that set. Each set holds what an agent reads first, so few columns (at most
// twenty print) that a list printed with the program's own widths fits a landscape page
// with its dates, telephones and amounts on one line: who and when, the property and
// where it is, the set's own measures, the price in euro, and the agent.
const QStringList& commonColumns() {
  // The spelling must match kOferta to the letter, case included: the sets are tested with a
  // case-sensitive contains, and a name that differs would simply stay hidden.
  static const QStringList c = {"data", "Client", "Tel client", "Optiune", "imobil", "cod", "zona", "strada"};
  return c;
}

// Joined to the end of each set. The position has no effect, because the sets are only asked
// whether they contain a column.
const QStringList& priceAndAgent() {
  static const QStringList c = {"EURO", "agent"};
  return c;
}

// One row of campimobil: its name, and in extra the full list of columns it shows, the common ones
// included.
struct ColumnSet {
  const char* denumire;
  QStringList extra;
};

}  // namespace

const QStringList& judete() {
  // Each entry becomes a table name in the streets database. Some hold a hyphen or a space ("SATU
  // MARE"), which is why createStreetTables puts them in brackets.
  static const QStringList j = {
      "ALBA",      "ARAD",      "ARGES",     "BACAU",     "BIHOR",         "BISTRITA-NASAUD",
      "BOTOSANI",  "BRAILA",    "BRASOV",    "BUCURESTI", "BUZAU",         "CALARASI",
      "CARAS-SEVERIN", "CLUJ",  "CONSTANTA", "COVASNA",   "DAMBOVITA",     "DOLJ",
      "GALATI",    "GIURGIU",   "GORJ",      "HARGHITA",  "HUNEDOARA",     "IALOMITA",
      "IASI",      "ILFOV",     "MARAMURES", "MEHEDINTI", "MURES",         "NEAMT",
      "OLT",       "PRAHOVA",   "SALAJ",     "SATU MARE", "SIBIU",         "SUCEAVA",
      "TELEORMAN", "TIMIS",     "TULCEA",    "VALCEA",    "VASLUI",        "VRANCEA"};
  return j;
}

const QStringList& coloane_oferta() {
  // Filled once, on the first call, from kOferta; later calls return the same list by reference.
  static const QStringList names = [] {
    QStringList n;
    for (const Column& c : kOferta) n << QString::fromUtf8(c.name);
    return n;
  }();
  return names;
}

const QStringList& tabele_oferta() {
  static const QStringList t = {QStringLiteral("vanzari"), QStringLiteral("cumparari")};
  return t;
}

// The result is the list's own text and not the caller's, so "VANZARI" comes back as "vanzari" and
// text that is not a table name never gets into the statement.
QString tabel_oferta(const QString& name) {
  for (const QString& t : tabele_oferta())
    if (t.compare(name, Qt::CaseInsensitive) == 0) return t;
  return QString();
}

// The whole name is compared, not a prefix: "supr teren" gives "Supr teren" and not "Supr teren
// (spatiu)", while "euro" gives "EURO".
QString coloana_oferta(const QString& name) {
  for (const QString& c : coloane_oferta())
    if (c.compare(name, Qt::CaseInsensitive) == 0) return c;
  return QString();
}

// Each name is used twice by createTables, for the table and for its value column, so a table
// whose column has another name (telefon, for one) cannot be listed here.
const QStringList& liste_valori() {
  static const QStringList l = {"judet",  "localitatea", "zona",      "strada",    "imobil",
                                "confort", "structura",  "agent",     "optiune",   "tip_teren",
                                "tip_spatiu", "informatia", "utilitati", "cartier"};
  return l;
}

const QStringList& instructiuni_indexuri() {
  // What the windows and reports search and sort by: the day of the offers grid and the
  // period reports (data), the code check (cod), the agent reports (agent), and the day's
  // rate (valute). The state flags (tranzactionare, anulare) hold two values each: an
  // index on them would find little and lead the engine away from the code's index.
  static const QStringList s = [] {
    // Three indexes for each of the two tables and one for valute make seven, the number
    // adauga_indexuri expects to find.
    QStringList out;
    for (const char* t : {"vanzari", "cumparari"}) {
      const QString table = QString::fromLatin1(t);
      // The table name is part of the index name because SQLite keeps index names unique in the
      // whole database, not per table.
      out << "CREATE INDEX IF NOT EXISTS [" + table + "_data] ON [" + table + "] ([data])"
          << "CREATE INDEX IF NOT EXISTS [" + table + "_cod] ON [" + table + "] ([cod])"
          << "CREATE INDEX IF NOT EXISTS [" + table + "_agent] ON [" + table + "] ([agent])";
    }
    out << QStringLiteral("CREATE INDEX IF NOT EXISTS [valute_data] ON [valute] ([data])");
    return out;
  }();
  return s;
}

// Counts the indexes present, and only when some are missing takes a write transaction and runs
// all the statements; IF NOT EXISTS makes those already there harmless.
bool adauga_indexuri(platform::db::Database& db) {
  if (!db.isOpen()) return false;
  // Nothing to do (and no lock taken) when every index is there already.
  const QVariant present = db.scalar(QStringLiteral(
      "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN ('vanzari_data', 'vanzari_cod', "
      "'vanzari_agent', 'cumparari_data', 'cumparari_cod', 'cumparari_agent', 'valute_data')"));
  // The count query itself failed, so nothing is known about the indexes and nothing is changed.
  if (!present.isValid()) return false;
  // The names in the query and the statements must be changed together. An index added to the
  // statements alone would leave the count at 7 against a size of 8, and every open would then
  // take the write path.
  if (present.toInt() == instructiuni_indexuri().size()) return true;
  // Another workstation writing now: its lock is not waited for, the next open tries again.
  db.setBusyTimeout(0);
  bool ok = false;
  {
    // The inner block ends the transaction's life before the normal lock wait is restored below.
    platform::db::Transaction t(db);
    ok = t.isActive();
    // After the first failure, or without an active transaction, the loop runs on but executes
    // nothing.
    for (const QString& s : instructiuni_indexuri())
      if (ok && db.execute(s) < 0) ok = false;
    // Commits only when every statement succeeded; a failed commit also counts as failure.
    ok = ok && t.commit();
  }
  // The connection belongs to the caller and must get its normal lock wait back. There is no
  // return between the two timeout calls, so this is reached on success and failure alike.
  db.setBusyTimeout(platform::db::lockWaitMs());
  return ok;
}

// Uses a connection of its own that lasts for this call. When the open fails, the index step is
// not tried.
bool adauga_indexuri(const QString& path) {
  platform::db::Database db;
  return db.open(path) && adauga_indexuri(db);
}

// Collects all the CREATE statements first, then runs them, the type guards and the fixed rows in
// one transaction. Any return before the last line leaves without a commit.
bool createTables(platform::db::Database& db, const QString& adminHash, const QString& userHash) {
  using platform::db::textColumnType;
  QStringList statements;

  QStringList oferta;
  // One definition list serves both tables, so a row of vanzari and a row of cumparari have the
  // same columns in the same places.
  for (const Column& c : kOferta) oferta << q(QString::fromUtf8(c.name)) + ' ' + declared(c.kind);
  statements << createTable("vanzari", oferta) << createTable("cumparari", oferta);

  statements << createTable("valute", {"[ID] INTEGER PRIMARY KEY AUTOINCREMENT", "[data] DATETIME",
                                       "[usd] DOUBLE", "[euro] DOUBLE"});
  statements << createTable("parola", {"[ID] INTEGER PRIMARY KEY AUTOINCREMENT",
                                       "[user] " + textColumnType(50), "[parola] " + textColumnType(255)});
  statements << createTable("sort", {"[ID] INTEGER PRIMARY KEY AUTOINCREMENT",
                                     "[nume_camp] " + textColumnType(50), "[tip_sortare] INTEGER",
                                     "[prioritate] INTEGER"});
  // Both tables carry one column per offer/request column. Those of lista are text of five
  // characters, enough for "False", the longer of the two marks; those of campimobil are BOOLEAN,
  // after the name of the set.
  QStringList lista;
  QStringList campimobil = {"[denumire] " + textColumnType(50)};
  for (const QString& c : coloane_oferta()) {
    lista << q(c) + ' ' + textColumnType(5);
    campimobil << q(c) + " BOOLEAN";
  }
  statements << createTable("lista", lista) << createTable("campimobil", campimobil);
  // The value column comes first and the ID second, the reverse of most tables here, so the value
  // is field 0.
  for (const QString& l : liste_valori())
    statements << createTable(l, {q(l) + ' ' + textColumnType(255), "[ID] INTEGER PRIMARY KEY AUTOINCREMENT"});
  statements << createTable("telefon", {"[telefon] " + textColumnType(255),
                                        "[ID] INTEGER PRIMARY KEY AUTOINCREMENT",
                                        "[agentia] " + textColumnType(255)});
  statements << createTable("today", {"[ID] INTEGER PRIMARY KEY AUTOINCREMENT",
                                      "[categorie] " + textColumnType(255),
                                      "[Inregistrari] " + textColumnType(50), "[numar] INTEGER",
                                      "[Valoare Euro] DOUBLE"});

  // Put last because an index can only be created on a table that exists.
  statements << instructiuni_indexuri();

  platform::db::Transaction t(db);
  if (!t.isActive()) return false;
  // Creating a table changes no rows, so only a negative result means failure here; the inserts
  // further down must report exactly one row.
  for (const QString& s : statements)
    if (db.execute(s) < 0) return false;
  // Runs after the tables exist and before the first row goes in.
  for (const char* table : {"vanzari", "cumparari", "valute", "sort", "lista", "campimobil", "today"})
    if (!platform::db::installTypeGuards(db, QString::fromLatin1(table))) return false;

  // The two accounts.
  if (db.execute("INSERT INTO parola ([user], [parola]) VALUES (?, ?)", {QStringLiteral("admin"), adminHash}) != 1)
    return false;
  if (db.execute("INSERT INTO parola ([user], [parola]) VALUES (?, ?)", {QStringLiteral("user"), userHash}) != 1)
    return false;

  // The ten sort criteria, in the order of the sort window; none used at first.
  for (const char* camp : {"EURO", "data", "zona", "strada", "confort", "structura", "imobil", "Camere",
                           "etaj", "cod"}) {
    // The insertion order gives the IDs 1 to 10, and the sort window pairs its rows with the
    // records by position. The list must therefore keep the order of that window's captions: EURO
    // under "Pret [Euro]", data under "Data", down to cod under "Cod".
    if (db.execute("INSERT INTO sort (nume_camp, tip_sortare, prioritate) VALUES (?, 0, 0)",
                   {QString::fromLatin1(camp)}) != 1)
      return false;
  }

  // The visible columns: the standard set.
  const QStringList& cols = coloane_oferta();
  // Eight common columns, two measures, then price and agent: 12 of the 39 are shown.
  const QStringList standard = commonColumns() + QStringList{"Suprafata", "Camere"} + priceAndAgent();
  {
    // Names, placeholders and values grow together in one loop, so the n-th question mark takes
    // the value of the n-th column.
    QStringList names, marks;
    QVariantList values;
    for (const QString& c : cols) {
      names << q(c);
      marks << "?";
      // Written as words because the columns of lista are text; campimobil below gets real
      // booleans.
      values << (standard.contains(c) ? QStringLiteral("True") : QStringLiteral("False"));
    }
    if (db.execute("INSERT INTO lista (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", values) != 1)
      return false;
  }
  // The first set repeats the standard 12 columns; each of the others has 8 + 4 + 2 = 14.
  const ColumnSet sets[] = {
      {"selectie", standard},
      {"apt/garsoniere/case/vile",
       commonColumns() + QStringList{"confort", "Suprafata", "etaj", "Camere"} + priceAndAgent()},
      {"teren", commonColumns() + QStringList{"Tip teren", "Supr teren", "front stradal", "EURO/m²"} + priceAndAgent()},
      {"spatii", commonColumns() + QStringList{"Tip spatiu", "Suprafata", "Supr utila", "EURO/m²"} + priceAndAgent()},
  };
  for (const ColumnSet& s : sets) {
    // The set's name takes the first place, so each statement carries 40 values: the name and one
    // mark for each of the 39 columns.
    QStringList names = {"[denumire]"}, marks = {"?"};
    QVariantList values = {QString::fromUtf8(s.denumire)};
    for (const QString& c : cols) {
      names << q(c);
      marks << "?";
      values << s.extra.contains(c);
    }
    if (db.execute("INSERT INTO campimobil (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")",
                   values) != 1)
      return false;
  }

  // The two options every agency starts with.
  for (const char* o : {"VANZARE", "INCHIRIERE"})
    if (db.execute("INSERT INTO optiune (optiune) VALUES (?)", {QString::fromLatin1(o)}) != 1) return false;

  // Nothing above is kept until this succeeds, so a failed commit is reported like a failed
  // statement.
  return t.commit();
}

// All the tables are made in one transaction: a county given twice makes the second CREATE fail,
// and then none of them is kept.
bool createStreetTables(platform::db::Database& db, const QStringList& counties) {
  platform::db::Transaction t(db);
  if (!t.isActive()) return false;
  for (const QString& c : counties) {
    if (db.execute("CREATE TABLE " + q(c) + " ([strada] " + platform::db::textColumnType(255) +
                   ", [ID] INTEGER PRIMARY KEY AUTOINCREMENT)") < 0)
      return false;
  }
  return t.commit();
}

namespace {
// Builds a database under a temporary name and renames it into place when whole, so a
// failure leaves no half-made file behind. Returns the reason of a failure, or empty.
QString buildDatabase(const QString& path, const std::function<bool(platform::db::Database&)>& fill) {
  // The temporary file lies in the same folder as the final one, so the rename does not have to
  // move data to another volume.
  const QString tmp = path + QStringLiteral(".new");
  // A file left by an interrupted run would otherwise be in the way of the new one.
  QFile::remove(tmp);
  platform::db::DbError err;
  if (!platform::db::createDatabase(tmp, &err)) return err.description;
  QString error;
  {
    // The block closes the database before the rename, which Windows refuses for a file that is
    // still open.
    platform::db::Database db;
    if (!db.open(tmp) || !fill(db)) {
      error = db.lastError().description;
      // An empty text means success to the caller, so a failure without a description gets one
      // here.
      if (error.isEmpty()) error = QStringLiteral("cannot create ") + path;
    }
  }
  // QFile::rename does not replace an existing file. If path has appeared in the meantime, that
  // file stays and the call reports failure.
  if (error.isEmpty() && !QFile::rename(tmp, path)) error = QStringLiteral("cannot create ") + path;
  if (!error.isEmpty()) QFile::remove(tmp);
  return error;
}
}  // namespace

// Handles the two files independently: an existing main database is skipped, but the streets file
// beside it is still made if it is missing.
NewDatabaseResult createProgramDatabase(const QString& mainPath, const QString& adminPassword,
                                        const QString& userPassword) {
  NewDatabaseResult r;
  const QString folder = QFileInfo(mainPath).absolutePath();
  QDir().mkpath(folder);
  if (!QFileInfo::exists(mainPath)) {
    const QString adminHash = hash_parola(adminPassword);
    const QString userHash = hash_parola(userPassword);
    // An empty hash means hashing failed. Stopping here, before any file is made, keeps accounts
    // without a usable password out of the database.
    if (adminHash.isEmpty() || userHash.isEmpty()) {
      r.error = QStringLiteral("the passwords could not be hashed");
      return r;
    }
    // Capturing the hashes by reference is sound because buildDatabase calls the function before
    // it returns.
    r.error = buildDatabase(mainPath, [&](platform::db::Database& db) { return createTables(db, adminHash, userHash); });
    if (!r.error.isEmpty()) return r;
    r.createdMain = true;
  }
  // If this second step fails, the main database stays and createdMain remains true beside the
  // error, so the caller can tell what was made.
  const QString streets = folder + QStringLiteral("/strazi.mdb");
  if (!QFileInfo::exists(streets)) {
    r.error = buildDatabase(streets, [](platform::db::Database& db) { return createStreetTables(db, judete()); });
    if (!r.error.isEmpty()) return r;
    r.createdStreets = true;
  }
  return r;
}

}  // namespace schema
