// Form1: the record operations of the entry panel. "Adãugare" (Command1_Click) stores the
// panel as a new offer or request, "Modificare" (Command3_Click) rewrites the record loaded
// into the panel; both check the panel first, write through data/record_store.h (one
// transaction with the code checked inside it and the pictures copied before the commit),
// then reload the day in the grid. Timer5 puts the grid on a new row.
#include <QDate>
#include <QFile>
#include <QLineEdit>

#include "data/access_rights.h"
#include "data/database_failure.h"
#include "data/id_numbering.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/record_loading.h"
#include "data/record_store.h"
#include "data/schema.h"
#include "images/picture_files.h"
#include "offers/offers_window.h"
#include "platform/db/database.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "rates/rates_window.h"

using namespace platform::ui;
namespace ui = platform::ui;
using platform::MsgBox;

namespace {

const QString kStop = QStringLiteral("STOP");
const QString kInfo = QStringLiteral("INFO");

void afisare_ocupat(Form1& f, bool ocupat) {
  if (ocupat) {
    f.TDBGrid1->setVisible(false);
    f.Frame8->setVisible(true);
    f.Frame8->repaint();
  } else {
    f.Frame8->setVisible(false);
    f.TDBGrid1->setVisible(true);
  }
  f.repaint();
}



void activeaza(Form1& f, const char* nume, bool on) {
  if (MenuItem* m = f.findMenuItem(QLatin1String(nume))) m->setEnabled(on);
}

// "Generare tranzactie" enabled while the current row is not transacted.
void tranzactie_dupa_rand(Form1& f) {
  platform::db::Recordset& rs = f.Data4->recordset();
  bool netranzactionat = false;
  if (rs.hasCurrentRecord() && rs.fieldCount() >= 10)
    netranzactionat = rs.value(rs.fieldCount() - 10).toString().toLower() == QLatin1String("nu");
  activeaza(f, "xxrap", netranzactionat);
}

// The "&Accesare" menu offers the table the window does not show.
void meniu_tabele(Form1& f) {
  const bool oferte = tabel_intrare_date == QLatin1String("vanzari");
  f.xxxcumparari->setVisible(oferte);
  f.xxxvzxxx->setVisible(!oferte);
}

bool e_oferta() { return tabel_intrare_date.toLower() == QLatin1String("vanzari"); }

// What a write that did not store says; the panel keeps what the user typed (a row another
// workstation changed meanwhile is loaded again, as stored).
void raporteaza_esec(Form1& f, const RezultatScriere& r, const PanouInregistrare& p, const CopiiImagini& c) {
  switch (r.stare) {
    case RezultatScriere::Scris: return;
    case RezultatScriere::CodFolosit: {
      RefuzPanou refuz{QStringLiteral("Combo1(2)"), mesaj_cod_folosit(p.cod, r.data_cod), kInfo, platform::vbInformation};
      refuz.focus = RefuzPanou::Inainte;
      arata_refuz(&f, refuz);
      return;
    }
    case RezultatScriere::Lipsa:
      f.inregistrare_stearsa();
      return;
    case RezultatScriere::Schimbat:
      MsgBox(kMesajRandSchimbat, platform::vbExclamation, kStop);
      f.reincarca_inregistrarea(r.id);
      return;
    case RezultatScriere::PasRefuzat: MsgBox(mesaj_imagine_necopiata(c), platform::vbCritical, kStop); return;
    case RezultatScriere::Esec: raporteaza_scriere_esuata(r.eroare); return;
    case RezultatScriere::IduriEpuizate:
      MsgBox(mesaj_iduri_epuizate(tabel_intrare_date), platform::vbCritical, kStop);
      return;
  }
}


// The pictures of an offer as a step of its write, copied before the commit.
std::function<bool(qlonglong)> pas_imagini(Form1& f, CopiiImagini& c, bool modificare) {
  return [&f, &c, modificare](qlonglong id) {
    return !e_oferta() ||
           copiaza_pentru_scriere(cale_imagini, id, f.Imagini ? f.Imagini->cai_sursa() : QStringList(), modificare, c);
  };
}

// After a write that did not store: its copies removed, the grid back, the report. True
// when the write failed.
bool scriere_esuata(Form1& f, const RezultatScriere& r, const PanouInregistrare& p, const CopiiImagini& c) {
  if (r.stare == RezultatScriere::Scris) return false;
  sterge_copii(c);
  afisare_ocupat(f, false);
  raporteaza_esec(f, r, p, c);
  return true;
}

// The panel's conversion; a missing rate is said, the rates window shown where the
// conversion shows it.
bool conversie(platform::db::Database& db, const PanouInregistrare& p, bool mp, Preturi& out) {
  const ConversiePanou c = conversie_panou(db, p, mp);
  if (c.reusita) {
    out = c.preturi;
    return true;
  }
  spune_esec_conversie(c, true);
  return false;
}

// The day of the record in the grid after a write: reloaded in its order, the caption,
// the column pass, "Generare tranzactie" by the current row, the other table offered.
void reincarca_ziua(Form1& f, const QDate& zi) {
  f.pot_sa_modific = false;
  f.baga_bmp_in_col_si_sort_tabel();
  f.caption_zi();
  f.autofit_tabel();
}

}  // namespace


// ---- Adãugare ----

void Form1::Command1_Click() {
  const ui::KeyboardAfterCommand tastatura;
  if (!conexiune_stabilita()) return;
  if (!este_admin()) {
    MsgBox(QString::fromUtf8("Contul de 'user' nu permite adãugarea în baza de date!"), platform::vbCritical, kStop);
    return;
  }
  const PanouInregistrare p = citeste_panou(this);
  platform::db::Database db;
  if (!deschide_bd(db)) {
    raporteaza_citire_esuata(db.lastError());
    return;
  }
  if (std::optional<RefuzPanou> r = refuz_inainte_de_scriere(db, p, Salvator::Adaugare, tabel_intrare_date, std::nullopt);
      r || (r = lista_prea_lunga(p, Salvator::Adaugare))) {
    arata_refuz(this, *r);
    return;
  }
  Preturi pret, pret_mp;
  if (!preturi_adaugare(db, p, pret, pret_mp)) return;
  afisare_ocupat(*this, true);
  // The row and its pictures are one write: copies made before the commit, removed again
  // when anything fails. A new offer's ID is above every ID a picture file names: it takes
  // no file it did not add, and no file of an offer a restore may bring back.
  const qlonglong peste = e_oferta() ? inainte_de_scriere(cale_imagini) : 0;
  CopiiImagini copii;
  const RezultatScriere r = adauga_inregistrare(db, tabel_intrare_date, rand_adaugare(p, pret, pret_mp),
                                                pas_imagini(*this, copii, false), peste);
  db.close();
  if (scriere_esuata(*this, r, p, copii)) return;
  dupa_adaugare(*p.DTPicker1, r.id);
}

// The new record's prices: the price converted when a currency is chosen (no currency
// stores nothing, even with an amount typed); the price per m² for any unit, "<ORICE>"
// included, from the day's rates. False, said, when a rate is missing or unreadable.
bool Form1::preturi_adaugare(platform::db::Database& db, const PanouInregistrare& p, Preturi& pret,
                             Preturi& pret_mp) {
  if (!p.moneda.isEmpty() && !conversie(db, p, false, pret)) return false;
  if (p.unitate.isEmpty()) return true;
  platform::db::DbError eroare;
  const std::optional<CursZi> curs = citeste_curs(db, *p.DTPicker1, &eroare);
  if (!curs && eroare.number != 0) {
    raporteaza_citire_esuata(eroare);
    return false;
  }
  if (!curs || curs->usd == 0 || curs->euro == 0) {
    MsgBox(QStringLiteral("Cursul valutar nu a fost introdus!"), platform::vbCritical, kStop);
    return false;
  }
  pret_mp = conversie_pret_mp_adaugare(p.unitate, p.text(3), *curs);
  return true;
}

// After an add: the day reloaded, the menus of a day with rows, the panel emptied, the grid
// put on the new row (Timer5).
void Form1::dupa_adaugare(const QDate& zi, qlonglong id) {
  reincarca_ziua(*this, zi);
  for (MenuItem* m : {xUtilitati, xxxop_spw2k, xacc, xxxcampuri_pred}) m->setVisible(true);
  activeaza(*this, "xxxada", true);
  activeaza(*this, "xxxmod", false);
  for (const char* m : {"xxsterge", "xprel", "xxrap"}) activeaza(*this, m, true);
  tranzactie_dupa_rand(*this);
  meniu_tabele(*this);
  Command2_Click();
  id_adaugat = id;
  Timer5->setEnabled(true);
  // The keyboard stays in "Cod" (show_tabel's), ready for the next record's code: the
  // date box keeps the day, and Timer5's layout afterwards does not move the keyboard.
  show_tabel();
}


// ---- Modificare ----

void Form1::Command3_Click() {
  const ui::KeyboardAfterCommand tastatura;
  if (!conexiune_stabilita()) return;
  if (!este_admin()) {
    MsgBox(QString::fromUtf8("Contul de 'user' nu permite modificarea bazei de date!"), platform::vbCritical, kStop);
    return;
  }
  // The record written is the one loaded into the panel, wherever the grid has moved since.
  if (!id_preluat) {
    MsgBox(QString::fromUtf8("Nu existã nici o înregistrare preluatã din tabel pentru modificare!"),
           platform::vbCritical, kStop);
    return;
  }
  const qlonglong id = *id_preluat;
  const QString tabel = tabel_intrare_date;
  platform::db::Database db;
  if (!deschide_bd(db)) {
    raporteaza_citire_esuata(db.lastError());
    return;
  }
  if (!modificare_confirmata(db, tabel, id)) return;
  const PanouInregistrare p = citeste_panou(this);
  if (const std::optional<RefuzPanou> r = refuz_inainte_de_scriere(db, p, Salvator::Modificare, tabel, id)) {
    arata_refuz(this, *r);
    return;
  }
  Preturi pret, pret_mp;
  if (!preturi_modificare(db, p, pret, pret_mp)) return;
  if (const std::optional<RefuzPanou> r = lista_prea_lunga(p, Salvator::Modificare)) {
    arata_refuz(this, *r);
    return;
  }
  afisare_ocupat(*this, true);
  // The update and the pictures' new copies are one write; the old files go only after it.
  if (e_oferta()) inainte_de_scriere(cale_imagini);
  CopiiImagini copii;
  // Written only while the stored row is the one loaded: another workstation's change
  // since then is never overwritten.
  const RezultatScriere r = modifica_inregistrare(db, tabel, id, rand_modificare(p, pret, pret_mp, &rand_preluat),
                                                  pas_imagini(*this, copii, true), &rand_preluat);
  db.close();
  if (scriere_esuata(*this, r, p, copii)) return;
  // The pictures the panel shows are kept (new ones copied after them); of the files the
  // panel was filled with, those it no longer shows go. Another workstation's pictures,
  // added since, stay.
  if (e_oferta() && Imagini)
    sterge_imagini_renuntate(cale_imagini, id, Imagini->fisiere_incarcate(), copii.copii);
  dupa_modificare(*p.DTPicker1, id);
}

// The question, naming the stored code of the record (a record gone or unreadable said):
// true when the user confirms.
bool Form1::modificare_confirmata(platform::db::Database& db, const QString& tabel, qlonglong id) {
  platform::db::Recordset rs =
      db.openRecordset(QStringLiteral("select cod from ") + schema::tabel_oferta(tabel) + QStringLiteral(" where ID = ?"), {id});
  if (!rs.isOpen()) {
    raporteaza_citire_esuata(db.lastError());
    return false;
  }
  if (rs.recordCount() == 0) {
    raporteaza_esec(*this, RezultatScriere{RezultatScriere::Lipsa, id, {}, {}}, {}, {});
    return false;
  }
  rs.moveFirst();
  const QString cod_stocat = rs.value(0).toString();
  rs.close();
  const QString tip = e_oferta() ? QStringLiteral("ofertei") : QStringLiteral("cererii");
  const QString intrebare = cod_stocat.isEmpty()
                                ? QStringLiteral("Confirmati modificarea ") + tip + QStringLiteral(" selectate?")
                                : QStringLiteral("Confirmati modificarea ") + tip + QStringLiteral(" cu codul '") +
                                      cod_stocat + QStringLiteral("'?");
  return MsgBox(intrebare, platform::vbYesNo, kInfo) == platform::vbYes;
}

// The record's prices: both amounts converted (a missing rate said, the rates window
// opened on the day: false), an amount the user did not touch keeping its three stored
// values.
bool Form1::preturi_modificare(platform::db::Database& db, const PanouInregistrare& p, Preturi& pret,
                               Preturi& pret_mp) {
  if (!conversie(db, p, false, pret) || !conversie(db, p, true, pret_mp)) {
    deschide_cursuri(*p.DTPicker1, false);
    return false;
  }
  pret = pret_neschimbat(p, rand_preluat, false).value_or(fara_zerouri(pret));
  pret_mp = pret_neschimbat(p, rand_preluat, true).value_or(fara_zerouri(pret_mp));
  return true;
}

// After a modify: the day reloaded on the record, the menus by its rows, the panel
// emptied.
void Form1::dupa_modificare(const QDate& zi, qlonglong id) {
  reincarca_ziua(*this, zi);
  platform::db::Recordset& zi_rs = Data4->recordset();
  const bool randuri = zi_rs.hasRows();
  if (randuri) zi_rs.findFirst({QStringLiteral("ID"), id, platform::db::Criterion::Equal});
  for (const char* m : {"xprel", "xxsterge", "xxrap"}) activeaza(*this, m, randuri);
  if (randuri) tranzactie_dupa_rand(*this);
  meniu_tabele(*this);
  afisare_ocupat(*this, false);
  show_tabel();
  Command2_Click();
  gggggggg->setVisible(true);
  ui::leaveKeyboardAt(DTPicker1);
  StatusBar1->setPanelText(1, QString());
}

// A record another workstation changed since it was loaded: the day it now stands on read
// again, and the record loaded afresh into the panel as "Preluare date din tabel" loads it.
void Form1::reincarca_inregistrarea(qlonglong id) {
  afisare_ocupat(*this, false);
  if (tabel_intrare_date != QLatin1String("vanzari") && tabel_intrare_date != QLatin1String("cumparari")) return;
  {
    platform::db::Database db;
    if (deschide_bd(db)) {
      const QVariant data =
          db.scalar(QStringLiteral("select data from ") + tabel_intrare_date + QStringLiteral(" where ID = ?"), {id});
      if (data.toDate().isValid()) DTPicker1->setValue(data.toDate());
    }
  }
  reincarca_ziua(*this, DTPicker1->value().value_or(QDate::currentDate()));
  revino_la_inregistrare(Data4->recordset(), id);
  if (id_inregistrare(Data4->recordset()) == id) xprel_Click();
  show_tabel();
}

void Form1::inregistrare_stearsa() {
  afisare_ocupat(*this, false);
  // The delete took the offer's picture files with it: those pictures leave the strip,
  // which keeps the ones the user chose from other folders for the add.
  const int fara_fisier = e_oferta() && Imagini ? Imagini->scoate_imaginile_fara_fisier() : 0;
  MsgBox(mesaj_scriere_esuata({platform::db::kNoCurrentRecord, QStringLiteral("the row is no longer there")}) +
             QString::fromUtf8(" Datele introduse au rãmas în panou: le puteti salva ca înregistrare nouã cu Adãugare.") +
             (fara_fisier > 0 ? QString::fromUtf8(" Imaginile ofertei, ale cãror fisiere au fost sterse împreunã cu ea, "
                                                  "au fost scoase din panou (numãr de imagini: %1).")
                                    .arg(fara_fisier)
                              : QString()),
         platform::vbCritical, kStop);
  stare_inregistrare_noua();
  reincarca_ziua(*this, DTPicker1->value().value_or(QDate::currentDate()));
  const bool randuri = Data4->recordset().hasRows();
  for (const char* m : {"xprel", "xxsterge", "xxrap"}) activeaza(*this, m, randuri);
  if (randuri) tranzactie_dupa_rand(*this);
  show_tabel();
}
