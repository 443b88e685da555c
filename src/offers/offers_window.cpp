// Form1: construction, the window's Load and Unload, the modes.
#include "offers/offers_window.h"

#include <QDate>

#include "app/main_window.h"
#include "data/location.h"
#include "data/program_state.h"
#include "platform/db/sql_literal.h"
#include "platform/msgbox.h"

using namespace platform::ui;

Form1::Form1() {
  setCaption(QStringLiteral("Oferte"));
  creeaza_date();
  creeaza_meniuri();
  creeaza_panou();
  creeaza_tabel();
  creeaza_bare();
}

void Form1::creeaza_date() {
  Data1 = new platform::db::DataControl(this);
  Data1->setObjectName("Data1");
  Data2 = new platform::db::DataControl(this);
  Data2->setObjectName("Data2");
  Data3 = new platform::db::DataControl(this);
  Data3->setObjectName("Data3");
  Data4 = new platform::db::DataControl(this);
  Data4->setObjectName("Data4");
  Data5bis = new platform::db::DataControl(this);
  Data5bis->setObjectName("Data5bis");
}

// ---- Window events ----

void Form1::Form_Load() {
  if (test_conexiune() == QLatin1String("-2147467259")) {
    platform::MsgBox(QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!"), platform::vbCritical,
                     QStringLiteral("Eroare de conectare"));
    return;
  }
  for (MenuItem* m : {xinchide, xxxhelpy, xintrari, xUtilitati, xxxop_spw2k, xacc, xxxcampuri_pred})
    m->setVisible(false);
  setUp_ = true;
}

void Form1::Form_Unload(int&) {
  if (MDIForm1* m = MDIForm1::loaded()) {
    m->Option1->setValue(false);
    m->Option2->setValue(false);
    m->Option3->setValue(false);
  }
}

// ---- Modes ----

void Form1::intrari_datex() {
  // Entry mode on the day's records of the current table.
  Data4->setDatabaseName(cale_baza_date);
  Data4->setConnect(kConectareDao);
  if (!tabel_intrare_date.isEmpty()) {
    const QDate day = DTPicker1->value().value_or(QDate::currentDate());
    Data4->setRecordSource(QStringLiteral("select * from ") + tabel_intrare_date +
                           QStringLiteral(" where data = ") + platform::db::sqlDate(day) +
                           QStringLiteral(" order by id desc"));
    Data4->refresh();
  }
  Frame0->setVisible(true);
  xintrari->setVisible(false);
}
