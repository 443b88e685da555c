#include "images/picture_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

#include "data/id_numbering.h"
#include "platform/network_path.h"

namespace index_imagini {

namespace {

// The steps in which a file system may keep a folder's times: a change within one step of
// a reading may leave the times as they were. A time with a part of a second is kept by
// the kernel's clock, in steps of 10 ms at most (ext4, xfs, btrfs, tmpfs, NFS and SMB
// servers); one in whole seconds may be kept in steps of two (FAT).
constexpr qint64 kPasFinNs = 100'000'000;
constexpr qint64 kPasTimpNs = 2'000'000'000;
// How many of the last readings of the folder's clock are weighed (see Ceas).
constexpr size_t kCitiriCeas = 16;

// What the file system tells of a folder that changes with every name added, removed or
// renamed in it.
struct Amprenta {
  dev_t dev = 0;
  ino_t ino = 0;
  qint64 mtimeNs = 0;
  qint64 ctimeNs = 0;
  qint64 size = 0;
  bool operator==(const Amprenta&) const = default;
};

// The step of the folder's clock, told by its change time (which no program sets: the file
// system gives it from its own clock at every change).
qint64 pasTimp(const Amprenta& a) { return a.ctimeNs % 1'000'000'000 != 0 ? kPasFinNs : kPasTimpNs; }

std::function<void(TimpiFolder&)>& ceasPentruTeste() {
  static std::function<void(TimpiFolder&)> f;
  return f;
}

std::optional<Amprenta> amprenta(const QByteArray& cale) {
  struct stat st {};
  if (::stat(cale.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  Amprenta a{st.st_dev, st.st_ino, qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
             qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec, qint64(st.st_size)};
  if (const auto& ceas = ceasPentruTeste()) {
    TimpiFolder t{a.mtimeNs, a.ctimeNs, a.size};
    ceas(t);
    a.mtimeNs = t.mtimeNs;
    a.ctimeNs = t.ctimeNs;
    a.size = t.size;
  }
  return a;
}

// This computer's clock, in ns since the epoch.
qint64 acumNs() {
  struct timespec t {};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The folder's clock against this computer's. Every change time seen was set at the latest
// when it was seen, so "change time - this computer's time then" is at most how far the
// folder's clock runs ahead: the largest of the last few such readings is a bound that
// never runs past the truth (the last few: a server's clock set back gives up the readings
// made before). A change seen at once (this program's own, or one met by a held key) makes
// it close.
struct Ceas {
  std::deque<qint64> decalaje;
  void vazut(qint64 ctimeNs, qint64 laNs) {
    decalaje.push_back(ctimeNs - laNs);
    if (decalaje.size() > kCitiriCeas) decalaje.pop_front();
  }
  // The latest this computer's time the folder's last change can have been made at.
  qint64 schimbatCelTarziuLa(qint64 ctimeNs) const {
    if (decalaje.empty()) return std::numeric_limits<qint64>::max() / 2;  // nothing known: not yet
    return ctimeNs - *std::max_element(decalaje.begin(), decalaje.end());
  }
};

// A name read: its ID, and where its bytes (as the file system holds them) stand in the
// reading's one text of names, so that a reading of hundreds of thousands of names is two
// blocks of memory, sorted by moving small entries.
struct Intrare {
  qlonglong id;
  quint32 de;
  quint32 lungime;
};

bool dupaId(const Intrare& a, const Intrare& b) { return a.id < b.id; }

// A name this program's own change added or removed.
struct NumePropriu {
  qlonglong id;
  std::string nume;
};

// The ID a picture file's name carries: "@" + digits without a leading zero + "@" + a text
// holding a dot (the listing pattern "@<id>@*.*"); nothing for any other name, and for a
// number beyond what a key holds.
std::optional<qlonglong> idDinNume(const char* nume, size_t lungime) {
  if (lungime < 4 || nume[0] != '@') return std::nullopt;
  size_t i = 1;
  qlonglong id = 0;
  while (i < lungime && nume[i] >= '0' && nume[i] <= '9') {
    const int cifra = nume[i] - '0';
    if (id > (std::numeric_limits<qlonglong>::max() - cifra) / 10) return std::nullopt;
    id = id * 10 + cifra;
    ++i;
  }
  if (i == 1 || i >= lungime || nume[i] != '@') return std::nullopt;
  if (nume[1] == '0' && i > 2) return std::nullopt;  // "@012@": no offer's name
  if (std::find(nume + i + 1, nume + lungime, '.') == nume + lungime) return std::nullopt;
  return id;
}

struct Index {
  QByteArray cale;
  // The folder's times are kept by this computer's clock (a folder of a local disk): a
  // change was made at the time it bears, and a folder that changed a step before its
  // reading needs no other. Otherwise (a share, whose server keeps them) the readings bound
  // that clock (Ceas). Known at the first reading.
  std::optional<bool> ceasulAcestuia;
  std::optional<Amprenta> amprenta;  // the folder as the index holds it whole
  qint64 cititLaNs = 0;              // this computer's clock when it was last read
  // This computer's clock when this program's own changes were last written in, while the
  // folder has not been read since (0: none): another's change made while they were made
  // would pass for one of them.
  qint64 propriiLaNs = 0;
  std::vector<Intrare> intrari;      // the last reading, by ID
  std::string nume;                  // the names of the reading, one after the other
  // This program's own changes since that reading, kept beside it so that none moves its
  // names: the names added, by ID, and the names of the reading removed.
  std::multimap<qlonglong, std::string> adaugate;
  std::set<std::string, std::less<>> sterse;
  std::string_view numele(const Intrare& i) const { return std::string_view(nume).substr(i.de, i.lungime); }
  bool sters(const Intrare& i) const { return !sterse.empty() && sterse.find(numele(i)) != sterse.end(); }
  Ceas ceas;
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
  v.push_back(Index{});
  v.back().cale = cale;
  return v.back();
}

// Whether an entry the file system gave without its type, or a link, is a file.
bool esteFisier(int dirFd, const char* nume, unsigned char tip) {
  if (tip == DT_REG) return true;
  if (tip != DT_LNK && tip != DT_UNKNOWN) return false;
  struct stat st {};
  return ::fstatat(dirFd, nume, &st, 0) == 0 && S_ISREG(st.st_mode);
}

void uitaCitirea(Index& idx) {
  idx.intrari.clear();
  idx.nume.clear();
  idx.adaugate.clear();
  idx.sterse.clear();
}

// The latest this computer's time the folder's last change, which bears `ctimeNs`, can have
// been made at.
qint64 schimbatCelTarziuLa(const Index& idx, qint64 ctimeNs) {
  return idx.ceasulAcestuia.value_or(false) ? ctimeNs : idx.ceas.schimbatCelTarziuLa(ctimeNs);
}

// Reads the folder's names whole; its times are taken first, so that a change made while
// it is read shows at the next look-up.
void citeste(Index& idx) {
  ++gCitiri;
  // Times a test gives as another file system's are not this computer's.
  if (!idx.ceasulAcestuia)
    idx.ceasulAcestuia = !ceasPentruTeste() && !platform::isOnNetworkFileSystem(QFile::decodeName(idx.cale));
  uitaCitirea(idx);
  idx.propriiLaNs = 0;
  idx.amprenta = amprenta(idx.cale);
  idx.cititLaNs = acumNs();
  if (!idx.amprenta) return;
  idx.ceas.vazut(idx.amprenta->ctimeNs, idx.cititLaNs);
  DIR* d = ::opendir(idx.cale.constData());
  if (!d) {
    idx.amprenta.reset();
    return;
  }
  const int fd = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    const size_t n = std::strlen(e->d_name);
    const std::optional<qlonglong> id = idDinNume(e->d_name, n);
    if (id && esteFisier(fd, e->d_name, e->d_type)) {
      idx.intrari.push_back({*id, static_cast<quint32>(idx.nume.size()), static_cast<quint32>(n)});
      idx.nume.append(e->d_name, n);
    }
  }
  ::closedir(d);
  std::sort(idx.intrari.begin(), idx.intrari.end(), dupaId);
}

// Waits until this computer's clock reaches `laNs`, a short step at most.
void asteaptaPana(qint64 laNs) {
  const qint64 ramas = std::min(laNs - acumNs(), kPasFinNs);
  if (ramas > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(ramas));
}

// Whether the index holds the folder as it is for a look-up that shows it, its times as
// they were at the last reading: this program's own changes written in, until a step of
// the folder's clock has passed since they were made (another workstation's change made
// while they were made would pass for one of them); else a reading made a step after the
// folder's last change, told on the folder's clock (not this computer's, which may run
// ahead of it or behind); else, until that step is over, a reading that may have fallen in
// it: a change made after it in the same step would leave the times as they were, and one
// reading once the step is over sees it (no more than one a step).
bool valabil_pentru_afisare(const Index& idx, const Amprenta& acum) {
  const qint64 la = acumNs();
  if (idx.propriiLaNs != 0) return la < idx.propriiLaNs + pasTimp(acum);
  const qint64 dupaPas = schimbatCelTarziuLa(idx, acum.ctimeNs) + pasTimp(acum);
  return idx.cititLaNs >= dupaPas || la < dupaPas;
}

// The index of the folder, read again when the look-up asks for it.
Index* actual(const QString& folder, Citire citire) {
  if (folder.isEmpty()) return nullptr;
  Index& idx = indexPentru(cheie(folder));
  if (citire == Citire::InScriere) return idx.amprenta ? &idx : nullptr;
  const std::optional<Amprenta> acum = amprenta(idx.cale);
  if (!acum) {
    idx.amprenta.reset();
    uitaCitirea(idx);
    return nullptr;
  }
  if (idx.amprenta && *idx.amprenta == *acum) {
    if (citire == Citire::Scriere || valabil_pentru_afisare(idx, *acum)) return &idx;
  } else if (idx.amprenta) {
    // Changed since it was read: the change was made by now. On a clock whose step is
    // short, the reading waits out what may be left of the change's step, so that it is
    // final: the change costs one reading.
    const qint64 la = acumNs();
    idx.ceas.vazut(acum->ctimeNs, la);
    if (pasTimp(*acum) <= kPasFinNs) asteaptaPana(schimbatCelTarziuLa(idx, acum->ctimeNs) + pasTimp(*acum));
  }
  citeste(idx);
  return idx.amprenta ? &idx : nullptr;
}

}  // namespace

QStringList nume_oferta(const QString& folder, qlonglong id, Citire citire) {
  const Index* idx = actual(folder, citire);
  if (!idx) return {};
  const auto [de, pana] = std::equal_range(idx->intrari.begin(), idx->intrari.end(), Intrare{id, 0, 0}, dupaId);
  QStringList out;
  for (auto i = de; i != pana; ++i)
    if (!idx->sters(*i)) {
      const std::string_view n = idx->numele(*i);
      out << QFile::decodeName(QByteArray(n.data(), static_cast<qsizetype>(n.size())));
    }
  const auto [a, b] = idx->adaugate.equal_range(id);
  for (auto i = a; i != b; ++i) out << QFile::decodeName(QByteArray::fromStdString(i->second));
  return out;
}

qlonglong id_maxim(const QString& folder, Citire citire) {
  const Index* idx = actual(folder, citire);
  if (!idx) return 0;
  // An ID the program hands out, the highest one included: a new offer never takes it.
  constexpr qlonglong kPeste = kIdMaxim;
  qlonglong maxim = 0;
  auto i = std::upper_bound(idx->intrari.begin(), idx->intrari.end(), Intrare{kPeste, 0, 0}, dupaId);
  while (i != idx->intrari.begin()) {
    --i;
    if (!idx->sters(*i)) {
      maxim = i->id;
      break;
    }
  }
  if (auto a = idx->adaugate.upper_bound(kPeste); a != idx->adaugate.begin()) maxim = std::max(maxim, std::prev(a)->first);
  return maxim;
}

struct SchimbareProprie::Date {
  QByteArray cale;
  bool intreg = false;  // the index held the folder whole when the change began
  std::vector<NumePropriu> adaugate;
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
    // Beside the reading: nothing of the reading moves, whatever the folder holds.
    for (const std::string& n : d_->sterse) {
      const std::optional<qlonglong> id = idDinNume(n.data(), n.size());
      if (!id) continue;
      auto [a, b] = idx.adaugate.equal_range(*id);
      const auto dinAdaugate = std::find_if(a, b, [&n](const auto& p) { return p.second == n; });
      if (dinAdaugate != b) {
        idx.adaugate.erase(dinAdaugate);
        continue;
      }
      const auto [de, pana] = std::equal_range(idx.intrari.begin(), idx.intrari.end(), Intrare{*id, 0, 0}, dupaId);
      if (std::any_of(de, pana, [&](const Intrare& i) { return idx.numele(i) == n; })) idx.sterse.insert(n);
    }
    for (NumePropriu& a : d_->adaugate) {
      if (const auto s = idx.sterse.find(a.nume); s != idx.sterse.end()) {
        idx.sterse.erase(s);  // a name of the reading, there again
        continue;
      }
      const auto [de, pana] = std::equal_range(idx.intrari.begin(), idx.intrari.end(), Intrare{a.id, 0, 0}, dupaId);
      const auto [x, y] = idx.adaugate.equal_range(a.id);
      if (std::none_of(de, pana, [&](const Intrare& i) { return idx.numele(i) == a.nume; }) &&
          std::none_of(x, y, [&a](const auto& p) { return p.second == a.nume; }))
        idx.adaugate.emplace(a.id, std::move(a.nume));
    }
    idx.amprenta = amprenta(idx.cale);
    idx.propriiLaNs = acumNs();
    if (idx.amprenta) idx.ceas.vazut(idx.amprenta->ctimeNs, idx.propriiLaNs);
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
void ceasul_folderului_pentru_teste(std::function<void(TimpiFolder&)> ceas) { ceasPentruTeste() = std::move(ceas); }

}  // namespace index_imagini
