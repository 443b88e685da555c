# Collects the sources of one or more folders (recursively, picking up new files on rebuild).
function(tarvexa_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.qrc")
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# The Qt and standard headers that nearly every file includes, parsed once per build into a
# precompiled header: tx_platform's, which tx_system and the small programs reuse, and the
# test support's (the same with GoogleTest), which every test program and benchmark reuses.
# CMake adds -Winvalid-pch: a file that could not use it says so.
set(TX_PRECOMPILED_HEADERS
  <algorithm> <functional> <map> <memory> <optional> <string> <vector>
  <QString> <QStringList> <QVariant> <QList> <QHash> <QDate> <QDateTime> <QFile> <QDir>
  <QFileInfo> <QRegularExpression> <QPointer> <QTimer> <QImage> <QPixmap> <QPainter> <QFont>
  <QKeyEvent> <QMouseEvent> <QApplication> <QWidget> <QMainWindow> <QMdiSubWindow> <QLabel>
  <QLineEdit> <QPushButton> <QCheckBox> <QComboBox> <QDateEdit> <QTableView> <QHeaderView>)
