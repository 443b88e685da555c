// The help page tells the truth about the program's windows: every caption it names in
// bold (a menu item, a button, a pop-up item, a window's title, a label) is one that the
// running program shows, gathered from its real windows, menus and pop-ups while a first
// day's work is done through them. A caption renamed or removed in the program fails the
// test until the page follows.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTableView>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QToolBar>

#include "app/operating_mode_window.h"
#include "app_fixture.h"
#include "browser/browser_window.h"
#include "data/field_list_window.h"
#include "data/program_state.h"
#include "data/sort_window.h"
#include "data/visible_columns_window.h"
#include "detail/detail_window.h"
#include "images/picture_strip.h"
#include "images/picture_viewer.h"
#include "lists/list_editor_window.h"
#include "offers/last_codes_window.h"
#include "offers/offers_window.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_print.h"
#include "platform/report/report.h"
#include "platform/report/report_window.h"
#include "platform/ui/help_window.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/shell.h"
#include "printing/data_report1.h"
#include "printing/data_report2.h"
#include "rates/rates_window.h"
#include "reports/agent_report_window.h"
#include "reports/period_report_window.h"
#include "support/modal_dialog.h"
#include "support/screen_check.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

// A caption as the user reads it: the mnemonic marks gone ("&&" is an "&"), blanks
// collapsed.
QString readable(QString text) {
  text = text.section(u'\t', 0, 0);  // a menu item's shortcut follows a tab
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(u'\x01', u'&');
  return text.simplified();
}

// The captions the page names: the texts of its <b> elements.
QStringList pageCaptions(const QString& html) {
  QStringList out;
  static const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"), QRegularExpression::DotMatchesEverythingOption);
  for (auto it = bold.globalMatch(html); it.hasNext();) {
    const QString text = QTextDocumentFragment::fromHtml(it.next().captured(1)).toPlainText().simplified();
    if (!text.isEmpty() && !out.contains(text)) out << text;
  }
  return out;
}

// What the program shows, gathered state by state.
class Shown {
 public:
  // Everything visible now in the program's windows.
  void look(const QString& state) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible()) lookAt(top, state);
  }
  // The items a pop-up menu shows as it opens.
  void lookAtMenu(ui::MenuItem* menu, const QString& state) {
    for (ui::MenuItem* i : menu->items()) {
      if (!i->isVisible() || i->isSeparator()) continue;
      add(i->caption(), state);
      if (!i->items().isEmpty()) lookAtMenu(i, state);
    }
  }
  bool contains(const QString& caption) const { return captions_.contains(caption); }

 private:
  void add(const QString& text, const QString& state) {
    const QString t = readable(text);
    if (t.isEmpty()) return;
    if (!captions_.contains(t)) captions_[t] = state;
    // A record's caption names its code or agent at the end ("Sterge ofertã cod V1"): the
    // page names the command without it.
    for (const QString& joint :
         {QStringLiteral(" pentru codul "), QStringLiteral(" cod "), QStringLiteral(" pentru agentul ")})
      if (const int at = t.indexOf(joint); at > 0 && !captions_.contains(t.left(at))) captions_[t.left(at)] = state;
  }
  void lookAtActions(const QList<QAction*>& actions, const QString& state) {
    for (QAction* a : actions) {
      if (!a->isVisible() || a->isSeparator()) continue;
      add(a->text(), state);
      if (a->toolTip() != a->iconText()) add(a->toolTip(), state);
      if (a->menu()) lookAtActions(a->menu()->actions(), state);
    }
  }
  void lookAt(QWidget* top, const QString& state) {
    add(top->windowTitle(), state);
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* w : widgets) {
      if (!w->isVisible()) continue;
      if (w != top && w->isWindow()) continue;
      if (w->isWindow() || qobject_cast<ui::Form*>(w)) add(w->windowTitle(), state);
      if (!w->toolTip().isEmpty()) add(w->toolTip(), state);
      if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text(), state);
      if (auto* l = qobject_cast<QLabel*>(w)) add(l->text(), state);
      if (auto* g = qobject_cast<QGroupBox*>(w)) add(g->title(), state);
      if (auto* c = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i) add(c->itemText(i), state);
      if (auto* l = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < l->count(); ++i) add(l->item(i)->text(), state);
      if (auto* g = qobject_cast<platform::grid::DataGrid*>(w)) add(g->caption(), state);
      if (auto* t = qobject_cast<QToolBar*>(w)) lookAtActions(t->actions(), state);
      if (auto* m = qobject_cast<QMenuBar*>(w)) lookAtActions(m->actions(), state);
    }
  }

  QMap<QString, QString> captions_;  // caption -> the first state it was seen in
};

class HelpPageTest : public app_testing::MainWindowTest {
 protected:
  ~HelpPageTest() override {
    ui::setPopupMenuHook({});
    platform::setReportShowHook({});
    platform::grid::setGridPreviewHook({});
    // The last printed report keeps its rows until the next print.
    DataReport1::release();
    DataReport2::release();
  }

  // Every pop-up the program opens is looked at and dismissed.
  void lookAtPopUps(const QString& state) {
    ui::setPopupMenuHook([this, state](ui::MenuItem* menu) -> ui::MenuItem* {
      shown.lookAtMenu(menu, state + " / " + readable(menu->caption()));
      return nullptr;
    });
  }

  Shown shown;
};

TEST_F(HelpPageTest, EveryCaptionThePageNamesIsShownByTheProgram) {
  QFile page(QStringLiteral(TARVEXA_HELP_PAGE));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QStringList named = pageCaptions(QString::fromUtf8(page.readAll()));
  ASSERT_GT(named.size(), 50) << "the page names the program's windows and commands";

  // The page as "Ajutor" shows it, in the program's own window on a desktop without a
  // viewer for it: the page installed in the program folder, every caption in its text.
  ASSERT_TRUE(QFile::copy(page.fileName(), folder.path() + "/help/help.html"));
  OnScreen screen(kLargeScreen);
  MDIForm1& m = start();
  m.show();
  ASSERT_TRUE(settle(m));
  ui::setOpenDocumentHook([](const QString&) { return false; });
  ASSERT_TRUE(ui::chooseMenuItem(m.xabout));
  ui::setOpenDocumentHook({});
  ASSERT_NE(ui::helpWindow(), nullptr);
  ASSERT_TRUE(waitUntil([] { return ui::helpWindow()->isVisible(); }));
  EXPECT_EQ(ui::helpWindow()->windowTitle(), "Tarvexa - Ajutor");
  const QString text = ui::helpBrowser()->toPlainText().simplified();
  for (const QString& caption : named) EXPECT_TRUE(text.contains(caption)) << caption.toStdString();
  ui::helpWindow()->close();
  ASSERT_TRUE(waitUntil([] { return ui::helpWindow() == nullptr; }));
  ui::activate(&m);

  // The login panel, also with the password change.
  shown.look("login");
  ASSERT_TRUE(ui::click(m.Check1));
  shown.look("login, password change");
  ASSERT_TRUE(ui::click(m.Check1));
  m.Combo1->setListIndex(0);
  m.Text1->setText(QString::fromLatin1(kAdminPassword));
  ASSERT_TRUE(ui::click(m.Command1));
  ASSERT_EQ(utilizator_curent, "admin");
  ASSERT_TRUE(settle(m));
  shown.look("logged in");

  // The offers window on the sample day, its grid's pop-up, its views, and what F1 opens
  // in the code box and in a list.
  ASSERT_TRUE(ui::chooseMenuItem(m.xxvz));
  Form1& f1 = ui::form<Form1>();
  ASSERT_TRUE(settle(f1));
  f1.DTPicker1->setValue(sampleDay());
  ui::pressKey(f1.DTPicker1, Qt::Key_Return);  // the day typed, then Enter
  ASSERT_TRUE(waitUntil([&] { return !f1.Timer2->isEnabled() && f1.TDBGrid1->rowCount() > 0; }));
  ASSERT_TRUE(settle(f1));
  shown.look("offers");
  lookAtPopUps("offers");
  f1.TDBGrid1->clickCell(0, 1, Qt::RightButton);
  ASSERT_TRUE(ui::chooseMenuItem(f1.xdet));
  shown.look("offers, detailed view");
  ASSERT_TRUE(ui::chooseMenuItem(f1.xdet));
  ASSERT_TRUE(settle(f1));
  // A property kind ticked (the first click opens the list): F1 in the code box lists the
  // last code of that kind.
  for (int click = 0; click < 2; ++click) f1.List1[5]->setChecked(1, true);
  f1.Combo1.at(2)->setFocus();
  keyboardKey(Qt::Key_F1);
  ASSERT_TRUE(waitUntil([] { return ui::isLoaded<Form6>() && ui::form<Form6>().isVisible(); }));
  shown.look("offers, F1 in the code box");
  ASSERT_TRUE(ui::click(ui::form<Form6>().Command1));
  ui::activate(&f1);
  f1.List1[3]->setFocus();
  keyboardKey(Qt::Key_F1);
  ASSERT_TRUE(waitUntil([] { return ui::isLoaded<Form3>() && ui::form<Form3>().isVisible(); }));
  shown.look("offers, F1 in a list");
  ASSERT_TRUE(ui::click(ui::form<Form3>().Command2));
  ASSERT_TRUE(waitUntil([&] { return f1.isEnabled(); }));

  // The settings windows the offers window opens: sort criteria (a criterion ticked,
  // "Sorteazã"), the field list (the printed columns brought down to eight), the visible
  // columns, the printer set-up and the printed list.
  const auto open = [&](ui::MenuItem* item, const QString& state) {
    ui::activate(&f1);
    EXPECT_TRUE(ui::chooseMenuItem(item)) << state.toStdString();
    shown.look(state);
  };
  open(f1.xxxsortx, "sort criteria");
  Form8& sortare = ui::form<Form8>();
  ASSERT_TRUE(ui::click(sortare.Check3[0]));
  ASSERT_TRUE(ui::click(sortare.Check1[0]));
  ASSERT_TRUE(ui::click(sortare.Command1));
  ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form8>(); }));
  open(f1.xlistacmp, "field list");
  Form5& campuri = ui::form<Form5>();
  for (int i = campuri.List1->listCount() - 1, bifate = 0; i >= 0; --i)
    if (campuri.List1->isChecked(i) && ++bifate > 8) campuri.List1->setChecked(i, false);
  ASSERT_TRUE(ui::click(campuri.Command1));
  ASSERT_TRUE(waitForFieldListSave());
  open(f1.zzderrrrrrr, "visible columns");
  ASSERT_TRUE(ui::click(ui::form<Form11>().Command2));
  ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form11>(); }));
  whileModal([&] { open(f1.xxximprim, "offers"); }, [this](QWidget*) { shown.look("printer set-up"); });
  platform::setReportShowHook([this](platform::Report&, platform::ReportWindow& w) {
    shown.look("printed list");
    w.closeReport();
  });
  open(f1.rrrrrrrrrr, "offers");

  // The requests, then the browser (F5 of the main window): a search without criteria,
  // the offer V1 with two pictures and its pop-up, the picture viewer, the matching and
  // grid 2's pop-up, the detail window, the transacted view.
  open(f1.xxxcumparari, "requests");
  open(f1.xinchide, "offers closed");
  ASSERT_TRUE(ui::chooseMenuItem(m.xxxrap));
  Form2& f2 = ui::form<Form2>();
  ASSERT_TRUE(settle(f2));
  shown.look("browser");
  const qlonglong v1 = scalar(folder, "select ID from vanzari where cod = 'V1'").toLongLong();
  for (int k = 1; k <= 2; ++k) {
    QImage poza(40, 30, QImage::Format_RGB32);
    poza.fill(Qt::darkGreen);
    ASSERT_TRUE(poza.save(folder.path() + QStringLiteral("/imagini/@%1@%2.jpg").arg(v1).arg(k)));
  }
  const auto search = [&](const char* state) {
    boxes.expect(QString::fromUtf8("Nu existã nici un criteriu de cãutare selectat!\r\nDoriti afisarea tuturor "
                                   "ofertelor ") +
                     (f2.Option10->value() ? "netranzactionate" : "tranzactionate") + "?",
                 platform::vbYes, "INFO");
    ASSERT_TRUE(ui::click(f2.Command1));
    ASSERT_TRUE(settle(f2));
    shown.look(state);
  };
  const auto row = [&](const char* cod) {
    const platform::db::Recordset& rs = f2.Data1->recordset();
    for (int r = 0; r < rs.recordCount(); ++r)
      if (rs.value(r, 6).toString() == QLatin1String(cod)) return r;
    return -1;
  };
  const auto rowChanged = [&] {
    return waitUntil([&] { return !f2.Timer2->isEnabled() && !f2.Timer6->isEnabled(); }) && settle(f2);
  };
  search("browser, offers not transacted");
  platform::grid::setGridPreviewHook([this](platform::grid::DataGrid&, platform::grid::GridPreviewWindow& w) {
    w.show();
    shown.look("browser, grid preview");
    w.reject();
  });
  ASSERT_TRUE(ui::click(f2.Command8));  // "&Printare"
  const int r1 = row("V1");
  ASSERT_GE(r1, 0);
  f2.TDBGrid1->clickCell(r1, 6);
  ASSERT_TRUE(rowChanged());
  lookAtPopUps("browser, offer V1");
  f2.TDBGrid1->clickCell(r1, 6, Qt::RightButton);
  ui::setPopupMenuHook([&](ui::MenuItem*) { return f2.xxxnrimgz; });
  f2.TDBGrid1->clickCell(r1, 6, Qt::RightButton);
  ASSERT_TRUE(waitUntil([] { return ui::isLoaded<Form14>() && ui::form<Form14>().isVisible(); }));
  shown.look("picture viewer");
  ui::unload<Form14>();
  ASSERT_TRUE(ui::click(f2.Check2));
  ASSERT_TRUE(rowChanged());
  shown.look("browser, matching");
  lookAtPopUps("browser, matching");
  ASSERT_GT(f2.TDBGrid2->rowCount(), 0);
  f2.TDBGrid2->clickCell(0, 6, Qt::RightButton);
  ASSERT_TRUE(ui::click(f2.Check2));
  ASSERT_TRUE(rowChanged());
  f2.TDBGrid1->doubleClickCell(r1, 6);
  Form7& f7 = ui::form<Form7>();
  ASSERT_TRUE(waitUntil([&] { return f7.isVisible(); }));
  shown.look("detail window");
  lookAtPopUps("detail window, a picture");
  ASSERT_NE(PictureStrip::din(&f7), nullptr);
  ASSERT_NE(PictureStrip::din(&f7)->Image1(1), nullptr);
  mouseClick(*PictureStrip::din(&f7)->Image1(1), Qt::RightButton);
  ASSERT_TRUE(ui::click(f7.Command2));
  ASSERT_TRUE(waitUntil([&] { return !f7.isVisible() && f2.isEnabled(); }));
  ASSERT_TRUE(ui::click(f2.Option9));
  search("browser, offers transacted");
  ASSERT_GE(row("V2"), 0);
  lookAtPopUps("browser, offer V2");
  f2.TDBGrid1->clickCell(row("V2"), 6, Qt::RightButton);

  // "Generare tranzactie" of the offers window, on the offer V1.
  ASSERT_TRUE(ui::click(f2.Command5));  // "Intrãri oferte"
  ASSERT_TRUE(waitUntil([&] { return f1.isVisible(); }));
  ASSERT_TRUE(settle(f1));
  for (int r = 0; r < f1.TDBGrid1->rowCount(); ++r)
    if (f1.TDBGrid1->column("cod")->cellText(r) == "V1") f1.TDBGrid1->clickCell(r, 1);
  ui::activate(&f1);
  lookAtPopUps("offers, offer V1");
  f1.TDBGrid1->clickCell(f1.TDBGrid1->view()->currentIndex().row(), 1, Qt::RightButton);
  keyboardKey(Qt::Key_T, Qt::ControlModifier);
  ASSERT_TRUE(waitUntil([&] { return f2.isVisible() && !f2.Timer2->isEnabled(); }));
  ASSERT_TRUE(settle(f2));
  shown.look("Generare tranzactie");

  // The rates, with their pop-up and printed register.
  ASSERT_TRUE(ui::chooseMenuItem(f2.xxcursvl));
  Form4& f4 = ui::form<Form4>();
  ASSERT_TRUE(waitUntil([&] { return f4.isVisible(); }));
  shown.look("rates");
  lookAtPopUps("rates, a row");
  f4.TDBGrid1->clickCell(0, 1, Qt::RightButton);
  ui::activate(&f4);
  ASSERT_TRUE(ui::chooseMenuItem(f4.zzzprintxxs));
  ASSERT_TRUE(ui::click(f4.Command55));
  ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); }));

  // Each report on the sample days, every option ticked, computed.
  const auto computed = [&](ui::MenuItem* item, auto& f, const char* state) {
    ui::activate(&f2);
    ASSERT_TRUE(ui::chooseMenuItem(item)) << state;
    ASSERT_TRUE(waitUntil([&] { return f.isVisible(); })) << state;
    f.DTPicker1->setValue(sampleDay().addDays(-10));
    f.DTPicker2->setValue(sampleDay());
    for (int i = 0; i < f.List1->listCount(); ++i) f.List1->setChecked(i, true);
    ASSERT_TRUE(ui::click(f.Command1)) << state;
    ASSERT_TRUE(settle(f)) << state;
    shown.look(state);
    ui::activate(&f);
  };
  computed(f2.xxxrap_o_per, ui::form<Form13>(), "period report");
  Form13& f13 = ui::form<Form13>();
  ASSERT_TRUE(ui::chooseMenuItem(f13.xxxnewp));
  whileModal([&] { EXPECT_TRUE(ui::chooseMenuItem(f13.xxxswwwe)); },
             [this](QWidget*) { shown.look("period report, printer set-up"); });
  ASSERT_TRUE(ui::click(f13.Command2));
  ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form13>(); }));
  computed(f2.zzzzzzzzzz44f, ui::form<Form99>(), "agent report");
  Form99& f99 = ui::form<Form99>();
  ASSERT_TRUE(ui::chooseMenuItem(f99.xxxprintlista));
  ASSERT_TRUE(ui::click(f99.Command2));
  ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form99>(); }));

  // A change of user, and the operating-mode window it offers before the next login.
  ASSERT_TRUE(ui::click(f2.Option5));  // "I&nchide"
  ASSERT_TRUE(settle(m));
  ui::activate(&m);
  ASSERT_TRUE(ui::chooseMenuItem(m.xxxschutil));
  ASSERT_TRUE(settle(m));
  shown.look("change of user");
  ASSERT_TRUE(ui::chooseMenuItem(m.xxxrexconrec));
  Form12& f12 = ui::form<Form12>();
  ASSERT_TRUE(waitUntil([&] { return f12.isVisible(); }));
  shown.look("operating mode");
  ASSERT_TRUE(ui::click(f12.Command4));
  ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form12>(); }));

  QStringList missing;
  for (const QString& caption : named)
    if (!shown.contains(caption)) missing << caption;
  EXPECT_TRUE(missing.isEmpty()) << "captions the help page names that the program does not show:\n"
                                 << missing.join(QStringLiteral("\n")).toStdString();
}

}  // namespace
