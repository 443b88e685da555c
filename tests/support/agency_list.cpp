/*
 * Turns offers held as maps from column name to value into the rows of the shared DataReport1, and
 * derives the column descriptions from that report's own slots. agencyListReport comes first,
 * since agencyListColumns reads its formats from the report it is given. Both take the names in
 * the same order: the row source is built on them, and their positions pick the slots.
 */
#include "support/agency_list.h"

#include <memory>

#include "platform/report/row_source.h"

namespace testing_support {

const QStringList kAgencyStandardColumns = {"data", "Client", "Tel client", "Optiune", "imobil", "cod",
                                            "zona", "strada", "Suprafata", "Camere",  "EURO",   "agent"};
const QStringList kAgencyTwentyColumns = {"data",      "Client",    "Tel client", "Optiune", "imobil",  "cod",   "Judet",
                                          "localitatea", "zona",    "strada",     "adresa",  "confort", "structura",
                                          "Suprafata", "etaj",      "Camere",     "Lei",     "USD",     "EURO",  "agent"};

std::vector<coloana_raport> agencyListColumns(const platform::Report& report, const QStringList& names) {
  std::vector<coloana_raport> columns;
  for (qsizetype k = 0; k < names.size(); ++k) {
    const bool price = names[k] == "Lei" || names[k] == "USD" || names[k] == "EURO";
    // Name k takes the format of control k + 1 in section 3, so reordering the names changes which
    // slot's format a column gets.
    const QString slot = report.section(3).control(static_cast<int>(k) + 1).format;
    columns.push_back({names[k], 1200, std::nullopt, slot.isEmpty() && price ? QStringLiteral("#,###.00") : slot,
                       names[k] == "cod"});
  }
  return columns;
}

DataReport1& agencyListReport(const std::vector<QMap<QString, QVariant>>& offers, const QStringList& names) {
  DataReport1::release();
  DataReport1& report = DataReport1::instance();
  auto rows = std::make_shared<platform::TableRowSource>(names);
  // As the grid shows them: -1 is any price in the six prices, an intermediate floor.
  const QStringList prices = {"Lei", "USD", "EURO", QString::fromUtf8("Lei/m²"), QString::fromUtf8("USD/m²"),
                              QString::fromUtf8("EURO/m²")};
  for (const QMap<QString, QVariant>& o : offers) {
    QVariantList row;
    for (const QString& c : names) {
      const QVariant v = o.value(c);
      // Text that is no number converts to 0 and a missing column gives an invalid value, so
      // neither sets this. A -1 outside the prices and the floor stays a plain -1.
      const bool any = v.isValid() && !v.isNull() && v.toDouble() == -1;
      row << (any && prices.contains(c) ? QVariant(QStringLiteral("<ORICE>"))
              : any && c == "etaj"      ? QVariant(QStringLiteral("INTERMEDIAR"))
                                        : v);
    }
    rows->addRow(row);
  }
  report.dataSource = rows;
  report.title = QStringLiteral("Lista ofertelor");
  return report;
}

}  // namespace testing_support
