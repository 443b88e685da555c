// Form3, the OK command: Timer1 takes the grid's current row into the boxes; Command1
// adds the typed value, renames the row taken to it, or deletes that row, with the
// checks of each, then carries the change into the other windows' pick-lists.
//
// Modify and Delete act on the row Timer1 took (by its ID), not on a row the first-letter
// search moved the grid to afterwards. The duplicate and in-use checks run again inside
// the write's transaction, after any confirmation box, so a value another workstation
// wrote meanwhile is still caught. An in-use test that cannot run counts as "in use".
#include "data/location.h"
#include "data/program_state.h"
#include "data/database_failure.h"
#include "lists/list_editor_window.h"
#include "lists/list_rules.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/ui/keyboard_after_command.h"

namespace ui = platform::ui;
using platform::MsgBox;
using platform::vbCritical;
using platform::vbYes;
using platform::vbYesNo;
using platform::db::Database;
using platform::db::Transaction;

namespace {

const QString kStop = QStringLiteral("Stop");

QString existaDeja(const QString& text) { return text.toUpper() + QStringLiteral(" existã deja în baza de date!"); }

// Opens the database for a change; a failure is reported.
bool deschide(Database& db) {
  if (deschide_bd(db)) return true;
  raporteaza_scriere_esuata(db.lastError());
  return false;
}

// Whether the transaction holds the write lock; a failure (another workstation writing,
// a read-only file) is reported.
bool inceputa(const Transaction& t, Database& db) {
  if (t.isActive()) return true;
  raporteaza_scriere_esuata(db.lastError());
  return false;
}

// A value of the list as the grid shows it (Null as empty).
QString textCamp(const QVariant& v) { return v.isValid() ? v.toString() : QString(); }

}  // namespace

void Form3::refuz(const QString& text, ui::TextBox* focus, bool selecteaza) {
  MsgBox(text, vbCritical, kStop);
  ui::leaveKeyboardAt(focus, selecteaza ? ui::TextInBox::Selected : ui::TextInBox::AsLeft);
}

bool Form3::confirmat(const QString& intrebare) {
  if (MsgBox(intrebare, vbYesNo, QStringLiteral("Info")) == vbYes) return true;
  ui::leaveKeyboardAt(Text1);
  return false;
}

// ---------------------------------------------------------------- Timer1

void Form3::Timer1_Timer() {
  Timer1->setEnabled(false);
  if (Option1->value()) return;
  auto& rs = Data1->recordset();
  if (!rs.hasCurrentRecord()) return;  // no current row: nothing to take
  const bool agentii = lista_agentii();
  Text1->setText(textCamp(rs.value(0)));
  if (agentii) {
    nume_vechi_text2 = textCamp(rs.value(2));
    Text2->setText(nume_vechi_text2);
    Text2->setEnabled(true);
  } else {
    Text2->clear();
    Text2->setVisible(false);
  }
  nume_vechi_text = textCamp(rs.value(0));
  const QVariant id = rs.value(1);
  if (id.isValid())
    idPreluat_ = id.toLongLong();
  else
    idPreluat_.reset();
  tabelx = interogare_in_uz(lista_curenta, QStringLiteral("vanzari"));
  tabel3x = interogare_in_uz(lista_curenta, QStringLiteral("cumparari"));
}

// ---------------------------------------------------------------- the OK command

void Form3::Command1_Click() {
  if (!conexiune_stabilita()) return;
  const bool agentii = lista_agentii();
  // The old value: the value (for telefon, the agency) of the row Timer1 took.
  const QString valoareVeche = agentii ? nume_vechi_text2 : nume_vechi_text;
  QString textNou;
  if (!agentii) {
    if (Text1->text().isEmpty()) {
      ui::leaveKeyboardAt(Text1);
      MsgBox(QStringLiteral("Câmpul nu poate fi nul!"), vbCritical, kStop);
      return;
    }
    textNou = Text1->text().toUpper();
  } else {
    if (Text2->text().isEmpty()) {
      ui::leaveKeyboardAt(Text2);
      MsgBox(QStringLiteral("Câmpul 'Agentia' nu poate fi nul!"), vbCritical, kStop);
      return;
    }
    textNou = Text2->text().toUpper();
  }
  if (Option1->value()) {
    if (!adaugare(textNou)) return;
  } else if (Option2->value()) {
    if (!modificare(textNou, valoareVeche)) return;
  } else if (Option3->value()) {
    if (!stergere(textNou)) return;
  }
  Text2->clear();
  regula_coloane();
}

void Form3::dupa_scriere(std::optional<qlonglong> id) {
  DBGrid1->setVisible(false);
  Data1->refresh();
  DBGrid1->setEnabled(true);
  Text1->setVisible(false);
  Text1->clear();
  DBGrid1->setVisible(true);
  anullare();
  if (id) Data1->recordset().findFirst(platform::db::Criterion{QStringLiteral("ID"), *id});
  Option1->setValue(true);
}

bool Form3::adaugare(const QString& textNou) {
  const QString L = tabel_lista(lista_curenta);
  if (L.isEmpty()) return false;
  const bool agentii = lista_agentii();
  // A phone number may be left empty; then there is nothing to check.
  const bool verifica = !(agentii && Text1->text().isEmpty());
  if (verifica && doar_blancuri(Text1->text())) {
    MsgBox(QStringLiteral("Nu poti face aceastã adãugare!"), vbCritical, kStop);
    ui::leaveKeyboardAt(Text1);
    return false;
  }
  Database db;
  if (!deschide(db)) return false;
  Transaction t(db);
  if (!inceputa(t, db)) return false;
  if (verifica) {
    const QVariant n = db.scalar("select count(*) from [" + L + "] where [" + L + "] = ?", {Text1->text()});
    if (!n.isValid()) {
      const auto eroare = db.lastError();
      t.rollback();
      raporteaza_scriere_esuata(eroare);
      return false;
    }
    if (n.toLongLong() > 0) {
      t.rollback();
      MsgBox(existaDeja(Text1->text()), vbCritical, kStop);
      ui::leaveKeyboardAt(Text1);
      return false;
    }
  }
  const qint64 n = agentii ? db.execute(QStringLiteral("insert into telefon (telefon, agentia) values (?, ?)"),
                                        {Text1->text().toUpper(), textNou})
                           : db.execute("insert into [" + L + "] ([" + L + "]) values (?)", {textNou});
  const qlonglong id = db.lastInsertId();
  if (n != 1 || !t.commit()) {
    const auto eroare = db.lastError();
    t.rollback();
    raporteaza_scriere_esuata(eroare);
    return false;
  }
  db.close();
  dupa_scriere(id);
  add_noile_inreg(textNou);
  return true;
}

bool Form3::modificare(const QString& textNou, const QString& valoareVeche) {
  const QString L = tabel_lista(lista_curenta);
  if (L.isEmpty() || !idPreluat_) return false;
  const qlonglong id = *idPreluat_;
  const bool agentii = lista_agentii();
  const QString tip = Text1->text();
  const bool verificaDuplicat = !tip.isEmpty();
  if (verificaDuplicat && !agentii && doar_blancuri(tip)) {
    refuz(QStringLiteral("Nu poti face aceastã modificare!"), Text1, false);
    return false;
  }
  // The agency of a phone row may stay as it is: only a changed agency must be unused.
  const bool verificaFolosire = !(agentii && valoareVeche.compare(Text2->text(), Qt::CaseInsensitive) == 0);
  const QStringList interogari{tabelx, tabel3x};
  const QString duplicat = "select count(*) from [" + L + "] where [" + L + "] = ? and ID <> ?";

  // The checks, run before the question and again with the write; what they find is
  // reported only outside the transaction.
  enum class Verdict { Bun, Duplicat, Folosita, Eroare };
  platform::db::DbError eroare;
  auto verifica = [&](Database& db) {
    if (verificaDuplicat) {
      const QVariant n = db.scalar(duplicat, {tip, id});
      if (!n.isValid()) {
        eroare = db.lastError();
        return Verdict::Eroare;
      }
      if (n.toLongLong() > 0) return Verdict::Duplicat;
    }
    if (verificaFolosire && valoare_folosita(db, interogari, valoareVeche).value_or(true)) return Verdict::Folosita;
    return Verdict::Bun;
  };
  auto raporteaza = [&](Verdict v) {
    if (v == Verdict::Eroare) raporteaza_scriere_esuata(eroare);
    if (v == Verdict::Duplicat) refuz(existaDeja(tip), Text1, false);
    if (v == Verdict::Folosita) refuz(QStringLiteral("Nu poti face aceastã modificare!"), Text1, true);
    return false;
  };

  Database db;
  if (!deschide(db)) return false;
  if (const Verdict v = verifica(db); v != Verdict::Bun) return raporteaza(v);
  const QString intrebare = agentii ? QStringLiteral("Confirmati aceastã modificare?")
                                    : QStringLiteral("Confirmati modificarea din '") + nume_vechi_text +
                                          QStringLiteral("' în '") + tip + QStringLiteral("'?");
  if (!confirmat(intrebare)) return false;
  {
    Transaction t(db);
    if (!inceputa(t, db)) return false;
    if (const Verdict v = verifica(db); v != Verdict::Bun) {
      t.rollback();
      return raporteaza(v);
    }
    const qint64 n = agentii ? db.execute(QStringLiteral("update telefon set telefon = ?, agentia = ? where ID = ?"),
                                          {tip.toUpper(), textNou, id})
                             : db.execute("update [" + L + "] set [" + L + "] = ? where ID = ?", {textNou, id});
    if (n != 1 || !t.commit()) {
      eroare = db.lastError();
      t.rollback();
      // No row changed: another workstation deleted it.
      if (n == 0) eroare = platform::db::DbError{platform::db::kNoCurrentRecord, QStringLiteral("row gone")};
      raporteaza_scriere_esuata(eroare);
      return false;
    }
  }
  db.close();
  dupa_scriere(id);
  del_noile_inreg1(valoareVeche);
  add_noile_inreg(textNou);
  return true;
}

bool Form3::stergere(const QString& textNou) {
  const QString L = tabel_lista(lista_curenta);
  if (L.isEmpty() || !idPreluat_) return false;
  const qlonglong id = *idPreluat_;
  const bool agentii = lista_agentii();
  const QString valoare = agentii ? nume_vechi_text2 : nume_vechi_text;
  const QStringList interogari{tabelx, tabel3x};
  const QString refuzat = QStringLiteral("Inregistrarea nu poate fi stearsã!");

  Database db;
  if (!deschide(db)) return false;
  if (valoare_folosita(db, interogari, valoare).value_or(true)) {
    refuz(refuzat, Text1, true);
    return false;
  }
  const QString intrebare = !nume_vechi_text.isEmpty()
                                ? QStringLiteral("Stergeti '") + nume_vechi_text + QStringLiteral("' din baza de date?")
                                : QStringLiteral("Stergeti înregistrarea din baza de date?");
  if (!confirmat(intrebare)) return false;
  {
    Transaction t(db);
    if (!inceputa(t, db)) return false;
    if (valoare_folosita(db, interogari, valoare).value_or(true)) {
      t.rollback();
      refuz(refuzat, Text1, true);
      return false;
    }
    const qint64 n = db.execute("delete from [" + L + "] where ID = ?", {id});
    if (n != 1 || !t.commit()) {
      auto eroare = db.lastError();
      t.rollback();
      if (n == 0) eroare = platform::db::DbError{platform::db::kNoCurrentRecord, QStringLiteral("row gone")};
      raporteaza_scriere_esuata(eroare);
      return false;
    }
  }
  db.close();
  DBGrid1->setVisible(false);
  Data1->refresh();
  if (Data1->recordset().recordCount() > 0) Data1->recordset().moveFirst();
  DBGrid1->setEnabled(true);
  Text1->setVisible(false);
  Text1->clear();
  DBGrid1->setVisible(true);
  anullare();
  Option1->setValue(true);
  del_noile_inreg1(textNou);
  return true;
}
