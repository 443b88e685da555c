#include "app/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>
#include <cstring>
#include <sqlite3.h>

#include "app/program_end.h"
#include "app/operating_mode_window.h"
#include "app/utilities_menu.h"
#include "browser/browser_window.h"
#include "data/help_page.h"

#include "data/database_failure.h"
#include "maintenance/data_aside.h"
#include "maintenance/database_copy.h"
#include "data/database_key.h"
#include "data/location.h"
#include "data/program_state.h"
#include "offers/offers_window.h"
#include "platform/codec1252.h"
#include "platform/db/database.h"
#include "platform/db/db_settings.h"
#include "platform/db/use_lock.h"
#include "platform/file_owner.h"
#include "platform/msgbox.h"
#include "platform/program_folder.h"
#include "platform/single_instance.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "printing/data_report1.h"
#include "rates/rates_window.h"
#include "reports/agent_report_window.h"
#include "reports/period_report_window.h"
#include "printing/printer_orientation.h"
#include "platform/ui/keyboard_after_command.h"

using namespace platform::ui;
namespace ui = platform::ui;
using platform::MsgBox;

namespace {

// The login panel's column of boxes and buttons (twips).
constexpr double kColoanaCasete = 2750;
constexpr double kLatimeCasete = 1950;

std::function<void(const QString&)>& unloadObserver() {
  static std::function<void(const QString&)> o;
  return o;
}
qint64& backupWriteLimit() {
  static qint64 limit = -1;
  return limit;
}
std::function<void()>& backupCopyObserver() {
  static std::function<void()> o;
  return o;
}

// The two test hooks of the exit's copy, as options of the shared copy.
void applyBackupTestHooks() {
  platform::db::BackupOptions options;
  if (backupCopyObserver() || backupWriteLimit() >= 0) {
    options.pagesPerStep = 4;
    options.progress = [observed = std::make_shared<bool>(false)](int remaining, int total) {
      if (remaining < 0) return SQLITE_OK;  // the copy begins (again)
      if (backupCopyObserver() && !*observed) {
        *observed = true;
        backupCopyObserver()();
      } else if (backupWriteLimit() >= 0 && qint64(total - remaining) * 1024 > backupWriteLimit()) {
        return SQLITE_FULL;
      }
      return SQLITE_OK;
    };
  }
  setCopyOptionsForTests(options);
}

// The program's house on the agency's dark red, drawn in a square of `side` pixels.
QPixmap house(int side) {
  QPixmap pm(side, side);
  pm.fill(QColor(0xC0, 0, 0));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(side / 32.0, side / 32.0);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  const QPoint roof[] = {{4, 16}, {16, 5}, {28, 16}};
  p.drawPolygon(roof, 3);
  p.drawRect(8, 16, 16, 11);
  p.setBrush(QColor(0xC0, 0, 0));
  p.drawRect(14, 20, 5, 7);
  return pm;
}

// The program's own icon.
QIcon programIcon() { return QIcon(house(32)); }

// The picture in the middle of the client area after the login: the house, as large as
// the box allows, in the middle of the box (a picture box draws from its top left).
QPixmap middlePicture(QSize box) {
  QPixmap pm(box);
  pm.fill(Qt::transparent);
  const int side = std::min(box.width(), box.height()) * 3 / 4;
  QPainter p(&pm);
  p.drawPixmap((box.width() - side) / 2, (box.height() - side) / 2, house(side));
  return pm;
}


QFrame* line(QWidget* parent, const QString& name) {
  auto* l = new QFrame(parent);
  l->setObjectName(name);
  l->setFrameShape(QFrame::HLine);
  l->setStyleSheet("color: white");
  return l;
}

}  // namespace

const QStringList& ordine_descarcare() {
  static const QStringList order = {"Form1",  "Form2",  "Form3",  "Form4",  "Form5",  "Form6",  "Form7",
                                    "Form8",  "Form99", "Form11", "Form12", "Form13", "Form14", "DataReport1"};
  return order;
}

void setUnloadObserverForTests(std::function<void(const QString&)> observer) {
  unloadObserver() = std::move(observer);
}

void setBackupWriteLimitForTests(qint64 bytes) {
  backupWriteLimit() = bytes;
  applyBackupTestHooks();
}

void setBackupCopyObserverForTests(std::function<void()> observer) {
  backupCopyObserver() = std::move(observer);
  applyBackupTestHooks();
}

MDIForm1* MDIForm1::loaded() {
  return ui::isLoaded<MDIForm1>() ? &form<MDIForm1>() : nullptr;
}

MDIForm1::MDIForm1() {
  setCaption(QStringLiteral("Tarvexa"));
  // The program's icon, for every window it shows from its start-up on: this one, the
  // other windows, the message boxes, the dialogs and the print previews.
  QApplication::setWindowIcon(programIcon());

  // Menu bar, as laid out before the start-up changes it.
  xxxxxxxxxxxx = addMenu("xxxxxxxxxxxx", "xxxxxxxxx");
  xxxxxxxxxxxx->setVisible(false);
  xxvz = addMenu("xxvz", "&Oferte");
  xxxcump = addMenu("xxxcump", "&Cereri");
  my_raportx = addMenu("my_raportx", "&Raport");
  xxxrap = my_raportx->addItem("xxxrap", QString::fromUtf8("Raport cãutãri si corelatii"), QKeySequence(Qt::Key_F5));
  xxxperxxx = my_raportx->addItem("xxxperxxx", "Raport periodic", QKeySequence(Qt::Key_F6));
  xxxrapgrpeagenti = my_raportx->addItem("xxxrapgrpeagenti", QString::fromUtf8("Raport vânzãri detaliat pe agenti"),
                                         QKeySequence(Qt::Key_F7));
  xxxcurs = addMenu("xxxcurs", "Curs &valutar");
  for (MenuItem* m : {xxvz, xxxcump, my_raportx, xxxcurs}) m->setVisible(false);

  ddddd = addMenu("ddddd", "cccccc");
  for (auto [n, c] : {std::pair{"poti_sa_l_stergi", "poti_sa_l_stergi"},
                      std::pair{"salv_fl", "Salvare bazã de date pe dischetã"},
                      std::pair{"xrecup", "Restaurare bazã de date de pe dischetã"}}) {
    MenuItem* i = ddddd->addItem(n, QString::fromUtf8(c));
    i->setVisible(false);
    i->setEnabled(false);
  }
  ddddd->addSeparator("xxxx2k");
  ddddd->setVisible(false);
  ddddd->setEnabled(false);

  xxxutilxxxw = addMenu("xxxutilxxxw", QString::fromUtf8("&Utilitãti"));
  xxxsalloc = xxxutilxxxw->addItem("xxxsalloc", QString::fromUtf8("Salvare bazã de date în locatia..."));
  xxxhard = xxxutilxxxw->addItem("xxxhard", QString::fromUtf8("Restaurare bazã de data din locatia..."));
  ii2k = xxxutilxxxw->addSeparator("ii2k");
  xsalloc = xxxutilxxxw->addItem("xsalloc", QString::fromUtf8("Salvare bazã de date în locatia curentã"));
  xxxrestdb = xxxutilxxxw->addItem("xxxrestdb", QString::fromUtf8("Restaurare bazã de date din locatia curentã"));
  yyyttt = xxxutilxxxw->addSeparator("yyyttt");
  xxxcompxxx = xxxutilxxxw->addItem("xxxcompxxx", QString::fromUtf8("Creazã o baza de date nouã"));
  gghyu = xxxutilxxxw->addSeparator("gghyu");
  xxxcompactz = xxxutilxxxw->addItem("xxxcompactz", QString::fromUtf8("Compactare bazã de date"));
  xxxold = xxxutilxxxw->addItem("xxxold", "Preluare date in baza de date veche");
  x2inregx = xxxutilxxxw->addSeparator("x2inregx");
  xxxschutil = xxxutilxxxw->addItem("xxxschutil", "Schimbare utilizator", QKeySequence(Qt::CTRL | Qt::Key_U));
  gghyupppl = xxxutilxxxw->addSeparator("gghyupppl");
  xxxrexconrec = xxxutilxxxw->addItem("xxxrexconrec", "Reconectare la baza de date");
  x_db_x = xxxutilxxxw->addItem("x_db_x", "Baza de date ");
  x_db_x1 = x_db_x->addItem("x_db_x1", QString::fromUtf8("Curentã"));
  x_db_x1->setItemChecked(true);
  xxxveche = x_db_x->addItem("xxxveche", "Veche");
  for (MenuItem* m : {xxxsalloc, xsalloc, yyyttt, xxxcompxxx, gghyu, xxxcompactz, xxxold, x_db_x}) m->setVisible(false);
  x_db_x->setEnabled(false);
  xxxutilxxxw->setVisible(false);

  xabout = addMenu("xabout", "A&jutor");
  xxout = addMenu("xxout", "&Iesire");
  xxout2 = xxout->addItem("xxout2", QString::fromUtf8("Iesire fãrã copie de sigurantã"), QKeySequence(Qt::CTRL | Qt::Key_X));
  xxxwsaldb = xxout->addItem("xxxwsaldb", QString::fromUtf8("Iesire cu copie de sigurantã"), QKeySequence(Qt::CTRL | Qt::Key_S));

  xxxlitsaopt = addMenu("xxxlitsaopt", "Lista de optiuni");
  x_Cererix = xxxlitsaopt->addItem("x_Cererix", "Cereri");
  x_Ofertex = xxxlitsaopt->addItem("x_Ofertex", "Oferte");
  linie_sep_1 = xxxlitsaopt->addSeparator("linie_sep_1");
  x_Raportx = xxxlitsaopt->addItem("x_Raportx", "Raport");
  linie_sep_2 = xxxlitsaopt->addSeparator("linie_sep_2");
  x_Cursvalutarx = xxxlitsaopt->addItem("x_Cursvalutarx", "Curs valutar");
  linie_sep_3 = xxxlitsaopt->addSeparator("linie_sep_3");
  x_iesirex_x = xxxlitsaopt->addItem("x_iesirex_x", "Iesire");
  xxxopenit = xxxlitsaopt->addItem("xxxopenit", "Deschide");
  xxxlitsaopt->setVisible(false);

  connect(xxxxxxxxxxxx, &MenuItem::Click, this, &MDIForm1::xxxxxxxxxxxx_Click);
  connect(xxxold, &MenuItem::Click, this, &MDIForm1::xxxold_Click);
  connect(xxout2, &MenuItem::Click, this, &MDIForm1::xxout2_Click);
  connect(xxxwsaldb, &MenuItem::Click, this, &MDIForm1::xxxwsaldb_Click);
  connect(xsalloc, &MenuItem::Click, this, &MDIForm1::xsalloc_Click);
  connect(xxxsalloc, &MenuItem::Click, this, &MDIForm1::xxxsalloc_Click);
  connect(xxxcompactz, &MenuItem::Click, this, &MDIForm1::xxxcompactz_Click);
  connect(xxxrestdb, &MenuItem::Click, this, &MDIForm1::xxxrestdb_Click);
  connect(xxxhard, &MenuItem::Click, this, &MDIForm1::xxxhard_Click);
  connect(xxxschutil, &MenuItem::Click, this, &MDIForm1::xxxschutil_Click);
  connect(xxxrexconrec, &MenuItem::Click, this, [] { reconectare_la_baza_de_date(); });
  connect(xxvz, &MenuItem::Click, this, &MDIForm1::xxvz_Click);
  connect(xxxcump, &MenuItem::Click, this, &MDIForm1::xxxcump_Click);
  connect(xxxrap, &MenuItem::Click, this, &MDIForm1::xxxrap_Click);
  connect(xxxperxxx, &MenuItem::Click, this, &MDIForm1::xxxperxxx_Click);
  connect(xxxrapgrpeagenti, &MenuItem::Click, this, &MDIForm1::xxxrapgrpeagenti_Click);
  connect(xxxcurs, &MenuItem::Click, this, &MDIForm1::xxxcurs_Click);
  connect(xabout, &MenuItem::Click, this, &MDIForm1::xabout_Click);

  // Side bar, never shown.
  Picture1 = ui::create<PictureBox>(client(), "Picture1");
  ui::move(Picture1, 0, 0, 1500, 3000);
  Option1 = ui::create<OptionButton>(Picture1, "Option1");
  Option1->setText(QString::fromUtf8("&Vânzãri"));
  Option2 = ui::create<OptionButton>(Picture1, "Option2");
  Option2->setText(QString::fromUtf8("&Cumpãrãri"));
  Option3 = ui::create<OptionButton>(Picture1, "Option3");
  Option3->setText("&Raport");
  Option5 = ui::create<OptionButton>(Picture1, "Option5");
  Option5->setText("C&urs valutar");
  Option4 = ui::create<OptionButton>(Picture1, "Option4");
  Option4->setText("Option4");
  Option4->setVisible(false);
  Picture1->setVisible(false);
  connect(Option1, &OptionButton::Click, this, &MDIForm1::Option1_Click);
  connect(Option2, &OptionButton::Click, this, &MDIForm1::Option2_Click);
  connect(Option3, &OptionButton::Click, this, &MDIForm1::Option3_Click);
  connect(Option5, &OptionButton::Click, this, &MDIForm1::Option5_Click);

  // Top panel with the login panel.
  mdiArea()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  Picture2 = ui::create<PictureBox>(this, "Picture2");
  alignTop(Picture2);
  ui::setBackColor(Picture2, platform::VbColor(0x404040));
  Frame2 = ui::create<Frame>(Picture2, "Frame2");
  ui::setBackColor(Frame2, platform::VbColor(0));
  ui::move(Frame2, 0, 0, 5400, 2408);
  Frame4 = ui::create<Frame>(Frame2, "Frame4");
  ui::move(Frame4, 60, 60, 5280, 360);
  ui::setBackColor(Frame4, platform::VbColor(0));
  Picture4 = ui::create<PictureBox>(Frame4, "Picture4");
  ui::move(Picture4, 60, 30, 300, 300);
  Label6 = ui::create<Label>(Frame4, "Label6");
  Label6->setCaption("Conectare la baza de date ...");
  ui::move(Label6, 420, 60, 4000, 288);
  ui::setForeColor(Label6, platform::VbColor(0xFFFFFF));
  Frame1 = ui::create<Frame>(Frame2, "Frame1");
  Frame1->setCaption("Conectare la baza de date");
  // The title strip Frame4 lies over the top of this frame and shows the panel's title:
  // the frame keeps its caption without drawing half of it above the strip.
  Frame1->setCaptionDrawn(false);
  ui::move(Frame1, 60, 0, 5280, 2348);
  ui::setBackColor(Frame1, platform::VbColor(0xC0));
  ui::setForeColor(Frame1, platform::VbColor(0xFFFFFF));
  Label2 = ui::create<Label>(Frame1, "Label2");
  Label2->setCaption("Nume");
  Combo1 = ui::create<ComboBox>(Frame1, "Combo1");
  Combo1->addItem("Admin");
  Combo1->addItem("User");
  Label3 = ui::create<Label>(Frame1, "Label3");
  Label3->setCaption("Parola");
  Text1 = ui::create<TextBox>(Frame1, "Text1");
  Label4 = ui::create<Label>(Frame1, "Label4");
  Label4->setCaption(QString::fromUtf8("Noua parolã"));
  Text2 = ui::create<TextBox>(Frame1, "Text2");
  Label5 = ui::create<Label>(Frame1, "Label5");
  Label5->setCaption(QString::fromUtf8("Reintroduceti noua parolã"));
  Text3 = ui::create<TextBox>(Frame1, "Text3");
  for (TextBox* t : {Text1, Text2, Text3}) t->setEchoMode(QLineEdit::Password);
  for (Label* l : {Label2, Label3, Label4, Label5}) ui::setForeColor(l, platform::VbColor(0xE0E0E0));
  // The captions take the room "Reintroduceti noua parolã" needs; the boxes end where the
  // rule under them does.
  ui::move(Label2, 300, 720, 2400, 288);
  ui::move(Combo1, kColoanaCasete, 720, kLatimeCasete, 288);
  ui::move(Label3, 300, 1068, 2400, 288);
  ui::move(Text1, kColoanaCasete, 1068, kLatimeCasete, 288);
  ui::move(Label4, 300, 1416, 2400, 288);
  ui::move(Text2, kColoanaCasete, 1416, kLatimeCasete, 288);
  ui::move(Label5, 300, 1764, 2400, 288);
  ui::move(Text3, kColoanaCasete, 1764, kLatimeCasete, 288);
  Line2 = line(Frame1, "Line2");
  Command1 = ui::create<CommandButton>(Frame1, "Command1");
  Command1->setText("Conectare");
  Check1 = ui::create<CheckBox>(Frame1, "Check1");
  Check1->setText("&Modificare parola");
  ui::setBackColor(Check1, platform::VbColor(0xC0));
  ui::setForeColor(Check1, platform::VbColor(0xFFFFFF));
  Label8 = ui::create<Label>(Frame2, "Label8");
  ui::setBackColor(Label8, platform::VbColor(0xC0));
  // The title strip lies over the top of Frame1: it stays in front of it.
  Frame4->raise();
  setDefaultButton(Command1);
  QWidget::setTabOrder(Combo1, Text1);
  QWidget::setTabOrder(Text1, Text2);
  QWidget::setTabOrder(Text2, Text3);
  QWidget::setTabOrder(Text3, Command1);
  QWidget::setTabOrder(Command1, Check1);
  Frame2->setVisible(false);
  connect(Check1, &CheckBox::Click, this, &MDIForm1::Check1_Click);
  connect(Command1, &CommandButton::Click, this, &MDIForm1::Command1_Click);
  connect(Combo1, &ComboBox::Click, this, &MDIForm1::Combo1_Click);
  for (TextBox* t : {Text1, Text2, Text3}) {
    connect(t, &TextBox::KeyPress, this, &MDIForm1::Text_KeyPress);
    connect(t, &TextBox::GotFocus, this, [] { platform::ui::clearClipboard(); });
  }
  Combo1->setEditable(false);

  Picture3 = ui::create<PictureBox>(Picture2, "Picture3");
  ui::move(Picture3, 0, 0, 4800, 3000);
  Picture3->setPicture(middlePicture(Picture3->size()));
  Picture3->setVisible(false);
  connect(Picture3, &PictureBox::Click, this, &MDIForm1::Picture3_Click);
  Frame8 = ui::create<Frame>(Picture2, "Frame8");
  ui::move(Frame8, 0, 0, 4200, 900);
  Label9 = ui::create<Label>(Frame8, "Label9");
  Label9->setCaption("Asteptati! Procesare date...");
  ui::move(Label9, 200, 300, 3800, 288);
  ProgressBar2 = ui::create<ProgressBar>(Frame8, "ProgressBar2");
  ui::move(ProgressBar2, 200, 620, 3800, 180);
  ProgressBar2->setVisible(false);
  Frame8->setVisible(false);
  ProgressBar1 = ui::create<ProgressBar>(Picture2, "ProgressBar1");
  ui::move(ProgressBar1, 0, 0, 6000, 300);
  ProgressBar1->setVisible(false);
  Label1 = ui::create<Label>(Picture2, "Label1");
  ui::move(Label1, 0, 0, 3000, 288);
  ui::setForeColor(Label1, platform::VbColor(0xFFFFFF));
  Label1->setVisible(false);

  Data1 = new platform::db::DataControl(this);
  Data1->setObjectName("Data1");
  Data2 = new platform::db::DataControl(this);
  Data2->setObjectName("Data2");
  Adodc1 = new platform::db::DataControl(platform::db::RecordsetKind::Ado, this);
  Adodc1->setObjectName("Adodc1");

  Timer3 = ui::create<Timer>(this, "Timer3");
  Timer3->setInterval(250);
  Timer3->setEnabled(false);
  connect(Timer3, &Timer::Tick, this, &MDIForm1::Timer3_Timer);

  tray = new TrayIcon(this);
  connect(tray, &TrayIcon::LeftButtonDown, this, &MDIForm1::tray_LeftButtonDown);

  resize(1024, 720);
  Check1_Click();
}

namespace {

// Why the key setting cannot be used: a settings file this account cannot read, or one
// without the key; nothing when the key in force comes from the file or is the built-in one.
std::optional<QString> cheie_nefolosibila() {
  const QString fisier = QDir::toNativeSeparators(platform::db::databaseSettingsPath());
  switch (platform::db::databaseKeySource()) {
    case platform::db::KeySource::BuiltIn:
    case platform::db::KeySource::SettingsFile:
      return std::nullopt;
    case platform::db::KeySource::Unreadable:
      return QString::fromUtf8("Fisierul '") + fisier +
             QString::fromUtf8("' nu poate fi citit (verificati drepturile de acces la fisier)! Programul se inchide.");
    case platform::db::KeySource::WithoutKey:
      break;
  }
  return QString::fromUtf8("Fisierul '") + fisier +
         QString::fromUtf8("' nu contine parola bazei de date (linia 'parola=' din sectiunea [baza_date])! "
                           "Programul se inchide.");
}

// The message of a database that does not open with the key in force (nothing when it
// opens, or fails for another reason: a lock, a missing file).
std::optional<QString> cheie_refuzata(const QString& baza) {
  if (!exista_fisier(baza)) return std::nullopt;
  platform::db::Database proba;
  if (proba.open(baza) || !platform::db::keyRefused(proba.lastError())) return std::nullopt;
  const QString fisier = QDir::toNativeSeparators(platform::db::databaseSettingsPath());
  const QString inceput = QString::fromUtf8("Baza de date '") + QDir::toNativeSeparators(baza) +
                          QString::fromUtf8("' nu se deschide cu ") + cheia_in_vigoare() + u'!';
  // A key file kept with the data moved aside that opens it: the one to put back.
  if (const QString pastrata = cheie_pastrata_pentru(baza); !pastrata.isEmpty())
    return inceput + QString::fromUtf8(" Ea se deschide cu cheia pãstratã în fisierul '%1': mutati întâi fisierul "
                                       "'%2' deoparte (el deschide alte date), apoi copiati '%1' în locul lui. "
                                       "Programul se inchide.")
                         .arg(QDir::toNativeSeparators(pastrata), fisier);
  return inceput + QString::fromUtf8(" Mutati întâi fisierul '%1' deoparte, fãrã sã-l stergeti (el poate deschide "
                                     "alte date: copiile acestei statii), apoi copiati în locul lui fisierul "
                                     "setari%2baza_date.ini de pe statia de lucru care a creat baza de date. "
                                     "Programul se inchide.")
                         .arg(fisier, QDir::separator());
}

// Why the program folder's lock file cannot serve, as the clause after "Programul nu poate
// porni: ", with who can set it right.
QString fisier_instanta_refuzat(platform::InstanceLock motiv) {
  const QString fisier = platform::singleInstanceLockPath(platform::programFolder());
  const QString numit = QDir::toNativeSeparators(fisier);
  const QString rol =
      QString::fromUtf8("din folderul programului (prin care programul porneste o singurã datã din acest folder)");
  const QString cel = QString::fromUtf8("fisierul de blocare '%1' %2").arg(numit, rol);
  switch (motiv) {
    case platform::InstanceLock::FolderInTheWay:
      return dosar_in_locul_fisierului(fisier, rol);
    case platform::InstanceLock::AnotherAccountsFile:
      return cel + QString::fromUtf8(" este al contului '%1' si nu poate fi deschis pentru scriere de contul cu care "
                                     "ruleazã programul; stergeti-l (sau cereti contului '%1' ori administratorului "
                                     "calculatorului sã-l steargã), apoi porniti din nou programul")
                       .arg(platform::fileOwner(fisier));
    case platform::InstanceLock::OwnFileProtected:
      return cel + QString::fromUtf8(" este al contului cu care ruleazã programul, dar drepturile lui nu permit "
                                     "deschiderea pentru citire si scriere; acest cont le poate îndrepta: dati-i "
                                     "drept de citire si scriere (chmod u+rw '%1') sau stergeti-l, apoi porniti din "
                                     "nou programul")
                       .arg(numit);
    case platform::InstanceLock::OwnFileImmutable:
      return cel + QString::fromUtf8(" este al contului cu care ruleazã programul, dar sistemul de fisiere îl "
                                     "pãstreazã neschimbat (atributul 'imutabil' sau 'numai adãugare', vezi lsattr "
                                     "'%1'), asa cã nu poate fi deschis pentru scriere; administratorul calculatorului "
                                     "poate scoate atributul (chattr -i -a '%1'), apoi porniti din nou programul")
                       .arg(numit);
    case platform::InstanceLock::FolderNotWritable:
      return QString::fromUtf8("fisierul de blocare '%1' (prin care programul porneste o singurã datã din acest "
                               "folder) nu poate fi creat, pentru cã folderul programului '%2' nu permite scrierea "
                               "contului cu care ruleazã programul; dati acestui cont drept de scriere asupra "
                               "folderului, apoi porniti din nou programul")
          .arg(numit, QDir::toNativeSeparators(platform::programFolder()));
    case platform::InstanceLock::Acquired:
    case platform::InstanceLock::HeldElsewhere:
    case platform::InstanceLock::Unusable:
      break;
  }
  return cel + QString::fromUtf8(" nu poate fi folosit (%1)")
                   .arg(QString::fromLocal8Bit(std::strerror(platform::singleInstanceError())));
}

}  // namespace

MDIForm1::~MDIForm1() = default;

void MDIForm1::Form_Load() {
  sari_aranjare = false;
  rezolutie_curenta = rezolutie_ecran();
  // One running program per program folder: a second start while a program runs from it
  // ends silently; a lock file left by a program that no longer runs, or copied with the
  // folder, is taken over; whatever keeps the lock file from serving is named with who can
  // set it right, never a silent refusal.
  const platform::InstanceLock instanta = platform::acquireSingleInstanceLock(platform::programFolder());
  if (instanta == platform::InstanceLock::HeldElsewhere) {
    incheie_programul();
    return;
  }
  if (instanta != platform::InstanceLock::Acquired) {
    MsgBox(QString::fromUtf8("Programul nu poate porni: ") + fisier_instanta_refuzat(instanta) + u'!',
           platform::vbCritical, QStringLiteral("STOP"));
    incheie_programul();
    return;
  }
  // The database key: a settings file without a usable key stops the start, never a
  // silent fall-back to the built-in key.
  if (const std::optional<QString> motiv = cheie_nefolosibila()) {
    MsgBox(*motiv, platform::vbCritical, QStringLiteral("STOP"));
    unload();
    incheie_programul();
    return;
  }
  citeste_cale_db();
  if (!cale_cu_folder(cale_baza_date) || !exista_fisier(cale_baza_date)) {
    cale_baza_date = cale_implicita_baza_date();
    cale_imagini = cale_implicita_imagini();
  }
  // A character that the location file could not keep refuses the path.
  for (QChar c : cale_baza_date) {
    const int code = platform::cp1252Code(c);
    if (code < 0 || code >= 192) {
      MsgBox(QStringLiteral("Caracterul ") + c +
             QString::fromUtf8(" nu poate fi folosit în adresa de localizare a bazei de date ") + cale_baza_date +
             QStringLiteral("! Inlocuieste-l cu un alt caracter!"));
      unload();
      incheie_programul();
      return;
    }
  }
  // A database that the key in force does not open: the key file of its workstation is
  // missing here, never a mere "no connection".
  if (const std::optional<QString> motiv = cheie_refuzata(cale_baza_date)) {
    MsgBox(*motiv, platform::vbCritical, QStringLiteral("STOP"));
    unload();
    incheie_programul();
    return;
  }
  // A move of data aside that a program ended in the middle of is named, with where its
  // files are, at the next start.
  if (const QString intrerupte = mutari_intrerupte(cale_baza_date); !intrerupte.isEmpty())
    MsgBox(intrerupte, platform::vbExclamation, QStringLiteral("INFO"));
  Picture2->setVisible(false);

  if (exista_fisier(cale_baza_date)) {
    spatiu_aranjare = 115;
    xxxutilxxxw->setVisible(true);
    setCaption(QStringLiteral("Tarvexa"));
    gghyu->setVisible(true);
    xxxcompactz->setVisible(true);
    Combo1->setListIndex(0);
    Check1->setValue(0);
    Picture2->setVisible(true);
    Form1& f1 = form<Form1>();
    meniuri_initiale(f1);
    f1.hide();
    Form2& f2 = form<Form2>();
    meniuri_initiale(f2);
    f2.hide();
    xxxxxxxxxxxx_Click();
    Picture4->setVisible(false);
    ui::setLeft(Label6, 100);
    Frame2->setVisible(true);
    Frame2->update();
    Picture2->setVisible(true);
    ui::leaveKeyboardAt(Text1);
    xxout->setVisible(true);
    xabout->setVisible(true);
    setare_orientare_imprimanta(1, 2);
    return;
  }

  const int connectionErrorsBefore = platform::connectionErrorsShown();
  setCaption(QStringLiteral("Tarvexa"));
  x2inregx->setVisible(false);
  x_db_x->setVisible(false);
  xxout->setVisible(true);
  xxxutilxxxw->setVisible(true);
  Picture2->setVisible(true);
  Picture2->update();
  form<Form1>().hide();
  form<Form2>().hide();
  for (MenuItem* m : {xsalloc, yyyttt, gghyu, xxxcompactz, xxxold, x2inregx, xxxschutil}) m->setVisible(false);
  xxxhard->setVisible(true);
  ii2k->setVisible(true);
  xxxrestdb->setVisible(true);
  xabout->setVisible(true);
  xxxwsaldb->setVisible(false);
  show();
  // Loading the work windows may have said it already: once is enough.
  if (platform::connectionErrorsShown() == connectionErrorsBefore)
    platform::showConnectionError();
}

// ---- Login panel layout ----

void MDIForm1::Check1_Click() {
  const bool change = Check1->value() == 1;
  Label3->setCaption(change ? QStringLiteral("Parola veche") : QStringLiteral("Parola"));
  Command1->setText(change ? QString::fromUtf8("Modificare parolã") : QStringLiteral("Conectare"));
  for (QWidget* w : std::initializer_list<QWidget*>{Label4, Text2, Label5, Text3}) w->setVisible(change);
  ui::move(Line2, 300, change ? 2160 : 1464, 4400, 15);
  ui::move(Command1, kColoanaCasete, change ? 2256 : 1584, kLatimeCasete, 420);
  ui::move(Check1, 300, change ? 2256 : 1584, 2200, 288);
  ui::setHeight(Frame1, change ? 3056 : 2348);
  ui::setHeight(Frame2, change ? 3128 : 2408);
  ui::move(Label8, 0, ui::height(Frame2), ui::width(Frame2), 120);
  Text1->clear();
  if (change) {
    Text2->clear();
    Text3->clear();
  }
  if (Text1->isVisible() || change) ui::leaveKeyboardAt(Text1);
}

void MDIForm1::Timer3_Timer() {
  Timer3->setEnabled(false);
  if (!ui::isLoaded<Form2>()) return;
  Form2& f2 = form<Form2>();
  f2.Frame3->setVisible(true);
  ui::leaveKeyboardAt(f2.Check1[3]);
}

// ---- Release of the data bindings ----

void MDIForm1::xxxxxxxxxxxx_Click() {
  Data1->close();
  Data2->close();
  inchide_legaturi_ferestre();
}

void MDIForm1::xxxold_Click() { xxxxxxxxxxxx_Click(); }  // "Preluare date in baza de date veche"

// ---- Window states and the notification-area icon ----

void MDIForm1::Form_Resize() {
  const double W = ui::width(this);
  const double H = ui::height(this);
  if (ui::isLoaded<Form1>()) {
    Form1& f1 = form<Form1>();
    if (f1.isVisible()) f1.latimi_panouri();
  }
  auto center = [&](QWidget* w, double lift) {
    ui::setTop(w, static_cast<float>(H - ui::height(w)) / 2 - static_cast<float>(lift));
    ui::setLeft(w, static_cast<float>(W - ui::width(w)) / 2);
  };
  center(Picture3, 100);
  center(Frame8, 100);
  center(Frame2, 320);
  // The top panel reaches down to the bottom of the client area (measured inside it, so
  // that its height never pushes the window to grow).
  ui::setHeight(Picture2, static_cast<float>(ui::scaleHeight(this) - ui::top(Picture2)));
  if (Picture3->isVisible())
    ui::setTop(ProgressBar1, static_cast<float>(ui::top(Picture3) - ui::height(ProgressBar1)) - 150);
  else
    ui::setTop(ProgressBar1, static_cast<float>(H) / 2 - 250);
  ui::setLeft(ProgressBar1, static_cast<float>(W - ui::width(ProgressBar1)) / 2);
  ui::setTop(Label1, static_cast<float>(ui::top(ProgressBar1)) - 288);
  ui::setLeft(Label1, static_cast<float>(W - ui::width(Label1)) / 2);

  if (state() == vbMinimized) {
    xxxlitsaopt->setVisible(false);
    // The window leaves the task bar only when its icon is really in the notification
    // area; otherwise it stays minimised where the user can bring it back.
    adauga_icon_tray(windowIcon(), QStringLiteral("Tarvexa"));
    if (date_icoana_tray.adaugata) hideTakingTopLevelWindowsAlong();
  }
}

void MDIForm1::adauga_icon_tray(const QIcon& icon, const QString& tip) {
  date_icoana_tray.tip = tip;
  date_icoana_tray.adaugata = tray->add(icon, tip);
}

void MDIForm1::sterge_icon_tray() {
  tray->remove();
  date_icoana_tray.adaugata = false;
}

void MDIForm1::tray_LeftButtonDown() {
  // The program's windows come back with the main window, the one worked in on top: noted
  // before the main window's showing activates it.
  noteWindowWorkedIn();
  setState(vbMaximized);
  show();
  bringTopLevelWindowsBack();
  platform::ui::sendShiftKeyToActiveWindow();
}

void MDIForm1::Picture3_Click() { Picture3->setVisible(false); }

// ---- Exit and shut-down ----

void MDIForm1::Form_QueryUnload(int& cancel, int) {
  val_inchide = true;
  // While the lists load, the close waits for the load to stop (it still uses the
  // windows); the login then closes the main window.
  if (incarcareInCurs_) cancel = 1;
}

void MDIForm1::descarca_ferestrele() {
  for (const QString& name : ordine_descarcare()) {
    if (name == QLatin1String("DataReport1")) {
      if (DataReport1::exists()) {
        if (unloadObserver()) unloadObserver()(name);
        DataReport1::release();
      }
      continue;
    }
    for (Form* f : loadedForms()) {
      if (f != this && QString::fromLatin1(f->metaObject()->className()) == name && f->isLoaded()) {
        if (unloadObserver()) unloadObserver()(name);
        f->unload();
      }
    }
  }
}

void MDIForm1::Form_Unload(int&) {
  sterge_icon_tray();
  descarca_ferestrele();
  platform::db::releaseDatabaseUse();
  if (unloadObserver()) unloadObserver()(QStringLiteral("MDIForm1"));
  QCoreApplication::quit();
}

void MDIForm1::xxout2_Click() {  // "Iesire fãrã copie de sigurantã"
  hide();
  sterge_icon_tray();
  descarca_ferestrele();
  unload();
}

void MDIForm1::inchide_legaturi_ferestre() {
  if (ui::isLoaded<Form1>()) {
    Form1& f1 = form<Form1>();
    for (auto* d : {f1.Data1, f1.Data2, f1.Data3, f1.Data4}) d->close();
  }
  if (ui::isLoaded<Form2>()) {
    Form2& f2 = form<Form2>();
    for (auto* d : {f2.Data1, f2.Data2, f2.Data3}) d->close();
  }
}

// The exit's backup copy is the one every save makes (src/maintenance): read in one read
// transaction, written to a temporary file, checked, and renamed over backup/curenta.mdb
// only then, so a damaged database or a failed copy leaves the previous backup as it was.
bool MDIForm1::copie_de_siguranta(platform::db::DbError* eroare) {
  return copie_baza_de_date(cale_baza_date, fisier_backup(), eroare);
}

void MDIForm1::xxxwsaldb_Click() {  // "Iesire cu copie de sigurantã"
  if (test_conexiune() == QLatin1String("-2147467259")) {
    platform::showConnectionError();
    return;
  }
  inchide_legaturi_ferestre();
  const QString backupFolder = QDir::toNativeSeparators(platform::programFolder() + "/backup");
  const QString notDone = QString::fromUtf8("' nu existã! Verificã existenta acesteia! Copia de sigurantã nu a fost fãcutã!");
  if (!exista_fisier(cale_baza_date)) {
    MsgBox(QStringLiteral("Locatia '") + cale_baza_date + notDone, platform::vbCritical, QStringLiteral("STOP"));
  } else if (!exista_fisier(platform::programFolder() + "/backup")) {
    MsgBox(QStringLiteral("Locatia '") + backupFolder + notDone, platform::vbCritical, QStringLiteral("STOP"));
  } else if (platform::db::DbError eroare; !copie_de_siguranta(&eroare)) {
    MsgBox(QString::fromUtf8("Copierea bazei de date în '") + backupFolder + QString::fromUtf8("' a esuat: ") +
               motiv_esec(eroare, fisier_backup()) + QString::fromUtf8("! Copia de sigurantã nu a fost fãcutã!"),
           platform::vbCritical, QStringLiteral("STOP"));
  }
  hide();
  sterge_icon_tray();
  descarca_ferestrele();
  unload();
}

// ---- Work-view commands ----

void MDIForm1::vedere_oferte_cereri(bool oferte) {
  Picture2->setVisible(false);
  Picture1->setVisible(false);
  tabel_intrare_date = oferte ? QStringLiteral("vanzari") : QStringLiteral("cumparari");
  Form1& f1 = form<Form1>();
  f1.setCaption(oferte ? QStringLiteral("Oferte") : QStringLiteral("Cereri"));
  f1.setState(vbMaximized);
  if (ui::isLoaded<Form2>()) form<Form2>().hide();
  for (MenuItem* m : {f1.xintrari, f1.xinchide, f1.xxxhelpy, f1.x2raport}) m->setVisible(true);
  f1.show();
  Option1->setValue(false);
  Option2->setValue(false);
  Option3->setValue(false);
}

void MDIForm1::Option1_Click() {
  if (Option1->value()) vedere_oferte_cereri(true);
}

void MDIForm1::Option2_Click() {
  if (Option2->value()) vedere_oferte_cereri(false);
}

void MDIForm1::Option3_Click() {
  if (!Option3->value()) return;
  Form2& f2 = form<Form2>();
  f2.Picture22->setVisible(false);
  Picture1->setVisible(false);
  tabel_intrare_date.clear();
  if (ui::isLoaded<Form1>()) form<Form1>().hide();
  f2.Option1->setValue(true);
  f2.Option4->setValue(true);
  Option1->setValue(false);
  Option2->setValue(false);
  Option3->setValue(false);
  Picture2->setVisible(false);
}

void MDIForm1::Option5_Click() {
  if (!Option5->value()) return;
  Picture1->setVisible(false);
  Option5->setValue(false);
  if (ui::isLoaded<Form1>()) form<Form1>().hide();
  if (ui::isLoaded<Form2>()) form<Form2>().hide();
  form<Form4>().show();
  Picture2->setVisible(false);
}

// Shows the six work menus, or only "&Iesire" and "A&jutor" while a command arranges
// its windows.
void MDIForm1::meniuri_lucru(bool toate) {
  xxout->setVisible(true);
  xabout->setVisible(true);
  for (MenuItem* m : {xxvz, xxxcump, xxxrap, xxxcurs}) m->setVisible(toate);
}

void MDIForm1::oferte_cereri(bool oferte) {
  if (!conexiune_stabilita()) return;
  Form1& f1 = form<Form1>();
  f1.TDBGrid1->setVisible(false);
  f1.setState(vbMaximized);
  for (auto* d : {f1.Data1, f1.Data2, f1.Data3, f1.Data4}) {
    d->setDatabaseName(cale_baza_date);
    d->setConnect(kConectareDao);
  }
  if (!f1.DTPicker1->value()) f1.DTPicker1->setValue(QDate::currentDate());
  f1.paritate();
  meniuri_lucru(false);
  f1.gggggggg->setVisible(true);
  if (oferte)
    Option1->setValue(true);
  else
    Option2->setValue(true);
  f1.intrari_datex();
  f1.show_tabel();
  meniuri_lucru(true);
  f1.latimi_panouri();
  f1.StatusBar1->setVisible(true);
  ui::leaveKeyboardAt(f1.Combo1[2]);
}

void MDIForm1::xxvz_Click() { oferte_cereri(true); }  // "Oferte"

void MDIForm1::xxxcump_Click() { oferte_cereri(false); }  // "Cereri"

void MDIForm1::xxxrap_Click() {  // "Raport cãutãri si corelatii"
  if (!conexiune_stabilita()) return;
  if (ui::isLoaded<Form1>()) form<Form1>().StatusBar1->setVisible(false);
  Form2& f2 = form<Form2>();
  f2.hide();
  f2.Picture22->setVisible(true);
  f2.Frame3->setVisible(false);
  meniuri_lucru(false);
  f2.setState(vbMaximized);
  Option3->setValue(true);
  meniuri_lucru(true);
  f2.Picture200->setVisible(true);
  f2.Picture22->setVisible(true);
  f2.StatusBar1->setVisible(true);
  f2.aranjare();
  f2.Option7->setValue(true);
  f2.Option10->setValue(true);
  f2.show();
  Timer3->setEnabled(true);
}

void MDIForm1::xxxperxxx_Click() {  // "Raport periodic"
  if (!conexiune_stabilita()) return;
  dezactiveaza_utilitati(QStringLiteral("Form13"));
  form<Form13>().show();
}

void MDIForm1::xxxrapgrpeagenti_Click() {  // "Raport vânzãri detaliat pe agenti"
  if (!conexiune_stabilita()) return;
  dezactiveaza_utilitati(QStringLiteral("Form99"));
  form<Form99>().show();
}

void MDIForm1::xxxcurs_Click() {  // "Curs valutar"
  if (!conexiune_stabilita()) return;
  dezactiveaza_utilitati(QStringLiteral("Form4"));
  Option5->setValue(true);
}

void MDIForm1::xabout_Click() {  // "Ajutor"
  deschide_ajutor(this);
}
