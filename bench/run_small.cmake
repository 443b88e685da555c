# Runs one benchmark at its small size for the test suite:
#   cmake -DBENCH=<program> "-DARGS=--size=N ..." -P run_small.cmake
# It fails when the benchmark ends with an error, prints no figure of its own (a time in ms
# on a line of its own summary, not only Google benchmark's table), prints a
# negative or undefined one (a measured step that failed), or a Google benchmark reports
# an error.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${BENCH}" ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}")
if(err)
  message("${err}")
endif()
get_filename_component(name "${BENCH}" NAME)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${name} ${ARGS} ended with ${rc}")
endif()
# The figure is the benchmark's own line (beside its floor); a Google benchmark's table
# (BM_… lines) is not that figure.
string(REGEX REPLACE "\nBM_[^\n]*" "" own "\n${out}")
if(NOT own MATCHES "[0-9]\\.[0-9]+ ms")
  message(FATAL_ERROR "${name} ${ARGS} printed no figure")
endif()
if(out MATCHES "-[0-9]+\\.[0-9]+ ms" OR out MATCHES "(nan|inf) ms")
  message(FATAL_ERROR "${name} ${ARGS} printed the figure of a step that failed")
endif()
if(out MATCHES "ERROR OCCURRED" OR err MATCHES "ERROR OCCURRED")
  message(FATAL_ERROR "${name} ${ARGS}: a benchmark reported an error")
endif()
