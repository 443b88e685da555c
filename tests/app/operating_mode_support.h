#pragma once
// What the operating-mode and street-import tests share: a main window with the menus
// and login panel that the reconnect command and Form12 reach by name, a second folder
// standing for another workstation's share (the network test answers true for it), and
// the program end observed instead of ending the test process.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "maintenance/data_aside.h"
#include "app/operating_mode_window.h"
#include "app/program_end.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/schema.h"
#include "platform/db/database.h"
#include "platform/network_path.h"
#include "platform/program_folder.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "support/dialog_script.h"
#include "support/fixture.h"
#include "support/network_share.h"

namespace mode_test {

namespace ui = platform::ui;

class MainWindowStandIn : public ui::MdiForm {
 public:
  MainWindowStandIn() {
    xxxutilxxxw = addMenu(QStringLiteral("xxxutilxxxw"), QString::fromUtf8("&Utilitãti"));
    xxxrexconrec = xxxutilxxxw->addItem(QStringLiteral("xxxrexconrec"), QStringLiteral("Reconectare la baza de date"));
    xxout = addMenu(QStringLiteral("xxout"), QStringLiteral("&Iesire"));
    xxxwsaldb = xxout->addItem(QStringLiteral("xxxwsaldb"), QString::fromUtf8("Iesire cu copie de sigurantã"));
    Picture2 = ui::create<ui::PictureBox>(client(), "Picture2");
    alignTop(Picture2);
    Frame2 = ui::create<ui::Frame>(Picture2, "Frame2");
    Combo1 = ui::create<ui::ComboBox>(Frame2, "Combo1");
    Combo1->addItem(QStringLiteral("Admin"));
    Combo1->addItem(QStringLiteral("User"));
    Text1 = ui::create<ui::TextBox>(Frame2, "Text1");
    connect(xxxrexconrec, &ui::MenuItem::Click, this, [] { reconectare_la_baza_de_date(); });
  }
  ui::MenuItem* xxxutilxxxw;
  ui::MenuItem* xxxrexconrec;
  ui::MenuItem* xxout;
  ui::MenuItem* xxxwsaldb;
  ui::PictureBox* Picture2;
  ui::Frame* Frame2;
  ui::ComboBox* Combo1;
  ui::TextBox* Text1;
};

// Another workstation: <station>/Prog/db/curenta.mdb and strazi.mdb (copies of the
// program folder's), <station>/Prog/imagini with two pictures. The network switch moves
// the local data into folders of backup/ named by a fixed time (aside()).
class ModeTest : public testing_support::SystemTest {
 protected:
  ModeTest() {
    setEndProgramHookForTests([this] { ++ends; });
    setDataAsideClockForTests([] { return QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30)); });
    mountShares({{station.path(), kNfs}});
    for (const char* sub : {"Prog/db", "Prog/imagini"}) QDir(station.path()).mkpath(QLatin1String(sub));
    EXPECT_TRUE(QFile::copy(folder.dbPath(), stationDb()));
    EXPECT_TRUE(QFile::copy(folder.streetsPath(), stationPath("Prog/db/strazi.mdb")));
    writeFile(stationPath("Prog/imagini/@1@1.jpg"), "station picture 1");
    writeFile(stationPath("Prog/imagini/@2@1.gif"), "station picture 2");
    main = &ui::form<MainWindowStandIn>();
    main->show();
    main->Combo1->setListIndex(0);
  }
  ~ModeTest() override {
    if (ui::isLoaded<Form12>()) {
      ui::form<Form12>().am_dat_click = false;
      ui::unload<Form12>();
    }
    ui::unload<MainWindowStandIn>();
    platform::setMountInfoForTests({});
    setEndProgramHookForTests({});
    setDataAsideClockForTests({});
  }

  // What the network test sees mounted (support/network_share.h).
  static void mountShares(const std::vector<std::pair<QString, QByteArray>>& shares) {
    testing_support::mountShares(shares);
  }
  // A kernel NFS share whose locks reach the server.
  static constexpr const char* kNfs = testing_support::kNfs;
  QString stationPath(const char* rel) const { return station.path() + QLatin1Char('/') + QLatin1String(rel); }
  QString stationDb() const { return stationPath("Prog/db/curenta.mdb"); }
  QString local(const char* rel) const { return folder.path() + QLatin1Char('/') + QLatin1String(rel); }

  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
  }
  static QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The location as the location file holds it.
  static QString location() {
    const QString saved = cale_baza_date;
    citeste_cale_db();
    const QString l = cale_baza_date;
    cale_baza_date = saved;
    return l;
  }
  // The location file's bytes for a path (scrambled, CR LF).
  static QByteArray locationBytes(const QString& path) {
    QTemporaryDir d;
    const QString savedFolder = platform::programFolder();
    platform::setProgramFolder(d.path());
    scrie_cale_db(path);
    const QByteArray b = readFile(d.path() + "/setari/source.src");
    platform::setProgramFolder(savedFolder);
    return b;
  }

  // The folder of backup/ the n-th network switch of a test moves the local data into.
  QString aside(int n = 1) const {
    return local("backup/2024-03-01_10-20-30") + (n > 1 ? QStringLiteral("_%1").arg(n) : QString());
  }
  // The network switch's message, the local data moved into `folder`: `what` as it lists
  // them ("baze de date: curenta.mdb, strazi.mdb; numãr de imagini: 2").
  static QString switchedKeeping(const QString& folder, const QString& what) {
    return QString::fromUtf8("Conexiunea la baza de date s-a fãcut cu succes!\r\nDatele locale ale acestui calculator "
                             "nu au fost sterse: au fost mutate în dosarul '") +
           folder + QStringLiteral("' (") + what + QStringLiteral(").");
  }
  static constexpr const char* kLocalDatabases = "baze de date: curenta.mdb, strazi.mdb";
  // The local switch's message, the local data it replaces moved into `folder` ("" when
  // there were none).
  static QString switchedToLocal(const QString& folder = QString(), const QString& what = QString()) {
    return QString::fromUtf8("Conexiunea la baza de date s-a fãcut cu succes! ") +
           (folder.isEmpty() ? QString()
                             : QString::fromUtf8("\r\nDatele locale ale acestui calculator nu au fost sterse: au fost "
                                                 "mutate în dosarul '") +
                                   folder + u'\'' + (what.isEmpty() ? QString() : QStringLiteral(" (") + what + u')') +
                                   u'.');
  }
  // The network switch's refusal of this computer's own database reached another way.
  QString thisComputers(const QString& chosen) const {
    return QString::fromUtf8("Baza de date aleasã '") + chosen +
           QString::fromUtf8("' este chiar baza de date a acestui calculator ('") + folder.dbPath() +
           QString::fromUtf8("'), la care se ajunge si prin retea! Acest calculator lucreazã cu ea direct, fãrã "
                             "'Ruleazã în retea'; celelalte statii de lucru o aleg de pe partajare. Nu a fost schimbat "
                             "nimic.");
  }

  // Opens Form12 as the main window's "Reconectare la baza de date" does.
  Form12& openWindow() {
    reconectare_la_baza_de_date();
    EXPECT_TRUE(ui::isLoaded<Form12>());
    return ui::form<Form12>();
  }

  // Replaces a streets database with tables holding the given names (an invalid QVariant
  // for Null), in this order.
  static void makeStreets(const QString& path, const std::vector<std::pair<QString, QVariantList>>& tables) {
    QFile::remove(path);
    ASSERT_TRUE(platform::db::createDatabase(path));
    platform::db::Database db;
    ASSERT_TRUE(db.open(path));
    QStringList names;
    for (const auto& t : tables) names << t.first;
    ASSERT_TRUE(schema::createStreetTables(db, names));
    for (const auto& t : tables)
      for (const QVariant& v : t.second)
        ASSERT_EQ(db.execute("INSERT INTO [" + t.first + "] ([strada]) VALUES (?)", {v}), 1);
  }

  QTemporaryDir station;
  testing_support::DialogScript dialogs;
  MainWindowStandIn* main = nullptr;
  int ends = 0;
};

}  // namespace mode_test
