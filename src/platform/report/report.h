#pragma once
// A page report laid out at run time: sections (report header, page header, detail,
// page footer, report footer) holding numbered controls (labels, text boxes bound to a
// field of the data source, lines), a title, a report width and page margins. Sections
// and controls are addressed by 1-based number, in design order. Positions and sizes are
// in twips.
//
// A report is shown modal in a ReportWindow (preview, printing, export to PDF). Its
// events are virtual functions that a report class overrides: initialize() (called by
// whoever creates the instance), error(), queryClose(), resized() and terminate().
// Closing the report window unloads the report; an unloaded report runs terminate() and
// is not shown again: its owner creates a fresh instance from the template.
#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/row_source.h"

namespace platform {

class ReportWindow;

enum class ReportControlKind { Label, TextBox, Line };

// Label captions may hold these fields, replaced when the report is printed:
// "%i" the title, "%d" the date (short form, dd/mm/yyyy), "%T" the time (hh:mm:ss),
// "%p" the page number, "%P" the page count, "%%" a percent sign. A label whose caption
// is empty draws nothing, not even its border.
struct ReportControl {
  ReportControlKind kind = ReportControlKind::Label;
  QString name;        // design name, e.g. "Label5"
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  QString caption;     // labels
  QString dataField;   // text boxes: name of a field of the data source
  QString format;      // text boxes: number format (platform::Format) for numeric values
  int alignment = 0;   // 0 left, 1 right, 2 centred
  int borderStyle = 1; // 0 none (transparent for lines), 1 solid
  bool visible = true;
  bool canGrow = false;  // grows downwards when its text does not fit its width
  int paddingRight = 0;  // room kept free between its text and its right edge
  int markRoom = 0;      // room past its right edge a number's mark may take where its line
                         // cannot hold it (text_wrap.h); nothing else is drawn past the edge
  QString fontName = QStringLiteral("Arial");
  double fontSize = 8.25;
  bool bold = false;
  bool underline = false;
  QColor foreColor = Qt::black;
};

enum class ReportSectionKind { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };

class ReportSection {
 public:
  ReportSection() = default;
  ReportSection(ReportSectionKind kind, QString name, int height)
      : kind(kind), name(std::move(name)), height(height) {}

  ReportSectionKind kind = ReportSectionKind::Detail;
  QString name;
  int height = 0;
  bool visible = true;

  int controlCount() const { return static_cast<int>(controls_.size()); }
  // Control 1 .. controlCount(). A number out of range gives a detached control whose
  // settings go nowhere (as a failed setting has no effect).
  ReportControl& control(int number);
  const ReportControl& control(int number) const;
  bool hasControl(int number) const { return number >= 1 && number <= controlCount(); }
  ReportControl& add(ReportControl c);

 private:
  std::vector<ReportControl> controls_;
  ReportControl scratch_;
};

// Error numbers the report raises while it lays out its pages.
enum ReportError : int {
  kReportErrorTooWide = 8542,       // the report does not fit the width of the page
  kReportErrorFieldNotFound = 8524, // a shown text box names no field of the data source
};

class Report : public std::enable_shared_from_this<Report> {
 public:
  Report();
  virtual ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  QString caption;   // window caption
  QString title;     // shown by "%i"
  int reportWidth = 0;
  int leftMargin = 1440;
  int rightMargin = 1440;
  int topMargin = 1440;
  int bottomMargin = 1440;
  std::shared_ptr<const RowSource> dataSource;

  int sectionCount() const { return static_cast<int>(sections_.size()); }
  // Section 1 .. sectionCount(); out of range gives a detached section.
  ReportSection& section(int number);
  const ReportSection& section(int number) const;
  ReportSection& addSection(ReportSectionKind kind, const QString& name, int height);

  // Shows the report modal and returns when its window has been closed (or at once
  // when the report cannot be laid out: the error() event decides what is said). An
  // unloaded report is not shown.
  void showModal();
  bool isShown() const { return window_ != nullptr; }
  // Unloads the report: closes its window when it is shown, then runs terminate().
  void unload();
  bool isUnloaded() const { return unloaded_; }
  ReportWindow* window() const { return window_; }

  // Raises a report error: runs error(); when the handler leaves showError set, the
  // report's own message is shown. Returns after the handler.
  void raiseError(int number);

  // Events.
  virtual void initialize() {}
  virtual void error(int number, bool& showError) {}
  // The user closes the report window; setting cancel keeps it open.
  virtual void queryClose(bool& cancel) {}
  virtual void resized() {}
  virtual void terminate() {}

  // Called by the report window.
  bool requestClose();

 private:
  std::vector<ReportSection> sections_;
  ReportSection scratch_;
  void runTerminate();
  ReportWindow* window_ = nullptr;
  bool unloaded_ = false;
  bool inShow_ = false;
  bool terminated_ = false;
  friend class ReportWindow;
};

// Test hook for showModal(): instead of running the window's event loop, the window is
// built and shown, then handed to the hook. The hook looks at it, prints it, and closes
// it (ReportWindow::closeReport()); a window the hook leaves open is closed after it.
using ReportShowHook = std::function<void(Report&, ReportWindow&)>;
void setReportShowHook(ReportShowHook hook);

}  // namespace platform
