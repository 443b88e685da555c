/*
 * Runs the window of daily USD and EURO rates: it builds the controls, reads the register into the
 * grid and keeps boxes, buttons, date picker and month chart in step. The window is either in
 * entry or in editing state; preia_rand copies the current row into the boxes and starts editing,
 * and a grid click, an arrow key in the grid or Command4 goes back to entry. Other handlers tell
 * the states apart by whether Command2 is enabled. Grid, sorting, date search and preia_rand share
 * the current record of Data1x. A close the user asks for passes through xiesire_Click, and Timer3
 * then unloads the window.
 */
#include "rates/rates_window.h"

#include <QEvent>
#include <QToolTip>
#include <QFont>
#include <algorithm>
#include <QTableView>

#include "app/utilities_menu.h"
#include "data/access_rights.h"
#include "data/database_failure.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/record_loading.h"
#include "offers/offers_window.h"
#include "platform/db/database.h"
#include "platform/format.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/ui/geometry.h"
#include "rates/parity_link.h"
#include "rates/rate_chart.h"
#include "rates/rate_rules.h"
#include "platform/ui/keyboard_after_command.h"

using namespace platform::ui;
namespace ui = platform::ui;
using platform::VbColor;
using platform::MsgBox;
using platform::vbCritical;
using platform::db::Criterion;
using platform::db::DataControl;

namespace {

// These values hold red in the lowest byte and blue in the third, the reverse of the usual RRGGBB
// order, so 0xFF is red and 0xFF0000 is blue.
constexpr qint64 kRosu = 0xFF;        // usd: red
constexpr qint64 kAlbastru = 0xFF0000;  // euro: blue
// In twips, 1440 to the inch, so 9000 is 6.25 inches.
constexpr double kLatimeMaximaGrid = 9000;

QString u(const char* text) { return QString::fromUtf8(text); }

void mesaj_stop(const QString& text) { MsgBox(text, vbCritical, QStringLiteral("STOP")); }

}  // namespace

const QString Form4::kSursaRegistru = QStringLiteral("select * from valute order by data desc");

Form4::Form4() {
  setCaption(u("Evidentã curs valutar"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setKeyPreview(true);
  // A fixed border with a minimise button and no maximise button.
  setFixedBorder(true);

  Picture1 = ui::create<PictureBox>(client(), QStringLiteral("Picture1"));
  ui::move(Picture1, 0, 0, 12000, 420);
  Option1 = ui::create<OptionButton>(Picture1, QStringLiteral("Option1"));
  Option1->setText(u("I&nchide"));
  ui::move(Option1, 120, 60, 1500, 300);

  // The frame stays hidden until Form_Load has found a connection, so a window that unloads at
  // once never shows its empty controls.
  Frame1 = ui::create<Frame>(client(), QStringLiteral("Frame1"));
  Frame1->setVisible(false);
  ui::move(Frame1, 25, 480, 12000, 5400);

  // Three separate controls, so that reading one never moves another: Data1x feeds the grid, Data2
  // holds the month for the chart, and Data3 looks for rows in vanzari and cumparari.
  Data1x = ui::create<DataControl>(Frame1, QStringLiteral("Data1x"));
  Data2 = ui::create<DataControl>(Frame1, QStringLiteral("Data2"));
  Data3 = ui::create<DataControl>(Frame1, QStringLiteral("Data3"));

  Label2 = ui::create<Label>(Frame1, QStringLiteral("Label2"));
  Label2->setCaption(QStringLiteral("Data"));
  ui::move(Label2, 150, 330, 1500, 255);
  Calendar1 = ui::create<DatePicker>(Frame1, QStringLiteral("Calendar1"));
  ui::move(Calendar1, 150, 600, 2400, 330);
  Label3 = ui::create<Label>(Frame1, QStringLiteral("Label3"));
  Label3->setCaption(QStringLiteral("USD (lei)"));
  ui::move(Label3, 150, 1050, 1500, 255);
  Text1 = ui::create<TextBox>(Frame1, QStringLiteral("Text1"));
  ui::setForeColor(Text1, VbColor(kRosu));
  ui::move(Text1, 150, 1320, 2400, 330);
  Label4 = ui::create<Label>(Frame1, QStringLiteral("Label4"));
  Label4->setCaption(QStringLiteral("EURO (lei)"));
  ui::move(Label4, 150, 1770, 1500, 255);
  Text2 = ui::create<TextBox>(Frame1, QStringLiteral("Text2"));
  ui::setForeColor(Text2, VbColor(kAlbastru));
  ui::move(Text2, 150, 2040, 2400, 330);

  Command1 = ui::create<CommandButton>(Frame1, QStringLiteral("Command1"));
  Command1->setText(QStringLiteral("&Adaugare"));
  ui::move(Command1, 150, 2580, 1740, 375);
  Command2 = ui::create<CommandButton>(Frame1, QStringLiteral("Command2"));
  Command2->setText(QStringLiteral("&Modificare"));
  ui::move(Command2, 1950, 2580, 1740, 375);
  Command3 = ui::create<CommandButton>(Frame1, QStringLiteral("Command3"));
  Command3->setText(QStringLiteral("&Stergere"));
  ui::move(Command3, 150, 3015, 1740, 375);
  Command4 = ui::create<CommandButton>(Frame1, QStringLiteral("Command4"));
  Command4->setText(QStringLiteral("A&nulare"));
  ui::move(Command4, 1950, 3015, 1740, 375);
  Command55 = ui::create<CommandButton>(Frame1, QStringLiteral("Command55"));
  Command55->setText(QStringLiteral("&Iesire"));
  ui::move(Command55, 150, 3450, 3540, 375);
  // Entry state: with no row taken there is nothing to modify, delete or cancel, and Enter goes to
  // Command1. stare_editare sets the opposite.
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  Command4->setEnabled(false);
  setDefaultButton(Command1);

  TDBGrid1 = ui::create<platform::grid::DataGrid>(Frame1, QStringLiteral("TDBGrid1"));
  // The grid shows the records of Data1x, so the row highlighted in it is the one preia_rand
  // reads, and a findFirst on that recordset moves the highlight.
  TDBGrid1->setDataSource(Data1x);
  // Every change of a rate, typed, pasted (keys, the box's menu, the X11 selection) or
  // dropped, passes the typing rule: a text the rule would not let the user type is
  // refused whole, never stored as a different number, and the box says why.
  for (TextBox* box : {Text1, Text2}) {
    box->setEditRule([](const ui::TextChange& c) {
      VerdictSchimbare v = schimbare_curs(c.text, c.start, c.length, c.inserted);
      return ui::ChangeVerdict{std::move(v.inserat), std::move(v.motiv)};
    });
    // The reason shows beside the box, and stays its tool tip until the box changes.
    connect(box, &TextBox::EditRefused, this, [box](const QString& motiv) {
      box->setToolTip(motiv);
      QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), motiv, box);
    });
    connect(box, &TextBox::Change, this, [box] { box->setToolTip(QString()); });
  }
  ui::move(TDBGrid1, 3900, 300, 7950, 4950);

  Label1 = ui::create<Label>(client(), QStringLiteral("Label1"));
  // In the same byte order as the rate colours, 0x000080 is a dark red, under white text.
  ui::setBackColor(Label1, VbColor(0x000080));
  ui::setForeColor(Label1, VbColor(0xFFFFFF));
  Label1->setAlignment(Qt::AlignCenter);
  QFont titleFont = Label1->font();
  titleFont.setBold(true);
  Label1->setFont(titleFont);
  Label1->setAutoFillBackground(true);
  ui::move(Label1, 0, 5915, 12000, 330);
  Label1->setVisible(false);
  MSChart1 = ui::create<GraficCurs>(client(), QStringLiteral("MSChart1"));
  MSChart1->setVisible(false);
  Command5 = ui::create<CommandButton>(client(), QStringLiteral("Command5"));
  Command5->setText(QStringLiteral("~"));
  Command5->setToolTip(QStringLiteral("Tip grafic"));
  ui::move(Command5, 60, 5930, 420, 300);

  // Each tick handler switches its own timer off, so enabling a timer gives one delayed call and
  // not a repeated one. The interval is that delay in milliseconds.
  Timer1 = ui::create<Timer>(this, QStringLiteral("Timer1"));
  Timer1->setInterval(50);
  Timer2 = ui::create<Timer>(this, QStringLiteral("Timer2"));
  Timer2->setInterval(500);
  Timer3 = ui::create<Timer>(this, QStringLiteral("Timer3"));
  Timer3->setInterval(350);
  Timer4 = ui::create<Timer>(this, QStringLiteral("Timer4"));
  Timer4->setInterval(250);

  meniu = addMenu(QStringLiteral("xmeniu"), QStringLiteral("Meniu"));
  zzzprintxxs = meniu->addItem(QStringLiteral("zzzprintxxs"), QStringLiteral("Printare tabel"),
                               QKeySequence(Qt::CTRL | Qt::Key_P));
  meniu->addSeparator();
  xxxies = meniu->addItem(QStringLiteral("xxxies"), QStringLiteral("Iesire"), QKeySequence(Qt::CTRL | Qt::Key_X));
  xiesire = addMenu(QStringLiteral("xiesire"), QStringLiteral("&Iesire"));
  xiesire->setVisible(false);
  xprel_x_1 = addMenu(QStringLiteral("xprel_x_1"), QStringLiteral("Preluare date"));
  xprel_x_2 = xprel_x_1->addItem(QStringLiteral("xprel_x_2"), QStringLiteral("Preluare date"));
  // Kept off the menu bar; TDBGrid1_MouseUp opens this menu as a pop-up over the grid.
  xprel_x_1->setVisible(false);

  connect(Option1, &OptionButton::Click, this, &Form4::Option1_Click);
  connect(Command1, &CommandButton::Click, this, &Form4::Command1_Click);
  connect(Command2, &CommandButton::Click, this, &Form4::Command2_Click);
  connect(Command3, &CommandButton::Click, this, &Form4::Command3_Click);
  connect(Command4, &CommandButton::Click, this, &Form4::Command4_Click);
  connect(Command5, &CommandButton::Click, this, &Form4::Command5_Click);
  connect(Command55, &CommandButton::Click, this, &Form4::Command55_Click);
  connect(Text1, &TextBox::KeyPress, this, [this](int& k) { Text_KeyPress(Text1, k); });
  connect(Text2, &TextBox::KeyPress, this, [this](int& k) { Text_KeyPress(Text2, k); });
  connect(Calendar1, &DatePicker::Change, this, &Form4::Calendar1_Change);
  connect(Calendar1, &DatePicker::CloseUp, this, &Form4::Calendar1_CloseUp);
  connect(TDBGrid1, &platform::grid::DataGrid::Click, this, &Form4::TDBGrid1_Click);
  connect(TDBGrid1, &platform::grid::DataGrid::HeadClick, this, &Form4::TDBGrid1_HeadClick);
  connect(TDBGrid1, &platform::grid::DataGrid::KeyUp, this,
          [this](int& keyCode, int shift) { TDBGrid1_KeyUp(keyCode, shift); });
  connect(TDBGrid1, &platform::grid::DataGrid::MouseUp, this,
          [this](int button, int, double, double) { TDBGrid1_MouseUp(button); });
  connect(TDBGrid1, &platform::grid::DataGrid::ColResize, this, &Form4::TDBGrid1_ColResize);
  // Focus events arrive at the grid's inner view, so they are caught there; eventFilter passes
  // them on to TDBGrid1_GotFocus and TDBGrid1_LostFocus, which keep the default button right.
  TDBGrid1->view()->installEventFilter(this);
  connect(zzzprintxxs, &MenuItem::Click, this, &Form4::zzzprintxxs_Click);
  connect(xxxies, &MenuItem::Click, this, &Form4::xiesire_Click);
  connect(xiesire, &MenuItem::Click, this, &Form4::xiesire_Click);
  connect(xprel_x_2, &MenuItem::Click, this, &Form4::xprel_x_2_Click);
  connect(Timer1, &Timer::Tick, this, &Form4::Timer1_Timer);
  connect(Timer2, &Timer::Tick, this, &Form4::Timer2_Timer);
  connect(Timer3, &Timer::Tick, this, &Form4::Timer3_Timer);
  connect(Timer4, &Timer::Tick, this, &Form4::Timer4_Timer);
}

Form4::~Form4() = default;

// ---------------------------------------------------------------- window events

void Form4::Form_Load() {
  if (!conexiune_stabilita()) {
    unload();
    return;
  }
  for (DataControl* d : {Data1x, Data2, Data3}) {
    d->setDatabaseName(cale_baza_date);
    d->setConnect(kConectareDao);
  }
  ui::setHeight(this, 0.85 * ui::screenHeight());
  ui::setWidth(this, 0.95 * ui::screenWidth());
  ui::centerOnScreen(this);
  // These two must agree with what is shown first: the register opens with the latest date on top,
  // and the first click on a heading sorts descending.
  poz_chart = 1;
  var_sortare = QStringLiteral("DESC");
  Calendar1->setValue(QDate::currentDate());
  Frame1->setCaption(QStringLiteral("Cursul valutar din data ") +
                     platform::Format(data_aleasa(), QStringLiteral("dd/mmm/yyyy")));
  Frame1->setVisible(true);
  // Timer2 draws the month chart half a second later, so the window does not wait for that second
  // read before it opens.
  Timer2->setEnabled(true);
  MSChart1->setChartType(3);
  Data1x->setRecordSource(kSursaRegistru);
  // A register that cannot be read (another workstation's lock, a damaged file) is
  // reported, never shown empty.
  if (!Data1x->refresh()) {
    raporteaza_citire_esuata(Data1x->lastError());
    unload();
    return;
  }
  TDBGrid1->setMarqueeStyle(platform::grid::kMarqueeHighlightRow);
  // Whole rows are selected, so a heading click does not move the current row.
  TDBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Styling and widths come after the read, because both work on the grid's columns and skip those
  // that do not exist yet.
  stil_coloane();
  autofit();
  Calendar1->setValue(QDate::currentDate());
}

void Form4::Form_Activate() { ui::leaveKeyboardAt(Text1, ui::TextInBox::AsLeft); }

void Form4::Form_Resize() {
  // The window is held at a fixed share of the screen. A minimised window is left alone, which
  // matters because xiesire_Click minimises it before closing.
  if (state() != vbMinimized) {
    ui::setHeight(this, 0.85 * ui::screenHeight());
    ui::setWidth(this, 0.95 * ui::screenWidth());
  }
  const double w = ui::scaleWidth(this);
  ui::setLeft(Frame1, 25);
  ui::setWidth(Frame1, w - 25 - 100);
  ui::setWidth(Picture1, w);
  // The grid is at most 9000 twips wide, so that its three columns as autofit sets them,
  // with the gaps of the printed register, fit a portrait page.
  ui::setWidth(TDBGrid1, std::clamp(ui::width(Frame1) - ui::left(TDBGrid1) - 150, 1500.0, kLatimeMaximaGrid));
  ui::setLeft(Label1, 0);
  ui::setWidth(Label1, w);
  // The title bar, the chart button and the chart are stacked below the frame. With the frame at
  // 480 and 5400 high, the title lands at 480 + 5400 + 35 = 5915, the button at 5930 and the
  // chart, one title height of 330 lower, at 6245. The chart takes the height that is left, or
  // none if the window is too short.
  ui::setTop(Label1, ui::top(Frame1) + ui::height(Frame1) + 35);
  const double chartTop = ui::height(Label1) + ui::top(Frame1) + ui::height(Frame1) + 35;
  ui::move(MSChart1, 20, chartTop, std::max(0.0, w - 70), std::max(0.0, ui::scaleHeight(this) - chartTop));
  ui::setTop(Command5, ui::top(Label1) + 15);
  autofit();
}

void Form4::Form_KeyDown(int& keyCode, int) {
  // 27 is the Esc key; it closes the window by the same path as the menu and the buttons.
  if (keyCode == 27) xiesire_Click();
}

void Form4::Form_QueryUnload(int&, int) { reactiveaza_utilitati(QStringLiteral("Form4")); }

void Form4::Form_Unload(int&) {
  for (DataControl* d : {Data1x, Data2, Data3}) d->close();
}

// Only watches: the event always goes on to the base class, so the grid's view still does its own
// focus handling.
bool Form4::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TDBGrid1->view()) {
    if (event->type() == QEvent::FocusIn) TDBGrid1_GotFocus();
    if (event->type() == QEvent::FocusOut) TDBGrid1_LostFocus();
  }
  return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- helpers

QDate Form4::data_aleasa() const { return Calendar1->value().value_or(QDate::currentDate()); }

// Columns are addressed by position, in the order in which "select *" returns valute: 0 ID, 1
// data, 2 usd, 3 euro. face_tabel relies on the same order, so a column inserted in the table
// would shift colours, formats and chart values alike. Each column is tested first, since the grid
// may have none.
void Form4::stil_coloane() {
  if (auto* c = TDBGrid1->column(0)) c->setVisible(false);
  if (auto* c = TDBGrid1->column(2)) c->setForeColor(VbColor(kRosu));
  if (auto* c = TDBGrid1->column(3)) c->setForeColor(VbColor(kAlbastru));
  // Rates in the program's own number form: "." decimal point, up to four decimals.
  for (int i : {2, 3})
    if (auto* c = TDBGrid1->column(i)) c->setNumberFormat(kFormatCurs);
}

// Sets the column widths. Widths chosen by the user win, but only while there is one for each
// column, the hidden ID included; a list of another length is ignored. Otherwise the visible
// columns share the grid: at 9000 wide each gets 9000 / 3 - 250 = 2750, together 8250, which
// leaves 750 for the rest of the grid.
void Form4::autofit() {
  if (auto* c = TDBGrid1->column(0)) c->setVisible(false);
  if (latimiUtilizator_.size() == TDBGrid1->columnCount()) {
    for (int i = 0; i < TDBGrid1->columnCount(); ++i) TDBGrid1->column(i)->setWidth(latimiUtilizator_[i]);
    return;
  }
  const double w = ui::width(TDBGrid1) / 3 - 250;
  for (int i = 0; i < TDBGrid1->columnCount(); ++i) TDBGrid1->column(i)->setWidth(std::max(0.0, w));
}

// While the grid has the keyboard no button is default, so Enter is left to TDBGrid1_KeyUp, which
// takes the row. Elsewhere Enter means Modify when a row has been taken and Add when not.
void Form4::stabileste_butonul_implicit() {
  if (gridFocus_) setDefaultButton(nullptr);
  else setDefaultButton(Command2->isEnabled() ? Command2 : Command1);
}

QString Form4::mesaj_introduse(const QDate& d) const {
  return QStringLiteral("Valutele din data '") + platform::Format(d, QStringLiteral("dd-mmm-yyyy")) +
         QStringLiteral("' au fost introduse!");
}

// Reads the register again with its current record source and stands on the row with
// the given ID (the first row when it is gone or none is given).
void Form4::reciteste_registru(std::optional<qlonglong> peId) {
  Data1x->refresh();
  auto& rs = Data1x->recordset();
  // An empty register has no first row to stand on.
  if (rs.recordCount() == 0) return;
  rs.moveFirst();
  if (peId) {
    rs.findFirst(Criterion{QStringLiteral("ID"), *peId});
    if (rs.noMatch()) rs.moveFirst();
  }
}

// Whether offers, or else requests, were entered on the date.
bool Form4::exista_inregistrari(const QDate& d) {
  for (const char* table : {"vanzari", "cumparari"}) {
    Data3->setDatabaseName(cale_baza_date);
    // Only the table name is put into the text, and it comes from the fixed list above; the date
    // is bound. The search stops at the first table that has a row.
    Data3->setRecordSource(QStringLiteral("select data from %1 where data = ?").arg(QLatin1String(table)), {d});
    if (Data3->refresh() && Data3->recordset().recordCount() > 0) return true;
  }
  return false;
}

// Takes the grid's current row into the picker and the boxes.
void Form4::preia_rand() {
  auto& rs = Data1x->recordset();
  const QVariant id = rs.value(QStringLiteral("ID"));
  const QVariant data = rs.value(QStringLiteral("data"));
  // The date column may arrive as a date with time or as a plain date; both are reduced to the
  // day.
  const QDate d = data.typeId() == QMetaType::QDateTime ? data.toDateTime().date() : data.toDate();
  if (d.isValid()) Calendar1->setValue(d);
  Text1->setText(text_curs(rs.value(QStringLiteral("usd"))));
  Text2->setText(text_curs(rs.value(QStringLiteral("euro"))));
  // A row without an ID leaves idPreluat_ empty, so no number is made up for the writes to act on.
  idPreluat_ = id.isValid() ? std::optional<qlonglong>(id.toLongLong()) : std::nullopt;
  dataPreluata_ = d;
  // The row is kept exactly as it was read, apart from the formatted text in the boxes, so that a
  // later comparison with the stored row is made on the values themselves.
  randPreluat_ = rand_curent(rs).value_or(std::vector<QVariant>{});
  stare_editare();
}

// Add is switched off while a row is in the boxes, so its values cannot be entered a second time
// by Enter or by mistake.
void Form4::stare_editare() {
  Command1->setEnabled(false);
  Command2->setEnabled(true);
  Command3->setEnabled(true);
  Command4->setEnabled(true);
  setDefaultButton(Command2);
}

// ---------------------------------------------------------------- grid

void Form4::TDBGrid1_Click() {
  Text1->clear();
  Text2->clear();
  Command1->setEnabled(true);
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  Command4->setEnabled(false);
  idPreluat_.reset();
  setDefaultButton(nullptr);
}

void Form4::TDBGrid1_GotFocus() {
  gridFocus_ = true;
  setDefaultButton(nullptr);
}

// The flag must be cleared first, because stabileste_butonul_implicit reads it.
void Form4::TDBGrid1_LostFocus() {
  gridFocus_ = false;
  stabileste_butonul_implicit();
}

void Form4::TDBGrid1_ColResize(int, int&) {
  if (auto* c = TDBGrid1->column(0)) c->setVisible(false);
  // From now on the grid keeps the user's widths (window resizes, re-reads).
  latimiUtilizator_.clear();
  // Widths are recorded for every column, the hidden one too, because autofit compares the length
  // of the list with the column count.
  for (int i = 0; i < TDBGrid1->columnCount(); ++i) latimiUtilizator_ << TDBGrid1->column(i)->width();
}

// Sorts the register by the clicked column and reverses the direction for the next click. The
// direction is shared by all columns: a first click on usd sorts descending, and a click on euro
// after it sorts ascending.
void Form4::TDBGrid1_HeadClick(int colIndex) {
  if (!conexiune_stabilita()) return;
  auto* column = TDBGrid1->column(colIndex);
  if (!column) return;
  // Only the register's own columns are sorted by.
  const QString field = column->dataField();
  static const QStringList known = {QStringLiteral("ID"), QStringLiteral("data"), QStringLiteral("usd"),
                                    QStringLiteral("euro")};
  // The name is put into the SQL text, where it cannot be bound as a value, so it has to be one of
  // these four.
  if (!known.contains(field, Qt::CaseInsensitive)) return;
  TDBGrid1->setVisible(false);
  // Read before the refresh, which replaces the records; the ID then leads back to the same row in
  // its new place.
  const QVariant id = Data1x->recordset().value(QStringLiteral("ID"));
  Data1x->setRecordSource(QStringLiteral("select * from valute order by [%1] %2").arg(field, var_sortare));
  Data1x->refresh();
  var_sortare = var_sortare != QLatin1String("ASC") ? QStringLiteral("ASC") : QStringLiteral("DESC");
  autofit();
  if (id.isValid()) {
    Data1x->recordset().findFirst(Criterion{QStringLiteral("ID"), id});
  }
  stil_coloane();
  TDBGrid1->setVisible(true);
}

void Form4::TDBGrid1_KeyUp(int keyCode, int) {
  if (!este_admin()) {
    mesaj_stop(u("Nu poti face modificare si/sau stergere dacã nu esti conectat ca administrator!"));
    return;
  }
  // Up (38) and Down (40) move to another row, so a row already taken is dropped from the boxes as
  // on a click.
  if (keyCode == 38 || keyCode == 40) TDBGrid1_Click();
  if (keyCode != 13) return;
  if (!conexiune_stabilita()) return;
  // Enter (13) on a grid without a current row has nothing to take.
  if (!Data1x->recordset().hasCurrentRecord()) return;
  preia_rand();
  // Moving the keyboard out of the grid raises TDBGrid1_LostFocus, which makes Command2 the
  // default button since preia_rand has just enabled it.
  ui::leaveKeyboardAt(Text1);
}

void Form4::TDBGrid1_MouseUp(int button) {
  // 2 is the right button; the pop-up is offered only when the register has rows.
  if (button != 2) return;
  if (Data1x->recordset().recordCount() == 0) return;
  if (!conexiune_stabilita()) return;
  popupMenu(xprel_x_1);
}

void Form4::xprel_x_2_Click() {  // "Preluare date"
  if (!este_admin()) {
    mesaj_stop(u("Nu poti face modificare si/sau stergere dacã nu esti conectat ca administrator!"));
    return;
  }
  // The menu can be opened with no row current, and preia_rand needs one.
  if (!Data1x->recordset().hasCurrentRecord()) return;
  preia_rand();
  Frame1->setCaption(QStringLiteral("Cursul valutar din data ") +
                     platform::Format(data_aleasa(), QStringLiteral("dd/mmm/yyyy")));
  ui::leaveKeyboardAt(Text1);
}

// ---------------------------------------------------------------- rate boxes

void Form4::Text_KeyPress(TextBox* box, int& keyAscii) {
  // Handled before the typing rule, since Ctrl+A arrives as character 1 and is no part of a rate.
  // Setting the key to 0 uses it up; other keys become whatever tasta_curs returns.
  if (keyAscii == 1) {  // Ctrl+A selects the whole rate
    box->selectAll();
    keyAscii = 0;
    return;
  }
  keyAscii = tasta_curs(keyAscii);
}

// ---------------------------------------------------------------- buttons (the writes: rate_writes.cpp)

void Form4::Command4_Click() {
  Text1->clear();
  Text2->clear();
  Command1->setEnabled(true);
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  Command4->setEnabled(false);
  idPreluat_.reset();
  setDefaultButton(Command1);
}

// Steps through chart types 1, 3 and 5: poz_chart 1, 2 and 3 give 2 * poz_chart - 1, and 4 returns
// to 1. Form_Load shows type 3 with poz_chart at 1, so the first click gives type 1 and the second
// type 3.
void Form4::Command5_Click() {
  if (poz_chart == 4) poz_chart = 1;
  MSChart1->setChartType(2 * poz_chart - 1);
  ++poz_chart;
}

void Form4::Command55_Click() { xiesire_Click(); }

void Form4::Option1_Click() {
  // A click that leaves the option off does not start a close; Timer3_Timer clears it on the way
  // out.
  if (Option1->value()) xiesire_Click();
}

// ---------------------------------------------------------------- date picker and chart

void Form4::Calendar1_Change() {
  Frame1->setCaption(QStringLiteral("Cursul valutar din data ") +
                     platform::Format(data_aleasa(), QStringLiteral("dd/mmm/yyyy")));
}

void Form4::Calendar1_CloseUp() {
  Calendar1_Change();
  // Paints the picker at once, so it shows the chosen date while face_tabel reads the month.
  Calendar1->repaint();
  face_tabel();
  // While a row is being edited the grid stays where it is: the user may be giving that row
  // another date.
  if (Command2->isEnabled()) return;
  auto& rs = Data1x->recordset();
  if (rs.recordCount() == 0) return;
  rs.findFirst(Criterion{QStringLiteral("data"), data_aleasa()});
  // A date without a rate puts the grid on its first row.
  if (rs.noMatch()) rs.moveFirst();
}

// Reads the rows of the picked date's month into Data2 and draws them, one chart row for each
// stored day in date order. Days without a row leave no gap: rates on the 3rd and the 7th give two
// neighbouring points labelled 3 and 7.
void Form4::face_tabel() {
  const QDate d = data_aleasa();
  Data2->setDatabaseName(cale_baza_date);
  // "between" includes both ends, so rates dated on either bound are drawn.
  Data2->setRecordSource(QStringLiteral("select * from valute where data between ? and ? order by data asc"),
                         {prima_zi_luna(d), ultima_zi_luna(d)});
  // A month that cannot be read is hidden, never drawn from the previous month's rows.
  if (!Data2->refresh() || Data2->recordset().recordCount() == 0) {
    Label1->setVisible(false);
    MSChart1->setVisible(false);
    return;
  }
  auto& rs = Data2->recordset();
  // Hidden while it is filled, so a half-filled chart is not seen; it is shown again after the
  // redraw.
  MSChart1->setVisible(false);
  MSChart1->setColumnCount(2);
  MSChart1->setRowCount(rs.recordCount());
  Label1->setCaption(QStringLiteral("Cursul valutar din ") + nume_luna(d.month()) + QLatin1Char(' ') +
                     QString::number(d.year()));
  for (int r = 1; r <= rs.recordCount(); ++r) {
    for (int c = 1; c <= 2; ++c) {
      // The chart counts rows and columns from 1, the recordset from 0, and usd is column 2: chart
      // cell (1, 2) comes from record 0, column 3, which is euro. A rate with no text is drawn as
      // 0.
      const QString v = text_curs(rs.value(r - 1, c + 1));
      MSChart1->setData(r, c, v.isEmpty() ? QStringLiteral("0") : v);
    }
    const QVariant data = rs.value(r - 1, 1);
    const QDate day = data.typeId() == QMetaType::QDateTime ? data.toDateTime().date() : data.toDate();
    MSChart1->setRowLabel(r, QString::number(day.day()));
  }
  MSChart1->setColumnLabel(1, QStringLiteral("USD"));
  MSChart1->setColumnLabel(2, QStringLiteral("EURO"));
  MSChart1->redraw();
  if (auto* c = TDBGrid1->column(2)) c->setForeColor(VbColor(kRosu));
  if (auto* c = TDBGrid1->column(3)) c->setForeColor(VbColor(kAlbastru));
  Label1->setVisible(true);
  MSChart1->setVisible(true);
}

// ---------------------------------------------------------------- closing and timers

void Form4::xiesire_Click() {  // "Iesire"
  setState(vbMinimized);
  setVisible(false);
  Timer3->setEnabled(true);
}

// Hides the grid while the widths change, so the columns are not seen moving.
void Form4::Timer1_Timer() {
  TDBGrid1->setVisible(false);
  autofit();
  Timer1->setEnabled(false);
  TDBGrid1->setVisible(true);
}

void Form4::Timer2_Timer() {
  face_tabel();
  Timer2->setEnabled(false);
}

void Form4::Timer3_Timer() {
  setVisible(false);
  Option1->setValue(false);
  // If Form1 is open and its price box is visible and filled in, the keyboard goes there before
  // this window unloads. The box is looked up by name, so the pointer is tested before use.
  if (ui::isLoaded<Form1>()) {
    if (auto* price = ui::control<TextBox>(&ui::form<Form1>(), QStringLiteral("txtFields(23)"));
        price && !price->text().isEmpty() && price->isVisible())
      ui::leaveKeyboardAt(price);
  }
  Timer3->setEnabled(false);
  // Comes last, after the timer is stopped, so no further tick can ask for a second unload.
  unload();
}

void Form4::Timer4_Timer() {
  stil_coloane();
  TDBGrid1->refresh();
  Timer4->setEnabled(false);
}
