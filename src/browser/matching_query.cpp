// The conditions of the matching: prices, prices per square metre, floor, levels and the
// eleven list fields; the ON clause and the statement.
#include "browser/matching_query.h"

#include "data/lookup_lists.h"
#include "data/record_loading.h"

namespace {

// A matching field: the name compared, the column written and the row position of the
// current record's value.
struct Camp {
  const char* nume;
  const char* coloana;
  int pozitie;
};
const Camp kPreturi[] = {
    {"pret [usd]", "usd", 21},          {"pret [euro]", "euro", 22},          {"pret [lei]", "lei", 20},
    {"pret/m² [usd]", "usd/m²", 37}, {"pret/m² [euro]", "euro/m²", 38}, {"pret/m² [lei]", "lei/m²", 36},
};

// The list fields; the column as List1 shows it.
const Camp kListe[] = {
    {"zona", "ZONA", 9},          {"strada", "STRADA", 10},     {"camere", "CAMERE", 17},
    {"confort", "CONFORT", 12},   {"imobil", "IMOBIL", 5},      {"structura", "STRUCTURA", 13},
    {"judet", "JUDET", 7},        {"localitatea", "LOCALITATEA", 8}, {"optiune", "OPTIUNE", 4},
    {"tip teren", "TIP TEREN", 33}, {"tip spatiu", "TIP SPATIU", 30},
};

constexpr int kPozEtaj = 15;
constexpr int kPozNivele = 16;

bool gol(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().isEmpty(); }

QVariant valoare(const QVariantList& rand, int pozitie) { return pozitie < rand.size() ? rand[pozitie] : QVariant(); }

// R.[col] and O.[col].
struct Coloane {
  QString r, o;
  Coloane(const QString& tr, const QString& to, const QString& col)
      : r(tr + ".[" + col + "]"), o(to + ".[" + col + "]") {}
};

BoundSql pret(const Camp& camp, const QString& tr, const QString& to, const QVariantList& rand) {
  const Coloane c(tr, to, QString::fromUtf8(camp.coloana));
  const QVariant v = valoare(rand, camp.pozitie);
  const bool cerere = tr == QLatin1String("cumparari");
  const QString compara = c.r + (cerere ? " >= " : " <= ") + c.o;
  if (!gol(v) && v.toDouble() != -1)
    return "(" + compara + " AND " + c.o + "<>0 AND " + c.r + "<>0 and LEN(" + c.r + ")<>0 or " + c.o + "=-1) AND ";
  // Any price (or none). A request for any price fits every offer that has a price: its
  // own -1 is no budget to compare with.
  const QString oricePret = cerere ? " or " + c.r + " = -1" : QString();
  return "(" + compara + " or " + c.o + " = -1" + oricePret + ") and len(" + c.o + ") <> 0 and " + c.o +
         "<>0 and len(" + c.r + ") <> 0 and " + c.r + "<>0 AND ";
}

BoundSql etaj(const QString& tr, const QString& to, const QVariantList& rand) {
  const Coloane c(tr, to, QStringLiteral("ETAJ"));
  const QVariant v = valoare(rand, kPozEtaj);
  if (gol(v)) return BoundSql();
  const double e = v.toDouble();
  if (e == -1)
    return "((" + c.o + "<>0 and ((" + c.r + " = " + c.o + ") or (" + c.o + " between 1 AND " + to +
           ".Nivele - 1) or " + c.o + " = -1)) and len(" + c.o + ")<>0) AND ";
  const QVariant n = valoare(rand, kPozNivele);
  const double nivele = gol(n) ? 0 : n.toDouble();
  if (e < nivele && e != 0) return "((" + c.r + " = " + c.o + ") or " + c.o + " = -1) AND ";
  return "(" + c.r + " = " + c.o + ") AND ";
}

BoundSql nivele(const QString& tr, const QString& to, const QVariantList& rand) {
  if (gol(valoare(rand, kPozNivele))) return BoundSql();
  const Coloane c(tr, to, QStringLiteral("NIVELE"));
  return "(" + c.r + " = " + c.o + ") AND ";
}

// A list field, each side read as the panel shows it (sql_lista): the record's own items,
// or the any-value item on either side, or the candidate's list held whole in the record's.
BoundSql lista(const Camp& camp, const QString& tr, const QString& to, const QVariantList& rand) {
  const Coloane c(tr, to, QString::fromUtf8(camp.coloana));
  const QString r = sql_lista(c.r);
  const QString o = sql_lista(c.o);
  const ListaStocata valori = decodeaza_lista(valoare(rand, camp.pozitie));
  if (valori.fel == ListaStocata::Orice)
    return "((len(" + r + ") + len(" + o + ") <> -1) and len(" + o + ") <> 0) AND ";
  if (valori.fel == ListaStocata::Goala) return BoundSql();
  BoundSql g("(");
  for (const QString& a : alternative_lista(valoare(rand, camp.pozitie).toString())) {
    g += "instr(lcase(" + o + "), ";
    g.bind(a);
    g += ")<>0 or ";
  }
  g.chop(4);
  g += ")";
  BoundSql s("((instr(lcase(" + r + "), lcase(" + o + "))<>0 OR (");
  s += g;
  s += ") or instr(lcase(" + o + "), '<orice>')<>0 or instr(lcase(" + r + "), '<orice>')<>0) and len(" + r +
       ")<>0 and len(" + o + ")<>0) AND ";
  return s;
}

}  // namespace

QString tabel_opus(const QString& tabel) {
  if (tabel == QLatin1String("vanzari")) return QStringLiteral("cumparari");
  if (tabel == QLatin1String("cumparari")) return QStringLiteral("vanzari");
  return QString();
}

QStringList alternative_lista(const QString& v) {
  const ListaStocata l = decodeaza_lista(v);
  if (l.fel == ListaStocata::Orice) return {kOrice};
  QStringList a;
  for (const QString& item : l.valori) a << u'<' + item + u'>';
  return a;
}

BoundSql conditie_camp(const QString& item, const QString& r, const QVariantList& rand) {
  const QString o = tabel_opus(r);
  if (o.isEmpty()) return BoundSql();
  const QString nume = item.toLower();
  for (const Camp& p : kPreturi)
    if (nume == QString::fromUtf8(p.nume)) return pret(p, r, o, rand);
  if (nume == QLatin1String("etaj")) return etaj(r, o, rand);
  for (const Camp& l : kListe)
    if (nume == QString::fromUtf8(l.nume)) return lista(l, r, o, rand);
  if (nume == QLatin1String("nivele")) return nivele(r, o, rand);
  return BoundSql();
}

BoundSql conditii_corelatie(const QString& r, const QStringList& itemeBifate, const QVariantList& rand) {
  BoundSql text;
  for (const QString& item : itemeBifate) text += conditie_camp(item, r, rand);
  if (text.isEmpty()) return text;
  if (text.endsWith(QStringLiteral("AND "))) text.chop(4);
  return BoundSql("(") + text + ")";
}

namespace {

// SELECT <ce> FROM R LEFT JOIN O ON <on> WHERE R.Id = <id>
BoundSql din_inregistrare(const QString& ce, const QString& r, const QString& o, const BoundSql& on, qlonglong id) {
  BoundSql s("SELECT " + ce + " FROM " + r + " LEFT JOIN " + o + " ON ");
  s += on;
  s += " WHERE " + r + ".Id = ";
  s.bind(id);
  return s;
}

}  // namespace

std::optional<BoundSql> fraza_corelatie(const QString& r, const BoundSql& on, qlonglong id, bool anulate) {
  const QString o = tabel_opus(r);
  if (o.isEmpty() || on.isEmpty()) return std::nullopt;
  BoundSql s = din_inregistrare(o + ".*", r, o, on, id);
  // The state flags as their boxes show them: one stored Null is not ticked. A record of
  // the other table stands on each row (the join's row without one holds Null flags too).
  s += " and " + o + ".ID IS NOT NULL";
  s += " and " + sql_stare(r + ".tranzactionare", false) + " and " + sql_stare(o + ".tranzactionare", false);
  s += " and " + sql_stare(r + ".anulare", anulate) + " and " + sql_stare(o + ".anulare", anulate);
  return s;
}

std::optional<BoundSql> fraza_pereche(const QString& r, const BoundSql& on, qlonglong idR, qlonglong idO) {
  const QString o = tabel_opus(r);
  if (o.isEmpty() || on.isEmpty()) return std::nullopt;
  BoundSql s = din_inregistrare(o + ".ID", r, o, on, idR);
  s += " and " + o + ".ID = ";
  s.bind(idO);
  return s;
}
