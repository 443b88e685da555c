#include "images/picture_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace index_imagini {

namespace {

// The steps in which a file system may keep a folder's times: a change within one step of
// a reading may leave the times as they were. A time with a part of a second is kept by
// the kernel's clock, in steps of 10 ms at most (ext4, xfs, btrfs, tmpfs, NFS and SMB
// servers); one in whole seconds may be kept in steps of two (FAT).
constexpr qint64 kPasFinNs = 100'000'000;
constexpr qint64 kPasTimpNs = 2'000'000'000;


// What the file system tells of a folder that changes with every name added, removed or
// renamed in it.
struct Amprenta {
  dev_t dev = 0;
  ino_t ino = 0;
  qint64 mtimeNs = 0;
  qint64 ctimeNs = 0;
  off_t size = 0;
  bool operator==(const Amprenta&) const = default;
};

qint64 pasTimp(const Amprenta& a) { return a.mtimeNs % 1'000'000'000 != 0 ? kPasFinNs : kPasTimpNs; }

std::optional<Amprenta> amprenta(const QByteArray& cale) {
  struct stat st {};
  if (::stat(cale.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return Amprenta{st.st_dev, st.st_ino, qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                  qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec, st.st_size};
}

struct Intrare {
  qlonglong id;
  std::string nume;  // the name's bytes as the file system holds them
};

bool dupaId(const Intrare& a, const Intrare& b) { return a.id < b.id; }

// The ID a picture file's name carries: "@" + digits without a leading zero + "@" + a text
// holding a dot (the listing pattern "@<id>@*.*"); nothing for any other name.
std::optional<qlonglong> idDinNume(const char* nume, size_t lungime) {
  if (lungime < 4 || nume[0] != '@') return std::nullopt;
  size_t i = 1;
  qlonglong id = 0;
  while (i < lungime && nume[i] >= '0' && nume[i] <= '9') {
    if (i > 18) return std::nullopt;  // beyond what an ID holds
    id = id * 10 + (nume[i] - '0');
    ++i;
  }
  if (i == 1 || i >= lungime || nume[i] != '@') return std::nullopt;
  if (nume[1] == '0' && i > 2) return std::nullopt;  // "@012@": no offer's name
  if (std::find(nume + i + 1, nume + lungime, '.') == nume + lungime) return std::nullopt;
  return id;
}

struct Index {
  QByteArray cale;
  std::optional<Amprenta> amprenta;  // the folder as the index holds it whole
  qint64 cititLaNs = 0;              // this computer's clock when it was last read
  bool deVerificat = false;          // this program's own changes written in since
  std::vector<Intrare> intrari;      // by ID
};

int gCitiri = 0;

// The folders read, the pictures folder and the one of the pictures of no offer; a few at
// most (a test or a change of location brings another).
std::vector<Index>& indexuri() {
  static std::vector<Index> v;
  return v;
}

QByteArray cheie(const QString& folder) {
  QString c = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  return QFile::encodeName(c);
}

Index& indexPentru(const QByteArray& cale) {
  std::vector<Index>& v = indexuri();
  for (Index& i : v)
    if (i.cale == cale) return i;
  if (v.size() >= 4) v.erase(v.begin());
  v.push_back(Index{cale, std::nullopt, 0, false, {}});
  return v.back();
}

// Whether an entry the file system gave without its type, or a link, is a file.
bool esteFisier(int dirFd, const char* nume, unsigned char tip) {
  if (tip == DT_REG) return true;
  if (tip != DT_LNK && tip != DT_UNKNOWN) return false;
  struct stat st {};
  return ::fstatat(dirFd, nume, &st, 0) == 0 && S_ISREG(st.st_mode);
}

// Reads the folder's names whole; its times are taken first, so that a change made while
// it is read shows at the next look-up.
void citeste(Index& idx) {
  ++gCitiri;
  idx.intrari.clear();
  idx.deVerificat = false;
  idx.amprenta = amprenta(idx.cale);
  idx.cititLaNs = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
  if (!idx.amprenta) return;
  DIR* d = ::opendir(idx.cale.constData());
  if (!d) {
    idx.amprenta.reset();
    return;
  }
  const int fd = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    const size_t n = std::strlen(e->d_name);
    const std::optional<qlonglong> id = idDinNume(e->d_name, n);
    if (id && esteFisier(fd, e->d_name, e->d_type)) idx.intrari.push_back({*id, std::string(e->d_name, n)});
  }
  ::closedir(d);
  std::sort(idx.intrari.begin(), idx.intrari.end(), dupaId);
}

// The index of the folder, read again when the look-up asks for it.
Index* actual(const QString& folder, Citire citire) {
  if (folder.isEmpty()) return nullptr;
  Index& idx = indexPentru(cheie(folder));
  if (citire == Citire::InScriere) return idx.amprenta ? &idx : nullptr;
  const std::optional<Amprenta> acum = amprenta(idx.cale);
  if (!acum) {
    idx.amprenta.reset();
    idx.intrari.clear();
    return nullptr;
  }
  bool valabil = idx.amprenta && *idx.amprenta == *acum;
  if (valabil && citire == Citire::Afisare)
    // A change after the reading gives the folder a later modification time, unless it
    // fell in the same step of the file system's clock as the time read.
    valabil = !idx.deVerificat && idx.amprenta->mtimeNs + pasTimp(*idx.amprenta) <= idx.cititLaNs;
  if (!valabil) citeste(idx);
  return idx.amprenta ? &idx : nullptr;
}

}  // namespace

QStringList nume_oferta(const QString& folder, qlonglong id, Citire citire) {
  const Index* idx = actual(folder, citire);
  if (!idx) return {};
  const auto [de, pana] = std::equal_range(idx->intrari.begin(), idx->intrari.end(), Intrare{id, {}}, dupaId);
  QStringList out;
  for (auto i = de; i != pana; ++i) out << QFile::decodeName(QByteArray::fromStdString(i->nume));
  return out;
}

qlonglong id_maxim(const QString& folder, Citire citire) {
  const Index* idx = actual(folder, citire);
  return idx && !idx->intrari.empty() ? idx->intrari.back().id : 0;
}

struct SchimbareProprie::Date {
  QByteArray cale;
  bool intreg = false;  // the index held the folder whole when the change began
  std::vector<Intrare> adaugate;
  std::vector<std::string> sterse;
};

SchimbareProprie::SchimbareProprie(const QString& folder) : d_(new Date) {
  d_->cale = cheie(folder);
  for (const Index& i : indexuri())
    if (i.cale == d_->cale) d_->intreg = i.amprenta && i.amprenta == amprenta(d_->cale);
}

SchimbareProprie::~SchimbareProprie() {
  for (Index& idx : indexuri()) {
    if (d_->adaugate.empty() && d_->sterse.empty()) break;  // nothing changed
    if (idx.cale != d_->cale) continue;
    if (!d_->intreg) break;  // changed by another before: the next look-up reads it whole
    for (const std::string& n : d_->sterse) {
      const std::optional<qlonglong> id = idDinNume(n.data(), n.size());
      if (!id) continue;
      auto [de, pana] = std::equal_range(idx.intrari.begin(), idx.intrari.end(), Intrare{*id, {}}, dupaId);
      const auto it = std::find_if(de, pana, [&n](const Intrare& i) { return i.nume == n; });
      if (it != pana) idx.intrari.erase(it);
    }
    for (Intrare& a : d_->adaugate) {
      const auto [de, pana] = std::equal_range(idx.intrari.begin(), idx.intrari.end(), a, dupaId);
      if (std::none_of(de, pana, [&a](const Intrare& i) { return i.nume == a.nume; }))
        idx.intrari.insert(pana, std::move(a));
    }
    idx.amprenta = amprenta(idx.cale);
    idx.deVerificat = true;
    break;
  }
  delete d_;
}

void SchimbareProprie::adaugat(const QString& nume) {
  const QByteArray b = QFile::encodeName(nume);
  if (const std::optional<qlonglong> id = idDinNume(b.constData(), size_t(b.size())))
    d_->adaugate.push_back({*id, b.toStdString()});
}

void SchimbareProprie::sters(const QString& nume) { d_->sterse.push_back(QFile::encodeName(nume).toStdString()); }

void uita_tot() { indexuri().clear(); }
int citiri_intregi() { return gCitiri; }

}  // namespace index_imagini
