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
#include "data/location.h"
#include "data/program_state.h"
#include "data/record_store.h"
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

void focalizeaza(Form1& f, const QString& control) {
  if (control.isEmpty()) return;
  if (QWidget* w = ui::findControl<QWidget>(&f, control)) w->setFocus();
}

// A refusal of the checks: the message, then the focus on its control.
void refuza(Form1& f, const RefuzPanou& r) {
  MsgBox(r.mesaj, r.stil, r.titlu);
  focalizeaza(f, r.control);
}

// The exchange-rate window on the record's day, ready for the dollar's rate.
void deschide_cursuri(const QDate& zi, bool cu_titlu) {
  Form4& f4 = ui::form<Form4>();
  f4.show();
  f4.Calendar1->setValue(zi);
  if (cu_titlu)
    f4.Frame1->setCaption(QStringLiteral("Cursul valutar din data ") + platform::Format(zi, QStringLiteral("dd/mmm/yyyy")));
  f4.Text1->setFocus();
}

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
  if (rs.isOpen() && rs.recordCount() > 0 && !rs.eof() && rs.fieldCount() >= 10)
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

// What a write that did not store says; the panel keeps what the user typed.
void raporteaza_esec(Form1& f, const RezultatScriere& r, const PanouInregistrare& p, const QString& sursa_esuata) {
  switch (r.stare) {
    case RezultatScriere::Scris: return;
    case RezultatScriere::CodFolosit:
      focalizeaza(f, QStringLiteral("Combo1(2)"));
      MsgBox(mesaj_cod_folosit(p.cod, r.data_cod), platform::vbInformation, kInfo);
      return;
    case RezultatScriere::Lipsa:
      raporteaza_scriere_esuata({platform::db::kNoCurrentRecord, QStringLiteral("the row is no longer there")});
      return;
    case RezultatScriere::PasRefuzat: MsgBox(mesaj_imagine_necopiata(sursa_esuata), platform::vbCritical, kStop); return;
    case RezultatScriere::Esec: raporteaza_scriere_esuata(r.eroare); return;
  }
}


// The pictures of an offer as a step of its write, copied before the commit.
std::function<bool(qlonglong)> pas_imagini(Form1& f, CopiiImagini& c, bool modificare) {
  return [&f, &c, modificare](qlonglong id) {
    return !e_oferta() || f.Imagini == nullptr ||
           copiaza_pentru_scriere(cale_imagini, id, f.Imagini->cai_sursa(), modificare, c);
  };
}

// After a write that did not store: its copies removed, the grid back, the report. True
// when the write failed.
bool scriere_esuata(Form1& f, const RezultatScriere& r, const PanouInregistrare& p, const CopiiImagini& c) {
  if (r.stare == RezultatScriere::Scris) return false;
  sterge_copii(c);
  afisare_ocupat(f, false);
  raporteaza_esec(f, r, p, c.sursa_esuata);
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
  if (!conexiune_stabilita()) return;
  if (!este_admin()) {
    MsgBox(QString::fromUtf8("Contul de 'user' nu permite adãugarea în baza de date!"), platform::vbCritical, kStop);
    return;
  }
  const PanouInregistrare p = citeste_panou(this);
  if (!p.DTPicker1) {
    MsgBox(QString::fromUtf8("Data nu a fost selectatã!"), platform::vbCritical, kStop);
    DTPicker1->setFocus();
    return;
  }
  const QDate zi = *p.DTPicker1;
  platform::db::Database db;
  if (!deschide_bd(db)) {
    raporteaza_citire_esuata(db.lastError());
    return;
  }
  platform::db::DbError eroare;
  if (const std::optional<RefuzPanou> r = cod_refuzat(db, tabel_intrare_date, p.cod, std::nullopt)) {
    focalizeaza(*this, r->control);  // before the message
    MsgBox(r->mesaj, r->stil, r->titlu);
    return;
  }
  if (lista_valori(p.List1.at(9)).isEmpty()) {
    MsgBox(QString::fromUtf8("Nu existã selectatã nici o valoare din câmpul 'Optiune'! Verificã!"), platform::vbCritical,
           QStringLiteral("stop"));
    List1[9]->setFocus();
    return;
  }
  std::optional<CursZi> curs;
  bool curs_citit = false;
  auto citeste = [&]() -> bool {
    if (curs_citit) return true;
    eroare = {};
    curs = citeste_curs(db, zi, &eroare);
    if (!curs && eroare.number != 0) {
      raporteaza_citire_esuata(eroare);
      return false;
    }
    curs_citit = true;
    return true;
  };
  const bool moneda_aleasa = !p.moneda.isEmpty() && p.moneda.toUpper() != kOrice;
  const bool unitate_aleasa = !p.unitate.isEmpty() && p.unitate.toUpper() != kOrice;
  if (!p.moneda.isEmpty() || !p.text(23).isEmpty()) {
    if (!citeste()) return;
    if (!curs) {
      MsgBox(QStringLiteral("Cursul valutar nu a fost introdus pentru data de ") +
             platform::Format(zi, QStringLiteral("dd/mmm/yyyy")) + u'!');
      deschide_cursuri(zi, true);
      return;
    }
    if (moneda_aleasa && p.text(23).isEmpty()) {
      MsgBox(QString::fromUtf8("Nu este introdusã nici o valoare pentru imobil!"), platform::vbCritical, kStop);
      focalizeaza(*this, QStringLiteral("txtFields(23)"));
      return;
    }
    if (unitate_aleasa && p.text(3).isEmpty()) {
      MsgBox(QString::fromUtf8("Pretul/m² nu a fost introdus!"), platform::vbCritical, kStop);
      return;
    }
  }
  if (!p.text(18).isEmpty() && platform::Val(p.text(14)) > platform::Val(p.text(18))) {
    MsgBox(QString::fromUtf8("Etajul nu poate sã fie superior numãrului de nivele!"), platform::vbCritical, kStop);
    focalizeaza(*this, QStringLiteral("txtFields(14)"));
    return;
  }
  if (unitate_aleasa && p.text(3).isEmpty()) {
    MsgBox(QString::fromUtf8("Valoarea pe metru pãtrat a terenului nu a fost introdusã!"), platform::vbCritical, kStop);
    focalizeaza(*this, QStringLiteral("txtFields(3)"));
    return;
  }
  // A number box that holds no number would be lost: refused before anything is written.
  if (const std::optional<RefuzPanou> r = camp_numeric_eronat(p)) {
    refuza(*this, *r);
    return;
  }
  if (const std::optional<RefuzPanou> r = suma_fara_moneda(p)) {
    refuza(*this, *r);
    return;
  }
  if (const std::optional<RefuzPanou> r = lista_prea_lunga(p, OrdineListe::Adaugare)) {
    refuza(*this, *r);
    return;
  }
  // The price: no currency stores nothing, even with an amount typed.
  Preturi pret;
  if (!p.moneda.isEmpty() && !conversie(db, p, false, pret)) return;
  // The price per m²: the day's rates are needed for any unit, "<ORICE>" included.
  Preturi pret_mp;
  if (!p.unitate.isEmpty()) {
    if (!citeste()) return;
    if (!curs || curs->usd == 0 || curs->euro == 0) {
      MsgBox(QStringLiteral("Cursul valutar nu a fost introdus!"), platform::vbCritical, kStop);
      return;
    }
    pret_mp = conversie_pret_mp_adaugare(p.unitate, p.text(3), *curs);
  }

  afisare_ocupat(*this, true);
  // The row and its pictures are one write: copies made before the commit, removed again
  // when anything fails.
  CopiiImagini copii;
  const RezultatScriere r = adauga_inregistrare(db, tabel_intrare_date, rand_adaugare(p, pret, pret_mp),
                                                pas_imagini(*this, copii, false));
  db.close();
  if (scriere_esuata(*this, r, p, copii)) return;

  reincarca_ziua(*this, zi);
  for (MenuItem* m : {xUtilitati, xxxop_spw2k, xacc, xxxcampuri_pred}) m->setVisible(true);
  activeaza(*this, "xxxada", true);
  activeaza(*this, "xxxmod", false);
  for (const char* m : {"xxsterge", "xprel", "xxrap"}) activeaza(*this, m, true);
  tranzactie_dupa_rand(*this);
  meniu_tabele(*this);
  Command2_Click();
  id_adaugat = r.id;
  Timer5->setEnabled(true);
  show_tabel();
  DTPicker1->setFocus();
}


// ---- Modificare ----

void Form1::Command3_Click() {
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
  // The question names the stored code of that record.
  platform::db::Recordset rs =
      db.openRecordset(QStringLiteral("select cod from ") + (tabel == QLatin1String("vanzari") ? QStringLiteral("vanzari")
                                                                                               : QStringLiteral("cumparari")) +
                           QStringLiteral(" where ID = ?"),
                       {id});
  if (!rs.isOpen()) {
    raporteaza_citire_esuata(db.lastError());
    return;
  }
  if (rs.recordCount() == 0) {
    raporteaza_esec(*this, RezultatScriere{RezultatScriere::Lipsa, id, {}, {}}, {}, {});
    return;
  }
  rs.moveFirst();
  const QString cod_stocat = rs.value(0).toString();
  rs.close();
  const QString tip = e_oferta() ? QStringLiteral("ofertei") : QStringLiteral("cererii");
  const QString intrebare = cod_stocat.isEmpty()
                                ? QStringLiteral("Confirmati modificarea ") + tip + QStringLiteral(" selectate?")
                                : QStringLiteral("Confirmati modificarea ") + tip + QStringLiteral(" cu codul '") +
                                      cod_stocat + QStringLiteral("'?");
  if (MsgBox(intrebare, platform::vbYesNo, kInfo) != platform::vbYes) return;

  const PanouInregistrare p = citeste_panou(this);
  if (!p.DTPicker1) {
    MsgBox(QString::fromUtf8("Data nu a fost selectatã!"), platform::vbCritical, kStop);
    return;
  }
  const QDate zi = *p.DTPicker1;
  if (lista_valori(p.List1.at(9)).isEmpty()) {
    MsgBox(QString::fromUtf8("Nu existã selectatã nici o optiune! Verificã!"), platform::vbCritical,
           QStringLiteral("stop"));
    List1[9]->setFocus();
    return;
  }
  if (const std::optional<RefuzPanou> r = cod_refuzat(db, tabel, p.cod, id)) {
    focalizeaza(*this, r->control);  // before the message and after it, the code selected
    MsgBox(r->mesaj, r->stil, r->titlu);
    focalizeaza(*this, r->control);
    if (QLineEdit* e = r->control.isEmpty() ? nullptr : Combo1[2]->lineEdit()) e->selectAll();
    return;
  }
  const bool moneda_aleasa = !p.moneda.isEmpty() && p.moneda.toUpper() != kOrice;
  if (moneda_aleasa && p.text(23).isEmpty()) {
    MsgBox(QString::fromUtf8("Valoarea imobilului nu a fost introdusã!"), platform::vbCritical, kStop);
    focalizeaza(*this, QStringLiteral("txtFields(23)"));
    return;
  }
  if (!p.unitate.isEmpty() && p.unitate.toUpper() != kOrice && p.text(3).isEmpty()) {
    MsgBox(QString::fromUtf8("Pretul/m² nu a fost introdus!"), platform::vbCritical, kStop);
    focalizeaza(*this, QStringLiteral("txtFields(3)"));
    return;
  }
  if (!p.text(18).isEmpty() && platform::Val(p.text(14)) > platform::Val(p.text(18))) {
    MsgBox(QString::fromUtf8("Etajul nu poate sã fie superior numãrului de nivele!"), platform::vbCritical, kStop);
    focalizeaza(*this, QStringLiteral("txtFields(14)"));
    return;
  }
  // A number box that holds no number would be written as Null: refused before writing.
  if (const std::optional<RefuzPanou> r = camp_numeric_eronat(p)) {
    refuza(*this, *r);
    return;
  }
  if (const std::optional<RefuzPanou> r = suma_fara_moneda(p)) {
    refuza(*this, *r);
    return;
  }
  Preturi pret, pret_mp;
  if (!conversie(db, p, false, pret) || !conversie(db, p, true, pret_mp)) {
    deschide_cursuri(zi, false);
    return;
  }
  afisare_ocupat(*this, true);
  if (const std::optional<RefuzPanou> r = lista_prea_lunga(p, OrdineListe::Modificare)) {
    afisare_ocupat(*this, false);
    refuza(*this, *r);
    return;
  }
  // The update and the pictures' new copies are one write; the old files go only after it.
  CopiiImagini copii;
  const RezultatScriere r = modifica_inregistrare(db, tabel, id, rand_modificare(p, fara_zerouri(pret), fara_zerouri(pret_mp)),
                                                  pas_imagini(*this, copii, true));
  db.close();
  if (scriere_esuata(*this, r, p, copii)) return;
  // Every picture the panel shows has its new copy: the offer's other files go.
  if (e_oferta()) sterge_imagini_nefolosite(cale_imagini, id, copii.copii);

  reincarca_ziua(*this, zi);
  platform::db::Recordset& zi_rs = Data4->recordset();
  const bool randuri = zi_rs.isOpen() && zi_rs.recordCount() > 0;
  if (randuri) zi_rs.findFirst({QStringLiteral("ID"), id, platform::db::Criterion::Equal});
  for (const char* m : {"xprel", "xxsterge", "xxrap"}) activeaza(*this, m, randuri);
  if (randuri) tranzactie_dupa_rand(*this);
  meniu_tabele(*this);
  afisare_ocupat(*this, false);
  show_tabel();
  Command2_Click();
  gggggggg->setVisible(true);
  DTPicker1->setFocus();
  StatusBar1->setPanelText(1, QString());
}
