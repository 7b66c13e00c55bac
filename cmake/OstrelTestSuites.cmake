# Registers a GoogleTest program with CTest a test suite at a time: each suite becomes one CTest
# test that runs the suite's cases in one process, named <prefix><suite>, or a few tests
# (<prefix><suite>/1, /2...) when it has more than CASES_PER_TEST cases. Starting a sanitized test
# program costs far more than most of its cases, so a test per suite instead of a test per case
# saves most of a run's time, while failures still name their suite (and the output the case).
#
# Like gtest_discover_tests(... DISCOVERY_MODE PRE_TEST), the program's tests are listed when
# CTest runs, after the build, and only again when the program has changed.
#
#   ostrel_add_test_suites(<target> PREFIX <prefix> [ONE_BY_ONE <regex>] [CASES_PER_TEST <n>]
#                          [DISCOVERY_TIMEOUT <seconds>] [PROPERTIES <name> <value>...])
#
# Suites whose names match the ONE_BY_ONE regular expression keep a test per case
# (<prefix><suite>.<case>): their cases are long enough that a run should spread them out.
# CASES_PER_TEST is 8 unless given.

set(OSTREL_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/OstrelTestSuitesList.cmake)

function(ostrel_add_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;ONE_BY_ONE;CASES_PER_TEST;DISCOVERY_TIMEOUT"
                        "PROPERTIES")
  if(NOT arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT 60)
  endif()
  if(NOT arg_CASES_PER_TEST)
    set(arg_CASES_PER_TEST 8)
  endif()
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites)
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT
"set(program [==[$<TARGET_FILE:${target}>]==])
set(tests_file [==[${base}_tests.cmake]==])
if(NOT EXISTS \"\${program}\")
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
  return()
endif()
if(NOT EXISTS \"\${tests_file}\" OR NOT \"\${tests_file}\" IS_NEWER_THAN \"\${program}\"
   OR NOT \"\${tests_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\"
   OR NOT \"\${tests_file}\" IS_NEWER_THAN [==[${OSTREL_TEST_SUITES_SCRIPT}]==])
  set(prefix [==[${arg_PREFIX}]==])
  set(one_by_one [==[${arg_ONE_BY_ONE}]==])
  set(cases_per_test [==[${arg_CASES_PER_TEST}]==])
  set(working_dir [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  set(discovery_timeout [==[${arg_DISCOVERY_TIMEOUT}]==])
  set(properties [==[${arg_PROPERTIES}]==])
  include([==[${OSTREL_TEST_SUITES_SCRIPT}]==])
endif()
include(\"\${tests_file}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()
