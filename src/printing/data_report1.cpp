/*
 * Lays out a printed table of twenty columns as a report of five sections and manages its one
 * shared instance. The constructor builds the whole design; instance() creates and initializes the
 * report when there is none or the last was unloaded, and release() unloads it. When the engine
 * reports that the page is too narrow, the error handler looks for the first heading that does not
 * fit, unloads the report and names that column in a message.
 */
#include "printing/data_report1.h"

#include "platform/msgbox.h"
#include "platform/report/report_engine.h"

using platform::ReportControl;
using platform::ReportControlKind;
using platform::ReportSectionKind;

namespace {
std::shared_ptr<DataReport1>& report1Ref() {
  static std::shared_ptr<DataReport1> instance;
  return instance;
}

// Labels come out bold and without a border; callers change what differs on the returned copy
// before adding it to a section.
ReportControl label1(const QString& name, int left, int top, int width, int height,
                    const QString& caption, double size) {
  ReportControl c;
  c.kind = ReportControlKind::Label;
  c.name = name;
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  c.caption = caption;
  c.fontSize = size;
  c.bold = true;
  c.borderStyle = 0;
  return c;
}

// Every box starts hidden, 288 high like the detail section, and bound to the field `id`, so a
// column shows nothing until its box is made visible.
ReportControl textBox1(const QString& name, int left, int width) {
  ReportControl c;
  c.kind = ReportControlKind::TextBox;
  c.name = name;
  c.left = left;
  c.top = 0;
  c.width = width;
  c.height = 288;
  c.dataField = QStringLiteral("id");
  c.fontSize = 7.5;
  c.bold = true;
  c.borderStyle = 1;
  c.visible = false;
  c.canGrow = true;
  return c;
}

// A height of 0 makes a horizontal rule and a width of 0 a vertical one.
ReportControl line(const QString& name, int left, int top, int width, int height, bool visible,
                   int borderStyle) {
  ReportControl c;
  c.kind = ReportControlKind::Line;
  c.name = name;
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  c.visible = visible;
  c.borderStyle = borderStyle;
  return c;
}

// Design lefts of the twenty column slots.
constexpr int kSlotLefts[20] = {144,  432,  864,  1296, 1728, 2160, 2448, 3024, 3456, 3888,
                                4320, 4752, 5184, 5616, 6048, 6480, 6768, 7056, 7344, 7488};
}  // namespace

DataReport1::DataReport1() {
  reportWidth = 7920;
  leftMargin = rightMargin = topMargin = bottomMargin = 1440;

  // 1: report header.
  auto& header = addSection(ReportSectionKind::ReportHeader, QStringLiteral("Section4"), 1446);
  ReportControl title = label1(QStringLiteral("Label5"), 0, 288, 7632, 1149, QStringLiteral("%i"), 9);
  title.underline = true;
  title.canGrow = true;
  header.add(title);
  ReportControl date = label1(QStringLiteral("Label7"), 1440, 0, 1440, 240, QStringLiteral("%d"), 9);
  date.canGrow = true;
  header.add(date);
  ReportControl time = label1(QStringLiteral("Label6"), 0, 0, 1440, 240, QStringLiteral("%T"), 9);
  time.canGrow = true;
  header.add(time);

  // 2: page header.
  auto& pageHeader = addSection(ReportSectionKind::PageHeader, QStringLiteral("Section2"), 294);
  const QStringList headingNames = {
      QStringLiteral("Label1"),  QStringLiteral("Label2"),  QStringLiteral("Label3"),
      QStringLiteral("Label4"),  QStringLiteral("Label9"),  QStringLiteral("Label10"),
      QStringLiteral("Label11"), QStringLiteral("Label12"), QStringLiteral("Label13"),
      QStringLiteral("Label14"), QStringLiteral("Label15"), QStringLiteral("Label16"),
      QStringLiteral("Label17"), QStringLiteral("Label18"), QStringLiteral("Label19"),
      QStringLiteral("Label20"), QStringLiteral("Label21"), QStringLiteral("Label22"),
      QStringLiteral("Label23"), QStringLiteral("Label24")};
  for (int k = 0; k < 20; ++k) {
    // Heading k shares kSlotLefts[k] with the detail box of the same column, so the two must be
    // moved together. The caption starts empty, and coloana_in_afara_paginii() passes over
    // headings left that way.
    ReportControl h = label1(headingNames[k], kSlotLefts[k], 0, 100, 288, QString(), 7.5);
    h.borderStyle = 1;
    h.canGrow = true;
    h.foreColor = QColor(0x40, 0x40, 0x40);
    pageHeader.add(h);
  }
  pageHeader.add(line(QStringLiteral("Line1"), 0, 0, 7920, 0, true, 1));
  pageHeader.add(line(QStringLiteral("Line2"), 0, 288, 7920, 0, true, 1));
  pageHeader.add(line(QStringLiteral("Line5"), kSlotLefts[0] + 144, 0, 0, 288, false, 1));
  // Line5 belongs to slot 0 and Line7 to Line25 to slots 1 to 19, hence k - 6. Line7 stands at 432
  // + 144 = 576.
  for (int k = 7; k <= 25; ++k) {
    pageHeader.add(line(QStringLiteral("Line%1").arg(k), kSlotLefts[k - 6] + 144, 0, 0, 288, false, 1));
  }
  pageHeader.add(line(QStringLiteral("Line45"), 0, 0, 0, 288, true, 0));

  // 3: detail.
  auto& detail = addSection(ReportSectionKind::Detail, QStringLiteral("Section1"), 288);
  for (int k = 0; k < 20; ++k) {
    // The names run one behind the count of columns: the first box is Text1_1, the second Text1
    // and the twentieth Text19.
    const QString name = k == 0 ? QStringLiteral("Text1_1") : QStringLiteral("Text%1").arg(k);
    ReportControl v = textBox1(name, kSlotLefts[k], 100);
    // The last three columns, Text17 to Text19, group thousands: 12345 is shown as 12,345.
    if (k >= 17) v.format = QStringLiteral("#,##0");
    detail.add(v);
  }
  detail.add(line(QStringLiteral("Line3"), 0, 0, 7920, 0, false, 1));
  detail.add(line(QStringLiteral("Line4"), 0, 288, 7920, 0, true, 1));
  detail.add(line(QStringLiteral("Line6"), kSlotLefts[0] + 144, 0, 0, 288, false, 1));
  // The same separators as in the page header under the next names: Line26 to Line44 for slots 1
  // to 19, hence k - 25. Line26 also stands at 576, in line with Line7 above it.
  for (int k = 26; k <= 44; ++k) {
    detail.add(line(QStringLiteral("Line%1").arg(k), kSlotLefts[k - 25] + 144, 0, 0, 288, false, 1));
  }
  detail.add(line(QStringLiteral("Line46"), 0, 0, 0, 288, true, 0));
  ReportControl spare = textBox1(QStringLiteral("Text20"), 7632, 144);
  spare.alignment = 1;
  spare.format = QStringLiteral("#,##0");
  spare.canGrow = false;
  detail.add(spare);

  // 4: page footer.
  auto& pageFooter = addSection(ReportSectionKind::PageFooter, QStringLiteral("Section3"), 534);
  pageFooter.add(label1(QStringLiteral("Label8"), 0, 288, 1440, 240, QStringLiteral("%p"), 9));

  // 5: report footer.
  auto& footer = addSection(ReportSectionKind::ReportFooter, QStringLiteral("Section5"), 432);
  const QString total = QString::fromUtf8("Valoare totalã tranzactii");
  const int footerLefts[3] = {0, 3168, 5904};
  const int footerWidths[3] = {2160, 2160, 1728};
  for (int k = 0; k < 3; ++k) {
    // Gives Label25 to Label27, all with the same caption and hidden at first.
    ReportControl f = label1(QStringLiteral("Label%1").arg(25 + k), footerLefts[k], 0,
                            footerWidths[k], 285, total, 7.5);
    f.visible = false;
    footer.add(f);
  }
}

DataReport1& DataReport1::instance() {
  auto& ref = report1Ref();
  if (!ref || ref->isUnloaded()) {
    // The object is stored before initialize() runs, so code called from there already finds it in
    // report1Ref().
    ref.reset(new DataReport1);
    ref->initialize();
  }
  return *ref;
}

bool DataReport1::exists() { return report1Ref() && !report1Ref()->isUnloaded(); }

void DataReport1::release() {
  auto& ref = report1Ref();
  if (ref) {
    // The copy keeps the report alive while unload() runs. DataReport_Terminate() can clear the
    // shared reference, and without the copy that could destroy the object in the middle of its
    // own call.
    auto old = ref;
    old->unload();
    ref.reset();
  }
}

void DataReport1::DataReport_Initialize() { caption = QStringLiteral("Printare..."); }

void DataReport1::DataReport_Error(int errorNumber, bool& showError) {
  showError = false;
  if (errorNumber == platform::kReportErrorTooWide) {
    // The caption is fetched before unload(), while the report still has its layout, and kept as a
    // string of its own for the message afterwards.
    const QString coloana = coloana_in_afara_paginii(*this);
    unload();
    mesaj_latime_tabel(coloana);
  }
}

void DataReport1::DataReport_QueryClose(bool& cancel) { unload(); }

void DataReport1::DataReport_Resize() {}

void DataReport1::DataReport_Terminate() {
  dataSource.reset();
  auto& ref = report1Ref();
  if (ref.get() == this) ref.reset();
  unload();
}

QString coloana_in_afara_paginii(const platform::Report& raport) {
  const int pagina = platform::printableWidth(raport, platform::reportPageLayout());
  // Sections and controls count from 1, and 2 is the page header only because the constructor adds
  // it second.
  const platform::ReportSection& antet = raport.section(2);
  const platform::ReportControl* prima = nullptr;
  for (int k = 1; k <= antet.controlCount(); ++k) {
    const platform::ReportControl& c = antet.control(k);
    // A heading that ends exactly at the page edge still fits. On a page 7000 wide, one at 6768
    // with width 300 ends at 7068 and is too far right.
    if (c.kind != ReportControlKind::Label || !c.visible || c.caption.isEmpty() || c.left + c.width <= pagina)
      continue;
    // Controls need not be stored from left to right, so the smallest left wins: of two headings
    // over the edge, at 6768 and 7056, the first is named.
    if (!prima || c.left < prima->left) prima = &c;
  }
  return prima ? prima->caption : QString();
}

void mesaj_latime_tabel(const QString& coloana) {
  QString mesaj = QString::fromUtf8("Lãtimea tabelului depãseste pagina de printare! Ajusteazã lãtimea coloanelor!");
  // With no column found the caption is empty, and the message keeps only its general sentence.
  if (!coloana.isEmpty())
    mesaj += QStringLiteral("\r\n") + QString::fromUtf8("Coloana '") + coloana + QString::fromUtf8("' nu încape în paginã!");
  platform::MsgBox(mesaj, platform::vbCritical, QStringLiteral("STOP"));
}
