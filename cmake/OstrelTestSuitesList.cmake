# Lists a GoogleTest program's tests and writes the CTest file that registers them a suite at a
# time (see OstrelTestSuites.cmake). Included by CTest with these variables set: program,
# tests_file, prefix, one_by_one, cases_per_test, working_dir, discovery_timeout and properties.

execute_process(COMMAND "${program}" --gtest_list_tests
                WORKING_DIRECTORY "${working_dir}"
                TIMEOUT ${discovery_timeout}
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${program} failed (${result}):\n${errors}")
endif()

# The properties as bracket arguments, so that values keep their characters.
set(property_arguments "")
foreach(item IN LISTS properties)
  string(APPEND property_arguments " [==[${item}]==]")
endforeach()

set(script "")
macro(add_registered_test name filter)
  string(APPEND script
         "add_test([==[${prefix}${name}]==] [==[${program}]==] [==[--gtest_filter=${filter}]==])\n"
         "set_tests_properties([==[${prefix}${name}]==] PROPERTIES WORKING_DIRECTORY "
         "[==[${working_dir}]==]${property_arguments})\n")
endmacro()

# Each suite's cases, in the order listed.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
unset(suite)
foreach(line IN LISTS lines)
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite} "")
  elseif(line MATCHES "^ +([^ ]+)$" AND DEFINED suite)
    list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()

# A suite of long cases gets a test per case; any other, a test per run of at most
# cases_per_test cases (<suite>, or <suite>/1, <suite>/2... when it takes more than one).
foreach(suite IN LISTS suites)
  list(LENGTH cases_${suite} count)
  if(NOT one_by_one STREQUAL "" AND suite MATCHES "${one_by_one}")
    foreach(case IN LISTS cases_${suite})
      add_registered_test("${suite}.${case}" "${suite}.${case}")
    endforeach()
  elseif(count LESS_EQUAL cases_per_test)
    add_registered_test("${suite}" "${suite}.*")
  else()
    # As many parts as it takes, as even as can be: 9 cases make parts of 5 and 4.
    math(EXPR parts "(${count} + ${cases_per_test} - 1) / ${cases_per_test}")
    set(first 0)
    foreach(part RANGE 1 ${parts})
      math(EXPR last "${count} * ${part} / ${parts} - 1")
      set(filter "")
      foreach(index RANGE ${first} ${last})
        list(GET cases_${suite} ${index} case)
        list(APPEND filter "${suite}.${case}")
      endforeach()
      string(REPLACE ";" ":" filter "${filter}")
      add_registered_test("${suite}/${part}" "${filter}")
      math(EXPR first "${last} + 1")
    endforeach()
  endif()
endforeach()
file(WRITE "${tests_file}" "${script}")
