#pragma once
#include <QScopedValueRollback>
#include <QSignalBlocker>
// The offers/requests window on the sample day with an administrator logged in and the
// panel's pick-lists filled, for the tests of "Adãugare" and "Modificare".
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include "data/field_list_window.h"
#include "data/program_state.h"
#include "data/record_field_set.h"
#include "offers/offers_window.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "rates/rates_window.h"
#include "support/dialog_script.h"
#include "support/fixture.h"

namespace record_operations_test {

namespace ui = platform::ui;

// The main window as the rates window reaches it: its "&Utilitãti" menu.
class TestFrame : public ui::MdiForm {
 public:
  TestFrame() { addMenu(QStringLiteral("xxxutilxxxw"), QString::fromUtf8("&Utilitãti")); }
};

// The panel's pick-lists filled as a login fills them.
inline void fillPanelLists(Form1& f) {
  const std::map<int, QStringList> items = {
      {0, {"<ORICE>", "BUCURESTI", "ILFOV"}},      {1, {"<ORICE>", "BUCURESTI", "OTOPENI"}},
      {2, {"INTRAVILAN"}},                           {3, {"<ORICE>", "TITAN", "MILITARI"}},
      {4, {"<ORICE>", "BRAILEI"}},                   {5, {"<ORICE>", "APARTAMENT", "GARSONIERA"}},
      {6, {"<ORICE>", "I"}},                         {7, {"<ORICE>", "DECOMANDAT"}},
      {8, {"<ORICE>", "1", "2", "3"}},               {9, {"<ORICE>", "VANZARE", "INCHIRIERE"}},
      {10, {"COMERCIAL"}},                           {11, {"<ORICE>", "APA", "GAZ"}},
      {12, {"<ORICE>", "ZIAR"}}};
  for (const auto& [i, l] : items) {
    f.List1[i]->clear();
    for (const QString& s : l) f.List1[i]->addItem(s);
  }
  for (int i : {8, 50}) {
    f.Combo1[i]->clear();
    f.Combo1[i]->addItem(i == 8 ? "POPESCU" : "AGENTIA NORD");
  }
}

class RecordOperationsTest : public testing_support::SystemTest {
 protected:
  RecordOperationsTest() {
    utilizator_curent = "admin";
    cale_imagini = folder.path() + "/imagini/";
    ui::setScreenSizeForTests(QSize(1280, 1024));
  }
  ~RecordOperationsTest() override {
    boxes.clearShown();
    for (const char* n : {"Form4", "Form5", "Form1"})
      for (ui::Form* f : ui::loadedForms())
        if (QLatin1String(f->metaObject()->className()) == QLatin1String(n)) f->unload();
    ui::unload<TestFrame>();
    ui::processEvents();
    ui::setScreenSizeForTests(QSize());
  }

  // Form1 in entry mode on the sample day of `table`, its lists filled as a login fills them.
  Form1& open(const QString& table = "vanzari") {
    ui::form<TestFrame>().show();
    Form1& f = ui::form<Form1>();
    EXPECT_TRUE(testing_support::waitForFieldListSave());
    tabel_intrare_date = table;
    f.DTPicker1->setValue(testing_support::sampleDay());
    f.show();
    f.intrari_datex();
    fillPanelLists(f);
    ui::activate(&f);
    return f;
  }

  static void tick(Form1& f, int list, const QString& item) {
    // A tick set as a loaded record sets it, without the rules of a user's click.
    const QScopedValueRollback<bool> liniste(f.expand_lista, false);
    for (int i = 0; i < f.List1[list]->listCount(); ++i)
      if (f.List1[list]->list(i) == item) f.List1[list]->setChecked(i, true);
  }
  static void setText(Form1& f, int box, const QString& text) { RecordFieldSet::setText(f.Campuri->txtFields.at(box), text); }
  // An amount put into a box its chooser keeps locked and empty without a currency, as
  // only a fault of the chooser's rules would let it in.
  static void setLockedText(Form1& f, int box, const QString& text) {
    auto* caseta = static_cast<ui::TextBox*>(f.Campuri->txtFields.at(box));
    const QSignalBlocker fara_reguli(caseta);
    caseta->setReadOnly(false);
    caseta->setText(text);
  }
  static QString text(Form1& f, int box) { return RecordFieldSet::text(f.Campuri->txtFields.at(box)); }
  // The smallest panel an add accepts: the option "VANZARE".
  static void minimal(Form1& f) { tick(f, 9, "VANZARE"); }

  int count(const QString& table) const {
    return testing_support::scalar(folder, "select count(*) from " + table).toInt();
  }
  QVariant value(const QString& sql, const QVariantList& params = {}) const {
    return testing_support::scalar(folder, sql, params);
  }
  QStringList pictureFiles() const { return QDir(cale_imagini).entryList(QDir::Files, QDir::Name); }
  QString picture(const QString& name, const char* format = "BMP") {
    QDir(folder.path()).mkpath("poze");
    const QString path = folder.path() + "/poze/" + name;
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    EXPECT_TRUE(img.save(path, format));
    return path;
  }
  static QWidget* focused() { return QApplication::focusWidget(); }

  testing_support::DialogScript dialogs;
};

}  // namespace record_operations_test
