/*
 * Shows in a grid's headings which columns are sorted and in which direction. The styles made by
 * creeaza_stiluri_sortare must exist first, since the marking functions only assign them by name.
 * Marks come either from table sort or from one named column, and both ways end in
 * marcheaza_coloana. Marking never clears older marks, so sterge_marcaje_sortare runs before a new
 * set. Two helpers judge whether a heading can be sorted by at all.
 */
#include "data/sort_headings.h"

#include "data/location.h"
#include "data/schema.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_pictures.h"
#include "platform/program_folder.h"

namespace {

constexpr qint64 kCuloareAntetSortat = 0xBE9B49;
constexpr qint64 kCuloareFereastra = 0x80000005;  // the system window colour
// Bounds the walk through table sort; the ten rows a new database starts with fit.
constexpr int kRanduriSortare = 12;

}  // namespace

void creeaza_stiluri_sortare(platform::grid::DataGrid& grid) {
  const struct {
    const char* nume;
    const char* poza;
    Qt::SortOrder ordine;
  } stiluri[] = {{"Ascend", "\\setari\\Sortasc.bmp", Qt::AscendingOrder},
                 {"Descend", "\\setari\\Sortdes.bmp", Qt::DescendingOrder}};
  for (const auto& s : stiluri) {
    platform::grid::Style* style = grid.style(QLatin1String(s.nume));
    // A style already there is reused and set up again, so a second call on the same grid adds no
    // duplicate.
    if (style == nullptr) style = grid.addStyle(QLatin1String(s.nume));
    if (style == nullptr) continue;
    style->setParent(QStringLiteral("Heading"));
    // Without its file the heading still tells the direction: the grid's own arrow.
    if (!style->loadForegroundPicture(platform::programPath(QLatin1String(s.poza))))
      style->setForegroundPicture(QPixmap::fromImage(platform::grid::sortArrowPicture(s.ordine)));
    style->setPicturePosition(platform::grid::kPictureBesideText);
    style->setTransparentPicture(true);
    style->setBackColor(platform::VbColor(kCuloareAntetSortat));
    style->setForeColor(platform::VbColor(kCuloareFereastra));
  }
}

void sterge_marcaje_sortare(platform::grid::DataGrid& grid) {
  // An empty style name puts a heading back to plain.
  for (int i = 0; i < grid.columnCount(); ++i) grid.column(i)->setHeadingStyle(QString());
}

void marcheaza_coloane_sortate(platform::grid::DataGrid& grid) {
  platform::db::Database db;
  if (!deschide_bd(db)) return;
  platform::db::Recordset rs = db.openRecordset(QStringLiteral("select * from sort;"));
  // Fields are read by position, 1 for the column and 2 for the direction, so at least three are
  // needed.
  if (!rs.isOpen() || rs.fieldCount() < 3) return;
  int rand = 0;
  // Rows that mark nothing count towards the limit too.
  for (rs.moveFirst(); !rs.eof() && rand < kRanduriSortare; rs.moveNext(), ++rand) {
    bool ok = false;
    // Going through text makes a null direction an empty string, which fails the conversion and is
    // skipped instead of passing as 0.
    const int tip = rs.value(2).toString().trimmed().toInt(&ok);
    if (!ok || (tip != 1 && tip != 2)) continue;
    marcheaza_coloana_sortata(grid, tip == 1 ? QStringLiteral("ASC") : QStringLiteral("DESC"),
                              rs.value(1).toString());
  }
}

void marcheaza_coloana_sortata(platform::grid::DataGrid& grid, const QString& directie, const QString& coloana) {
  if (coloana.isEmpty()) return;
  platform::grid::Column* c = grid.column(coloana);
  // A column this grid does not show is passed over, as the sort criteria may name more than the
  // grid holds.
  if (c != nullptr) marcheaza_coloana(*c, directie);
}

void marcheaza_coloana(platform::grid::Column& coloana, const QString& directie) {
  coloana.setHeadingStyle(directie.toUpper() == QLatin1String("ASC") ? QStringLiteral("Ascend")
                                                                     : QStringLiteral("Descend"));
}

QString refuz_sortare(const QString& caption) {
  // The first text is compared with the lower-case caption, the second is the spelling shown in
  // the message.
  static const struct {
    const char* caption;
    const char* camp;
  } refuzate[] = {{"detalii", "Detalii"},     {"observatii", "Observatii"}, {"informatia", "Informatia"},
                  {"utilitati", "Utilitãti"}, {"tip teren", "Tip teren"},   {"tip spatiu", "Tip spatiu"}};
  const QString c = caption.toLower();
  for (const auto& r : refuzate)
    if (c == QLatin1String(r.caption))
      return QString::fromUtf8("Nu se poate face sortare dupã câmpul <%1>!").arg(QString::fromUtf8(r.camp));
  return QString();
}

// An unknown name becomes std::nullopt instead of an empty string, so the caller has to test
// before building SQL.
std::optional<QString> coloana_oferta_cunoscuta(const QString& nume) {
  const QString c = schema::coloana_oferta(nume);
  if (c.isEmpty()) return std::nullopt;
  return c;
}
