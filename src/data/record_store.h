#pragma once
// The stored forms of an offer/request row (vanzari, cumparari) and its two writes from a
// panel of fields: the new row of "Adãugare" and the update of "Modificare". The entry
// panel of Form1 and the detail window Form7 hold the same fields under the same control
// names, so both read their panel and write through this module.
//
//   PanouInregistrare p = citeste_panou(this);              // the fields by control name
//   RandOferta r = rand_adaugare(p, pret, pret_mp);          // the columns the add assigns
//   RezultatScriere s = adauga_inregistrare(db, "vanzari", r, copiaza_imaginile);
//   RezultatScriere s = modifica_inregistrare(db, "vanzari", id, rand_modificare(...), ...);
//
// Every value is bound. A write runs in one transaction that checks the code again (no
// other row of the table may hold it), and a step the caller adds before the commit (the
// pictures) makes the write fail as a whole when it fails.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "data/lookup_lists.h"
#include "platform/db/db_error.h"
#include "search/bound_sql.h"
#include "search/criteria.h"

namespace platform::db {
class Database;
}
class QWidget;

// ---- The panel ----

// The fields of an entry panel as a write reads them, by the controls' names.
struct PanouInregistrare {
  std::optional<QDate> DTPicker1;
  std::map<int, QString> txtFields;     // the text boxes by index, as typed
  QString Text1;                        // front stradal
  std::map<int, ListaCriteriu> List1;   // the thirteen value lists 0..12
  QString cod;                          // Combo1(2)
  QString agent;                        // Combo1(8)
  QString agentia;                      // Combo1(50)
  QString moneda;                       // Combo2: "LEI", "EURO", "USD", "<ORICE>" or empty
  QString unitate;                      // Combo3: "LEI/m²", "EURO/m²", "USD/m²", "<ORICE>" or empty
  int Check3 = 0;                       // "Etaj intermediar" (1 ticked)
  int anulare = 0;                      // Check1(12): 0, 1, or 2 (greyed)
  int tranzactionare = 0;               // Check1(13)
  QString text(int index) const;
};
// Reads the panel of a window that holds the record's field set (Form1, Form7).
PanouInregistrare citeste_panou(const QWidget* fereastra);
// The items of a list box with their ticks (nothing for a missing box).
ListaCriteriu elemente_lista(const QWidget* lista);

// ---- Stored forms ----

// The bracketed value list: the ticked items in list order, "<" + item + ">", the item
// "<ORICE>" as its own text; upper case; the empty text when nothing is ticked.
QString lista_valori(const ListaCriteriu& lista);

// The lei value of one US dollar and of one euro on a day (0 for a rate never entered).
struct CursZi {
  double usd = 0;
  double euro = 0;
};
// The rates of a day; nothing when valute has no row for it. `eroare` receives the
// failure of a query that could not run (and nothing is returned).
std::optional<CursZi> citeste_curs(platform::db::Database& db, const QDate& zi, platform::db::DbError* eroare = nullptr);

// The three values of a price trio (Lei, USD, EURO or the per-m² ones); a value not
// given is an invalid QVariant (the column is then not assigned, or written Null).
struct Preturi {
  QVariant lei, usd, euro;
};
// The price conversion of the panel: the amount typed in one currency (or unit: the text
// is looked for "lei", "usd", "euro" in this order; `exact` asks for equality, as the price
// chooser is compared) with the day's rates. The typed amount and the lei value as
// computed, the other two rounded to 2 decimals (half to even); "<ORICE>" gives -1 in all
// three; an unknown currency converts nothing (0 in all three). The rates must not be 0
// unless the currency is "<ORICE>".
Preturi conversie_pret(const QString& moneda, const QString& suma, const CursZi& curs, bool exact);
// The per-m² trio as the add stores it: all three rounded to 2 decimals; "<ORICE>" -1.
Preturi conversie_pret_mp_adaugare(const QString& unitate, const QString& suma, const CursZi& curs);
// Modify and the detail window's save write 0 (and nothing converted) as Null.
Preturi fara_zerouri(Preturi p);

// The message of a day whose rates are missing, as the price conversions say it (title
// "INFO", critical icon); nothing when the rates are there. The per-m² conversion speaks of
// the dollar also when the day has no row at all.
std::optional<QString> mesaj_curs_lipsa(const std::optional<CursZi>& curs, const QDate& zi, bool pe_mp);

// The price conversion of a panel (the price, or with `mp` the price per m²) with the
// rates of the panel's day, as the savers run it: "<ORICE>" needs no rate, nothing typed
// and no currency converts nothing (0). When it fails, `mesaj` is the message of a missing
// rate (title "INFO", critical icon) and `cursuri` says whether the rates window opens with
// it (a day whose row lacks a rate, and for the per-m² conversion always), or `eroare` is a
// rates query that could not run.
struct ConversiePanou {
  bool reusita = false;
  Preturi preturi;
  std::optional<CursZi> curs;  // the day's rates as read (nothing: no row, or not read)
  std::optional<QString> mesaj;
  bool cursuri = false;
  platform::db::DbError eroare;
};
ConversiePanou conversie_panou(platform::db::Database& db, const PanouInregistrare& p, bool mp);

// The stored trio of a record loaded for changing (`incarcat`, its 39 columns), when the
// panel still shows it: the chooser names a currency, the box shows that currency's
// loaded amount untouched, and the date picker the loaded day. A modify then writes the
// three back as they were, never converting the shown amount again (which would change
// the other two: a LEI amount computed from a rounded EURO one is no longer the stored
// LEI). A record moved to another day is converted with that day's rates. A trio the load
// showed as no price (Null, a stored 0) while the panel still shows no currency and no
// amount is kept as stored too (a 0 stays 0). `mp`: the price per m².
std::optional<Preturi> pret_neschimbat(const PanouInregistrare& p, const std::vector<QVariant>& incarcat, bool mp);

// ---- Checks shared by the savers ----

// The savers of an offer/request: "Adãugare" and "Modificare" of the entry panel, and the
// detail window's "&Modificare"; each checks in its own order, with its own texts.
enum class Salvator { Adaugare, Modificare, Detaliu };

// A refusal: the control that gets the focus (empty: the focus stays) and when, the
// message, its title and icon, and what follows it.
struct RefuzPanou {
  RefuzPanou(QString control, QString mesaj, QString titlu, int stil)
      : control(std::move(control)), mesaj(std::move(mesaj)), titlu(std::move(titlu)), stil(stil) {}
  QString control;
  QString mesaj;
  QString titlu;
  int stil = 0;
  enum Focus { Dupa, Inainte, InainteSiDupa } focus = Dupa;
  bool selecteazaCodul = false;      // the code box's text selected after the message
  bool caretLaInceput = false;       // the code box's caret before its first character
  std::optional<QDate> cursuri;      // the exchange-rate window opened on that day
  bool cursuriCuTitlu = false;       // its frame captioned with the day
};

// The checks a saver runs before its write, in its order, with its texts and focus: the
// date; the option; the code (no other row of `tabel` may hold it, `exceptId` the record
// itself); a currency chosen without an amount (the add: the day's rates of a price
// first); the floor above the levels; the number boxes; an amount without a currency.
// The first refusal, or nothing when the panel may be written. The list lengths follow
// (lista_prea_lunga), then the conversions.
std::optional<RefuzPanou> refuz_inainte_de_scriere(platform::db::Database& db, const PanouInregistrare& p,
                                                   Salvator s, const QString& tabel, std::optional<qlonglong> exceptId);

// The exchange-rate window shown on a record's day, ready for the dollar's rate; with
// `cuTitlu` its frame names the day.
void deschide_cursuri(const QDate& zi, bool cuTitlu);

// Shows a refusal in the saver's window: the focus before and/or after the message, the
// code box's selection, the exchange-rate window.
void arata_refuz(QWidget* fereastra, const RefuzPanou& r);
// The first number box whose text is no number (floor, levels, surfaces, balconies,
// sanitary groups, front, price, price per m²): "STOP", the box named.
std::optional<RefuzPanou> camp_numeric_eronat(const PanouInregistrare& p);

// An amount typed in the price box or the price-per-m² box while its chooser holds no
// currency: it would be stored as nothing, so the save is refused ("STOP", the chooser
// gets the focus).
std::optional<RefuzPanou> suma_fara_moneda(const PanouInregistrare& p);

// The first list longer than 255 characters among those the saver limits, in its order:
// the two-line message, no title and no icon, the focus on the list (the add leaves it
// where it was).
std::optional<RefuzPanou> lista_prea_lunga(const PanouInregistrare& p, Salvator s);

// ---- Rows ----

// The columns a write sets, by position in the offer/request row (1..38), with their
// values; an invalid QVariant stores Null.
using RandOferta = std::vector<std::pair<int, QVariant>>;

// The new row of "Adãugare": the columns the panel gives, each in its stored form; the
// others are left out (Null). `pret`/`pret_mp` are the converted trios (invalid values:
// not assigned).
RandOferta rand_adaugare(const PanouInregistrare& p, const Preturi& pret, const Preturi& pret_mp);
// Every column but ID as "Modificare" and the detail window's save write it: empty texts
// and lists as the empty text, empty numbers, prices and an empty agent or agency as Null,
// everything in upper case. With the row as it was loaded (`incarcat`, its 39 columns), a
// text or list column that the load left empty and the panel still shows empty is written
// back as stored (Null stays Null, a list value that names no item stays as it is); the
// state flags are written as their boxes show them, "DA" or "NU", a flag stored Null too.
RandOferta rand_modificare(const PanouInregistrare& p, const Preturi& pret, const Preturi& pret_mp,
                           const std::vector<QVariant>* incarcat = nullptr);

// ---- Writes ----

struct RezultatScriere {
  enum Stare {
    Scris,           // the row is stored (id holds its ID)
    CodFolosit,      // another row of the table holds the code (data_cod: its date)
    Lipsa,           // the row to update is no longer in the table
    Schimbat,        // another workstation changed the row since it was loaded
    Esec,            // the database refused; eroare says why
    PasRefuzat,      // the caller's step before the commit failed; nothing stored
    IduriEpuizate,   // an add: the table has handed out its highest ID (kIdMaxim); nothing stored
  };
  Stare stare = Esec;
  qlonglong id = 0;
  QVariant data_cod;
  platform::db::DbError eroare;
};

// A code as it is compared and stored: without the blanks at its ends (" t5-p1 " is
// "t5-p1"). The savers read the code box through it (citeste_panou).
QString cod_fara_blancuri(const QString& cod);

// The condition that the column cod of an offer/request table holds the code: both
// without the blanks at their ends, without regard to letter case (a code stored " A23 "
// is the code "a23"). It lets the code's index give the rows. The duplicate check, the
// browser's code criterion and the quick search of Form1 compare codes through it.
BoundSql conditie_cod(const QString& cod);

// The row of the table (with its date) that holds the code, leaving out the row `exceptId`;
// nothing when none does. Codes compare without their blanks at the ends and without
// regard to letter case, also against a code an earlier save stored with blanks. False
// when the query could not run.
bool cauta_cod(platform::db::Database& db, const QString& tabel, const QString& cod, std::optional<qlonglong> exceptId,
               QVariant* data_gasita, bool* gasit, platform::db::DbError* eroare);

// The code check of a saver before its write (nothing for an empty or free code): the
// refusal with the code's message (title "INFO", focus "Combo1(2)"), or, when the query
// could not run, the read failure's report (title "STOP", no focus).
std::optional<RefuzPanou> cod_refuzat(platform::db::Database& db, const QString& tabel, const QString& cod,
                                      std::optional<qlonglong> exceptId);

// The message of a code already used: "Codul '...' este deja folosit în baza de date! Vezi
// data de dd/mmm/yyyy." (title "INFO", information icon).
QString mesaj_cod_folosit(const QString& cod, const QVariant& data);

// Inserts the row in one transaction: the code checked again inside it, the new ID from
// the insert itself, then `inainte_de_commit(id)` (false: everything rolled back). The new
// ID is above `peste` as well (an offer's: the highest ID a picture file names,
// inainte_de_scriere in images/picture_files.h): the table's counter is raised to it inside
// the transaction, so that an ID no offer holds now but a file still names is never handed
// out. An ID beyond kIdMaxim is never handed out: the add is then refused (IduriEpuizate)
// before the insert and before the caller's step, nothing stored.
RezultatScriere adauga_inregistrare(platform::db::Database& db, const QString& tabel, const RandOferta& rand,
                                    const std::function<bool(qlonglong)>& inainte_de_commit = {},
                                    qlonglong peste = 0);
// Updates the row `id` the same way; exactly one row must change (none: Lipsa). With the
// row as it was loaded (`incarcat`, its 39 columns), the stored row is compared with it
// inside the transaction first: another workstation's change since the load writes
// nothing (Schimbat).
RezultatScriere modifica_inregistrare(platform::db::Database& db, const QString& tabel, qlonglong id,
                                      const RandOferta& rand,
                                      const std::function<bool(qlonglong)>& inainte_de_commit = {},
                                      const std::vector<QVariant>* incarcat = nullptr);

// ---- Rows loaded earlier ----

// Whether the stored row `id` of an offer/request table, or of the rate register valute,
// still holds what was loaded (`incarcat`, its columns as a recordset read them). Run
// inside the transaction of the write it guards, so that nothing changes the row between
// the check and the write.
enum class StareRand { Neschimbat, Schimbat, Lipsa, Eroare };
StareRand stare_rand(platform::db::Database& db, const QString& tabel, qlonglong id,
                     const std::vector<QVariant>& incarcat, platform::db::DbError* eroare = nullptr);

// What the user is told when a write found its row changed by another workstation.
inline const QString kMesajRandSchimbat =
    QStringLiteral("Inregistrarea a fost modificatã de altã statie de lucru! Datele au fost reîncãrcate.");
