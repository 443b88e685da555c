// The pair transaction of the correlation mode: the current record of grid 1 and the
// current match of grid 2 (one offer, one request) marked transacted together, then grid 1
// read again and the matching run repeated; and the tick of Timer1, which keeps the frame
// "Executa tranzactia" in step with grid 2.
#include "browser/browser_window.h"
#include "browser/matching_query.h"
#include "data/access_rights.h"
#include "data/database_failure.h"
#include "data/grid_columns.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/record_loading.h"
#include "data/record_store.h"
#include "data/schema.h"
#include "data/sort_headings.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"

using platform::MsgBox;
using platform::db::Recordset;

namespace {

constexpr qlonglong kMarcajDupaTranzactie = -256985;  // ultima_linie_sel after a transaction

enum class RezultatPereche { Executata, Schimbata, NepotrivitaAcum, Esuata };

// Whether the record idO of the other table still fits grid 1's record id1 of table r on
// the fields `campuri` it was matched on, both as stored now; nothing when it could not be
// read (`eroare` then says why).
std::optional<bool> pereche_potrivita(platform::db::Database& db, const QString& r, const QStringList& campuri,
                                      qlonglong id1, qlonglong idO, platform::db::DbError& eroare) {
  const QString tabel = schema::tabel_oferta(r);
  if (tabel.isEmpty()) return false;
  Recordset stocat = db.openRecordset(QStringLiteral("select * from ") + tabel + QStringLiteral(" where ID = ?"), {id1});
  if (!stocat.isOpen()) {
    eroare = db.lastError();
    return std::nullopt;
  }
  if (stocat.recordCount() == 0) return false;
  QVariantList rand;
  for (int f = 0; f < stocat.fieldCount(); ++f) rand << stocat.value(0, f);
  const std::optional<BoundSql> fraza = fraza_pereche(tabel, conditii_corelatie(tabel, campuri, rand), id1, idO);
  if (!fraza) return false;
  Recordset potrivire = db.openRecordset(fraza->sql, fraza->params);
  if (!potrivire.isOpen()) {
    eroare = db.lastError();
    return std::nullopt;
  }
  return potrivire.recordCount() > 0;
}

// Both records marked transacted in one transaction, each only while it is still open
// (not transacted, not cancelled), still the row the grids show, and the pair still fits
// on the fields it was matched on (grid 1's record of table `tabel1`): a record another
// workstation changed, transacted, cancelled or deleted meanwhile leaves both as they were.
RezultatPereche marcheaza_pereche(const RandInregistrare& oferta, const RandInregistrare& cerere, const QString& tabel1,
                                  const QStringList& campuri, platform::db::DbError& eroare) {
  platform::db::Database db;
  if (!deschide_bd(db)) {
    eroare = db.lastError();
    return RezultatPereche::Esuata;
  }
  platform::db::Transaction t(db);
  if (!t.isActive()) {
    eroare = db.lastError();
    return RezultatPereche::Esuata;
  }
  qint64 schimbate[2] = {0, 0};
  const struct {
    const QString& tabel;
    const RandInregistrare& rand;
  } pereche[] = {{schema::tabele_oferta()[0], oferta}, {schema::tabele_oferta()[1], cerere}};
  bool schimbat = false;
  for (const auto& r : pereche) {
    switch (stare_rand(db, r.tabel, r.rand.at(0).toLongLong(), r.rand, &eroare)) {
      case StareRand::Neschimbat:
        break;
      case StareRand::Schimbat:
        schimbat = true;
        break;
      case StareRand::Lipsa:
        t.rollback();
        return RezultatPereche::Schimbata;
      case StareRand::Eroare:
        t.rollback();
        return RezultatPereche::Esuata;
    }
  }
  // A change in the fields the pair was matched on is said as such.
  const bool grid1Oferta = tabel1 == schema::tabele_oferta()[0];
  const std::optional<bool> potrivita =
      pereche_potrivita(db, tabel1, campuri, (grid1Oferta ? oferta : cerere).at(0).toLongLong(),
                        (grid1Oferta ? cerere : oferta).at(0).toLongLong(), eroare);
  if (!potrivita || !*potrivita || schimbat) {
    t.rollback();
    if (!potrivita) return RezultatPereche::Esuata;
    return *potrivita ? RezultatPereche::Schimbata : RezultatPereche::NepotrivitaAcum;
  }
  for (int i = 0; i < 2; ++i) {
    // Open as the boxes show it: a flag stored Null is not ticked.
    schimbate[i] = db.execute(QStringLiteral("Update ") + pereche[i].tabel +
                                  QStringLiteral(" SET tranzactionare='DA' WHERE ID = ? AND ") +
                                  sql_stare(QStringLiteral("tranzactionare"), false) + QStringLiteral(" AND ") +
                                  sql_stare(QStringLiteral("anulare"), false),
                              {pereche[i].rand.at(0)});
    if (schimbate[i] < 0) {
      eroare = db.lastError();
      t.rollback();
      return RezultatPereche::Esuata;
    }
  }
  if (schimbate[0] != 1 || schimbate[1] != 1) {
    t.rollback();
    return RezultatPereche::Schimbata;
  }
  if (!t.commit()) {
    eroare = db.lastError();
    return RezultatPereche::Esuata;
  }
  return RezultatPereche::Executata;
}

}  // namespace

void Form2::Command3_Click() {
  if (!conexiune_stabilita()) return;
  if (!este_admin()) {
    MsgBox(QStringLiteral("Contul de 'user' nu permite executia tranzactiei!"), platform::vbCritical,
           QStringLiteral("STOP"));
    return;
  }
  if (tranzactie_refuzata_in_anulate()) return;
  // Grid 1 moved off the record grid 2 was matched for: its current record and the match
  // shown are no pair.
  if (!grid1_pe_inregistrarea_corelata()) {
    Frame4->setVisible(false);
    MsgBox(QStringLiteral("Corespondentele afisate nu sunt ale înregistrãrii selectate! Apãsati Enter pe înregistrare "
                          "pentru a-i cãuta corespondentele, apoi executati tranzactia."),
           platform::vbCritical, QStringLiteral("STOP"));
    return;
  }
  const bool grid1Oferte = tabel_nume == QLatin1String("vanzari");
  // The fields the pair was matched on (the guard above holds grid 2's record).
  const QStringList campuri = corelata->campuri;
  // Both rows as the grids show them now: the transaction goes ahead only while the
  // database still holds them.
  const Recordset& rsOferta = (grid1Oferte ? Data1 : Data2)->recordset();
  const Recordset& rsCerere = (grid1Oferte ? Data2 : Data1)->recordset();
  const std::optional<RandInregistrare> oferta = id_inregistrare(rsOferta) ? rand_curent(rsOferta) : std::nullopt;
  const std::optional<RandInregistrare> cerere = id_inregistrare(rsCerere) ? rand_curent(rsCerere) : std::nullopt;
  if (!oferta || !cerere) {
    MsgBox(QStringLiteral("Selectati câte o înregistrare în fiecare tabel pentru a executa tranzactia!"),
           platform::vbCritical, QStringLiteral("STOP"));
    return;
  }
  if (MsgBox(QStringLiteral("Confirmati executia acestei tranzactii?"), platform::vbYesNo, QStringLiteral("INFO")) !=
      platform::vbYes)
    return;

  Frame4->setVisible(false);
  Frame4->repaint();
  repaint();
  // Grid 2 holds no pair any more: the matching runs again after the transaction.
  corelata.reset();
  TDBGrid1->setVisible(false);
  TDBGrid2->setVisible(false);
  repaint();
  Frame5->setVisible(true);
  Frame5->raise();
  Frame5->repaint();
  repaint();

  platform::db::DbError eroare;
  const RezultatPereche rezultat = marcheaza_pereche(*oferta, *cerere, tabel_nume, campuri, eroare);

  // Grid 1 read again and the matching run repeated, whatever the outcome: the grids then
  // show what the database holds.
  Data1->refresh();
  if (coloana_sortare_1.isEmpty())
    pune_bmp_in_header(TDBGrid1);
  else
    marcheaza_coloana_sortata(*TDBGrid1, var_sortare, coloana_sortare_1);
  if (!Data1->recordset().hasRows()) xxutilv->setVisible(false);
  if (!Data2->recordset().hasRows()) xxutilc->setVisible(false);
  autofit_tabel();
  ultima_linie_sel = kMarcajDupaTranzactie;
  propozitie_tranzactie.clear();
  Frame4->setToolTip(QString());
  Frame5->setVisible(false);
  Frame5->repaint();
  repaint();
  formatare_coloane_tabel(*TDBGrid1, *Data1);
  TDBGrid1->repaint();
  TDBGrid1->setVisible(true);
  StatusBar1->setPanelText(1, QString());
  StatusBar1->setPanelText(2, QString());
  // Said before the matching run is armed, so that it runs once the message is read.
  if (rezultat == RezultatPereche::Schimbata)
    MsgBox(QStringLiteral("Tranzactia nu a fost executatã: oferta sau cererea a fost modificatã între timp "
                          "(schimbatã, tranzactionatã, anulatã sau stearsã)! Nicio înregistrare nu a fost modificatã."),
           platform::vbExclamation, QStringLiteral("STOP"));
  else if (rezultat == RezultatPereche::NepotrivitaAcum)
    MsgBox(QStringLiteral("Tranzactia nu a fost executatã: oferta si cererea nu mai corespund pe câmpurile de "
                          "tranzactie! Nicio înregistrare nu a fost modificatã."),
           platform::vbExclamation, QStringLiteral("STOP"));
  else if (rezultat == RezultatPereche::Esuata)
    raporteaza_scriere_esuata(eroare);
  Timer2->setEnabled(true);
  if (!Data1->recordset().hasRows()) {
    xxutilv->setVisible(false);
    xxutilc->setVisible(false);
  }
}

void Form2::Timer1_Timer() {
  TDBGrid2->setVisible(false);
  // Matches of another record than grid 1's current one give no pair.
  if (!Data2->recordset().hasRows() || !grid1_pe_inregistrarea_corelata()) {
    Frame4->setVisible(false);
    propozitie_tranzactie.clear();
  } else {
    Frame4->setVisible(true);
    Recordset& r1 = Data1->recordset();
    Recordset& r2 = Data2->recordset();
    auto text = [](Recordset& rs, int camp) {
      return rs.hasCurrentRecord() ? rs.value(camp).toString() : QString();
    };
    propozitie_tranzactie = QStringLiteral("între clientul '") + text(r1, 2) + "' cu Id = '" + text(r1, 0) + "'" +
                            " si clientul '" + text(r2, 2) + "' cu Id = '" + text(r2, 0) + "'";
  }
  Frame4->setToolTip(propozitie_tranzactie);
  TDBGrid2->setVisible(true);
  Timer1->setEnabled(false);
}
