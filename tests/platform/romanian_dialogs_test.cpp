// Qt's own dialogs, opened the way the program opens them, speak Romanian: the buttons of
// every message box, the file dialogs, the colour and font dialogs, the print dialog and
// its properties, the printer set-up and the calendar of the date pickers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "platform/msgbox.h"
#include "platform/report/printer_setup_dialog.h"
#include "platform/report/printers.h"
#include "platform/ui/application_setup.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "support/modal_dialog.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using testing_support::whileModal;

namespace {

// Words Qt's dialogs show in English, none of them Romanian.
const QStringList kEnglishWords = {
    "Open", "Save", "Cancel", "Yes", "No", "Abort", "Retry", "Ignore", "Close", "Apply", "Help",
    "Look", "File", "Files", "Name", "Size", "Type", "Modified", "Folder", "Directory", "Back",
    "Forward", "Parent", "Create", "New", "List", "View", "Detail", "Details", "Select", "Choose",
    "Basic", "Colors", "Custom", "Add", "Pick", "Screen", "Hue", "Sat", "Val", "Red", "Green",
    "Blue", "Alpha", "Channel", "Style", "Effects", "Strikeout", "Underline", "Sample", "Writing",
    "System", "Any", "Latin", "Bold", "Italic", "Oblique", "Book", "Regular", "Print", "Printer",
    "Properties", "Location", "Output", "Options", "Copies", "Range", "Pages", "Page", "Current",
    "Selection", "Collate", "Reverse", "Grayscale", "Duplex", "Double", "Sided", "Long", "Short",
    "Side", "Binding", "All", "Even", "Odd", "Paper", "Source", "Orientation", "Portrait",
    "Landscape", "Margins", "Width", "Height", "Advanced", "Job", "Previous", "Next", "Unknown",
    "Computer", "Bytes", "Show", "Hide", "Preview", "Settings", "Recent", "Places", "Sidebar",
    "Mode", "Set", "Layout", "Order", "Sheet", "Banner", "Priority", "Scheduled",
    "January", "February", "March", "April", "May", "June", "July", "August", "September",
    "October", "November", "December", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
    "Saturday", "Sunday", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun",
    // Month abbreviations that are not also Romanian ones, and the clock's.
    "Jan", "Jun", "Jul", "Sep", "Nov", "AM", "PM"};

// What the user can read in a window: its title, the texts of its visible labels, buttons,
// group boxes, tabs, boxes and lists (headings and rows), tool tips left out.
QStringList visibleTexts(QWidget* window) {
  // The title comes first, then the texts of the descendants at every depth, as findChildren is
  // recursive.
  QStringList out{window->windowTitle()};
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // isVisibleTo asks whether the widget would show if the window did, so parts hidden inside the
    // window are skipped whatever the state of the window itself.
    if (!w->isVisibleTo(window)) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) out << l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) out << b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) out << g->title();
    if (auto* e = qobject_cast<QLineEdit*>(w)) out << e->placeholderText();
    if (auto* t = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
    // Every entry counts, not just the current one: the user reads the others on opening the box.
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
      const QAbstractItemModel* m = v->model();
      // A file view is rooted at the folder it shows, so rows are counted from that root. Only the
      // rows directly under it are read, not the deeper levels of a tree.
      const QModelIndex root = v->rootIndex();
      for (int c = 0; c < m->columnCount(root); ++c) out << m->headerData(c, Qt::Horizontal).toString();
      for (int r = 0; r < m->rowCount(root); ++r)
        for (int c = 0; c < m->columnCount(root); ++c) out << m->index(r, c, root).data().toString();
    }
  }
  return out;
}

// The English words among the texts (whole words, without regard to case, "&" removed).
QStringList englishWords(const QStringList& texts) {
  QStringList found;
  // Without Unicode properties \w would stop at letters with diacritics: "Mãrime" would fall into
  // "M" and "rime", and such fragments could pass for English words or hide them.
  static const QRegularExpression word(QStringLiteral("\\w+"), QRegularExpression::UseUnicodePropertiesOption);
  for (QString t : texts) {
    // The mnemonic mark goes before matching, since "Sa&ve" would otherwise split into "Sa" and
    // "ve" and never be found.
    t.remove(QLatin1Char('&'));
    for (auto it = word.globalMatch(t); it.hasNext();) {
      const QString w = it.next().captured();
      // The match ignores case, but a word is reported with the spelling it was shown in, once for
      // each spelling.
      if (kEnglishWords.contains(w, Qt::CaseInsensitive) && !found.contains(w)) found << w;
    }
  }
  return found;
}

QString withoutMnemonic(QString s) { return s.remove(QLatin1Char('&')); }

// No English word on the window.
void expectRomanian(QWidget* w) {
  const QStringList texts = visibleTexts(w);
  // The found words are compared with an empty string, so a failure names the offending words, and
  // the message adds everything that was on the window.
  EXPECT_EQ(englishWords(texts).join(QStringLiteral(", ")).toStdString(), "")
      << "shown: " << texts.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace

TEST(RomanianDialogs, TheTranslationIsBuiltIn) { EXPECT_TRUE(ui::prepareApplication()); }

// MsgBox blocks until it is answered, so a timer started beforehand does the inspecting from
// inside the box's own event loop and then clicks a button to let the call return.
TEST(RomanianDialogs, EveryButtonSetOfTheMessageBoxesIsRomanian) {
  ASSERT_FALSE(platform::hasMessageBoxHook());
  // The first caption of each set is also the button clicked: for vbYesNoCancel that is "Da", so
  // MsgBox must return vbYes.
  const struct {
    int style;
    QStringList buttons;
    int answer;  // given by the first of them
  } sets[] = {
      {platform::vbOKOnly, {"OK"}, platform::vbOK},
      {platform::vbOKCancel, {"OK", "Revocare"}, platform::vbOK},
      {platform::vbAbortRetryIgnore, {"Abandon", "Reîncercare", "Ignorare"}, platform::vbAbort},
      {platform::vbYesNoCancel, {"Da", "Nu", "Revocare"}, platform::vbYes},
      {platform::vbYesNo, {"Da", "Nu"}, platform::vbYes},
      {platform::vbRetryCancel, {"Reîncercare", "Revocare"}, platform::vbRetry},
  };
  for (const auto& s : sets) {
    SCOPED_TRACE(s.buttons.join(QLatin1Char('/')).toStdString());
    int answer = 0;
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The timer may fire before the box is up; it then simply tries again 20 ms later.
      if (box == nullptr || !box->isVisible()) return;
      // Stopped before anything is checked or clicked, so that each box is inspected and answered
      // once.
      poll.stop();
      seen = true;
      QList<QAbstractButton*> shown = box->buttons();
      std::sort(shown.begin(), shown.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
      QStringList texts;
      for (QAbstractButton* b : shown) texts << withoutMnemonic(b->text());
      QStringList expected = s.buttons;
      // Both lists are sorted, so the captions must match as a set and the order of the buttons on
      // screen does not matter.
      std::sort(texts.begin(), texts.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(texts, expected);
      // "Revocare" is the one accepted word for cancelling; "Anulare" is Romanian too, but not
      // wanted here.
      EXPECT_FALSE(texts.contains(QStringLiteral("Anulare")));
      for (QAbstractButton* b : shown)
        if (withoutMnemonic(b->text()) == s.buttons.first()) b->click();
    });
    poll.start();
    answer = platform::MsgBox(QStringLiteral("Confirmati?"), s.style | platform::vbQuestion, QStringLiteral("Test"));
    poll.stop();
    // Without this, a MsgBox that returned without showing a box could pass on its answer alone,
    // as the checks in the timer would never have run.
    EXPECT_TRUE(seen);
    EXPECT_EQ(answer, s.answer);
  }
}

// The text a file dialog's detail view shows for a file, in the column of that heading.
QString shownDetail(QWidget* dialog, const QString& file, const QString& heading) {
  // The column is found by its heading and the row by the file name in column 0, so the result
  // does not depend on the order of either.
  for (auto* v : dialog->findChildren<QAbstractItemView*>()) {
    if (!v->isVisible() || v->model() == nullptr) continue;
    const QAbstractItemModel* m = v->model();
    const QModelIndex root = v->rootIndex();
    for (int c = 0; c < m->columnCount(root); ++c) {
      if (m->headerData(c, Qt::Horizontal).toString() != heading) continue;
      for (int r = 0; r < m->rowCount(root); ++r)
        if (m->index(r, 0, root).data().toString() == file) return m->index(r, c, root).data().toString();
    }
  }
  // A marker rather than an empty text, because an empty cell is a valid result: a listed folder
  // has no size, while a file the filter leaves out has no row at all.
  return QStringLiteral("<not shown>");
}

// The texts of the detail view's size, type and date columns that their column cuts short.
QString cutShort(QWidget* dialog) {
  QStringList out;
  for (auto* v : dialog->findChildren<QTreeView*>()) {
    if (!v->isVisible() || v->model() == nullptr) continue;
    // Column 0, the file name, is left out: names may be of any length.
    for (int r = 0; r < v->model()->rowCount(v->rootIndex()); ++r)
      for (int c = 1; c <= 3; ++c) {
        const QString t = v->model()->index(r, c, v->rootIndex()).data().toString();
        // A text exactly as wide as its column counts as cut, since the cell needs some margin: 60
        // pixels of text pass in a column of 61, not in one of 60.
        if (v->columnWidth(c) <= v->fontMetrics().horizontalAdvance(t)) out << t;
      }
  }
  return out.join(QStringLiteral(", "));
}

TEST(RomanianDialogs, FileDialogsShowNoEnglish) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("imagini")));
  const QDateTime changed(QDate(2026, 1, 13), QTime(14, 5));
  // The sizes reach each unit: 3000 / 1024 is 2.93, shown as "2.9 KB"; 2 << 20 bytes are "2.0 MB";
  // 494 stays in "octeti".
  for (const auto& [name, size] : {std::pair{"poza.jpg", 3000}, {"curenta.mdb", 2 << 20}, {"nota.txt", 494}}) {
    QFile f(dir.filePath(QLatin1String(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
    // The bytes must be on disk before the time is set: written later, on close, they would move
    // the modification time to now.
    ASSERT_TRUE(f.flush());
    ASSERT_TRUE(f.setFileTime(changed, QFileDevice::FileModificationTime));
  }
  const struct {
    ui::DialogKind kind;
    const char* filter;
    // Matched by position with the file names below; a shorter list leaves the remaining files
    // unchecked, so the first filter tests poza.jpg alone.
    QStringList sizes;  // of poza.jpg, curenta.mdb, nota.txt, when the filter lists them
  } kinds[] = {{ui::DialogKind::Open, "Imagini (*.jpg;*.gif;*.bmp)|*.jpg;*.gif;*.bmp|Toate fisierele|*.*", {"2.9 KB"}},
               {ui::DialogKind::Open, "Toate fisierele|*.*", {"2.9 KB", "2.0 MB", "494 octeti"}},
               {ui::DialogKind::Save, "Baze de date (*.mdb)|*.mdb", {"<not shown>", "2.0 MB"}},
               {ui::DialogKind::Folder, "", {}}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.filter);
    ui::DialogRequest r;
    r.kind = k.kind;
    r.filter = QString::fromUtf8(k.filter);
    r.initialDir = dir.path();
    // The dialog is opened by the first function and inspected by the second. It must end without
    // being accepted.
    whileModal([&] { EXPECT_FALSE(ui::showDialog(r).accepted); },
               [&](QWidget* w) {
                 // Read once in the view the dialog opened with, before the switch to details.
                 expectRomanian(w);
                 // Sizes and dates in the program's own forms, Romanian months, in the
                 // detail view (chosen as the user does: a dialog keeps the last view).
                 auto* detalii = w->findChild<QAbstractButton*>(QStringLiteral("detailModeButton"));
                 // Both object names belong to Qt's own file dialog, so a native one would fail
                 // here. The assertion leaves only this function, not the whole test.
                 ASSERT_NE(detalii, nullptr);
                 detalii->click();
                 // Qt fills the file list in the background and the columns are fitted to it, so
                 // the checks wait until there are rows and none of their texts is cut.
                 ASSERT_TRUE(testing_support::waitUntil([&] {
                   auto* v = w->findChild<QTreeView*>(QStringLiteral("treeView"));
                   return v && v->isVisible() && v->model()->rowCount(v->rootIndex()) > 0 && cutShort(w).isEmpty();
                 }));
                 const char* files[] = {"poza.jpg", "curenta.mdb", "nota.txt"};
                 for (int i = 0; i < k.sizes.size(); ++i) {
                   EXPECT_EQ(shownDetail(w, files[i], QString::fromUtf8("Mãrime")).toStdString(),
                             k.sizes[i].toStdString())
                       << files[i];
                   // A file that is not listed has no date to compare either.
                   if (k.sizes[i] != QStringLiteral("<not shown>")) {
                     EXPECT_EQ(shownDetail(w, files[i], QString::fromUtf8("Data modificãrii")).toStdString(),
                               "13/ian/2026 14:05")
                         << files[i];
                   }
                 }
                 // An empty size also proves that the folder is listed, as a missing row would
                 // give "<not shown>".
                 EXPECT_EQ(shownDetail(w, QStringLiteral("imagini"), QString::fromUtf8("Mãrime")), QString());
                 EXPECT_EQ(cutShort(w).toStdString(), "") << "sizes, types and dates shown whole";
               },
               [](QWidget* w) {
                 // The folder's contents are listed, the columns laid out for them.
                 for (auto* v : w->findChildren<QAbstractItemView*>())
                   if (v->isVisible() && v->model() && v->model()->rowCount(v->rootIndex()) > 0)
                     return cutShort(w).isEmpty();
                 // No visible view has rows yet, so the dialog is not ready to be inspected.
                 return false;
               });
  }
}

TEST(RomanianDialogs, ColourAndFontDialogsShowNoEnglish) {
  for (ui::DialogKind kind : {ui::DialogKind::Color, ui::DialogKind::Font}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ui::DialogRequest r;
    r.kind = kind;
    r.font = QFont(QStringLiteral("DejaVu Sans"), 10);
    whileModal([&] { EXPECT_FALSE(ui::showDialog(r).accepted); },
               [](QWidget* w) { expectRomanian(w); });
  }
}

TEST(RomanianDialogs, PrintDialogAndItsPropertiesShowNoEnglish) {
  // Declared before the printer and the dialog, so it is destroyed after both.
  platform::PrinterListScope onePrinterList;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer);
  // The properties are inspected only if their button is found and enabled; the flag keeps the
  // test from passing when it is not.
  bool properties = false;
  whileModal([&] { dialog.exec(); },
             [&](QWidget* w) {
               expectRomanian(w);
               // The options part and the properties of the chosen printer.
               for (auto* b : w->findChildren<QPushButton*>())
                 if (b->isVisible() && withoutMnemonic(b->text()).startsWith(QStringLiteral("Optiuni"))) b->click();
               // Read again because visibleTexts skips hidden parts: whatever the click on
               // "Optiuni" revealed was not covered the first time.
               expectRomanian(w);
               for (auto* b : w->findChildren<QPushButton*>())
                 if (b->isVisible() && b->isEnabled() && withoutMnemonic(b->text()) == QStringLiteral("Proprietãti")) {
                   properties = true;
                   // A second modal dialog opened from within the inspection of the first, which
                   // stays open beneath it.
                   whileModal([&] { b->click(); }, [](QWidget* p) { expectRomanian(p); });
                 }
             });
  EXPECT_TRUE(properties) << "the printer's properties were opened";
}

TEST(RomanianDialogs, ThePrinterSetUpCancelsWithRevocare) {
  // The hook supplies one made-up printer, so the result does not depend on those of the machine.
  // It is global and must be cleared at the end; the checks in between are all EXPECT, which do
  // not leave the test early.
  platform::setInstalledPrintersHook([] { return QStringList{QStringLiteral("Birou")}; });
  platform::PrinterSetupDialog setup;
  whileModal([&] { EXPECT_FALSE(setup.showPrinter()); },
             [](QWidget* w) {
               expectRomanian(w);
               // Buttons are collected whether visible or not, so "Anulare" may not even be
               // present hidden.
               QStringList buttons;
               for (auto* b : w->findChildren<QPushButton*>()) buttons << withoutMnemonic(b->text());
               EXPECT_TRUE(buttons.contains(QStringLiteral("Revocare"))) << buttons.join(' ').toStdString();
               EXPECT_FALSE(buttons.contains(QStringLiteral("Anulare")));
             });
  platform::setInstalledPrintersHook({});
}

TEST(RomanianDialogs, TheCalendarOfADatePickerNamesMonthsAndDaysInRomanian) {
  QWidget owner;
  auto* picker = new ui::DatePicker(&owner);
  picker->setValue(QDate(2024, 3, 1));
  owner.show();
  QCalendarWidget* calendar = picker->calendarWidget();
  // The calendar sits in a window of its own, which is shown directly instead of being opened
  // through the picker.
  QWidget* popup = calendar->window();
  popup->show();
  ASSERT_TRUE(testing_support::waitUntil([&] { return popup->isVisible(); }));
  const QStringList texts = visibleTexts(popup);
  // contains() on a list compares whole texts, so the month must stand alone: "martie 2024" in one
  // label would not match.
  EXPECT_TRUE(texts.contains(QStringLiteral("martie"))) << texts.join(" | ").toStdString();
  expectRomanian(popup);
  // The week starts on Monday, "luni".
  auto* days = calendar->findChild<QTableView*>();
  ASSERT_NE(days, nullptr);
  QStringList heading;
  // Row 0 of the calendar's inner table holds the day names; cells without text are skipped.
  for (int c = 0; c < days->model()->columnCount(); ++c)
    if (const QString d = days->model()->index(0, c).data().toString(); !d.isEmpty()) heading << d;
  QStringList week;
  // QLocale numbers the days from 1 for Monday to 7 for Sunday, so comparing the lists in order
  // also checks the day the week starts on.
  for (int d = 1; d <= 7; ++d) week << ui::calendarLocale().dayName(d, QLocale::ShortFormat);
  EXPECT_EQ(heading, week);
  // The expected names come from calendarLocale() itself; a literal is needed to show that this
  // locale is Romanian.
  EXPECT_EQ(week.first(), QStringLiteral("lun."));
  popup->hide();
}
