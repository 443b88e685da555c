// "Compactare bazã de date": MDIForm1::xxxcompactz_Click and compacteaza_baza. Nothing is
// compacted without a good copy of the state before in backup/curenta.mdb, and a compaction
// that fails leaves the database as it was; the database folder is never without its
// database. Where the backup folder lies on the database's own disk the database is
// compacted into a file beside it, which takes its place while the file as it was becomes
// the backup copy (one exchange of names, no second pass over the file; refused while
// another workstation is connected, as the engine needs the file for itself); elsewhere
// the database is first saved to backup/curenta.mdb (the same checked copy as the saves)
// and then rebuilt in place by the engine in one transaction. The compacted database keeps
// its ID counters, raised first to the highest ID a picture file names.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "app/main_window.h"
#include "data/location.h"
#include "data/program_state.h"
#include "maintenance/compaction.h"
#include "maintenance/data_aside.h"
#include "maintenance/database_copy.h"
#include "maintenance/maintenance_panel.h"
#include "platform/db/use_lock.h"
#include "platform/file_move.h"
#include "platform/msgbox.h"

namespace {
const QString kAsteptati = QStringLiteral("Asteptati! Procesare date...");
}  // namespace

namespace {

// Why a compaction failed, as the user is told.
void compactare_esuata(const platform::db::DbError& eroare) {
  if (platform::db::isBusy(eroare) || eroare.number == platform::db::kDatabaseInUse)
    mesaj_stop(QString::fromUtf8(
        "Baza de date este deschisã de un alt utilizator! Inchideti toate conexiunile fãcute la baza de date!"));
  else if (eroare.number == platform::db::kDamaged || eroare.number == platform::db::kLockFileIsFolder ||
           eroare.number == platform::db::kLockFileNotWritable)
    mesaj_stop(QString::fromUtf8("Copia de sigurantã nu a putut fi fãcutã: ") + motiv_esec(eroare, cale_baza_date) +
               QString::fromUtf8("! Compactarea bazei de date nu a fost efectuatã."));
  else
    platform::MsgBox(QString::number(eroare.number) + QStringLiteral(": ") + eroare.description, platform::vbCritical,
                     QStringLiteral("CompactDatabase Error"));
}

}  // namespace

bool compacteaza_baza(const QString& cale, const std::function<void(double)>& progres) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  platform::db::DbError eroare;
  const bool reusit = compacteaza_pe_loc(cale, cale_imagini, &eroare, progres);
  QApplication::restoreOverrideCursor();
  if (!reusit) compactare_esuata(eroare);
  return reusit;
}

void MDIForm1::xxxcompactz_Click() {  // "Compactare bazã de date"
  PanouMentenanta panou(*this);
  bool asteptare = false;
  auto sfarsit = [&] {
    if (asteptare) {
      panou.textAsteptare(kAsteptati);
      panou.ascundeAsteptare();
    }
    panou.redaLogarea();
  };
  const QString lipsaBackup = locatia_nu_exista(QDir::toNativeSeparators(folder_backup()));
  if (!conexiune_stabilita()) return sfarsit();
  if (!QFileInfo(folder_backup()).isDir()) {
    mesaj_stop(lipsaBackup);
    return sfarsit();
  }
  panou.textAsteptare(kAsteptati);
  if (platform::MsgBox(QStringLiteral("Doriti compactarea bazei de date?"), platform::vbYesNo,
                       QStringLiteral("Compactare")) == platform::vbNo)
    return sfarsit();
  if (platform::MsgBox(QString::fromUtf8("Aceastã operatie poate dura câteva minute!"), platform::vbOKCancel,
                       QStringLiteral("INFO")) == platform::vbCancel)
    return sfarsit();
  panou.arataAsteptare();
  asteptare = true;
  xxxxxxxxxxxx_Click();  // the engine needs the file for itself: every binding is closed
  if (!exista_fisier(cale_baza_date)) {
    mesaj_stop(locatia_nu_exista(cale_baza_date));
    return sfarsit();
  }
  if (!conexiune_stabilita()) return sfarsit();
  // On the database's own disk: compacted beside it, the file as it was the backup copy.
  if (platform::onOneFileSystem(cale_baza_date, fisier_backup())) {
    panou.textAsteptare(QString::fromUtf8("Efectuarea operatiei de compactare ..."));
    panou.progres(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    platform::db::DbError eroare;
    platform::db::CompactionKept pastrat;
    const bool reusit = compacteaza_cu_copie(cale_baza_date, cale_imagini, fisier_backup(), &eroare,
                                             [&panou](double parte) { panou.progres(parte); }, &pastrat);
    QApplication::restoreOverrideCursor();
    if (reusit) {
      panou.ascundeAsteptare();
      QString text = QStringLiteral("Compactarea bazei de date s-a realizat cu succes!");
      if (!pastrat.path.isEmpty())
        text += QString::fromUtf8("\r\nBaza de date asa cum era înainte de compactare nu a putut fi pusã în copia de "
                                  "sigurantã '%1' (%2): ea a rãmas, întreagã, în fisierul '%3', pe care programul nu "
                                  "îl sterge. Pãstrati-l ca si copie de sigurantã (de exemplu mutati-l în dosarul "
                                  "'%4' cu numele curenta.mdb).")
                    .arg(QDir::toNativeSeparators(fisier_backup()),
                         cauza_sistem(QFileInfo(fisier_backup()).absolutePath(), pastrat.error),
                         QDir::toNativeSeparators(pastrat.path), QDir::toNativeSeparators(folder_backup()));
      mesaj_info(text);
    } else if (eroare.number != platform::db::kInvalidArgument) {
      compactare_esuata(eroare);
    }
    if (reusit || eroare.number != platform::db::kInvalidArgument) {
      panou.textAsteptare(kAsteptati);
      panou.ascundeAsteptare();
      panou.redaLogarea(true);
      return;
    }
  }
  // Another workstation connected would go on with the file as it was: refused, as on the
  // other road; held until the compaction ends.
  const platform::db::ExclusiveUse folosinta(cale_baza_date, true);
  if (!folosinta.taken()) {
    compactare_esuata(folosinta.error());
    return sfarsit();
  }
  panou.textAsteptare(QString::fromUtf8("Efectuarea copiei de sigurantã ..."));
  // Nothing is compacted without a good copy to come back to. The bar under the text
  // follows the pages copied, then the compaction.
  panou.progres(0);
  const auto pagini = [&panou](int copiate, int total) { panou.progres(total > 0 ? double(copiate) / total : 0); };
  if (platform::db::DbError eroare; !copie_baza_de_date(cale_baza_date, fisier_backup(), &eroare, pagini)) {
    mesaj_stop(QString::fromUtf8("Copia de sigurantã nu a putut fi fãcutã: ") + motiv_esec(eroare, fisier_backup()) +
               QString::fromUtf8("! Compactarea bazei de date nu a fost efectuatã."));
    return sfarsit();
  }
  panou.textAsteptare(QString::fromUtf8("Efectuarea operatiei de compactare ..."));
  if (!conexiune_stabilita()) return sfarsit();
  if (!QFileInfo(folder_backup()).isDir()) {
    mesaj_stop(lipsaBackup);
    return sfarsit();
  }
  panou.progres(0);
  if (compacteaza_baza(cale_baza_date, [&panou](double parte) { panou.progres(parte); })) {
    panou.ascundeAsteptare();
    mesaj_info(QStringLiteral("Compactarea bazei de date s-a realizat cu succes!"));
  }
  panou.textAsteptare(kAsteptati);
  panou.ascundeAsteptare();
  panou.redaLogarea(true);
}
