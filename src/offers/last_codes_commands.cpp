// Form1: the two ways the last-codes window Form6 is filled and shown, both with the code
// box Combo1(2) as the current field (index_lista_editata): "Operatii speciale"
// (xxopspec_Click, F1 in the code box), the newest code of each ticked property kind and
// room count, and toolbar button 8 (lista_valori_camp), the newest record of every kind.
// The kinds and rooms are bound values; the table is one of the two of offers and requests.
#include "data/database_failure.h"
#include "data/field_input_rules.h"
#include "data/location.h"
#include "data/lookup_lists.h"
#include "data/program_state.h"
#include "lists/list_rules.h"
#include "offers/last_codes_window.h"
#include "offers/offers_window.h"
#include "platform/db/database.h"
#include "platform/format.h"
#include "platform/msgbox.h"

namespace ui = platform::ui;

namespace {

// The table of the entry panel as SQL names it; empty for none.
QString tabel_panou() {
  if (tabel_intrare_date == QLatin1String("vanzari")) return QStringLiteral("vanzari");
  if (tabel_intrare_date == QLatin1String("cumparari")) return QStringLiteral("cumparari");
  return QString();
}

QStringList elemente(const ui::ListBox* lista, bool doarBifate) {
  QStringList r;
  for (int i = 0; i < lista->listCount(); ++i)
    if (!doarBifate || lista->isChecked(i)) r << lista->list(i);
  return r;
}


// Form6 emptied down to its headings.
Form6& ultimele_coduri_goale() {
  Form6& f = ui::form<Form6>();
  f.MSHFlexGrid1->setRows(1);
  return f;
}

}  // namespace

void Form1::xxopspec_Click() {  // "Operatii speciale"
  if (index_lista_editata != kIndexCasetaCod) {
    // Another field: its lookup-list editor, as F1 in that field opens it.
    QString tabel = tabel_lista_f1(index_lista_editata);
    if (tabel.isEmpty()) tabel = tabel_caseta_f1(index_lista_editata);
    if (!tabel.isEmpty()) accesare_lista(tabel);
    return;
  }
  const QString tabel = tabel_panou();
  if (tabel.isEmpty()) return;
  const QStringList imobile = elemente(List1[5], true);
  if (imobile.isEmpty()) {
    StatusBar1->setPanelText(2, QString());
    platform::MsgBox(QStringLiteral("Nu este selectat nici un imobil!"), platform::vbCritical, QStringLiteral("STOP"));
    return;
  }
  platform::db::Database db;
  if (!deschide_bd(db)) {
    raporteaza_citire_esuata(db.lastError());
    return;
  }
  const QStringList camere = elemente(List1[8], true);
  struct Rand {
    QString imobil, cod;
  };
  std::vector<Rand> randuri;
  // The code of the newest record of the kind (and the rooms) that has one.
  const auto ultimul_cod = [&](const QString& k, const QString* r) -> std::optional<QVariant> {
    const QString sql = QStringLiteral("select top 1 cod from ") + tabel + QStringLiteral(" where imobil = ?") +
                        (r ? QStringLiteral(" and camere = ?") : QString()) +
                        QStringLiteral(" and len(cod) <> 0 order by id desc");
    QVariantList valori{item_lista(k)};
    if (r) valori << item_lista(*r);
    platform::db::Recordset rs = db.openRecordset(sql, valori);
    if (!rs.isOpen()) return std::nullopt;
    return rs.eof() ? QVariant() : rs.value(0);
  };
  for (const QString& k : imobile) {
    const bool apartament = k.toLower() == QLatin1String("apartament");
    if (camere.isEmpty()) {
      const std::optional<QVariant> cod = ultimul_cod(k, nullptr);
      if (!cod) return raporteaza_citire_esuata(db.lastError());
      randuri.push_back({k, cod->toString()});
      continue;
    }
    for (const QString& r : camere) {
      const std::optional<QVariant> cod = ultimul_cod(k, apartament ? &r : nullptr);
      if (!cod) return raporteaza_citire_esuata(db.lastError());
      if (cod->isNull()) continue;  // no row found: no grid row
      const QString eticheta =
          apartament ? k + u' ' + r + (platform::Val(r) == 1 ? QStringLiteral(" camerã") : QStringLiteral(" camere")) : k;
      randuri.push_back({eticheta, cod->toString()});
    }
  }
  Form6& f = ultimele_coduri_goale();
  for (const Rand& r : randuri) f.MSHFlexGrid1->addItem(r.imobil + u'\t' + r.cod);
  setEnabled(false);  // until the last-codes window is left
  f.show();
}

void Form1::lista_valori_camp() {
  if (index_lista_editata != kIndexCasetaCod) return;
  const QString tabel = tabel_panou();
  if (tabel.isEmpty()) return;
  platform::db::Database db;
  if (!deschide_bd(db)) {
    raporteaza_citire_esuata(db.lastError());
    return;
  }
  QStringList randuri;
  for (const QString& k : elemente(List1[5], false)) {
    platform::db::Recordset rs = db.openRecordset(
        QStringLiteral("select top 1 cod from ") + tabel + QStringLiteral(" where imobil = ? order by id desc"),
        {item_lista(k)});
    if (!rs.isOpen()) return raporteaza_citire_esuata(db.lastError());
    randuri << k + u'\t' + (rs.eof() ? QString() : rs.value(0).toString());
  }
  Form6& f = ultimele_coduri_goale();
  for (const QString& r : randuri) f.MSHFlexGrid1->addItem(r);
  f.show();
}
