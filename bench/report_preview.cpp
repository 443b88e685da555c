// The list report over 5,000 rows of ten columns (landscape): laying it out alone,
// beside opening its preview (layout, window, the first screen drawn), and beside fitting
// ten wide columns at 10 pt to the page (smaller letters found for them), in one run; the
// memory the preview holds after every page was looked at, beside drawing every page at
// once (what the preview did before it drew pages as they were shown); and fourteen
// columns of words no two rows share, which not even 6 pt holds whole: the search for the
// widths by the lines and the broken cells (the pages first), beside the layout of
// that report; and an agency's list, each offer with a client, phones and an address of
// its own, at 800, 20,000 and 100,000 rows (4 and 20 times --size), its twelve standard
// columns in portrait and its twenty in landscape, where not even 6 pt holds every word
// whole: the fit of its columns beside the layout of the pages it serves (target: at most
// 0.5).
//
//   build/bench/bench_report_preview [--size=rows]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "platform/program_folder.h"
#include "platform/report/column_fit.h"
#include "platform/report/printers.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_window.h"
#include "platform/report/row_source.h"
#include "printing/data_report1.h"
#include "printing/report_layout.h"

#include "bench_size.h"
#include "median.h"
#include "support/agency_list.h"
#include "support/agency_offers.h"

namespace {

int gRows = 5000;
constexpr int kColumns = 10;

// Resident memory of the process now, in MB.
double residentMb() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> parts = f.readAll().split(' ');
  return parts.size() > 1 ? parts[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : -1;
}

// gRows rows of `columns` fields named `name`1, `name`2 …, the value of each from `value`.
std::shared_ptr<platform::TableRowSource> table(const QString& name, int columns,
                                                const std::function<QVariant(int row, int column)>& value) {
  QStringList names;
  for (int c = 1; c <= columns; ++c) names << name + QString::number(c);
  auto src = std::make_shared<platform::TableRowSource>(names);
  for (int r = 1; r <= gRows; ++r) {
    QVariantList row;
    for (int c = 1; c <= columns; ++c) row << value(r, c);
    src->addRow(row);
  }
  return src;
}

// Amounts, and codes that no line breaks (a piece with digits), which ten wide columns at
// 10 pt cannot hold side by side.
std::shared_ptr<platform::TableRowSource> rows() {
  return table(QStringLiteral("Coloana"), kColumns, [](int r, int c) {
    return c % 3 == 0 ? QVariant(1000.5 * r) : QVariant(QStringLiteral("<VALOARE-%1-%2>").arg(r).arg(c));
  });
}

// Fourteen columns of two words each, words of letters alone that no two rows share
// (names of 9 to 15 letters), too wide for the page even at 6 pt.
constexpr int kWordColumns = 14;
QString word(int n) {
  QString w;
  for (int k = 0; k < 9 + n % 7; ++k, n = n / 3 + 7 * k) w += QChar('A' + n % 26);
  return w;
}
std::shared_ptr<platform::TableRowSource> wordRows() {
  return table(QStringLiteral("Cuvinte"), kWordColumns,
               [](int r, int c) { return QVariant(word(r * 31 + c) + QLatin1Char(' ') + word(r * 17 + c * 5)); });
}

// The list report as a print lays it out.
DataReport1& report(const std::shared_ptr<platform::TableRowSource>& data) {
  DataReport1& r = DataReport1::instance();
  r.dataSource = data;
  r.title = QStringLiteral("Lista ofertelor");
  std::vector<coloana_raport> cols;
  for (int c = 1; c <= kColumns; ++c) cols.push_back({QStringLiteral("Coloana%1").arg(c), 1100, std::nullopt});
  asezare_coloane_raport(r, cols, 8);
  return r;
}

// An agency's `rows` offers, each with a client, phones and an address of its own.
std::vector<QMap<QString, QVariant>> agencyOffers(int rows) {
  std::vector<QMap<QString, QVariant>> offers;
  std::mt19937 random(2026);
  for (int i = 0; i < rows; ++i) offers.push_back(testing_support::typedAgencyOffer(i, QDate(2026, 12, 15), random));
  return offers;
}

}  // namespace

int main(int argc, char** argv) {
  gRows = benchSize(argc, argv, gRows);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  QDir(dir.path()).mkpath(QStringLiteral("setari"));
  platform::setProgramFolder(dir.path());
  platform::setInstalledPrintersHook([] { return QStringList{QStringLiteral("Laser")}; });
  platform::storePrinterDefaults(QStringLiteral("Laser"), platform::kOrientationLandscape, platform::kDuplexSimplex);
  const auto data = rows();
  DataReport1& r = report(data);

  {
    const platform::ReportPages p = platform::paginateReport(r, platform::reportPageLayout());
    if (p.error != 0) {
      std::fprintf(stderr, "the report cannot be laid out: error %d\n", p.error);
      return 1;
    }
  }
  int pages = 0;
  // The layout alone, and opening the preview (the layout, the window, the first screen
  // painted), in the same rounds.
  const double before = residentMb();
  std::unique_ptr<platform::ReportWindow> window;
  const auto [layout, open] = interleavedMs(
      5,
      [&] {
        const platform::ReportPages p = platform::paginateReport(r, platform::reportPageLayout());
        pages = p.pageCount();
        return p.error == 0 && pages > 1;
      },
      [&] {
        window.reset();
        window = std::make_unique<platform::ReportWindow>(r, platform::paginateReport(r, platform::reportPageLayout()));
        window->show();
        QApplication::processEvents();
        return window->drawnPageCount() >= 1;
      });
  // The columns of a grid too wide for the page fitted to it, beside the layout.
  double fontFitted = 0;
  const auto [layoutAgain, fit] = interleavedMs(
      5,
      [&] { return platform::paginateReport(r, platform::reportPageLayout()).error == 0; },
      [&] {
        std::vector<coloana_raport> cols;
        for (int c = 1; c <= kColumns; ++c) cols.push_back({QStringLiteral("Coloana%1").arg(c), 2400, std::nullopt});
        optiuni_asezare o;
        o.spatiu = 100;
        o.inchidere_la_margine = true;
        fontFitted = incadreaza_in_pagina(r, cols, 10, o);
        return fontFitted < 10;
      });
  const int drawnAtOpen = window->drawnPageCount();
  const double afterOpen = residentMb();
  // Every page looked at, one after another.
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < window->pageCount(); ++i) window->pageImage(i);
  const double everyPage = static_cast<double>(t.nsecsElapsed()) / 1e6;
  const double afterAll = residentMb();
  // What drawing every page at once holds.
  std::vector<QImage> all;
  const double dpi = window->logicalDpiX() > 0 ? window->logicalDpiX() : 96;
  const platform::ReportPages p = platform::paginateReport(r, platform::reportPageLayout());
  t.restart();
  for (int i = 0; i < p.pageCount(); ++i) all.push_back(platform::renderReportPage(r, p, i, dpi / 1440.0));
  const double allAtOnce = static_cast<double>(t.nsecsElapsed()) / 1e6;
  const double afterAllAtOnce = residentMb();

  std::printf("List report, %d rows x %d columns, %d pages:\n", gRows, kColumns, pages);
  std::printf("  layout alone (no drawing), median of 5:          %8.1f ms\n", layout);
  std::printf("  preview opened, first screen drawn, median of 5: %8.1f ms   ratio %.2f (target 1.5)\n", open,
              open / layout);
  const QByteArray fitted = QStringLiteral("columns fitted, 10 pt to %1 pt, median of 5:").arg(fontFitted).toUtf8();
  std::printf("  %-48s%8.1f ms   ratio %.2f to the layout of its rounds (%.1f ms)\n", fitted.constData(), fit,
              fit / layoutAgain, layoutAgain);
  std::printf("  pages drawn at open: %d; kept after every page was looked at: %d\n", drawnAtOpen,
              window->keptPageCount());
  std::printf("  resident memory: %.0f MB before the preview, %.0f MB open, %.0f MB after all %d pages were seen\n",
              before, afterOpen, afterAll, pages);
  std::printf("  looking at every page: %.0f ms; drawing every page at once instead: %.0f ms and +%.0f MB\n",
              everyPage, allAtOnce, afterAllAtOnce - afterAll);
  window.reset();

  // The words no letters hold whole: the fit that takes the fewest lines and broken cells
  // (searched over every column's widths), beside the layout of the report it gives.
  r.dataSource = wordRows();
  const auto wordColumns = [] {
    std::vector<coloana_raport> cols;
    for (int c = 1; c <= kWordColumns; ++c) cols.push_back({QStringLiteral("Cuvinte%1").arg(c), 1440, std::nullopt});
    return cols;
  };
  double wordsFont = 0;
  {
    std::vector<coloana_raport> cols = wordColumns();
    optiuni_asezare o;
    wordsFont = incadreaza_in_pagina(r, cols, 8, o);
    asezare_coloane_raport(r, cols, wordsFont, o);
  }
  const auto [wordsLayout, wordsFit] = interleavedMs(
      5, [&] { return platform::paginateReport(r, platform::reportPageLayout()).error == 0; },
      [&] {
        std::vector<coloana_raport> cols = wordColumns();
        optiuni_asezare o;
        return incadreaza_in_pagina(r, cols, 8, o) == platform::kSmallestPrintedFont;
      });
  const QByteArray broken = QStringLiteral("words broken at %1 pt, %2 columns, median of 5:")
                                .arg(wordsFont)
                                .arg(kWordColumns)
                                .toUtf8();
  std::printf("  %-48s%8.1f ms   ratio %.2f to the layout of its rounds (%.1f ms)\n", broken.constData(), wordsFit,
              wordsFit / wordsLayout, wordsLayout);

  // The agency's list: the fit of its columns beside the layout it serves.
  bool agencyRan = true;
  std::printf("\nAn agency's list, each offer with a client, phones and an address of its own (target: fit at most "
              "0.5 of the layout):\n");
  for (const int rows : {std::min(800, gRows), 4 * gRows, 20 * gRows}) {
    const std::vector<QMap<QString, QVariant>> offers = agencyOffers(rows);
    for (const auto& [names, orientation] : {std::pair{testing_support::kAgencyStandardColumns, platform::kOrientationPortrait},
                                             std::pair{testing_support::kAgencyTwentyColumns, platform::kOrientationLandscape}}) {
      platform::storePrinterDefaults(QStringLiteral("Laser"), orientation, platform::kDuplexSimplex);
      // A report of these columns alone.
      DataReport1& r = testing_support::agencyListReport(offers, names);
      double font = 0;
      {
        std::vector<coloana_raport> cols = testing_support::agencyListColumns(r, names);
        optiuni_asezare o;
        font = incadreaza_in_pagina(r, cols, 8, o);
        asezare_coloane_raport(r, cols, font, o);
      }
      int agencyPages = 0;
      const auto [agencyLayout, agencyFit] = interleavedMs(
          rows >= 20000 || gRows < 5000 ? 3 : 5,
          [&] {
            const platform::ReportPages p = platform::paginateReport(r, platform::reportPageLayout());
            agencyPages = p.pageCount();
            return p.error == 0;
          },
          [&] {
            std::vector<coloana_raport> cols = testing_support::agencyListColumns(r, names);
            optiuni_asezare o;
            return incadreaza_in_pagina(r, cols, 8, o) > 0;
          });
      const QByteArray what = QStringLiteral("%1 rows, %2 columns, %3, %4 pt, %5 pages:")
                                  .arg(rows)
                                  .arg(names.size())
                                  .arg(orientation == platform::kOrientationPortrait ? "portrait" : "landscape")
                                  .arg(font)
                                  .arg(agencyPages)
                                  .toUtf8();
      std::printf("  %-52s fit %8.1f ms, layout %8.1f ms   ratio %.2f (target: at most 0.5)\n", what.constData(),
                  agencyFit, agencyLayout, agencyFit / agencyLayout);
      agencyRan = agencyRan && agencyFit > 0 && agencyLayout > 0;
    }
  }
  DataReport1::release();
  platform::setInstalledPrintersHook({});
  return layout > 0 && open > 0 && fit > 0 && wordsFit > 0 && agencyRan ? 0 : 1;
}
