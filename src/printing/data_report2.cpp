/*
 * Builds a five-section report template in code and keeps the current copy in a function-local
 * static. instance() replaces that copy when it is missing or unloaded, so closing the window or
 * meeting a too-wide page leads to a fresh template on the next call. Sections and controls are
 * addressed by number, following the order of the add calls in the constructor, so inserting or
 * reordering one there shifts what the printing code fills in.
 */
#include "printing/data_report2.h"

#include "printing/data_report1.h"

using platform::ReportControl;
using platform::ReportControlKind;
using platform::ReportSectionKind;

namespace {
// Returns the pointer itself by reference, so instance() and release() can replace what it holds.
std::shared_ptr<DataReport2>& report2Ref() {
  static std::shared_ptr<DataReport2> instance;
  return instance;
}

ReportControl control(ReportControlKind kind, const QString& name, int left, int top, int width,
                      int height) {
  ReportControl c;
  c.kind = kind;
  c.name = name;
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  c.fontSize = 9;
  c.bold = true;
  // Rules start out drawn and text controls start without a border; a rule that must stay
  // invisible is reset to 0 afterwards.
  c.borderStyle = kind == ReportControlKind::Line ? 1 : 0;
  return c;
}

ReportControl label2(const QString& name, int left, int top, int width, int height,
                    const QString& caption, int alignment = 0) {
  ReportControl c = control(ReportControlKind::Label, name, left, top, width, height);
  c.caption = caption;
  c.alignment = alignment;
  return c;
}

ReportControl textBox2(const QString& name, int left, int width, int alignment) {
  ReportControl c = control(ReportControlKind::TextBox, name, left, 0, width, 285);
  c.alignment = alignment;
  return c;
}
}  // namespace

DataReport2::DataReport2() {
  caption = QStringLiteral("Printare...");
  // In twips: 8355 plus two margins of 1440 makes 11235, which fits the 11906 of upright A4.
  reportWidth = 8355;
  leftMargin = rightMargin = topMargin = bottomMargin = 1440;

  auto& header = addSection(ReportSectionKind::ReportHeader, QStringLiteral("Section4"), 1455);
  ReportControl title = label2(QStringLiteral("Label5"), 0, 432, 8208, 1020, QStringLiteral("%i"));
  title.canGrow = true;
  header.add(title);
  header.add(label2(QStringLiteral("Label7"), 1440, 0, 1440, 240, QStringLiteral("%d")));
  header.add(label2(QStringLiteral("Label6"), 0, 0, 1440, 240, QStringLiteral("%T")));

  auto& pageHeader = addSection(ReportSectionKind::PageHeader, QStringLiteral("Section2"), 285);
  const QColor grey(0x40, 0x40, 0x40);
  ReportControl agent = label2(QStringLiteral("Label1"), 0, 0, 2880, 285, QStringLiteral("Agent"));
  ReportControl value = label2(QStringLiteral("Label2"), 3168, 0, 2448, 285,
                              QStringLiteral("Valoare EURO tranzactii"), 1);
  ReportControl count =
      label2(QStringLiteral("Label3"), 5760, 0, 2304, 285, QStringLiteral("Numar tranzactii"), 1);
  // The colour is set before add, while the locals are what is being added.
  for (ReportControl* c : {&agent, &value, &count}) {
    c->foreColor = grey;
    pageHeader.add(*c);
  }
  ReportControl top = control(ReportControlKind::Line, QStringLiteral("Line1"), 0, 0, 8070, 0);
  top.borderStyle = 0;
  pageHeader.add(top);

  auto& detail = addSection(ReportSectionKind::Detail, QStringLiteral("Section1"), 288);
  ReportControl agentBox = textBox2(QStringLiteral("Text1_1"), 0, 2880, 0);
  agentBox.dataField = QStringLiteral("agent");
  // Bound to its field but hidden; the other two value boxes have no field until a print sets one.
  agentBox.visible = false;
  detail.add(agentBox);
  detail.add(textBox2(QStringLiteral("Text1"), 3168, 2448, 1));
  detail.add(textBox2(QStringLiteral("Text2"), 5760, 2304, 1));
  detail.add(control(ReportControlKind::Line, QStringLiteral("Line3"), 0, 0, 8064, 0));
  // Lies on the lower edge of the 288-high band, where the next row's Line3 falls at its 0.
  detail.add(control(ReportControlKind::Line, QStringLiteral("Line4"), 0, 288, 8064, 0));

  auto& pageFooter = addSection(ReportSectionKind::PageFooter, QStringLiteral("Section3"), 240);
  pageFooter.add(label2(QStringLiteral("Label8"), 0, 0, 1440, 240, QStringLiteral("%p")));

  auto& footer = addSection(ReportSectionKind::ReportFooter, QStringLiteral("Section5"), 432);
  footer.add(label2(QStringLiteral("Label25"), 0, 0, 2880, 285, QString()));
  footer.add(label2(QStringLiteral("Label26"), 3168, 0, 2448, 285, QString(), 1));
  footer.add(label2(QStringLiteral("Label27"), 5760, 0, 2304, 285, QString(), 1));
}

// The reference is good only until the report is unloaded and asked for again, or released: both
// drop the old object, so don't store it.
DataReport2& DataReport2::instance() {
  auto& ref = report2Ref();
  if (!ref || ref->isUnloaded()) {
    ref.reset(new DataReport2);
    ref->initialize();
  }
  return *ref;
}

bool DataReport2::exists() { return report2Ref() && !report2Ref()->isUnloaded(); }

void DataReport2::release() {
  auto& ref = report2Ref();
  if (ref) {
    // The extra owner keeps the object alive until unload() has returned, whatever happens to the
    // static pointer meanwhile.
    auto old = ref;
    old->unload();
    ref.reset();
  }
}

void DataReport2::DataReport_Error(int errorNumber, bool& showError) {
  showError = false;
  if (errorNumber == platform::kReportErrorTooWide) {
    // The column is looked up while the layout is still loaded; the message comes last and needs
    // only the text.
    const QString coloana = coloana_in_afara_paginii(*this);
    unload();
    mesaj_latime_tabel(coloana);
  }
}

void DataReport2::DataReport_QueryClose(bool& cancel) { unload(); }
