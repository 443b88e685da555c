/*
 * Turns a grid's two colours into one text line and back, and keeps that line in a file of the
 * setari folder. Reading goes through interpreteaza_culori and writing through linie_culori, so
 * the two must agree on the format.
 */
#include "data/grid_colours.h"

#include <QFile>
#include <QSaveFile>

#include "platform/grid/data_grid.h"
#include "platform/program_folder.h"

namespace {

QString caleSetari(const QString& fisier) {
  return platform::resolveInFolder(platform::programPath(QStringLiteral("\\setari")), fisier);
}

// A colour number written as a signed 32-bit decimal; blanks around it allowed.
std::optional<platform::VbColor> culoare(const QString& text) {
  bool ok = false;
  const qlonglong n = text.trimmed().toLongLong(&ok);
  // Both spellings of a 32-bit number pass: -2147483643 and 2147483653 give the same colour,
  // because the cast to quint32 folds the negative one up.
  if (!ok || n < INT32_MIN || n > UINT32_MAX) return std::nullopt;
  return platform::VbColor(static_cast<qint64>(static_cast<quint32>(n)));
}

QString numar(platform::VbColor c) { return QString::number(static_cast<qint32>(static_cast<quint32>(c.value()))); }

}  // namespace

CuloriTabel interpreteaza_culori(const QString& linie) {
  const qsizetype sep = linie.indexOf(QStringLiteral("<>"));
  if (sep < 0) return {};
  return {culoare(linie.left(sep)), culoare(linie.mid(sep + 2))};
}

QString linie_culori(platform::VbColor fundal, platform::VbColor text) {
  return numar(fundal) + QStringLiteral("<>") + numar(text);
}

QString citeste_culori_tabel(const QString& fisier, platform::grid::DataGrid& grid) {
  QFile file(caleSetari(fisier));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  QString linie = QString::fromLatin1(file.readLine());
  while (linie.endsWith(u'\n') || linie.endsWith(u'\r')) linie.chop(1);
  // Each half is applied alone: "abc<>0" sets the text colour and leaves the background.
  const CuloriTabel c = interpreteaza_culori(linie);
  if (c.fundal) grid.setBackColor(*c.fundal);
  if (c.text) grid.setForeColor(*c.text);
  return linie;
}

bool scrie_culori_tabel(const QString& fisier, const platform::grid::DataGrid& grid) {
  // QSaveFile replaces the old file only in commit, so a failed write leaves the old colours.
  QSaveFile file(caleSetari(fisier));
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write((linie_culori(grid.backColor(), grid.foreColor()) + QStringLiteral("\r\n")).toLatin1());
  return file.commit();
}
