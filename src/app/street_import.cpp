#include "app/street_import.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <set>

#include "app/operating_mode_window.h"
#include "data/database_failure.h"
#include "data/location.h"
#include "data/program_state.h"
#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "platform/msgbox.h"
#include "platform/program_folder.h"

using platform::MsgBox;

namespace {

// Street names compared as the text columns compare them (without regard to case).
struct CaTextul {
  bool operator()(const QString& a, const QString& b) const { return platform::db::compareText(a, b) < 0; }
};

// Opens one county's table through the data control; false (the control closed) when it
// cannot be opened, so no rows of another county remain in it.
bool deschideJudet(platform::db::DataControl* data, const QString& caleStrazi, const QString& judet) {
  data->close();
  data->setDatabaseName(caleStrazi);
  // The county as listed (upper case) names its table without regard to case.
  data->setRecordSource(judet);
  if (!data->refresh() || !data->recordset().isOpen()) {
    data->close();
    return false;
  }
  return true;
}

}  // namespace

QString citeste_locatia() {
  const QString baza = cale_baza_date, imagini = cale_imagini;
  citeste_cale_db();
  const QString locatie = cale_baza_date;
  cale_baza_date = baza;
  cale_imagini = imagini;
  return locatie;
}

QString cale_baza_strazi(const QString& locatie) {
  const int i = locatie.indexOf(QStringLiteral("/curenta.mdb"), 0, Qt::CaseInsensitive);
  if (i < 0) return QString();
  return platform::resolveInFolder(locatie.left(i), QStringLiteral("strazi.mdb"));
}

QStringList judete_baza_strazi(const QString& caleStrazi) {
  QStringList judete;
  if (caleStrazi.isEmpty()) return judete;
  platform::db::Database db;
  if (!db.open(caleStrazi)) return judete;
  for (const QString& tabel : db.tableNames()) {
    const QString nume = tabel.toUpper();
    if (!nume.contains(QStringLiteral("MSYS")) && !nume.contains(QLatin1Char('~'))) judete << nume;
  }
  // In the order of the database's table collection: by name, without regard to case.
  std::stable_sort(judete.begin(), judete.end(),
                   [](const QString& a, const QString& b) { return platform::db::compareText(a, b) < 0; });
  return judete;
}

void Form12::Command7_Click() {
  List1->clear();
  for (const QString& judet : judete_baza_strazi(cale_baza_strazi(citeste_locatia()))) List1->addItem(judet);
}

void Form12::Command6_Click() { unload(); }

void Form12::Command5_Click() {
  if (!conexiune_stabilita()) return;
  QStringList judete;
  for (int i = 0; i < List1->listCount(); ++i)
    if (List1->isChecked(i)) judete << List1->list(i);
  if (judete.isEmpty()) {
    MsgBox(QStringLiteral("Alegeti un judet!"), platform::vbCritical, QStringLiteral("STOP"));
    return;
  }
  if (MsgBox(QString::fromUtf8("Preluati strãzile pentru ") + judete.join(QStringLiteral(", ")) + QLatin1Char('?'),
             platform::vbYesNo, QStringLiteral("INFO")) != platform::vbYes)
    return;

  const QString locatie = citeste_locatia();
  const QString caleStrazi = cale_baza_strazi(locatie);

  // The lookup list of streets, and the names it holds.
  Data1->close();
  Data1->setDatabaseName(locatie);
  Data1->setRecordSource(QStringLiteral("strada"));
  std::set<QString, CaTextul> existente;
  const bool cuStrazi = Data1->refresh() && Data1->recordset().isOpen();
  if (!cuStrazi) {
    // The list cannot be read (another workstation's lock, a damaged file): said so,
    // never an import of nothing reported as done.
    const platform::db::DbError eroare = Data1->lastError();
    Data1->close();
    raporteaza_citire_esuata(eroare);
    return;
  }
  {
    platform::db::Recordset& rs = Data1->recordset();
    for (int i = 0; i < rs.recordCount(); ++i) {
      const QVariant v = rs.value(i, 0);
      if (v.isValid()) existente.insert(v.toString());
    }
  }

  // Count pass: the records of every ticked county. A county whose table cannot be read
  // stops the import before anything is written: never an import of part of the counties
  // reported as the whole.
  int total = 0;
  QStringList necitite;
  for (const QString& judet : judete) {
    if (!deschideJudet(Data2, caleStrazi, judet)) {
      necitite << judet;
      continue;
    }
    platform::db::Recordset& rs = Data2->recordset();
    if (rs.recordCount() > 0) rs.moveLast();
    total += rs.recordCount();
  }
  Data2->close();
  if (!necitite.isEmpty()) {
    Data1->close();
    MsgBox(QString::fromUtf8("Strãzile judetelor urmãtoare nu pot fi citite din '") + QDir::toNativeSeparators(caleStrazi) +
               QStringLiteral("': ") + necitite.join(QStringLiteral(", ")) +
               QString::fromUtf8("! Lista de strãzi nu a fost modificatã."),
           platform::vbCritical, QStringLiteral("STOP"));
    return;
  }

  Command5->hide();
  Command5->update();
  update();
  ARProgressBar100->setMinimum(0);
  ARProgressBar100->setMaximum(total);
  ARProgressBar100->setValue(0);
  ARProgressBar100->show();
  ARProgressBar100->update();

  // Import pass: every name not yet in the list is added as read (the name is looked up
  // among the list's names, never put into SQL text). All of it in one transaction: one
  // wait for another workstation's lock, and all the streets or none.
  platform::db::Database& bd = Data1->database();
  platform::db::DbError eroare;
  auto esec = [](const platform::db::DbError& e) {
    return e.isError() ? e : platform::db::DbError{platform::db::kNoCurrentRecord, QStringLiteral("not written")};
  };
  platform::db::Transaction t(bd);
  if (!t.isActive()) eroare = esec(bd.lastError());
  int nume_citite = 0;  // the street names the counties hold (empty values are none)
  for (const QString& judet : judete) {
    if (eroare.isError()) break;
    if (!deschideJudet(Data2, caleStrazi, judet)) continue;
    platform::db::Recordset& rs = Data2->recordset();
    const int n = rs.recordCount();
    if (n > 0) {
      rs.moveLast();
      rs.moveFirst();
    }
    for (int i = 0; i < n && !eroare.isError(); ++i) {
      const QVariant v = rs.value(0);
      const QString nume = v.isValid() ? v.toString() : QString();
      if (!nume.isEmpty()) ++nume_citite;
      if (!nume.isEmpty() && existente.find(nume) == existente.end()) {
        platform::db::Recordset& strazi = Data1->recordset();
        if (strazi.addNew() && strazi.setValue(0, nume) && strazi.update()) {
          existente.insert(nume);
        } else {
          eroare = esec(strazi.lastError());
          if (strazi.editMode() != platform::db::EditMode::None) strazi.cancelUpdate();
        }
      }
      if (ARProgressBar100->value() < ARProgressBar100->maximum())
        ARProgressBar100->setValue(ARProgressBar100->value() + 1);
      ARProgressBar100->update();
      rs.moveNext();
    }
    Data2->close();
  }
  if (!eroare.isError() && !t.commit()) eroare = esec(bd.lastError());
  t.rollback();
  Data1->close();

  ARProgressBar100->setValue(ARProgressBar100->maximum());
  ARProgressBar100->update();
  ARProgressBar100->hide();
  ARProgressBar100->setValue(0);
  Command5->show();
  Command5->update();
  if (eroare.isError()) {
    raporteaza_scriere_esuata(eroare);
    return;
  }
  if (nume_citite == 0) {
    // The county tables of a new streets database are empty: nothing was loaded, and
    // nothing asks for a restart.
    MsgBox(QString::fromUtf8("Judetele alese nu au nici o stradã în '") + QDir::toNativeSeparators(caleStrazi) +
               QStringLiteral("': ") + judete.join(QStringLiteral(", ")) +
               QString::fromUtf8("! Lista de strãzi nu a fost modificatã. Tabelele judetelor dintr-o bazã de strãzi "
                                 "nouã sunt goale: adãugati strãzile în lista de strãzi a ferestrei ofertelor "
                                 "(Câmpuri predefinite - 6. Strada)."),
           platform::vbCritical, QStringLiteral("STOP"));
    return;
  }

  const QString dupa = citeste_locatia();
  if (!dupa.isEmpty() && dupa.contains(QLatin1Char('/'))) {
    am_dat_click = true;
    MsgBox(QString::fromUtf8("Lista de strãzi a fost încãrcatã!"), platform::vbInformation, QStringLiteral("INFO"));
    Command6_Click();
  }
}
