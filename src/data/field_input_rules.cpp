/*
 * Holds the rules behind the data entry boxes: which characters a box takes, how numbers, prices
 * and phones are shown, and which table or column belongs to a control. The functions work on the
 * values passed to them and touch no window, so the caller applies the result. Typing and pasting
 * share one test, refuz_caracter(): caracter_introdus() and text_lipit_acceptat() need only yes or
 * no from it, while schimbare_numar() turns the reason into a message.
 */
#include "data/field_input_rules.h"

#include <algorithm>
#include <cmath>

#include "data/price_conversion.h"
#include "platform/format.h"

namespace {

bool cifra(int cod) { return cod >= '0' && cod <= '9'; }

}  // namespace

// ---- Typed characters ----

ClasaCaractere clasa_caractere(TipCamp tip) {
  switch (tip) {
    case TipCamp::Zecimal:
      return ClasaCaractere::Zecimal;
    case TipCamp::Intreg:
      return ClasaCaractere::Intreg;
    default:
      return ClasaCaractere::Text;
  }
}

namespace {

enum class RefuzCaracter { Niciunul, Caracter, AlDoileaPunct, Zecimale };

// Why a box of the class refuses the character `cod` typed at `caret`, or Niciunul.
RefuzCaracter refuz_caracter(ClasaCaractere clasa, const QString& text, int caret, int cod, int zecimale) {
  // A text box refuses the apostrophe alone; caret and decimals play no part there.
  if (clasa == ClasaCaractere::Text) return cod != kApostrof ? RefuzCaracter::Niciunul : RefuzCaracter::Caracter;
  // Backspace arrives as a character too and must pass, or the user could not delete in a number
  // box.
  if (!cifra(cod) && cod != kBackspace && !(clasa == ClasaCaractere::Zecimal && cod == '.')) return RefuzCaracter::Caracter;
  // With "12.34" and two decimals, the point is at 2 and 5 - 2 - 1 = 2 decimals are present: a
  // digit typed at caret 5 is refused, one at caret 1 is accepted.
  const int punct = text.indexOf(QLatin1Char('.'));
  if (cod == '.' && punct >= 0) return RefuzCaracter::AlDoileaPunct;
  // The decimals at most, counted on the whole text, and only right of the point: digits
  // can always be typed before it. A text given more decimals by code is not limited.
  if (cod != kBackspace && punct >= 0 && text.left(caret).contains(QLatin1Char('.')) &&
      text.size() - punct - 1 == zecimale)
    return RefuzCaracter::Zecimale;
  return RefuzCaracter::Niciunul;
}

}  // namespace

bool caracter_acceptat(ClasaCaractere clasa, const QString& text, int caret, int cod, int zecimale) {
  return refuz_caracter(clasa, text, caret, cod, zecimale) == RefuzCaracter::Niciunul;
}

// The result can differ from the key pressed: a comma in a decimal box comes back as a point. 0
// means refused.
int caracter_introdus(ClasaCaractere clasa, const QString& text, int caret, int cod, int zecimale) {
  if (clasa == ClasaCaractere::Zecimal && cod == ',') cod = '.';
  return caracter_acceptat(clasa, text, caret, cod, zecimale) ? cod : 0;
}

// Accepts or refuses the insertion as a whole. Each character is tried on a working copy, so later
// ones are judged against the text as the earlier ones left it.
VerdictSchimbare schimbare_numar(ClasaCaractere clasa, const QString& text, int start, int lungime,
                                 const QString& inserat, int zecimale) {
  // More than one character at once counts as pasted: surrounding blanks are dropped, and a
  // refusal quotes the text. A single typed space is not trimmed, so it is refused with a reason.
  const bool lipit = inserat.size() > 1;
  const QString sursa = lipit ? inserat.trimmed() : inserat;
  QString curent = text;
  // Start and length are forced inside the text, so the cuts and replacements below stay in range:
  // start 9 in a text of 5 becomes caret 5 with nothing to replace.
  int caret = std::clamp(start, 0, static_cast<int>(text.size()));
  int deInlocuit = std::clamp(lungime, 0, static_cast<int>(text.size()) - caret);
  QString acceptat;
  QString motiv;
  for (const QChar c : sursa) {
    int cod = c.unicode();
    if (clasa == ClasaCaractere::Zecimal && cod == ',') cod = '.';
    // refuz_caracter() lets a backspace through as a key, but inside inserted text it would become
    // a character of the number, so it is refused here.
    switch (cod == kBackspace ? RefuzCaracter::Caracter : refuz_caracter(clasa, curent, caret, cod, zecimale)) {
      case RefuzCaracter::Niciunul:
        break;
      case RefuzCaracter::Caracter:
        motiv = clasa == ClasaCaractere::Intreg ? QStringLiteral("Se pot introduce numai cifre!")
                                                : QStringLiteral("Se pot introduce numai cifre si un punct zecimal!");
        break;
      case RefuzCaracter::AlDoileaPunct:
        motiv = QStringLiteral("Numãrul are deja un punct zecimal!");
        break;
      case RefuzCaracter::Zecimale:
        motiv = QStringLiteral("Se pot introduce cel mult %1 zecimale!").arg(zecimale);
        break;
    }
    if (motiv.isEmpty() && cifra(cod)) {
      // Digits are counted without the selected part, which is about to go, so a number already at
      // the limit can still have digits replaced.
      const QString ramas = curent.left(caret) + curent.mid(caret + deInlocuit);
      if (std::count_if(ramas.begin(), ramas.end(), [](QChar x) { return cifra(x.unicode()); }) >= kCifreMaxime)
        motiv = QStringLiteral("Numãrul poate avea cel mult %1 cifre!").arg(kCifreMaxime);
    }
    if (!motiv.isEmpty()) break;
    curent.replace(caret, deInlocuit, QChar(cod));
    // The selection is used up by the first accepted character; the rest are plain insertions. In
    // "1234" with "23" selected, inserting "56" gives "154", then "1564".
    deInlocuit = 0;
    ++caret;
    acceptat += QChar(cod);
  }
  // An empty insertion, such as a deletion, never enters the loop and is accepted as empty text.
  if (motiv.isEmpty()) return {acceptat, {}};
  if (lipit) motiv = QStringLiteral("Textul '") + sursa + QStringLiteral("' nu a fost introdus. ") + motiv;
  return {std::nullopt, motiv};
}

// Unlike schimbare_numar(), this drops refused characters and keeps the others: "1a2" pasted into
// an empty whole-number box gives "12". The caller gets only the part to insert, not the whole
// text.
QString text_lipit_acceptat(ClasaCaractere clasa, const QString& text, int selectie, int lungime,
                            const QString& lipit, bool oSinguraLinie) {
  QString curent = text;
  int caret = std::clamp(selectie, 0, static_cast<int>(text.size()));
  int deInlocuit = std::clamp(lungime, 0, static_cast<int>(text.size()) - caret);
  QString acceptat;
  for (const QChar c : lipit) {
    // A text box would accept line breaks, since it refuses only the apostrophe, so a single-line
    // box needs them skipped here.
    if (oSinguraLinie && (c == QLatin1Char('\r') || c == QLatin1Char('\n'))) continue;
    const int cod = caracter_introdus(clasa, curent, caret, c.unicode());
    if (cod == 0) continue;
    curent.replace(caret, deInlocuit, QChar(cod));
    deInlocuit = 0;
    ++caret;
    acceptat += QChar(cod);
  }
  return acceptat;
}

// ---- Status bar and tooltips ----

QString ecou_numar(const QString& text) {
  const std::optional<double> v = citeste_suma(text);
  if (!v) return text;
  // A decimal sign as typed ("." or ","): the decimals show once one is typed after it.
  const QString t = text.trimmed();
  // A sign at the very end does not count yet: "1234." is shown with the whole-number format,
  // "1234.5" with two decimals.
  const bool zecimale = (t.contains(u'.') || t.contains(u',')) && !t.endsWith(u'.') && !t.endsWith(u',');
  return platform::Format(*v, zecimale ? QStringLiteral("#,###.00") : QStringLiteral("#,###"));
}

QString text_aplatizat(const QString& text) {
  // The boxes of this platform end a line with a line feed alone; text stored by older
  // workstations with carriage return and line feed. Either is one line break.
  QString s = text;
  // A blank line leaves two slashes in a row, and the loop below folds every run into one: "a", an
  // empty line and "b" become "a/b". Double slashes typed by the user are folded too.
  s.replace(QLatin1String("\r\n"), QLatin1String("/"));
  s.replace(QLatin1Char('\r'), QLatin1Char('/'));
  s.replace(QLatin1Char('\n'), QLatin1Char('/'));
  while (s.contains(QLatin1String("//"))) s.replace(QLatin1String("//"), QLatin1String("/"));
  return s;
}

QString titlu_panou(const QString& tabel, const QString& client) {
  const QString baza = tabel == QLatin1String("vanzari") ? QStringLiteral("Preluare date vânzare")
                                                         : QStringLiteral("Preluare date cumpãrare");
  return client.isEmpty() ? baza : baza + QStringLiteral(" pentru '") + client + QLatin1Char('\'');
}

bool are_apostrof(const QString& text) { return text.contains(QLatin1Char('\'')); }

// ---- Land price and currency choosers ----

std::optional<QString> pret_teren(const QString& suprafata, const QString& pretMp) {
  const std::optional<double> s = citeste_suma(suprafata);
  const std::optional<double> p = citeste_suma(pretMp);
  // The two empty outcomes differ: nullopt means a factor could not be read, while an empty string
  // means the product was calculated but text_suma() gave no text for it.
  if (!s || !p) return std::nullopt;
  return text_suma(*s * *p).value_or(QString());
}

QString mesaj_pret_teren_lung() {
  return QString::fromUtf8("Pretul calculat poate avea cel mult %1 cifre!").arg(kCifreMaxime);
}

int coloana_monedei(const QString& alegere, bool pePm2) {
  // Upper case on both sides makes the match ignore case: "euro" gives column 22, and "EURO/m²"
  // with pePm2 gives 38. Without pePm2 the name must match exactly, and -1 means no currency
  // matched.
  const QString t = alegere.toUpper();
  const struct {
    const char* moneda;
    int coloana, coloanaMp;
  } monede[] = {{"LEI", 20, 36}, {"USD", 21, 37}, {"EURO", 22, 38}};
  for (const auto& m : monede) {
    // The per-m² units carry "/m²": a unit is recognised by containing its currency.
    const bool potrivit = pePm2 ? t.contains(QLatin1String(m.moneda)) : t == QLatin1String(m.moneda);
    if (potrivit) return pePm2 ? m.coloanaMp : m.coloana;
  }
  return -1;
}

QString text_valoare(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QString();
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return platform::generalNumber(v.toDouble());
  return v.toString();
}

QString text_suma_stocata(const QVariant& v) {
  bool numar = false;
  // A null leaves numar false and ends as empty text through text_valoare(). Stored text that is
  // not a number takes the same way and is shown unchanged.
  const double suma = v.isNull() ? 0 : v.toDouble(&numar);
  if (!numar) return text_valoare(v);
  // A stored -1 stands for no amount, so the box stays empty instead of showing it.
  if (suma == -1) return QString();
  return text_suma(suma).value_or(QString());
}

StareCasetaPret regula_alegere_moneda(const QString& alegere, bool pePm2, const ValoareRand& valoare) {
  if (alegere.isEmpty()) return {true, QString()};
  const bool orice = alegere.toUpper() == QLatin1String("<ORICE>");
  if (orice) return {true, QString()};
  StareCasetaPret stare{false, QString()};
  // valoare is tested before the call because the caller may pass none; that case and a missing
  // value both leave the box open and empty.
  const std::optional<QVariant> v = valoare ? valoare(coloana_monedei(alegere, pePm2)) : std::nullopt;
  if (!v) return stare;  // a new record: open for typing, empty
  stare.text = text_suma_stocata(*v);
  return stare;
}

// ---- Pick lists ----

int cadru_lista(int index) {
  switch (index) {
    case 0: case 1: case 3: case 4:
      return 2;
    case 2:
      return 11;
    case 10:
      return 9;
    case 11: case 12:
      return 4;
    default:
      return 3;  // 5, 6, 7, 8, 9: property kind and option lie in Frame1 but grow to Frame3's height
  }
}

// Leaves 50 units free under the list: a frame 500 high with the list at 120 gives 500 - 170 =
// 330.
double inaltime_lista_extinsa(double inaltimeCadru, double susLista) { return inaltimeCadru - (susLista + 50); }

QString text_bifate(const QStringList& bifate) {
  QString s;
  for (const QString& t : bifate) s += QStringLiteral(", ") + t;
  if (s.startsWith(QLatin1String(", "))) s.remove(0, 2);
  // An empty last entry leaves a separator at the end: "gaz" and "" build ", gaz, ", which ends as
  // "gaz".
  if (s.endsWith(QLatin1String(", "))) s.chop(2);
  if (s.endsWith(QLatin1Char(','))) s.chop(1);
  return s;
}

// ---- F1 ----

QString tabel_lista_f1(int indexLista) {
  static const char* const tabele[13] = {"judet",   "localitatea", "tip_teren", "zona",       "strada",
                                         "imobil",  "confort",     "structura", nullptr,      "optiune",
                                         "tip_spatiu", "utilitati", "informatia"};
  // The bound must follow the size of the table above. Index 8 has no table and gives an empty
  // name, as does an index out of range.
  if (indexLista < 0 || indexLista > 12 || !tabele[indexLista]) return QString();
  return QLatin1String(tabele[indexLista]);
}

QString tabel_caseta_f1(int indexCaseta) {
  if (indexCaseta == 8) return QStringLiteral("agent");
  if (indexCaseta == 50) return QStringLiteral("telefon");
  return QString();
}

int16_t index_editat_caseta(int indexCaseta) {
  return indexCaseta == 2 ? kIndexCasetaCod : static_cast<int16_t>(indexCaseta);
}

// ---- Agency phones ----

std::optional<QString> text_telefoane(const QString& agentia, const QVariantList& telefoane) {
  // No records at all gives nullopt, while records whose numbers are all blank give the "Telefon
  // inexistent" text below.
  if (telefoane.isEmpty()) return std::nullopt;
  QStringList numere;
  for (const QVariant& t : telefoane) {
    const QString n = text_valoare(t);
    // Blank numbers are left out so that the joined text has no empty places between slashes.
    if (!n.isEmpty()) numere << n;
  }
  const QString nume = agentia.toUpper();
  if (numere.isEmpty()) return QStringLiteral("Telefon inexistent pentru agentia '") + nume + QLatin1Char('\'');
  return QStringLiteral("Telefon agentie '") + nume + QStringLiteral("': ") + numere.join(QStringLiteral(" / "));
}
