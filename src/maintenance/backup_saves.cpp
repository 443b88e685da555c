// The saves of the "&Utilitãti" menu: MDIForm1::xsalloc_Click (to backup/curenta.mdb
// under the program folder) and MDIForm1::xxxsalloc_Click (curenta.mdb in a folder the
// user picks). Both copy through copie_baza_de_date, the one backup copy of the program.
#include <QDir>
#include <QFileInfo>

#include "app/main_window.h"
#include "data/location.h"
#include "data/program_state.h"
#include "maintenance/database_copy.h"
#include "maintenance/maintenance_panel.h"
#include "platform/msgbox.h"

namespace {

// The success message, or why nothing was saved: a failed copy is never reported as done.
void rezultat_salvare(bool reusit, const platform::db::DbError& eroare, const QString& tinta) {
  if (reusit)
    mesaj_info(QString::fromUtf8("Salvarea s-a fãcut cu succes!"));
  else
    mesaj_stop(QString::fromUtf8("Salvarea bazei de date NU s-a fãcut: ") + motiv_esec(eroare, tinta) +
               QString::fromUtf8("! Copia existentã nu a fost înlocuitã."));
}

}  // namespace

void MDIForm1::xsalloc_Click() {  // "Salvare bazã de date în locatia curentã"
  PanouMentenanta panou(*this);
  if (!conexiune_stabilita()) return panou.redaLogarea();
  if (!exista_fisier(cale_baza_date)) {
    mesaj_stop(locatia_nu_exista(cale_baza_date));
    return panou.redaLogarea();
  }
  panou.arataAsteptare();
  if (!QFileInfo(folder_backup()).isDir()) {
    panou.ascundeAsteptare();
    mesaj_stop(QStringLiteral("Locatia '") + QDir::toNativeSeparators(folder_backup()) +
               QString::fromUtf8(" ' nu existã! Verificã existenta acesteia!"));
    return panou.redaLogarea();
  }
  platform::db::DbError eroare;
  const bool reusit = copie_baza_de_date(cale_baza_date, fisier_backup(), &eroare);
  panou.ascundeAsteptare();
  rezultat_salvare(reusit, eroare, fisier_backup());
  panou.redaLogarea();
}

void MDIForm1::xxxsalloc_Click() {  // "Salvare bazã de date în locatia..."
  PanouMentenanta panou(*this);
  if (!conexiune_stabilita()) return panou.redaLogarea();
  const std::optional<QString> ales =
      platform::ui::browseForFolder(QStringLiteral("Alegeti directorul pentru salvarea bazei de date"), this);
  if (!ales || ales->isEmpty()) return panou.redaLogarea();
  const QString folder = *ales;
  // A folder given with its closing separator (the root) gets no second one.
  const QString tinta = (folder.endsWith(u'/') ? folder : folder + u'/') + QStringLiteral("curenta.mdb");
  panou.arataAsteptare();
  if (!exista_fisier(cale_baza_date)) {
    panou.ascundeAsteptare();
    mesaj_stop(QStringLiteral("Fisierul '") + cale_baza_date +
               QString::fromUtf8("' nu existã! Salvarea fisierului nu a fost posibilã!"));
    return panou.redaLogarea();
  }
  // The database's own folder: the copy would be the database itself. Refused before the
  // question whether to replace the file there.
  if (este_chiar_baza(tinta, cale_baza_date)) {
    panou.ascundeAsteptare();
    rezultat_salvare(false, {platform::db::kInvalidArgument, QStringLiteral("the target is the database")}, tinta);
    return panou.redaLogarea();
  }
  if (exista_fisier(tinta) &&
      platform::MsgBox(QString::fromUtf8("Baza de date existã deja in locatia '") + folder +
                           QString::fromUtf8("'! Salvati peste baza de date existentã?"),
                       platform::vbYesNo, QStringLiteral("INFO")) == platform::vbNo) {
    panou.ascundeAsteptare();
    return panou.redaLogarea();
  }
  if (!QFileInfo(folder).isDir()) {
    panou.ascundeAsteptare();
    mesaj_stop(locatia_nu_exista(folder));
    return panou.redaLogarea();
  }
  platform::db::DbError eroare;
  const bool reusit = copie_baza_de_date(cale_baza_date, tinta, &eroare);
  panou.ascundeAsteptare();
  rezultat_salvare(reusit, eroare, tinta);
  panou.redaLogarea();
}
