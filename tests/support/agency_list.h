#pragma once
// An agency's offers printed as a list, as the offers window's Ctrl+P lays it out, for the
// tests and benchmarks that lay a list out without its windows: the columns of the list
// report for the names of the offer row given (the prices in the grid's format where the
// slot has none of its own, the code kept whole), and a report of those offers, their values
// as the grid shows them (-1 as "<ORICE>" in the prices, as "INTERMEDIAR" in the floor).
//
//   DataReport1& r = agencyListReport(offers, kTwenty);
//   std::vector<coloana_raport> columns = agencyListColumns(r, kTwenty);
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "printing/data_report1.h"
#include "printing/report_layout.h"

namespace testing_support {

// The agency's standard columns, and the twenty it shows, as lista names them.
extern const QStringList kAgencyStandardColumns;
extern const QStringList kAgencyTwentyColumns;

// The columns of the list report for `names`, each 1200 twips wide as a grid gives them.
std::vector<coloana_raport> agencyListColumns(const platform::Report& report, const QStringList& names);

// DataReport1, made afresh, over `offers` (the columns by name, agency_offers.h) in the
// fields `names`.
DataReport1& agencyListReport(const std::vector<QMap<QString, QVariant>>& offers, const QStringList& names);

}  // namespace testing_support
