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
# precompiled header: tx_platform's, which tx_system and the small programs reuse; the test
# support's (the same with GoogleTest), which every test program reuses; the benchmarks' own.
# Each is made with the flags of the files that use it (the build type's, the tests' -O1
# with line tables, tests/CMakeLists.txt): GCC refuses a header made without debug
# information in a compile that makes some, and may crash on one made at another
# optimisation level. CMake adds -Winvalid-pch: a file that could not use it says so.
set(TX_PRECOMPILED_HEADERS
  <algorithm> <functional> <map> <memory> <optional> <string> <vector>
  <QString> <QStringList> <QVariant> <QList> <QHash> <QDate> <QDateTime> <QFile> <QDir>
  <QFileInfo> <QRegularExpression> <QPointer> <QTimer> <QImage> <QPixmap> <QPainter> <QFont>
  <QKeyEvent> <QMouseEvent> <QApplication> <QWidget> <QMainWindow> <QMdiSubWindow> <QLabel>
  <QLineEdit> <QPushButton> <QCheckBox> <QComboBox> <QDateEdit> <QTableView> <QHeaderView>)

# Compiles a target's .cpp files in batches: a file written in the build folder includes up
# to TX_BATCH_SIZE files of one folder (SIZE n: up to n), so that the templates and inline
# code they share (Qt's, GoogleTest's, the platform's) are compiled once per batch, not once
# per file. The test programs' batches are of TX_TEST_BATCH_SIZE files (tests/CMakeLists.txt):
# their files share more (GoogleTest, the fixture, the screen checks), and two batches of four
# test files took half as long again as one batch of eight (not so under the sanitizers). A
# batch names its files relative to `base`, a folder on the target's include path, so that
# the compiler cache finds it from any clone. The files stay in the target marked as not
# compiled (AUTOMOC and the tools that read a target's sources still see them), and a file's
# own compile definitions go to its batch. A batch is one translation unit: a name in a
# file's unnamed namespace must be unique within its batch's folder, and so must the name of
# a file's own free function (an overload from another file of the batch would be chosen
# without a word: data_report1's label1, data_report2's label2), and as a file included
# into a batch is a header to the compiler, its warning about unnamed-namespace types in
# headers is off for the target. Files named in ALONE are compiled by themselves: a library's
# main() stays an object of its own, which a program that has its own main() never pulls.
set(TX_BATCH_SIZE 4 CACHE STRING "Source files of one folder compiled together in one batch")
# Under the sanitizers (TX_SANITIZE) a test file costs as much in a batch of eight as in one
# of four, and the batch took 1.5 GB: there they stay four to a batch.
if(TX_SANITIZE)
  set(TX_TEST_BATCH_SIZE 4 CACHE STRING "Test files of one folder compiled together in one batch")
else()
  set(TX_TEST_BATCH_SIZE 8 CACHE STRING "Test files of one folder compiled together in one batch")
endif()
function(tarvexa_batches target base)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SIZE" "ALONE")
  set(size ${TX_BATCH_SIZE})
  if(arg_SIZE)
    set(size ${arg_SIZE})
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(arg_ALONE)
    list(REMOVE_ITEM sources ${arg_ALONE})
  endif()
  list(SORT sources)
  set(folders)
  foreach(src IN LISTS sources)
    get_filename_component(folder ${src} DIRECTORY)
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(batches)
  foreach(folder IN LISTS folders)
    file(RELATIVE_PATH tag ${base} ${folder})
    string(REPLACE "/" "_" tag "${tag}")
    set(content "")
    set(defs)
    set(count 0)
    set(index 0)
    set(inFolder)
    foreach(src IN LISTS sources)
      get_filename_component(dir ${src} DIRECTORY)
      if(dir STREQUAL folder)
        list(APPEND inFolder ${src})
      endif()
    endforeach()
    list(LENGTH inFolder total)
    set(seen 0)
    foreach(src IN LISTS inFolder)
      file(RELATIVE_PATH rel ${base} ${src})
      string(APPEND content "#include \"${rel}\"\n")
      get_source_file_property(own ${src} COMPILE_DEFINITIONS)
      if(own)
        list(APPEND defs ${own})
      endif()
      math(EXPR count "${count} + 1")
      math(EXPR seen "${seen} + 1")
      if(count EQUAL size OR seen EQUAL total)
        set(batch ${CMAKE_CURRENT_BINARY_DIR}/batches/${target}/${tag}_${index}.cpp)
        file(CONFIGURE OUTPUT ${batch} CONTENT "${content}" @ONLY)
        if(defs)
          set_source_files_properties(${batch} PROPERTIES COMPILE_DEFINITIONS "${defs}")
        endif()
        list(APPEND batches ${batch})
        set(content "")
        set(defs)
        set(count 0)
        math(EXPR index "${index} + 1")
      endif()
    endforeach()
  endforeach()
  set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# AUTOMOC compiles the Qt code it generates for a target in one file of its own
# (<target>_autogen/mocs_compilation.cpp). The test code and the benchmarks declare no Qt
# object, so theirs is empty: it is compiled without the precompiled header, whose loading
# alone took that empty file seconds (a Q_OBJECT added there still gets its code, compiled
# without it).
function(tarvexa_moc_without_pch target)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
