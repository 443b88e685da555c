// The matching of one offer against 100,000 requests and of one request against 100,000
// offers: the statement the run builds, through the database layer, and the
// browser's whole matching run (Form2's Timer2: the connection test, the statement, grid 2
// filled, formatted and laid out, grid 1 back on its record, both screens painted), beside
// the bare statement (the same SQL, with the order the run gives it, prepared and stepped
// with sqlite3 directly, every column read), rounds interleaved, with the ratios. Then the
// same run with grid 1 holding all 100,000 offers and one near their end current.
//
// What the one list decoder costs (lista_panou: every stored list read as the panel shows
// it) is judged beside the same bare statement reading the plain columns, in the same
// rounds (target: at most 1.3x): on lists stored in the panel's form, again on a database
// where every other record holds its lists in small letters, as older programs and other
// tools wrote them, and on one whose lists hold Romanian letters (ă â î ș ț, ş ţ and the
// Windows-1252 ã º þ of older files), every other record's in small letters.
//
//   build/bench/bench_matching [--size=rows]
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "browser/browser_window.h"
#include "browser/matching_query.h"
#include "data/program_state.h"
#include "data/schema.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "platform/grid/data_grid.h"
#include "platform/program_folder.h"
#include "platform/ui/form.h"

#include "bench_folder.h"
#include "bench_size.h"
#include "median.h"
#include "offers_data.h"

using namespace platform::db;

namespace {

int gRows = 100000;
constexpr int kRuns = 7;
const QStringList kBifate = {"OPTIUNE", "IMOBIL", "ZONA", "PRET [EURO]", "CAMERE", "ETAJ"};

QVariantList row(int i) {
  const int z = (i * 7) % 40;
  QString zona = QStringLiteral("<Z%1>").arg(z);
  if (i % 3 == 0) zona += QStringLiteral("<Z%1>").arg((z + 1) % 40);
  if (i % 50 == 0) zona = QStringLiteral("<ORICE>");
  const double euro = i % 33 == 0 ? -1.0 : 20000.0 + (i * 37) % 200000;
  QVariantList v;
  v << QDate(2024, 1, 1).addDays(i % 300) << QStringLiteral("CLIENT %1").arg(i) << QStringLiteral("07%1").arg(i)
    << (i % 5 ? QStringLiteral("<VANZARE>") : QStringLiteral("<INCHIRIERE>"))
    << QStringLiteral("<IMOBIL %1>").arg(i % 4) << QStringLiteral("V%1").arg(i)
    << QStringLiteral("<CLUJ>") << QStringLiteral("<CLUJ-NAPOCA>") << zona << QStringLiteral("<STR. %1>").arg(i % 300)
    << QStringLiteral("BL. %1").arg(i % 97) << QStringLiteral("<I>") << QStringLiteral("<DECOMANDAT>")
    << 40.0 + i % 60 << (i % 11) - 1 << 4 + i % 7 << QStringLiteral("<%1>").arg(1 + i % 5) << i % 3 << 1
    << euro * 5 << euro * 1.1 << euro << QStringLiteral("OBSERVATII %1").arg(i)
    << QStringLiteral("<AGENT %1>").arg(i % 12) << QStringLiteral("<APA><GAZ>") << QStringLiteral("<NORD>")
    << QStringLiteral("<ZIAR>") << QStringLiteral("NU") << (i % 10 ? QStringLiteral("NU") : QStringLiteral("DA"))
    << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << 2500.0 << 750.0 << 700.0;
  return v;
}

// Both tables: the offers, then the requests as a copy with their own codes.
bool fill(Database& db) {
  return bench_offers::insertOffersAndRequests(db, gRows, row, [](Database& d) {
    return d.execute("UPDATE cumparari SET cod = 'C' || ID") == gRows;
  });
}

// The same, every other record of each table holding its lists in small letters.
bool fillOtherCase(Database& db) {
  return bench_offers::insertOffersAndRequests(db, gRows, row, [](Database& d) {
    if (d.execute("UPDATE cumparari SET cod = 'C' || ID") != gRows) return false;
    for (const char* t : {"vanzari", "cumparari"})
      if (d.execute(QStringLiteral("UPDATE %1 SET Optiune = lower(Optiune), imobil = lower(imobil), zona = lower(zona), "
                                   "Judet = lower(Judet), localitatea = lower(localitatea), strada = lower(strada), "
                                   "confort = lower(confort), utilitati = lower(utilitati), agentia = lower(agentia), "
                                   "informatia = lower(informatia) WHERE ID % 2 = 0")
                        .arg(QLatin1String(t))) != gRows / 2)
        return false;
    return true;
  });
}

// A list of a template, its Romanian letters in one of the three spellings an agency's
// files hold (0: the comma letters ș ț, 1: the cedilla ones ş ţ, 2: Windows-1252's ã º þ),
// in capitals or in small letters. In the template "a" is ă, "b" â, "i" î, "s" ș, "t" ț;
// every other letter is a capital.
QString romana(const char* sablon, int grafie, bool mici) {
  static const char* const litere[3][5][2] = {
      {{"Ă", "ă"}, {"Â", "â"}, {"Î", "î"}, {"Ș", "ș"}, {"Ț", "ț"}},
      {{"Ă", "ă"}, {"Â", "â"}, {"Î", "î"}, {"Ş", "ş"}, {"Ţ", "ţ"}},
      {{"Ã", "ã"}, {"Â", "â"}, {"Î", "î"}, {"ª", "º"}, {"Þ", "þ"}}};
  static const char kSemne[] = "abist";
  QString out;
  for (const char* c = sablon; *c; ++c) {
    if (const char* semn = std::strchr(kSemne, *c))
      out += QString::fromUtf8(litere[grafie][semn - kSemne][mici ? 1 : 0]);
    else
      out += mici ? QChar::fromLatin1(*c).toLower() : QChar::fromLatin1(*c);
  }
  return out;
}

// The records of row() with Romanian letters in their lists, the three spellings by turns,
// every other record's lists in small letters.
QVariantList rowRomanian(int i) {
  QVariantList v = row(i);
  const int g = i % 3;
  const bool mici = i % 2 == 1;
  const auto lista = [&](const char* sablon) { return romana(sablon, g, mici); };
  const int z = (i * 7) % 40;
  QString zona = lista("<Z%1 taRM>").arg(z);
  if (i % 3 == 0) zona += lista("<Z%1 taRM>").arg((z + 1) % 40);
  if (i % 50 == 0) zona = lista("<ORICE>");
  v[3] = lista(i % 5 ? "<VbNZARE>" : "<iNCHIRIERE>");
  v[4] = lista("<IMOBIL %1 sI ANEXa>").arg(i % 4);
  v[6] = lista("<CONSTANtA>");
  v[7] = lista("<BRaILA>");
  v[8] = zona;
  v[9] = lista("<STR. sTEFAN %1>").arg(i % 300);
  v[11] = lista("<I>");
  v[12] = lista("<DECOMANDAT>");
  v[24] = lista("<APa><GAZ>");
  v[25] = lista("<AGENtIA NORD>");
  v[26] = lista("<ZIAR>");
  return v;
}

bool fillRomanian(Database& db) {
  return bench_offers::insertOffersAndRequests(db, gRows, rowRomanian, [](Database& d) {
    return d.execute("UPDATE cumparari SET cod = 'C' || ID") == gRows;
  });
}

// The statement read without the list decoder: every lista_panou(column) the column itself.
QString plainColumns(const QString& sql) {
  static const QRegularExpression decoder(QStringLiteral("lista_panou\\(([^()]*)\\)"));
  return QString(sql).replace(decoder, QStringLiteral("\\1"));
}

// The bare statement: prepared, bound and stepped through sqlite3, every column read.
int bare(Database& db, const platform::db::RecordSource& s) { return bench_offers::stepBare(db, s.text, s.values); }

// The browser in correlation mode on record `id` of `tabel`, the matching fields ticked:
// grid 1 holds that record alone, or the whole table (every record, read as its keys and
// then a screen at a time) with that one current.
Form2& browser(const QString& tabel, qlonglong id, bool wholeTable) {
  Form2& f = platform::ui::form<Form2>();
  f.show();
  (tabel == QLatin1String("vanzari") ? f.Option1 : f.Option2)->setValue(true);
  if (wholeTable)
    f.Data1->setRecordSource(QStringLiteral("select * from ") + tabel + QStringLiteral(" order by ID"));
  else
    f.Data1->setRecordSource(QStringLiteral("select * from ") + tabel + QStringLiteral(" where ID = ?"), {id});
  f.Data1->refresh();
  for (int i = 0; i < f.List1->listCount(); ++i) f.List1->setChecked(i, kBifate.contains(f.List1->list(i)));
  f.Check2->setValue(1);
  f.Timer2->setEnabled(false);
  return f;
}

// The three ways, taken in turn in every round so that a busy machine weighs on each alike;
// the medians of the rounds. False when a way failed or the ways disagree.
bool run(const QString& path, const QString& tabel, qlonglong id, bool wholeTable) {
  Database db;
  if (!db.open(path)) return false;
  Form2& f = browser(tabel, id, wholeTable);
  // The record current in grid 1 (with the whole table: near its end, as the rows are in
  // the order of their keys), and the run that matches it.
  auto pePozitie = [&] { return f.Data1->recordset().setAbsolutePosition(wholeTable ? static_cast<int>(id) - 1 : 0); };
  auto potrivire = [&] {
    if (!pePozitie()) return false;
    f.ultima_linie_sel = -1;
    f.Timer2_Timer();
    return f.Data1->recordset().value(0).toLongLong() == id;
  };
  if (!potrivire()) {
    std::fprintf(stderr, "the run did not stay on its record\n");
    return false;
  }
  const platform::db::RecordSource sursa = f.Data2->source();  // the run's statement, with its order
  const int found = bare(db, sursa);
  if (found < 0 || f.Data2->recordset().recordCount() != found) {
    std::fprintf(stderr, "the run and the bare statement disagree\n");
    return false;
  }
  platform::db::RecordSource simplu = sursa;
  simplu.text = plainColumns(sursa.text);
  const int foundPlain = bare(db, simplu);
  if (foundPlain < 0 || simplu.text == sursa.text) {
    std::fprintf(stderr, "the statement without the list decoder does not run\n");
    return false;
  }
  const auto [p, b, l, g] = interleavedMs(
      kRuns, [&] { return bare(db, simplu) == foundPlain; }, [&] { return bare(db, sursa) == found; },
      [&] {
        Recordset rs = db.openRecordset(sursa.text, sursa.values);
        return rs.recordCount() == found;
      },
      [&] {
        // The matching run to both grids' screens painted.
        return potrivire() && f.Data2->recordset().recordCount() == found && !f.TDBGrid2->grab().isNull() &&
               !f.TDBGrid1->grab().isNull();
      });
  std::printf("%s %lld against %d %s: %d matches, grid 1 holding %s, median of %d rounds\n", qPrintable(tabel), id,
              gRows, qPrintable(tabel_opus(tabel)), found,
              wholeTable ? qPrintable(QStringLiteral("all %1, this one near the end").arg(gRows)) : "this one alone",
              kRuns);
  std::printf("  bare statement, the lists read plain (no decoder): %8.1f ms\n", p);
  std::printf("  bare statement (sqlite3, every column read):   %8.1f ms  (%.2fx the plain reading: the list decoder; "
              "target: at most 1.3x)\n",
              b, b / p);
  std::printf("  the same statement through the layer:          %8.1f ms  (%.2fx)\n", l, l / b);
  std::printf("  the matching run to both grids' screens:       %8.1f ms  (%.2fx; target: at most 1.5x)\n\n", g, g / b);
  std::fflush(stdout);
  return p >= 0 && b >= 0 && l >= 0 && g >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  gRows = benchSize(argc, argv, gRows);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bool ok = true;
  const struct {
    bool (*fill)(Database&);
    const char* title;
  } datasets[] = {
      {fill, "=== Lists stored in the panel's form ===\n\n"},
      {fillOtherCase, "=== Every other record's lists stored in small letters ===\n\n"},
      {fillRomanian, "=== Lists with Romanian letters (ă â î ș ț, ş ţ, ã º þ), every other record's in small "
                     "letters ===\n\n"},
  };
  for (const auto& data : datasets) {
    QTemporaryDir dir;
    const QString path = bench_offers::programDatabaseForWindows(dir, data.fill);
    if (path.isEmpty()) return 1;
    std::printf("%s", data.title);
    // Offer 4242 and request 777 at the full size; records of the same place in a smaller table.
    ok = ok && run(path, QStringLiteral("vanzari"), 1 + 4241 % gRows, false) &&
         run(path, QStringLiteral("cumparari"), 1 + 776 % gRows, false) &&
         run(path, QStringLiteral("vanzari"), gRows - 10, true);
    (void)platform::ui::unload<Form2>();
  }
  return ok ? 0 : 1;
}
