#include "app/operating_mode_window.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QFontMetrics>
#include <algorithm>
#include <memory>

#include "app/program_end.h"
#include "app/street_import.h"
#include "data/database_key.h"
#include "data/location.h"
#include "data/program_state.h"
#include "maintenance/data_aside.h"
#include "maintenance/database_copy.h"
#include "platform/codec1252.h"
#include "platform/db/database.h"
#include "platform/db/db_settings.h"
#include "platform/db/use_lock.h"
#include "platform/msgbox.h"
#include "platform/network_path.h"
#include "platform/program_folder.h"
#include "platform/ui/geometry.h"
#include "platform/ui/menu.h"
#include "platform/units.h"
#include "platform/ui/keyboard_after_command.h"

namespace ui = platform::ui;
using platform::MsgBox;
using platform::vbCritical;
using platform::vbExclamation;
using platform::vbInformation;
using platform::vbOKOnly;
using platform::vbYes;
using platform::vbYesNo;

namespace {

const platform::VbColor kFundal(0x00BE9B49);
// The window's width as laid out; a caption longer than the title bar of that width widens
// it. Its back panel and the panel's separators fill it across, whatever its width.
constexpr double kLatimeFereastra = 7065;
const platform::VbColor kTextEvidentiat(0x8000000EL);  // the system's highlight text

QString folderProgram(const char* sub) { return platform::programFolder() + QLatin1Char('/') + QLatin1String(sub); }
QString bazaLocala() { return platform::programPath(QStringLiteral("\\db\\curenta.mdb")); }
QString strazileLocale() { return platform::programPath(QStringLiteral("\\db\\strazi.mdb")); }
QString fisierLocatie() { return platform::programPath(QStringLiteral("\\setari\\source.src")); }

bool esteInRetea(const QString& path) { return platform::isOnNetworkFileSystem(path); }

// "Locatia '...' nu existã! Verificã existenta acesteia!"
void locatieLipsa(const QString& path) {
  MsgBox(QString::fromUtf8("Locatia '") + QDir::toNativeSeparators(path) +
             QString::fromUtf8("' nu existã! Verificã existenta acesteia!"),
         vbCritical, QStringLiteral("STOP"));
}

void stop(const QString& text) { MsgBox(text, vbCritical, QStringLiteral("STOP")); }

// A database the workstations can share: on a network file system whose byte-range locks
// reach the server (the database's own locks are all that keeps two workstations from
// writing at once). Otherwise says why and gives false: a local file, or a share whose
// locks stay on this computer, with the kinds of share that work and how to mount one.
bool bazaPartajabila(const QString& path) {
  const std::optional<platform::MountEntry> montare = platform::mountOf(path);
  const platform::ShareKind fel = montare ? platform::shareKind(*montare) : platform::shareKind(path);
  if (fel == platform::ShareKind::SharedLocks) return true;
  if (fel == platform::ShareKind::Local) {
    stop(QString::fromUtf8("Baza de date nu este localizatã în retea!"));
    return false;
  }
  stop(QString::fromUtf8("Baza de date se aflã pe o partajare de retea") +
       (montare ? QStringLiteral(" (") + platform::shareDescription(*montare) + QStringLiteral(")") : QString()) +
       QString::fromUtf8(" care nu transmite blocãrile fisierelor cãtre server, asa cã douã statii ar putea scrie în "
                         "baza de date în acelasi timp!\r\nFolositi o partajare SMB/CIFS sau NFS montatã de sistem, "
                         "cu blocãri:\r\n    mount -t cifs //server/partajare /mnt/x -o username=...,uid=...\r\n"
                         "(fãrã optiunea nobrl), sau\r\n    mount -t nfs server:/cale /mnt/x\r\n(fãrã optiunea "
                         "nolock). Partajãrile sshfs, gvfs (deschise din managerul de fisiere), davfs2, rclone si "
                         "smbnetfs nu pot fi folosite."));
  return false;
}

// The current pictures folder: cale_imagini without its closing separator.
QString folderImaginiCurent() {
  QString f = cale_imagini;
  if (f.endsWith(QLatin1Char('/'))) f.chop(1);
  return f;
}

// The pictures folder beside the database of a location ".../db/curenta.mdb"; empty for
// a location of another form (no folder of pictures belongs to it then).
QString imaginiLocatie(const QString& locatie) {
  const QString tail = QStringLiteral("/db/curenta.mdb");
  if (!locatie.endsWith(tail, Qt::CaseInsensitive)) return QString();
  return platform::resolvePathCase(locatie.left(locatie.size() - tail.size()) + QStringLiteral("/imagini"));
}

// Whether two paths name the same file, links resolved.
bool acelasiFisier(const QString& a, const QString& b) {
  struct stat sa {}, sb {};
  if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
    return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The key of a shared database that does not open with this computer's key: the key file
// beside it on the share (<share>/setari/baza_date.ini), when the user takes it. Says why
// and gives nothing when it is not there or does not open the database, or when the user
// keeps this computer's key; an empty text when this computer's key opens it.
std::optional<QString> cheiaPartajarii(const QString& baza) {
  {
    platform::db::Database proba;
    if (proba.open(baza) || !platform::db::keyRefused(proba.lastError())) return QString();
  }
  QString radacina = QFileInfo(baza).absolutePath();
  if (QFileInfo(radacina).fileName().compare(QStringLiteral("db"), Qt::CaseInsensitive) == 0)
    radacina = QFileInfo(radacina).absolutePath();
  const QString fisier = platform::db::databaseSettingsPathIn(radacina);
  const QString local = QDir::toNativeSeparators(platform::db::databaseSettingsPath());
  const QString cheiDiferite = QString::fromUtf8("Baza de date '") + QDir::toNativeSeparators(baza) +
                               QString::fromUtf8("' nu se deschide cu ") + cheia_in_vigoare() +
                               QString::fromUtf8(", a acestui calculator: cheile diferã");
  const std::optional<QString> cheie =
      QFileInfo(fisier).isFile() ? platform::db::databasePasswordIn(radacina) : std::nullopt;
  platform::db::Database cuCheiaEi;
  if (!cheie || !cuCheiaEi.open(baza, *cheie)) {
    stop(cheiDiferite +
         QString::fromUtf8(", iar fisierul cu cheia ei '%1' lipseste de pe partajare sau nu o deschide! Copiati în "
                           "'%2' fisierul setari%3baza_date.ini al statiei de lucru care a creat baza de date, apoi "
                           "alegeti din nou 'Ruleazã în retea': programul preia cheia de acolo si pãstreazã cheia "
                           "acestui calculator împreunã cu datele locale pe care le mutã deoparte. Nu copiati "
                           "fisierul peste '%4': fãrã el baza de date a acestui calculator si copiile ei nu se mai "
                           "deschid. Locatia bazei de date nu a fost schimbatã!")
             .arg(QDir::toNativeSeparators(fisier), QDir::toNativeSeparators(QFileInfo(fisier).absolutePath()),
                  QDir::separator(), local));
    return std::nullopt;
  }
  if (MsgBox(cheiDiferite + QString::fromUtf8(". Ea se deschide cu cheia din fisierul '%1' de pe partajare. Preluati "
                                              "aceastã cheie? Cheia acestui calculator nu se pierde: ea este "
                                              "pãstratã împreunã cu datele locale mutate deoparte, în dosarul lor "
                                              "setari.")
                                .arg(QDir::toNativeSeparators(fisier)),
             vbYesNo | platform::vbQuestion, QStringLiteral("INFO")) != vbYes)
    return std::nullopt;
  return fisier;
}

// The file of this computer's db/ folder by which the network switch knows the folder
// however it is reached.
const QString kMarcaDosar = QStringLiteral(".dosarul_acestui_calculator");

// Whether a database lies in this computer's own db/ folder, however it is reached: the
// program folder shared and mounted here as a network share (where the file's device and
// inode numbers are not those of the local disk), a link. A text no other folder holds is
// written into a file of db/ and read back beside the chosen database; where db/ cannot
// be written, whether the two paths name the same file.
bool esteDosarulAcestuiCalculator(const QString& baza) {
  const QByteArray text = QByteArray::number(QRandomGenerator::system()->generate64(), 16) + '-' +
                          QByteArray::number(QRandomGenerator::system()->generate64(), 16);
  QFile marca(folderProgram("db") + QLatin1Char('/') + kMarcaDosar);
  if (!marca.open(QIODevice::WriteOnly | QIODevice::Truncate) || marca.write(text) != text.size() || !marca.flush())
    return acelasiFisier(baza, bazaLocala());
  marca.close();
  QFile acolo(QFileInfo(baza).absolutePath() + QLatin1Char('/') + kMarcaDosar);
  return acolo.open(QIODevice::ReadOnly) && acolo.readAll() == text;
}

void dosarulAcestuiCalculator(const QString& baza) {
  stop(QString::fromUtf8("Baza de date aleasã '") + QDir::toNativeSeparators(baza) +
       QString::fromUtf8("' este chiar baza de date a acestui calculator ('") +
       QDir::toNativeSeparators(bazaLocala()) +
       QString::fromUtf8("'), la care se ajunge si prin retea! Acest calculator lucreazã cu ea direct, fãrã "
                         "'Ruleazã în retea'; celelalte statii de lucru o aleg de pe partajare. Nu a fost schimbat "
                         "nimic."));
}

// Whether a database file is in use by another program or cannot be replaced: its write
// lock cannot be taken at once, or it is write-protected.
bool fisierDeschis(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return false;
  if (!info.isWritable()) return true;
  platform::db::Database db;
  if (!db.open(path)) return false;  // not a database of ours: nothing holds it
  db.execute(QStringLiteral("PRAGMA busy_timeout = 0"));
  if (!db.beginImmediate()) return true;
  db.rollback();
  return false;
}

// Copies a file into a temporary file beside the target; commit() renames it into place,
// so the target is replaced whole or not at all.
class CopieTemporara {
 public:
  CopieTemporara(const QString& from, const QString& to) : file_(to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly) || !file_.open(QIODevice::WriteOnly)) return;
    char buffer[1 << 16];
    for (;;) {
      const qint64 n = in.read(buffer, sizeof buffer);
      if (n < 0) return;
      if (n == 0) break;
      if (file_.write(buffer, n) != n) return;
    }
    ok_ = in.error() == QFileDevice::NoError;
  }
  bool copied() const { return ok_; }
  bool commit() { return ok_ && file_.commit(); }

 private:
  QSaveFile file_;
  bool ok_ = false;
};

// The refusal of a copy, with its reason when one is known ("baza de date este deterioratã").
void copiereEsuata(const QString& from, const QString& to, const QString& motiv = QString()) {
  stop(QString::fromUtf8("Fisierul '") + QDir::toNativeSeparators(from) + QString::fromUtf8("' nu a putut fi copiat în '") +
       QDir::toNativeSeparators(to) + (motiv.isEmpty() ? QStringLiteral("'") : QStringLiteral("' (") + motiv + u')') +
       QString::fromUtf8("! Locatia bazei de date nu a fost schimbatã!"));
}

void fisierDeschisMesaj(const QString& path) {
  stop(QString::fromUtf8("Fisierul ") + QDir::toNativeSeparators(path) +
       QString::fromUtf8(" existã si este deschis! Inchide-l pentru refacerea conexiunii!"));
}

// A local database that may not be moved or replaced now: another program has it open, or
// its lock file cannot serve (a folder in its place, a file this account may not write).
void folosireRefuzata(const QString& path, const platform::db::DbError& eroare) {
  if (eroare.number == platform::db::kDatabaseInUse) {
    fisierDeschisMesaj(path);
    return;
  }
  stop(QString::fromUtf8("Fisierul ") + QDir::toNativeSeparators(path) + QString::fromUtf8(" nu poate fi înlocuit: ") +
       motiv_esec(eroare, path) + QString::fromUtf8("! Locatia bazei de date nu a fost schimbatã!"));
}

void locatieNescrisa() {
  stop(QString::fromUtf8("Fisierul '") + QDir::toNativeSeparators(fisierLocatie()) +
       QString::fromUtf8("' nu poate fi scris! Locatia bazei de date nu a fost schimbatã!"));
}

// The main window's controls by their names (not those of its child windows).
template <class T>
T* controlFereastraPrincipala(const QString& name) {
  ui::MdiForm* frame = ui::mdiFrame();
  if (!frame) return nullptr;
  for (T* c : frame->findChildren<T*>(name)) {
    QObject* p = c->parent();
    while (p && p != frame && !qobject_cast<ui::Form*>(p)) p = p->parent();
    if (p == frame) return c;
  }
  return nullptr;
}

void arataMeniu(const char* name, bool on) {
  if (ui::MdiForm* frame = ui::mdiFrame())
    if (ui::MenuItem* item = frame->menuItem(QLatin1String(name))) item->setVisible(on);
}

void redeseneaza(const char* name) {
  if (QWidget* w = controlFereastraPrincipala<QWidget>(QLatin1String(name))) w->update();
}

}  // namespace

Form12::Form12() {
  setCaption(QStringLiteral("Alegere mod de operare [Tarvexa]"));
  ui::setWidth(this, kLatimeFereastra);
  ui::setHeight(this, kInaltimeCuStrazi);

  auto coloreaza = [](QWidget* w) {
    ui::setBackColor(w, kFundal);
    ui::setForeColor(w, kTextEvidentiat);
  };
  auto linie = [this](const char* name, double top) {
    auto* l = new QFrame(Picture5);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    ui::move(l, 0, top, kLatimeFereastra, 30);
    return l;
  };

  Picture5 = ui::create<ui::PictureBox>(client(), "Picture5");
  ui::move(Picture5, 0, 0, kLatimeFereastra, 4848);
  ui::setBackColor(Picture5, kFundal);

  Label11 = ui::create<ui::Label>(Picture5, "Label11");
  Label11->setCaption(QString::fromUtf8("Alegeti optiunea 'Ruleazã local' în cazul în care programul nu mai este "
                                        "instalat pe nici o statie de lucru."));
  Label11->setWordWrap(true);
  ui::move(Label11, 936, 36, 3300, 780);
  coloreaza(Label11);
  Picture1 = ui::create<ui::PictureBox>(Picture5, "Picture1");
  ui::move(Picture1, 96, 168, 480, 480);
  coloreaza(Picture1);
  Option6 = ui::create<ui::OptionButton>(Picture5, "Option6");
  Option6->setText(QString::fromUtf8("Ruleazã &local"));
  ui::move(Option6, 4300, 180, 2400, 300);
  coloreaza(Option6);
  Line1 = linie("Line1", 840);

  Label12 = ui::create<ui::Label>(Picture5, "Label12");
  Label12->setCaption(QString::fromUtf8("Alegeti optiunea 'Ruleazã în retea' în cazul în care programul a fost deja "
                                        "instalat pe o altã statie de lucru."));
  Label12->setWordWrap(true);
  ui::move(Label12, 936, 1044, 3300, 780);
  coloreaza(Label12);
  Picture2 = ui::create<ui::PictureBox>(Picture5, "Picture2");
  ui::move(Picture2, 100, 1200, 480, 480);
  coloreaza(Picture2);
  Option7 = ui::create<ui::OptionButton>(Picture5, "Option7");
  Option7->setText(QString::fromUtf8("Ruleazã  în &retea"));
  ui::move(Option7, 4300, 1200, 2400, 300);
  coloreaza(Option7);
  Line2 = linie("Line2", 1980);

  Command4 = ui::create<ui::CommandButton>(Picture5, "Command4");
  Command4->setText(QStringLiteral("&Iesire"));
  ui::move(Command4, 936, 2160, 1692, 300);
  Command3 = ui::create<ui::CommandButton>(Picture5, "Command3");
  Command3->setText(QStringLiteral("&Conectare"));
  ui::move(Command3, 4300, 2160, 1692, 300);
  Command1 = ui::create<ui::CommandButton>(Picture5, "Command1");
  Command1->setText(QStringLiteral("Command1"));
  Command1->hide();
  Command2 = ui::create<ui::CommandButton>(Picture5, "Command2");
  Command2->setText(QStringLiteral("Command2"));
  Command2->hide();
  Line3 = linie("Line3", 2604);

  Frame1 = ui::create<ui::Frame>(Picture5, "Frame1");
  Frame1->setCaption(QString::fromUtf8("Alegeti judetul pentru încãrcarea listei de strãzi"));
  ui::move(Frame1, 45, 2676, 6852, 2136);
  coloreaza(Frame1);
  Frame1->hide();
  List1 = ui::create<ui::ListBox>(Frame1, "List1");
  List1->setCheckBoxes(true);
  ui::move(List1, 360, 264, 6132, 1284);
  Command5 = ui::create<ui::CommandButton>(Frame1, "Command5");
  Command5->setText(QString::fromUtf8("&Preluare strãzi"));
  ui::move(Command5, 2640, 1680, 1692, 300);
  ARProgressBar100 = ui::create<ui::ProgressBar>(Frame1, "ARProgressBar100");
  ui::move(ARProgressBar100, 2640, 1680, 1668, 276);
  ARProgressBar100->hide();
  Command6 = ui::create<ui::CommandButton>(Frame1, "Command6");
  Command6->setText(QStringLiteral("&Iesire"));
  Command6->hide();
  Command7 = ui::create<ui::CommandButton>(Frame1, "Command7");
  Command7->setText(QStringLiteral("Command7"));
  Command7->hide();

  Picture3 = ui::create<ui::PictureBox>(Picture5, "Picture3");
  ui::move(Picture3, 936, 2100, 5356, 420);
  ui::setBackColor(Picture3, kFundal);
  Label1 = ui::create<ui::Label>(Picture3, "Label1");
  ui::move(Label1, 60, 80, 2580, 280);
  coloreaza(Label1);
  ProgressBar1 = ui::create<ui::ProgressBar>(Picture3, "ProgressBar1");
  ui::move(ProgressBar1, 2700, 110, 2580, 200);
  ProgressBar1->hide();
  Picture3->hide();
  bara_ = std::make_unique<DesenProgres>(ProgressBar1, Picture3);

  Timer1 = ui::create<ui::Timer>(this, "Timer1");
  Timer1->setInterval(25);
  Timer1->setEnabled(false);
  Data1 = new platform::db::DataControl(this);
  Data1->setObjectName(QStringLiteral("Data1"));
  Data2 = new platform::db::DataControl(this);
  Data2->setObjectName(QStringLiteral("Data2"));

  Option6->setValue(true);

  connect(Option6, &ui::OptionButton::Click, this, &Form12::Option6_Click);
  connect(Option7, &ui::OptionButton::Click, this, &Form12::Option7_Click);
  connect(Command1, &ui::CommandButton::Click, this, &Form12::Command1_Click);
  connect(Command2, &ui::CommandButton::Click, this, &Form12::Command2_Click);
  connect(Command3, &ui::CommandButton::Click, this, &Form12::Command3_Click);
  connect(Command4, &ui::CommandButton::Click, this, &Form12::Command4_Click);
  connect(Command5, &ui::CommandButton::Click, this, &Form12::Command5_Click);
  connect(Command6, &ui::CommandButton::Click, this, &Form12::Command6_Click);
  connect(Command7, &ui::CommandButton::Click, this, &Form12::Command7_Click);
  connect(Timer1, &ui::Timer::Tick, this, &Form12::Timer1_Timer);
}

void Form12::Form_Load() {
  am_dat_click = false;
  ui::setHeight(this, kInaltimeScurta);
  if (!exista_fisier(fisierLocatie())) {
    locatieLipsa(fisierLocatie());
    unload();
    incheie_programul();
    return;
  }
  citeste_cale_db();
  if (!cale_baza_date.isEmpty()) {
    const QString strazi = cale_baza_strazi(citeste_locatia());
    if (exista_fisier(strazi)) {
      Command7_Click();
      Frame1->show();
      ui::setHeight(this, kInaltimeCuStrazi);
    }
    mod_conectare = QStringLiteral("hhhhgaata");
  }
}

void Form12::Form_Activate() { setTopmost(true); }

void Form12::Form_Resize() {
  ui::setTop(this, (ui::screenHeight() - ui::height(this)) / 2);
  update();
}

void Form12::Option6_Click() {
  setCaption(QStringLiteral("Alegere mod de operare [Tarvexa]"));
  latime_dupa_titlu();
}

void Form12::Option7_Click() {
  setCaption(QString::fromUtf8("Selectati baza de date <curenta.mdb> din locatia corespunzãtoare"));
  latime_dupa_titlu();
}

// The window is as wide as its caption needs in a title bar, never narrower than laid
// out; the back panel and its separators are as wide as the window, up to its right edge.
void Form12::latime_dupa_titlu() {
  const double latime = std::max(kLatimeFereastra, ui::titleBarWidth(this));
  if (ui::width(this) != latime) ui::setWidth(this, latime);
  ui::setWidth(Picture5, latime);
  for (QFrame* linie : {Line1, Line2, Line3}) ui::setWidth(linie, latime);
}

void Form12::Command4_Click() { unload(); }

void Form12::asteptare(const QString& text) {
  // The text whole, the bar in the room left beside it.
  const int latime = static_cast<int>(platform::pixelsToTwipsX(QFontMetrics(Label1->font()).horizontalAdvance(text))) + 60;
  const int stanga = std::max(2700, 60 + latime + 60);
  ui::move(Label1, 60, 80, std::max(2580, latime), 280);
  ui::move(ProgressBar1, stanga, 110, std::max(600, 5356 - 76 - stanga), 200);
  Label1->setCaption(text);
  Picture3->show();
  Picture3->raise();
  repaint();
}

void Form12::progres(double parte) { bara_->progres(parte); }

void Form12::gata() {
  ProgressBar1->hide();
  Picture3->hide();
  repaint();
}

void Form12::Timer1_Timer() { Timer1->setEnabled(false); }

void Form12::arata_preluare_strazi() {
  update();
  Frame1->show();
  Frame1->update();
  ui::setHeight(this, kInaltimeCuStrazi);
  update();
  Command7_Click();
  update();
  ui::leaveKeyboardAt(List1);
}

void Form12::Command3_Click() {
  if (!exista_fisier(bazaLocala()) && !conexiune_stabilita()) return;
  if (!exista_fisier(folderProgram("imagini"))) {
    locatieLipsa(folderProgram("imagini"));
    return;
  }
  if (esteInRetea(cale_baza_date) && !exista_fisier(folderImaginiCurent())) {
    locatieLipsa(folderImaginiCurent());
    return;
  }
  if (!Option6->value()) {
    Command1_Click();
    return;
  }
  Command2_Click();
  arata_preluare_strazi();
}

void Form12::Command1_Click() {
  if (!exista_fisier(folderProgram("imagini"))) {
    locatieLipsa(folderProgram("imagini"));
    return;
  }
  if (!cale_baza_date.isEmpty() && !esteInRetea(cale_baza_date) && !exista_fisier(folderImaginiCurent())) {
    locatieLipsa(folderImaginiCurent());
    return;
  }

  // From here on a failure ends the switch without a message.
  cdl.setDialogTitle(QStringLiteral("Selectati statia unde a fost instalatã baza de date  "));
  cdl.setFilter(QStringLiteral("Selectati baza de date <curenta.mdb>|curenta.mdb|"));
  cdl.setFilterIndex(1);
  if (!cdl.showOpen(this)) return;
  repaint();  // the dialog's place drawn again before the checks
  const QString ales = QDir::fromNativeSeparators(cdl.fileName());
  if (ales.isEmpty()) return;
  const int p = ales.toLower().indexOf(QStringLiteral("/curenta")) + 1;
  if (!bazaPartajabila(ales)) return;
  if (p == 0) {
    stop(QString::fromUtf8("Baza de date nu este localizatã!"));
    return;
  }
  // The folder keeps its case; the file is curenta.mdb, found without regard to case.
  QString folder = ales.left(p);
  folder.chop(1);
  const QString cale = platform::resolveInFolder(folder, QStringLiteral("curenta.mdb"));
  if (!exista_fisier(cale)) {
    stop(QString::fromUtf8("Baza de date nu poate fi localizatã! Alege calea corectã cãtre baza de date!"));
    return;
  }
  // This computer's own database (through a link, or its program folder shared and
  // mounted here) is no database on another workstation: the local files are about to be
  // moved aside.
  if (esteDosarulAcestuiCalculator(cale)) {
    dosarulAcestuiCalculator(cale);
    return;
  }
  if (!bazaPartajabila(cale)) return;
  // A shared database made with another key: its key is taken from the share, this
  // computer's kept with the local data moved aside.
  const std::optional<QString> cheieRetea = cheiaPartajarii(cale);
  if (!cheieRetea) return;
  const std::optional<QString> parolaRetea =
      cheieRetea->isEmpty() ? std::optional<QString>()
                            : platform::db::databasePasswordIn(QFileInfo(QFileInfo(*cheieRetea).absolutePath()).absolutePath());
  // The local databases are moved aside below: never one that another workstation has open.
  const platform::db::ExclusiveUse bazaLocalaLibera(bazaLocala(), false);
  if (!bazaLocalaLibera.taken()) {
    folosireRefuzata(bazaLocala(), bazaLocalaLibera.error());
    return;
  }
  // The database on the network takes the place of the local one: it hands out no ID the
  // local one had handed out, nor one a picture file beside it names.
  asteptare(QString::fromUtf8("Asteptati! Mutarea datelor locale ..."));
  {
    platform::db::Database retea;
    platform::db::DbError eroare;
    if (!(parolaRetea ? retea.open(cale, *parolaRetea) : retea.open(cale)) ||
        !pastreaza_iduri(retea, iduri_de_pastrat(bazaLocala(), imagini_bazei(cale)), &eroare)) {
      if (!retea.isOpen()) eroare = retea.lastError();
      gata();
      stop(QString::fromUtf8("Baza de date '") + QDir::toNativeSeparators(cale) +
           QString::fromUtf8("' nu a putut fi pregãtitã (") + motiv_esec(eroare, cale) +
           QString::fromUtf8(")! Locatia bazei de date nu a fost schimbatã!"));
      return;
    }
  }
  // This workstation no longer uses its local data, but they are kept, never deleted:
  // moved into a folder of backup/ while the local database is held to itself (no
  // connection of this program left open on it). The location changes only once they are
  // there; a location file that cannot be written puts them back.
  platform::db::closeIdleConnections();
  MutareDeoparte dateLocale(MutareDeoparte::Ce::DateLocale);
  dateLocale.locatia_dupa(cale);
  dateLocale.progres([this](double parte) { progres(parte); });
  if (!dateLocale.muta()) {
    gata();
    stop(dateLocale.refuz());
    return;
  }
  const std::optional<QByteArray> cheiaVeche = cheia_de_acum();
  if (!cheieRetea->isEmpty() && !preia_cheia(*cheieRetea)) {
    pune_cheia_inapoi(cheiaVeche);
    dateLocale.anuleaza();
    gata();
    stop(QString::fromUtf8("Fisierul '") + QDir::toNativeSeparators(platform::db::databaseSettingsPath()) +
         QString::fromUtf8("' nu poate fi scris, asa cã cheia bazei de date din retea nu a putut fi preluatã! "
                           "Locatia bazei de date nu a fost schimbatã!"));
    return;
  }
  if (!scrie_cale_db(cale)) {
    if (!cheieRetea->isEmpty()) pune_cheia_inapoi(cheiaVeche);
    dateLocale.anuleaza();
    gata();
    locatieNescrisa();
    return;
  }
  am_dat_click = true;
  dateLocale.incheie();
  gata();
  MsgBox(QString::fromUtf8("Conexiunea la baza de date s-a fãcut cu succes!") + dateLocale.unde(), vbInformation,
         QStringLiteral("INFO"));
  Timer1->setEnabled(true);
  update();
  ui::setHeight(this, kInaltimeCuStrazi);
  Frame1->show();
  Frame1->update();
  Command7_Click();
  ui::leaveKeyboardAt(List1);
}

void Form12::Command2_Click() {
  if (!Option6->value()) return;
  if (!exista_fisier(bazaLocala()) && !conexiune_stabilita()) return;
  if (!exista_fisier(folderProgram("db"))) {
    locatieLipsa(folderProgram("db"));
    return;
  }
  if (!exista_fisier(folderProgram("imagini"))) {
    locatieLipsa(folderProgram("imagini"));
    return;
  }
  if (!exista_fisier(bazaLocala()) && !cale_baza_date.isEmpty() && !esteInRetea(cale_baza_date) &&
      !exista_fisier(folderImaginiCurent())) {
    locatieLipsa(folderImaginiCurent());
    return;
  }
  const QString locatie = citeste_locatia();
  QString tinta = platform::programFolder() + QStringLiteral("/db") + QStringLiteral("/curenta.mdb");
  tinta.replace(QStringLiteral("//"), QStringLiteral("/"));
  for (QChar c : tinta) {
    const int code = platform::cp1252Code(c);
    if (code < 0 || code >= 192) {
      MsgBox(QString::fromUtf8("Caracterul ") + c + QString::fromUtf8(" nu poate fi folosit în numele locatiei '") +
                 QDir::toNativeSeparators(tinta) + QStringLiteral("!"),
             vbOKOnly);
      return;
    }
  }

  if (esteInRetea(locatie)) {
    if (!exista_fisier(locatie)) {
      stop(QString::fromUtf8("Fisierul '") + QDir::toNativeSeparators(locatie) +
           QString::fromUtf8("' nu poate fi localizat!"));
      return;
    }
    const QString strazi = cale_baza_strazi(locatie);
    bool cuStrazi = exista_fisier(strazi);
    if (!cuStrazi) {
      if (MsgBox(QString::fromUtf8("Fisierul '") + QDir::toNativeSeparators(strazi) +
                     QString::fromUtf8("' nu poate fi localizat! Continuati totusi operatia de reconectare?"),
                 vbYesNo, QStringLiteral("INFO")) != vbYes)
        return;
      if (!exista_fisier(folderImaginiCurent())) {
        locatieLipsa(folderImaginiCurent());
        return;
      }
    }
    // What the copies replace here is moved aside first, never overwritten: the local
    // databases and the pictures folder (maintenance/data_aside.h), while nobody has the
    // local database open. Then the streets database is copied whole into a temporary file,
    // the shared database as the saves copy it, through its own backup (read under its read
    // lock while the other workstations go on writing, checked, renamed into place), the
    // shared pictures one by one, each compared, with its times. A failed copy puts the
    // local files and the location back as they were.
    const QString baza = bazaLocala();
    const QString straziLocale = strazileLocale();
    if (fisierDeschis(baza)) {
      fisierDeschisMesaj(baza);
      return;
    }
    if (cuStrazi && fisierDeschis(straziLocale)) {
      fisierDeschisMesaj(straziLocale);
      return;
    }
    // The copy hands out no ID the local database had handed out, nor one a local picture
    // file names (a restore of the data moved aside brings them back).
    const IduriDate pastrate = iduri_de_pastrat(baza, imagini_bazei(baza));
    MutareDeoparte dateLocale(MutareDeoparte::Ce::DateLocale);
    dateLocale.doar_bazele(cuStrazi ? QStringList{QStringLiteral("curenta.mdb"), QStringLiteral("strazi.mdb")}
                                    : QStringList{QStringLiteral("curenta.mdb")});
    dateLocale.locatia_dupa(tinta);
    dateLocale.progres([this](double parte) { progres(parte); });
    asteptare(QString::fromUtf8("Asteptati! Mutarea datelor locale ..."));
    {
      // Nobody may have the local database open while it goes aside, not even a
      // workstation that is only connected.
      const platform::db::ExclusiveUse bazaLocalaLibera(baza, false);
      if (!bazaLocalaLibera.taken()) {
        gata();
        folosireRefuzata(baza, bazaLocalaLibera.error());
        return;
      }
      platform::db::closeIdleConnections();
      if (!dateLocale.muta()) {
        gata();
        stop(dateLocale.refuz());
        return;
      }
    }
    std::unique_ptr<CopieTemporara> copieStrazi;
    bool straziPuse = false;
    const auto inapoi = [&] {
      QFile::remove(baza);
      if (straziPuse) QFile::remove(straziLocale);
      dateLocale.anuleaza();
      gata();
    };
    asteptare(QString::fromUtf8("Asteptati! Copierea bazei de date din retea ..."));
    if (cuStrazi) {
      copieStrazi = std::make_unique<CopieTemporara>(strazi, straziLocale);
      if (!copieStrazi->copied()) {
        inapoi();
        copiereEsuata(strazi, straziLocale);
        return;
      }
    }
    const auto pagini = [this](int copiate, int total) { progres(total > 0 ? double(copiate) / total : 0); };
    if (platform::db::DbError eroare; !copie_baza_de_date(locatie, baza, &eroare, pagini, pastrate)) {
      inapoi();
      if (eroare.number == platform::db::kDatabaseInUse)
        fisierDeschisMesaj(baza);
      else
        copiereEsuata(locatie, baza, motiv_esec(eroare, baza));
      return;
    }
    if (copieStrazi && !(straziPuse = copieStrazi->commit())) {
      inapoi();
      copiereEsuata(strazi, straziLocale);
      return;
    }

    // The pictures: a picture that cannot be copied is reported; the switch goes on.
    const QString imagini = imaginiLocatie(locatie);
    QStringList nereusite;
    if (!imagini.isEmpty()) {
      asteptare(QString::fromUtf8("Asteptati! Copierea imaginilor din retea ..."));
      dateLocale.aduce_imagini(imagini, &nereusite);
    }
    if (!scrie_cale_db(tinta)) {
      inapoi();
      locatieNescrisa();
      return;
    }
    am_dat_click = true;
    dateLocale.incheie();
    gata();
    if (!nereusite.isEmpty())
      MsgBox(QString::fromUtf8("Imaginile urmãtoare nu au putut fi copiate în '") +
                 QDir::toNativeSeparators(folderProgram("imagini")) + QStringLiteral("': ") +
                 nereusite.join(QStringLiteral(", ")),
             vbExclamation, QStringLiteral("INFO"));
    MsgBox(QString::fromUtf8("Conexiunea la baza de date s-a fãcut cu succes! ") + dateLocale.unde(), vbInformation,
           QStringLiteral("INFO"));
    Timer1->setEnabled(true);
    return;
  } else if (!exista_fisier(bazaLocala())) {
    stop(QString::fromUtf8("Programul nu poate rula local atâta timp cât baza de date nu existã!"));
    return;
  }

  if (!scrie_cale_db(tinta)) {
    locatieNescrisa();
    return;
  }
  am_dat_click = true;
  MsgBox(QString::fromUtf8("Conexiunea la baza de date s-a fãcut cu succes! "), vbInformation, QStringLiteral("INFO"));
  Timer1->setEnabled(true);
}

void Form12::Form_QueryUnload(int&, int) {
  if (am_dat_click) {
    MsgBox(QStringLiteral("Programul trebuie repornit!"), vbInformation, QStringLiteral("INFO"));
    if (ui::MdiForm* frame = ui::mdiFrame()) frame->unload();
    incheie_programul();
    return;
  }
  citeste_cale_db();
  if (exista_fisier(cale_baza_date)) {
    arataMeniu("xxxutilxxxw", true);
    arataMeniu("xxxwsaldb", true);
    auto* cont = controlFereastraPrincipala<ui::ComboBox>(QStringLiteral("Combo1"));
    if (cont && !cont->text().isEmpty()) {
      if (QWidget* panou = controlFereastraPrincipala<QWidget>(QStringLiteral("Frame2"))) panou->show();
      redeseneaza("Frame2");
      redeseneaza("Picture2");
    }
  }
}

void reconectare_la_baza_de_date() {
  QWidget* panou = controlFereastraPrincipala<QWidget>(QStringLiteral("Frame2"));
  const bool panouVizibil = panou && !panou->isHidden();
  if (panou) panou->hide();
  redeseneaza("Frame2");
  redeseneaza("Picture2");

  for (const char* sub : {"db", "backup", "imagini"}) {
    if (exista_fisier(folderProgram(sub))) continue;
    locatieLipsa(folderProgram(sub));
    if (panouVizibil) {
      panou->show();
      redeseneaza("Frame2");
      redeseneaza("Picture2");
      if (auto* parola = controlFereastraPrincipala<ui::TextBox>(QStringLiteral("Text1"))) ui::leaveKeyboardAt(parola);
    }
    return;
  }
  if (!exista_fisier(bazaLocala()) && !conexiune_stabilita()) return;

  mod_conectare = QStringLiteral("333x");
  arataMeniu("xxxutilxxxw", false);
  arataMeniu("xxxwsaldb", false);
  ui::form<Form12>().show();
  mod_conectare = QStringLiteral("hhhhgaata");
}
