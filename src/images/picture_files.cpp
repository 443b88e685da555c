#include "images/picture_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>

#include "images/picture_index.h"
#include "platform/wmf_image.h"

QString tipar_imagini_oferta(qlonglong id) { return QLatin1Char('@') + QString::number(id) + QStringLiteral("@*.*"); }

namespace {

// Two names in the order of their pieces: a run of digits against a run of digits by the
// number it writes (so "@7@2.bmp" comes before "@7@10.bmp"), other text without regard
// to case; names equal so far, the shorter first, then by case.
bool inainte_de(const QString& a, const QString& b) {
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].isDigit() && b[j].isDigit()) {
      qsizetype ci = i, cj = j;
      while (ci < a.size() && a[ci].isDigit()) ++ci;
      while (cj < b.size() && b[cj].isDigit()) ++cj;
      // The numbers without their leading zeros: the longer is the larger, else digit by digit.
      qsizetype zi = i, zj = j;
      while (zi + 1 < ci && a[zi] == u'0') ++zi;
      while (zj + 1 < cj && b[zj] == u'0') ++zj;
      const QStringView na = QStringView(a).sliced(zi, ci - zi), nb = QStringView(b).sliced(zj, cj - zj);
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (const int c = na.compare(nb); c != 0) return c < 0;
      i = ci;
      j = cj;
      continue;
    }
    const QChar ca = a[i].toLower(), cb = b[j].toLower();
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  const int c = a.compare(b, Qt::CaseInsensitive);
  return c != 0 ? c < 0 : a < b;
}

// The running number of a picture file's name ("@12@7.jpg" gives 7); nothing for a name
// without one.
std::optional<qlonglong> numar_imagine(const QString& nume) {
  static const QRegularExpression re(QStringLiteral("^@\\d+@(\\d+)\\.[^.]*$"));
  const QRegularExpressionMatch m = re.match(nume);
  if (!m.hasMatch()) return std::nullopt;
  bool ok = false;
  const qlonglong n = m.captured(1).toLongLong(&ok);
  return ok ? std::optional<qlonglong>(n) : std::nullopt;
}

bool aceeasi_cale(const QString& a, const QString& b) {
  return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

// Whether a path names a file of the offer lying directly in the folder.
bool al_ofertei(const QString& cale, const QString& folder, qlonglong id) {
  const QFileInfo info(cale);
  return info.fileName().startsWith(QStringLiteral("@%1@").arg(id)) &&
         QDir::cleanPath(info.absolutePath()).compare(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()),
                                                      Qt::CaseInsensitive) == 0;
}

}  // namespace

QStringList fisiere_imagini_oferta(const QString& folder, qlonglong id) {
  QStringList out = index_imagini::nume_oferta(folder, id, index_imagini::Citire::Afisare);
  std::sort(out.begin(), out.end(), inainte_de);
  return out;
}

qlonglong id_maxim_imagini(const QString& folder) {
  if (folder.isEmpty()) return 0;
  using index_imagini::Citire;
  return std::max(index_imagini::id_maxim(folder, Citire::Afisare),
                  index_imagini::id_maxim(folder_imagini_fara_oferta(folder), Citire::Afisare));
}

QString cale_imagine(const QString& folder, const QString& nume) {
  if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) return folder + nume;
  return folder + QLatin1Char('/') + nume;
}

namespace {

// A JPEG ends with its end-of-image marker; a truncated one does not (the reader would
// fill the missing rows with grey and call it a picture).
bool jpegIntreg(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || f.size() < 4) return false;
  // Some cameras pad after the marker: look for it near the end.
  const qint64 coada = std::min<qint64>(f.size(), 4096);
  f.seek(f.size() - coada);
  const QByteArray sf = f.read(coada);
  return sf.contains(QByteArray("\xFF\xD9", 2));
}

}  // namespace

std::optional<QPixmap> incarca_imagine(const QString& path, const QSize& marime) {
  QImageReader r(path);
  r.setDecideFormatFromContent(true);
  if (!r.canRead()) {
    // A metafile: drawn by the metafile player, straight at the size asked for.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !platform::isWmf(f.read(64))) return std::nullopt;
    f.close();
    std::optional<QImage> wmf = platform::readWmf(path, marime);
    if (!wmf) return std::nullopt;
    return QPixmap::fromImage(std::move(*wmf));
  }
  const QByteArray format = r.format();
  if (marime.isValid() && !marime.isEmpty()) r.setScaledSize(marime);
  QImage img;
  if (!r.read(&img) || img.isNull()) return std::nullopt;
  if (format == "jpeg" && !jpegIntreg(path)) return std::nullopt;
  return QPixmap::fromImage(std::move(img));
}

QSize marime_imagine(const QString& path) {
  QImageReader r(path);
  r.setDecideFormatFromContent(true);
  return r.canRead() ? r.size() : QSize();
}

QPixmap imagine_lipsa() {
  QPixmap p(240, 180);
  p.fill(QColor(0xDD, 0xDD, 0xDD));
  QPainter g(&p);
  g.setPen(QPen(QColor(0x99, 0x99, 0x99), 2));
  g.drawRect(1, 1, p.width() - 3, p.height() - 3);
  g.drawLine(1, 1, p.width() - 2, p.height() - 2);
  g.drawLine(1, p.height() - 2, p.width() - 2, 1);
  g.setPen(Qt::black);
  QFont font = g.font();
  font.setPixelSize(18);
  font.setBold(true);
  g.setFont(font);
  const QRect text(0, p.height() / 2 - 16, p.width(), 32);
  g.fillRect(text, QColor(0xDD, 0xDD, 0xDD));
  g.drawText(text, Qt::AlignCenter, QStringLiteral("Imagine lipsã"));
  return p;
}

QString extensie_imagine(const QString& sursa) {
  const QString e = sursa.right(4).toLower();
  static const QRegularExpression ok(QStringLiteral("^\\.[a-z0-9]{3}$"));
  return ok.match(e).hasMatch() ? e : QStringLiteral(".jpg");
}

qlonglong inainte_de_scriere(const QString& folder) {
  if (folder.isEmpty()) return 0;
  using index_imagini::Citire;
  return std::max(index_imagini::id_maxim(folder, Citire::Scriere),
                  index_imagini::id_maxim(folder_imagini_fara_oferta(folder), Citire::Scriere));
}

namespace {

// The names of the offer's files as the write knows them: the index as the look-up before
// the transaction left it, and the sources that lie in the folder under the offer's name
// (the files its window was filled with).
QStringList nume_cunoscute(const QString& folder, qlonglong id, const QStringList& surse) {
  QStringList nume = index_imagini::nume_oferta(folder, id, index_imagini::Citire::InScriere);
  for (const QString& sursa : surse) {
    const QFileInfo info(sursa);
    if (al_ofertei(sursa, folder, id) && !nume.contains(info.fileName()) && info.isFile()) nume << info.fileName();
  }
  return nume;
}

// A name the copy may take: no file holds it, and no source bears it (a later source of
// that name would then be read as the copy).
bool nume_liber(const QString& tinta, const QStringList& nume_surse) {
  return !QFileInfo::exists(tinta) && !nume_surse.contains(QFileInfo(tinta).absoluteFilePath().toLower());
}

}  // namespace

QStringList copiaza_imagini_oferta(const QString& folder, qlonglong id, const QStringList& surse) {
  QStringList existente = nume_cunoscute(folder, id, {});
  for (QString& n : existente) n = QFileInfo(n).completeBaseName().toLower();
  QStringList nume_surse;
  for (const QString& sursa : surse) nume_surse << QFileInfo(sursa).absoluteFilePath().toLower();
  index_imagini::SchimbareProprie schimbare(folder);
  QStringList copii;
  int k = 0;
  for (const QString& sursa : surse) {
    // The first running number no file of the offer has, whatever its extension.
    QString tinta;
    do {
      ++k;
      tinta = cale_imagine(folder, QStringLiteral("@%1@%2").arg(id).arg(k) + extensie_imagine(sursa));
    } while (existente.contains(QStringLiteral("@%1@%2").arg(id).arg(k)) || !nume_liber(tinta, nume_surse));
    const bool copiat = QFile::copy(sursa, tinta);
    if (copiat) schimbare.adaugat(QFileInfo(tinta).fileName());
    copii << (copiat ? tinta : QString());
  }
  return copii;
}

QStringList copiaza_imagini_dupa_existente(const QString& folder, qlonglong id, const QStringList& surse,
                                           QStringList* facute) {
  const QStringList existente = nume_cunoscute(folder, id, surse);
  qlonglong urmator = 0;
  for (const QString& nume : existente) urmator = std::max(urmator, numar_imagine(nume).value_or(0));
  // A copy never takes the name of a source, not even of one whose file is gone: a later
  // source of that name would then be read as this copy.
  QStringList nume_surse;
  for (const QString& sursa : surse) nume_surse << QFileInfo(sursa).absoluteFilePath().toLower();
  index_imagini::SchimbareProprie schimbare(folder);
  QStringList fisiere;
  QStringList pastrate;
  qlonglong ultimul = 0;
  bool copiere = false;
  for (const QString& sursa : surse) {
    if (!copiere) {
      // One of the offer's files, after the one kept before it: it stays where it is.
      QString propriu;
      for (const QString& nume : existente)
        if (aceeasi_cale(sursa, cale_imagine(folder, nume))) propriu = nume;
      const std::optional<qlonglong> n = numar_imagine(propriu);
      if (n && *n > ultimul && !pastrate.contains(propriu)) {
        pastrate << propriu;
        ultimul = *n;
        fisiere << sursa;
        continue;
      }
      copiere = true;
    }
    QString tinta;
    do {
      ++urmator;
      tinta = cale_imagine(folder, QStringLiteral("@%1@%2").arg(id).arg(urmator) + extensie_imagine(sursa));
    } while (!nume_liber(tinta, nume_surse));
    const bool copiat = QFile::copy(sursa, tinta);
    if (copiat) {
      schimbare.adaugat(QFileInfo(tinta).fileName());
      if (facute) *facute << tinta;
    }
    fisiere << (copiat ? tinta : QString());
  }
  return fisiere;
}

bool copiaza_pentru_scriere(const QString& folder, qlonglong id, const QStringList& surse, bool dupa_existente,
                            CopiiImagini& c) {
  c = {};
  c.folder = folder;
  // A picture whose file is gone stops the write before any copy: never another picture
  // in its place, and the others keep their files and their order.
  for (const QString& sursa : surse)
    if (!QFileInfo(sursa).isFile()) {
      c.sursa_esuata = sursa;
      return false;
    }
  if (dupa_existente) {
    c.copii = copiaza_imagini_dupa_existente(folder, id, surse, &c.facute);
  } else {
    c.copii = copiaza_imagini_oferta(folder, id, surse);
    for (const QString& copie : c.copii)
      if (!copie.isEmpty()) c.facute << copie;
  }
  for (qsizetype i = 0; i < c.copii.size(); ++i)
    if (c.copii[i].isEmpty()) {
      c.sursa_esuata = surse.value(i);
      return false;
    }
  return true;
}

QString mesaj_imagine_necopiata(const CopiiImagini& c) {
  const QString& sursa = c.sursa_esuata;
  if (!QFileInfo(sursa).isFile())
    return QStringLiteral("Fisierul imaginii '") + QDir::toNativeSeparators(sursa) +
           QString::fromUtf8("' nu mai existã! Anulati imaginea (clic dreapta pe imagine, 'Anulare imagine preluatã') "
                             "si salvati din nou. Modificãrile nu au fost salvate.");
  return QStringLiteral("Imaginea '") + sursa +
         QString::fromUtf8("' nu a putut fi copiatã în dosarul de imagini! Modificãrile nu au fost salvate.");
}

void sterge_copii(const CopiiImagini& c) {
  index_imagini::SchimbareProprie schimbare(c.folder);
  for (const QString& cale : c.facute)
    if (QFile::remove(cale)) schimbare.sters(QFileInfo(cale).fileName());
}

namespace {

bool printre(const QString& cale, const QStringList& cai) {
  for (const QString& c : cai)
    if (aceeasi_cale(c, cale)) return true;
  return false;
}

}  // namespace

bool sterge_imagini_renuntate(const QString& folder, qlonglong id, const QStringList& incarcate,
                              const QStringList& pastrate) {
  // The files the window was filled with, each still the offer's file of the folder.
  index_imagini::SchimbareProprie schimbare(folder);
  bool toate = true;
  for (const QString& cale : incarcate) {
    const QFileInfo info(cale);
    if (!al_ofertei(cale, folder, id) || printre(cale, pastrate) || !info.exists()) continue;
    if (QFile::remove(cale))
      schimbare.sters(info.fileName());
    else
      toate = false;
  }
  return toate;
}

bool sterge_imaginile_ofertei(const QString& folder, qlonglong id) {
  const QStringList nume = index_imagini::nume_oferta(folder, id, index_imagini::Citire::Scriere);
  index_imagini::SchimbareProprie schimbare(folder);
  bool toate = true;
  for (const QString& n : nume) {
    if (QFile::remove(cale_imagine(folder, n)))
      schimbare.sters(n);
    else if (QFileInfo::exists(cale_imagine(folder, n)))
      toate = false;
  }
  return toate;
}

QString folder_imagini_fara_oferta(const QString& folder) {
  const QString imagini = QDir(folder).absolutePath();
  return QFileInfo(imagini).absolutePath() + QStringLiteral("/imagini_fara_oferta");
}

QStringList imagini_deoparte_ale_ofertelor(const QString& folder, const QSet<qlonglong>& oferte) {
  static const QRegularExpression regula(QStringLiteral("^@(\\d+)@"));
  const QDir deoparte(folder_imagini_fara_oferta(folder));
  if (!deoparte.exists()) return {};
  QStringList out;
  for (const QString& nume : deoparte.entryList(QDir::Files, QDir::Name)) {
    const QRegularExpressionMatch m = regula.match(nume);
    bool ok = false;
    const qlonglong id = m.hasMatch() ? m.captured(1).toLongLong(&ok) : 0;
    if (ok && oferte.contains(id) && fisiere_imagini_oferta(folder, id).isEmpty()) out << nume;
  }
  std::sort(out.begin(), out.end(), inainte_de);
  return out;
}
