/*
 * Tries two viewers in order: the program's own window opens only when openDocument reports
 * failure.
 */
#include "data/help_page.h"

#include "platform/program_folder.h"
#include "platform/ui/help_window.h"
#include "platform/ui/shell.h"

void deschide_ajutor(QWidget* fereastra) {
  const QString pagina = platform::programPath(QStringLiteral("\\help\\help.html"));
  if (!platform::ui::openDocument(pagina)) platform::ui::showHelpWindow(pagina, fereastra);
}
