# Fails when a source file below platform/, engine/ or game/ includes a header of a layer above
# its own. Run as a test: cmake -DSOURCE_DIR=<repository root> -P CheckLayers.cmake
#
# The layers, lowest first: platform; engine/core; engine/render; then audio, gui, particles and
# script beside one another above render; the engine's own top (the umbrella header beside the
# layer folders); then the game's content, level and flow. A lower layer never includes a
# higher one. Beside one another, a folder includes another only where the engine calls it:
# the GUI's button dialog plays its sounds through audio, the particle panel and layer are
# widgets, and the script wrappers cover widgets, particles and sound. These edges run one way
# (audio, gui, particles, script), so the layers never include one another in a circle.
#
# A file's layer is the longest folder of the table that holds it; a folder the table does not
# name (engine/tools, game/ itself) is an error, so that a new folder is given its place on
# purpose.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "Pass the repository root as -DSOURCE_DIR=<folder>")
endif()

set(engine_layers engine/core engine/render engine/audio engine/gui engine/particles
                  engine/script engine)

# For each layer, the layers its files may include (their own included).
set(allowed_platform          platform)
set(allowed_engine/core       platform engine/core)
set(allowed_engine/render     platform engine/core engine/render)
set(allowed_engine/audio      platform engine/core engine/render engine/audio)
set(allowed_engine/gui        platform engine/core engine/render engine/audio engine/gui)
set(allowed_engine/particles  platform engine/core engine/render engine/audio engine/gui
                              engine/particles)
set(allowed_engine/script     platform engine/core engine/render engine/audio engine/gui
                              engine/particles engine/script)
set(allowed_engine            platform ${engine_layers})
set(allowed_game/content      platform ${engine_layers} game/content)
set(allowed_game/level        platform ${engine_layers} game/content game/level)
set(allowed_game/flow         platform ${engine_layers} game/content game/level game/flow)

# Single headers of a higher layer that a layer may include. Level play asks the game flow to
# switch screens (a door leads to another level) through the static requests of the game's
# state machine, whose header names the screens it owns only by declaration. The level's
# interface owns the map, in-game menu and journal dialogs that its buttons open.
set(upward_game/level game/flow/Game.h game/flow/MapDialog.h game/flow/IngameMenuDialog.h
    game/flow/JournalDialog.h)

set(folder_layers platform ${engine_layers} game/content game/level game/flow)
list(REMOVE_ITEM folder_layers engine)

# Sets var to the layer of the path relative to SOURCE_DIR, or to "" when no layer holds it.
# The engine's top holds only the files directly in engine/.
function(layer_of path var)
  set(best "")
  if(path MATCHES "^engine/[^/]+$")
    set(best engine)
  endif()
  string(LENGTH "${best}" best_length)
  foreach(layer IN LISTS folder_layers)
    string(LENGTH "${layer}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${layer}/" AND length GREATER best_length)
      set(best ${layer})
      set(best_length ${length})
    endif()
  endforeach()
  set(${var} "${best}" PARENT_SCOPE)
endfunction()

# Sets var to the included file relative to SOURCE_DIR, or to "" when it lies outside the tree
# (Qt, the standard library): a path from the root as the sources write them, else one that
# exists beside the including file or below engine/ (where the umbrella header lives).
function(resolve_include name including_dir var)
  set(${var} "" PARENT_SCOPE)
  if(name MATCHES "^(platform|engine|game)/")
    set(${var} "${name}" PARENT_SCOPE)
    return()
  endif()
  foreach(base "${including_dir}" "${SOURCE_DIR}/engine")
    get_filename_component(candidate "${name}" ABSOLUTE BASE_DIR "${base}")
    if(EXISTS "${candidate}")
      file(RELATIVE_PATH relative "${SOURCE_DIR}" "${candidate}")
      if(NOT relative MATCHES "^\\.\\./")
        set(${var} "${relative}" PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp"
     "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp"
     "${SOURCE_DIR}/game/*.h" "${SOURCE_DIR}/game/*.cpp")

set(faults "")
set(checked 0)
foreach(source IN LISTS sources)
  layer_of("${source}" layer)
  if(layer STREQUAL "")
    list(APPEND faults "${source}: its folder has no place in the layers")
    continue()
  endif()
  get_filename_component(dir "${SOURCE_DIR}/${source}" DIRECTORY)
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" name "${line}")
    resolve_include("${name}" "${dir}" included)
    if(included STREQUAL "")
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    layer_of("${included}" included_layer)
    if(NOT included_layer IN_LIST allowed_${layer} AND NOT included IN_LIST upward_${layer})
      string(REPLACE ";" ", " allowed "${allowed_${layer}}")
      list(APPEND faults "${source} includes ${included}: ${layer} may include ${allowed}")
    endif()
  endforeach()
endforeach()

list(LENGTH sources file_count)
if(faults)
  list(LENGTH faults fault_count)
  string(REPLACE ";" "\n  " listing "${faults}")
  message(FATAL_ERROR "${fault_count} fault(s) in the layers:\n  ${listing}")
endif()
message(STATUS "${checked} includes of ${file_count} files keep to the layers")
