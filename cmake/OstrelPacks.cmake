# ostrel_add_pack(<target> <source folder> <output zip> [DEPENDS <targets or files>...])
# Packs every file below the source folder into a zip archive whose entry names are relative to
# that folder, so that PhysicsFS sees "xml/widgets.xml" and not a path of the build machine.
function(ostrel_add_pack target source_dir output)
  cmake_parse_arguments(PACK "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE pack_files CONFIGURE_DEPENDS LIST_DIRECTORIES false ${source_dir}/*)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${output}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${output} --format=zip .
    WORKING_DIRECTORY ${source_dir}
    DEPENDS ${pack_files} ${PACK_DEPENDS}
    COMMENT "Packing ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
