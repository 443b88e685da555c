#pragma once
// A page of the program's help shown inside the program, for a desktop that has no viewer
// for it: a text browser window over the program's windows, titled with the page's title.
// Links within the page, and to other pages of the same folder, follow inside the window;
// links to the web go to the desktop. One help window at a time: asking again shows the
// page in the open window and brings it forward. Esc or the frame's button closes it.
//
//   if (!ui::openDocument(page)) ui::showHelpWindow(page, this);
#include <QString>

class QWidget;
class QTextBrowser;

namespace platform::ui {

// Shows the page; false, and no window, when the file cannot be read.
bool showHelpWindow(const QString& path, QWidget* owner = nullptr);
// The open help window and its browser, or nullptr.
QWidget* helpWindow();
QTextBrowser* helpBrowser();

}  // namespace platform::ui
