#pragma once
// The browser as the criteria tests open it: inside a main window, maximised, active; its
// value lists filled as the first login fills them; everything unloaded afterwards.
#include <QStringList>

#include "browser/browser_window.h"
#include "data/field_list_window.h"
#include "offers/offers_window.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"

namespace criteria_test {

class Frame : public platform::ui::MdiForm {};

inline void umple(platform::ui::ListBox* l, const QStringList& items) {
  l->clear();
  for (const QString& s : items) l->addItem(s);
}

inline Form2& deschide_browser() {
  namespace ui = platform::ui;
  ui::form<Frame>().show();
  Form2& f = ui::form<Form2>();
  f.setState(ui::vbMaximized);
  f.show();
  ui::activate(&f);
  return f;
}

// The question of a search without criteria, for the view the selectors show.
inline QString intrebare_fara_criterii(const Form2& f) {
  return QString::fromUtf8("Nu existã nici un criteriu de cãutare selectat!\r\nDoriti afisarea tuturor ") +
         (f.Option7->value() ? "ofertelor " : "cererilor ") +
         (f.Option10->value() ? "netranzactionate" : "tranzactionate") + (f.Check5->value() == 1 ? " anulate" : "") +
         "?";
}

inline void inchide_ferestrele() {
  namespace ui = platform::ui;
  (void)ui::unload<Form1>();
  (void)ui::unload<Form5>();  // a search's column set may still be on its way through it
  (void)ui::unload<Form2>();
  (void)ui::unload<Frame>();
  ui::processEvents();
}

}  // namespace criteria_test
