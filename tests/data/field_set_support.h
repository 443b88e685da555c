#pragma once
// A bare window holding the record's field set, configured as a test needs it: its own
// status bar, the table, a record taken for changing (a map of columns), the lists'
// switch and a day reload that only counts.
#include <QVariant>
#include <map>

#include "data/record_field_set.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "support/fixture.h"

namespace field_set_test {

namespace ui = platform::ui;

class PanouTest : public ui::Form {
 public:
  PanouTest() {
    Frame0 = ui::create<ui::Frame>(client(), "Frame0");
    ui::move(Frame0, 0, 0, 15000, 5292);
    StatusBar1 = ui::create<ui::StatusBar>(this, "StatusBar1");
    setStatusBar(StatusBar1);
    StatusBar1->addPanel(6000);
    StatusBar1->addPanel(4000);
    RecordFieldSet::Setari s;
    s.baraStare = [this] { return StatusBar1; };
    s.tabel = [this] { return tabel; };
    s.valoareRand = [this](int coloana) -> std::optional<QVariant> {
      if (!preluat) return std::nullopt;
      const auto it = rand.find(coloana);
      return it == rand.end() ? QVariant() : it->second;
    };
    s.listeActive = [this] { return expand_lista; };
    s.reincarcareZi = [this] { ++reincarcari; };
    Campuri = new RecordFieldSet(this, Frame0, s);
    Campuri->reasezare(ui::screenWidth());
  }
  QString indicatie() const { return StatusBar1->panelText(1); }
  QString paritate() const { return StatusBar1->panelText(2); }
  ui::TextBox* caseta(int i) const { return qobject_cast<ui::TextBox*>(Campuri->txtFields.at(i)); }
  ui::MultiLineTextBox* casetaMulti(int i) const {
    return qobject_cast<ui::MultiLineTextBox*>(Campuri->txtFields.at(i));
  }

  ui::Frame* Frame0;
  ui::StatusBar* StatusBar1;
  RecordFieldSet* Campuri;
  QString tabel = QStringLiteral("vanzari");
  bool preluat = false;  // a record is taken for changing
  std::map<int, QVariant> rand;
  bool expand_lista = true;
  int reincarcari = 0;
};

class FieldSetTest : public testing_support::SystemTest {
 protected:
  FieldSetTest() { ui::setScreenSizeForTests(QSize(1280, 1024)); }
  ~FieldSetTest() override {
    boxes.clearShown();
    ui::unload<PanouTest>();
    ui::processEvents();
    ui::setScreenSizeForTests(QSize());
  }
  PanouTest& open() {
    PanouTest& f = ui::form<PanouTest>();
    f.show();
    ui::activate(&f);
    return f;
  }
  static bool focusIn(QWidget* w) {
    return testing_support::waitUntil([w] { return w->hasFocus(); }, 2000);
  }
};

}  // namespace field_set_test
