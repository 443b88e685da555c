/*
 * Lets the user choose up to ten sort criteria with priority and direction, stores them in table
 * sort, then re-sorts the open browser and offers windows. Form_Load fills row i from record i,
 * and Command1_Click checks the rows and writes them back by the same positions. Closing goes
 * through Command3_Click, which minimises the window and starts Timer1; the timer does the
 * re-sorting and unloads the form. The shared flag verif_daca_am_sters_delete carries the request:
 * set after a successful write, it tells the timer that the grids need the new order.
 */
#include "data/sort_window.h"

#include <QColor>
#include <QFont>
#include <QPainter>

#include "browser/browser_window.h"
#include "data/location.h"
#include "data/record_loading.h"
#include "data/sort_order.h"
#include "offers/offers_window.h"
#include "platform/grid/data_grid.h"
#include "data/program_state.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "data/database_failure.h"
#include "platform/ui/geometry.h"
#include "platform/units.h"

namespace ui = platform::ui;
using platform::MsgBox;

namespace {

// Row i stands for record i of table sort, so the order here must follow the order in which the
// schema inserts its ten criteria.
const char* const kCaptions[Form8::kRows] = {"Pret [Euro]", "Data",      "Zona",   "Strada", "Confort",
                                             "Structura",   "Imobil",    "Camere", "Etaj",   "Cod"};

// Positions of the two fields the window writes in a record of `sort`.
constexpr int kTipSortare = 2;
// Field positions in the order of the table's definition: ID, nume_camp, tip_sortare, prioritate.
constexpr int kPrioritate = 3;

QFont fontBold(const char* family, double points) {
  QFont f(QString::fromLatin1(family));
  f.setPointSizeF(points);
  f.setBold(true);
  return f;
}

// The leading number of a priority text (0 for an empty text).
double valoare(const QString& text) { return platform::Val(text); }

// A priority that can be written: a whole number from 1 up, digits only.
bool prioritate_valida(const QString& text, int& value) {
  // Nine digits at most keep toInt in range: 999999999 still fits an int. The text "0" passes the
  // digit test and is refused by the last line; "2.5" and "-1" fail on their characters.
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 9) return false;
  for (QChar c : t)
    if (c < '0' || c > '9') return false;
  value = t.toInt();
  return value >= 1;
}

// The 16 by 16 heading pictures: A over Z (ascending) or Z over A, beside a downward arrow.
QPixmap sageata(bool ascendent) {
  // Drawn in code, so the window needs no picture files. The fill must come before the painter, as
  // a new pixmap holds undefined pixels.
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter g(&p);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(7);
  f.setBold(true);
  g.setFont(f);
  g.setPen(Qt::black);
  g.drawText(QRect(0, 0, 8, 8), Qt::AlignCenter, ascendent ? QStringLiteral("A") : QStringLiteral("Z"));
  g.drawText(QRect(0, 8, 8, 8), Qt::AlignCenter, ascendent ? QStringLiteral("Z") : QStringLiteral("A"));
  g.drawLine(12, 1, 12, 14);
  g.drawLine(12, 14, 9, 11);
  g.drawLine(12, 14, 15, 11);
  return p;
}

}  // namespace

// Creates the controls and connects them, with all ten rows lying on top of each other; Form_Load
// spreads them out and fills them in.
Form8::Form8() {
  setCaption(QStringLiteral("Criterii de sortare"));
  setKeyPreview(true);
  ui::setBackColor(this, platform::VbColor::fromQColor(QColor(190, 205, 214)));

  Frame2 = ui::create<ui::Frame>(client(), "Frame2");
  Frame2->setBorder(false);
  ui::move(Frame2, 0, 0, 4400, 5400);

  Label2 = ui::create<ui::Label>(Frame2, "Label2");
  Label2->setCaption(QString::fromUtf8("Nume câmp"));
  Label1 = ui::create<ui::Label>(Frame2, "Label1");
  Label1->setCaption(QStringLiteral("Prioritate"));
  for (ui::Label* l : {Label1, Label2}) {
    l->setFont(fontBold("Arial", 8));
    ui::setForeColor(l, platform::VbColor::fromQColor(QColor(128, 0, 0)));
    // Both labels start at the same place; Form_Load moves each over its column.
    ui::move(l, 0, 100, 1200, 220);
  }
  Picture1 = ui::create<ui::PictureBox>(Frame2, "Picture1");
  Picture1->setPicture(sageata(true));
  ui::move(Picture1, 3288, 80, 240, 240);
  Picture2 = ui::create<ui::PictureBox>(Frame2, "Picture2");
  Picture2->setPicture(sageata(false));
  ui::move(Picture2, 3768, 80, 240, 240);

  for (int i = 0; i < kRows; ++i) {
    Check3[i] = ui::create<ui::CheckBox>(Frame2, ui::arrayName("Check3", i));
    Check3[i]->setText(QString::fromUtf8(kCaptions[i]));
    Check3[i]->setFont(fontBold("Arial", 7.5));
    ui::setForeColor(Check3[i], platform::VbColor::fromQColor(QColor(0, 0, 128)));
    ui::move(Check3[i], 130, 384, 1800, 252);

    Combo1[i] = ui::create<ui::ComboBox>(Frame2, ui::arrayName("Combo1", i));
    // The list offers 1 to 10, but other text can be typed, which is why verifica_randuri checks
    // the priority again before the write.
    Combo1[i]->setEditable(true);
    Combo1[i]->setFont(fontBold("Verdana", 7.5));
    for (int k = 1; k <= 10; ++k) Combo1[i]->addItem(QString::number(k));
    Combo1[i]->setListIndex(-1);
    // Priority and direction boxes start disabled; Check3_Click enables them when the row's
    // criterion is ticked.
    Combo1[i]->setEnabled(false);
    ui::move(Combo1[i], 2000, 360, 900, 300);

    Check1[i] = ui::create<ui::CheckBox>(Frame2, ui::arrayName("Check1", i));
    Check1[i]->setEnabled(false);
    ui::move(Check1[i], 3288, 396, 255, 210);
    Check2[i] = ui::create<ui::CheckBox>(Frame2, ui::arrayName("Check2", i));
    Check2[i]->setEnabled(false);
    ui::move(Check2[i], 3768, 396, 255, 210);

    Line4[i] = new QFrame(Frame2);
    Line4[i]->setObjectName(ui::arrayName("Line4", i));
    Line4[i]->setFrameShape(QFrame::HLine);

    // The row number is captured by value, so each handler keeps its own i after the loop has
    // moved on.
    connect(Check1[i], &ui::CheckBox::Click, this, [this, i] { Check1_Click(i); });
    connect(Check2[i], &ui::CheckBox::Click, this, [this, i] { Check2_Click(i); });
    connect(Check3[i], &ui::CheckBox::Click, this, [this, i] { Check3_Click(i); });
  }

  Command2 = ui::create<ui::CommandButton>(Frame2, "Command2");
  Command2->setText(QStringLiteral("Anulare"));
  Command1 = ui::create<ui::CommandButton>(Frame2, "Command1");
  Command1->setText(QString::fromUtf8("Sorteazã"));
  Command3 = ui::create<ui::CommandButton>(Frame2, "Command3");
  Command3->setText(QStringLiteral("Iesire"));
  for (ui::CommandButton* b : {Command1, Command2, Command3}) b->setFont(fontBold("Arial", 7.5));
  ui::move(Command2, 400, 4800, 1095, 375);
  ui::move(Command1, 1560, 4800, 1335, 375);
  ui::move(Command3, 2960, 4800, 1095, 375);
  setDefaultButton(Command1);
  connect(Command1, &ui::CommandButton::Click, this, &Form8::Command1_Click);
  connect(Command2, &ui::CommandButton::Click, this, &Form8::Command2_Click);
  connect(Command3, &ui::CommandButton::Click, this, &Form8::Command3_Click);

  // Tab order: row by row the criterion and its two direction boxes, then the buttons,
  // then the priority boxes.
  QWidget* previous = nullptr;
  // Remembers the last widget and links the next one after it, since Qt sets the tab order in
  // pairs.
  auto chain = [&previous](QWidget* w) {
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  };
  for (int i = 0; i < kRows; ++i) {
    chain(Check3[i]);
    chain(Check1[i]);
    chain(Check2[i]);
  }
  chain(Command1);
  chain(Command2);
  chain(Command3);
  for (int i = 0; i < kRows; ++i) chain(Combo1[i]);

  Timer1 = ui::create<ui::Timer>(this, "Timer1");
  Timer1->setInterval(250);
  // Stays off until Command3_Click starts it; a tick before that would unload the form.
  Timer1->setEnabled(false);
  connect(Timer1, &ui::Timer::Tick, this, &Form8::Timer1_Timer);

  Adodc1 = new platform::db::DataControl(platform::db::RecordsetKind::Ado, this);
  Adodc1->setObjectName(QStringLiteral("Adodc1"));
  ui::move(this, 0, 0, 4500, 5900);
  setFixedBorder(true);  // a fixed single border: minimise, no maximise
}

void Form8::Form_Load() {
  // The frame is hidden while the rows are moved and filled, and shown again at the end.
  Frame2->hide();
  if (!conexiune_stabilita()) {
    unload();
    return;
  }
  Adodc1->setDatabaseName(cale_baza_date);
  Adodc1->setRecordSource(QStringLiteral("sort"));
  Adodc1->refresh();
  platform::db::Recordset& rs = Adodc1->recordset();
  // An unreadable table counts as empty: the window still opens, with all rows unticked.
  const int n = rs.isOpen() ? rs.recordCount() : 0;
  if (n > 0) rs.moveFirst();

  // Row 0 keeps its place; every further row goes under the separator of the row above.
  ui::setLeft(Check3[0], 130);
  ui::setLeft(Combo1[0], 2000);
  // The line lies 40 units under the row's combo box and the next row starts 40 under the line.
  // With the constructor's numbers, row 0 (top 360, height 300) gets its line at 700, row 1 starts
  // at 740 and has its line at 1080, so the rows follow each other every 380 units.
  auto separator = [this](int i) {
    const double y = ui::top(Combo1[i]) + ui::height(Combo1[i]) + 40;
    ui::move(Line4[i], 0, y, 4300, 15);
  };
  separator(0);
  for (int i = 1; i < kRows; ++i) {
    const double y = ui::top(Line4[i - 1]) + 40;
    ui::setTop(Combo1[i], y);
    ui::setLeft(Combo1[i], 2000);
    for (QWidget* w : {static_cast<QWidget*>(Check3[i]), static_cast<QWidget*>(Check1[i]),
                       static_cast<QWidget*>(Check2[i])})
      ui::setTop(w, y);
    ui::setLeft(Check3[i], 130);
    ui::setLeft(Check1[i], ui::left(Check1[0]));
    ui::setLeft(Check2[i], ui::left(Check2[0]));
    separator(i);
  }
  // Row i shows the (i+1)-th record of the table.
  for (int i = 0; i < kRows && i < n; ++i) {
    // Positions count from 0. umple_rand reads the current record, so the move must come first.
    rs.setAbsolutePosition(i);
    umple_rand(i);
  }
  if (n > 0) rs.moveFirst();

  ui::setLeft(Label1, ui::left(Combo1[0]));
  ui::setLeft(Label2, ui::left(Check3[0]));
  // The buttons, the frame and the window take their place from the last row, so a change in row
  // height carries through to the window size.
  const double butoane = ui::top(Combo1[kRows - 1]) + ui::height(Combo1[kRows - 1]) + 250;
  for (ui::CommandButton* b : {Command1, Command2, Command3}) ui::setTop(b, butoane);
  ui::setHeight(Frame2, butoane + ui::height(Command1) + 200);
  ui::setHeight(this, ui::height(Frame2) + 300);
  ui::centerOnScreen(this);
  Frame2->show();
}

// Shows the current record of Adodc1 in the given row. A null direction, or one other than 0, 1
// and 2, leaves the row as it is.
void Form8::umple_rand(int row) {
  const platform::db::Recordset& rs = Adodc1->recordset();
  const QVariant tip = rs.value(kTipSortare);
  if (!tip.isValid()) return;
  int t = tip.toInt();
  // Priority 0 (or none) marks a criterion that is not used, whatever its direction.
  const QVariant prioritate = rs.value(kPrioritate);
  if ((t == 1 || t == 2) && (!prioritate.isValid() || prioritate.toDouble() == 0)) t = 0;
  if (t == 1 || t == 2) {
    // The tick goes first and the stored priority last, so that a priority proposed by
    // Check3_Click cannot stay in place of the stored one. Nothing here enables the row's boxes;
    // that is left to Check3_Click.
    Check3[row]->setValue(1);
    Check1[row]->setValue(t == 1 ? 1 : 0);
    Check2[row]->setValue(t == 2 ? 1 : 0);
    Combo1[row]->setText(platform::generalNumber(prioritate.toDouble()));
  } else if (t == 0) {
    Check3[row]->setValue(0);
    Check1[row]->setValue(0);
    Check2[row]->setValue(0);
    Combo1[row]->setListIndex(-1);
    Combo1[row]->setEnabled(false);
  }
}

void Form8::Form_Activate() { setTopmost(true); }

void Form8::Form_KeyDown(int& keyCode, int) {
  // Key code 27 is Escape. It takes the same path as the exit button, including the demand for at
  // least one complete criterion.
  if (keyCode == 27) Command3_Click();
}

// Keeps the two directions of a row exclusive: ticking one clears the other. Clearing happens only
// when both are ticked, so the two handlers cannot keep calling each other. Both may be empty
// until verifica_randuri asks for one.
void Form8::Check1_Click(int index) {
  if (Check1[index]->value() == 1 && Check2[index]->value() == 1) Check2[index]->setValue(0);
}

void Form8::Check2_Click(int index) {
  if (Check2[index]->value() == 1 && Check1[index]->value() == 1) Check1[index]->setValue(0);
}

void Form8::Check3_Click(int r) {
  if (Check3[r]->value() == 1) {
    // Ticked: the next priority after the highest one shown (none past 12).
    Combo1[r]->setEnabled(true);
    // The row's old selection is dropped before the search for the highest priority below.
    Combo1[r]->setListIndex(-1);
    Check1[r]->setEnabled(true);
    Check2[r]->setEnabled(true);
    double m = 0;
    for (int j = 0; j < kRows; ++j) {
      const double v = valoare(Combo1[j]->text());
      // Typed text may hold a fraction, so the maximum is rounded to a whole number. With 1, 2 and
      // 4 shown, the row gets 5; the gap at 3 is not filled.
      if (v > m) m = platform::roundHalfEven(v, 0);
    }
    if (m < 12) Combo1[r]->setText(platform::generalNumber(m + 1));
  } else {
    // Unticked: the priorities above this row's close the gap.
    const double p = valoare(Combo1[r]->text());
    for (int j = 0; j < kRows; ++j) {
      if (j == r || Check3[j]->value() != 1) continue;
      const double q = valoare(Combo1[j]->text());
      // A result of 0 is written as 1, because 0 in the table means that the criterion is not
      // used.
      if (p < q) Combo1[j]->setText(q - 1 == 0 ? QStringLiteral("1") : platform::generalNumber(q - 1));
    }
    Combo1[r]->setText(QString());
    Combo1[r]->setListIndex(-1);
    Combo1[r]->setEnabled(false);
    Check1[r]->setEnabled(false);
    Check2[r]->setEnabled(false);
    // The directions are cleared too, so a row ticked again later starts without one and has to be
    // given it.
    Check1[r]->setValue(0);
    Check2[r]->setValue(0);
  }
}

// Checks the first n rows and stops at the first ticked one that lacks a valid priority or a
// direction, with a message naming it. Equal priorities pass; the ORDER BY text then follows the
// record ID.
bool Form8::verifica_randuri(int n) {
  for (int i = 0; i < n; ++i) {
    if (Check3[i]->value() != 1) continue;
    const QString camp = Check3[i]->text();
    int p = 0;
    if (!prioritate_valida(Combo1[i]->text(), p)) {
      MsgBox(QString::fromUtf8("Pentru câmpul '") + camp + QString::fromUtf8("' nu este selectatã prioritatea!"),
             platform::vbCritical, QStringLiteral("STOP"));
      return false;
    }
    if (Check1[i]->value() != 1 && Check2[i]->value() != 1) {
      MsgBox(QStringLiteral("Alege un tip de sortare pentru câmpul '") + camp + "'", platform::vbCritical,
             QStringLiteral("STOP"));
      return false;
    }
  }
  return true;
}

// Writes the first n rows in one transaction and returns an empty error on success.
// verifica_randuri must have accepted the rows first, since nothing is checked again here.
platform::db::DbError Form8::scrie_randuri(int n) {
  platform::db::Recordset& rs = Adodc1->recordset();
  platform::db::Database& db = Adodc1->database();
  // A failure always carries a number, even when the step gave none.
  auto failure = [](const platform::db::DbError& e) {
    // The caller decides by isError alone, so a failed step without an error of its own must not
    // look like success.
    return e.isError() ? e : platform::db::DbError{platform::db::kNoCurrentRecord, QStringLiteral("not written")};
  };
  // The transaction is opened on the data control's own database, the one its recordset belongs
  // to, so the updates below fall inside it.
  platform::db::Transaction t(db);
  if (!t.isActive()) return failure(db.lastError());
  for (int i = 0; i < n; ++i) {
    if (!rs.setAbsolutePosition(i)) return failure(rs.lastError());
    // An unticked row is written as 0 and 0, which takes it out of the sort order while the record
    // stays in its place.
    int tip = 0, prioritate = 0;
    if (Check3[i]->value() == 1) {
      // Without the ascending box this writes descending, relying on the earlier check that one of
      // the two is ticked.
      tip = Check1[i]->value() == 1 ? 1 : 2;
      prioritate_valida(Combo1[i]->text(), prioritate);
    }
    if (!rs.setValue(kTipSortare, tip) || !rs.setValue(kPrioritate, prioritate) || !rs.update()) {
      // The error is taken before cancelUpdate, which could replace it, and the pending edit is
      // then dropped so the recordset is not left half changed.
      const platform::db::DbError error = failure(rs.lastError());
      rs.cancelUpdate();
      return error;
    }
  }
  if (!t.commit()) return failure(db.lastError());
  return {};
}

void Form8::Command1_Click() {
  if (!conexiune_stabilita()) return;
  platform::db::Recordset& rs = Adodc1->recordset();
  const int records = rs.isOpen() ? rs.recordCount() : 0;
  if (records > 0) rs.moveFirst();
  // Extra records in the table are ignored, and with fewer than ten the last rows of the window
  // are neither checked nor written.
  const int n = std::min(records, kRows);
  int unticked = 0;
  for (int i = 0; i < n; ++i)
    if (Check3[i]->value() != 1) ++unticked;
  // Also true for an empty or unreadable table, where both numbers are 0, so nothing is written
  // then.
  if (unticked == n) {
    MsgBox(QStringLiteral("Trebuie selectat cel putin un criteriu!"), platform::vbInformation,
           QStringLiteral("INFO"));
    return;
  }
  // Every row is checked before anything is written, and the rows are written together:
  // a refusal or a failed write leaves the table as it was.
  if (!verifica_randuri(n)) return;
  const platform::db::DbError error = scrie_randuri(n);
  // Done after success and failure alike, so the recordset shows what the table really holds. The
  // controls are not refilled.
  Adodc1->refresh();
  if (error.isError()) {
    // Nothing was written (another workstation's lock, a read-only or damaged file):
    // the window stays as the user left it.
    raporteaza_scriere_esuata(error);
    return;
  }
  // Must be set before the exit step, because the timer started there reads it to decide whether
  // to re-sort.
  verif_daca_am_sters_delete = true;
  Command3_Click();
}

// Clears the choices in the window only; the table keeps its rows until Command1_Click writes.
// With the flag off, a later close re-sorts nothing.
void Form8::Command2_Click() {
  for (int i = 0; i < kRows; ++i) {
    Combo1[i]->setListIndex(-1);
    Check3[i]->setValue(0);
    Check1[i]->setValue(0);
    Check2[i]->setValue(0);
  }
  verif_daca_am_sters_delete = false;
}

// Does not close the form itself: it minimises it and leaves the rest to the timer. At least one
// row must have both a tick and a direction, otherwise the window stays open with a message.
void Form8::Command3_Click() {
  const platform::db::Recordset& rs = Adodc1->recordset();
  const int n = std::min(rs.isOpen() ? rs.recordCount() : 0, static_cast<int>(kRows));
  bool found = false;
  for (int i = 0; i < n && !found; ++i)
    found = Check3[i]->value() == 1 && (Check1[i]->value() == 1 || Check2[i]->value() == 1);
  if (!found) {
    MsgBox(QStringLiteral("Trebuie selectat cel putin un criteriu!"), platform::vbInformation,
           QStringLiteral("INFO"));
    return;
  }
  setState(ui::vbMinimized);
  // Painted at once, before the re-sorting in the timer can keep the program busy.
  repaint();
  Timer1->setEnabled(true);
}

// Runs every 250 ms until the form is unloaded. While the flag is set it re-sorts the browser,
// then the offers; with the flag clear it only stops the timer and closes.
void Form8::Timer1_Timer() {
  // Waiting for the browser's grid to show again needs no database: the connection is
  // tested only when there is something to do.
  if (verif_daca_am_sters_delete && asteapta_grila_browser()) return;
  if (!conexiune_stabilita()) {
    Timer1->setEnabled(false);
    unload();
    return;
  }
  if (verif_daca_am_sters_delete) {
    bool gata = false;
    if (!resorteaza_browser(gata)) return;  // the browser's grid is hidden: wait
    // resorteaza_browser has cleared the flag by then, so that tick skips this block and goes
    // straight to the unload.
    if (gata) return;                       // the next tick closes the window
    resorteaza_oferte();
  }
  // The re-sort functions return early when their window is not loaded, not visible or never
  // searched, and then leave the flag set; it is cleared here for those cases.
  verif_daca_am_sters_delete = false;
  Timer1->setEnabled(false);
  unload();
}

namespace {

// Column layout after a re-query: widths from the saved widths (first 40 columns).
void latimi(platform::grid::DataGrid* grid, const latimi_coloane_t* widths) {
  if (grid == nullptr || widths == nullptr) return;
  // Stops at the shorter of the two, grid columns or saved widths. A column without a saved width
  // keeps the one it has.
  for (int i = 0; i < grid->columnCount() && i < static_cast<int>(widths->size()); ++i)
    if ((*widths)[static_cast<size_t>(i)].isValid()) grid->column(i)->setWidth((*widths)[static_cast<size_t>(i)]);
}

}  // namespace

bool Form8::asteapta_grila_browser() const {
  if (!ui::isLoaded<Form2>()) return false;
  Form2& f = ui::form<Form2>();
  // isVisibleTo asks whether the grid was hidden inside its form, which does not depend on the
  // form itself being on screen.
  return f.visible() && !f.Data1->recordSource().isEmpty() && !f.TDBGrid1->isVisibleTo(&f);
}

// Returns false when the grid is hidden and the caller should try again later, true when the work
// is done or there is none. gata is true only when the list panel is showing at the end, and then
// the caller leaves the closing to its next tick.
bool Form8::resorteaza_browser(bool& gata) {
  gata = false;
  if (!ui::isLoaded<Form2>()) return true;
  Form2& f = ui::form<Form2>();
  if (!f.visible()) return true;
  // Never searched: nothing to re-sort here; the next search takes the new order.
  if (f.Data1->recordSource().isEmpty()) return true;
  if (!f.TDBGrid1->isVisibleTo(&f)) return false;

  // The record's ID is kept because the refresh below rebuilds the recordset and loses the
  // position; revino_la_inregistrare uses it afterwards.
  const std::optional<qlonglong> id = id_inregistrare(f.Data1->recordset());
  // Remembers whether the list panel was open, as it is hidden during the query and shown again
  // only if it was.
  const bool panou = f.List1->isVisibleTo(&f);
  if (panou) {
    f.Label4->hide();
    f.List1->hide();
    f.Frame4->hide();
    f.TDBGrid2->hide();
  }
  f.TDBGrid1->hide();
  f.Label1->hide();
  f.Label2->show();
  f.Frame5->show();
  // Painted at once, since the query runs in this same call and no paint event would be handled
  // before it ends.
  f.Frame5->repaint();
  f.repaint();

  const std::optional<QString> ordine = ordine_sortare();
  // Without a readable order or a used criterion, the query is not run again and the rows stay as
  // they are.
  if (ordine && !ordine->isEmpty()) {
    // Built from the query text in my_sql and not from the current record source, so a second
    // re-sort does not append another "order by".
    f.Data1->setRecordSource(f.my_sql + QStringLiteral(" order by ") + *ordine);
    f.Data1->refresh();
    f.pune_bmp_in_header(f.TDBGrid1);
  }
  coloana_sortare_1.clear();
  coloana_sortare_2.clear();
  // Saved widths go on first and autofit_tabel works after them; the other way round they would
  // overwrite its result.
  latimi(qobject_cast<platform::grid::DataGrid*>(f.TDBGrid1), &latimi_coloane_2);
  f.autofit_tabel();

  f.Frame5->hide();
  f.Label1->show();
  f.Label2->hide();
  f.Frame5->repaint();
  f.repaint();
  f.TDBGrid1->show();
  f.ultima_linie_sel = -1;
  revino_la_inregistrare(f.Data1->recordset(), id);
  // The request is met. When gata ends the tick early, this is what lets the next one close the
  // form.
  verif_daca_am_sters_delete = false;
  if (panou) {
    f.Label4->show();
    f.List1->show();
  }
  if (f.List1->isVisibleTo(&f)) {
    f.Frame4->hide();
    f.Timer2->setEnabled(true);
    f.TDBGrid2->show();
    gata = true;
  }
  return true;
}

// Does for the offers window what resorteaza_browser does for the browser, but never asks to wait:
// a window that is absent, hidden or still empty is passed over.
void Form8::resorteaza_oferte() {
  if (!ui::isLoaded<Form1>()) return;
  Form1& f = ui::form<Form1>();
  if (!f.visible()) return;
  // No day shown yet: nothing to re-sort.
  if (f.Data4->recordSource().isEmpty()) return;
  f.TDBGrid1->hide();
  // Taken before the re-query and used after it to return to the same record.
  const std::optional<qlonglong> id = id_inregistrare(f.Data4->recordset());
  coloana_sortare_form1.clear();
  // An empty my_sql_4 takes the plain refill; otherwise its text is handed on, so the grid is
  // filled again from that query.
  if (f.my_sql_4.isEmpty())
    f.baga_bmp_in_col_si_sort_tabel();
  else
    f.baga_bmp_in_col_si_sort_tabel_cautare(f.my_sql_4);
  f.autofit_tabel();
  revino_la_inregistrare(f.Data4->recordset(), id);
  f.TDBGrid1->show();
  verif_daca_am_sters_delete = false;
}
