#pragma once
// The record detail window: one offer or request picked in the browser.
#include <map>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class Form7 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form7();

  // Value lists 0..12 (the fields of Form1's lists) and the agent (8) and agency (50) boxes.
  platform::ui::ListBox* List1[13];
  std::map<int, platform::ui::ComboBox*> Combo1;
};

// ---- Saving the record (detail_save.cpp) ----

// What the question of the save names, from the browser: the kind of the record (its
// offers view ticked) and the code and client of its grid's current row.
struct IntrebareSalvare {
  bool oferta = true;
  QString cod;
  QString client;
};
// "&Modificare" of a window holding the record's field set (Form7): the connection test,
// the account, the question, the checks with their messages and focus, both conversions,
// then the update of the record `id` of `tabel` (the one loaded, whatever the browser's grid
// shows now) with the code checked again inside the write and, for an offer, the pictures of
// `imagini` copied after its files before the commit and its other files deleted after it.
// True when the record was saved (the window then closes); false leaves it open with the
// user's values, nothing written and no file changed.
class PictureStrip;
bool salveaza_inregistrarea(platform::ui::Form& fereastra, PictureStrip* imagini, qlonglong id, const QString& tabel,
                            const IntrebareSalvare& intrebare);
