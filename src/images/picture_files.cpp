#include "images/picture_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>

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

}  // namespace

QStringList fisiere_dupa_tipar(const QString& folder, const QString& tipar) {
  if (folder.isEmpty() || tipar.isEmpty()) return {};
  QDir d(folder);
  if (!d.exists()) return {};
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(tipar),
                              QRegularExpression::CaseInsensitiveOption);
  QStringList out;
  for (const QFileInfo& fi : d.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort))
    if (re.match(fi.fileName()).hasMatch()) out << fi.fileName();
  std::sort(out.begin(), out.end(), inainte_de);
  return out;
}

QStringList fisiere_imagini_oferta(const QString& folder, qlonglong id) {
  return fisiere_dupa_tipar(folder, tipar_imagini_oferta(id));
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

QStringList copiaza_imagini_oferta(const QString& folder, qlonglong id, const QStringList& surse) {
  QStringList copii;
  for (const QString& sursa : surse) {
    // The first running number no file of the offer has, whatever its extension.
    QStringList existente = fisiere_imagini_oferta(folder, id);
    for (QString& n : existente) n = QFileInfo(n).completeBaseName().toLower();
    int k = 1;
    while (existente.contains(QStringLiteral("@%1@%2").arg(id).arg(k))) ++k;
    const QString tinta = cale_imagine(folder, QStringLiteral("@%1@%2").arg(id).arg(k) + extensie_imagine(sursa));
    copii << (QFile::copy(sursa, tinta) ? tinta : QString());
  }
  return copii;
}

QStringList copiaza_imagini_dupa_existente(const QString& folder, qlonglong id, const QStringList& surse,
                                           QStringList* facute) {
  const QStringList existente = fisiere_imagini_oferta(folder, id);
  qlonglong urmator = 0;
  for (const QString& nume : existente) urmator = std::max(urmator, numar_imagine(nume).value_or(0));
  // A copy never takes the name of a source, not even of one whose file is gone: a later
  // source of that name would then be read as this copy.
  QStringList nume_surse;
  for (const QString& sursa : surse) nume_surse << QFileInfo(sursa).absoluteFilePath().toLower();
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
    } while (QFileInfo::exists(tinta) || nume_surse.contains(QFileInfo(tinta).absoluteFilePath().toLower()));
    const bool copiat = QFile::copy(sursa, tinta);
    if (copiat && facute) *facute << tinta;
    fisiere << (copiat ? tinta : QString());
  }
  return fisiere;
}

bool copiaza_pentru_scriere(const QString& folder, qlonglong id, const QStringList& surse, bool dupa_existente,
                            CopiiImagini& c) {
  // A picture whose file is gone stops the write before any copy: never another picture
  // in its place, and the others keep their files and their order.
  for (const QString& sursa : surse)
    if (!QFileInfo(sursa).isFile()) {
      c = {};
      c.sursa_esuata = sursa;
      return false;
    }
  if (!dupa_existente) {
    // No other workstation knows the new ID before the commit: what bears it is no
    // picture of this offer.
    const QStringList ramase = fisiere_imagini_oferta(folder, id);
    if (!ramase.isEmpty()) {
      const QString deoparte = folder_imagini_fara_oferta(folder);
      const QStringList nemutate = muta_imagini(folder, ramase, deoparte);
      if (!nemutate.isEmpty()) {
        c = {};
        c.ramasa = cale_imagine(folder, nemutate.first());
        c.folder_ramase = deoparte;
        return false;
      }
    }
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
  if (!c.ramasa.isEmpty())
    return QStringLiteral("Fisierul '") + QDir::toNativeSeparators(c.ramasa) +
           QString::fromUtf8("' din dosarul de imagini poartã numãrul noii oferte, dar nu este al ei (a rãmas de la o "
                             "ofertã care nu mai existã) si nu a putut fi mutat în '") +
           QDir::toNativeSeparators(c.folder_ramase) + QString::fromUtf8("'! Oferta nu a fost salvatã.");
  const QString& sursa = c.sursa_esuata;
  if (!QFileInfo(sursa).isFile())
    return QStringLiteral("Fisierul imaginii '") + QDir::toNativeSeparators(sursa) +
           QString::fromUtf8("' nu mai existã! Anulati imaginea (clic dreapta pe imagine, 'Anulare imagine preluatã') "
                             "si salvati din nou. Modificãrile nu au fost salvate.");
  return QStringLiteral("Imaginea '") + sursa +
         QString::fromUtf8("' nu a putut fi copiatã în dosarul de imagini! Modificãrile nu au fost salvate.");
}

void sterge_copii(const CopiiImagini& c) {
  for (const QString& cale : c.facute) QFile::remove(cale);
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
  bool toate = true;
  for (const QString& nume : fisiere_imagini_oferta(folder, id)) {
    const QString cale = cale_imagine(folder, nume);
    if (printre(cale, incarcate) && !printre(cale, pastrate) && !QFile::remove(cale)) toate = false;
  }
  return toate;
}

bool sterge_imaginile_ofertei(const QString& folder, qlonglong id) {
  bool toate = true;
  for (const QString& nume : fisiere_imagini_oferta(folder, id))
    if (!QFile::remove(cale_imagine(folder, nume))) toate = false;
  return toate;
}

QString folder_imagini_fara_oferta(const QString& folder) {
  const QString imagini = QDir(folder).absolutePath();
  return QFileInfo(imagini).absolutePath() + QStringLiteral("/imagini_fara_oferta");
}

QStringList imagini_fara_oferta(const QString& folder, const QSet<qlonglong>& oferte) {
  static const QRegularExpression regula(QStringLiteral("^@(\\d+)@"));
  QStringList out;
  for (const QString& nume : fisiere_dupa_tipar(folder, QStringLiteral("@*@*"))) {
    const QRegularExpressionMatch m = regula.match(nume);
    bool ok = false;
    const qlonglong id = m.hasMatch() ? m.captured(1).toLongLong(&ok) : 0;
    if (ok && !oferte.contains(id)) out << nume;
  }
  return out;
}

QStringList muta_imagini(const QString& folder, const QStringList& nume, const QString& tinta) {
  if (nume.isEmpty()) return {};
  if (!QDir().mkpath(tinta)) return nume;
  QStringList nemutate;
  for (const QString& n : nume) {
    const QFileInfo info(n);
    QString unde = tinta + u'/' + n;
    for (int k = 2; QFileInfo::exists(unde); ++k)
      unde = tinta + u'/' + info.completeBaseName() + QStringLiteral(" (%1)").arg(k) +
             (info.suffix().isEmpty() ? QString() : u'.' + info.suffix());
    if (!QFile::rename(cale_imagine(folder, n), unde)) nemutate << n;
  }
  return nemutate;
}
