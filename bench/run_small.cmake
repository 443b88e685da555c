# Runs one benchmark at its small size for the test suite:
#   cmake -DBENCH=<program> "-DARGS=--size=N ..." -P run_small.cmake
# It fails when the benchmark ends with an error, prints no figure of its own (a time in ms
# on a line of its own summary), prints a negative or undefined one (a measured step that
# failed), or a Google benchmark reports an error.
#
# Google benchmark's results are asked for in CSV, a line a benchmark where a time never
# reads "<n> ms" ("open+query",85,0.56,0.19,ms,...; an error: "open+query",,,,,,,,true,"why"):
# a figure in the output is then the benchmark's own, whatever its Google benchmarks are
# named (their table in the console's form would stand in for a figure the benchmark no
# longer prints). The other benchmarks ignore the flag.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${BENCH}" ${args} --benchmark_format=csv
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}")
if(err)
  message("${err}")
endif()
get_filename_component(name "${BENCH}" NAME)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${name} ${ARGS} ended with ${rc}")
endif()
if(NOT out MATCHES "[0-9]\\.[0-9]+ ms")
  message(FATAL_ERROR "${name} ${ARGS} printed no figure")
endif()
if(out MATCHES "-[0-9]+\\.[0-9]+ ms" OR out MATCHES "(nan|inf) ms")
  message(FATAL_ERROR "${name} ${ARGS} printed the figure of a step that failed")
endif()
if(out MATCHES ",true,\"" OR out MATCHES "ERROR OCCURRED" OR err MATCHES "ERROR OCCURRED")
  message(FATAL_ERROR "${name} ${ARGS}: a benchmark reported an error")
endif()
