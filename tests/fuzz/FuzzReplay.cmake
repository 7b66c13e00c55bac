# The corpus replay of the regular test build: the test program fuzz_tests (made from
# tests/fuzz/*Test.cpp) also compiles every fuzz target and their shared set-up, and finds the
# kept corpus copied beside it as fuzz-corpus/<name>/.
include(${CMAKE_CURRENT_LIST_DIR}/FuzzTargets.cmake)

set(pairs ${OSTREL_FUZZ_TARGETS})
while(pairs)
  list(POP_FRONT pairs name source)
  target_sources(fuzz_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/targets/${source})
endwhile()
target_sources(fuzz_tests PRIVATE ${OSTREL_FUZZ_SUPPORT_SOURCES})
target_include_directories(fuzz_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/support)

file(GLOB_RECURSE corpus_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/corpus/*)
set(corpus_copy ${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus)
add_custom_command(
  OUTPUT ${corpus_copy}.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${corpus_copy}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_LIST_DIR}/corpus ${corpus_copy}
  COMMAND ${CMAKE_COMMAND} -E touch ${corpus_copy}.stamp
  DEPENDS ${corpus_files}
  COMMENT "Copying the fuzz targets' kept corpus"
  VERBATIM)
add_custom_target(fuzz_corpus ALL DEPENDS ${corpus_copy}.stamp)
add_dependencies(fuzz_tests fuzz_corpus)
