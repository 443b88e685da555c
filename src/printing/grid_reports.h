#pragma once
// The report of a grid's visible columns: the rows its data control holds, in the
// columns that table lista marks "True", on DataReport1. Form1 prints its day grid with
// it, Form2 both result grids. Also the grid-1 title of the browser and the printer
// set-up of the work windows.
#include <QString>
#include <memory>

class QWidget;

namespace platform {
class RowSource;
}

namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
}
namespace platform::ui {
class CommonDialog;
}

struct raport_tabel {
  platform::grid::DataGrid* grila = nullptr;  // column widths and font size
  platform::db::DataControl* date = nullptr;  // its record source gives the rows, in order
  platform::db::DataControl* lista = nullptr; // pointed at table lista for the flags
  QString titlu;
};

// The printer check: with no printer installed, "Nu existã nici o imprimantã
// instalatã!" (STOP) and false. The program's PDF output counts as a printer when the
// system has no print queue, so the report window always opens.
bool exista_imprimanta();

// Prints the grid: the printer check, the rows (the data control's record source with its
// bound values, over a connection of its own), the title, the flags of lista (more than
// 20 columns shown: "Numãrul maxim de câmpuri admise la printare este 20!"), the layout
// (gap 100, the last column closed at its right edge; the grid's widths fitted to the
// page, incadreaza_in_pagina; values as the grid shows them, numbers in the grid column's
// format where the slot has none), then DataReport1 shown modal;
// the recordset is closed when the report window has closed. A database that cannot be
// opened or read is said, never printed as an empty list. A control without a record
// source prints nothing.
void printare_coloane_vizibile(const raport_tabel& raport);

// The rows as the grid shows them, for a report: a column of the grid that translates
// stored values (-1 shown as "<ORICE>" or "INTERMEDIAR") gives, in the field at its
// position, the text it shows in place of the value.
std::shared_ptr<const platform::RowSource> randuri_afisate(const platform::grid::DataGrid& grila,
                                                           std::shared_ptr<const platform::RowSource> randuri);

// True when a flag of lista marks its column visible for a print: the text "True"
// exactly (a yes/no True counts too).
bool vizibil_la_printare(const QVariant& valoare);

// The title of the browser's grid-1 report from the summary of the last search and the
// view selectors: the summary in capitals after the view prefix ("OFERTE "/"CERERI ",
// "NETRANZACTIONATE"/"TRANZACTIONATE", " ANULATE: "/": "); a summary of a search
// without criteria ("TOATE OFERTELE ", "TOATE CERERILE ") alone; empty with no summary.
QString titlu_raport_tabel1(const QString& rezumat, bool oferte, bool netranzactionate, bool anulate);

// "Setare imprimantã" of the work windows: the window's printer set-up dialog; when
// confirmed, its orientation with one-sided printing becomes the current printer's
// default. A cancelled dialog changes nothing.
void setare_imprimanta_fereastra(platform::ui::CommonDialog& cdl, QWidget* fereastra);
