// Form3, the pick-lists of the other windows: after the editor stored a change, the value
// is put into or taken out of the lists of the edited lookup list in the entry panel of
// Form1, the detail window Form7 and the criteria panel of Form2, reached by their control
// names. A rename is a removal of the old value followed by an addition of the new one.
//
// The lists are sorted without regard to case (the text collation of the database, as the
// first login fills them); the list boxes keep "<ORICE>" as item 0. Values are compared
// without regard to case, over the whole text. A window that is not loaded is skipped.
#include "data/location.h"
#include "data/lookup_lists.h"
#include "data/program_state.h"
#include "data/record_field_set.h"
#include "browser/browser_window.h"
#include "detail/detail_window.h"
#include "lists/list_editor_window.h"
#include "lists/list_rules.h"
#include "offers/offers_window.h"
#include "platform/db/data_control.h"
#include "platform/db/jet_sql.h"

namespace ui = platform::ui;

namespace {

// The pick-lists of one lookup list: the control of Form1 and Form7 (a list box, or for
// the agents and agencies a combo box) and the one of Form2.
struct ListeAlese {
  QString intrare;  // "List1(3)", "Combo1(8)"
  QString criterii;  // "List3(1)", "List2"
  bool combo = false;
};

std::optional<ListeAlese> listeAlese(const QString& lista) {
  struct Rand {
    const char* lista;
    const char* intrare;
    const char* criterii;
  };
  static const Rand randuri[] = {
      {"judet", "List1(0)", "List3(3)"},        {"localitatea", "List1(1)", "List3(2)"},
      {"tip_teren", "List1(2)", "List3(10)"},   {"zona", "List1(3)", "List3(1)"},
      {"strada", "List1(4)", "List3(4)"},       {"imobil", "List1(5)", "List3(6)"},
      {"confort", "List1(6)", "List3(7)"},      {"structura", "List1(7)", "List3(8)"},
      {"optiune", "List1(9)", "List3(9)"},      {"tip_spatiu", "List1(10)", "List3(5)"},
      {"utilitati", "List1(11)", "List2"},      {"informatia", "List1(12)", "List3(21)"},
      {"agent", "Combo1(8)", "List3(22)"},      {"telefon", "Combo1(50)", "List3(20)"},
  };
  for (const Rand& r : randuri)
    if (lista.compare(QLatin1String(r.lista), Qt::CaseInsensitive) == 0)
      return ListeAlese{QLatin1String(r.intrare), QLatin1String(r.criterii), QLatin1String(r.intrare).startsWith(QLatin1String("Combo"))};
  return std::nullopt;
}

template <class W, class F>
W* controlIn(const QString& nume) {
  return ui::isLoaded<F>() ? ui::control<W>(&ui::form<F>(), nume) : nullptr;
}

bool egale(const QString& a, const QString& b) { return platform::db::compareText(a, b) == 0; }

// The first item equal to the value, or -1.
template <class L>
int gaseste(const L* l, const QString& v) {
  if (!l) return -1;
  for (int i = 0; i < l->count(); ++i)
    if (egale(l->list(i), v)) return i;
  return -1;
}

// Where a value goes in a sorted list: before the first item after it (after "<ORICE>"
// in the list boxes).
template <class L>
int locSortat(const L* l, const QString& v, int primul) {
  int i = primul;
  while (i < l->count() && platform::db::compareText(l->list(i), v) <= 0) ++i;
  return i;
}

// Puts the value at its sorted place unless the list holds it; its position either way.
int adaugaSortat(ui::ListBox* l, const QString& v) {
  if (!l) return -1;
  if (const int p = gaseste(l, v); p >= 0) {
    // A value a loaded record brought into the list is now the lookup list's own.
    l->item(p)->setData(RecordFieldSet::kValoareInregistrare, QVariant());
    return p;
  }
  const int primul = l->count() > 0 && l->list(0) == kOrice ? 1 : 0;
  const int p = locSortat(l, v, primul);
  l->insertItem(p, v);
  return p;
}

int adaugaSortat(ui::ComboBox* c, const QString& v) {
  if (!c) return -1;
  if (const int p = gaseste(c, v); p >= 0) {
    c->setItemData(p, QVariant(), RecordFieldSet::kValoareInregistrare);
    return p;
  }
  const int p = locSortat(c, v, 0);
  // The box's text and current item stay (an empty box would take the first item).
  const QSignalBlocker block(c);
  const int curent = c->currentIndex();
  const QString text = c->currentText();
  c->insertItem(p, v);
  if (curent < 0 && c->currentIndex() >= 0) {
    c->setCurrentIndex(-1);
    if (c->isEditable()) c->setEditText(text);
  }
  return p;
}

void scoate(ui::ListBox* l, const QString& v) {
  if (const int p = gaseste(l, v); p >= 0) l->removeItem(p);
}

void scoate(ui::ComboBox* c, const QString& v) {
  if (const int p = gaseste(c, v); p >= 0) c->removeItem(p);
}

}  // namespace

void Form3::add_noile_inreg(const QString& valoare) {
  const auto liste = listeAlese(lista_curenta);
  if (!liste) return;
  if (!liste->combo) {
    auto* l1 = controlIn<ui::ListBox, Form1>(liste->intrare);
    auto* l7 = controlIn<ui::ListBox, Form7>(liste->intrare);
    const int p1 = adaugaSortat(l1, valoare);
    const int p7 = adaugaSortat(l7, valoare);
    for (ui::ListBox* l : {l1, l7})
      if (l) l->setListIndex(-1);
    // The new value is the current item of the list of each window that is shown.
    if (l1 && ui::form<Form1>().visible()) l1->setListIndex(p1);
    if (l7 && ui::form<Form7>().visible()) l7->setListIndex(p7);
    if (auto* l2 = controlIn<ui::ListBox, Form2>(liste->criterii)) {
      adaugaSortat(l2, valoare);
      l2->setListIndex(-1);
    }
    return;
  }
  adaugaSortat(controlIn<ui::ComboBox, Form1>(liste->intrare), valoare);
  adaugaSortat(controlIn<ui::ComboBox, Form7>(liste->intrare), valoare);
  if (auto* l2 = controlIn<ui::ListBox, Form2>(liste->criterii)) {
    const bool nou = gaseste(l2, valoare) < 0;
    adaugaSortat(l2, valoare);
    // The agents' list loses its current item; the agencies' keeps it.
    if (nou && !este_lista_agentii(lista_curenta)) l2->setListIndex(-1);
  }
}

void Form3::del_noile_inreg1(const QString& valoare) {
  const auto liste = listeAlese(lista_curenta);
  if (!liste) return;
  auto* l2 = controlIn<ui::ListBox, Form2>(liste->criterii);
  if (!liste->combo) {
    // The criteria panel's list decides: a value it does not hold is removed nowhere.
    if (ui::isLoaded<Form2>() && gaseste(l2, valoare) < 0) return;
    scoate(controlIn<ui::ListBox, Form1>(liste->intrare), valoare);
    scoate(controlIn<ui::ListBox, Form7>(liste->intrare), valoare);
    scoate(l2, valoare);
    return;
  }
  if (este_lista_agentii(lista_curenta)) {
    // An agency stays listed while a phone row still names it; when that cannot be
    // asked, every list stays as it is.
    Data4x->setDatabaseName(cale_baza_date);
    Data4x->setConnect(kConectareDao);
    Data4x->setRecordSource(QStringLiteral("select agentia from telefon where agentia = ?"), {valoare});
    const bool citit = Data4x->refresh();
    const bool numita = !citit || Data4x->recordset().recordCount() > 0;
    Data4x->close();
    if (numita) return;
  }
  scoate(l2, valoare);
  auto* c1 = controlIn<ui::ComboBox, Form1>(liste->intrare);
  if (ui::isLoaded<Form1>() && gaseste(c1, valoare) < 0) return;
  scoate(c1, valoare);
  scoate(controlIn<ui::ComboBox, Form7>(liste->intrare), valoare);
}
