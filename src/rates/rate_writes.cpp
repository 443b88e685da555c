// The rate register's writes: "Adãugare", "Modificare" and "Stergere" of a day's rates,
// each behind the connection test and the account check, in its own transaction, the
// register read again after it. Modify and Delete write only over the row as it was
// taken into the boxes (stare_rand, the rule of every write over a loaded row).
#include "rates/rates_window.h"

#include "data/access_rights.h"
#include "data/database_failure.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/record_store.h"
#include "platform/db/database.h"
#include "platform/format.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "rates/parity_link.h"
#include "rates/rate_chart.h"
#include "rates/rate_rules.h"
#include "platform/ui/keyboard_after_command.h"

using platform::MsgBox;
using platform::vbCritical;
using platform::vbYes;
using platform::vbYesNo;
using platform::db::Criterion;
using platform::db::Database;
using platform::db::DbError;
using platform::db::Transaction;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

void mesaj_stop(const QString& text) { MsgBox(text, vbCritical, QStringLiteral("STOP")); }

// A write of the register that failed inside its transaction: rolled back, then reported.
void esec_scriere(Transaction& t, Database& db) {
  const DbError error = db.lastError();
  t.rollback();
  raporteaza_scriere_esuata(error);
}

// The rate stored for a typed text: its number, or Null when the operation leaves it empty.
QVariant curs_de_scris(const QString& text, bool stocat) {
  return stocat ? QVariant(valoare_curs(text)) : QVariant();
}

}  // namespace

// ---------------------------------------------------------------- writes

// The start of every change of the register: the connection test, then the account
// check, which refuses every account but admin with the command's own message.
bool Form4::scriere_permisa(const QString& refuz) {
  if (!conexiune_stabilita()) return false;
  if (!este_admin()) {
    mesaj_stop(refuz);
    return false;
  }
  return true;
}

// The question of a change for each day it touches that has offers or requests: the day
// the rate goes to, then the day it leaves. False at the first No.
bool Form4::modificare_confirmata(const QDate& d) {
  QList<QDate> zile{d};
  if (dataPreluata_.isValid() && dataPreluata_ != d) zile << dataPreluata_;
  for (const QDate& zi : zile) {
    if (!exista_inregistrari(zi)) continue;
    const QString text = u("Aceastã modificare va afecta pretul imobilelor introduse in data ") +
                         platform::Format(zi, QStringLiteral("dd/mmm/yyyy")) + QStringLiteral("!\r\n") +
                         u("Confirmati totusi aceastã modificare?");
    if (MsgBox(text, vbYesNo, QStringLiteral("INFO")) != vbYes) return false;
  }
  return true;
}

// Whether the taken row is stored as it was taken: checked before the questions, which
// name its day, and again inside the write's transaction `t`; when it is not, the
// transaction is rolled back and the user told (changed: the row taken again as stored;
// gone: the entry state; unreadable: the failure).
bool Form4::rand_ca_la_preluare(Database& db, Transaction* t, qlonglong id) {
  DbError eroare;
  const StareRand stare = stare_rand(db, QStringLiteral("valute"), id, randPreluat_, &eroare);
  if (stare == StareRand::Neschimbat) return true;
  if (t) t->rollback();
  if (stare == StareRand::Schimbat)
    rand_schimbat(id);
  else if (stare == StareRand::Lipsa)
    rand_disparut();
  else
    raporteaza_scriere_esuata(eroare);
  return false;
}

// Another workstation changed the taken row: nothing written, the register read again and
// the row taken again as it is stored now.
void Form4::rand_schimbat(qlonglong id) {
  MsgBox(kMesajRandSchimbat, platform::vbExclamation, QStringLiteral("STOP"));
  TDBGrid1->setVisible(false);
  reciteste_registru(id);
  autofit();
  stil_coloane();
  TDBGrid1->setVisible(true);
  const auto& rs = Data1x->recordset();
  if (rs.recordCount() > 0 && rs.value(QStringLiteral("ID")).toLongLong() == id) preia_rand();
  face_tabel();
  platform::ui::leaveKeyboardAt(Text1);
}

// Another workstation deleted the taken row: said, the register read again, the entry
// state with the date and the rates as typed, ready to be added again.
void Form4::rand_disparut() {
  raporteaza_scriere_esuata({platform::db::kNoCurrentRecord, QStringLiteral("the rate row is no longer there")});
  TDBGrid1->setVisible(false);
  reciteste_registru(std::nullopt);
  autofit();
  stil_coloane();
  TDBGrid1->setVisible(true);
  const QString usd = Text1->text();
  const QString euro = Text2->text();
  Command4_Click();
  Text1->setText(usd);
  Text2->setText(euro);
  face_tabel();
  platform::ui::leaveKeyboardAt(Text1);
}

// Add and Modify refuse when neither rate would be stored.
bool Form4::exista_curs_de_scris(bool usd, bool euro) {
  if (usd || euro) return true;
  platform::ui::leaveKeyboardAt(Text1);
  mesaj_stop(u("Nu existã nici un curs valutar introdus!"));
  return false;
}

void Form4::Command1_Click() {
  if (!scriere_permisa(u("Contul de 'user' nu permite adaugãri în baza de date!"))) return;
  const bool usd = curs_stocat_la_adaugare(Text1->text());
  const bool euro = curs_stocat_la_adaugare(Text2->text());
  if (!exista_curs_de_scris(usd, euro)) return;
  const QDate d = data_aleasa();
  Database db;
  if (!deschide_bd(db)) return raporteaza_scriere_esuata(db.lastError());
  {
    // The check that the date is free and the write hold the write lock together.
    Transaction t(db);
    if (!t.isActive()) return raporteaza_scriere_esuata(db.lastError());
    const qlonglong existente = db.scalar(QStringLiteral("select count(*) from valute where data = ?"), {d}).toLongLong();
    if (db.lastError().isError()) return esec_scriere(t, db);
    if (existente > 0) {
      t.rollback();
      mesaj_stop(mesaj_introduse(d));
      return;
    }
    if (db.execute(QStringLiteral("insert into valute (data, usd, euro) values (?, ?, ?)"),
                   {d, curs_de_scris(Text1->text(), usd), curs_de_scris(Text2->text(), euro)}) != 1 ||
        !t.commit())
      return esec_scriere(t, db);  // nothing stored: the typed rates stay in the boxes
  }
  db.close();
  TDBGrid1->setVisible(false);
  Data1x->setRecordSource(Form4::kSursaRegistru);
  reciteste_registru(std::nullopt);
  if (auto* c = TDBGrid1->column(0)) c->setVisible(false);
  autofit();
  Command4_Click();
  stil_coloane();
  TDBGrid1->setVisible(true);
  face_tabel();
  platform::ui::leaveKeyboardAt(Text1);
  reimprospatare_paritate({d});
}

void Form4::Command2_Click() {
  if (!scriere_permisa(u("Contul de 'user' nu permite modificarea bazei de date!"))) return;
  const bool usd = curs_stocat_la_modificare(Text1->text());
  const bool euro = curs_stocat_la_modificare(Text2->text());
  if (!exista_curs_de_scris(usd, euro)) return;
  if (!idPreluat_) return;
  const qlonglong id = *idPreluat_;
  const QDate d = data_aleasa();
  const QDate dataVeche = dataPreluata_;
  Database db;
  if (!deschide_bd(db)) return raporteaza_scriere_esuata(db.lastError());
  if (!rand_ca_la_preluare(db, nullptr, id)) return;
  const QString altRand = QStringLiteral("select count(*) from valute where data = ? and ID <> ?");
  const qlonglong alte = db.scalar(altRand, {d, id}).toLongLong();
  if (db.lastError().isError()) return raporteaza_scriere_esuata(db.lastError());
  if (alte > 0) {
    mesaj_stop(mesaj_introduse(d));
    platform::ui::leaveKeyboardAt(Calendar1);
    return;
  }
  if (!modificare_confirmata(d)) return;
  {
    Transaction t(db);
    if (!t.isActive()) return raporteaza_scriere_esuata(db.lastError());
    // Checked again under the write lock: another workstation may have stored the date.
    const qlonglong alteAcum = db.scalar(altRand, {d, id}).toLongLong();
    if (db.lastError().isError()) return esec_scriere(t, db);
    if (alteAcum > 0) {
      t.rollback();
      mesaj_stop(mesaj_introduse(d));
      platform::ui::leaveKeyboardAt(Calendar1);
      return;
    }
    if (!rand_ca_la_preluare(db, &t, id)) return;
    const qint64 schimbate = db.execute(QStringLiteral("update valute set data = ?, usd = ?, euro = ? where ID = ?"),
                                        {d, curs_de_scris(Text1->text(), usd), curs_de_scris(Text2->text(), euro), id});
    if (schimbate < 0) return esec_scriere(t, db);  // nothing stored: the boxes and the edit state stay
    if (schimbate != 1) {
      t.rollback();
      return rand_disparut();
    }
    if (!t.commit()) return esec_scriere(t, db);
  }
  db.close();
  TDBGrid1->setVisible(false);
  reciteste_registru(id);
  autofit();
  stil_coloane();
  TDBGrid1->setVisible(true);
  face_tabel();
  Command4_Click();
  platform::ui::leaveKeyboardAt(Text1);
  reimprospatare_paritate({d, dataVeche});
  stil_coloane();
  TDBGrid1->setVisible(true);
}

void Form4::Command3_Click() {
  if (!scriere_permisa(u("Contul de 'user' nu permite stergerea din baza de date!"))) return;
  if (!idPreluat_) return;
  const qlonglong id = *idPreluat_;
  Database db;
  if (!deschide_bd(db)) return raporteaza_scriere_esuata(db.lastError());
  // The row as it was taken, before the questions name its day: one another workstation
  // changed, moved or deleted meanwhile is said at once, and nothing is asked.
  if (!rand_ca_la_preluare(db, nullptr, id)) return;
  const QDate d = dataPreluata_;
  const QString zi = platform::Format(d, QStringLiteral("dd/mmm/yyyy"));
  if (MsgBox(u("Confirmati stergerea cursurilor valutare din data de '") + zi + QStringLiteral("'?"), vbYesNo,
             QStringLiteral("INFO")) != vbYes)
    return;
  if (exista_inregistrari(d)) {
    const QString text = u("Aceastã stergere va afecta pretul imobilelor introduse în data ") + zi +
                         QStringLiteral("!\r\n") + u("Confirmati totusi aceastã stergere?");
    if (MsgBox(text, vbYesNo, QStringLiteral("INFO")) != vbYes) return;
  }
  {
    Transaction t(db);
    if (!t.isActive()) return raporteaza_scriere_esuata(db.lastError());
    if (!rand_ca_la_preluare(db, &t, id)) return;
    const qint64 sterse = db.execute(QStringLiteral("delete from valute where ID = ?"), {id});
    if (sterse < 0) return esec_scriere(t, db);  // nothing deleted: the row and the boxes stay
    if (sterse != 1) {
      t.rollback();
      return rand_disparut();
    }
    if (!t.commit()) return esec_scriere(t, db);
  }
  TDBGrid1->setVisible(false);
  db.close();
  Data1x->closeRecordset();
  Data1x->setRecordSource(Form4::kSursaRegistru);
  Data1x->refresh();
  auto& rs = Data1x->recordset();
  if (rs.recordCount() > 0) {
    // The latest remaining date on or before the deleted one; when every date is later,
    // the earliest of them.
    rs.moveFirst();
    rs.findFirst(Criterion{QStringLiteral("data"), d, Criterion::LessOrEqual});
    if (rs.noMatch()) rs.moveLast();
  }
  Timer1->setEnabled(true);
  autofit();
  Command4_Click();
  face_tabel();
  if (rs.recordCount() == 0) {
    MSChart1->setVisible(false);
    Label1->setVisible(false);
  }
  platform::ui::leaveKeyboardAt(Text1);
  reimprospatare_paritate({d});
  Timer4->setEnabled(true);
}
