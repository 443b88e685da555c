#pragma once
// "A&jutor" of the main window, the offers window and the browser: the help page
// help/help.html of the program folder, in the desktop's viewer, or inside the program
// when the desktop has no viewer for it. A missing page brings no message.
class QWidget;

void deschide_ajutor(QWidget* fereastra);
