# Runs a Qt Test program and lets it pass only when it exits with 0 after reporting its totals with
# no failure. A program that ends early, by exit(0) in the middle of a test function say, reports
# no totals, and its status alone would pass it.
#   cmake -P RequireTotals.cmake PROGRAM [ARGUMENT ...]
set(command)
foreach(i RANGE 3 ${CMAKE_ARGC})
  if(i LESS CMAKE_ARGC)
    list(APPEND command "${CMAKE_ARGV${i}}")
  endif()
endforeach()
execute_process(COMMAND ${command} OUTPUT_VARIABLE output ERROR_VARIABLE output
                RESULT_VARIABLE status)
message(NOTICE "${output}")
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${CMAKE_ARGV3} ended with ${status}")
endif()
if(NOT output MATCHES "Totals: [0-9]+ passed, 0 failed")
  message(FATAL_ERROR "${CMAKE_ARGV3} ended without its totals")
endif()
