#pragma once
// What the tests of printed lists share: the fixture that prints a list from the windows
// into a PDF and keeps its layout (PrintedCellsTest, the one check of support/printed_list.h
// read against it), the rule the help states weighed apart from the program's search (what
// the rows of a report take, the layout a person would choose by that rule), a list laid out
// without its windows (layOutList), and what a column prints of a few values.
//
//   TEST_F(PrintedCellsTest, …) {
//     ASSERT_TRUE(printReport([] { keyboardKey(Qt::Key_P, Qt::ControlModifier); }, pdf));
//     expectPrintedWhole(pdf, list, kStandard, fontSize, 68, {"2,469,135.78"});
//   }
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

#include "support/agency_list.h"
#include "support/fixture.h"
#include "support/printed_list.h"

class Form1;
class Form2;
class MDIForm1;
namespace platform {
class Report;
struct ReportControl;
}

namespace testing_support {

inline const QString kTooWide =
    QString::fromUtf8("Lãtimea tabelului depãseste pagina de printare! Ajusteazã lãtimea coloanelor!");
inline const QString kAllOffers =
    QString::fromUtf8("Nu existã nici un criteriu de cãutare selectat!\r\nDoriti afisarea tuturor ofertelor netranzactionate?");

// The agency's standard columns, and the twenty it shows: the standard set with the
// county, the locality, the address, the comfort, the structure, the floor and the prices
// in Lei and USD. In the order of the offer row, as lista names them.
inline const QStringList& kStandard = kAgencyStandardColumns;
inline const QStringList& kTwenty = kAgencyTwentyColumns;

// The headings of a printed list, left to right.
QStringList headingsOf(const PrintedList& list);

// The letters of a report slot as the report draws them.
QFont slotFont(const platform::ReportControl& c);

// Every cell of a long list as its page prints it (the lines wrapText gives its text in
// its slot), read without a PDF: the cells that break a piece, and those laid out against
// the rules (a number broken, a piece broken that its column holds whole), each as
// "heading: line | line".
struct LaidOutCells {
  int cells = 0, broken = 0;
  QStringList wrong;
};
LaidOutCells laidOutCells(const platform::Report& r);

// What the rows of a report take as it is laid out, as the help weighs it, counted apart
// from the program's search (each cell wrapped as the page prints it, wrapText): the lines
// past the first of each row (a row as tall as its tallest cell), the cells that break a
// piece, and those that break a word more than a tenth of the rows hold; the pages first, a
// line weighing as much as eight broken cells, then the cells broken.
struct RuleTaken {
  long long lines = 0, broken = 0, held = 0;
  long long weighed() const { return 8 * lines + broken; }
};
RuleTaken takenByTheRule(const platform::Report& r);

// The narrowest a column holds a text's numbers in (a code's whole text), twips in the
// letters of `fm`: each number whole, the marks after it ("0722123456/", "0232 214 455 /")
// hanging past the column by `hang` at most.
double numbersFloor(const QString& text, const QFontMetricsF& fm, double hang, bool code = false);

// The pages of the report laid out as a person would lay it out by the rule the help
// states, keeping what the print keeps, computed apart from the program's search for widths
// (list_prints.cpp says how); the report is laid out so; 0 when the page does not hold the
// floors.
int pagesOfAStatedLayout(platform::Report& r);

// The seeds of the tests that draw at random: TARVEXA_PRINT_SEEDS ("7" or "3,11,98") where
// set, to replay one, else `usual`.
std::vector<unsigned> printSeeds(std::vector<unsigned> usual);

// The right edge of the page's printable width, points (1 inch margins).
double printableRight();

// The pages of a printed PDF, read back.
int pagesOf(const QString& pdf);

// The words a column of the list prints, read back from the PDF (its heading's left out),
// that are not made of whole `values` ("<VANZARE>", "<VANZARE><INCHIRIERE>"), and how many
// times each value is read.
struct ValuesRead {
  QStringList pieces;
  std::map<QString, int> times;
};
ValuesRead valuesRead(const QString& pdf, const PrintedList& list, const QString& heading, const QStringList& values);

// The cells of a report's column, as its page prints it (wrapText in its slot), that
// break one of `values`.
int valuesBrokenAsLaidOut(const platform::Report& r, const QString& heading, const QStringList& values);

// The widths search with or without the rule that keeps whole the values a fair share of
// the rows hold and the one that keeps in two lines the words many rows hold, for as long
// as it lives (both, as the program starts, after it).
struct SearchKeeping {
  SearchKeeping(bool valuesWhole, bool wordsInTwoLines);
  ~SearchKeeping();
};

// A list of offers as the print lays it out on the page of the printer defaults, without
// its windows: the columns fitted (incadreaza_in_pagina) and placed, its pages, and each
// cell's text and lines at the widths it was given; with `pdf`, printed there and the
// layout kept for the one check (`printed`); `meanwhile` sees the report laid out last.
struct LaidOutList {
  int pages = 0;
  double fontSize = 0;
  std::vector<int> widths;                      // each column's, twips
  std::vector<QStringList> texts;               // [column][row]
  std::vector<std::vector<QStringList>> lines;  // [column][row]
  std::vector<double> room;                     // each column's width for its text, twips
  std::vector<QFont> fonts;
  PrintedList printed;
  long long rowLines() const;
};
LaidOutList layOutList(const std::vector<QMap<QString, QVariant>>& offers, const QStringList& columns,
                       const QString& pdf = QString(), const std::function<void(platform::Report&)>& meanwhile = {});

// The words of a column (the pieces a line keeps whole) that some cell breaks, each with
// how many rows hold it; `skip` a row left out.
std::map<QString, int> brokenWords(const LaidOutList& list, size_t column, int skip = -1);

// The cells of a list laid out that hold marks alone on a line beside a text of more (a
// phone's "/" or "," on a line of its own), each as "heading: line | line".
QStringList marksAlone(const LaidOutList& list, const QStringList& headings);

// What every print of the agency's values shows on its pages: the columns asked for, the
// letters no smaller than paper allows, every word of every row's cells where it must stand
// and every cell read back whole (printedListFaults), at least `rows` rows of them, the
// amounts in the grid's format, and the table between the margins, as wide as the page.
void expectPrintedWhole(const QString& pdf, const PrintedList& list, const QStringList& columns, double fontSize, int rows,
                        const QStringList& amounts);

class PrintedCellsTest : public SystemTest {
 protected:
  PrintedCellsTest();
  ~PrintedCellsTest() override;

  // A day of the agency's offers (agency_offers.h): long client names, phone lists,
  // streets with their numbers, lists, amounts in the millions, any-price offers.
  void addOffers(int count);
  // The agency's standard set of visible columns (the set both windows show when they
  // open and search): exactly these.
  void showColumns(const QStringList& shown);

  // Runs a command that shows DataReport1; the report goes to the PDF and its layout is
  // kept (`list`, `fontSize`). False when no report window opened.
  bool printReport(const std::function<void()>& command, const QString& pdf);

  // Ctrl+P into `pdf`, and what the rows of the report printed take by the rule the help
  // states beside a layout a person would choose by that rule (pagesOfAStatedLayout: its
  // pages, and what its rows take); `meanwhile` sees the report as printed. False when no
  // report window opened.
  struct AgainstAPerson {
    RuleTaken printed, person;
    int personPages = 0;
  };
  bool printAgainstAPerson(const QString& pdf, AgainstAPerson& out,
                           const std::function<void(platform::Report&)>& meanwhile = {});

  // "&Oferte" of the main window.
  Form1& offers(MDIForm1& m);
  // From the offers window to the browser, then a search without criteria.
  Form2& searched(Form1& f1);

  PrintedList list;
  double fontSize = 0;
  QTemporaryDir dir;
};

}  // namespace testing_support
