#pragma once
// Shared by the tests of offers' pictures across the roads that replace the database: a
// small agency's user at the running program, each gesture as the windows take it, the
// program started again after every command that ends it (or leaves the login panel), and
// what an offer shows read back by the md5 of its files.
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QWindow>
#include <QScopeGuard>
#include <optional>

#include "app/operating_mode_window.h"
#include "data/program_state.h"
#include "images/picture_files.h"
#include "images/picture_strip.h"
#include "maintenance_support.h"
#include "offers/offers_window.h"
#include "platform/network_path.h"
#include "platform/ui/input.h"
#include "support/program_window.h"
#include "support/screen_read.h"
#include "support/wait_until.h"

namespace picture_roads {

namespace ui = platform::ui;
using platform::ui::DialogKind;
using testing_support::u;

inline QByteArray md5Of(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing " + QFile::encodeName(path) + ">");
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex();
}

// The md5 of each picture file of an offer in the folder, in the order it shows them.
inline QList<QByteArray> storedPictures(const QString& folder, qlonglong id) {
  QList<QByteArray> out;
  for (const QString& n : fisiere_imagini_oferta(folder, id)) out << md5Of(cale_imagine(folder, n));
  return out;
}

inline QString printable(const QList<QByteArray>& md5s) {
  QStringList s;
  for (const QByteArray& m : md5s) s << QString::fromLatin1(m.left(8));
  return "[" + s.join(", ") + "]";
}

// A photo of its own: a picture of a size and colours no other one has, in the format of
// its extension (bmp, jpg, png).
inline QString photo(const QString& folder, int k, const QString& extension) {
  QDir().mkpath(folder);
  const QString path = folder + QStringLiteral("/foto %1.%2").arg(k).arg(extension);
  QImage img(40 + k % 7, 30 + k % 5, QImage::Format_RGB32);
  img.fill(QColor::fromHsv((k * 47) % 360, 160 + k % 90, 120 + (k * 13) % 130));
  for (int x = 0; x < img.width(); x += 3) img.setPixelColor(x, k % img.height(), QColor(k % 256, 40, 200));
  EXPECT_TRUE(img.save(path, extension == "jpg" ? "JPEG" : extension.toUpper().toLatin1().constData()));
  return path;
}

// The user at the program of a test's program folder. Every gesture runs on the program
// as started (logged in as Admin); the maintenance commands are given from the main window
// and the program is started again after them.
class Agency {
 public:
  Agency(testing_support::MsgBoxScript& boxes, testing_support::DialogScript& dialogs)
      : boxes_(boxes), dialogs_(dialogs) {}
  ~Agency() { stop(); }

  MDIForm1& main() {
    if (!program_) {
      testing_support::resetProgramState();
      program_.emplace(QSize(1600, 1000));
    }
    return program_->main();
  }
  // The program as it is left at its end, then nothing running.
  void stop() {
    program_.reset();
    testing_support::resetProgramState();
  }

  // "&Oferte": the offers window on today, the day the agency's offers are added on.
  Form1& offers() {
    MDIForm1& m = main();
    if (!ui::isLoaded<Form1>() || !ui::form<Form1>().isVisible()) m.xxvz_Click();
    Form1& f = ui::form<Form1>();
    EXPECT_TRUE(testing_support::waitUntil([&f] { return !f.Timer5->isEnabled(); }));
    return f;
  }

  // A new offer with the code and the pictures given, added with "Adãugare": its ID.
  qlonglong add(const QString& code, const QStringList& pictures) {
    Form1& f = offers();
    f.Command2_Click();  // the panel emptied
    for (int i = 0; i < f.List1[9]->listCount(); ++i)
      for (int k = 0; k < 2 && f.List1[9]->list(i) == "VANZARE" && !f.List1[9]->isChecked(i); ++k)
        f.List1[9]->setChecked(i, true);
    f.Combo1[2]->setText(code);
    attach(f, pictures);
    f.Command1_Click();
    EXPECT_EQ(boxes_.pending(), 0);
    EXPECT_TRUE(testing_support::waitUntil([&f] { return !f.Timer5->isEnabled(); }));
    return live("select ID from vanzari where cod = ?", {code}).toLongLong();
  }

  // A value of the database the program works on now.
  static QVariant live(const QString& sql, const QVariantList& params = {}) {
    platform::db::Database db;
    EXPECT_TRUE(db.open(cale_baza_date)) << cale_baza_date.toStdString();
    return db.scalar(sql, params);
  }

  // The offer's row clicked in the day grid, then "Preluare date din tabel": the pictures
  // its strip shows, by md5 (nothing when the grid does not hold it).
  std::optional<QList<QByteArray>> shown(const QString& code) {
    Form1& f = offers();
    if (!select(f, code)) return std::nullopt;
    EXPECT_TRUE(ui::chooseMenuItem(f.xprel));
    QList<QByteArray> out;
    for (int16_t k : f.Imagini->indexuri())
      if (k) out << md5Of(f.Imagini->tag(k));
    return out;
  }

  // "Preluare", the strip's pictures at the positions given dropped, the new ones
  // attached, "Modificare" answered Yes.
  void modify(const QString& code, QList<int> drop, const QStringList& added) {
    ASSERT_TRUE(shown(code));
    Form1& f = offers();
    std::sort(drop.begin(), drop.end(), std::greater<int>());
    for (int position : drop) f.Imagini->anulare_img_load(f.Imagini->indexuri().at(position + 1));
    attach(f, added);
    boxes_.expect(u("Confirmati modificarea ofertei cu codul '%1'?").arg(code), platform::vbYes, "INFO");
    f.Command3_Click();
    EXPECT_EQ(boxes_.pending(), 0);
  }

  // The offer's row clicked, "Stergere" answered Yes.
  void remove(const QString& code) {
    Form1& f = offers();
    ASSERT_TRUE(select(f, code));
    boxes_.expect(u("Confirmati stergerea ofertei cu codul '%1'?").arg(code), platform::vbYes, "INFO");
    f.Command4_Click();
    EXPECT_EQ(boxes_.pending(), 0);
  }

  // "Salvare bazã de date în locatia curentã" (backup/), or in a chosen folder.
  void saveToBackup() {
    boxes_.expect(u("Salvarea s-a fãcut cu succes!"), platform::vbOK, "INFO");
    main().xsalloc_Click();
    EXPECT_EQ(boxes_.pending(), 0);
    stop();
  }
  void saveTo(const QString& chosenFolder) {
    QDir().mkpath(chosenFolder);
    dialogs_.expectFile(DialogKind::Folder, chosenFolder);
    if (QFile::exists(chosenFolder + "/curenta.mdb"))
      boxes_.expect(u("Baza de date existã deja in locatia '") + chosenFolder +
                        u("'! Salvati peste baza de date existentã?"),
                    platform::vbYes, "INFO");
    boxes_.expect(u("Salvarea s-a fãcut cu succes!"), platform::vbOK, "INFO");
    main().xxxsalloc_Click();
    EXPECT_EQ(boxes_.pending(), 0);
    stop();
  }

  // "Restaurare bazã de date din locatia curentã", or "... din locatia..." from a chosen
  // file, Yes to both questions: the program ends.
  // `message`: the success message as the restore says it (by default, a backup copy's
  // over the database: restoredOverTheDatabase()).
  // `question`: the second question (by default secondQuestion()).
  void restoreFromBackup(const QString& message = QString(), const QString& question = QString()) {
    MDIForm1& m = main();
    boxes_.expect(maintenance_testing::kIreversibila, platform::vbYes, "INFO")
        .expect(question.isEmpty() ? secondQuestion() : question, platform::vbYes, "INFO")
        .expect(message.isEmpty() ? restoredOverTheDatabase() : message, platform::vbOK, "INFO");
    m.xxxrestdb_Click();
    EXPECT_EQ(boxes_.pending(), 0);
    EXPECT_FALSE(m.isLoaded()) << "the program ends";
    stop();
  }
  void restoreFrom(const QString& file, const QString& message = QString()) {
    dialogs_.expectFile(DialogKind::Open, file);
    MDIForm1& m = main();
    boxes_.expect(maintenance_testing::kIreversibila, platform::vbYes, "INFO")
        .expect(secondQuestion(), platform::vbYes, "INFO")
        .expect(message.isEmpty() ? restoredOverTheDatabase() : message, platform::vbOK, "INFO");
    m.xxxhard_Click();
    EXPECT_EQ(boxes_.pending(), 0);
    EXPECT_FALSE(m.isLoaded()) << "the program ends";
    stop();
  }

  // The restores' second question over the database the program works on: on the share,
  // what it replaces for every workstation.
  static QString secondQuestion() {
    if (!platform::isOnNetworkFileSystem(cale_baza_date)) return maintenance_testing::kBazaExista;
    return u("Baza de date existã si se aflã în retea ('") + cale_baza_date +
           u("'): toate statiile de lucru lucreazã pe ea. Restaurarea o înlocuieste pentru toate statiile (si "
             "imaginile ei, când baza de date restauratã are imaginile ei); cele înlocuite sunt mutate în dosarul "
             "backup de lângã ea. Doriti totusi restaurarea acesteia?");
  }

  // What a restore of a backup copy says: the database it replaces (the one the program
  // works on, here or on the share) moved into the next folder of backup/ beside it, the
  // pictures left where they are.
  static QString restoredOverTheDatabase() {
    const QString root = cale_baza_date.left(cale_baza_date.size() - QStringLiteral("/db/curenta.mdb").size());
    return maintenance_testing::restoredKeeping(maintenance_testing::nextAside(root), "baze de date: curenta.mdb",
                                                root + "/imagini");
  }

  // "Compactare bazã de date", Yes and OK to its questions.
  void compact() {
    boxes_.expect(u("Doriti compactarea bazei de date?"), platform::vbYes, "Compactare")
        .expect(u("Aceastã operatie poate dura câteva minute!"), platform::vbOK, "INFO")
        .expect(u("Compactarea bazei de date s-a realizat cu succes!"), platform::vbOK, "INFO");
    main().xxxcompactz_Click();
    EXPECT_EQ(boxes_.pending(), 0);
    stop();
  }

  // "Reconectare la baza de date", then "Ruleazã în retea" on the database chosen, or
  // "Ruleazã local", "Conectare", and the window closed: the program ends. The network
  // switch names the folder the local data were moved into and what it lists of them
  // ("baze de date: curenta.mdb, strazi.mdb; numãr de imagini: 2").
  // `keyQuestion`: the question of a shared database made with another key, answered Yes.
  void switchToNetwork(const QString& database, const QString& movedTo, const QString& moved,
                       const QString& keyQuestion = QString()) {
    Form12& w = reconnect();
    w.Option7->setValue(true);
    dialogs_.expectFile(DialogKind::Open, database);
    if (!keyQuestion.isEmpty()) boxes_.expect(keyQuestion, platform::vbYes, "INFO");
    boxes_.expect(u("Conexiunea la baza de date s-a fãcut cu succes!\r\nDatele locale ale acestui calculator nu au "
                    "fost sterse: au fost mutate în dosarul '") +
                      QDir::toNativeSeparators(movedTo) + u("' (") + moved + u(")."),
                  platform::vbOK, "INFO");
    w.Command3_Click();
    closeAfterASwitch(w);
  }
  // The local switch names the folder the local data it replaces were moved into, when
  // there were any.
  void switchToLocal(const QString& movedTo = QString(), const QString& moved = QString()) {
    Form12& w = reconnect();
    w.Option6->setValue(true);
    // Each wait text as it is painted: whole.
    EXPECT_TRUE(testing_support::waitUntil([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }));
    QStringList seen, cut;
    maintenance_testing::PaintWatch watch(w.Label1, [&] {
      seen << w.Label1->caption();
      if (!testing_support::textShownWhole(*w.Label1)) cut << w.Label1->caption();
    });
    const auto wholeTexts = qScopeGuard([&] {
      EXPECT_EQ(cut.join(" | ").toStdString(), "") << "wait texts cut";
      EXPECT_TRUE(seen.contains(u("Asteptati! Copierea bazei de date din retea ..."))) << seen.join('|').toStdString();
    });
    boxes_.expect(u("Conexiunea la baza de date s-a fãcut cu succes! ") +
                      (movedTo.isEmpty() ? QString()
                                         : u("\r\nDatele locale ale acestui calculator nu au fost sterse: au fost "
                                             "mutate în dosarul '") +
                                               QDir::toNativeSeparators(movedTo) + u("' (") + moved + u(").")),
                  platform::vbOK, "INFO");
    w.Command3_Click();
    closeAfterASwitch(w);
  }

  // The folder the last message names as the one the replaced data were moved into (empty
  // when none does).
  QString folderNamed() const {
    const QString said = QStringLiteral("mutate în dosarul '");
    for (auto b = boxes_.shown().rbegin(); b != boxes_.shown().rend(); ++b) {
      const qsizetype at = b->text.indexOf(said);
      if (at < 0) continue;
      const qsizetype from = at + said.size();
      return b->text.mid(from, b->text.indexOf(u'\'', from) - from);
    }
    return QString();
  }

 private:
  void attach(Form1& f, const QStringList& pictures) {
    for (const QString& p : pictures) {
      dialogs_.expectFile(DialogKind::Open, p);
      EXPECT_TRUE(ui::click(f.Imagini->Command5));
    }
  }
  static bool select(Form1& f, const QString& code) {
    for (int r = 0; r < f.TDBGrid1->rowCount(); ++r)
      if (f.TDBGrid1->column("cod")->cellText(r) == code) {
        f.TDBGrid1->clickCell(r, 1);
        return true;
      }
    return false;
  }
  Form12& reconnect() {
    main();
    reconectare_la_baza_de_date();
    EXPECT_TRUE(ui::isLoaded<Form12>());
    return ui::form<Form12>();
  }
  void closeAfterASwitch(Form12& w) {
    EXPECT_EQ(boxes_.pending(), 0);
    EXPECT_TRUE(w.am_dat_click);
    boxes_.expect(u("Programul trebuie repornit!"), platform::vbOK, "INFO");
    w.Command4_Click();
    EXPECT_EQ(boxes_.pending(), 0);
    stop();
  }

  testing_support::MsgBoxScript& boxes_;
  testing_support::DialogScript& dialogs_;
  std::optional<testing_support::RunningProgram> program_;
};

}  // namespace picture_roads
