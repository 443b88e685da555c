// The per-agent report window Form99: opening, the computation against sums made here
// from the test set, the sorts of both lists, the detail of an agent, the prints, and
// closing.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTableView>
#include <map>

#include "app/utilities_menu.h"
#include "data/location.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/input.h"
#include "reports/agent_report.h"
#include "reports/agent_report_window.h"
#include "reports_support.h"
#include "support/database_faults.h"
#include "support/screen_check.h"

using namespace reports_test;
using platform::Format;

namespace {

const QString kConexiune = QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!");

struct Agent {
  QVariant agent;  // Null: without agent
  double suma = 0;
  qlonglong numar = 0;
};

bool countsForAgents(const Inregistrare& r, const QStringList& optiuni, const QDate& d1, const QDate& d2) {
  return QLatin1String(r.tabel) == QLatin1String("vanzari") && r.tranzactionata && r.euro && *r.euro != -1 &&
         r.data >= d1 && r.data <= d2 &&
         std::any_of(optiuni.begin(), optiuni.end(),
                     [&](const QString& o) { return QString::fromLatin1(r.optiune) == "<" + o + ">"; });
}

// The agents of the test set, largest sum first.
std::vector<Agent> expectedAgents(const QStringList& optiuni, const QDate& d1 = inceput(), const QDate& d2 = sfarsit()) {
  std::map<QString, Agent> byName;
  for (const Inregistrare& r : setTest()) {
    if (!countsForAgents(r, optiuni, d1, d2)) continue;
    Agent& a = byName[r.agent ? QString::fromLatin1(r.agent) : QString()];
    if (r.agent) a.agent = QString::fromLatin1(r.agent);
    a.suma += *r.euro;
    a.numar++;
  }
  std::vector<Agent> out;
  for (auto& [k, a] : byName) out.push_back(a);
  std::sort(out.begin(), out.end(), [](const Agent& a, const Agent& b) { return a.suma > b.suma; });
  return out;
}

// The codes of an agent's counted offers, largest price first.
QStringList expectedCodes(const QVariant& agent, const QStringList& optiuni) {
  std::vector<const Inregistrare*> rows;
  for (const Inregistrare& r : setTest())
    if (countsForAgents(r, optiuni, inceput(), sfarsit()) &&
        (agent.isNull() ? r.agent == nullptr : r.agent && agent.toString() == QLatin1String(r.agent)))
      rows.push_back(&r);
  std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return *a->euro > *b->euro; });
  QStringList codes;
  for (auto* r : rows) codes << QString::fromLatin1(r->cod);
  return codes;
}

class AgentReportTest : public ReportWindowTest<Form99> {
 protected:
  // Chooses the period and options, presses "&Procesare date" and waits for the detail.
  void run(Form99& f, const QStringList& optiuni, const QDate& d1 = inceput(), const QDate& d2 = sfarsit()) {
    f.DTPicker1->setValue(d1);
    f.DTPicker2->setValue(d2);
    for (int i = 0; i < f.List1->listCount(); ++i) f.List1->setChecked(i, optiuni.contains(f.List1->list(i)));
    ASSERT_TRUE(ui::click(f.Command1));
    if (f.TDBGrid1->rowCount() > 0) {
      ASSERT_TRUE(detailShown(f));
    }
  }
  static bool detailShown(Form99& f) {
    return waitUntil([&] { return !f.Timer1->isEnabled() && f.TDBGrid2->isVisible(); });
  }
  static std::vector<Agent> agents(Form99& f) {
    std::vector<Agent> out;
    auto& rs = f.Data1->recordset();
    for (int r = 0; r < rs.recordCount(); ++r)
      out.push_back({rs.value(r, 0), rs.value(r, 1).toDouble(), rs.value(r, 2).toLongLong()});
    return out;
  }
  static void expectAgents(const std::vector<Agent>& actual, const std::vector<Agent>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(actual[i].agent.isNull(), expected[i].agent.isNull());
      EXPECT_EQ(actual[i].agent.toString(), expected[i].agent.toString());
      EXPECT_DOUBLE_EQ(actual[i].suma, expected[i].suma);
      EXPECT_EQ(actual[i].numar, expected[i].numar);
    }
  }
  static QStringList detailCodes(Form99& f) {
    QStringList codes;
    auto& rs = f.Data2->recordset();
    for (int r = 0; r < rs.recordCount(); ++r) codes << rs.value(r, 2).toString();
    return codes;
  }
  static QStringList footers(Form99& f) {
    return {f.TDBGrid1->column(0)->footerText(), f.TDBGrid1->column(1)->footerText(),
            f.TDBGrid1->column(2)->footerText()};
  }
  // Selects an agent row with a click and waits for its detail.
  static void clickAgent(Form99& f, int row) {
    f.TDBGrid1->clickCell(row, 0);
    ASSERT_TRUE(waitUntil([&] { return f.numar_lin_xxxretunutay == row && !f.Timer1->isEnabled(); }));
  }
  const QStringList both = {"VANZARE", "INCHIRIERE"};
};

}  // namespace

TEST_F(AgentReportTest, OpensEmptyAndProcessingFollowsTheTicks) {
  Form99& f = open();
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Listã OFERTE TRANZACTIONATE grupatã pe agenti"));
  EXPECT_EQ(f.DTPicker2->value(), QDate::currentDate());
  EXPECT_EQ(f.DTPicker1->value(), QDate::currentDate().addDays(-7));
  EXPECT_EQ(f.var_sortarenew, "DESC");
  EXPECT_EQ(f.numar_lin_xxxretunutay, -1);
  EXPECT_FALSE(f.TDBGrid1->isVisible());
  EXPECT_FALSE(f.TDBGrid2->isVisible());
  for (auto* m : {f.xxxprintlista, f.xxxprittranz, f.rrrfff}) EXPECT_FALSE(m->isVisible());
  EXPECT_TRUE(f.xxxsetimpã->isVisible());
  ASSERT_EQ(f.List1->listCount(), 3);
  EXPECT_FALSE(f.Command1->isEnabled());
  f.List1->setChecked(0, true);
  EXPECT_TRUE(f.Command1->isEnabled());
  f.List1->setChecked(2, true);
  f.List1->setChecked(0, false);
  EXPECT_TRUE(f.Command1->isEnabled()) << "one of two unticked";
  f.List1->setChecked(2, false);
  EXPECT_FALSE(f.Command1->isEnabled());
}

TEST_F(AgentReportTest, TheAgentsSumsAndCountsMatchTheTransactedOffersWithAPrice) {
  Form99& f = open();
  run(f, both);
  const auto expected = expectedAgents(both);
  ASSERT_EQ(expected.size(), 4u);  // POPESCU, without agent, IONESCU, ANDREI
  expectAgents(agents(f), expected);
  double total = 0;
  qlonglong count = 0;
  for (const Agent& a : expected) total += a.suma, count += a.numar;
  EXPECT_EQ(footers(f), (QStringList{"Total", Format(total, "#,###.00"), Format(double(count), "#,###")}));
  EXPECT_EQ(f.TDBGrid1->caption(),
            QString::fromUtf8("Listã oferte tranzactionate [INCHIRIERE/VANZARE] din: 01/mar/2024-08/mar/2024 grupatã pe agenti"));
  EXPECT_EQ(f.opt_of_lista_cap, "[INCHIRIERE/VANZARE] ");
  EXPECT_EQ(f.TDBGrid1->column(1)->headingStyle(), "Descend");
  EXPECT_EQ(f.TDBGrid1->column(1)->cellText(0), Format(expected[0].suma, "#,###.00"));
  EXPECT_TRUE(f.TDBGrid1->columnFooters()) << "on while the box was never touched";
  EXPECT_TRUE(f.xxxprintlista->isVisible());
  EXPECT_TRUE(f.rrrfff->isVisible());
  // The detail of the first agent, largest price first.
  EXPECT_EQ(detailCodes(f), expectedCodes(expected[0].agent, both));
  EXPECT_EQ(f.numar_lin_xxxretunutay, 0);
  EXPECT_EQ(f.TDBGrid2->caption(), QString::fromUtf8("Listã oferte tranzactionate [INCHIRIERE/VANZARE] din: "
                                                     "01/mar/2024-08/mar/2024 pentru agentul <POPESCU>"));
  EXPECT_EQ(f.xxxprittranz->caption(), QString::fromUtf8("Printare listã OFERTE TRANZACTIONATE pentru agentul <POPESCU>"));
  EXPECT_TRUE(f.xxxprittranz->isVisible());
  EXPECT_FALSE(f.TDBGrid2->column(0)->visible());
  EXPECT_EQ(f.TDBGrid2->column(4)->headingStyle(), "Descend");

  // One option, one day; a period without any: an empty list and no detail.
  run(f, {"VANZARE"}, zi(8), zi(8));
  expectAgents(agents(f), expectedAgents({"VANZARE"}, zi(8), zi(8)));
  run(f, {"SCHIMB"}, zi(1), zi(2));
  EXPECT_TRUE(f.TDBGrid1->isVisible());
  EXPECT_EQ(f.TDBGrid1->rowCount(), 0);
  EXPECT_EQ(footers(f), (QStringList{"Total", ".00", ""}));
  for (auto* m : {f.xxxprintlista, f.xxxprittranz, f.rrrfff}) EXPECT_FALSE(m->isVisible());
  EXPECT_FALSE(f.TDBGrid2->isVisible());
}

TEST_F(AgentReportTest, EachHeadingSortsItsListAndTheDirectionAlternates) {
  Form99& f = open();
  run(f, both);
  const QStringList footersBefore = footers(f);
  // The agent list: ascending first, then descending, whichever column.
  struct Case {
    int col;
    QString direction;
  };
  for (const Case& c : {Case{0, "ASC"}, Case{1, "DESC"}, Case{2, "ASC"}, Case{0, "DESC"}, Case{1, "ASC"}}) {
    SCOPED_TRACE(c.col);
    f.TDBGrid1->clickHeading(c.col);
    EXPECT_EQ(f.var_sortarenew, c.direction);
    ASSERT_TRUE(waitUntil([&] { return !f.Timer1->isEnabled(); }));
    auto rows = agents(f);
    auto expected = expectedAgents(both);
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 1; i < rows.size(); ++i) {
      const Agent& a = rows[i - 1];
      const Agent& b = rows[i];
      const bool asc = c.direction == "ASC";
      if (c.col == 0) {
        // Without agent (Null) first when ascending, last when descending.
        const QString x = a.agent.isNull() ? QString() : a.agent.toString();
        const QString y = b.agent.isNull() ? QString() : b.agent.toString();
        EXPECT_TRUE(asc ? x <= y : x >= y) << x.toStdString() << " " << y.toStdString();
      }
      if (c.col == 1) {
        EXPECT_TRUE(asc ? a.suma <= b.suma : a.suma >= b.suma);
      }
      if (c.col == 2) {
        EXPECT_TRUE(asc ? a.numar <= b.numar : a.numar >= b.numar);
      }
    }
    EXPECT_EQ(f.TDBGrid1->column(c.col)->headingStyle(), c.direction == "ASC" ? "Ascend" : "Descend");
    EXPECT_EQ(footers(f), footersBefore) << "kept, not recomputed";
    // The detail follows the new first row.
    EXPECT_EQ(f.TDBGrid1->row(), 0);
    EXPECT_EQ(detailCodes(f), expectedCodes(rows[0].agent, both));
  }

  // The detail list, by each of its columns.
  clickAgent(f, [&] {
    auto rows = agents(f);
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].agent.toString() == "<POPESCU>") return static_cast<int>(i);
    return 0;
  }());
  for (int col = 1; col <= 6; ++col) {
    SCOPED_TRACE(col);
    const QString before = f.var_sortarenew;
    f.TDBGrid2->clickHeading(col);
    EXPECT_EQ(f.var_sortarenew, directie_inversata(before));
    EXPECT_TRUE(f.TDBGrid2->isVisible());
    EXPECT_FALSE(f.TDBGrid2->column(0)->visible());
    EXPECT_EQ(f.TDBGrid2->column(col)->headingStyle(), f.var_sortarenew == "ASC" ? "Ascend" : "Descend");
    auto& rs = f.Data2->recordset();
    ASSERT_EQ(rs.recordCount(), 2);
    const QVariant a = rs.value(0, col), b = rs.value(1, col);
    if (a != b) {
      const bool ascending = QVariant::compare(a, b) == QPartialOrdering::Less;
      EXPECT_EQ(ascending, f.var_sortarenew == "ASC") << a.toString().toStdString() << " " << b.toString().toStdString();
    }
  }
}

TEST_F(AgentReportTest, AClickOrEnterFillsTheDetailOfTheAgentAndWithoutAgentTheOffersWithNone) {
  Form99& f = open();
  run(f, both);
  const auto expected = expectedAgents(both);
  for (int row : {2, 1, 3, 0}) {
    SCOPED_TRACE(row);
    clickAgent(f, row);
    EXPECT_EQ(detailCodes(f), expectedCodes(expected[row].agent, both));
    const bool none = expected[row].agent.isNull();
    EXPECT_TRUE(f.TDBGrid2->caption().endsWith(none ? QString::fromUtf8(" fãrã agent")
                                                    : " pentru agentul " + expected[row].agent.toString()));
    EXPECT_EQ(f.xxxprittranz->caption(),
              none ? QString::fromUtf8("Printare listã OFERTE TRANZACTIONATE fãrã agent")
                   : QString::fromUtf8("Printare listã OFERTE TRANZACTIONATE pentru agentul ") + expected[row].agent.toString());
  }
  // A click on the row shown does not refill; the timer watches until the row changes.
  f.TDBGrid1->clickCell(0, 0);
  ui::processEvents();
  EXPECT_TRUE(f.Timer1->isEnabled());
  f.TDBGrid1->setRow(2);
  ASSERT_TRUE(waitUntil([&] { return !f.Timer1->isEnabled(); }));
  EXPECT_EQ(detailCodes(f), expectedCodes(expected[2].agent, both));
  // Enter in the agent grid.
  f.TDBGrid1->setRow(3);
  f.TDBGrid1->view()->setFocus();
  ui::pressKey(f.TDBGrid1->view(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return f.numar_lin_xxxretunutay == 3 && !f.Timer1->isEnabled(); }));
  EXPECT_EQ(detailCodes(f), expectedCodes(expected[3].agent, both));
  // A resized detail column brings the hidden key column back hidden.
  f.TDBGrid2->column(0)->setVisible(true);
  f.TDBGrid2->resizeColumnByUser(2, 2000);
  EXPECT_FALSE(f.TDBGrid2->column(0)->visible());
}

TEST_F(AgentReportTest, SortsAndDetailsKeepThePeriodOfTheListAndTheAgentShown) {
  Form99& f = open();
  run(f, both);
  const auto expected = expectedAgents(both);
  // The pickers change after the computation: the list, its sorts and the details stay
  // with the computed period.
  f.DTPicker1->setValue(QDate(2024, 2, 1));
  f.DTPicker2->setValue(QDate(2024, 3, 31));
  f.TDBGrid1->clickHeading(1);  // ascending by sum
  ASSERT_TRUE(waitUntil([&] { return !f.Timer1->isEnabled(); }));
  auto rows = agents(f);
  std::reverse(rows.begin(), rows.end());
  expectAgents(rows, expected);
  clickAgent(f, 3);  // POPESCU, largest sum, last ascending
  EXPECT_EQ(detailCodes(f), expectedCodes(QStringLiteral("<POPESCU>"), both));
  // The agent list moves without a fill (as the arrow keys move it): the detail sort
  // keeps the agent it shows.
  f.TDBGrid1->setRow(1);
  f.TDBGrid2->clickHeading(2);
  QStringList codes = detailCodes(f);
  std::sort(codes.begin(), codes.end());
  QStringList popescu = expectedCodes(QStringLiteral("<POPESCU>"), both);
  std::sort(popescu.begin(), popescu.end());
  EXPECT_EQ(codes, popescu);
  EXPECT_TRUE(f.TDBGrid2->caption().endsWith("<POPESCU>"));
}

TEST_F(AgentReportTest, AFailedConnectionInTheDetailFillIsSaidOnceAndStopsTheTimer) {
  Form99& f = open();
  run(f, both);
  QFile::remove(folder.dbPath());
  boxes.expect(kConexiune, platform::vbOK, QStringLiteral("Eroare de conectare"));
  f.TDBGrid1->clickCell(2, 0);
  ASSERT_TRUE(waitUntil([&] { return boxes.pending() == 0; }));
  EXPECT_FALSE(f.Timer1->isEnabled());
  // Time for several more ticks: no second message.
  testing_support::letTimersTick(f.Timer1->interval());
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(f.numar_lin_xxxretunutay, 0) << "the detail still shows the first agent";
}

// Another workstation holds the file: "&Procesare date" says that the report cannot be read
// now, never an empty list, and the window keeps the agents it showed; the lock gone, the
// report runs.
TEST_F(AgentReportTest, UnderAnotherWorkstationsLockTheReportCannotBeReadNow) {
  testing_support::ShortLockWait asteptare;  // a held lock fails fast
  Form99& f = open();
  run(f, both);
  const auto inainte = agents(f);
  ASSERT_FALSE(inainte.empty());
  const QString caption = f.TDBGrid1->caption();
  {
    testing_support::HeldWriteLock lock(folder);
    ASSERT_TRUE(lock.held());
    boxes.expect(QString::fromUtf8("Baza de date nu poate fi cititã acum: este folositã de altã statie de lucru! "
                                   "Încercati din nou!"),
                 platform::vbOK, "STOP");
    run(f, {"VANZARE"});
    EXPECT_EQ(boxes.pending(), 0);
  }
  expectAgents(agents(f), inainte);
  EXPECT_EQ(f.TDBGrid1->caption(), caption);
  EXPECT_TRUE(f.TDBGrid1->isVisible());
  EXPECT_EQ(f.opt_of_lista_cap, "[INCHIRIERE/VANZARE] ");
  run(f, {"VANZARE"});
  expectAgents(agents(f), expectedAgents({"VANZARE"}));
}

TEST_F(AgentReportTest, AReversedPeriodStopsWithGridsAndMenusUnchanged) {
  Form99& f = open();
  run(f, both);
  const auto before = agents(f);
  boxes.expect(QStringLiteral("Datele introduse nu sunt cronologice!"), platform::vbOK, QStringLiteral("STOP"));
  f.DTPicker1->setValue(zi(9));
  f.DTPicker2->setValue(zi(2));
  ui::click(f.Command1);
  EXPECT_EQ(boxes.pending(), 0);
  expectAgents(agents(f), before);
  EXPECT_TRUE(f.TDBGrid1->isVisible());
  EXPECT_TRUE(f.xxxprintlista->isVisible());
}

TEST_F(AgentReportTest, TotalsBoxShowsAndHidesTheFooterLine) {
  Form99& f = open();
  run(f, both);
  EXPECT_TRUE(f.TDBGrid1->columnFooters());
  for (int value : {1, 0, 1}) {
    f.Check2->setValue(value);
    EXPECT_EQ(f.TDBGrid1->columnFooters(), value == 1);
  }
  f.insert_pict(f.TDBGrid1, "desc", 0);
  EXPECT_EQ(f.TDBGrid1->column(0)->headingStyle(), "Descend");
  f.insert_pict(f.TDBGrid1, "asc", QStringLiteral("numar tranzactii"));
  EXPECT_EQ(f.TDBGrid1->column(2)->headingStyle(), "Ascend");
  // A column the grid does not have: no heading changes.
  const auto styles = [&] {
    QStringList s;
    for (int c = 0; c < f.TDBGrid1->columnCount(); ++c) s << f.TDBGrid1->column(c)->headingStyle();
    return s.join(u',').toStdString();
  };
  const std::string before = styles();
  f.insert_pict(f.TDBGrid1, "desc", 7);
  f.insert_pict(f.TDBGrid1, "desc", -1);
  f.insert_pict(f.TDBGrid1, "desc", QStringLiteral("nu exista"));
  EXPECT_EQ(styles(), before);
}

TEST_F(AgentReportTest, TheAgentListPrintsInTheSortedOrderWithTheGridsTitleAndTotals) {
  Form99& f = open();
  run(f, both);
  f.TDBGrid1->clickHeading(0);  // by agent, ascending
  ASSERT_TRUE(waitUntil([&] { return !f.Timer1->isEnabled(); }));
  const QString text = printToPdf([&] { ui::chooseMenuItem(f.xxxprintlista); });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(text.contains(QString::fromUtf8("Listã oferte tranzactionate [INCHIRIERE/VANZARE] din: 01/mar/2024-08/mar/2024"))) << text.toStdString();
  int from = 0;
  for (const Agent& a : agents(f)) {
    const QRegularExpression line("^\\s*" + QRegularExpression::escape(a.agent.toString()) + "\\s+" +
                                  QRegularExpression::escape(Format(a.suma, "#,###.00")) + "\\s+" +
                                  QString::number(a.numar) + "\\s*$",
                                  QRegularExpression::MultilineOption);
    const auto m = line.match(text, from);
    EXPECT_TRUE(m.hasMatch()) << a.agent.toString().toStdString();
    if (m.hasMatch()) from = static_cast<int>(m.capturedEnd());
  }
  const QStringList foot = footers(f);
  EXPECT_TRUE(QRegularExpression("Total\\s+" + QRegularExpression::escape(foot[1]) + "\\s+" + foot[2]).match(text).hasMatch());
}

// Six equal widths that hold every value whole: laid out as the grid has them, 25 twips on
// each side of each separator, the room the page leaves shared among them alike, so that
// the rules, the title and the columns reach the page's right margin.
TEST_F(AgentReportTest, TheAgentsOffersPrintWithoutTheKeyInTheGridsWidthsAndOrder) {
  Form99& f = open();
  run(f, both);
  for (int c = 1; c <= 6; ++c) f.TDBGrid2->column(c)->setWidth(1500);
  const QString text = printToPdf([&] { ui::chooseMenuItem(f.xxxprittranz); }, [&](platform::Report& r) {
    const int width = r.section(2).control(1).width;
    EXPECT_GT(width, 1500) << "the page's room shared";
    EXPECT_NEAR(6 * width + 275, platform::printableWidth(r, platform::reportPageLayout()), 6);
    const int alignments[] = {0, 2, 2, 1, 1, 1};
    for (int c = 1; c <= 6; ++c) {
      SCOPED_TRACE(c);
      EXPECT_EQ(r.section(2).control(c).width, width) << "alike";
      EXPECT_EQ(r.section(2).control(c).left, 25 + (c - 1) * (width + 50));
      EXPECT_EQ(r.section(2).control(c).caption.toLower(), campuri_detaliu_agent()[c].toLower());
      EXPECT_EQ(r.section(3).control(c).dataField.toLower(), campuri_detaliu_agent()[c].toLower());
      EXPECT_EQ(r.section(2).control(22 + c).left, c * (width + 50));
      EXPECT_EQ(r.section(3).control(c).alignment, alignments[c - 1]);
    }
    EXPECT_EQ(r.section(2).control(21).width, 6 * width + 275);
    EXPECT_EQ(r.section(1).control(1).width, 6 * width + 275);
    EXPECT_EQ(r.reportWidth, 6 * width);
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(text.simplified().contains("pentru agentul <POPESCU>")) << text.toStdString();
  // POPESCU's offers V6 then V3, their prices in the grid's format; no key printed.
  const QRegularExpression v6("CASA>\\s+V6\\s+06/03/2024\\s+125,000.50");
  const QRegularExpression v3("<APARTAMENT>\\s+V3\\s+05/03/2024\\s+20,000.00");
  const auto m6 = v6.match(text);
  const auto m3 = v3.match(text);
  ASSERT_TRUE(m6.hasMatch()) << text.toStdString();
  ASSERT_TRUE(m3.hasMatch()) << text.toStdString();
  EXPECT_LT(m6.capturedStart(), m3.capturedStart());
}

// An any-price per m² (-1) of a transacted offer: the detail grid shows "<ORICE>", as the
// offers' grids show an any-price, at the right of its column where the prices per m²
// stand, and the print of the agent's offers prints it so, in its column; never -1.
TEST_F(AgentReportTest, AnAnyPricePerSquareMetreShowsAndPrintsAsTheGridsShowIt) {
  {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute(QString::fromUtf8("update vanzari set [EURO/m²] = -1 where cod = 'V6'")), 1);
  }
  Form99& f = open();
  run(f, both);
  ASSERT_EQ(detailCodes(f).value(0), "V6") << "POPESCU's offers, the largest first";
  const platform::grid::Column* m2 = f.TDBGrid2->column(5);
  ASSERT_NE(m2, nullptr);
  EXPECT_EQ(m2->cellText(0), "<ORICE>");
  EXPECT_EQ(m2->cellText(1), "1,000.25") << "a price per m² as it is";
  ASSERT_TRUE(testing_support::settle(f));
  const std::optional<testing_support::ShownTextPlace> orice =
      testing_support::shownTextPlace(*f.TDBGrid2, 0, m2->caption());
  const std::optional<testing_support::ShownTextPlace> price =
      testing_support::shownTextPlace(*f.TDBGrid2, 1, m2->caption());
  ASSERT_TRUE(orice && price) << "both shown";
  EXPECT_NEAR(orice->fromRight, price->fromRight, 1) << "at the right, as the price";
  EXPECT_GT(orice->fromLeft, orice->fromRight);

  double left = 0, right = 0;
  const QString text = printToPdf([&] { ui::chooseMenuItem(f.xxxprittranz); }, [&](platform::Report& r) {
    const platform::ReportControl& h = r.section(2).control(5);
    left = testing_support::twipsToPoints(r.leftMargin + h.left);
    right = left + testing_support::twipsToPoints(h.width);
  });
  ASSERT_TRUE(shown);
  EXPECT_FALSE(text.contains("-1")) << text.toStdString();
  int inColumn = 0;
  for (const testing_support::PdfWord& w : testing_support::pdfWords(pdf))
    if (w.text == "<ORICE>" && w.box.left() >= left - 1 && w.box.right() <= right + 1) ++inColumn;
  EXPECT_EQ(inColumn, 1) << text.toStdString();
  EXPECT_TRUE(QRegularExpression("V6\\s+06/03/2024\\s+125,000.50\\s+<ORICE>").match(text).hasMatch())
      << text.toStdString();
}

// On a wide screen the agent's six columns, brought to what their texts need, leave much
// of the page: the print shares that room among them as their widths on the screen, so
// that the table, its rules and its title reach the page's right margin, the title stands
// on one line and no two texts of a row touch.
TEST_F(AgentReportTest, TheAgentsOffersFillThePagesWidthAndNoTwoTextsOfARowTouch) {
  ui::setScreenSizeForTests(QSize(1600, 1000));
  {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute(QString::fromUtf8("update vanzari set [EURO/m²] = -1 where cod = 'V6'")), 1);
  }
  Form99& f = open();
  run(f, both);
  std::vector<double> printed;
  double size = 0, headings = 0;
  QString title;
  printToPdf([&] { ui::chooseMenuItem(f.xxxprittranz); }, [&](platform::Report& r) {
    for (int c = 1; c <= 6; ++c) printed.push_back(r.section(2).control(c).width);
    size = r.section(3).control(1).fontSize;
    title = r.title;
  });
  ASSERT_TRUE(shown);
  ASSERT_EQ(printed.size(), 6u);
  testing_support::keepForLooking(pdf, "agent_detaliu");

  const double left = 72, right = platform::reportPageLayout().fullRectPoints().width() - 72;
  const std::vector<testing_support::PdfWord> words = testing_support::pdfWords(pdf);
  for (const testing_support::PdfWord& w : words)
    if (w.page == 1 && w.text == campuri_detaliu_agent()[1]) headings = w.box.top();
  ASSERT_GT(headings, 0);
  // The rules of the headings and of every row run from margin to margin.
  const testing_support::RenderedPage page(pdf, 1);
  const std::vector<testing_support::PageRule> rules = page.horizontalRules(100, headings - 5);
  ASSERT_GE(rules.size(), 3u);
  for (const testing_support::PageRule& rule : rules) {
    EXPECT_NEAR(rule.x0, left, 1.5);
    EXPECT_NEAR(rule.x1, right, 3) << "as wide as the page";
  }
  // The title on one line.
  std::vector<double> titleTops;
  for (const testing_support::PdfWord& w : words)
    if (w.page == 1 && w.box.top() < headings && title.split(' ').contains(w.text)) titleTops.push_back(w.box.top());
  ASSERT_GE(titleTops.size(), 3u);
  for (double top : titleTops) EXPECT_NEAR(top, titleTops.front(), 1) << title.toStdString();
  // Between two texts of a line, at least a blank's width.
  std::vector<testing_support::PdfWord> row;
  for (const testing_support::PdfWord& w : words)
    if (w.page == 1 && w.box.top() > headings - 1) row.push_back(w);
  std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) {
    return std::abs(a.box.top() - b.box.top()) > 1 ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
  });
  for (size_t i = 1; i < row.size(); ++i) {
    if (std::abs(row[i].box.top() - row[i - 1].box.top()) > 1) continue;
    EXPECT_GE(row[i].box.left() - row[i - 1].box.right(), 0.27 * size)
        << row[i - 1].text.toStdString() << " | " << row[i].text.toStdString();
  }
}

TEST_F(AgentReportTest, TheAgentsOffersFirstPrintFitsThePageOnEveryScreenAndSoDoesAUsersWideColumn) {
  for (const QSize screen : {QSize(1024, 768), QSize(1600, 1000), QSize(1920, 1080)}) {
    SCOPED_TRACE(screen.width());
    ui::setScreenSizeForTests(screen);
    Form99& f = open();
    run(f, both);
    // From the menu, as the user prints, the window active again after each report.
    const auto print = [&] {
      ui::activate(&f);
      ui::chooseMenuItem(f.xxxprittranz);
    };
    const QString text = printToPdf(print);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(text.contains("V6"));
    EXPECT_TRUE(printedInsideTheMargins());
    // A heading sort keeps the widths, and the print still fits.
    f.TDBGrid2->clickHeading(2);
    printToPdf(print);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(printedInsideTheMargins());
    // A column the user dragged wider than the page fits it as any width does.
    f.TDBGrid2->resizeColumnByUser(1, 14000);
    printToPdf(print);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(printedInsideTheMargins());
    ASSERT_TRUE(ui::unload<Form99>());
  }
}

TEST_F(AgentReportTest, PrintsAfterAFailedConnectionTestShowOnlyTheMessage) {
  Form99& f = open();
  run(f, both);
  QFile::remove(folder.dbPath());
  for (auto* item : {f.xxxprintlista, f.xxxprittranz}) {
    boxes.expect(kConexiune, platform::vbOK, QStringLiteral("Eroare de conectare"));
    printToPdf([&] { ui::chooseMenuItem(item); });
    EXPECT_FALSE(shown);
  }
  EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(AgentReportTest, EveryCloseGivesUtilitiesBackWhenItWasTheLastToHoldIt) {
  expectEveryCloseGivesUtilitiesBack(QStringLiteral("Form99"));
}

TEST(AgentReport, FilterAndQueriesHoldNoValue) {
  const filtru_optiuni f = construieste_filtru({"A", "O'B"});
  EXPECT_EQ(f.conditie, " and (optiune = ? or optiune = ?)");
  EXPECT_EQ(f.captiune, "[A/O'B] ");
  EXPECT_EQ(f.valori, (QVariantList{"<A>", "<O'B>"}));
  EXPECT_TRUE(construieste_filtru({}).conditie.isEmpty());
  EXPECT_TRUE(sql_lista_agenti(2, "asc", f).endsWith("order by Count(EURO) ASC"));
  EXPECT_TRUE(sql_lista_agenti(3, "asc", f).isEmpty());
  EXPECT_TRUE(sql_detaliu_agent(false, "x; drop table vanzari", "DESC", f).isEmpty());
  EXPECT_TRUE(sql_detaliu_agent(true, QString::fromUtf8("EURO/M²"), "desc", f).endsWith(QString::fromUtf8("order by [euro/m²] DESC")));
  EXPECT_EQ(directie_inversata("asc"), "DESC");
  EXPECT_EQ(directie_inversata(""), "ASC");
  EXPECT_EQ(parametri_detaliu(QVariant(), inceput(), sfarsit(), f).size(), 4);
}
