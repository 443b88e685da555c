/*
 * Saves and restores a grid's two colours, and saves its column widths, as small text files in the
 * settings folder. Reading splits one line at "<>" and sets each colour whose half converts;
 * writing builds all the bytes in memory and passes them to one helper that replaces the file.
 * Both directions agree on the number form, so a colour written here reads back as the same 32
 * bits.
 */
#include "data/grid_files.h"

#include <QFile>
#include <QSaveFile>

#include "platform/format.h"
#include "platform/grid/data_grid.h"
#include "platform/program_folder.h"

namespace {

QString caleSetari(const QString& fisier) {
  return platform::resolveInFolder(platform::programPath(QStringLiteral("\\setari")), fisier);
}

// The whole file written to a temporary one and renamed over the old: a failed write
// leaves the old file as it was.
bool scrieIntreg(const QString& fisier, const QByteArray& continut) {
  QSaveFile f(caleSetari(fisier));
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(continut) != continut.size()) {
    f.cancelWriting();
    return false;
  }
  // Only commit() renames the temporary file over the target; every earlier return leaves the
  // target alone.
  return f.commit();
}

// A colour as the file holds it: the 32-bit number as a signed decimal.
QByteArray textCuloare(platform::VbColor c) {
  // Example: 0x80000005 is 2147483653 unsigned and is written as -2147483643.
  return QByteArray::number(static_cast<qint32>(static_cast<quint32>(c.value() & 0xFFFFFFFFLL)));
}

std::optional<platform::VbColor> culoareDinText(const QString& text) {
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  // The range takes in the unsigned spelling too: -2147483643 gets 4294967296 added and 2147483653
  // passes unchanged, both giving the same colour. Empty text fails the conversion.
  if (!ok || v < INT32_MIN || v > UINT32_MAX) return std::nullopt;
  return platform::VbColor(v < 0 ? v + 0x100000000LL : v);
}

}  // namespace

QString citeste_culori_tabel(platform::grid::DataGrid& grid, const QString& fisier) {
  QFile f(caleSetari(fisier));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  QByteArray line = f.readLine();
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  const QString linie = QString::fromLatin1(line);
  const qsizetype p = linie.indexOf(QStringLiteral("<>"));
  if (p < 0) return linie;
  if (auto back = culoareDinText(linie.left(p))) grid.setBackColor(*back);
  if (auto fore = culoareDinText(linie.mid(p + 2))) grid.setForeColor(*fore);
  return linie;
}

bool scrie_culori_tabel(const platform::grid::DataGrid& grid, const QString& fisier) {
  return scrieIntreg(fisier, textCuloare(grid.backColor()) + "<>" + textCuloare(grid.foreColor()) + "\r\n");
}

bool scrie_latimi_coloane(const platform::grid::DataGrid& grid, const QString& fisier) {
  if (grid.columnCount() <= 10) return false;
  QByteArray continut;
  for (int i = 0; i < grid.columnCount(); ++i)
    continut += platform::generalNumber(static_cast<float>(grid.column(i)->width())).toLatin1() + "\r\n";
  return scrieIntreg(fisier, continut);
}
