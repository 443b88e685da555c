// Creates the program's databases in a program folder when they are absent:
// db/curenta.mdb (every table with its fixed rows) and db/strazi.mdb. Never overwrites
// an existing file. The two accounts (admin, user) get their first passwords from
// TARVEXA_ADMIN_PASSWORD and TARVEXA_USER_PASSWORD, or from the terminal, or else
// random ones that are printed once. A new database gets a key of its own, written to
// setari/baza_date.ini (readable by its owner only, never printed) when that file is absent.
//
//   tarvexa_newdb <program folder>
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
#include <string>

#include "data/location.h"
#include "data/schema.h"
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (sodium_init() < 0) return 2;
  const QString folder = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath())
                             .absolutePath();
  platform::setProgramFolder(folder);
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
