// The quick search of the offers/requests window: the fragment of each filled field of the
// entry panel, in the fixed order, with the label of each for the grid caption.
#include "search/quick_search.h"

#include <QRegularExpression>
#include <cmath>

#include "data/price_conversion.h"
#include "data/record_loading.h"
#include "data/record_store.h"
#include "platform/format.h"

namespace {

// A whole value binds as an integer, so the statement reads "etaj = 3".
QVariant valoare_numar(double v) {
  // The 1e15 limit keeps the cast inside the range of qlonglong, where a double still holds whole
  // numbers exactly; it also keeps infinity out. 3.0 becomes 3, while 2.5 stays a double.
  if (v == std::trunc(v) && std::fabs(v) < 1e15) return QVariant(static_cast<qlonglong>(v));
  return QVariant(v);
}

// Gathers the conditions and the caption side by side in r_. Every fragment added ends in " and "
// and every label in "/", so pieces can be appended in any number without checking for neighbours;
// fraza_cautare_rapida drops the last " and ", text_criterii_cautare_rapida the last "/". It keeps
// a reference to the panel snapshot, which must outlive it.
class Constructor {
 public:
  explicit Constructor(const PanouCautareRapida& p) : p_(p) {}

  QString text(int i) const {
    const auto it = p_.txtFields.find(i);
    return it == p_.txtFields.end() ? QString() : it->second;
  }

  void adauga(const BoundSql& fragment, const QString& eticheta) {
    r_.conditii += fragment;
    r_.caption_cauta += eticheta;
  }

  void data() {
    if (!p_.DTPicker1 || !p_.DTPicker1->isValid()) return;
    adauga(BoundSql("(data = ").bind(*p_.DTPicker1) + ") and ",
           QStringLiteral("Data ") + platform::Format(*p_.DTPicker1, QStringLiteral("dd/mmm/yyyy")) + u'/');
  }

  // inceput and sfarsit are the SQL on either side of the bound text, so sfarsit has to close the
  // instr call and end in " and ".
  void continut(int camp, const char* inceput, const char* sfarsit, const QString& eticheta) {
    const QString t = text(camp);
    if (t.isEmpty()) return;
    adauga(BoundSql(inceput).bind(t) + sfarsit, eticheta + t + u'/');
  }

  void telefoane() {
    const QStringList numere = numere_telefon(text(1));
    if (numere.isEmpty()) return;
    BoundSql alternative;
    QString etichete;
    for (const QString& n : numere) {
      // The alternatives are joined with "or" and wrapped in one outer pair of parentheses, so the
      // "and" that follows applies to the whole group. "111/222" finds records holding either
      // number and gives the caption "Telefon 111/Telefon 222/".
      if (!alternative.isEmpty()) alternative += " or ";
      alternative += BoundSql("(instr([Tel client], ").bind(n) + ")<>0)";
      etichete += QStringLiteral("Telefon ") + n + u'/';
    }
    adauga(BoundSql("(") + alternative + ") and ", etichete);
  }

  void lista(int index, const char* coloana) {
    const auto it = p_.List1.find(index);
    if (it == p_.List1.end()) return;
    const FragmentLista f = fragment_lista(it->second, QLatin1String(coloana));
    adauga(f.conditie, f.eticheta);
  }

  // A number box: "column = n and "; a text that is no number refuses the search.
  bool numeric(int camp, const char* coloana, const QString& eticheta) {
    const QString t = text(camp);
    if (t.isEmpty()) return true;
    const std::optional<double> v = citeste_suma(t);
    if (!v) return refuza(camp, eticheta);
    adauga(BoundSql(QLatin1String(coloana) + QStringLiteral(" = ")).bind(valoare_numar(*v)) + " and ",
           eticheta + u' ' + t + u'/');
    return true;
  }

  // Returns false only for an amount that cannot be read. "<ORICE>" is handled before the amount
  // box is looked at; an empty amount or a currency outside the three columns adds no condition
  // and lets the search go on.
  bool pret() {
    const QString moneda = p_.moneda.toUpper();
    if (moneda == QLatin1String("<ORICE>")) {
      // The product of the lengths is zero as soon as one of the three columns is empty, so the
      // first half asks for all three to be filled.
      adauga("(len(euro)*len(usd)*len(lei)<>0 or (euro=-1 and lei=-1 and usd=-1)) and ",
             QStringLiteral("Orice pret /"));
      return true;
    }
    const QString t = text(23);
    if (t.isEmpty()) return true;
    static const std::map<QString, QString> coloane = {
        {QStringLiteral("LEI"), QStringLiteral("[lei]")},
        {QStringLiteral("USD"), QStringLiteral("[usd]")},
        {QStringLiteral("EURO"), QStringLiteral("[euro]")}};
    const auto c = coloane.find(moneda);
    if (c == coloane.end()) return true;
    const std::optional<double> v = citeste_suma(t);
    if (!v) return refuza(23, QStringLiteral("Pret"));
    // The amount as a whole number, halves away from zero.
    adauga(BoundSql(c->second + QStringLiteral(" = ")).bind(static_cast<qlonglong>(std::llround(*v))) + " and ",
           QStringLiteral("Pret ") + moneda + u' ' + t + u'/');
    return true;
  }

  void stare(bool bifat, const BoundSql& fragment, const QString& legenda) {
    if (bifat) adauga(fragment, legenda + u'/');
  }

  // Moves the result out, so the object is spent afterwards; the && makes callers say so with
  // std::move.
  CautareRapidaSql rezultat() && { return std::move(r_); }

  const PanouCautareRapida& p_;

 private:
  bool refuza(int camp, const QString& eticheta) {
    // Whatever was gathered from earlier fields is thrown away, so the result carries the refusal
    // alone. The false returned here passes through numeric or pret and ends the search building.
    r_ = {};
    r_.refuz = RefuzCautare{QStringLiteral("txtFields(%1)").arg(camp),
                            QStringLiteral("Criteriul de cãutare pentru '") + eticheta +
                                QStringLiteral("' este introdus eronat!")};
    return false;
  }
  CautareRapidaSql r_;
};

}  // namespace

// Item 0 is the any-value row: when selected it asks only for a filled column and the other items
// are ignored. Otherwise the chosen items become alternatives, and with none chosen the fragment
// stays empty and adds no condition. The column name comes without brackets, since they are put on
// here.
FragmentLista fragment_lista(const ListaCriteriu& lista, const QString& coloana) {
  FragmentLista f;
  if (lista.isEmpty()) return f;
  // The column as the panel shows it (sql_lista).
  const QString valori = sql_lista(u'[' + coloana + u']');
  if (lista[0].selectat) {
    f.conditie = QStringLiteral("len(") + valori + QStringLiteral(")<>0 and ");
    f.eticheta = QStringLiteral("<orice ") + coloana.toLower() + QStringLiteral(">/");
    return f;
  }
  BoundSql alternative;
  QStringList alese;
  for (qsizetype i = 1; i < lista.size(); ++i) {
    if (!lista[i].selectat) continue;
    if (!alternative.isEmpty()) alternative += " or ";
    alternative += QStringLiteral("instr(") + valori + QStringLiteral(" ,");
    // The angle brackets make the match cover a whole value: "<1>" is not found inside "<10>".
    alternative.bind(u'<' + lista[i].text.trimmed() + u'>');
    // A record that itself holds <ORICE> matches whichever value was chosen.
    alternative += QStringLiteral(")<>0 or instr(") + valori + QStringLiteral(" ,'<ORICE>')<>0");
    alese << lista[i].text;
  }
  if (alese.isEmpty()) return f;
  f.conditie = BoundSql(" (") + alternative + ") and ";
  const QString elemente = alese.join(QStringLiteral(", "));
  // Here the values come before the word, "2, 3 Camere/"; other columns read "Zona A, B/".
  if (coloana.compare(QLatin1String("camere"), Qt::CaseInsensitive) == 0)
    f.eticheta = elemente + QStringLiteral(" Camere/");
  else
    f.eticheta = coloana.left(1).toUpper() + coloana.mid(1).toLower() + u' ' + elemente + u'/';
  return f;
}

// Line breaks count as separators like the slash: "111", CR, LF, "222/" becomes "111/222/" and
// yields two numbers. Empty parts are dropped, but blanks around a number stay.
QStringList numere_telefon(const QString& text) {
  QString t = text;
  t.replace(QChar(13), u'/').replace(QChar(10), u'/');
  while (t.contains(QStringLiteral("//"))) t.replace(QStringLiteral("//"), QStringLiteral("/"));
  return t.split(u'/', Qt::SkipEmptyParts);
}

CautareRapidaSql conditii_cautare_rapida(const PanouCautareRapida& p) {
  Constructor k(p);
  k.data();
  k.continut(0, "(instr([client], ", ")<>0) and ", QStringLiteral("Client "));
  k.telefoane();
  k.lista(0, "judet");
  k.lista(1, "localitatea");
  // The code as the duplicate check compares it: without the blanks at either end.
  if (!p.cod.isEmpty()) k.adauga(conditie_cod(p.cod) + " and ", QStringLiteral("Cod ") + p.cod + u'/');
  k.lista(3, "zona");
  k.lista(4, "strada");
  // The address box holds the record's adresa: a record whose address contains the text.
  k.continut(10, "(instr([adresa], ", ")<>0) and ", QStringLiteral("Nr. "));
  // A refusal has to return at once: a later step would append its conditions to the emptied
  // result, beside the refusal.
  if (!k.numeric(14, "etaj", QStringLiteral("Etaj"))) return std::move(k).rezultat();
  // With nivele 4 this lets through etaj 1 to 3 and also -1, but neither 0 nor 4.
  k.stare(p.etaj_intermediar,
          "(((etaj between 1 and nivele-1) OR ETAJ = -1) and etaj<>0 and etaj<>nivele) and ",
          QStringLiteral("Etaj intermediar "));
  k.lista(5, "imobil");
  k.lista(6, "confort");
  k.lista(7, "structura");
  if (!k.numeric(17, "suprafata", QStringLiteral("Suprafata"))) return std::move(k).rezultat();
  if (!k.numeric(18, "nivele", QStringLiteral("Nivele"))) return std::move(k).rezultat();
  k.lista(8, "camere");
  if (!k.numeric(20, "balcoane", QStringLiteral("Balcoane"))) return std::move(k).rezultat();
  if (!k.numeric(21, "[Grup sanitar]", QStringLiteral("Grup sanitar"))) return std::move(k).rezultat();
  k.lista(9, "optiune");
  if (!k.pret()) return std::move(k).rezultat();
  // A ticked state box finds the records whose flag shows ticked.
  k.stare(p.anulare, sql_stare(QStringLiteral("anulare"), true) + " and ", p.legenda_anulare);
  k.stare(p.tranzactionare, sql_stare(QStringLiteral("tranzactionare"), true) + " and ", p.legenda_tranzactionare);
  // The agent as its box shows it, through the agent's index.
  if (!p.agent.isEmpty())
    k.adauga(BoundSql("(") + conditie_valoare_unica(QStringLiteral("agent"), p.agent) + ") and ",
             QStringLiteral("Agent ") + p.agent + u'/');
  k.continut(26, "instr(observatii, ", ")<>0 and ", QStringLiteral("Observatii "));
  return std::move(k).rezultat();
}

QString text_criterii_cautare_rapida(const QString& caption_cauta, const QString& tabel) {
  // Only a caption built from labels ends in "/"; anything else, an empty one included, goes back
  // unchanged. "Etaj 3/" for vanzari becomes "Oferte /Criterii de cãutare: Etaj 3".
  if (!caption_cauta.endsWith(u'/')) return caption_cauta;
  return (tabel == QLatin1String("vanzari") ? QStringLiteral("Oferte ") : QStringLiteral("Cereri ")) +
         QStringLiteral("/Criterii de cãutare: ") + caption_cauta.chopped(1);
}

std::optional<BoundSql> fraza_cautare_rapida(const QString& tabel, BoundSql conditii) {
  // The table name is joined into the statement as plain text, so nothing but these two names is
  // accepted.
  if (tabel != QLatin1String("vanzari") && tabel != QLatin1String("cumparari")) return std::nullopt;
  // The last fragment leaves a dangling " and ", five characters, which would break the statement.
  // Without conditions there is no where clause and the whole table is selected.
  if (conditii.sql.right(5).toLower() == QLatin1String(" and ")) conditii.chop(5);
  BoundSql s = QStringLiteral("select * from ") + tabel;
  if (!conditii.isEmpty()) s += BoundSql(" where ") + conditii;
  return s;
}

QString titlu_cautare_rapida(const QString& text_criterii, bool toate, const QString& tabel, qlonglong n) {
  if (toate)
    return (tabel == QLatin1String("vanzari") ? QStringLiteral("Toate ofertele gãsite: ")
                                               : QStringLiteral("Toate cererile gãsite: ")) +
           QString::number(n);
  return (text_criterii + QStringLiteral("/Inregistrãri gãsite: ") + QString::number(n)).left(255);
}
