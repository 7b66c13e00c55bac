# The game as players get it: the install rules, which put the files where Debian's games policy
# puts them below any prefix (the program in games/, its pack and read-only data in
# share/games/<name>/), the files a desktop reads (entry, theme icons, metainfo, manual page)
# and the Debian package that scripts/package.sh builds with CPack.
#
# The settings below are all that a maker who ships a game of their own changes
# (docs/shipping.md); each has a default that ships the sample game.
set(OSTREL_GAME_NAME ostrel CACHE STRING
    "The game's command, package and data folder name (lower-case letters, digits, -)")
set(OSTREL_GAME_TITLE "" CACHE STRING
    "The game's name as the desktop's menu shows it (empty: the name with a capital letter)")
set(OSTREL_GAME_VERSION ${PROJECT_VERSION} CACHE STRING "The game's version")
set(OSTREL_GAME_SUMMARY "Point-and-click hidden-object adventure" CACHE STRING
    "One line that says what the game is (no full stop)")
string(CONCAT sample_description
       "Travel through an old house full of things: find the hidden items among the clutter "
       "of each room, use what you find where it belongs, open chests and doors, spot "
       "differences, crack a combination lock and win a card game at the end. A short story "
       "leads from room to room.")
set(OSTREL_GAME_DESCRIPTION ${sample_description} CACHE STRING
    "A paragraph that tells players about the game")
set(OSTREL_GAME_ICON "" CACHE FILEPATH
    "A square PNG picture, best 256 x 256 or larger (empty: the sample game's icon)")
set(OSTREL_GAME_PACK "" CACHE FILEPATH "The game's pack (empty: the sample game's \"done.yay\")")
set(OSTREL_GAME_ID "" CACHE STRING
    "The reverse-domain id of the desktop entry and metainfo (empty: example.marrowlight.<name>)")
set(OSTREL_GAME_MAINTAINER "Marrowlight <ostrel@marrowlight.example>" CACHE STRING
    "Who answers for the package: a name and an e-mail address")
set(OSTREL_GAME_COPYRIGHT ${PROJECT_SOURCE_DIR}/dist/copyright CACHE FILEPATH
    "The package's copyright file: who made what it carries, under which licences")
set(OSTREL_INSTALL_GAMES_DIR games CACHE STRING
    "Where the program goes, relative to the install prefix")
set(OSTREL_INSTALL_DATA_DIR "" CACHE STRING
    "Where the pack and read-only data go, relative to the prefix (empty: share/games/<name>)")

if(NOT OSTREL_GAME_NAME MATCHES "^[a-z0-9][a-z0-9-]*$")
  message(FATAL_ERROR
          "OSTREL_GAME_NAME \"${OSTREL_GAME_NAME}\": use lower-case letters, digits and -")
endif()
# The settings left empty follow the name.
if(NOT OSTREL_GAME_TITLE)
  string(SUBSTRING ${OSTREL_GAME_NAME} 0 1 first)
  string(SUBSTRING ${OSTREL_GAME_NAME} 1 -1 rest)
  string(TOUPPER ${first} first)
  set(OSTREL_GAME_TITLE ${first}${rest})
endif()
if(NOT OSTREL_GAME_ID)
  set(OSTREL_GAME_ID example.marrowlight.${OSTREL_GAME_NAME})
endif()
if(NOT OSTREL_INSTALL_DATA_DIR)
  set(OSTREL_INSTALL_DATA_DIR share/games/${OSTREL_GAME_NAME})
endif()
foreach(dir OSTREL_INSTALL_GAMES_DIR OSTREL_INSTALL_DATA_DIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix, so that any prefix works")
  endif()
endforeach()
include(GNUInstallDirs)

# The program finds its installed data folder relative to its own folder.
file(RELATIVE_PATH OSTREL_DATA_FROM_PROGRAM
     /${OSTREL_INSTALL_GAMES_DIR} /${OSTREL_INSTALL_DATA_DIR})
set(generated ${CMAKE_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/InstallLayout.h.in ${generated}/game/flow/InstallLayout.h
               @ONLY)
target_include_directories(game PRIVATE ${generated})

# The icons: the window icon beside the program, and the theme's sizes.
set(icon_source "")
if(OSTREL_GAME_ICON)
  set(icon_source ${OSTREL_GAME_ICON})
endif()
set(theme_icons "")
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND theme_icons
       ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/${OSTREL_GAME_NAME}.png)
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/icons/ostrel.png ${theme_icons}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:generate_icons> ${CMAKE_BINARY_DIR} ${OSTREL_GAME_NAME} ${icon_source}
  DEPENDS generate_icons ${icon_source}
  COMMENT "Making the game's icons"
  VERBATIM)
add_custom_target(game_icons ALL DEPENDS ${CMAKE_BINARY_DIR}/icons/ostrel.png ${theme_icons})
add_dependencies(ostrel game_icons)

# The desktop's files, written from the templates in dist/ with the settings above. The texts go
# into XML and roff as they are, so the characters those give a meaning are escaped first.
set(desktop ${CMAKE_BINARY_DIR}/desktop)
string(TIMESTAMP OSTREL_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP OSTREL_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
function(ostrel_xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
ostrel_xml_escape("${OSTREL_GAME_SUMMARY}" OSTREL_SUMMARY_XML)
ostrel_xml_escape("${OSTREL_GAME_DESCRIPTION}" OSTREL_DESCRIPTION_XML)
ostrel_xml_escape("${OSTREL_GAME_TITLE}" OSTREL_TITLE_XML)
string(REPLACE "\\" "\\e" OSTREL_DESCRIPTION_ROFF "${OSTREL_GAME_DESCRIPTION}")
string(REPLACE "-" "\\-" OSTREL_SUMMARY_ROFF "${OSTREL_GAME_SUMMARY}")
string(TOUPPER ${OSTREL_GAME_NAME} OSTREL_GAME_NAME_UPPER)
set(OSTREL_INSTALLED_DATA ${CMAKE_INSTALL_PREFIX}/${OSTREL_INSTALL_DATA_DIR})
configure_file(${PROJECT_SOURCE_DIR}/dist/ostrel.desktop.in
               ${desktop}/${OSTREL_GAME_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/ostrel.metainfo.xml.in
               ${desktop}/${OSTREL_GAME_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/ostrel.6.in ${desktop}/${OSTREL_GAME_NAME}.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog.in ${desktop}/changelog @ONLY)
# Debian keeps manual pages and changelogs compressed, without a time stamp in the file.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed "")
foreach(file ${OSTREL_GAME_NAME}.6 changelog)
  add_custom_command(
    OUTPUT ${desktop}/${file}.gz
    COMMAND ${GZIP_PROGRAM} -9nf -k ${desktop}/${file}
    DEPENDS ${desktop}/${file}
    VERBATIM)
  list(APPEND compressed ${desktop}/${file}.gz)
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${compressed})

# What goes where.
set(pack ${CMAKE_BINARY_DIR}/done.yay)
if(OSTREL_GAME_PACK)
  set(pack ${OSTREL_GAME_PACK})
endif()
install(TARGETS ostrel RUNTIME DESTINATION ${OSTREL_INSTALL_GAMES_DIR})
# The program is built as "ostrel" and installed under the game's name.
if(NOT OSTREL_GAME_NAME STREQUAL "ostrel")
  set(games "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${OSTREL_INSTALL_GAMES_DIR}")
  install(CODE "file(RENAME \"${games}/ostrel\" \"${games}/${OSTREL_GAME_NAME}\")")
endif()
install(FILES ${pack} DESTINATION ${OSTREL_INSTALL_DATA_DIR} RENAME done.yay)
install(FILES ${CMAKE_BINARY_DIR}/web.txt DESTINATION ${OSTREL_INSTALL_DATA_DIR})
install(FILES ${CMAKE_BINARY_DIR}/icons/ostrel.png DESTINATION ${OSTREL_INSTALL_DATA_DIR}/icons)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons)
install(FILES ${desktop}/${OSTREL_GAME_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${desktop}/${OSTREL_GAME_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${desktop}/${OSTREL_GAME_NAME}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
set(doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/${OSTREL_GAME_NAME})
install(FILES ${OSTREL_GAME_COPYRIGHT} DESTINATION ${doc} RENAME copyright)
install(FILES ${desktop}/changelog.gz DESTINATION ${doc})
