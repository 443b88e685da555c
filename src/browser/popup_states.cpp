/*
 * Works out, without touching any widget, which pop-up items change and how, and returns them as a
 * map from item name to optional settings. stare_meniu_popup picks the rule set by procedure; the
 * helpers below write single settings into the map. A setting no rule writes stays empty, which
 * tells the caller to leave that property alone. Nothing is kept between calls, so the result
 * depends on the context alone.
 */
#include "browser/popup_states.h"

namespace {

const QString kNetraLaTranz = QStringLiteral("Netranzactionatã -> Tranzactionatã");
const QString kTranzLaNetra = QStringLiteral("Tranzactionatã -> Netranzactionatã");
const QString kCod = QStringLiteral(" cod ");

// The seven record items of the grid-1 pop-up, separators included.
const char* const kElementeTabel1[] = {"xpre2",          "xxxout3",       "xcor",       "xxoptranz",
                                       "xdeletelinie",   "xanulare_linie", "xxxnimic444"};

// Indexing creates the entry on first use, and a later write to the same setting replaces the
// earlier one; the rules below rely on both.
void arata(StareMeniu& s, const char* nume, bool vizibil) { s[QLatin1String(nume)].vizibil = vizibil; }
void activeaza(StareMeniu& s, const char* nume, bool activ) { s[QLatin1String(nume)].activ = activ; }
void titlu(StareMeniu& s, const char* nume, const QString& text) { s[QLatin1String(nume)].titlu = text; }

// The blocks run from general to specific and the last write wins, so reordering them changes the
// menu.
StareMeniu meniu_tabel1(const ContextMeniuPopup& c) {
  StareMeniu s;
  // Zero selected rows takes the same path as one; only a multiple selection hides everything, and
  // then no caption or enabled state is set.
  if (c.randuri_selectate > 1) {
    for (const char* n : kElementeTabel1) arata(s, n, false);
    return s;
  }
  for (const char* n : kElementeTabel1) arata(s, n, true);
  const bool oferte = c.tabel.toLower() == QLatin1String("vanzari");
  const QString tip = oferte ? QStringLiteral("ofertã") : QStringLiteral("cerere");
  if (c.corelatii) {
    // Cancel gets no caption here, so it keeps its last one.
    for (const char* n : {"xxoptranz", "xdeletelinie", "xanulare_linie"}) activeaza(s, n, false);
  } else {
    activeaza(s, "xxoptranz", true);
    activeaza(s, "xdeletelinie", true);
    if (c.are_randuri) {
      // The transacted test comes first: a transacted row that is also cancelled reads "Anulare".
      const bool reconsiderare = !c.rand_tranzactionat && c.rand_anulat;
      const QString actiune = reconsiderare ? QStringLiteral("Reconsiderare ") : QStringLiteral("Anulare ");
      titlu(s, "xanulare_linie", titlu_cu_cod(actiune + tip, kCod, c.cod));
      if (c.rand_tranzactionat) {
        activeaza(s, "xanulare_linie", false);
        activeaza(s, "xdeletelinie", false);
      }
    }
    // Runs after the row tests: for a transacted row in this view, cancel ends enabled while
    // delete stays disabled.
    if (c.netranzactionate) {
      activeaza(s, "xanulare_linie", true);
      titlu(s, "xxoptranz", kNetraLaTranz);
    } else {
      titlu(s, "xxoptranz", kTranzLaNetra);
    }
  }
  // xanulare_linie is left out, so a cancelled row can still be reconsidered.
  if (c.anulate)
    for (const char* n : {"xxoptranz", "xdeletelinie", "xcor"}) activeaza(s, n, false);
  // Has the last word on xxoptranz, enabling it again even if the correlation or cancelled rules
  // disabled it.
  if (c.tranzactionate_ales) {
    activeaza(s, "xxoptranz", true);
    activeaza(s, "xdeletelinie", false);
    activeaza(s, "xcor", false);
    titlu(s, "xxoptranz", kTranzLaNetra);
  }
  if (c.are_randuri) {
    // The delete caption names offers only for the table spelt exactly "vanzari".
    const QString sterge = c.tabel == QLatin1String("vanzari") ? QStringLiteral("Sterge ofertã")
                                                               : QStringLiteral("Sterge cerere");
    titlu(s, "xdeletelinie", titlu_cu_cod(sterge, kCod, c.cod));
    titlu(s, "xcor", titlu_cu_cod(QStringLiteral("Corelatii"), QStringLiteral(" pentru codul "), c.cod));
  }
  return s;
}

// Sets visibility and captions only, never the enabled state. With tabel "cumparari" and code
// "12A", x2_anulare reads "Anulare ofertã cod 12A"; the kind brings its own leading space.
StareMeniu meniu_tabel2(const ContextMeniuPopup& c) {
  StareMeniu s;
  const char* const elemente[] = {"x2_anulare", "xxx2_tranz__x", "xxx2_ster_x", "w1w1"};
  const bool vizibile = c.randuri_selectate <= 1;
  for (const char* n : elemente) arata(s, n, vizibile);
  if (!vizibile) return s;
  // Grid 2 holds the other table: offers while grid 1 shows requests.
  const QString tip = c.tabel.toLower() == QLatin1String("cumparari") ? QStringLiteral(" ofertã")
                                                                      : QStringLiteral(" cerere");
  titlu(s, "x2_anulare", titlu_cu_cod(QStringLiteral("Anulare") + tip, kCod, c.cod));
  titlu(s, "xxx2_tranz__x", titlu_cu_cod(QStringLiteral("Tranzactionare") + tip, kCod, c.cod));
  titlu(s, "xxx2_ster_x", titlu_cu_cod(QStringLiteral("Stergere") + tip, kCod, c.cod));
  return s;
}

}  // namespace

QString titlu_cu_cod(const QString& scurt, const QString& legatura, const QString& cod) {
  return cod.isEmpty() ? scurt : scurt + legatura + cod;
}

StareMeniu stare_meniu_popup(ProceduraMeniu procedura, const ContextMeniuPopup& c) {
  switch (procedura) {
    case ProceduraMeniu::RandTabel1:
      return meniu_tabel1(c);
    case ProceduraMeniu::RandTabel2:
      return meniu_tabel2(c);
    case ProceduraMeniu::Cont: {
      // The login keeps the account in small letters; the commands refuse it themselves.
      StareMeniu s;
      // An exact, case-sensitive match: an empty account counts as a full one and shows the items.
      const bool vizibil = c.cont != QLatin1String("user");
      for (const char* n : {"xpre2", "xxxout3", "xxoptranz", "xdeletelinie", "xanulare_linie", "xxxnimic444"})
        arata(s, n, vizibil);
      return s;
    }
    case ProceduraMeniu::BazaDate: {
      StareMeniu s;
      // On the current database the map stays empty, so visibility is left as it was rather than
      // switched on.
      if (!c.baza_curenta)
        for (const char* n : kElementeTabel1) arata(s, n, false);
      return s;
    }
  }
  return {};
}
