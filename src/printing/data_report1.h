#pragma once
// DataReport1: the shared list report. Twenty column slots that a print fills in at run
// time (headings in the page header, values in the detail, a separator after each), the
// title, the date and time of printing, the page number, and three report-footer labels.
// One instance, created on first reference; closing its window unloads it, and the next
// reference creates a fresh one from the template, so no setting of an earlier print
// remains.
//
// Sections, by number: 1 report header (1 title, 2 date, 3 time); 2 page header (1-20
// headings, 21 and 22 rules at the top and bottom, 23-42 separators, 43 a rule at the
// left that is not drawn); 3 detail (1-20 values, 21 and 22 rules, 23-42 separators,
// 43 a rule at the left that is not drawn, 44 a spare value box); 4 page footer (1 page
// number); 5 report footer (1-3 labels "Valoare totalã tranzactii", hidden).
#include <memory>

#include "platform/report/report.h"

class DataReport1 : public platform::Report {
 public:
  // The instance, created (running Initialize) when there is none or the last one was
  // unloaded.
  static DataReport1& instance();
  // Whether an instance exists now (without creating one).
  static bool exists();
  // Drops the instance without showing anything (end of the program, tests).
  static void release();

  // Event handlers.
  void DataReport_Initialize();
  void DataReport_Error(int errorNumber, bool& showError);
  void DataReport_QueryClose(bool& cancel);
  void DataReport_Resize();
  void DataReport_Terminate();

  void initialize() override { DataReport_Initialize(); }
  void error(int number, bool& showError) override { DataReport_Error(number, showError); }
  void queryClose(bool& cancel) override { DataReport_QueryClose(cancel); }
  void resized() override { DataReport_Resize(); }
  void terminate() override { DataReport_Terminate(); }

 private:
  DataReport1();
};

// The heading of the first column of a laid-out report (a label of its page header) that
// reaches past the page's width between the margins; empty when none does.
QString coloana_in_afara_paginii(const platform::Report& raport);

// The message of a report wider than the page, shown by both report templates: "Lãtimea
// tabelului depãseste pagina de printare! Ajusteazã lãtimea coloanelor!", and where a
// column is named (coloana_in_afara_paginii) on the next line "Coloana 'Tel client' nu
// încape în paginã!".
void mesaj_latime_tabel(const QString& coloana);
