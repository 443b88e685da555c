/*
 * Turns a snapshot of the criteria panel into one line of readable text. rezumat_criterii calls a
 * local Rezumat once per criterion, in the order the phrases are to appear, and an unticked
 * criterion adds nothing. Each phrase starts with ", " and is appended to one shared string, so no
 * step has to know whether it comes first; text() cuts the leading separator at the end. The list
 * step also reads that string back to see whether its label is already there, so the order of
 * calls matters.
 */
#include "search/criteria_summary.h"

#include <QLocale>

#include "platform/format.h"

namespace {

class Rezumat {
 public:
  explicit Rezumat(const CriteriiCautare& c) : c_(c) {}

  // One phrase per selected item: the first carries the label, the next ones ", " + item.
  void lista(int criteriu, const ListaCriteriu& l, const QString& marcaj) {
    if (!c_.bifat[criteriu]) return;
    for (const ItemLista& item : l) {
      if (!item.selectat) continue;
      // With A and B selected under zona, the first finds no ", zona" and adds ", zona A"; the
      // second finds it and adds ", B". The whole summary so far is searched, so a label must not
      // occur in a phrase placed before it.
      text_ += (text_.contains(marcaj) ? QStringLiteral(", ") : marcaj + u' ') + item.text;
    }
  }

  void camere() {
    if (!c_.bifat[16]) return;
    for (const ItemLista& item : c_.List3[11]) {
      if (!item.selectat) continue;
      if (text_.contains(QLatin1String(", camere"))) text_ += ", " + item.text;
      else if (item.text == QLatin1String("1")) text_ += ", " + item.text + QStringLiteral(" camerã ");
      else text_ += ", " + item.text + QStringLiteral(" camere ");
    }
  }

  void utilitati() {
    if (!c_.bifat[24]) return;
    for (const ItemLista& item : c_.List2)
      if (item.selectat) text_ += ", " + item.text.toLower();
  }

  // A range: both bounds "full prefix lower - upper", a lower bound of 0 (or no number) the
  // zero form, one bound alone the one-bound form.
  void interval(int criteriu, int jos, const char* zero, const char* plin, const char* una, const QString& unitate) {
    if (!c_.bifat[criteriu]) return;
    const QString& a = c_.Text4[jos];
    const QString& b = c_.Text4[jos + 1];
    if (!a.isEmpty() && !b.isEmpty()) {
      bool numar = false;
      // The number only chooses the wording; the bounds are printed as typed. For criterion 10,
      // "50" and "80" give ", suprafata 50 - 80 m²", "0" and "80" give ", suprafata sub 80 m²".
      const double valoare = QLocale::c().toDouble(a.trimmed(), &numar);
      if (!numar || valoare == 0) text_ += QString::fromUtf8(zero) + b + unitate;
      else text_ += QString::fromUtf8(plin) + a + " - " + b + unitate;
    } else if (a.isEmpty()) {
      text_ += QString::fromUtf8(una) + b + unitate;
    } else {
      text_ += QString::fromUtf8(una) + a + unitate;
    }
  }

  void valoare(int criteriu, const char* prefix, const QString& text) {
    if (c_.bifat[criteriu]) text_ += QString::fromUtf8(prefix) + text;
  }

  QString text() const { return text_.startsWith(QLatin1String(", ")) ? text_.mid(2) : text_; }

 private:
  const CriteriiCautare& c_;
  QString text_;
};

}  // namespace

QString rezumat_criterii(const CriteriiCautare& c) {
  Rezumat r(c);
  r.lista(3, c.List3[9], ", optiune");
  r.lista(9, c.List3[6], ", imobil");
  r.lista(5, c.List3[1], ", zona");
  r.lista(6, c.List3[2], ", localitatea");
  r.lista(7, c.List3[3], ", judet");
  r.lista(8, c.List3[4], ", strada");
  r.lista(19, c.List3[7], ", confort");
  r.lista(20, c.List3[8], ", structura");
  r.camere();
  r.interval(17, 12, ", la cel mult etajul ", ", etajul ", ", etajul ", QString());
  r.interval(18, 14, ", cu cel mult ", ", ", ", ", QStringLiteral(" nivele"));
  r.interval(10, 6, ", suprafata sub ", ", suprafata ", ", suprafata de ", QStringLiteral(" m²"));
  r.lista(26, c.List3[10], ", tip teren");
  r.interval(2, 0, ", suprafata teren sub ", ", suprafata teren ", ", suprafata teren de ", QStringLiteral(" m²"));
  r.interval(12, 2, ", suprafata spatiu sub ", ", suprafata spatiu ", ", suprafata spatiu de ",
             QStringLiteral(" m²"));
  r.utilitati();
  r.lista(23, c.List3[5], ", tip spatiu");
  r.valoare(0, ", client ", c.Text0[0]);
  r.valoare(1, ", telefon client ", c.Text0[1]);
  r.valoare(4, ", cod ", c.Combo3);
  r.valoare(21, ", ", platform::Format(c.DTPicker1, QStringLiteral("dd/mmm/yyyy")));
  r.valoare(22, ", etaj intermediar ", QString());
  r.interval(11, 8, ", pretul sub ", ", pretul ", ", cu pretul de ", " " + text_moneda(c.Combo2));
  // Must stay ahead of ", agentia", which contains ", agent": in the reverse order lista would
  // take this label as already written and drop it.
  r.lista(45, c.List3[22], ", agent");
  r.lista(46, c.List3[20], ", agentia");
  r.lista(47, c.List3[21], ", informatia");
  return r.text();
}
