// Creates the program's databases in a program folder when they are absent:
// db/curenta.mdb (every table with its fixed rows) and db/strazi.mdb. Never overwrites
// an existing file. The two accounts (admin, user) get their first passwords from
// TARVEXA_ADMIN_PASSWORD and TARVEXA_USER_PASSWORD, or from the terminal, or else
// random ones that are printed once. A new database gets a key of its own, written to
// setari/baza_date.ini (readable by its owner only, never printed) when that file is absent.
// A folder that does not hold the program, whose location file names another database
// (a workstation that shares one), or whose path holds a letter above code 191 (ă, â, î,
// ș, ț) gets nothing written; the tool says why. With --check it only says whether a
// folder's path can hold a program folder, before anything is installed there.
//
//   tarvexa_newdb [program folder]
//   tarvexa_newdb --check FOLDER
#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "data/location.h"
#include "data/program_state.h"
#include "data/schema.h"
#include "platform/db/db_settings.h"
#include "platform/program_folder.h"

namespace {

QString randomPassword() {
  static const char alphabet[] = "abcdefghijkmnpqrstuvwxyz23456789";
  QString p;
  for (int i = 0; i < 10; ++i) p += QChar(alphabet[randombytes_uniform(sizeof alphabet - 1)]);
  return p;
}

// The key of a new installation's databases: 32 letters and digits from the system's
// random source, in the settings file the program reads it from. The file is created
// readable by its owner only; an existing one is never touched.
bool writeNewDatabaseKey(const QString& folder) {
  static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
  QByteArray key;
  for (int i = 0; i < 32; ++i) key += alphabet[randombytes_uniform(sizeof alphabet - 1)];
  QFile file(folder + QStringLiteral("/setari/baza_date.ini"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    return false;
  const QByteArray text = "[baza_date]\nparola=" + key + "\n";
  if (file.write(text) != text.size() || !file.flush()) {
    file.remove();
    return false;
  }
  return true;
}

// A password the login accepts: not empty, no blank, no apostrophe.
bool acceptable(const QString& p) { return !p.isEmpty() && !p.contains(' ') && !p.contains('\''); }

QString readHidden(const char* prompt) {
  std::fprintf(stderr, "%s", prompt);
  termios old{};
  const bool tty = tcgetattr(STDIN_FILENO, &old) == 0;
  if (tty) {
    termios silent = old;
    silent.c_lflag &= static_cast<tcflag_t>(~ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &silent);
  }
  std::string line;
  std::getline(std::cin, line);
  if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &old);
  std::fprintf(stderr, "\n");
  return QString::fromStdString(line).trimmed();
}

QString passwordFor(const char* account, const char* variable, bool& generated) {
  const QString fromEnv = qEnvironmentVariable(variable);
  if (!fromEnv.isEmpty()) {
    if (acceptable(fromEnv)) return fromEnv;
    std::fprintf(stderr, "%s holds a blank or an apostrophe; not used.\n", variable);
  }
  if (isatty(STDIN_FILENO)) {
    for (int tries = 0; tries < 3; ++tries) {
      const QString p = readHidden(
          QStringLiteral("Password for the account '%1' (empty: a random one): ").arg(account).toUtf8().constData());
      if (p.isEmpty()) break;
      if (acceptable(p)) return p;
      std::fprintf(stderr, "A password may hold no blank and no apostrophe.\n");
    }
  }
  generated = true;
  return randomPassword();
}

const char kUsage[] =
    "Usage: tarvexa_newdb [PROGRAM_FOLDER]\n"
    "Creates the databases of a new installation in the program folder (the folder that holds\n"
    "the program 'tarvexa'; without an argument, the folder of tarvexa_newdb itself):\n"
    "db/curenta.mdb with the accounts admin and user, db/strazi.mdb, the database key\n"
    "setari/baza_date.ini and the location file setari/source.src, each only when absent.\n"
    "Existing files are never changed. A location file that names another database (a\n"
    "workstation sharing one) is reported and nothing is written; so is a folder whose path\n"
    "holds a letter such as ă, â, î, ș or ț, which the location file cannot hold.\n"
    "First passwords: TARVEXA_ADMIN_PASSWORD and TARVEXA_USER_PASSWORD, else asked on the\n"
    "terminal, else random ones printed once.\n"
    "A folder whose name starts with '-' is given as ./-name.\n"
    "  --check FOLDER  only check that FOLDER (which need not exist yet) can be a program\n"
    "                  folder: exit 0, or 2 saying why not; nothing is written\n"
    "  -h, --help      show this text and write nothing\n";

// The database the program opens when the location file names another one than the
// folder's own db/curenta.mdb; nothing when it names that one or there is no location file.
std::optional<QString> otherDatabase(const QString& folder) {
  if (!QFileInfo::exists(folder + QStringLiteral("/setari/source.src"))) return std::nullopt;
  citeste_cale_db();
  if (cale_baza_date.isEmpty()) return std::nullopt;
  const QFileInfo named(cale_baza_date);
  const QFileInfo own(cale_implicita_baza_date());
  const bool same = named.exists() && own.exists() ? named.canonicalFilePath() == own.canonicalFilePath()
                                                   : QDir::cleanPath(named.absoluteFilePath()) ==
                                                         QDir::cleanPath(own.absoluteFilePath());
  if (same) return std::nullopt;
  return cale_baza_date;
}

// The location file holds the database's path in single-byte codes below 192: a folder
// whose path has a letter such as "ă" or "ț" could not be named there, and the program
// refuses it. Why the program folder set now cannot be one; nothing when it can.
std::optional<QString> unusablePath(const QString& folder) {
  if (!are_caractere_peste_191(cale_implicita_baza_date())) return std::nullopt;
  return QStringLiteral("the path of %1 holds a letter the program cannot use in its location file (one of ă, â, î, "
                        "ș, ț or another above code 191); nothing was written: choose a program folder whose path "
                        "has none of those letters")
      .arg(folder);
}

int refuse(const QString& message, bool usage) {
  std::fprintf(stderr, "tarvexa_newdb: %s\n", message.toLocal8Bit().constData());
  if (usage) std::fprintf(stderr, "\n%s", kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The arguments first: an option or a folder that is no program folder writes nothing.
  bool checkOnly = false;
  QStringList folders;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.empty() || argument[0] != '-') {
      folders << QString::fromLocal8Bit(argv[i]);
    } else if (argument == "-h" || argument == "--help") {
      std::printf("%s", kUsage);
      return 0;
    } else if (argument == "--check" && !checkOnly) {
      checkOnly = true;
    } else {
      return refuse(QStringLiteral("unknown option '%1'").arg(QString::fromLocal8Bit(argv[i])), true);
    }
  }
  if (folders.size() > 1) return refuse(QStringLiteral("one program folder only"), true);
  if (checkOnly && folders.isEmpty()) return refuse(QStringLiteral("--check needs the folder to check"), true);
  if (!folders.isEmpty() && folders[0].isEmpty()) return refuse(QStringLiteral("the program folder's name is empty"), true);
  QCoreApplication app(argc, argv);
  const QString folder =
      QDir(!folders.isEmpty() ? folders[0] : QCoreApplication::applicationDirPath()).absolutePath();
  if (checkOnly) {
    platform::setProgramFolder(folder);
    if (const std::optional<QString> why = unusablePath(folder)) return refuse(*why, false);
    return 0;
  }
  const QFileInfo place(folder);
  if (!place.exists()) return refuse(QStringLiteral("the folder %1 does not exist").arg(folder), false);
  if (!place.isDir()) return refuse(QStringLiteral("%1 is not a folder").arg(folder), false);
  const QFileInfo program(folder + QStringLiteral("/tarvexa"));
  if (!program.isFile() || !program.isExecutable())
    return refuse(QStringLiteral("%1 is not a program folder: the program 'tarvexa' is not in it (install the "
                                 "program there first, e.g. with scripts/run.sh)")
                      .arg(folder),
                  false);
  platform::setProgramFolder(folder);
  // A workstation whose location file names a shared database (or a copied folder still
  // naming the first one): its own databases and key would never be used, and a new key
  // would lock it out of the shared database.
  if (const std::optional<QString> other = otherDatabase(folder)) {
    std::printf("setari/source.src of %s names the database %s: the program opens that one, not %s.\n"
                "Nothing was written. To give this folder a database of its own, delete setari/source.src "
                "and run tarvexa_newdb again.\n",
                folder.toLocal8Bit().constData(), other->toLocal8Bit().constData(),
                cale_implicita_baza_date().toLocal8Bit().constData());
    if (!QFileInfo::exists(*other)) {
      std::fprintf(stderr,
                   "tarvexa_newdb: %s cannot be found now: until it can (a share mounted, the location changed "
                   "in the operating-mode window), the program says that the database cannot be reached.\n",
                   other->toLocal8Bit().constData());
      return 1;
    }
    if (!QFileInfo::exists(platform::db::databaseSettingsPath()))
      std::printf("This folder has no setari/baza_date.ini: copy it from the workstation that created the "
                  "database; without it the program tries its built-in key, which opens only databases made "
                  "before key files.\n");
    return 0;
  }
  // Checked before anything is written.
  if (const std::optional<QString> why = unusablePath(folder)) return refuse(*why, false);
  if (sodium_init() < 0) return 2;
  for (const char* sub : {"db", "setari", "imagini", "backup", "help"}) QDir(folder).mkpath(sub);
  const QString main = folder + QStringLiteral("/db/curenta.mdb");
  // A new installation gets its location file, pointing at its own database.
  auto location = [&] {
    if (scrie_locatia_implicita_daca_lipseste()) return true;
    std::fprintf(stderr, "tarvexa_newdb: cannot write %s/setari/source.src (a path with letters above code 191?)\n",
                 folder.toLocal8Bit().constData());
    return false;
  };
  if (QFileInfo::exists(main) && QFileInfo::exists(folder + QStringLiteral("/db/strazi.mdb"))) return location() ? 0 : 1;

  QString admin, user;
  bool adminGenerated = false, userGenerated = false;
  if (!QFileInfo::exists(main)) {
    // A new key only with both databases new: a streets database already there was made
    // with the key in force until now.
    const QString settings = folder + QStringLiteral("/setari/baza_date.ini");
    if (!QFileInfo::exists(settings) && !QFileInfo::exists(folder + QStringLiteral("/db/strazi.mdb"))) {
      if (!writeNewDatabaseKey(folder)) {
        std::fprintf(stderr, "tarvexa_newdb: cannot write %s\n", settings.toLocal8Bit().constData());
        return 1;
      }
      std::printf("Wrote %s with a new database key: every workstation that shares this database needs a copy.\n",
                  settings.toLocal8Bit().constData());
    }
    admin = passwordFor("admin", "TARVEXA_ADMIN_PASSWORD", adminGenerated);
    user = passwordFor("user", "TARVEXA_USER_PASSWORD", userGenerated);
  }
  const schema::NewDatabaseResult r = schema::createProgramDatabase(main, admin, user);
  if (!r.error.isEmpty()) {
    std::fprintf(stderr, "tarvexa_newdb: %s\n", r.error.toLocal8Bit().constData());
    return 1;
  }
  if (r.createdMain) {
    std::printf("Created %s\n", main.toLocal8Bit().constData());
    if (adminGenerated || userGenerated) {
      std::printf("First passwords (shown only now; change them after the first login):\n");
      if (adminGenerated) std::printf("  admin: %s\n", admin.toLatin1().constData());
      if (userGenerated) std::printf("  user:  %s\n", user.toLatin1().constData());
    }
  }
  if (r.createdStreets) std::printf("Created %s/db/strazi.mdb\n", folder.toLocal8Bit().constData());
  return location() ? 0 : 1;
}
