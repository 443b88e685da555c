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
// another database stored for its ID; its streets database (db/strazi.mdb beside it) comes
// with it, the one it replaces moved aside too; and so does its key, kept beside it
// (setari/baza_date.ini of that folder), where this computer's key does not open it: this
// computer's goes aside with the data it opens (never on the share, whose database every
// workstation opens with its own key). A backup copy brings no pictures: the
// pictures stay, each named for its own offer, unless their lineage is another database's
// (maintenance/data_lineage.h: after "Ruleazã în retea" and "Ruleazã local" the pictures in
// use are the share's): they then go aside with the database, and the copy's own are
// brought from the newest folder of backup/ that holds them, the message saying so. A
// restore over the database every workstation uses (on the share) says so in its
// question; a folder this computer's own data were moved aside into is never restored over
// it (the user is told to run locally first). The restored database hands out no ID the replaced one had
// handed out, nor one a picture file names, and an offer restored later finds its pictures.
// The success message names the pictures an earlier version of the program put aside in
// imagini_fara_oferta that may be the restored offers' own. Only a restore that succeeded
// ends the program. A database from a folder whose move did not end (its journal there, a
// copy cut short) is refused.
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "app/main_window.h"
#include "data/database_key.h"
#include "data/location.h"
#include "data/program_state.h"
#include "images/picture_files.h"
#include "maintenance/data_aside.h"
#include "maintenance/data_lineage.h"
#include "maintenance/database_copy.h"
#include "maintenance/maintenance_panel.h"
#include "platform/db/database.h"
#include "platform/db/db_settings.h"
#include "platform/msgbox.h"
#include "platform/network_path.h"
#include "platform/program_folder.h"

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

bool baza_comuna();

// The second question; for the database every workstation uses, what it replaces for all.
QString intrebare_baza_exista() {
  if (!baza_comuna()) return kBazaExista;
  return QString::fromUtf8("Baza de date existã si se aflã în retea ('%1'): toate statiile de lucru lucreazã pe ea. "
                           "Restaurarea o înlocuieste pentru toate statiile (si imaginile ei, când baza de date "
                           "restauratã are imaginile ei); cele înlocuite sunt mutate în dosarul backup de lângã ea. "
                           "Doriti totusi restaurarea acesteia?")
      .arg(QDir::toNativeSeparators(cale_baza_date));
}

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

// The folder of db/ and imagini/ of the database in use (".../db/curenta.mdb"); empty for a
// database of another place.
QString radacina_bazei() {
  QString imagini = imagini_bazei(cale_baza_date);
  if (imagini.isEmpty()) return QString();
  imagini.chop(1);
  return QFileInfo(imagini).absolutePath();
}

// The pictures in use when they are another database's than the copy restored (their
// lineage differs from the copy's, data_lineage.h); empty when they are its own or nothing
// tells.
QString imagini_straine(const QString& sursa) {
  if (radacina_bazei().isEmpty()) return QString();
  const QString imagini = radacina_bazei() + QStringLiteral("/imagini");
  const int neam = neam_baza(sursa);
  const int neamImagini = neam_imagini(imagini);
  return neam != 0 && neamImagini != 0 && neam != neamImagini ? imagini : QString();
}

// Whether the database in use is the one every workstation shares (on the network).
bool baza_comuna() { return platform::isOnNetworkFileSystem(cale_baza_date); }

// A folder of this computer's backup/ the local data were moved aside into, chosen while
// the program works on the shared database: its root (empty otherwise).
QString date_locale_mutate(const QString& ales) {
  if (!baza_comuna()) return QString();
  QString imagini = imagini_bazei(ales);
  if (imagini.isEmpty()) return QString();
  imagini.chop(1);
  const QFileInfo radacina(QFileInfo(imagini).absolutePath());
  const QString backup = QFileInfo(platform::programFolder() + QStringLiteral("/backup")).canonicalFilePath();
  return !backup.isEmpty() && QFileInfo(radacina.absolutePath()).canonicalFilePath() == backup
             ? radacina.absoluteFilePath()
             : QString();
}

// The key file that opens sursa where the key in force does not (`altaCheie` then true):
// the one kept beside it (setari/baza_date.ini of the folder of its db/: a folder the data
// were moved aside into), or one kept in a folder of backup/; empty when none does.
QString cheia_sursei(const QString& sursa, bool* altaCheie) {
  {
    platform::db::Database proba;
    *altaCheie = !proba.open(sursa) && platform::db::keyRefused(proba.lastError());
  }
  if (!*altaCheie) return QString();
  QString imagini = imagini_bazei(sursa);
  if (!imagini.isEmpty()) {
    imagini.chop(1);
    const QString radacina = QFileInfo(imagini).absolutePath();
    const QString fisier = platform::db::databaseSettingsPathIn(radacina);
    const std::optional<QString> cheie =
        QFileInfo(fisier).isFile() ? platform::db::databasePasswordIn(radacina) : std::nullopt;
    platform::db::Database db;
    if (cheie && db.open(sursa, *cheie)) return fisier;
  }
  return cheie_pastrata_pentru(sursa);
}

}  // namespace

// Checks the file, closes the bindings and restores it over the database. On success the
// program says so and closes; otherwise the user is told why and nothing changed.
bool MDIForm1::restaurare(const QString& sursa, PanouMentenanta& panou) {
  // What a failure leaves: the database as it was, or, when there was none, still none.
  const bool exista = exista_fisier(cale_baza_date);
  platform::db::DbError eroare;
  QString refuz;
  // A database made with another key comes with its key, kept beside it: this computer's
  // key goes aside with the data it replaces. Never over the database every workstation
  // opens with its own key.
  bool altaCheie = false;
  const QString cheieSursei = cheia_sursei(sursa, &altaCheie);
  const QString parolaSursei =
      cheieSursei.isEmpty()
          ? QString()
          : platform::db::databasePasswordIn(QFileInfo(QFileInfo(cheieSursei).absolutePath()).absolutePath())
                .value_or(QString());
  const QString nuSeDeschide = QString::fromUtf8("Baza de date NU a fost restauratã! Fisierul '") + sursa +
                               QString::fromUtf8("' nu se deschide cu ") + cheia_in_vigoare();
  if (const QString neterminata = mutare_neterminata_in(sursa); !neterminata.isEmpty()) {
    // Half-made data are never brought as whole.
    refuz = QString::fromUtf8("Baza de date NU a fost restauratã: ") + neterminata +
            QString::fromUtf8("! Restaurati dintr-un dosar întreg; o mutare întreruptã o încheie sau o anuleazã "
                              "programul la pornire.") +
            (exista ? QString::fromUtf8(" Baza de date existentã nu a fost modificatã.")
                    : QString::fromUtf8(" Fisierul '") + cale_baza_date + QString::fromUtf8("' nu a fost creat."));
  } else if (altaCheie && cheieSursei.isEmpty()) {
    refuz = QString::fromUtf8("Baza de date NU a fost restauratã! Fisierul '") + sursa +
            QString::fromUtf8("' nu este o bazã de date a programului, sau a fost fãcut cu altã cheie decât ") +
            cheia_in_vigoare() +
            QString::fromUtf8(", iar niciun fisier setari%1baza_date.ini pãstrat (lângã dosarul lui db sau în "
                              "dosarele din backup) nu îl deschide!")
                .arg(QDir::separator());
  } else if (altaCheie && baza_comuna()) {
    refuz = nuSeDeschide + QString::fromUtf8(", ci cu cheia din fisierul '%1', iar baza de date din retea este "
                                             "deschisã de toate statiile de lucru cu cheia lor: ea nu poate fi "
                                             "înlocuitã cu acest fisier! Baza de date existentã nu a fost "
                                             "modificatã.")
                               .arg(QDir::toNativeSeparators(cheieSursei));
  } else if (!este_baza_programului(sursa, &eroare, parolaSursei)) {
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
    // A copy of the database alone whose pictures in use are another database's (the
    // lineage tells): they go aside too, and its own are brought from the folder of
    // backup/ they were moved into, when one holds them.
    const QString imaginiProprii = imagini_proprii(sursa);
    const QString straine = imaginiProprii.isEmpty() ? imagini_straine(sursa) : QString();
    const int neam = straine.isEmpty() ? 0 : neam_baza(sursa);
    const QString imaginiRegasite =
        neam ? imagini_din_backup(radacina_bazei() + QStringLiteral("/backup"), neam) : QString();
    const QString deAdus = imaginiProprii.isEmpty() ? imaginiRegasite : imaginiProprii;
    MutareDeoparte mutare(imaginiProprii.isEmpty() && straine.isEmpty() ? MutareDeoparte::Ce::Baza
                                                                         : MutareDeoparte::Ce::BazaSiImagini,
                          cale_baza_date);
    // A database with its own pictures beside it brings its streets database too.
    if (const QString strazi = QFileInfo(sursa).absolutePath() + QStringLiteral("/strazi.mdb");
        !imaginiProprii.isEmpty() && QFileInfo(strazi).isFile())
      mutare.cu_strazi(strazi);
    mutare.progres([&panou](double parte) { panou.progres(parte); });
    bool mutareRefuzata = false;
    const std::optional<QByteArray> cheiaVeche = cheia_de_acum();
    bool cheieLuata = false;
    QString refuzCheie;
    const auto deoparte = [&] {
      panou.textAsteptare(QString::fromUtf8("Mutarea datelor înlocuite ..."));
      mutareRefuzata = !mutare.muta();
      if (!mutareRefuzata && !deAdus.isEmpty()) {
        panou.textAsteptare(QString::fromUtf8("Aducerea imaginilor bazei de date restaurate ..."));
        mutareRefuzata = !mutare.aduce_imagini(deAdus);
      }
      if (!mutareRefuzata) mutareRefuzata = !mutare.aduce_strazi();
      if (!mutareRefuzata && neam) scrie_neam_imagini(straine, neam);
      // Its key, once this computer's has gone aside with the database it opens.
      if (!mutareRefuzata && !cheieSursei.isEmpty() && !(cheieLuata = preia_cheia(cheieSursei))) {
        mutare.anuleaza();
        mutareRefuzata = true;
        refuzCheie = QString::fromUtf8("Baza de date NU a fost restauratã: cheia ei nu a putut fi copiatã din '%1' în "
                                       "'%2'! Fisierele au rãmas la locul lor.")
                         .arg(QDir::toNativeSeparators(cheieSursei),
                              QDir::toNativeSeparators(platform::db::databaseSettingsPath()));
      }
      panou.textAsteptare(QString::fromUtf8("Asteptati! Procesare date..."));
      return !mutareRefuzata;
    };
    QString imagini;
    if (restaureaza_baza_de_date(sursa, cale_baza_date, cale_imagini, &eroare,
                                 [&imagini] { imagini = imagini_puse_deoparte(); }, deoparte)) {
      mutare.incheie();
      panou.ascundeAsteptare();
      QString neamuri;
      if (!straine.isEmpty())
        neamuri = QString::fromUtf8("\r\nImaginile din dosarul '%1' erau ale altei baze de date, nu ale celei "
                                    "restaurate: de aceea au fost mutate împreunã cu datele înlocuite.")
                      .arg(QDir::toNativeSeparators(straine)) +
                  (imaginiRegasite.isEmpty()
                       ? QString::fromUtf8(" Imaginile bazei de date restaurate nu au fost gãsite în dosarele din "
                                           "'%1': ofertele ei nu aratã deocamdatã nicio imagine.")
                             .arg(QDir::toNativeSeparators(radacina_bazei() + QStringLiteral("/backup")))
                       : QString());
      if (cheieLuata)
        neamuri += QString::fromUtf8("\r\nCheia bazei de date restaurate a fost copiatã din '%1' în '%2'")
                       .arg(QDir::toNativeSeparators(cheieSursei),
                            QDir::toNativeSeparators(platform::db::databaseSettingsPath())) +
                   (cheiaVeche ? QString::fromUtf8("; cheia de pânã acum a fost pãstratã împreunã cu datele "
                                                   "înlocuite.")
                               : QStringLiteral("."));
      mesaj_info(QString::fromUtf8("Baza de date a fost restauratã cu succes! Programul trebuie repornit!") +
                 mutare.unde() + neamuri + imagini);
      hide();
      sterge_icon_tray();
      descarca_ferestrele();
      unload();
      return true;
    }
    if (cheieLuata) pune_cheia_inapoi(cheiaVeche);
    if (mutareRefuzata)
      refuz = refuzCheie.isEmpty() ? mutare.refuz() : refuzCheie;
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
    if (!intrebare(intrebare_baza_exista())) return panou.redaLogarea();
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
  // This computer's own data moved aside are brought back on this computer's data, never
  // over the database every workstation uses.
  if (const QString locale = date_locale_mutate(ales); !locale.isEmpty()) {
    mesaj_stop(QString::fromUtf8("Baza de date NU a fost restauratã: dosarul '%1' tine datele acestui calculator, "
                                 "mutate deoparte, iar programul lucreazã acum pe baza de date din retea '%2', "
                                 "folositã de toate statiile de lucru, pe care restaurarea ar înlocui-o cu ele! "
                                 "Pentru a aduce înapoi datele acestui calculator alegeti întâi Utilitãti - "
                                 "Reconectare la baza de date - Ruleazã local (programul se reporneste), apoi "
                                 "reluati restaurarea alegând acelasi fisier. Nu a fost schimbat nimic.")
                   .arg(QDir::toNativeSeparators(locale), QDir::toNativeSeparators(cale_baza_date)));
    return panou.redaLogarea();
  }
  if (exista_fisier(cale_baza_date)) {
    if (!intrebare(intrebare_baza_exista())) return panou.redaLogarea();
    panou.arataAsteptare(false);  // the logo stays
  } else {
    panou.arataAsteptare();
  }
  restaurare(ales, panou);
}
