/*
 * Keeps a list of window names in a dynamic property of one menu item: adding a name disables the
 * item, and removing the last one enables it.
 */
#include "app/utilities_menu.h"

#include "platform/ui/form.h"
#include "platform/ui/menu.h"

namespace {

constexpr char kFerestre[] = "ferestre_care_blocheaza";

platform::ui::MenuItem* meniu_utilitati() {
  platform::ui::MdiForm* main = platform::ui::mdiFrame();
  return main ? main->menuItem(QStringLiteral("xxxutilxxxw")) : nullptr;
}

}  // namespace

void dezactiveaza_utilitati(const QString& fereastra) {
  platform::ui::MenuItem* m = meniu_utilitati();
  if (m == nullptr) return;
  // Before the first call the property is unset and reads as an empty list.
  QStringList ferestre = m->property(kFerestre).toStringList();
  // Held once per name, so two openings need only one close.
  if (!ferestre.contains(fereastra)) ferestre << fereastra;
  m->setProperty(kFerestre, ferestre);
  m->setEnabled(false);
}

void reactiveaza_utilitati(const QString& fereastra) {
  platform::ui::MenuItem* m = meniu_utilitati();
  if (m == nullptr) return;
  QStringList ferestre = m->property(kFerestre).toStringList();
  ferestre.removeAll(fereastra);
  // The list read above is a copy; without this write the removal would be lost.
  m->setProperty(kFerestre, ferestre);
  if (ferestre.isEmpty()) m->setEnabled(true);
}

