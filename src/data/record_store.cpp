// The stored forms of an offer/request row and its insert and update from a panel.
#include "data/record_store.h"

#include "data/price_conversion.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QVarLengthArray>

#include "data/database_failure.h"
#include "data/id_numbering.h"
#include "data/record_field_set.h"
#include "data/record_loading.h"
#include "data/schema.h"
#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "rates/rates_window.h"
#include "platform/ui/keyboard_after_command.h"

namespace ui = platform::ui;
using platform::db::Database;
using platform::db::DbError;

namespace {

// The empty text as a value (not Null).
const QString& gol() {
  // The explicit length of 0 yields a QString that is empty but not null, which keeps an emptied
  // text apart from a Null column value.
  static const QString g = QString::fromLatin1("", 0);
  return g;
}

// An empty text becomes the empty-text value, so a cleared box or a list with nothing ticked is
// written as text and not as Null. rand_modificare later turns some of these back into Null.
QVariant text_stocat(const QString& s) { return s.isEmpty() ? QVariant(gol()) : QVariant(s); }

// The controls of a window by their names, found in one walk over its children, as
// ui::findControl finds each (the first of the name and type that belongs to the window
// itself, not to a window inside it): a save reads some fifty controls, and a walk for each
// cost more than its write.
class ControaleFereastra {
 public:
  // The owning form is noted once here, and control() compares each candidate with it. Widgets of
  // nested windows are indexed too and are filtered out at lookup, not during the walk.
  explicit ControaleFereastra(const QWidget* fereastra) : proprie_(ui::owningForm(fereastra)) {
    if (!fereastra) return;
    // findChildren walks the whole subtree, so one name can collect several widgets; they are kept
    // in walk order because control() takes the first that fits. The pointers are plain and not
    // owned, so the index must not outlive the window's controls.
    for (QWidget* w : fereastra->findChildren<QWidget*>())
      if (QString nume = w->objectName(); !nume.isEmpty()) dupaNume_[std::move(nume)].push_back(w);
  }
  // Looks a name up among the indexed widgets and returns the first that is both a T and owned by
  // the window itself. A widget with the right name but another type is passed over, and nullptr
  // means no match.
  template <class T>
  T* control(const QString& nume) const {
    const auto it = dupaNume_.constFind(nume);
    if (it == dupaNume_.constEnd()) return nullptr;
    for (QWidget* w : *it)
      if (auto* c = qobject_cast<T*>(w); c && ui::owningForm(w) == proprie_) return c;
    return nullptr;
  }

 private:
  const ui::Form* proprie_;
  // The inline capacity of 1 suits a name borne by a single widget, which then needs no separate
  // allocation for its list.
  QHash<QString, QVarLengthArray<QWidget*, 1>> dupaNume_;
};

// A combo box gives its own text, any other widget is read through RecordFieldSet::text, and a
// name with no control reads as the empty text. A missing control therefore looks the same as an
// empty box to the checks.
QString text_control(const ControaleFereastra& f, const QString& nume) {
  QWidget* w = f.control<QWidget>(nume);
  if (auto* c = qobject_cast<ui::ComboBox*>(w)) return c->text();
  if (w != nullptr) return RecordFieldSet::text(w);
  return {};
}

// A check box that the window does not have counts as unticked (0), so windows without one of the
// state boxes can still be read.
int valoare_bifa(const ControaleFereastra& f, const QString& nume) {
  const auto* c = f.control<ui::CheckBox>(nume);
  return c ? c->value() : 0;
}


// The 255 named in the message is the limit lista_prea_lunga tests; the two must change together.
QString mesaj_lista(const QString& nume) {
  return QString::fromUtf8("In câmpul '") + nume + QString::fromUtf8("' sunt prea multe selectii!") +
         QStringLiteral("\r\n") + QString::fromUtf8("Numãrul maxim de caractere admis este 255! Verificã datele introduse!");
}

// The agent or the agency as stored: "<" + the name + ">" in upper case, the any-value
// item "<ORICE>" as its own text; nothing for an empty box.
QVariant valoare_unica(const QString& t) {
  // An empty box gives Null here, unlike text_stocat, which gives the empty text. For example
  // "Popescu" becomes "<POPESCU>", while "<orice>" becomes "<ORICE>" without a second pair of
  // brackets.
  if (t.isEmpty()) return QVariant();
  return t.toUpper() == kOrice ? kOrice : u'<' + t.toUpper() + u'>';
}

// A number column from its box: the number, or nothing when the box is empty.
QVariant numar_sau_null(const QString& text) {
  // Text that is not a number also ends up as Null, so a typing mistake would erase the column;
  // camp_numeric_eronat has to refuse such text before a row is built.
  const std::optional<double> v = citeste_suma(text);
  return v ? QVariant(*v) : QVariant();
}

}  // namespace

// A box that was not read gives the empty text instead of failing, so callers can ask for any
// index without checking that the window has it.
QString PanouInregistrare::text(int index) const {
  const auto it = txtFields.find(index);
  return it == txtFields.end() ? QString() : it->second;
}

// Copies the items, ticked or not, in list order; lista_valori picks out the ticked ones later. A
// null pointer or a widget that is not a list box gives an empty list.
ListaCriteriu elemente_lista(const QWidget* lista) {
  ListaCriteriu l;
  const auto* b = qobject_cast<const ui::ListBox*>(lista);
  if (b == nullptr) return l;
  for (int i = 0; i < b->listCount(); ++i) l.append({b->list(i), b->isChecked(i)});
  return l;
}

// Takes a snapshot of the window's controls into plain values. The checks, conversions and row
// builders below work on this snapshot, so later changes in the window do not reach them.
PanouInregistrare citeste_panou(const QWidget* fereastra) {
  PanouInregistrare p;
  const ControaleFereastra f(fereastra);
  if (const auto* d = f.control<ui::DatePicker>(QStringLiteral("DTPicker1"))) p.DTPicker1 = d->value();
  for (int i : {0, 1, 2, 3, 4, 5, 10, 14, 17, 18, 20, 21, 23, 26})
    p.txtFields[i] = text_control(f, ui::arrayName("txtFields", i));
  p.Text1 = text_control(f, QStringLiteral("Text1"));
  // The indexes 0 to 12 all get an entry, empty where the window has no such list, so a lookup in
  // List1 succeeds for a panel read here. The row builders still handle a missing entry, for
  // panels filled in another way.
  for (int i = 0; i < 13; ++i) p.List1[i] = elemente_lista(f.control<QWidget>(ui::arrayName("List1", i)));
  // The code is trimmed on reading, so a box of blanks counts as no code and the later isEmpty
  // tests are enough.
  p.cod = cod_fara_blancuri(text_control(f, QStringLiteral("Combo1(2)")));
  p.agent = text_control(f, QStringLiteral("Combo1(8)"));
  p.agentia = text_control(f, QStringLiteral("Combo1(50)"));
  p.moneda = text_control(f, QStringLiteral("Combo2"));
  p.unitate = text_control(f, QStringLiteral("Combo3"));
  p.Check3 = valoare_bifa(f, QStringLiteral("Check3"));
  p.anulare = valoare_bifa(f, QStringLiteral("Check1(12)"));
  p.tranzactionare = valoare_bifa(f, QStringLiteral("Check1(13)"));
  return p;
}

// ---- Stored forms ----

QString lista_valori(const ListaCriteriu& lista) {
  // Joins the ticked items in list order with no separator but their brackets: "Tomis I" and
  // "Mamaia" give "<TOMIS I><MAMAIA>". The any-value item already carries its brackets and is
  // added as it is; nothing ticked gives the empty text.
  QString v;
  for (const ItemLista& i : lista) {
    if (!i.selectat) continue;
    v += i.text.toUpper() == kOrice ? i.text : u'<' + i.text + u'>';
  }
  return v.toUpper();
}

// Returns nothing both when the read fails and when the day has no row. Callers tell the two apart
// by a non-zero number in *eroare, so they must pass an error object that starts out clear.
std::optional<CursZi> citeste_curs(Database& db, const QDate& zi, DbError* eroare) {
  platform::db::Recordset rs = db.openRecordset(QStringLiteral("select usd, euro from valute where data = ?"), {zi});
  if (!rs.isOpen()) {
    if (eroare) *eroare = db.lastError();
    return std::nullopt;
  }
  if (rs.recordCount() == 0) return std::nullopt;
  rs.moveFirst();
  // A Null rate is read as 0, which mesaj_curs_lipsa treats as a rate not entered. The order of
  // the columns in the select must match the order of the fields in CursZi.
  return CursZi{rs.value(0).isValid() ? rs.value(0).toDouble() : 0, rs.value(1).isValid() ? rs.value(1).toDouble() : 0};
}

// Gives the amount in all three currencies. "<ORICE>" needs no rates and is stored as -1 in each,
// which pret_incarcat reads back as any price. `exact` selects how the currency text is
// interpreted: as a plain currency, or as a unit per m².
Preturi conversie_pret(const QString& moneda, const QString& suma, const CursZi& curs, bool exact) {
  if (moneda.toUpper() == kOrice) return {-1.0, -1.0, -1.0};
  // The arithmetic is the field set's (price_conversion.h), as the panel shows it.
  const PretTreiMonede t = converteste_pret(exact ? moneda_pret(moneda) : unitate_pret_mp(moneda), suma, curs.usd, curs.euro);
  // Lei, usd, euro is also the order of the table columns (20 to 22, or 36 to 38), and the row
  // builders rely on it.
  return {t.lei.toDouble(), t.usd.toDouble(), t.euro.toDouble()};
}

// The per m² conversion for an added record differs from conversie_pret in two ways: it uses the
// rounding conversion, and a unit that is not recognised returns a default Preturi without
// converting anything.
Preturi conversie_pret_mp_adaugare(const QString& unitate, const QString& suma, const CursZi& curs) {
  if (unitate.toUpper() == kOrice) return {-1.0, -1.0, -1.0};
  const MonedaPret moneda = unitate_pret_mp(unitate);
  if (moneda == MonedaPret::Alta) return {};
  const PretTreiMonede t = converteste_pret_rotunjit(moneda, suma, curs.usd, curs.euro);
  return {t.lei.toDouble(), t.usd.toDouble(), t.euro.toDouble()};
}

// Turns a zero amount into Null, so that "no price" is not stored as a price of 0. The any-price
// value -1 is not zero and passes through. rand_adaugare leaves such a Null column out of its
// insert, while rand_modificare writes the Null.
Preturi fara_zerouri(Preturi p) {
  for (QVariant* v : {&p.lei, &p.usd, &p.euro})
    if (!v->isValid() || v->toDouble() == 0) *v = QVariant();
  return p;
}

// Decides whether the stored price can be written back as it is. Converting a displayed amount
// again could shift the other two currencies, so the stored trio is returned when currency, day
// and shown amount all still match. Nothing returned means the price must be converted.
std::optional<Preturi> pret_neschimbat(const PanouInregistrare& p, const std::vector<QVariant>& incarcat, bool mp) {
  const QString moneda = mp ? p.unitate : p.moneda;
  // The trio starts at column 20 for the price and 36 for the price per m². The loaded row must
  // reach its third column, so it needs at least 23 or 39 values.
  const int lei = mp ? 36 : 20;
  if (static_cast<int>(incarcat.size()) <= lei + 2) return std::nullopt;
  const Preturi stocat{incarcat[lei], incarcat[lei + 1], incarcat[lei + 2]};
  // No price shown by the load (a stored 0 or Null, a text that is no amount), and none
  // given since: the trio stays as stored.
  if (moneda.isEmpty() && p.text(mp ? 3 : 23).isEmpty() && pret_incarcat(incarcat, mp).fel == PretIncarcat::Nimic)
    return stocat;
  // The comparison is made in the column of the chosen currency. If the user switches from EURO to
  // LEI, the box is compared with the stored LEI amount; a currency with no column gives a
  // negative index and forces a conversion.
  const int coloana = coloana_monedei(moneda, mp);
  if (coloana < 0) return std::nullopt;
  // Another day has other rates: the amount shown is converted with them.
  if (!p.DTPicker1 || zi_incarcata(incarcat[1]) != p.DTPicker1) return std::nullopt;
  const QVariant& v = incarcat[static_cast<size_t>(coloana)];
  // Boxes 23 and 3 hold the price and the price per m². The text is compared and not the number,
  // since an untouched box holds exactly what was put in it.
  const QString arata = p.text(mp ? 3 : 23);
  // The box shows the amount as the loading (or the chooser) put it there.
  if (arata.isEmpty() || (arata != text_suma_stocata(v) && arata != text_camp(v))) return std::nullopt;
  return stocat;
}

// Checks in the order day, dollar, euro and reports the first that is lacking. For a price per m²
// a day without rates is reported as a missing dollar rate, because the first test is skipped and
// the second also covers an absent row.
std::optional<QString> mesaj_curs_lipsa(const std::optional<CursZi>& curs, const QDate& zi, bool pe_mp) {
  if (!curs && !pe_mp) return mesaj_curs_lipsa(zi, CursLipsa::Zi);
  if (!curs || curs->usd == 0) return mesaj_curs_lipsa(zi, CursLipsa::Dolar);
  if (curs->euro == 0) return mesaj_curs_lipsa(zi, CursLipsa::Euro);
  return std::nullopt;
}

// Ends in one of three ways: `reusita` with the prices, `mesaj` when a rate is lacking, or
// `eroare` when the rates could not be read. Callers need to look at all three, since the prices
// are filled only on success.
ConversiePanou conversie_panou(Database& db, const PanouInregistrare& p, bool mp) {
  ConversiePanou r;
  const QString moneda = mp ? p.unitate : p.moneda;
  const QString suma = p.text(mp ? 3 : 23);
  // Any price and no price at all need no rates, so the day is not required and the database is
  // not read in these cases.
  if (moneda.toUpper() == kOrice || (moneda.isEmpty() && suma.isEmpty())) {
    r.preturi = conversie_pret(moneda, suma, {}, !mp);
    r.reusita = true;
    return r;
  }
  if (!p.DTPicker1) {
    // No day has no rates.
    r.mesaj = mesaj_curs_lipsa(std::nullopt, mp ? CursLipsa::Dolar : CursLipsa::Zi);
    r.cursuri = mp;
    return r;
  }
  const std::optional<CursZi> curs = citeste_curs(db, *p.DTPicker1, &r.eroare);
  // A non-zero error number means the query failed; without this test a failed read would be
  // reported as a day without rates.
  if (!curs && r.eroare.number != 0) return r;
  r.curs = curs;
  r.mesaj = mesaj_curs_lipsa(curs, *p.DTPicker1, mp);
  if (r.mesaj) {
    // `cursuri` stays false in one case here: the plain price on a day with no row at all. A day
    // whose row lacks one rate sets it, and so does any price per m².
    r.cursuri = curs.has_value() || mp;
    return r;
  }
  r.preturi = conversie_pret(moneda, suma, *curs, !mp);
  r.reusita = true;
  return r;
}

// ---- Checks ----

std::optional<RefuzPanou> camp_numeric_eronat(const PanouInregistrare& p) {
  // The order of the table is the order of the check, so the first faulty box in it is the one
  // named to the user.
  const struct {
    const char* control;
    const char* nume;
  } casete[] = {{"txtFields(17)", "Suprafata"}, {"txtFields(14)", "etaj"},        {"txtFields(18)", "nivele"},
                {"txtFields(20)", "Balcoane"},  {"txtFields(21)", "Grup sanitar"}, {"txtFields(23)", "Pret"},
                {"txtFields(4)", "Supr utila"}, {"txtFields(5)", "Supr teren (spatiu)"},
                {"txtFields(2)", "Supr teren"}, {"Text1", "front stradal"},        {"txtFields(3)", "Pret/m²"}};
  for (const auto& c : casete) {
    const QString control = QString::fromLatin1(c.control);
    // With Check3 ticked both row builders store -1 for the floor and ignore the box, so its text
    // is not worth refusing.
    if (control == QLatin1String("txtFields(14)") && p.Check3 == 1) continue;
    // The box index is cut out of the control name: "txtFields(17)" loses its first 10 characters,
    // giving "17)", then the bracket, giving 17. Names added to the table must keep this form;
    // Text1 is the one exception.
    const QString t = control == QLatin1String("Text1") ? p.Text1 : p.text(control.mid(10).chopped(1).toInt());
    // A blank box is allowed, as it means no value. The test is whether a number was read, not
    // what it is, so "0" passes.
    if (t.trimmed().isEmpty() || citeste_suma(t)) continue;
    return RefuzPanou{control,
                      QString::fromUtf8("In câmpul '") + QString::fromUtf8(c.nume) +
                          QString::fromUtf8("' valoarea introdusã nu este un numãr! Verificã!"),
                      QStringLiteral("STOP"), platform::vbCritical};
  }
  return std::nullopt;
}

std::optional<RefuzPanou> suma_fara_moneda(const PanouInregistrare& p) {
  const struct {
    // This is a reference into the panel passed in, not a copy, so the table must not outlive the
    // call.
    const QString& moneda;
    int caseta;
    const char* control;
    const char* mesaj;
  } preturi[] = {{p.moneda, 23, "Combo2", "Pretul a fost introdus fãrã monedã! Alege moneda pretului!"},
                 {p.unitate, 3, "Combo3", "Pretul/m² a fost introdus fãrã monedã! Alege moneda pretului/m²!"}};
  for (const auto& c : preturi) {
    // Any non-empty currency lets the amount pass, "<ORICE>" included; a box holding nothing but
    // blanks counts as no amount.
    if (!c.moneda.isEmpty() || p.text(c.caseta).trimmed().isEmpty()) continue;
    return RefuzPanou{QString::fromLatin1(c.control), QString::fromUtf8(c.mesaj), QStringLiteral("STOP"),
                      platform::vbCritical};
  }
  return std::nullopt;
}

std::optional<RefuzPanou> lista_prea_lunga(const PanouInregistrare& p, Salvator ordine) {
  struct Lista {
    // The index is that of the List1 control, not of the table column. The order of the entries
    // below decides which overlong list is reported first, and it differs between the three kinds
    // of save, as do the names shown.
    int index;
    const char* nume;
  };
  static const std::vector<Lista> adaugare = {{9, "Optiune"}, {5, "imobil"}, {0, "Judet"},     {1, "localitatea"},
                                              {3, "zona"},    {4, "strada"}, {6, "confort"},   {7, "structura"},
                                              {8, "Camere"},  {12, "informatia"}};
  static const std::vector<Lista> modificare = {{1, "LOCALITATE"}, {3, "ZONA"},  {4, "STRADA"},     {5, "IMOBIL"},
                                                {6, "CONFORT"},    {7, "STRUCTURA"}, {8, "CAMERE"}, {0, "JUDET"},
                                                {10, "TIP SPATIU"}, {2, "TIP TEREN"}, {9, "OPTIUNE"}};
  static const std::vector<Lista> detaliu = {{1, "LOCALITATE"}, {3, "ZONA"},      {4, "STRADA"},
                                             {5, "IMOBIL"},      {6, "CONFORT"},   {7, "STRUCTURA"},
                                             {8, "CAMERE"},      {0, "JUDET"},     {9, "OPTIUNE"}};
  const std::vector<Lista>& liste =
      ordine == Salvator::Adaugare ? adaugare : ordine == Salvator::Modificare ? modificare : detaliu;
  for (const Lista& l : liste) {
    const auto it = p.List1.find(l.index);
    // The length is measured on the stored form, brackets included: "TOMIS I" has 7 characters but
    // takes 9. Exactly 255 still passes.
    if (it == p.List1.end() || lista_valori(it->second).size() <= 255) continue;
    // For an add the control is left empty, which makes arata_refuz show the message without
    // moving the keyboard.
    return RefuzPanou{ordine == Salvator::Adaugare ? QString() : ui::arrayName("List1", l.index),
                      mesaj_lista(QString::fromLatin1(l.nume)), QString(), platform::vbOKOnly};
  }
  return std::nullopt;
}

namespace {

// Builds the usual critical refusal. Unless told otherwise, the keyboard goes to the control after
// the message has been closed.
RefuzPanou stop(const QString& control, const QString& mesaj, RefuzPanou::Focus focus = RefuzPanou::Dupa) {
  RefuzPanou r{control, mesaj, QStringLiteral("STOP"), platform::vbCritical};
  r.focus = focus;
  return r;
}

// True for a definite currency, the case in which an amount is required; an empty choice and
// "<ORICE>" both stand without one.
bool moneda_aleasa(const QString& moneda) { return !moneda.isEmpty() && moneda.toUpper() != kOrice; }

// The add's look at the day's rates when a price is given: a day without rates, a currency
// without its amount, a unit without its amount per m².
std::optional<RefuzPanou> refuz_pret_adaugare(Database& db, const PanouInregistrare& p) {
  // With neither currency nor amount the rates are not looked up. Past this point the day is
  // dereferenced without a test, so the caller must have checked DTPicker1 first, as
  // refuz_inainte_de_scriere does.
  if (p.moneda.isEmpty() && p.text(23).isEmpty()) return std::nullopt;
  DbError eroare;
  const std::optional<CursZi> curs = citeste_curs(db, *p.DTPicker1, &eroare);
  if (!curs && eroare.number != 0) return stop(QString(), mesaj_citire_esuata(eroare));
  if (!curs) {
    RefuzPanou r{QString(),
                 QStringLiteral("Cursul valutar nu a fost introdus pentru data de ") +
                     platform::Format(*p.DTPicker1, QStringLiteral("dd/mmm/yyyy")) + u'!',
                 QString(), platform::vbOKOnly};
    // Setting the day makes arata_refuz open the rates window on it once the message is closed, so
    // the user can enter the missing rates straight away.
    r.cursuri = *p.DTPicker1;
    r.cursuriCuTitlu = true;
    return r;
  }
  if (moneda_aleasa(p.moneda) && p.text(23).isEmpty())
    return stop(QStringLiteral("txtFields(23)"), QString::fromUtf8("Nu este introdusã nici o valoare pentru imobil!"));
  if (moneda_aleasa(p.unitate) && p.text(3).isEmpty()) return stop(QString(), QString::fromUtf8("Pretul/m² nu a fost introdus!"));
  return std::nullopt;
}

}  // namespace

std::optional<RefuzPanou> refuz_inainte_de_scriere(Database& db, const PanouInregistrare& p, Salvator s,
                                                   const QString& tabel, std::optional<qlonglong> exceptId) {
  // The checks run one after another and the first refusal is returned, so their order decides
  // which message the user sees. lista_prea_lunga is not among them and has to be called
  // separately.
  const bool adaugare = s == Salvator::Adaugare;
  // The day comes first because the price check of an add dereferences it.
  if (!p.DTPicker1)
    return stop(s == Salvator::Modificare ? QString() : QStringLiteral("DTPicker1"),
                QString::fromUtf8("Data nu a fost selectatã!"));
  const auto optiune = [&]() -> std::optional<RefuzPanou> {
    // List1(9) must have at least one ticked item; a missing list and a list with no ticks are
    // refused alike.
    const auto it = p.List1.find(9);
    if (it != p.List1.end() && !lista_valori(it->second).isEmpty()) return std::nullopt;
    RefuzPanou r = stop(QStringLiteral("List1(9)"),
                        adaugare ? QString::fromUtf8("Nu existã selectatã nici o valoare din câmpul 'Optiune'! Verificã!")
                                 : QString::fromUtf8("Nu existã selectatã nici o optiune! Verificã!"));
    r.titlu = QStringLiteral("stop");
    return r;
  };
  const auto cod = [&]() -> std::optional<RefuzPanou> {
    std::optional<RefuzPanou> r = cod_refuzat(db, tabel, p.cod, exceptId);
    // A refusal without a control is a failed read and not a code in use, so it goes back
    // unchanged, with no focus or selection set for the code box.
    if (!r || r->control.isEmpty()) return r;
    r->focus = adaugare ? RefuzPanou::Inainte : s == Salvator::Modificare ? RefuzPanou::InainteSiDupa : RefuzPanou::Dupa;
    r->selecteazaCodul = s == Salvator::Modificare;
    r->caretLaInceput = s == Salvator::Detaliu;
    return r;
  };
  // The add looks at the code before the option, the others after it.
  const std::function<std::optional<RefuzPanou>()> pasi[] = {adaugare ? std::function(cod) : std::function(optiune),
                                                             adaugare ? std::function(optiune) : std::function(cod)};
  // The steps run lazily: once the first one refuses, the second is not called, which for an
  // update or a detail save also spares the database query for the code.
  for (const auto& pas : pasi)
    if (std::optional<RefuzPanou> r = pas()) return r;
  if (adaugare) {
    if (std::optional<RefuzPanou> r = refuz_pret_adaugare(db, p)) return r;
  } else {
    // A currency chosen needs its amount; "<ORICE>" or none needs none.
    const RefuzPanou::Focus focus = s == Salvator::Detaliu ? RefuzPanou::InainteSiDupa : RefuzPanou::Dupa;
    // The currency test comes before the number check, so an empty amount is reported as missing;
    // text that is present but not a number gets past here and is caught by camp_numeric_eronat.
    if (moneda_aleasa(p.moneda) && p.text(23).isEmpty())
      return stop(QStringLiteral("txtFields(23)"), QString::fromUtf8("Valoarea imobilului nu a fost introdusã!"), focus);
    if (moneda_aleasa(p.unitate) && p.text(3).isEmpty())
      return stop(QStringLiteral("txtFields(3)"), QString::fromUtf8("Pretul/m² nu a fost introdus!"), focus);
  }
  // The floor above the levels, each box read by its leading number (an empty one reads 0,
  // so an intermediate floor passes).
  if (!p.text(18).isEmpty() && platform::Val(p.text(14)) > platform::Val(p.text(18)))
    return stop(QStringLiteral("txtFields(14)"), QString::fromUtf8("Etajul nu poate sã fie superior numãrului de nivele!"));
  // Reached with an empty amount per m² when the add has no plain price: refuz_pret_adaugare then
  // returns at once, before its own test of the unit.
  if (adaugare && moneda_aleasa(p.unitate) && p.text(3).isEmpty())
    return stop(QStringLiteral("txtFields(3)"),
                QString::fromUtf8("Valoarea pe metru pãtrat a terenului nu a fost introdusã!"));
  // A number box that holds no number would be lost or stored as Null.
  if (std::optional<RefuzPanou> r = camp_numeric_eronat(p)) return r;
  return suma_fara_moneda(p);
}

void deschide_cursuri(const QDate& zi, bool cuTitlu) {
  Form4& f4 = ui::form<Form4>();
  f4.show();
  f4.Calendar1->setValue(zi);
  // Without `cuTitlu` the frame caption is left as the window has it, even though the calendar
  // moves to the given day.
  if (cuTitlu)
    f4.Frame1->setCaption(QStringLiteral("Cursul valutar din data ") + platform::Format(zi, QStringLiteral("dd/mmm/yyyy")));
  ui::leaveKeyboardAt(f4.Text1);
}

// Carries out a refusal in a fixed order: focus, message, focus again, selection or caret, rates
// window. `focus` says on which side of the message the keyboard moves, and InainteSiDupa
// satisfies both tests and so moves it twice.
void arata_refuz(QWidget* fereastra, const RefuzPanou& r) {
  const auto focalizeaza = [&] {
    if (r.control.isEmpty()) return;
    if (QWidget* w = ui::findControl<QWidget>(fereastra, r.control))
      ui::leaveKeyboardAt(w, r.caretLaInceput ? ui::TextInBox::AsLeft : ui::TextInBox::Selected);
  };
  if (r.focus != RefuzPanou::Dupa) focalizeaza();
  platform::MsgBox(r.mesaj, r.stil, r.titlu);
  if (r.focus != RefuzPanou::Inainte) focalizeaza();
  // This comes after the last focus change, which sets a text selection of its own and would
  // otherwise override the one made here.
  if (r.selecteazaCodul || r.caretLaInceput) {
    auto* c = r.control.isEmpty() ? nullptr : ui::findControl<ui::ComboBox>(fereastra, r.control);
    if (QLineEdit* e = c ? c->lineEdit() : nullptr) {
      if (r.selecteazaCodul) e->selectAll();
      // Moving the caret in a QLineEdit also clears its selection, so if both flags were set the
      // caret would win. refuz_inainte_de_scriere sets them for different kinds of save.
      if (r.caretLaInceput) e->setCursorPosition(0);
    }
  }
  // The rates window comes last, so that it takes the keyboard after the focus steps are finished.
  if (r.cursuri) deschide_cursuri(*r.cursuri, r.cursuriCuTitlu);
}

// ---- Rows ----

RandOferta rand_adaugare(const PanouInregistrare& p, const Preturi& pret, const Preturi& pret_mp) {
  // Builds a sparse row: empty texts, numbers and prices are left out, so the insert does not name
  // their columns. Lists and state flags are always present, a list with nothing ticked as the
  // empty text. Column 0, the ID, is not set here.
  RandOferta r;
  auto lista = [&](int coloana, int index) {
    const auto it = p.List1.find(index);
    r.emplace_back(coloana, text_stocat(it == p.List1.end() ? QString() : lista_valori(it->second)));
  };
  auto text = [&](int coloana, const QString& t) {
    if (!t.isEmpty()) r.emplace_back(coloana, t.toUpper());
  };
  auto numar = [&](int coloana, const QString& t) {
    // A typed 0 is a number and is written; a box without a number leaves its column out.
    if (const std::optional<double> v = citeste_suma(t)) r.emplace_back(coloana, *v);
  };
  // The column advances even when a currency is skipped, so the others keep their place: with a
  // usd amount alone, trio(20, ...) writes column 21 and nothing else.
  auto trio = [&](int prima, const Preturi& t) {
    int c = prima;
    for (const QVariant& v : {t.lei, t.usd, t.euro}) {
      if (v.isValid()) r.emplace_back(c, v);
      ++c;
    }
  };
  if (p.DTPicker1) r.emplace_back(1, *p.DTPicker1);
  text(2, p.text(0));
  text(3, p.text(1));
  // The first argument is the table column and the second the List1 index, two unrelated
  // numberings: column 4 is filled from List1(9). rand_modificare repeats the same pairing, so a
  // change must be made in both.
  lista(4, 9);
  lista(5, 5);
  text(6, p.cod);
  lista(7, 0);
  lista(8, 1);
  lista(9, 3);
  lista(10, 4);
  text(11, p.text(10));
  lista(12, 6);
  lista(13, 7);
  numar(14, p.text(17));
  // A ticked Check3 is stored as floor -1 and takes precedence over anything in the box.
  if (p.Check3 == 1)
    r.emplace_back(15, -1.0);
  else
    numar(15, p.text(14));
  numar(16, p.text(18));
  lista(17, 8);
  numar(18, p.text(20));
  numar(19, p.text(21));
  trio(20, pret);
  text(23, p.text(26));
  if (!p.agent.isEmpty()) r.emplace_back(24, valoare_unica(p.agent));
  lista(25, 11);
  if (!p.agentia.isEmpty()) r.emplace_back(26, valoare_unica(p.agentia));
  lista(27, 12);
  r.emplace_back(28, p.anulare == 0 ? QStringLiteral("NU") : QStringLiteral("DA"));
  r.emplace_back(29, p.tranzactionare == 0 ? QStringLiteral("NU") : QStringLiteral("DA"));
  lista(30, 10);
  numar(31, p.text(4));
  numar(32, p.text(5));
  lista(33, 2);
  numar(34, p.text(2));
  numar(35, p.Text1);
  trio(36, pret_mp);
  return r;
}

RandOferta rand_modificare(const PanouInregistrare& p, const Preturi& pret, const Preturi& pret_mp,
                           const std::vector<QVariant>* incarcat) {
  // Unlike the add, the update names all the columns 1 to 38, so that emptying a box clears what
  // was stored. The map keeps them in ascending order, which the loop at the end depends on.
  std::map<int, QVariant> v;
  auto lista = [&](int index) {
    const auto it = p.List1.find(index);
    return text_stocat(it == p.List1.end() ? QString() : lista_valori(it->second));
  };
  v[1] = p.DTPicker1 ? QVariant(*p.DTPicker1) : QVariant();
  v[2] = text_stocat(p.text(0).toUpper());
  v[3] = text_stocat(p.text(1).toUpper());
  v[4] = lista(9);
  v[5] = lista(5);
  v[6] = text_stocat(p.cod.toUpper());
  v[7] = lista(0);
  v[8] = lista(1);
  v[9] = lista(3);
  v[10] = lista(4);
  v[11] = text_stocat(p.text(10).toUpper());
  v[12] = lista(6);
  v[13] = lista(7);
  v[14] = numar_sau_null(p.text(17));
  // An empty number box is written as Null, which removes an earlier value; leaving the column
  // out, as the add does, would keep the old one.
  v[15] = p.Check3 == 1 ? QVariant(-1.0) : numar_sau_null(p.text(14));
  v[16] = numar_sau_null(p.text(18));
  v[17] = lista(8);
  v[18] = numar_sau_null(p.text(20));
  v[19] = numar_sau_null(p.text(21));
  v[20] = pret.lei;
  v[21] = pret.usd;
  v[22] = pret.euro;
  v[23] = text_stocat(p.text(26).toUpper());
  v[24] = valoare_unica(p.agent);
  v[25] = lista(11);
  v[26] = valoare_unica(p.agentia);
  v[27] = lista(12);
  v[28] = p.anulare == 1 ? QStringLiteral("DA") : QStringLiteral("NU");
  v[29] = p.tranzactionare == 1 ? QStringLiteral("DA") : QStringLiteral("NU");
  v[30] = lista(10);
  v[31] = numar_sau_null(p.text(4));
  v[32] = numar_sau_null(p.text(5));
  v[33] = lista(2);
  v[34] = numar_sau_null(p.text(2));
  v[35] = numar_sau_null(p.Text1);
  v[36] = pret_mp.lei;
  v[37] = pret_mp.usd;
  v[38] = pret_mp.euro;
  // What the user left as loaded is written back as stored. A list, the agent or the
  // agency that shows the very items the load found in the stored value (in any order,
  // letter case and brackets aside: "TOMIS I", "<BD. MAMAIA> ", Null or "<>" for none)
  // keeps the stored text; a text column stored Null that the panel still shows empty
  // stays Null. A state box is stored as it shows: a flag stored Null shows not cancelled
  // (not transacted) and is stored "NU", which the searches and the matching look for.
  const auto aceleasi_elemente = [](const QVariant& a, const QVariant& b) {
    // Both values are decoded before comparison, and sorting the decoded copies makes the order
    // irrelevant: "<A><B>" equals "<B><A>". The kind is compared as well, so an any-value list
    // does not match an empty one.
    ListaStocata x = decodeaza_lista(a), y = decodeaza_lista(b);
    x.valori.sort();
    y.valori.sort();
    return x == y;
  };
  for (auto& [coloana, valoare] : v) {
    // Without a loaded row the loop ends at once and the panel's values stand. With one, the
    // ascending order means that the first column beyond its end has no usable successors either.
    if (!incarcat || coloana >= static_cast<int>(incarcat->size())) break;
    if (coloana == 28 || coloana == 29) continue;
    const QVariant& stocat = (*incarcat)[static_cast<size_t>(coloana)];
    if (control_coloana(coloana).startsWith(QLatin1String("List1(")) || coloana == 24 || coloana == 26) {
      if (aceleasi_elemente(valoare, stocat)) valoare = stocat;
    } else if (stocat.isNull() && valoare.typeId() == QMetaType::QString && valoare.toString().isEmpty()) {
      valoare = QVariant();
    }
  }
  // The map is flattened in column order into the same list of column and value pairs that
  // rand_adaugare gives, so scrie handles both alike.
  return RandOferta(v.begin(), v.end());
}

// ---- Writes ----

QString cod_fara_blancuri(const QString& cod) { return cod.trimmed(); }

BoundSql conditie_cod(const QString& cod) {
  // The code is trimmed here too, so callers may pass it as typed. The caller must rule out an
  // empty one, as cauta_cod does.
  const QString cautat = cod_fara_blancuri(cod);
  // The code's index gives the rows that may hold it: the codes that begin with it (one
  // stored with blanks after it among them), and the few that begin with a blank or a
  // character beyond the alphabet (the blanks of other scripts); each is then compared
  // without its blanks, as the text columns compare (letter case aside).
  BoundSql c("((cod >= ");
  // For "A9" the range lets in "A9", "A9 " and "A99", and the final comparison then drops "A99".
  // The values must be bound in the order in which their places appear in the text.
  c.bind(cautat);
  c += " and cod < ";
  c.bind(cautat + QString::fromUcs4(U"\U0010FFFF"));
  // The blank is the character just before "!", so this range covers codes that start with a
  // blank. The three alternatives sit inside one outer bracket, so a further "and" appended by the
  // caller applies to all of them.
  c += ") or (cod > '' and cod < '!') or cod >= ";
  c.bind(QString(QChar(0x80)));
  c += ") and StrComp(Trim(cod), ";
  c.bind(cautat);
  c += ") = 0";
  return c;
}

bool cauta_cod(Database& db, const QString& tabel, const QString& cod, std::optional<qlonglong> exceptId,
               QVariant* data_gasita, bool* gasit, DbError* eroare) {
  *gasit = false;
  // The table name becomes part of the statement text, so nothing but a name the schema knows is
  // let through. The return value says whether the search could be made; whether the code was
  // found is in *gasit.
  if (schema::tabel_oferta(tabel).isEmpty()) return false;
  // A blank code is never in use, so any number of records may go without one.
  if (cod_fara_blancuri(cod).isEmpty()) return true;
  BoundSql sql = BoundSql(QStringLiteral("select top 1 data from ") + tabel + QStringLiteral(" where ")) +
                 conditie_cod(cod);
  // When an existing record is saved, its own row holds the code and must not count as a clash.
  if (exceptId) {
    sql += " and id <> ";
    sql.bind(*exceptId);
  }
  platform::db::Recordset rs = db.openRecordset(sql.sql, sql.params);
  if (!rs.isOpen()) {
    if (eroare) *eroare = db.lastError();
    return false;
  }
  if (rs.recordCount() == 0) return true;
  *gasit = true;
  if (data_gasita) *data_gasita = rs.value(0, 0);
  return true;
}

std::optional<RefuzPanou> cod_refuzat(Database& db, const QString& tabel, const QString& cod,
                                      std::optional<qlonglong> exceptId) {
  // No code means nothing to check. The other results differ by control: a failed read names none,
  // a code in use names Combo1(2), and refuz_inainte_de_scriere relies on that difference.
  if (cod.isEmpty()) return std::nullopt;
  bool gasit = false;
  QVariant data;
  DbError eroare;
  if (!cauta_cod(db, tabel, cod, exceptId, &data, &gasit, &eroare))
    return RefuzPanou{QString(), mesaj_citire_esuata(eroare), QStringLiteral("STOP"), platform::vbCritical};
  if (!gasit) return std::nullopt;
  return RefuzPanou{QStringLiteral("Combo1(2)"), mesaj_cod_folosit(cod, data), QStringLiteral("INFO"),
                    platform::vbInformation};
}

QString mesaj_cod_folosit(const QString& cod, const QVariant& data) {
  // A matching record without a date leaves the day in the message empty.
  const QString zi = data.isValid() ? platform::Format(data.toDate(), QStringLiteral("dd/mmm/yyyy")) : QString();
  return QStringLiteral("Codul '") + cod + QString::fromUtf8("' este deja folosit în baza de date! Vezi data de ") + zi +
         u'.';
}

namespace {

// The brackets let names such as "EURO/m²" stand in a statement, where the slash would otherwise
// be read as a division. The position must be a valid index into the schema's column list.
QString coloana(int pozitie) { return u'[' + schema::coloane_oferta().at(pozitie) + u']'; }

// The code the row writes (column 6), or empty.
QString cod_rand(const RandOferta& rand) {
  // The add leaves an empty code out of its row, so finding no column 6 is normal and means that
  // there is no code to check.
  for (const auto& [c, v] : rand)
    if (c == 6) return v.toString();
  return {};
}

// The transaction shared by the insert and the update: the row loaded compared with the
// stored one, the code checked inside it, the statement, the caller's step, the commit.
RezultatScriere scrie(Database& db, const QString& tabel, std::optional<qlonglong> id, const RandOferta& rand,
                      const std::function<bool(qlonglong)>& inainte_de_commit, const std::vector<QVariant>* incarcat,
                      qlonglong peste = 0) {
  // Here `id` decides between update and insert. The returns that fill in `eroare` leave `stare`
  // at its initial value, and Scris is set only after the commit has succeeded.
  RezultatScriere r;
  // An empty row would give a statement with no columns, and the table name goes into the text
  // unbound, so both are refused before a transaction is opened.
  if (schema::tabel_oferta(tabel).isEmpty() || rand.empty()) {
    r.eroare = {platform::db::kInvalidArgument, QStringLiteral("not an offer/request table")};
    return r;
  }
  if (id) r.id = *id;
  // The comparison, the code check, the write and the caller's step all fall within this
  // transaction. Every return before commit() leaves it uncommitted.
  platform::db::Transaction t(db);
  if (!t.isActive()) {
    r.eroare = db.lastError();
    return r;
  }
  // An update with a loaded row first checks that the stored one is still the same, so it does not
  // overwrite what someone else saved meanwhile. Passing no loaded row skips this.
  if (id && incarcat) {
    switch (stare_rand(db, tabel, *id, *incarcat, &r.eroare)) {
      case StareRand::Neschimbat:
        break;
      case StareRand::Schimbat:
        r.stare = RezultatScriere::Schimbat;
        return r;
      case StareRand::Lipsa:
        r.stare = RezultatScriere::Lipsa;
        return r;
      case StareRand::Eroare:
        return r;
    }
  }
  const QString cod = cod_rand(rand);
  if (!cod.isEmpty()) {
    bool gasit = false;
    // The code is looked up again although the panel was checked earlier, because another record
    // may have taken it since. data_cod receives the date of that record for the message.
    if (!cauta_cod(db, tabel, cod, id, &r.data_cod, &gasit, &r.eroare)) return r;
    if (gasit) {
      r.stare = RezultatScriere::CodFolosit;
      return r;
    }
  }
  // The names, the marks and the values are filled in step, so the n-th value belongs to the n-th
  // "?" of the statement.
  QStringList coloane, semne;
  QVariantList valori;
  for (const auto& [c, v] : rand) {
    coloane << coloana(c);
    semne << QStringLiteral("?");
    valori << v;
  }
  qint64 schimbate;
  if (id) {
    QStringList atribuiri;
    for (const QString& c : coloane) atribuiri << c + QStringLiteral(" = ?");
    // The ID goes in last because its mark, in the where clause, follows those of the assignments.
    valori << *id;
    schimbate = db.execute(QStringLiteral("update ") + tabel + QStringLiteral(" set ") + atribuiri.join(QStringLiteral(", ")) +
                               QStringLiteral(" where ID = ?"),
                           valori);
  } else {
    // `peste` matters for inserts alone, and a value of 0 or less leaves the counter as it is. The
    // raise has to come before the insert to affect the ID it receives.
    if (peste > 0 && !ridica_contorul(db, schema::tabel_oferta(tabel), peste, &r.eroare)) return r;
    const std::optional<bool> epuizate = iduri_epuizate(db, tabel, &r.eroare);
    // Nothing returned means the check itself failed, which is an error; a value of true means the
    // IDs have run out, which has a state of its own.
    if (!epuizate) return r;
    if (*epuizate) {
      r.stare = RezultatScriere::IduriEpuizate;
      return r;
    }
    schimbate = db.execute(QStringLiteral("insert into ") + tabel + QStringLiteral(" (") + coloane.join(QStringLiteral(", ")) +
                               QStringLiteral(") values (") + semne.join(QStringLiteral(", ")) + u')',
                           valori);
  }
  // A negative count is a failed statement, while 0 is a statement that ran but touched no row, as
  // when the record to update no longer exists.
  if (schimbate < 0) {
    r.eroare = db.lastError();
    return r;
  }
  if (schimbate == 0) {
    r.stare = RezultatScriere::Lipsa;
    return r;
  }
  // The new ID is read straight after the insert, before the caller's step, which might insert
  // rows of its own and change the last ID.
  r.id = id ? *id : db.lastInsertId();
  // The caller's step gets the record's ID while the transaction is still open, so its own writes
  // on this connection can stand or fall with the record. Returning false ends the save before the
  // commit.
  if (inainte_de_commit && !inainte_de_commit(r.id)) {
    r.stare = RezultatScriere::PasRefuzat;
    return r;
  }
  if (!t.commit()) {
    r.eroare = db.lastError();
    return r;
  }
  r.stare = RezultatScriere::Scris;
  return r;
}

}  // namespace

RezultatScriere adauga_inregistrare(Database& db, const QString& tabel, const RandOferta& rand,
                                    const std::function<bool(qlonglong)>& inainte_de_commit, qlonglong peste) {
  // There is no earlier row to compare with, hence the null for the loaded values; the new ID
  // comes back in the result.
  return scrie(db, tabel, std::nullopt, rand, inainte_de_commit, nullptr, peste);
}

RezultatScriere modifica_inregistrare(Database& db, const QString& tabel, qlonglong id, const RandOferta& rand,
                                      const std::function<bool(qlonglong)>& inainte_de_commit,
                                      const std::vector<QVariant>* incarcat) {
  // `incarcat` should be the row as it was loaded, not the one built from the panel, since it is
  // compared with what the table holds now.
  return scrie(db, tabel, id, rand, inainte_de_commit, incarcat);
}

StareRand stare_rand(Database& db, const QString& tabel, qlonglong id, const std::vector<QVariant>& incarcat,
                     DbError* eroare) {
  // The rates table is accepted here besides the offer and request tables, although scrie itself
  // refuses it.
  if (schema::tabel_oferta(tabel).isEmpty() && tabel != QLatin1String("valute")) {
    if (eroare) *eroare = {platform::db::kInvalidArgument, QStringLiteral("not an offer/request table nor valute")};
    return StareRand::Eroare;
  }
  // The columns come in table order, so `incarcat` must be the whole row read in that same order;
  // a shorter one would always count as changed.
  platform::db::Recordset rs = db.openRecordset(QStringLiteral("select * from ") + tabel + QStringLiteral(" where ID = ?"), {id});
  if (!rs.isOpen()) {
    if (eroare) *eroare = db.lastError();
    return StareRand::Eroare;
  }
  const std::optional<RandInregistrare> stocat = rand_curent(rs);
  // An open recordset without a current row means that the record was deleted since it was loaded,
  // which is reported apart from a failed read.
  if (!stocat) return StareRand::Lipsa;
  // Every column, as a loader reads it: a value another workstation wrote differs.
  return *stocat == incarcat ? StareRand::Neschimbat : StareRand::Schimbat;
}
