// The search bar of the browser: the table choice, the search, its cancellation and the
// close mode. The search does not read the criteria yet: it shows the records of the
// current view (offers or requests; not transacted, transacted or cancelled).
#include "browser/browser_window.h"
#include "data/location.h"
#include "data/lookup_lists.h"
#include "data/program_state.h"
#include "data/sort_order.h"
#include "platform/msgbox.h"

// ---- Table choice ----

void Form2::Option1_Click() { alegere_tabel(QStringLiteral("vanzari")); }

void Form2::Option2_Click() { alegere_tabel(QStringLiteral("cumparari")); }

// The table of the next search and of the matching fields; no search starts and grid 1
// keeps its records, hidden.
void Form2::alegere_tabel(const QString& tabel) {
  xcor->setEnabled(false);
  xcor->setItemChecked(false);
  xdet->setEnabled(false);
  xdet->setItemChecked(false);
  List1->setVisible(false);
  Label4->setVisible(false);
  Frame4->setVisible(false);
  tabel_nume = tabel;
  TDBGrid1->setVisible(false);
  TDBGrid2->setVisible(false);
  incarca_campuri_tranzactie(tabel_nume, List1);
  setCaption(QStringLiteral("Raport cãutãri si corelatii"));
}

// ---- Search ----

void Form2::Command1_Click() {
  if (!conexiune_stabilita()) return;
  if (!Frame3->isVisibleTo(this)) {
    platform::MsgBox(QStringLiteral("In modul de vizualizare detaliatã nu se poate efectua operatia de cãutare!"),
                     platform::vbCritical, QStringLiteral("STOP"));
    return;
  }
  // Every search starts from the criteria state.
  xxxxxxrap_Click();
  cauta_inreg();
  afis_sta_1();
}

void Form2::cauta_inreg() {
  if (tabel_nume.isEmpty()) return;
  tabel_nume = Option7->value() ? QStringLiteral("vanzari") : QStringLiteral("cumparari");
  Label4->setVisible(false);
  Frame4->setVisible(false);
  TDBGrid1->setVisible(false);
  TDBGrid2->setVisible(false);
  // The state of the view is the whole condition for now.
  my_sql = QStringLiteral("select * from ") + tabel_nume + QStringLiteral(" where tranzactionare = '") +
           (Option10->value() ? QStringLiteral("NU") : QStringLiteral("DA")) + QStringLiteral("' and anulare = '") +
           (xxxanulate->isItemChecked() ? QStringLiteral("DA") : QStringLiteral("NU")) + QStringLiteral("'");
  QString ordine;
  if (!coloana_sortare_1.isEmpty()) {
    ordine = QStringLiteral(" order by [") + coloana_sortare_1 + QStringLiteral("] ") + var_sortare;
  } else if (const std::optional<QString> o = ordine_sortare(); o && !o->isEmpty()) {
    ordine = QStringLiteral(" order by ") + *o;
  }
  Data1->setDatabaseName(cale_baza_date);
  Data1->setConnect(kConectareDao);
  Data1->setRecordSource(my_sql + ordine);
  if (!Data1->refresh()) {
    platform::MsgBox(QStringLiteral("Cãutarea nu a putut fi efectuatã: ") + Data1->lastError().description,
                     platform::vbCritical, QStringLiteral("STOP"));
    return;
  }
  autofit_tabel();
  pune_bmp_in_header(TDBGrid1);
  const bool gasite = Data1->recordset().recordCount() > 0;
  for (auto* m : {xcor, xpre2, xdet, xprintcompl}) m->setEnabled(gasite);
  if (Option9->value()) {
    xcor->setEnabled(false);
    xcor->setItemChecked(false);
  }
  TDBGrid1->setCaption(Option7->value() ? QStringLiteral("Oferte imobile") : QStringLiteral("Cereri imobile"));
  xxutlxxx->setVisible(gasite);
  if (!gasite) {
    xxutilv->setVisible(false);
    xxutilc->setVisible(false);
  }
  TDBGrid1->setVisible(true);
  Form_Resize();
}

void Form2::afis_sta_1() {
  afish_status1();
  if (Data1->recordset().isOpen())
    StatusBar1->setPanelText(1, StatusBar1->panelText(1) + QStringLiteral(": ") +
                                    QString::number(Data1->recordset().recordCount()));
}

// ---- Cancel and close ----

void Form2::Command2_Click() {
  sari_aranjare = false;
  xxxpotritranzqq->setVisible(false);
  xxxcautarexxx3->setVisible(true);
  asxToolbar2->button(1)->setVisible(true);
  asxToolbar2->button(2)->setVisible(false);
  Frame5->setVisible(false);
  Frame7->setVisible(false);
  xxutlxxx->setVisible(false);
  test_user1();
  StatusBar1->setPanelText(2, QString());
  afish_status1();
  for (auto& [i, box] : Check1)
    if (box->value() == 1) box->setValue(0);
  List2->setCurrentRow(-1);
  List2->setEnabled(false);
  List1->setVisible(false);
  Label4->setVisible(false);
  Check2->setValue(0);
  Check3->setValue(0);
  for (auto* m : {xcor, xpre2, xdet, xprintcompl}) m->setEnabled(false);
  xcor->setItemChecked(false);
  xdet->setItemChecked(false);
  xxutilv->setVisible(false);
  xxutilc->setVisible(false);
  TDBGrid1->setVisible(false);
  TDBGrid2->setVisible(false);
  StatusBar1->setVisible(true);
  Frame3->setVisible(true);
  repaint();
}

void Form2::Option5_Click() {
  setCaption(QString());
  hide();
  Option1->setValue(false);
  Option2->setValue(false);
  Command2_Click();
  Option5->setValue(false);
  Check2->setValue(0);
  Option4->setValue(true);
  Frame3->setVisible(false);
  TDBGrid1->setVisible(false);
  TDBGrid2->setVisible(false);
}
