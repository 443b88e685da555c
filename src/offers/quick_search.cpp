// Form1: the quick search of the current table by the fields of the entry panel. The
// panel's controls are read by their names; the condition and the captions come from
// search/quick_search.h, with every typed value bound.
#include <QPlainTextEdit>

#include "data/database_failure.h"
#include "data/location.h"
#include "data/program_state.h"
#include "offers/offers_window.h"
#include "platform/msgbox.h"
#include "search/quick_search.h"
#include "platform/ui/keyboard_after_command.h"

using namespace platform::ui;
namespace ui = platform::ui;

namespace {

// The text of a panel box: a one-line box, a multi-line one or an editable combo.
QString text_camp(const Form1& f, const QString& nume) {
  if (auto* t = ui::findControl<TextBox>(&f, nume)) return t->text();
  if (auto* t = ui::findControl<MultiLineTextBox>(&f, nume)) return t->text();
  if (auto* c = ui::findControl<ComboBox>(&f, nume)) return c->text();
  return {};
}

ListaCriteriu elemente_lista(const ListBox* lista) {
  ListaCriteriu l;
  if (lista == nullptr) return l;
  for (int i = 0; i < lista->listCount(); ++i) l.append({lista->list(i), lista->isChecked(i)});
  return l;
}

bool bifat(const Form1& f, const QString& nume, QString* legenda = nullptr) {
  const CheckBox* c = ui::findControl<CheckBox>(&f, nume);
  if (c && legenda && !c->text().isEmpty()) *legenda = c->text();
  return c && c->value() == 1;
}

// The panel as the search reads it.
PanouCautareRapida panou(const Form1& f) {
  PanouCautareRapida p;
  p.DTPicker1 = f.DTPicker1->value();
  for (int i : {0, 1, 10, 14, 17, 18, 20, 21, 23, 26}) p.txtFields[i] = text_camp(f, arrayName("txtFields", i));
  for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9}) p.List1[i] = elemente_lista(f.List1[i]);
  p.cod = text_camp(f, QStringLiteral("Combo1(2)"));
  p.agent = text_camp(f, QStringLiteral("Combo1(8)"));
  p.moneda = text_camp(f, QStringLiteral("Combo2"));
  p.etaj_intermediar = bifat(f, QStringLiteral("Check3"));
  p.anulare = bifat(f, QStringLiteral("Check1(12)"), &p.legenda_anulare);
  p.tranzactionare = bifat(f, QStringLiteral("Check1(13)"), &p.legenda_tranzactionare);
  return p;
}

}  // namespace

void Form1::xxx2cautare_Click() { cauta_in_db(); }  // "Cautare"

void Form1::cauta_in_db() {
  caption_cauta.clear();
  const CautareRapidaSql r = conditii_cautare_rapida(panou(*this));
  if (r.refuz) {
    if (QWidget* w = ui::findControl<QWidget>(this, r.refuz->control)) ui::leaveKeyboardAt(w);
    platform::MsgBox(r.refuz->mesaj, platform::vbCritical, QString::fromLatin1(kTitluRefuz));
    return;
  }
  caption_cauta = r.caption_cauta;
  // The phone criterion leaves the focus in the land surface box when that box is shown.
  if (!numere_telefon(text_camp(*this, QStringLiteral("txtFields(1)"))).isEmpty())
    if (QWidget* w = ui::findControl<QWidget>(this, QStringLiteral("txtFields(2)")); w && w->isVisibleTo(this))
      ui::leaveKeyboardAt(w);
  const QString criterii = text_criterii_cautare_rapida(caption_cauta, tabel_intrare_date);
  const bool toate = r.conditii.isEmpty();
  if (toate && platform::MsgBox(QStringLiteral("Nu existã nici un criteriu selectat! Doriti afisarea tuturor "
                                               "înregistrãrilor?"),
                                platform::vbYesNo, QStringLiteral("STOP")) != platform::vbYes)
    return;
  // Only the two tables of the entry panel can be searched.
  const std::optional<BoundSql> fraza = fraza_cautare_rapida(tabel_intrare_date, r.conditii);
  if (!fraza) return;

  TDBGrid1->setVisible(false);
  Frame8->setVisible(true);
  Frame8->repaint();
  my_sql_4 = *fraza;
  Data4->setDatabaseName(cale_baza_date);
  Data4->setConnect(kConectareDao);
  const bool incarcat = baga_bmp_in_col_si_sort_tabel_cautare(my_sql_4);
  platform::db::Recordset& rs = Data4->recordset();
  const qlonglong n = incarcat && rs.isOpen() ? rs.recordCount() : 0;
  // A failed query shows no rows and no count: its caption names only the criteria.
  TDBGrid1->setCaption(incarcat ? titlu_cautare_rapida(criterii, toate, tabel_intrare_date, n)
                                : (toate ? QString() : criterii.left(255)));
  if (n != 0) rs.moveFirst();
  for (const char* nume : {"xprel", "xxrap", "xxsterge"})
    if (MenuItem* m = findMenuItem(QLatin1String(nume))) m->setEnabled(n != 0);
  autofit_tabel();
  Frame8->setVisible(false);
  show_tabel();
  if (!incarcat) raporteaza_citire_esuata(Data4->lastError());
}
