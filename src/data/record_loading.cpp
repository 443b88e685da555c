// Loading an offer/request row into the shared field set, the value-list decoder and its
// SQL function, the state flags' reading, and the next code; the rules are described in
// record_loading.h.
#include "data/record_loading.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <array>
#include <string>

#include "data/lookup_lists.h"
#include "data/record_field_set.h"
#include "platform/db/jet_sql.h"
#include "platform/db/recordset.h"
#include "platform/format.h"
#include "platform/grid/grid_column.h"

namespace ui = platform::ui;

std::optional<RandInregistrare> rand_curent(const platform::db::Recordset& rs) {
  if (!rs.hasCurrentRecord()) return std::nullopt;
  RandInregistrare rand;
  for (int i = 0; i < rs.fieldCount(); ++i) rand.push_back(rs.value(i));
  return rand;
}

std::optional<qlonglong> id_inregistrare(const platform::db::Recordset& rs) {
  if (!rs.hasCurrentRecord()) return std::nullopt;
  const QVariant id = rs.value(0);
  if (!id.isValid() || id.isNull()) return std::nullopt;
  return id.toLongLong();
}

void revino_la_inregistrare(platform::db::Recordset& rs, std::optional<qlonglong> id) {
  if (!rs.hasRows()) return;
  if (!id || !rs.findFirst({rs.fieldName(0), *id, platform::db::Criterion::Equal})) rs.moveFirst();
}

ListaStocata decodeaza_lista(const QVariant& valoare) {
  const QString v = valoare.isNull() ? QString() : valoare.toString().trimmed();
  if (v.compare(kOrice, Qt::CaseInsensitive) == 0) return {ListaStocata::Orice, {}};
  // <A><B><C>: the items are the texts the brackets hold. A value an older program or
  // another tool wrote without them ("TOMIS I"), with blanks about them ("<BD. MAMAIA> ",
  // " <A>") or between them ("<A> <B>") names its items all the same: a text between two
  // brackets or outside them is an item, without its blanks at the ends.
  static const QRegularExpression paranteze(QStringLiteral("[<>]"));
  QStringList valori;
  for (const QString& s : v.split(paranteze, Qt::SkipEmptyParts))
    if (const QString item = s.trimmed().toUpper(); !item.isEmpty()) valori << item;
  if (valori.isEmpty()) return {};
  return {ListaStocata::Valori, valori};
}

namespace {

// Whether a text is already a list's form: "<A><B>" ..., every item between its two
// brackets, none empty, none with a blank at its ends, and nothing a capital would change.
bool in_forma_lista(const QString& v) {
  const qsizetype n = v.size();
  if (n < 3 || v[0] != u'<' || v[n - 1] != u'>') return false;
  bool inItem = false;
  bool nonAscii = false;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = v[i];
    if (c == u'<') {
      if (inItem || v[i + 1] == u'>' || v[i + 1].isSpace()) return false;
      inItem = true;
    } else if (c == u'>') {
      if (!inItem || v[i - 1].isSpace()) return false;
      inItem = false;
    } else if (!inItem || (c >= u'a' && c <= u'z')) {
      return false;
    } else if (c.unicode() >= 0x80) {
      nonAscii = true;
    }
  }
  return !inItem && (!nonAscii || v == v.toUpper());
}

// The capital decodeaza_lista writes for each character of two UTF-8 bytes (U+0080 to
// U+07FF: the Romanian letters in every spelling, ă â î ș ț ş ţ and the Windows-1252 ã º þ
// of older files, the other Latin letters, the Greek and Cyrillic ones ...), as
// QString::toUpper gives it; 0 for a character a statement leaves to forma_lista: a blank
// (decodeaza_lista trims it at an item's ends), one whose capital is not one such
// character (ß is "SS", ı is "I"), or one that a comparison without regard to case takes
// for a plain letter.
const std::array<char16_t, 0x800>& majuscule_doi_octeti() {
  static const std::array<char16_t, 0x800> m = [] {
    std::array<char16_t, 0x800> t{};
    for (char16_t c = 0x80; c < 0x800; ++c) {
      const QChar litera(c);
      const QString mare = QString(litera).toUpper();
      if (litera.isSpace() || litera.toCaseFolded().unicode() < 0x80 || mare.size() != 1 ||
          mare[0].unicode() < 0x80 || mare[0].unicode() >= 0x800)
        continue;
      t[c] = mare[0].unicode();
    }
    return t;
  }();
  return m;
}

// The code of the character of two UTF-8 bytes at v[i] (of n); 0 for anything else (a
// character of three or four bytes, bytes that are no UTF-8).
char16_t cod_doi_octeti(const char* v, int n, int i) {
  const auto c = static_cast<unsigned char>(v[i]);
  if (c < 0xC2 || c > 0xDF || i + 1 >= n) return 0;
  const auto d = static_cast<unsigned char>(v[i + 1]);
  if ((d & 0xC0) != 0x80) return 0;
  return static_cast<char16_t>(((c & 0x1F) << 6) | (d & 0x3F));
}

bool blanc_ascii(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// in_forma_lista read from a text's UTF-8 bytes: false as well for a text with a character
// majuscule_doi_octeti leaves to forma_lista, or with one of three or four bytes.
bool in_forma_lista_utf8(const char* v, int n) {
  if (n < 3 || v[0] != '<' || v[n - 1] != '>') return false;
  const std::array<char16_t, 0x800>& majuscule = majuscule_doi_octeti();
  bool inItem = false;
  for (int i = 0; i < n;) {
    const auto c = static_cast<unsigned char>(v[i]);
    if (c == '<') {
      if (inItem || v[i + 1] == '>' || blanc_ascii(static_cast<unsigned char>(v[i + 1]))) return false;
      inItem = true;
      ++i;
    } else if (c == '>') {
      if (!inItem || blanc_ascii(static_cast<unsigned char>(v[i - 1]))) return false;
      inItem = false;
      ++i;
    } else if (!inItem || (c >= 'a' && c <= 'z')) {
      return false;
    } else if (c < 0x80) {
      ++i;
    } else {
      const char16_t cod = cod_doi_octeti(v, n, i);
      if (cod == 0 || majuscule[cod] != cod) return false;
      i += 2;
    }
  }
  return !inItem;
}

// The panel's form of a stored list, read from its UTF-8 bytes as decodeaza_lista reads it:
// every text between two brackets or outside them, without the blanks at its ends and in
// capitals, is an item ("<tomis i >" is <TOMIS I>, "<ţăndărei>" <ŢĂNDĂREI>); none gives the
// empty text. A text with a character majuscule_doi_octeti leaves to forma_lista, or with
// one of three or four bytes, is read whole.
platform::db::SqlTextFast lista_panou_utf8(const char* v, int n, std::string& out) {
  using platform::db::SqlTextFast;
  if (in_forma_lista_utf8(v, n)) return SqlTextFast::Unchanged;
  const std::array<char16_t, 0x800>& majuscule = majuscule_doi_octeti();
  out.clear();
  int inceput = 0;
  for (int i = 0; i <= n; ++i) {
    const char c = i < n ? v[i] : '<';
    if (c != '<' && c != '>') continue;
    int a = inceput, b = i;
    while (a < b && blanc_ascii(static_cast<unsigned char>(v[a]))) ++a;
    while (b > a && blanc_ascii(static_cast<unsigned char>(v[b - 1]))) --b;
    if (a < b) {
      out += '<';
      for (int k = a; k < b;) {
        const auto u = static_cast<unsigned char>(v[k]);
        if (u < 0x80) {
          out += static_cast<char>(u >= 'a' && u <= 'z' ? u - 'a' + 'A' : u);
          ++k;
          continue;
        }
        const char16_t cod = cod_doi_octeti(v, b, k);
        const char16_t mare = cod == 0 ? 0 : majuscule[cod];
        if (mare == 0) return SqlTextFast::Read;
        out += static_cast<char>(0xC0 | (mare >> 6));
        out += static_cast<char>(0x80 | (mare & 0x3F));
        k += 2;
      }
      out += '>';
    }
    inceput = i + 1;
  }
  return SqlTextFast::Written;
}

// Every connection reads a stored list through the decoder: lista_panou(x).
const bool kListaPanouInregistrata =
    (platform::db::addSqlFunction("lista_panou", forma_lista, lista_panou_utf8), true);

}  // namespace

QVariant forma_lista(const QVariant& valoare) {
  if (!valoare.isValid() || valoare.isNull()) return QVariant();
  if (valoare.typeId() == QMetaType::QString && in_forma_lista(valoare.toString())) return valoare;
  const ListaStocata l = decodeaza_lista(valoare);
  switch (l.fel) {
    case ListaStocata::Goala: return QString::fromLatin1("", 0);
    case ListaStocata::Orice: return kOrice;
    case ListaStocata::Valori: break;
  }
  return QString(u'<' + l.valori.join(QStringLiteral("><")) + u'>');
}

QString sql_lista(const QString& coloana) {
  (void)kListaPanouInregistrata;
  return QStringLiteral("lista_panou(") + coloana + u')';
}

QString sql_stare(const QString& coloana, bool bifata) {
  if (bifata) return u'(' + coloana + QStringLiteral(" <> '' AND ") + coloana + QStringLiteral(" <> 'NU')");
  return u'(' + coloana + QStringLiteral(" IS NULL OR ") + coloana + QStringLiteral(" = '' OR ") + coloana +
         QStringLiteral(" = 'NU')");
}

BoundSql conditie_valoare_unica(const QString& coloana, const QString& valoare) {
  const QString forma = forma_lista(valoare).toString();
  // The first item the value names, as its rows begin with it.
  const QString primul = forma.mid(1, forma.indexOf(u'>') - 1);
  const QString dupaTot = QString::fromUcs4(U"\U0010FFFF");
  const QString dincoloDeAlfabet(QChar(0x80));
  BoundSql c;
  const auto interval = [&](const QString& de_la, const QString& pana_la) {
    c += u'(' + coloana + QStringLiteral(" >= ");
    c.bind(de_la);
    c += QStringLiteral(" and ") + coloana + QStringLiteral(" < ");
    c.bind(pana_la);
    c += QStringLiteral(") or ");
  };
  c += QStringLiteral("(");
  interval(u'<' + primul, u'<' + primul + dupaTot);
  interval(primul, primul + dupaTot);
  // A bracket followed by a blank, by another bracket, or by a character beyond the
  // alphabet (the blanks of other scripts); a closing bracket first.
  c += u'(' + coloana + QStringLiteral(" >= '<' and ") + coloana + QStringLiteral(" < '<!') or (") + coloana +
       QStringLiteral(" >= '<<' and ") + coloana + QStringLiteral(" < '<?') or ");
  interval(u'<' + dincoloDeAlfabet, u'<' + dupaTot);
  c += u'(' + coloana + QStringLiteral(" >= '>' and ") + coloana + QStringLiteral(" < '?') or (") + coloana +
       QStringLiteral(" > '' and ") + coloana + QStringLiteral(" < '!') or ") + coloana + QStringLiteral(" >= ");
  c.bind(dincoloDeAlfabet);
  c += QStringLiteral(") and StrComp(") + sql_lista(coloana) + QStringLiteral(", ");
  c.bind(forma);
  c += QStringLiteral(") = 0");
  return c;
}

std::optional<QDate> zi_incarcata(const QVariant& valoare) {
  std::optional<QDate> zi;
  if (valoare.typeId() == QMetaType::QDate || valoare.typeId() == QMetaType::QDateTime)
    zi = valoare.toDate();
  else if (valoare.isValid() && !valoare.isNull())
    zi = platform::parseDate(valoare.toString());
  if (zi && !zi->isValid()) return std::nullopt;
  return zi;
}

QString text_camp(const QVariant& valoare) { return platform::grid::displayText(valoare, QString()); }

bool stare_bifata(const QVariant& valoare) {
  const QString v = text_camp(valoare);
  return !v.isEmpty() && v.toUpper() != QLatin1String("NU");
}

PretIncarcat pret_incarcat(const RandInregistrare& rand, bool peMetruPatrat) {
  const auto coloana = [&](int i) { return i < static_cast<int>(rand.size()) ? rand[i] : QVariant(); };
  const int lei = peMetruPatrat ? 36 : 20;
  const QString m2 = peMetruPatrat ? QStringLiteral("/m²") : QString();
  const QVariant euro = coloana(lei + 2);
  // "-1.00" is how a text column would hold the any-price marker: it counts as no price.
  const bool areValoare = !text_camp(euro).isEmpty() && euro.toDouble() != 0 &&
                          !(peMetruPatrat && text_camp(euro) == QLatin1String("-1.00"));
  if (areValoare) {
    if (euro.toDouble() < 0) return {PretIncarcat::Orice, kOrice, QString()};
    return {PretIncarcat::Suma, QStringLiteral("EURO") + m2, text_camp(euro)};
  }
  for (const auto& [i, moneda] : {std::pair{lei, "LEI"}, std::pair{lei + 1, "USD"}}) {
    const QVariant v = coloana(i);
    if (!v.isNull() && v.toDouble() > 0) return {PretIncarcat::Suma, QLatin1String(moneda) + m2, text_camp(v)};
  }
  return {};
}

QString cod_urmator(const QString& cod) {
  int inceput = cod.size();
  while (inceput > 0 && cod[inceput - 1].isDigit() && cod[inceput - 1].unicode() < 128) --inceput;
  if (inceput == cod.size()) return cod + QLatin1Char('1');
  QString cifre = cod.mid(inceput);
  int i = cifre.size() - 1;
  for (; i >= 0 && cifre[i] == QLatin1Char('9'); --i) cifre[i] = QLatin1Char('0');
  if (i < 0)
    cifre.prepend(QLatin1Char('1'));
  else
    cifre[i] = QChar(cifre[i].unicode() + 1);
  return cod.left(inceput) + cifre;
}

// ---- RecordFieldSet: loading ----

void RecordFieldSet::bifeaza_lista(ui::ListBox* lista, const QVariant& valoare) {
  if (!lista) return;
  const ListaStocata l = decodeaza_lista(valoare);
  // An item is found by its text without the blanks at its ends, as the stored items are.
  const auto element = [lista](int i) { return lista->list(i).trimmed().toUpper(); };
  lista->setUpdatesEnabled(false);
  if (l.fel == ListaStocata::Orice) {
    if (lista->listCount() > 0) lista->setChecked(0, true);
    for (int i = 1; i < lista->listCount(); ++i) lista->setChecked(i, false);
  } else {
    // Every item the value names is found wherever it stands: values added to a lookup
    // list later change its order, and an item left unticked here would be lost at the
    // next save.
    for (int i = 0; i < lista->listCount(); ++i)
      if (l.valori.contains(element(i))) lista->setChecked(i, true);
    // A value the list lacks is the record's all the same: shown, and written back by
    // the next save like any ticked item.
    for (const QString& v : l.valori) {
      bool gasit = false;
      for (int i = 0; i < lista->listCount() && !gasit; ++i) gasit = element(i) == v;
      if (gasit) continue;
      lista->addItem(v);
      const int k = lista->listCount() - 1;
      lista->item(k)->setData(kValoareInregistrare, true);
      lista->setChecked(k, true);
    }
    int primul = -1;
    for (int i = 0; i < lista->listCount() && primul < 0; ++i)
      if (lista->isChecked(i)) primul = i;
    lista->setListIndex(primul);
  }
  lista->setUpdatesEnabled(true);
  lista->setVisible(true);
}

void RecordFieldSet::incarca_inregistrare(const RandInregistrare& rand) {
  const auto coloana = [&](int i) { return i < static_cast<int>(rand.size()) ? rand[i] : QVariant(); };
  // The stored ticks go in as they are, without the rules of a user's click.
  const QScopedValueRollback<bool> liniste(seIncarca_, true);

  for (int i : {12, 13}) {
    Check1[i]->setEnabled(true);
    culoare(Check1[i], 0x80000005);  // the system's window colour
  }
  // A record without a date leaves the picker empty, not on the previous record's day.
  DTPicker1->setValue(zi_incarcata(coloana(1)));

  const auto incarca_coloana = [&](int c) {
    const QVariant v = coloana(c);
    if (c == 15) {
      // The intermediate floor (-1) has no number. The box is set after Check3, whose
      // click empties it.
      const QString t = text_camp(v);
      Check3->setValue(t == QLatin1String("-1") ? 1 : 0);
      setText(txtFields[14], t == QLatin1String("-1") ? QString() : t);
      return;
    }
    const QString nume = control_coloana(c);
    QWidget* w = control(nume);
    if (!w) return;
    if (auto* l = qobject_cast<ui::ListBox*>(w)) {
      bifeaza_lista(l, v);
    } else if (auto* b = qobject_cast<ui::CheckBox*>(w)) {
      b->setValue(stare_bifata(v) ? 1 : 0);
    } else if (auto* cb = qobject_cast<ui::ComboBox*>(w)) {
      const QString t = text_camp(v);
      if (t.isEmpty()) {
        cb->setListIndex(-1);
      } else if (c == 6) {
        cb->setText(t);
      } else {
        // The agent or agency, found in the box's list without regard to case; one the
        // list lacks is shown and kept as the lists keep theirs.
        const QString arata = t.trimmed().compare(kOrice, Qt::CaseInsensitive) == 0
                                  ? kOrice
                                  : QString(t).remove(u'<').remove(u'>').trimmed();
        int i = cb->findText(arata, Qt::MatchFixedString);
        if (i < 0) {
          cb->addItem(arata);
          i = cb->listCount() - 1;
          cb->setItemData(i, true, kValoareInregistrare);
        }
        cb->setListIndex(i);
      }
    } else {
      setText(w, text_camp(v));
    }
  };
  const auto incarca_pret = [&](bool peMetruPatrat) {
    ui::ComboBox* alegere = peMetruPatrat ? Combo3 : Combo2;
    QWidget* caseta = txtFields.at(peMetruPatrat ? 3 : 23);
    const PretIncarcat p = pret_incarcat(rand, peMetruPatrat);
    switch (p.fel) {
      case PretIncarcat::Suma:
        alegere->setText(p.moneda);
        setText(caseta, p.text);
        break;
      case PretIncarcat::Orice:
        setText(caseta, QString());
        alegere->setText(kOrice);
        break;
      case PretIncarcat::Nimic:
        setText(caseta, QString());
        alegere->setListIndex(-1);
        break;
    }
    // The box ends as the chooser's rule leaves it for the chooser loaded, also when
    // setting the chooser ran no Click (it held that item already, or was cleared): a
    // record without a price never leaves its box open from the record before.
    if (auto* t = qobject_cast<ui::TextBox*>(caseta))
      t->setLocked(regula_alegere_moneda(alegere->text(), peMetruPatrat, {}).blocata);
  };

  const bool agentiLaSfarsit = setari_.agentiDupaPret;
  for (int c = 2; c <= 35; ++c) {
    if (c >= 20 && c <= 22) continue;
    if (agentiLaSfarsit && (c == 24 || c == 26)) continue;
    incarca_coloana(c);
  }
  incarca_pret(true);
  incarca_pret(false);
  if (agentiLaSfarsit) {
    incarca_coloana(24);
    incarca_coloana(26);
  }
}
