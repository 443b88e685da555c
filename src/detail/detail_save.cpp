// The save of the record detail window: the same checks, stored forms and update as the
// offers window's "Modificare" (data/record_store.h), with the detail window's question,
// list limits and focus rules.
#include <QLineEdit>

#include "data/access_rights.h"
#include "data/database_failure.h"
#include "data/id_numbering.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/record_store.h"
#include "detail/detail_window.h"
#include "images/picture_files.h"
#include "images/picture_strip.h"
#include "platform/db/database.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/keyboard_after_command.h"

namespace ui = platform::ui;
using platform::MsgBox;

namespace {

const QString kStop = QStringLiteral("STOP");

void focalizeaza(ui::Form& f, const QString& control) {
  if (QWidget* w = ui::findControl<QWidget>(&f, control)) ui::leaveKeyboardAt(w);
}

QString intrebare_text(const IntrebareSalvare& i) {
  const QString tip = i.oferta ? QStringLiteral("ofertei") : QStringLiteral("cererii");
  if (!i.cod.isEmpty()) return QStringLiteral("Confirmati modificarea ") + tip + QStringLiteral(" cu codul '") + i.cod + "'?";
  if (!i.client.isEmpty())
    return QStringLiteral("Confirmati modificarea ") + tip + QStringLiteral(" clientului '") + i.client + "'?";
  return QStringLiteral("Confirmati modificarea ") + tip + QStringLiteral(" selectate?");
}

}  // namespace

bool salveaza_inregistrarea(ui::Form& f, PictureStrip* imagini, qlonglong id, const QString& tabel,
                            const IntrebareSalvare& intrebare, const std::vector<QVariant>* incarcat) {
  if (!conexiune_stabilita()) return false;
  if (!este_admin()) {
    MsgBox(QString::fromUtf8("Contul de 'user' nu permite modificarea bazei de date!"), platform::vbCritical, kStop);
    return false;
  }
  if (MsgBox(intrebare_text(intrebare), platform::vbYesNo, QStringLiteral("INFO")) != platform::vbYes) return false;
  const PanouInregistrare p = citeste_panou(&f);
  platform::db::Database db;
  if (!deschide_bd(db)) {
    raporteaza_citire_esuata(db.lastError());
    return false;
  }
  if (const std::optional<RefuzPanou> r = refuz_inainte_de_scriere(db, p, Salvator::Detaliu, tabel, id)) {
    arata_refuz(&f, *r);
    return false;
  }
  // A missing rate stops the save with the focus in the box it concerns; no other window.
  Preturi pret[2];
  for (bool mp : {false, true}) {
    const ConversiePanou c = conversie_panou(db, p, mp);
    if (c.reusita) {
      // An amount the user did not touch keeps its three stored values.
      const std::optional<Preturi> pastrat = incarcat ? pret_neschimbat(p, *incarcat, mp) : std::nullopt;
      pret[mp] = pastrat.value_or(fara_zerouri(c.preturi));
      continue;
    }
    spune_esec_conversie(c, false);
    focalizeaza(f, mp ? QStringLiteral("txtFields(3)") : QStringLiteral("txtFields(23)"));
    return false;
  }
  if (const std::optional<RefuzPanou> r = lista_prea_lunga(p, Salvator::Detaliu)) {
    arata_refuz(&f, *r);
    return false;
  }
  const bool oferta = tabel.toLower() == QLatin1String("vanzari");
  if (oferta && imagini) inainte_de_scriere(cale_imagini);
  CopiiImagini copii;
  // Written only while the stored row is the one loaded: another workstation's change
  // since then is never overwritten.
  const RezultatScriere r = modifica_inregistrare(
      db, tabel, id, rand_modificare(p, pret[0], pret[1], incarcat),
      [&](qlonglong) {
        return !oferta || imagini == nullptr ||
               copiaza_pentru_scriere(cale_imagini, id, imagini->cai_sursa(), true, copii);
      },
      incarcat);
  db.close();
  switch (r.stare) {
    case RezultatScriere::Scris: break;
    case RezultatScriere::CodFolosit:
      sterge_copii(copii);
      MsgBox(mesaj_cod_folosit(p.cod, r.data_cod), platform::vbInformation, QStringLiteral("INFO"));
      focalizeaza(f, QStringLiteral("Combo1(2)"));
      return false;
    case RezultatScriere::Lipsa:
      raporteaza_scriere_esuata({platform::db::kNoCurrentRecord, QStringLiteral("the row is no longer there")});
      return false;
    case RezultatScriere::Schimbat:
      MsgBox(kMesajRandSchimbat, platform::vbExclamation, kStop);
      if (auto* detaliu = qobject_cast<Form7*>(&f)) detaliu->reincarca_inregistrarea();
      return false;
    case RezultatScriere::PasRefuzat:
      sterge_copii(copii);
      MsgBox(mesaj_imagine_necopiata(copii), platform::vbCritical, kStop);
      return false;
    case RezultatScriere::IduriEpuizate:  // an add's: a modification hands out no ID
      MsgBox(mesaj_iduri_epuizate(tabel), platform::vbCritical, kStop);
      return false;
    case RezultatScriere::Esec:
      sterge_copii(copii);
      raporteaza_scriere_esuata(r.eroare);
      return false;
  }
  // The pictures shown are kept (new ones copied after them); of the files the window was
  // filled with, those it no longer shows go. Another workstation's pictures, added since,
  // stay.
  if (oferta && imagini) sterge_imagini_renuntate(cale_imagini, id, imagini->fisiere_incarcate(), copii.copii);
  return true;
}
