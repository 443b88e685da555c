// The clauses of the criteria search: the range checks at the start, the value lists and
// the code, the ranges, the price, the day, the intermediate floor and the client texts.
#include "search/criteria_clauses.h"

#include <algorithm>
#include <functional>

#include "data/record_loading.h"
#include "data/record_store.h"
#include "platform/format.h"

namespace {

QString mesaj_fara_valoare(const QString& criteriu) {
  return QStringLiteral("Nu este introdusã nici o valoare pentru criteriul de cãutare '") + criteriu +
         QStringLiteral("'!");
}

QString mesaj_eronat(const QString& criteriu) {
  return QStringLiteral("Criteriul de cãutare pentru '") + criteriu + QStringLiteral("' este introdus eronat!");
}

QString nume_control(const char* array, int index) {
  return QString::fromLatin1(array) + u'(' + QString::number(index) + u')';
}

// ---------------------------------------------------------------------------------
// Value lists

// A value-list criterion: its check box, its list (a List3 index, or -1 for List2) and the
// three texts of its clause. itemTest is the text before the item's value, which closes
// with ")<>0 or ".
struct MembruLista {
  int criteriu;
  int lista;
  QString itemTest;
  QString inchidere;
  QString oriceItem;
};

// The column is read as the panel shows it (sql_lista): a value written without its
// brackets or with blanks holds the same items.
MembruLista generic(int criteriu, int lista) {
  const QString c = sql_lista("[" + legenda_criteriu(criteriu) + "]");
  return {criteriu, lista, "instr(" + c + ",", " or instr(" + c + ", '<ORICE>')<>0) and ", "len(" + c + ") <> 0 And "};
}

MembruLista propriu(int criteriu, int lista, const char* coloanaItem, const char* coloanaInchidere,
                    const char* coloanaOrice) {
  return {criteriu, lista, QStringLiteral("instr(%1,").arg(sql_lista(QLatin1String(coloanaItem))),
          QStringLiteral(" or instr(%1, '<ORICE>')<>0) and ").arg(sql_lista(QLatin1String(coloanaInchidere))),
          QStringLiteral("len(%1) <> 0 And ").arg(sql_lista(QLatin1String(coloanaOrice)))};
}

// ---------------------------------------------------------------------------------
// Ranges

enum class Citire { Simpla, Intreaga, Centi };

double citeste(Citire c, const QString& text) {
  switch (c) {
    case Citire::Simpla: return citire_simpla(text);
    case Citire::Intreaga: return citire_intreaga(text);
    case Citire::Centi: return citire_centi(text);
  }
  return 0;
}

struct MembruInterval {
  int criteriu;
  int de_la, pana_la;                       // Text4 indexes
  Citire citire;
  std::optional<Citire> verificare_ordine;  // none: the start checks cover the order
  bool focus_la_de_la;                      // the order refusal moves the focus to the from box
  QString mesaj_gol;
  QString mesaj_ordine;
  QString inceput;  // the clause up to the from-number
};

const MembruInterval& interval(int criteriu) {
  static const MembruInterval m[] = {
      {18, 14, 15, Citire::Intreaga, Citire::Intreaga, true, mesaj_fara_valoare("Nivel"), mesaj_eronat("Nivel"),
       "(nivele between "},
      {10, 6, 7, Citire::Simpla, std::nullopt, false, mesaj_fara_valoare("Suprafata"), QString(),
       "(Suprafata between "},
      {2, 0, 1, Citire::Simpla, Citire::Simpla, false, mesaj_fara_valoare("Suprafatã teren"),
       mesaj_eronat("Suprafatã teren"), "([Supr teren] between "},
      {12, 2, 3, Citire::Simpla, Citire::Simpla, false, mesaj_fara_valoare("Suprafatã spatiu"),
       mesaj_eronat("Suprafatã utilã a spatiului"), "([Supr utila] between "},
      {17, 12, 13, Citire::Intreaga, Citire::Intreaga, true, mesaj_fara_valoare("Etaj"), mesaj_eronat("Etaj"),
       "(Etaj between "},
      {11, 8, 9, Citire::Simpla, std::nullopt, false, mesaj_fara_valoare("Pret"), QString(), QString()},
  };
  for (const MembruInterval& x : m)
    if (x.criteriu == criteriu) return x;
  return m[0];
}

class Constructor {
 public:
  explicit Constructor(const CriteriiCautare& c) : c_(c) {}

  // Each step returns false when it refused the search.
  bool verificari_start();
  bool lista(const MembruLista& m);
  bool cod();
  bool interval(int criteriu);
  bool pret();
  bool data();
  bool etaj_intermediar();
  bool text_client(int criteriu);

  CriteriiSql rezultat() && {
    if (refuz_) return {BoundSql(), refuz_};
    return {std::move(text_), std::nullopt};
  }

 private:
  bool refuza(QString control, QString mesaj) {
    refuz_ = RefuzCautare{std::move(control), std::move(mesaj)};
    return false;
  }
  const ListaCriteriu& lista_de(int index) const { return index < 0 ? c_.List2 : c_.List3[index]; }
  QString nume_lista(int index) const { return index < 0 ? QStringLiteral("List2") : nume_control("List3", index); }
  // Steps 1 and 3 to 5 of a range: false when both boxes are empty; then the two bounds,
  // smallest first.
  bool limite(const MembruInterval& m, double& de_la, double& pana_la);
  // The bounds of a range member, then its clause: inceput + from + " and " + to + sfarsit.
  bool limite_in_clauza(const MembruInterval& m, const QString& inceput, const char* sfarsit);

  const CriteriiCautare& c_;
  BoundSql text_;
  std::optional<RefuzCautare> refuz_;
};

bool Constructor::verificari_start() {
  const QString& s1 = c_.Text4[6];
  const QString& s2 = c_.Text4[7];
  if (!s1.isEmpty() && !s2.isEmpty() && citire_simpla(s2) < citire_simpla(s1))
    return refuza(QStringLiteral("Text4(6)"), mesaj_eronat(QStringLiteral("Suprafatã")));
  const QString& p1 = c_.Text4[8];
  const QString& p2 = c_.Text4[9];
  if (!p1.isEmpty() && !p2.isEmpty() && citire_centi(p2) < citire_centi(p1))
    return refuza(QStringLiteral("Text4(8)"), mesaj_eronat(QStringLiteral("Pret")));
  return true;
}

bool Constructor::lista(const MembruLista& m) {
  if (!c_.bifat[m.criteriu]) return true;
  const ListaCriteriu& l = lista_de(m.lista);
  if (!l.isEmpty() && l[0].selectat) {
    text_.prepend(BoundSql(m.oriceItem));
    return true;
  }
  BoundSql iteme;
  for (qsizetype i = 1; i < l.size(); ++i) {
    if (!l[i].selectat) continue;
    iteme += m.itemTest;
    // The item as the panel compares it, without the blanks at its ends.
    iteme.bind(u'<' + l[i].text.trimmed() + u'>');
    iteme += ")<>0 or ";
  }
  if (iteme.isEmpty()) return refuza(nume_lista(m.lista), mesaj_fara_valoare(legenda_criteriu(m.criteriu)));
  iteme.chop(4);
  text_.prepend(BoundSql("(") + iteme + m.inchidere);
  return true;
}

bool Constructor::cod() {
  if (!c_.bifat[4]) return true;
  if (c_.Combo3.isEmpty()) return refuza(QStringLiteral("Combo3(0)"), mesaj_fara_valoare(legenda_criteriu(4)));
  // The code as the duplicate check compares it: without the blanks at either end.
  text_ += conditie_cod(c_.Combo3);
  text_ += " and ";
  return true;
}

bool Constructor::limite(const MembruInterval& m, double& de_la, double& pana_la) {
  const QString& f = c_.Text4[m.de_la];
  const QString& t = c_.Text4[m.pana_la];
  if (f.isEmpty() && t.isEmpty()) return refuza(nume_control("Text4", m.de_la), m.mesaj_gol);
  if (m.verificare_ordine && !f.isEmpty() && !t.isEmpty() &&
      citeste(*m.verificare_ordine, t) < citeste(*m.verificare_ordine, f))
    return refuza(m.focus_la_de_la ? nume_control("Text4", m.de_la) : QString(), m.mesaj_ordine);
  de_la = citeste(m.citire, f);
  pana_la = citeste(m.citire, t);
  // One bound alone stands for both; a from-bound typed as "0" means "up to".
  if (de_la == 0 && pana_la != 0) de_la = pana_la;
  if (pana_la == 0 && de_la != 0) pana_la = de_la;
  if (f == QLatin1String("0") && pana_la != 0) de_la = 0;
  if (t == QLatin1String("0") && de_la != 0) pana_la = 0;
  // A pair pasted backwards (the price's start check compares hundredths only) still
  // searches between its two bounds.
  if (pana_la < de_la) std::swap(de_la, pana_la);
  return true;
}

bool Constructor::limite_in_clauza(const MembruInterval& m, const QString& inceput, const char* sfarsit) {
  double de_la = 0, pana_la = 0;
  if (!limite(m, de_la, pana_la)) return false;
  text_ += inceput;
  text_.bind(de_la);
  text_ += " and ";
  text_.bind(pana_la);
  text_ += sfarsit;
  return true;
}

bool Constructor::interval(int criteriu) {
  if (!c_.bifat[criteriu]) return true;
  const MembruInterval& m = ::interval(criteriu);
  return limite_in_clauza(m, m.inceput, ") and ");
}

bool Constructor::pret() {
  if (!c_.bifat[11]) return true;
  const QString moneda = text_moneda(c_.Combo2);
  if (moneda.isEmpty()) return refuza(QStringLiteral("Combo2"), QStringLiteral("Nu existã nici o monedã selectatã!"));
  return limite_in_clauza(::interval(11), "(([" + moneda + "] between ", ") or usd=-1) And ");
}

bool Constructor::data() {
  if (!c_.bifat[21]) return true;
  // The day as the short date, which DateValue reads back as the same day; a picker without
  // a day binds Null and matches nothing.
  text_ += "data = DateValue(";
  text_.bind(c_.DTPicker1.isValid() ? QVariant(platform::shortDate(c_.DTPicker1)) : QVariant());
  text_ += ") and ";
  return true;
}

bool Constructor::etaj_intermediar() {
  if (!c_.bifat[22]) return true;
  text_ += "((ETAJ = -1 or (etaj between 1 and nivele-1) and etaj<>0 and etaj<>nivele)) and ";
  return true;
}

bool Constructor::text_client(int criteriu) {
  if (!c_.bifat[criteriu]) return true;
  const QString& text = c_.Text0[criteriu];
  const QString legenda = legenda_criteriu(criteriu);
  if (text.isEmpty()) return refuza(nume_control("Text0", criteriu), mesaj_fara_valoare(legenda));
  text_ += "(instr([" + legenda + "], ";
  text_.bind(text);
  text_ += ")<>0) and ";
  return true;
}

}  // namespace

double citire_simpla(const QString& text) { return platform::Val(text); }

double citire_intreaga(const QString& text) {
  return text.isEmpty() ? 0 : platform::Val(platform::Format(platform::Val(text), QStringLiteral("###")));
}

double citire_centi(const QString& text) {
  return text.isEmpty() ? 0 : platform::Val(platform::Format(platform::Val(text), QStringLiteral("###.##")));
}

CriteriiSql text_criterii(const CriteriiCautare& c) {
  Constructor k(c);
  // The run order; the first refusal ends the search.
  const std::function<bool()> pasi[] = {
      [&] { return k.verificari_start(); },
      [&] { return k.lista(generic(3, 9)); },    // Optiune
      [&] { return k.lista(generic(5, 1)); },    // Zona
      [&] { return k.lista(generic(8, 4)); },    // Strada
      [&] { return k.lista(generic(9, 6)); },    // Imobil
      [&] { return k.lista(propriu(24, -1, "[utilitati]", "[utilitati]", "[utilitati]")); },
      [&] { return k.lista(generic(6, 2)); },    // Localitatea
      [&] { return k.lista(generic(7, 3)); },    // Judet
      [&] { return k.cod(); },
      [&] { return k.lista(generic(19, 7)); },   // Confort
      [&] { return k.lista(generic(20, 8)); },   // Structura
      [&] { return k.lista(generic(26, 10)); },  // Tip teren
      [&] { return k.lista(generic(16, 11)); },  // Camere
      [&] { return k.interval(18); },            // Nivel
      [&] { return k.interval(10); },            // Suprafata
      [&] { return k.interval(2); },             // Supr teren
      [&] { return k.interval(12); },            // Supr spatiu
      [&] { return k.lista(propriu(45, 22, "agent", "agent", "[agent]")); },
      [&] { return k.lista(propriu(46, 20, "agentia", "[agentia]", "[agentia]")); },
      [&] { return k.lista(propriu(47, 21, "[informatia]", "[informatia]", "[informatia]")); },
      [&] { return k.interval(17); },            // Etaj
      [&] { return k.pret(); },
      [&] { return k.data(); },
      [&] { return k.lista(generic(23, 5)); },   // Tip spatiu
      [&] { return k.etaj_intermediar(); },
      [&] { return k.text_client(0); },
      [&] { return k.text_client(1); },
  };
  for (const auto& pas : pasi)
    if (!pas()) break;
  return std::move(k).rezultat();
}
