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

# ostrel_add_game_pack(<target> <content folder> <output zip> GENERATORS <executables>...
#                      [FOLDERS <folders>... FOLDER_STAMPS <files>...])
# Builds the game's pack: the hand-written content folder is copied into a staging folder, every
# generator writes its files into the same folder, and the whole is zipped with relative names.
# The FOLDERS made by other build steps (each ready once its FOLDER_STAMPS file is) are copied
# into the staging folder after the content folder, before the generators run.
function(ostrel_add_game_pack target content_dir output)
  cmake_parse_arguments(PACK "" "" "GENERATORS;FOLDERS;FOLDER_STAMPS" ${ARGN})
  set(staging ${CMAKE_CURRENT_BINARY_DIR}/${target}_staging)
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS LIST_DIRECTORIES false ${content_dir}/*)
  set(generate_commands "")
  foreach(generator ${PACK_GENERATORS})
    # Generators are tools: leak reports of a sanitized build must not fail the build.
    list(APPEND generate_commands COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
         $<TARGET_FILE:${generator}> ${staging})
  endforeach()
  set(copy_command "")
  if(EXISTS ${content_dir})
    set(copy_command COMMAND ${CMAKE_COMMAND} -E copy_directory ${content_dir} ${staging})
  endif()
  foreach(folder ${PACK_FOLDERS})
    list(APPEND copy_command COMMAND ${CMAKE_COMMAND} -E copy_directory ${folder} ${staging})
  endforeach()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${staging}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${staging}
    ${copy_command}
    ${generate_commands}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${output}
    COMMAND ${CMAKE_COMMAND} -E chdir ${staging} ${CMAKE_COMMAND} -E tar cf ${output} --format=zip .
    DEPENDS ${content_files} ${PACK_GENERATORS} ${PACK_FOLDER_STAMPS}
    COMMENT "Packing the game's content into ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
