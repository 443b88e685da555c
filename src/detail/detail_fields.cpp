// Form7's own side of the field set: the right click's height of the location lists, and
// the window's layout (the columns by screen width at loading, the fit to the window's
// width on every Resize) applied from the twips computed in detail_layout.cpp.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "detail/detail_layout.h"
#include "detail/detail_window.h"
#include "data/lookup_lists.h"
#include "data/program_state.h"
#include "platform/ui/geometry.h"
#include "platform/ui/menu.h"
#include "platform/units.h"

namespace ui = platform::ui;

double inaltime_clic_dreapta_detaliu(int index, int elemente, double dupaCadru) {
  if (index != 0 && index != 1 && index != 3 && index != 4) return dupaCadru;
  const long long h = static_cast<long long>(elemente) * 288;
  // The product is a 16-bit number: a list too long for it keeps the frame's height.
  if (h > std::numeric_limits<int16_t>::max()) return dupaCadru;
  return static_cast<double>(h);
}

void Form7::meniu_campuri_predefinite() {
  xxxcamppred = addMenu(QStringLiteral("xxxcamppred"), QString::fromUtf8("&Câmpuri predefinite"));
  // One item per lookup list: the index of the field that shows it, the table.
  const struct {
    const char* name;
    const char* caption;
    int16_t index;
    const char* lista;
  } liste[] = {{"xxxopt", "1. Optiune", 9, "optiune"},         {"xxximo", "2. Imobil", 5, "imobil"},
               {"xxxjud", "3. Judet", 0, "judet"},             {"xxxloc", "4. Localitatea", 1, "localitatea"},
               {"xxxzon", "5. Zona", 3, "zona"},               {"xxxstra", "6. Strada", 4, "strada"},
               {"xxxcon", "7. Confort", 6, "confort"},         {"xxxstr", "8. Structura", 7, "structura"},
               {"xxxspa", "9. Tip spatiu", 10, "tip_spatiu"},  {"xxxter", "10. Tip teren", 2, "tip_teren"},
               {"xxxuti", "11. Utilitãti", 11, "utilitati"},   {"xxxinf", "12. Informatia", 12, "informatia"},
               {"xxxage", "13. Agentia", 50, "telefon"},       {"xxxagent", "14. Agent", 8, "agent"}};
  for (const auto& l : liste) {
    ui::MenuItem* item = xxxcamppred->addItem(QLatin1String(l.name), QString::fromUtf8(l.caption));
    const int16_t index = l.index;
    const QString lista = QLatin1String(l.lista);
    connect(item, &ui::MenuItem::Click, this, [index, lista] {
      index_lista_editata = index;
      accesare_lista(lista);
    });
  }
}

namespace {

// The controls of the layout, by name, as the window holds them now.
GeometriePanou citeste(Form7& f, const GeometriePanou& nume) {
  GeometriePanou g;
  for (const auto& [n, r] : nume) {
    QWidget* w = n == QLatin1String("Frame0") ? static_cast<QWidget*>(f.Frame0) : f.Campuri->control(n);
    g[n] = w ? Dreptunghi{ui::left(w), ui::top(w), ui::width(w), ui::height(w)} : r;
  }
  return g;
}

void aplica(Form7& f, const GeometriePanou& inainte, const GeometriePanou& dupa) {
  for (const auto& [n, r] : dupa) {
    const auto it = inainte.find(n);
    if (it != inainte.end() && it->second == r) continue;
    QWidget* w = n == QLatin1String("Frame0") ? static_cast<QWidget*>(f.Frame0) : f.Campuri->control(n);
    if (w) ui::move(w, r.left, r.top, r.width, r.height);
  }
}

// What a value becomes once set: whole pixels, so that controls the layout puts side by side
// (the floor, " / " and the levels) meet on the screen without overlapping.
double pixeli_intregi(double twips) { return platform::pixelsToTwipsX(platform::twipsToPixelsX(twips)); }

// Every name that either layout step reads or sets.
GeometriePanou nume_asezare() {
  GeometriePanou g = geometrie_initiala_detaliu();
  for (const char* n : {"DTPicker1", "txtFields(0)", "txtFields(1)", "List1(9)", "List1(5)", "Combo1(2)", "List1(0)",
                        "List1(1)", "List1(3)", "List1(4)", "txtFields(10)", "List1(6)", "List1(7)", "txtFields(17)",
                        "List1(8)", "txtFields(20)", "txtFields(21)", "txtFields(23)"})
    g[QLatin1String(n)] = {};
  for (const QString& n : campuri_coloana_dreapta_detaliu()) g[n] = {};
  for (const QString& n : campuri_frame4_detaliu()) g[n] = {};
  return g;
}

}  // namespace

void Form7::reasezare_obiecte_form1() {
  // The fonts and heights of the fields from the Optiune list; the frames by the layout.
  Campuri->reasezare(ui::screenWidth());
  const GeometriePanou inainte = citeste(*this, nume_asezare());
  GeometriePanou g = inainte;
  // This window's fields start at 1000 twips in the left and middle columns, at 1200 in
  // the right one.
  std::vector<QString> dreapta = campuri_coloana_dreapta_detaliu();
  for (const QString& n : campuri_frame4_detaliu()) dreapta.push_back(n);
  for (auto& [n, r] : g) {
    if (n.startsWith(QLatin1String("Frame")) || n == QLatin1String("Label1") || n == QLatin1String("txtFields(18)") ||
        n == QLatin1String("lblLabels(24)") || n == QLatin1String("txtFields(26)"))
      continue;
    r.left = std::find(dreapta.begin(), dreapta.end(), n) != dreapta.end() ? 1200 : 1000;
  }
  // Each currency chooser left of its price box, both on the row the window defines; the
  // heights stay those of the reference list.
  const GeometriePanou definit = geometrie_initiala_detaliu();
  for (const QString& n : alegeri_moneda_detaliu()) {
    const Dreptunghi& d = definit.at(n);
    g[n].top = d.top;
    if (n.startsWith(QLatin1String("Combo"))) g[n].left = d.left, g[n].width = d.width;
  }
  reasezare_detaliu(g, ui::screenWidth(), pixeli_intregi);
  // Each chooser as wide as its longest item ("<ORICE>") and its arrow need; its price
  // box starts after it, its right edge kept.
  for (const auto& [alegator, caseta] : {std::pair{"Combo2", "txtFields(23)"}, std::pair{"Combo3", "txtFields(3)"}}) {
    Dreptunghi& a = g[QLatin1String(alegator)];
    Dreptunghi& c = g[QLatin1String(caseta)];
    const QWidget* w = Campuri->control(QLatin1String(alegator));
    if (w == nullptr) continue;
    a.width = std::max(a.width, pixeli_intregi(platform::pixelsToTwipsX(w->sizeHint().width())));
    const double dreapta = c.left + c.width;
    c.left = std::max(c.left, pixeli_intregi(a.left + a.width + 45));
    c.width = std::max(0.0, dreapta - c.left);
  }
  aplica(*this, inainte, g);
  Campuri->ordine_tab();
  // Each field's caption ends before its field, which may start further left here than in
  // the entry panel.
  for (const CampInregistrare& c : campuri_inregistrare()) {
    const auto camp = g.find(c.control);
    QWidget* eticheta = c.eticheta.isEmpty() || c.eticheta == QLatin1String("Label1") ? nullptr
                                                                                      : Campuri->control(c.eticheta);
    if (camp == g.end() || eticheta == nullptr) continue;
    const double loc = camp->second.left - 15 - ui::left(eticheta);
    if (loc >= 0 && loc < ui::width(eticheta)) RecordFieldSet::eticheta_inainte_de(eticheta, camp->second.left);
  }
}

void Form7::Form_Resize() {
  if (!Campuri || !StatusBar1) return;
  const GeometriePanou inainte = citeste(*this, nume_asezare());
  GeometriePanou g = inainte;
  ButoaneDetaliu b;
  auto* c3 = ui::findControl<ui::CommandButton>(this, QStringLiteral("Command3"));
  auto* c4 = ui::findControl<ui::CommandButton>(this, QStringLiteral("Command4"));
  auto* c2 = ui::findControl<ui::CommandButton>(this, QStringLiteral("Command2"));
  if (c3) b.latimeModificare = ui::width(c3);
  if (c4) b.latimeStergere = ui::width(c4), b.inaltime = ui::height(c4);
  if (c2) b.latimeIesire = ui::width(c2);
  const AsezareRedimensionare r =
      redimensionare_detaliu(g, ui::width(this), ui::width(StatusBar1), ui::height(StatusBar1), b, pixeli_intregi);
  StatusBar1->setPanelWidth(1, r.panou1);
  if (r.panou2 >= 0) StatusBar1->setPanelWidth(2, r.panou2);
  aplica(*this, inainte, g);
  if (c3) ui::move(c3, r.stangaModificare, r.susButoane, ui::width(c3), ui::height(c3));
  if (c4) ui::move(c4, r.stangaStergere, r.susButoane, ui::width(c4), ui::height(c4));
  if (c2) ui::move(c2, r.stangaIesire, r.susButoane, ui::width(c2), ui::height(c2));
  // The height set here raises Resize again; the nested run finds the same height.
  if (ui::height(this) != r.inaltimeFereastra) ui::setHeight(this, r.inaltimeFereastra);
}
