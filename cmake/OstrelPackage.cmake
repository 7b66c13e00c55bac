# The Debian package of the installed game (cmake/OstrelInstall.cmake), built by CPack:
# scripts/package.sh runs it on a release build. The package's name, version and descriptions
# come from the game's settings; its dependencies from the program's shared libraries
# (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${OSTREL_GAME_NAME})
set(CPACK_PACKAGE_VERSION ${OSTREL_GAME_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${OSTREL_GAME_SUMMARY})
# Debian wants the long description in lines of at most 80 characters, each indented by one.
function(ostrel_wrap_text text width out)
  string(REGEX REPLACE "[ \t\n]+" ";" words "${text}")
  set(lines "")
  set(line "")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(line AND length GREATER width)
      string(APPEND lines "${line}\n")
      set(line "${word}")
    elseif(line)
      string(APPEND line " ${word}")
    else()
      set(line "${word}")
    endif()
  endforeach()
  set(${out} "${lines}${line}" PARENT_SCOPE)
endfunction()
ostrel_wrap_text("${OSTREL_GAME_DESCRIPTION}" 78 CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_CONTACT ${OSTREL_GAME_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders as Debian makes them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Compressed as Debian's own packages are, on every core.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 0)
include(CPack)
