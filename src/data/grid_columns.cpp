/*
 * Sets how the grids' columns look and carries their widths between the files in setari and the
 * three width arrays. Display settings go by column name, except the number format, which goes by
 * position. Widths are read into the arrays but written straight from a grid, so entry k, line k
 * and column k have to mean the same column.
 */
#include "data/grid_columns.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

#include "data/program_state.h"
#include "platform/db/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/program_folder.h"

namespace {

constexpr int kColoaneLatimi = 40;

// The width array that belongs to a width file, or nullptr.
latimi_coloane_t* tabelLatimi(const QString& fisier) {
  const QString f = fisier.toLower();
  if (f == "set1.txt") return &latimi_coloane_1;
  if (f == "set2.txt") return &latimi_coloane_2;
  if (f == "set3.txt") return &latimi_coloane_3;
  return nullptr;
}

}  // namespace

bool formatare_coloane_tabel(platform::grid::DataGrid& grid, platform::db::DataControl& dataControl) {
  if (!afisare_marcaje_coloane(grid)) return false;
  platform::db::Recordset& rs = dataControl.recordset();
  if (rs.hasRows()) rs.moveFirst();
  return true;
}

bool afisare_marcaje_coloane(platform::grid::DataGrid& grid) {
  using platform::grid::Column;
  // -1 is any price in the three prices and in the three prices per m².
  for (const char* nume : {"USD", "EURO", "Lei", "USD/m²", "EURO/m²", "Lei/m²"}) {
    Column* c = grid.column(QString::fromUtf8(nume));
    if (c == nullptr) return false;
    c->addValueItem(QStringLiteral("-1"), QStringLiteral("<ORICE>"));
    c->setValueTranslate(true);
  }
  Column* etaj = grid.column(QStringLiteral("etaj"));
  if (etaj == nullptr) return false;
  etaj->addValueItem(QStringLiteral("-1"), QStringLiteral("INTERMEDIAR"));
  etaj->setValueTranslate(true);
  for (const char* nume : {"Camere", "etaj", "nivele", "confort", "Suprafata", "Balcoane", "Grup sanitar"}) {
    Column* c = grid.column(QString::fromLatin1(nume));
    if (c == nullptr) return false;
    c->setAlignment(platform::grid::kAlignCenter);
  }
  // An offer's code prints whole, blanks and all ("AP 1234").
  Column* cod = grid.column(QStringLiteral("cod"));
  if (cod == nullptr) return false;
  cod->setKeptWhole(true);
  return true;
}

bool citeste_latimi_coloane(const QString& fisier) {
  const QString folder = platform::programPath(QStringLiteral("\\setari"));
  QFile file(platform::resolveInFolder(folder, fisier));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  file.close();

  // Lines end with CR LF (or LF); a last line without an ending counts too.
  QList<QByteArray> lines = bytes.split('\n');
  // A file ending in a line break leaves an empty piece after the split, which is no line. An
  // empty file splits into one empty piece, so it ends with k at 0 and gets the standard widths
  // below.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  latimi_coloane_t* tabel = tabelLatimi(fisier);
  int k = 0;
  for (QByteArray line : lines) {
    if (line.endsWith('\r')) line.chop(1);
    // Lines past the fortieth are counted but not stored, which keeps the index inside the array.
    if (k < kColoaneLatimi && tabel != nullptr) (*tabel)[k] = QString::fromLatin1(line);
    ++k;
  }
  if (k == 0 && tabel != nullptr)
    for (QVariant& v : *tabel) v = kLatimeStandardColoana;
  return true;
}

bool scrie_latimi_coloane(const QString& fisier, const platform::grid::DataGrid& grid) {
  QSaveFile file(platform::resolveInFolder(platform::programPath(QStringLiteral("\\setari")), fisier));
  if (!file.open(QIODevice::WriteOnly)) return false;
  // The widths go out with up to seven significant digits, so 1440 is written as "1440" and 1440.5
  // as "1440.5".
  QByteArray text;
  // The width tables hold 40 entries and their reader takes at most 40 lines.
  for (int i = 0; i < std::min(grid.columnCount(), kColoaneLatimi); ++i)
    text += QByteArray::number(static_cast<float>(grid.column(i)->width()), 'g', 7) + "\r\n";
  file.write(text);
  return file.commit();
}

void formateaza_coloane_numerice(platform::grid::DataGrid& grid) {
  // Positions count from 0 and depend on the column order of the query behind the grid; a
  // reordered query would put the format on other columns. With it 1234.5 shows as 1,234.50.
  for (int i : {14, 20, 21, 22, 31, 32, 34, 35, 36, 37, 38})
    if (platform::grid::Column* c = grid.column(i)) c->setNumberFormat(QStringLiteral("#,###.00"));
}
