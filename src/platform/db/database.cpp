#include "platform/db/database.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>

#include <openssl/evp.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/db/db_internal.h"
#include "platform/db/db_settings.h"
#include "platform/db/jet_sql.h"
#include "platform/format.h"

namespace platform::db {

// ---------------------------------------------------------------------------------
// Keys. SQLCipher 3 derives the page key with PBKDF2-HMAC-SHA1, 64000 iterations, 32
// bytes, salted with the first 16 bytes of the file. Deriving it here once per password
// and salt lets every later open hand SQLCipher the raw key (x'...'), skipping the slow
// derivation; the file stays readable with the password itself.

namespace {

constexpr int kSaltSize = 16;
constexpr int kKeySize = 32;
constexpr int kKdfIterations = 64000;
constexpr int kBusyTimeoutMs = 5000;
const QString kKeyRefused = QStringLiteral("the file does not open with this key");
std::atomic<int> defaultBusyTimeoutMs{kBusyTimeoutMs};

// Lock waits. A statement that finds the file locked by another connection waits for the
// lock, at most the connection's wait. Once one has waited in vain (the lock still held at
// the end of its wait), the statements that follow it closely (within kCommandGap of the
// last one that found the lock) give up at once: a command of ten statements against a
// file another workstation holds for a minute (a compaction, a restore) waits once and
// then fails statement after statement, so that it can say so; a later command, after a
// pause, waits again. Locks that come and go (another workstation's short writes) are
// waited for each time.
constexpr std::chrono::milliseconds kCommandGap{2000};
struct LockWait {
  bool gaveUp = false;  // the last wait ended with the lock still held
  std::chrono::steady_clock::time_point start, last;
};
thread_local LockWait lockWait;

int busyHandler(void* arg, int count) {
  using namespace std::chrono;
  const auto waitMs = milliseconds(reinterpret_cast<intptr_t>(arg));
  LockWait& w = lockWait;
  const auto now = steady_clock::now();
  if (w.gaveUp && now - w.last > kCommandGap) w.gaveUp = false;
  if (w.gaveUp) {
    w.last = now;
    return 0;
  }
  if (count == 0) w.start = now;
  w.last = now;
  const auto end = w.start + waitMs;
  if (now >= end) {
    w.gaveUp = true;
    return 0;
  }
  // Short sleeps first, as SQLite's own wait does, never past the end of the wait.
  static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
  const qint64 step = count < static_cast<int>(std::size(kDelays)) ? kDelays[count] : 100;
  sqlite3_sleep(static_cast<int>(std::min<qint64>(step, duration_cast<milliseconds>(end - now).count() + 1)));
  w.last = steady_clock::now();
  return 1;
}

// The connection waits at most ms for another connection's lock, sharing the command's wait.
void setLockWait(sqlite3* db, int ms) {
  sqlite3_busy_handler(db, busyHandler, reinterpret_cast<void*>(static_cast<intptr_t>(std::max(0, ms))));
}

QMutex keyCacheMutex;
QHash<QByteArray, QByteArray>& keyCache() {
  static QHash<QByteArray, QByteArray> cache;
  return cache;
}

void wipe(QByteArray& bytes) {
  if (!bytes.isEmpty()) {
    volatile char* p = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) p[i] = 0;
  }
  bytes.clear();
}

QByteArray derivedKey(const QString& password, const QByteArray& salt) {
  QByteArray pw = password.toUtf8();
  const QByteArray cacheKey = salt + QCryptographicHash::hash(pw, QCryptographicHash::Sha256);
  {
    QMutexLocker lock(&keyCacheMutex);
    auto it = keyCache().constFind(cacheKey);
    if (it != keyCache().constEnd()) {
      wipe(pw);
      return *it;
    }
  }
  QByteArray key(kKeySize, '\0');
  PKCS5_PBKDF2_HMAC_SHA1(pw.constData(), static_cast<int>(pw.size()),
                         reinterpret_cast<const unsigned char*>(salt.constData()),
                         static_cast<int>(salt.size()), kKdfIterations, kKeySize,
                         reinterpret_cast<unsigned char*>(key.data()));
  wipe(pw);
  QMutexLocker lock(&keyCacheMutex);
  if (keyCache().size() > 64) keyCache().clear();
  keyCache().insert(cacheKey, key);
  return key;
}

// Hands SQLCipher the raw key (and, for a new file, its salt).
int applyRawKey(sqlite3* db, const QByteArray& key, const QByteArray& salt = {}) {
  QByteArray text = "x'" + key.toHex() + salt.toHex() + "'";
  const int rc = sqlite3_key(db, text.constData(), static_cast<int>(text.size()));
  wipe(text);
  return rc;
}

QByteArray nativeName(const QString& path) { return QFile::encodeName(path); }

// ---------------------------------------------------------------------------------
// Idle connections. Opening a program database parses its whole schema (tables and the
// type-guard triggers) and costs far more than the connection test's read; every
// command opens one. A connection let go is kept (at most a few) and handed to the next
// open of the same file with the same key, as long as the file is the same one (device,
// inode and salt): a file replaced by a restore or a compaction is opened afresh. The
// schema check read still runs on every open, so locks and damage are seen as before.

constexpr size_t kIdleConnections = 4;

struct IdleConnection {
  QByteArray key;
  sqlite3* db;
};
QMutex idleMutex;
std::deque<IdleConnection>& idleConnections() {
  static std::deque<IdleConnection> idle;
  return idle;
}

// The idle connections are closed when the application object goes: its post routines
// run before the program's statics (and the crypto library's clean-up at exit), so every
// connection ends properly.
void closeIdleConnectionsWithTheApplication() {
  static std::atomic<bool> registered{false};
  if (QCoreApplication::instance() && !registered.exchange(true)) qAddPostRoutine(closeIdleConnections);
}

// "device:inode" of a file; empty when it cannot be read.
QByteArray fileIdentity(const QString& path) {
  struct stat st {};
  if (::stat(nativeName(path).constData(), &st) != 0) return {};
  return QByteArray::number(static_cast<qulonglong>(st.st_dev)) + ':' +
         QByteArray::number(static_cast<qulonglong>(st.st_ino));
}

QByteArray poolKeyPrefix(const QString& path) { return path.toUtf8() + '\0'; }

QByteArray poolKeyOf(const QString& path, const QString& password, const QByteArray& salt) {
  const QByteArray id = fileIdentity(path);
  if (id.isEmpty()) return {};
  QByteArray key = poolKeyPrefix(path);
  key += QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256);
  key += id + ':';
  key += salt;
  return key;
}

QMutex liveMutex;
std::function<QString()>& liveDatabase() {
  static std::function<QString()> path;
  return path;
}

bool isLiveDatabase(const QString& path) {
  std::function<QString()> live;
  {
    QMutexLocker lock(&liveMutex);
    live = liveDatabase();
  }
  if (!live || path.isEmpty()) return false;
  const QString p = live();
  return !p.isEmpty() && QFileInfo(p).absoluteFilePath() == QFileInfo(path).absoluteFilePath();
}

// Takes the idle connection of `key`; the idle connections of the same path whose key
// differs (the file replaced by a restore or a compaction, another key) are closed.
sqlite3* takeIdleConnection(const QByteArray& key, const QByteArray& prefix) {
  sqlite3* found = nullptr;
  std::vector<sqlite3*> stale;
  {
    QMutexLocker lock(&idleMutex);
    auto& idle = idleConnections();
    for (auto it = idle.begin(); it != idle.end();) {
      if (!found && it->key == key) {
        found = it->db;
        it = idle.erase(it);
      } else if (it->key.startsWith(prefix) && it->key != key) {
        stale.push_back(it->db);
        it = idle.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (sqlite3* db : stale) sqlite3_close_v2(db);
  return found;
}

bool journalModeIsDelete(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  bool isDelete = false;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    isDelete = mode && qstricmp(mode, "delete") == 0;
  }
  sqlite3_finalize(st);
  return isDelete;
}

// Journal mode DELETE, as the file may sit on a network share (another program may have
// chosen WAL).
bool ensureDeleteJournal(sqlite3* db) {
  return journalModeIsDelete(db) ||
         sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Whether a connection is as a fresh open leaves it: no transaction, no statement, only
// its own database attached, writable, not switched to read-only, journal mode DELETE.
bool isClean(sqlite3* db) {
  if (!sqlite3_get_autocommit(db) || sqlite3_next_stmt(db, nullptr) != nullptr) return false;
  if (sqlite3_db_readonly(db, "main") != 0) return false;
  int databases = 0;
  bool queryOnly = true;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW) ++databases;
  sqlite3_finalize(st);
  st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA query_only", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    queryOnly = sqlite3_column_int(st, 0) != 0;
  sqlite3_finalize(st);
  return databases == 1 && !queryOnly && journalModeIsDelete(db);
}

}  // namespace

Connection::~Connection() {
  statements.clear();
  if (!db) return;
  // Only the live database's connections wait for reuse, and only while its file is the
  // one they opened: anything else is closed here, whatever its operation's result.
  if (poolKey.isEmpty() || !isLiveDatabase(path) || fileIdentity(path) != fileId || !isClean(db)) {
    sqlite3_close_v2(db);
    return;
  }
  // Only the parsed schema is kept: the pages are read from the file again, as after a
  // fresh open.
  sqlite3_db_release_memory(db);
  closeIdleConnectionsWithTheApplication();
  sqlite3* evicted = nullptr;
  {
    QMutexLocker lock(&idleMutex);
    auto& idle = idleConnections();
    idle.push_back({poolKey, db});
    if (idle.size() > kIdleConnections) {
      evicted = idle.front().db;
      idle.pop_front();
    }
  }
  if (evicted) sqlite3_close_v2(evicted);
}

void setLiveDatabase(std::function<QString()> path) {
  QMutexLocker lock(&liveMutex);
  liveDatabase() = std::move(path);
}

namespace {
QMutex openMutex;
// Never destroyed: a connection may still close while the program's statics go.
QList<const Connection*>& openConnections() {
  static auto* open = new QList<const Connection*>;
  return *open;
}
}  // namespace

OpenConnectionEntry::OpenConnectionEntry(const Connection* c) : conn(c) {
  QMutexLocker lock(&openMutex);
  openConnections().append(c);
}

OpenConnectionEntry::~OpenConnectionEntry() {
  QMutexLocker lock(&openMutex);
  openConnections().removeOne(conn);
}

QStringList openConnectionFiles() {
  QStringList files;
  QMutexLocker lock(&openMutex);
  for (const Connection* c : std::as_const(openConnections()))
    if (c->db) files << c->path;
  return files;
}

void closeIdleConnections() {
  std::deque<IdleConnection> idle;
  {
    QMutexLocker lock(&idleMutex);
    idle.swap(idleConnections());
  }
  for (const IdleConnection& c : idle) sqlite3_close_v2(c.db);
}

void clearKeyCache() {
  {
    QMutexLocker lock(&keyCacheMutex);
    keyCache().clear();
  }
  closeIdleConnections();
}

// ---------------------------------------------------------------------------------
// Database

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

bool Database::fail(int number, const QString& description) {
  error_.number = number;
  error_.description = description;
  return false;
}

bool Database::open(const QString& path) {
  const std::optional<QString> password = databasePasswordSetting();
  if (!password) {
    close();
    return fail(kCannotOpen, QStringLiteral("the settings file holds no usable database key"));
  }
  return open(path, *password);
}

bool Database::open(const QString& path, const QString& password) {
  close();
  error_.clear();
  if (path.isEmpty() || !QFileInfo(path).isFile())
    return fail(kCannotOpen, QStringLiteral("database file not found"));
  QByteArray salt;
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(kCannotOpen, QStringLiteral("database file cannot be read"));
    salt = file.read(kSaltSize);
  }
  if (salt.size() < kSaltSize) return fail(kCannotOpen, QStringLiteral("not a database"));

  auto conn = std::make_shared<Connection>();
  conn->path = path;
  conn->fileId = fileIdentity(path);
  const QByteArray poolKey = isLiveDatabase(path) ? poolKeyOf(path, password, salt) : QByteArray();
  if (!poolKey.isEmpty()) conn->db = takeIdleConnection(poolKey, poolKeyPrefix(path));
  if (conn->db) {
    conn->poolKey = poolKey;
    // A connection of this very file: only the check read, as every open runs it.
    setLockWait(conn->db, defaultBusyTimeoutMs.load());
    const int check = sqlite3_exec(conn->db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (check == SQLITE_OK && ensureDeleteJournal(conn->db)) {
      conn_ = std::move(conn);
      return true;
    }
    if (check == SQLITE_BUSY || check == SQLITE_LOCKED) {
      error_ = engineError(conn->db, check);
      return false;
    }
    if (check == SQLITE_OK) {
      error_ = engineError(conn->db, sqlite3_errcode(conn->db));
      return false;
    }
    conn->poolKey.clear();  // closed, never handed out again
    return fail(kCannotOpen, QString::fromUtf8(sqlite3_errmsg(conn->db)));
  }
  int rc = sqlite3_open_v2(nativeName(path).constData(), &conn->db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) return fail(kCannotOpen, QString::fromUtf8(sqlite3_errstr(rc)));
  QByteArray key = derivedKey(password, salt);
  rc = applyRawKey(conn->db, key);
  wipe(key);
  if (rc != SQLITE_OK) return fail(kCannotOpen, QStringLiteral("keying failed"));
  setLockWait(conn->db, defaultBusyTimeoutMs.load());
  if (!registerJetFunctions(conn->db)) return fail(kEngineBase + SQLITE_ERROR, QStringLiteral("functions not registered"));

  // A real read: a wrong key or a file that is not a database fails here.
  rc = sqlite3_exec(conn->db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
    error_ = engineError(conn->db, rc);
    return false;
  }
  if (rc == SQLITE_NOTADB && !salt.startsWith(QByteArrayLiteral("SQLite format 3")))
    return fail(kCannotOpen, kKeyRefused);
  if (rc != SQLITE_OK) return fail(kCannotOpen, QString::fromUtf8(sqlite3_errmsg(conn->db)));

  // Never WAL: the file may sit on a network share.
  ensureDeleteJournal(conn->db);
  conn->poolKey = poolKey;  // a connection that opened completely may be kept for reuse
  conn_ = std::move(conn);
  return true;
}

void Database::close() { conn_.reset(); }
bool Database::isOpen() const { return conn_ && conn_->db; }
QString Database::path() const { return conn_ ? conn_->path : QString(); }
sqlite3* Database::handle() const { return conn_ ? conn_->db : nullptr; }
qint64 Database::lastInsertId() const { return isOpen() ? sqlite3_last_insert_rowid(conn_->db) : 0; }

qint64 Database::execute(const QString& sql, const QVariantList& params) {
  error_.clear();
  if (!isOpen()) {
    fail(kClosed, QStringLiteral("database not open"));
    return -1;
  }
  Statement st;
  if (!prepareCached(*conn_, sql, params, st, error_)) return -1;
  const int before = sqlite3_total_changes(conn_->db);
  int rc;
  while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    error_ = engineError(conn_->db, rc);
    return -1;
  }
  return sqlite3_total_changes(conn_->db) - before;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
  error_.clear();
  if (!isOpen()) {
    fail(kClosed, QStringLiteral("database not open"));
    return {};
  }
  Statement st;
  if (!prepareCached(*conn_, sql, params, st, error_)) return {};
  const int rc = sqlite3_step(st.stmt);
  if (rc == SQLITE_ROW) {
    int maxLength = 0;
    return readColumn(st.stmt, 0, columnKindOf(sqlite3_column_decltype(st.stmt, 0), &maxLength));
  }
  if (rc != SQLITE_DONE) error_ = engineError(conn_->db, rc);
  return {};
}

Recordset Database::openRecordset(const QString& source, const QVariantList& params, RecordsetKind kind) {
  error_.clear();
  if (!isOpen()) {
    fail(kClosed, QStringLiteral("database not open"));
    Recordset closed;
    return closed;
  }
  QString sql = source;
  const QString trimmed = source.trimmed();
  static const QRegularExpression firstWord(QStringLiteral("^\\(*\\s*([A-Za-z]+)"));
  const QString word = firstWord.match(trimmed).captured(1).toLower();
  if (word != QLatin1String("select") && word != QLatin1String("with") && word != QLatin1String("values")) {
    QString name = trimmed;
    if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
    const QString table = tableName(name);
    if (!table.isEmpty()) sql = QStringLiteral("SELECT * FROM [") + table + u']';
  }
  Recordset rs(conn_, sql, params, kind);
  if (rs.lastError().isError()) error_ = rs.lastError();
  return rs;
}

void Database::setBusyTimeout(int ms) {
  if (isOpen()) setLockWait(conn_->db, ms);
}

bool keyRefused(const DbError& openError) {
  return openError.number == kCannotOpen && openError.description == kKeyRefused;
}

int lockWaitMs() { return defaultBusyTimeoutMs.load(); }

void setLockWaitForTests(int ms) {
  defaultBusyTimeoutMs = ms < 0 ? kBusyTimeoutMs : ms;
  lockWait = {};  // the next statement that finds a lock starts a wait of its own
}

bool Database::attach(const QString& path, const QString& name, const QString& password) {
  error_.clear();
  if (!isOpen()) return fail(kClosed, QStringLiteral("database not open"));
  QString pw = password;
  if (pw.isEmpty()) {
    const std::optional<QString> setting = databasePasswordSetting();
    if (!setting) return fail(kCannotOpen, QStringLiteral("the settings file holds no usable database key"));
    pw = *setting;
  }
  QByteArray salt;
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(kCannotOpen, QStringLiteral("database file cannot be read"));
    salt = file.read(kSaltSize);
  }
  if (salt.size() < kSaltSize) return fail(kCannotOpen, QStringLiteral("not a database"));
  QByteArray key = derivedKey(pw, salt);
  QByteArray text = "x'" + key.toHex() + "'";
  wipe(key);
  sqlite3_stmt* st = nullptr;
  const QByteArray sql = "ATTACH DATABASE ?1 AS \"" + name.toUtf8() + "\" KEY ?2";
  int rc = sqlite3_prepare_v2(conn_->db, sql.constData(), -1, &st, nullptr);
  const QByteArray file = nativeName(path);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(st, 1, file.constData(), static_cast<int>(file.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) error_ = engineError(conn_->db, rc);
  sqlite3_finalize(st);
  wipe(text);
  return rc == SQLITE_OK;
}

bool Database::detach(const QString& name) {
  error_.clear();
  if (!isOpen()) return fail(kClosed, QStringLiteral("database not open"));
  const QByteArray sql = "DETACH DATABASE \"" + name.toUtf8() + "\"";
  const int rc = sqlite3_exec(conn_->db, sql.constData(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) error_ = engineError(conn_->db, rc);
  return rc == SQLITE_OK;
}

bool Database::beginImmediate() {
  error_.clear();
  if (!isOpen()) return fail(kClosed, QStringLiteral("database not open"));
  const int rc = sqlite3_exec(conn_->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) error_ = engineError(conn_->db, rc);
  return rc == SQLITE_OK;
}

bool Database::commit() {
  error_.clear();
  if (!isOpen()) return fail(kClosed, QStringLiteral("database not open"));
  const int rc = sqlite3_exec(conn_->db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) error_ = engineError(conn_->db, rc);
  return rc == SQLITE_OK;
}

bool Database::rollback() {
  error_.clear();
  if (!isOpen()) return fail(kClosed, QStringLiteral("database not open"));
  const int rc = sqlite3_exec(conn_->db, "ROLLBACK", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) error_ = engineError(conn_->db, rc);
  return rc == SQLITE_OK;
}

bool Database::inTransaction() const { return isOpen() && !sqlite3_get_autocommit(conn_->db); }

QStringList Database::tableNames() {
  QStringList names;
  if (!isOpen()) return names;
  Statement st;
  if (sqlite3_prepare_v2(conn_->db,
                         "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                         "ESCAPE '\\' ORDER BY name",
                         -1, &st.stmt, nullptr) != SQLITE_OK)
    return names;
  while (sqlite3_step(st.stmt) == SQLITE_ROW)
    names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0)));
  return names;
}

QString Database::tableName(const QString& name) {
  for (const QString& t : tableNames())
    if (compareText(t, name) == 0) return t;
  return QString();
}

// ---------------------------------------------------------------------------------

Transaction::Transaction(Database& db) : db_(db) { active_ = db_.beginImmediate(); }
Transaction::~Transaction() { rollback(); }
bool Transaction::commit() {
  if (!active_) return false;
  active_ = false;
  return db_.commit();
}
void Transaction::rollback() {
  if (!active_) return;
  active_ = false;
  db_.rollback();
}

bool createDatabase(const QString& path, DbError* error) {
  const std::optional<QString> password = databasePasswordSetting();
  if (!password) {
    if (error) *error = {kCannotOpen, QStringLiteral("the settings file holds no usable database key")};
    return false;
  }
  return createDatabase(path, *password, error);
}

bool createDatabase(const QString& path, const QString& password, DbError* error) {
  return createDatabaseSaltedAs(path, password, QString(), error);
}

bool createDatabaseSaltedAs(const QString& path, const QString& password, const QString& like, DbError* error) {
  auto fail = [&](int number, const QString& what) {
    if (error) *error = {number, what};
    return false;
  };
  if (path.isEmpty() || QFileInfo::exists(path)) return fail(kInvalidArgument, QStringLiteral("the file exists"));
  if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) return fail(kCannotOpen, QStringLiteral("no such folder"));
  QByteArray salt(kSaltSize, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltSize / 4);
  if (!like.isEmpty()) {
    QFile file(like);
    if (!file.open(QIODevice::ReadOnly) || (salt = file.read(kSaltSize)).size() != kSaltSize)
      return fail(kCannotOpen, QStringLiteral("not a database"));
  }
  QByteArray key = derivedKey(password, salt);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(nativeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = applyRawKey(db, key, salt);
  wipe(key);
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA user_version=0;", nullptr, nullptr, nullptr);
  const DbError engine = engineError(db, rc);
  sqlite3_close_v2(db);
  if (rc != SQLITE_OK) {
    QFile::remove(path);
    if (error) *error = engine;
    return false;
  }
  if (error) error->clear();
  return true;
}

int tryOpen(const QString& path) {
  Database db;
  if (db.open(path)) return 0;
  return db.lastError().number;
}

bool installTypeGuards(Database& db, const QString& table) {
  if (!db.isOpen()) return false;
  const QString name = db.tableName(table);
  if (name.isEmpty() || name.contains(u']')) return false;
  Statement st;
  const QByteArray info = ("PRAGMA table_info([" + name + "])").toUtf8();
  if (sqlite3_prepare_v2(db.handle(), info.constData(), -1, &st.stmt, nullptr) != SQLITE_OK) return false;
  QStringList numberColumns;
  while (sqlite3_step(st.stmt) == SQLITE_ROW) {
    const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 1)));
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 2));
    const bool pk = sqlite3_column_int(st.stmt, 5) != 0;
    const ColumnKind kind = columnKindOf(type, nullptr);
    if (!pk && (kind == ColumnKind::Integer || kind == ColumnKind::Real) && !column.contains(u']'))
      numberColumns << column;
  }
  for (int i = 0; i < numberColumns.size(); ++i) {
    const QString& c = numberColumns[i];
    const QString guard = QStringLiteral("tg_%1_%2").arg(name).arg(i);
    const QString body = QStringLiteral(" ON [%1] WHEN typeof(NEW.[%2]) IN ('text','blob') BEGIN "
                                        "UPDATE [%1] SET [%2] = NULL WHERE rowid = NEW.rowid; END")
                             .arg(name, c);
    const QString ins = QStringLiteral("CREATE TRIGGER IF NOT EXISTS [%1_i] AFTER INSERT").arg(guard) + body;
    const QString upd = QStringLiteral("CREATE TRIGGER IF NOT EXISTS [%1_u] AFTER UPDATE OF [%2]").arg(guard, c) + body;
    if (sqlite3_exec(db.handle(), ins.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (sqlite3_exec(db.handle(), upd.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  }
  return true;
}

}  // namespace platform::db
