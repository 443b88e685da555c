#include "data/lookup_lists.h"

#include <QSignalBlocker>
#include <algorithm>

#include "data/location.h"
#include "data/program_state.h"
#include "data/schema.h"
#include "detail/detail_window.h"
#include "lists/list_editor_window.h"
#include "offers/offers_window.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "platform/db/recordset.h"
#include "platform/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace ui = platform::ui;
namespace db = platform::db;

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The name as the schema spells it, when `name` (any case) is in `names`.
QString knownName(const QStringList& names, const QString& name) {
  for (const QString& n : names)
    if (sameName(n, name)) return n;
  return QString();
}

// The tables whose columns the fills may read.
const QStringList& tabeleCitibile() {
  static const QStringList t = schema::liste_valori() + QStringList{"telefon", "vanzari", "cumparari"};
  return t;
}

// A value of the database as the lists show it.
QString textValoare(const QVariant& v) {
  if (v.typeId() == QMetaType::Double) return platform::generalNumber(v.toDouble());
  return v.toString();
}

// Reads the distinct non-empty values of one column of one table, upper-cased, sorted. Nothing when the database, the table or the column
// cannot be read.
std::optional<QStringList> valoriDistincte(const QString& tabel, const QString& coloana) {
  const QString t = knownName(tabeleCitibile(), tabel);
  if (t.isEmpty()) return std::nullopt;
  db::Database bd;
  if (!deschide_bd(bd)) return std::nullopt;
  // The column's stored name, from the table itself.
  QString c;
  {
    db::Recordset probe = bd.openRecordset("SELECT * FROM [" + t + "] WHERE 1 = 0");
    if (!probe.isOpen()) return std::nullopt;
    const int i = probe.fieldIndex(coloana);
    if (i < 0) return std::nullopt;
    c = probe.fieldName(i);
  }
  db::Recordset rs = bd.openRecordset("SELECT DISTINCT [" + c + "] FROM [" + t + "] WHERE [" + c + "] IS NOT NULL");
  if (!rs.isOpen()) return std::nullopt;
  QStringList valori;
  if (rs.recordCount() > 0) rs.moveFirst();
  for (int n = rs.recordCount(); n > 0; --n) {
    const QString s = textValoare(rs.value(0));
    if (!s.isEmpty()) valori << s.toUpper();
    rs.moveNext();
  }
  rs.close();
  // The pick-lists are sorted lists: ascending, without regard to case, in the text
  // collation (where the list editor puts a new value too).
  std::stable_sort(valori.begin(), valori.end(),
                   [](const QString& a, const QString& b) { return db::compareText(a, b) < 0; });
  return valori;
}

template <class Tinta>
void umple(const QString& tabel, const QString& coloana, Tinta* tinta) {
  if (!tinta) return;
  const std::optional<QStringList> valori = valoriDistincte(tabel, coloana);
  if (!valori) return;  // the target stays as it was
  tinta->hide();
  tinta->clear();
  {
    // Adding items selects none of them: the list gets its items without running the
    // target's Click or Change for each one.
    const QSignalBlocker block(tinta);
    if (coloana_cu_orice(coloana)) tinta->addItem(kOrice);
    for (const QString& v : *valori) tinta->addItem(v);
    tinta->setListIndex(-1);
  }
  tinta->setListIndex(-1);
  tinta->setVisible(true);
}

}  // namespace

bool coloana_cu_orice(const QString& coloana) {
  static const QStringList cu = {"localitatea", "zona",      "imobil",    "strada",    "confort",
                                 "structura",   "judet",     "utilitati", "informatia"};
  return cu.contains(coloana.toLower());
}

void umple_combo_distinct(const QString& tabel, const QString& coloana, ui::ListBox* tinta) {
  umple(tabel, coloana, tinta);
}

void umple_combo_distinct(const QString& tabel, const QString& coloana, ui::ComboBox* tinta) {
  umple(tabel, coloana, tinta);
}

const QStringList& campuri_tranzactie() {
  static const QStringList c = {
      "OPTIUNE", "IMOBIL", "ZONA",  "STRADA", "PRET [EURO]", "PRET [USD]", "PRET [LEI]",
      "JUDET",   "LOCALITATEA", "CAMERE", "ETAJ", "NIVELE", "CONFORT", "STRUCTURA",
      "TIP TEREN", "TIP SPATIU", QString::fromUtf8("PRET/m² [EURO]"), QString::fromUtf8("PRET/m² [USD]"),
      QString::fromUtf8("PRET/m² [LEI]")};
  return c;
}

void incarca_campuri_tranzactie(const QString& tabel, ui::ListBox* lista) {
  if (!lista) return;
  const QString t = knownName({"vanzari", "cumparari"}, tabel);
  if (t.isEmpty()) return;
  db::Database bd;
  if (!deschide_bd(bd)) return;
  db::Recordset probe = bd.openRecordset("SELECT * FROM [" + t + "] WHERE ID = -1");
  if (!probe.isOpen()) return;
  lista->clear();
  for (const QString& c : campuri_tranzactie()) lista->addItem(c.toUpper());
  for (int i = 0; i < 3; ++i) lista->setChecked(i, true);
  probe.close();
}

bool este_lista_editabila(const QString& lista) {
  return !knownName(schema::liste_valori() + QStringList{"telefon"}, lista).isEmpty();
}

void accesare_lista(const QString& L) {
  if (!este_lista_editabila(L)) return;
  if (!conexiune_stabilita()) return;
  const bool telefon = sameName(L, "telefon");

  lista_curenta = L;
  if (!telefon) {
    sql_test_vanzari = "select " + L + " from vanzari where instr(" + L + ", '<";
    sql_test_cumparari = "select " + L + " from cumparari where instr(" + L + ", '<";
  } else {
    sql_test_vanzari = "select agentia from vanzari where instr(agentia, '<";
    sql_test_cumparari = "select agentia from cumparari where instr(agentia, '<";
  }

  // The first touch creates and loads the editor, which reads lista_curenta.
  Form3& editor = ui::form<Form3>();
  editor.setCaption(QString::fromUtf8("Accesare listã '") + (telefon ? QStringLiteral("AGENTIA") : L.toUpper()) +
                    "'");
  editor.Data1->setDatabaseName(cale_baza_date);
  editor.Data2->setDatabaseName(cale_baza_date);
  editor.Data1->setRecordSource(telefon ? "select * from " + L + " order by agentia"
                                        : "select * from " + L + " order by [" + L + "]");
  if (!editor.citeste_lista()) return;  // said, the editor gone, nothing disabled

  db::Recordset& rs = editor.Data1->recordset();
  if (rs.recordCount() != 0) rs.moveFirst();
  // The row whose value is the text the caller edited; no match leaves the first row.
  if (!text_lista_editata.isEmpty())
    rs.findFirst(db::Criterion{telefon ? QStringLiteral("agentia") : L, text_lista_editata, db::Criterion::Equal});

  if (ui::isLoaded<Form1>()) ui::form<Form1>().setEnabled(false);
  if (ui::isLoaded<Form7>()) ui::form<Form7>().setEnabled(false);
  editor.show();
}
