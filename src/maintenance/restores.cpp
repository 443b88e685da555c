// The restores of the "&Utilitãti" menu: MDIForm1::xxxrestdb_Click (from
// backup/curenta.mdb) and MDIForm1::xxxhard_Click (from a curenta.mdb the user picks).
// The file restored must be a database of this program that opens with the key and
// passes the integrity check; the program's own bindings are closed first; a database
// that another workstation has open (logged in on it, platform/db/use_lock.h) is never
// replaced. What the restore replaces is moved aside first (maintenance/data_aside.h),
// never deleted, and the success message names the folder: the database with its journal;
// and, when the database restored has pictures of its own beside it (".../db/curenta.mdb"
// with ".../imagini", as a folder the data were moved aside into holds them), the pictures
// folder too, whose place its own pictures then take, so that no offer shows a picture
// another database stored for its ID. A backup copy brings no pictures: the pictures stay,
// each named for its own offer. The restored database hands out no ID the replaced one had
// handed out, nor one a picture file names, and an offer restored later finds its pictures.
// The success message names the pictures an earlier version of the program put aside in
// imagini_fara_oferta that may be the restored offers' own. Only a restore that succeeded
// ends the program. A database from a folder whose move did not end (its journal there, a
// copy cut short) is refused.
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "app/main_window.h"
#include "data/location.h"
#include "data/program_state.h"
#include "images/picture_files.h"
#include "maintenance/data_aside.h"
#include "maintenance/database_copy.h"
#include "maintenance/maintenance_panel.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"

namespace {

// The database's own folder, as the file system names it.
QString folder_baza_date() { return QFileInfo(cale_baza_date).absolutePath(); }

bool intrebare(const QString& text) {
  return platform::MsgBox(text, platform::vbYesNo, QStringLiteral("INFO")) == platform::vbYes;
}

const QString kIreversibila = QString::fromUtf8(
    "Aceasta operatie va reface conexiunea cu baza de date înlocuind baza de date curentã cu copia de sigurantã "
    "existentã! Operatia este ireversibilã! Baza de date curentã nu se sterge: ea este mutatã într-un dosar nou din "
    "dosarul backup, pe care mesajul de la sfârsit îl numeste. Sunteti sigur cã doriti acest lucru?");
const QString kBazaExista = QString::fromUtf8("Baza de date existã! Doriti totusi restaurarea acesteia?");

// The three location checks of the restore from the backup folder; shows the first that
// fails.
bool locatii_restaurare() {
  for (const QString& path : {folder_baza_date(), folder_backup(), fisier_backup()}) {
    if (!exista_fisier(path)) {
      mesaj_stop(locatia_nu_exista(path));
      return false;
    }
  }
  return true;
}

// What the success message says of the pictures put aside by an earlier version of the
// program (imagini_fara_oferta) that bear the ID of an offer of the restored database and
// whose offer has no picture in the pictures folder: they may be its own (nothing when
// there are none).
QString imagini_puse_deoparte() {
  QSet<qlonglong> oferte;
  {
    platform::db::Database db;
    platform::db::Recordset rs;
    if (db.open(cale_baza_date)) rs = db.openRecordset(QStringLiteral("select ID from vanzari"));
    if (!rs.isOpen()) return QString();
    for (int i = 0; i < rs.recordCount(); ++i) oferte.insert(rs.value(i, 0).toLongLong());
  }
  const QStringList deoparte = imagini_deoparte_ale_ofertelor(cale_imagini, oferte);
  if (deoparte.isEmpty()) return QString();
  constexpr qsizetype kNumite = 10;
  QString nume = deoparte.mid(0, kNumite).join(QStringLiteral(", "));
  if (deoparte.size() > kNumite) nume += QString::fromUtf8(" si încã %1").arg(deoparte.size() - kNumite);
  return QString::fromUtf8("\r\nÎn dosarul '%1' sunt imagini puse deoparte de o versiune mai veche a programului, "
                           "numite dupã oferte pe care baza de date restauratã le contine: %2. Dacã o imagine este "
                           "a ofertei al cãrei numãr îl poartã, mutati-o înapoi în dosarul '%3' (vezi Ajutor, "
                           "\"Imagini puse deoparte\").")
      .arg(QDir::toNativeSeparators(folder_imagini_fara_oferta(cale_imagini)), nume,
           QDir::toNativeSeparators(QDir(cale_imagini).absolutePath()));
}

// The pictures of a database of its own: the folder "imagini" beside the db/ folder of a
// ".../db/curenta.mdb", when there is one and it is not the pictures folder in use; empty
// otherwise (a backup copy, whose pictures are those in use).
QString imagini_proprii(const QString& sursa) {
  QString folder = imagini_bazei(sursa);
  if (folder.isEmpty()) return QString();
  folder.chop(1);
  const QFileInfo info(folder);
  if (!info.isDir()) return QString();
  const QString inFolosinta = QFileInfo(cale_imagini).canonicalFilePath();
  if (!inFolosinta.isEmpty() && info.canonicalFilePath() == inFolosinta) return QString();
  return folder;
}

}  // namespace

// Checks the file, closes the bindings and restores it over the database. On success the
// program says so and closes; otherwise the user is told why and nothing changed.
bool MDIForm1::restaurare(const QString& sursa, PanouMentenanta& panou) {
  // What a failure leaves: the database as it was, or, when there was none, still none.
  const bool exista = exista_fisier(cale_baza_date);
  platform::db::DbError eroare;
  QString refuz;
  if (const QString neterminata = mutare_neterminata_in(sursa); !neterminata.isEmpty()) {
    // Half-made data are never brought as whole.
    refuz = QString::fromUtf8("Baza de date NU a fost restauratã: ") + neterminata +
            QString::fromUtf8("! Restaurati dintr-un dosar întreg; o mutare întreruptã o încheie sau o anuleazã "
                              "programul la pornire.") +
            (exista ? QString::fromUtf8(" Baza de date existentã nu a fost modificatã.")
                    : QString::fromUtf8(" Fisierul '") + cale_baza_date + QString::fromUtf8("' nu a fost creat."));
  } else if (!este_baza_programului(sursa, &eroare)) {
    if (eroare.number == platform::db::kCannotOpen)
      refuz = QString::fromUtf8("Baza de date NU a fost restauratã! Fisierul '") + sursa +
              QString::fromUtf8("' nu este o bazã de date a programului!");
    else if (eroare.number == platform::db::kDamaged)
      refuz = QString::fromUtf8("Baza de date NU a fost restauratã! Fisierul '") + sursa +
              QString::fromUtf8("' este deteriorat!");
  } else {
    xxxxxxxxxxxx_Click();  // the program's own bindings let go of the file
    // Once the database is held to itself: what it replaces moved aside, the restored
    // database's own pictures brought in their place.
    const QString imaginiProprii = imagini_proprii(sursa);
    MutareDeoparte mutare(imaginiProprii.isEmpty() ? MutareDeoparte::Ce::Baza : MutareDeoparte::Ce::BazaSiImagini,
                          cale_baza_date);
    mutare.progres([&panou](double parte) { panou.progres(parte); });
    bool mutareRefuzata = false;
    const auto deoparte = [&] {
      panou.textAsteptare(QString::fromUtf8("Mutarea datelor înlocuite ..."));
      mutareRefuzata = !mutare.muta();
      if (!mutareRefuzata && !imaginiProprii.isEmpty()) {
        panou.textAsteptare(QString::fromUtf8("Aducerea imaginilor bazei de date restaurate ..."));
        mutareRefuzata = !mutare.aduce_imagini(imaginiProprii);
      }
      panou.textAsteptare(QString::fromUtf8("Asteptati! Procesare date..."));
      return !mutareRefuzata;
    };
    QString imagini;
    if (restaureaza_baza_de_date(sursa, cale_baza_date, cale_imagini, &eroare,
                                 [&imagini] { imagini = imagini_puse_deoparte(); }, deoparte)) {
      mutare.incheie();
      panou.ascundeAsteptare();
      mesaj_info(QString::fromUtf8("Baza de date a fost restauratã cu succes! Programul trebuie repornit!") +
                 mutare.unde() + imagini);
      hide();
      sterge_icon_tray();
      descarca_ferestrele();
      unload();
      return true;
    }
    if (mutareRefuzata)
      refuz = mutare.refuz();
    else
      mutare.anuleaza();
  }
  if (refuz.isEmpty())
    refuz = QString::fromUtf8("Baza de date NU a fost restauratã: ") +
            (eroare.number == platform::db::kDatabaseInUse
                 ? QString::fromUtf8("baza de date este deschisã pe o altã statie de lucru! Ea nu poate fi înlocuitã "
                                     "cât timp o altã statie este conectatã la ea: închideti programul pe celelalte "
                                     "statii, apoi reluati restaurarea")
                 : motiv_esec(eroare, cale_baza_date)) +
            (exista ? QString::fromUtf8("! Baza de date existentã nu a fost modificatã.")
                    : QString::fromUtf8("! Fisierul '") + cale_baza_date + QString::fromUtf8("' nu a fost creat."));
  panou.ascundeAsteptare();
  mesaj_stop(refuz);
  panou.redaLogarea();
  return false;
}

void MDIForm1::xxxrestdb_Click() {  // "Restaurare bazã de date din locatia curentã"
  PanouMentenanta panou(*this);
  if (!locatii_restaurare() || !intrebare(kIreversibila) || !locatii_restaurare()) return panou.redaLogarea();
  if (exista_fisier(cale_baza_date)) {
    if (!intrebare(kBazaExista)) return panou.redaLogarea();
    panou.arataAsteptare();
    if (!locatii_restaurare()) {
      panou.ascundeAsteptare();
      return panou.redaLogarea();
    }
  } else {
    panou.arataAsteptare();
  }
  restaurare(fisier_backup(), panou);
}

void MDIForm1::xxxhard_Click() {  // "Restaurare bazã de data din locatia..."
  PanouMentenanta panou(*this);
  if (!exista_fisier(folder_baza_date())) {
    mesaj_stop(locatia_nu_exista(folder_baza_date()));
    return panou.redaLogarea();
  }
  if (!intrebare(kIreversibila)) return panou.redaLogarea();
  cdl.setFilter(QStringLiteral("Selectati baza de date <curenta.mdb>|curenta.mdb|"));
  cdl.setFilterIndex(1);
  cdl.setDialogTitle(QString::fromUtf8("Selectati baza de date <curenta.mdb> din locatia corespunzãtoare"));
  if (!cdl.showOpen(this) || cdl.fileName().isEmpty()) return panou.redaLogarea();
  const QString ales = cdl.fileName();
  if (!exista_fisier(ales)) {
    mesaj_stop(QString::fromUtf8("Baza de date nu poate fi restauratã! ") + locatia_nu_exista(ales));
    return panou.redaLogarea();
  }
  if (exista_fisier(cale_baza_date)) {
    if (!intrebare(kBazaExista)) return panou.redaLogarea();
    panou.arataAsteptare(false);  // the logo stays
  } else {
    panou.arataAsteptare();
  }
  restaurare(ales, panou);
}
