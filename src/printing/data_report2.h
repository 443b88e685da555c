#pragma once
// DataReport2: the agents report. A fixed layout of three columns ("Agent", "Valoare EURO
// tranzactii", "Numar tranzactii") whose detail text boxes and report-footer labels the
// print fills in. One instance, created on first reference; closing its window unloads
// it, and the next reference creates a fresh one from the template.
//
// Sections, by number: 1 report header (1 title, 2 date, 3 time); 2 page header
// (1-3 headings, 4 a rule at the top, not drawn); 3 detail (1-3 values, 4 and 5 rules at
// the top and bottom); 4 page footer (1 page number); 5 report footer (1-3 labels).
#include <memory>

#include "platform/report/report.h"

class DataReport2 : public platform::Report {
 public:
  static DataReport2& instance();
  static bool exists();
  static void release();

  void DataReport_Error(int errorNumber, bool& showError);
  void DataReport_QueryClose(bool& cancel);

  void error(int number, bool& showError) override { DataReport_Error(number, showError); }
  void queryClose(bool& cancel) override { DataReport_QueryClose(cancel); }

 private:
  DataReport2();
};
