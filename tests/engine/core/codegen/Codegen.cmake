# The constants code generator's output is generated and compiled at build time, so a build
# fails when the generator writes invalid C++. The generator runs on three constants files:
#   runtime  a fixture of run-time and static constants; its code is linked into the test program
#            engine_core_codegen_tests, whose tests read the constants through the macros;
#   static   a fixture with "config_static_constants" true; its header's literals are tested, its
#            source only compiled;
#   game     the game's own content/xml/runtime_constants.xml, only compiled.
# Included from tests/CMakeLists.txt after the test programs are defined.
set(codegen_dir ${CMAKE_CURRENT_LIST_DIR})
set(codegen_out ${CMAKE_CURRENT_BINARY_DIR}/codegen)

add_executable(constants_codegen ${codegen_dir}/tool/ConstantsCodegen.cpp)
target_link_libraries(constants_codegen PRIVATE engine)

set(codegen_inputs
  runtime ${codegen_dir}/runtime_constants.xml
  static ${codegen_dir}/static_constants.xml
  game ${PROJECT_SOURCE_DIR}/content/xml/runtime_constants.xml)
while(codegen_inputs)
  list(POP_FRONT codegen_inputs variant input)
  add_custom_command(
    OUTPUT ${codegen_out}/${variant}/constants.h ${codegen_out}/${variant}/constants.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${codegen_out}/${variant}
    COMMAND ${CMAKE_COMMAND} -E chdir ${codegen_out}/${variant}
            ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:constants_codegen> ${input}
    DEPENDS constants_codegen ${input}
    COMMENT "Generating the ${variant} constants"
    VERBATIM)
endwhile()

# Compiled only: the static and the game's constants.
foreach(variant static game)
  add_library(generated_constants_${variant} OBJECT ${codegen_out}/${variant}/constants.cpp)
  target_link_libraries(generated_constants_${variant} PRIVATE engine)
  add_dependencies(engine_core_codegen_tests generated_constants_${variant})
endforeach()

# Each variant's code includes its own "constants.h": the sources compile one by one.
set_target_properties(engine_core_codegen_tests PROPERTIES UNITY_BUILD OFF)
target_sources(engine_core_codegen_tests PRIVATE ${codegen_out}/runtime/constants.cpp
                                                 ${codegen_out}/static/constants.h)
target_include_directories(engine_core_codegen_tests PRIVATE ${codegen_out})
