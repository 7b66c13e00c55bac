#!/usr/bin/env bash
# Usage: scripts/package.sh [cmake options]...
#
# Builds the game's Debian package, ostrel_<version>_<arch>.deb, and says where it put it: a
# release build in build/package with Debian's hardening build flags, installed below /usr by
# CPack, with the dependencies that dpkg-shlibdeps finds for the program's shared libraries.
# lintian then checks the package; an error fails the script (docs/shipping.md lists the
# warnings that stay, and why).
#
# The options go to CMake and stay in build/package's cache, as a configure's options do: a
# maker ships a game of their own with the settings of docs/shipping.md, for example
#   bash scripts/package.sh -DOSTREL_GAME_NAME=mygame -DOSTREL_GAME_PACK=/path/to/done.yay
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/package
bash scripts/setup.sh lintian

# Debian's build flags with every hardening feature (position-independent program, immediate
# binding, stack protector, fortified functions), as a Debian package of the game is built. The
# package's program is stripped, so its objects are built without debug information and without
# the maps of the source folder into it: their compile commands then name no folder, and a
# checkout elsewhere (a maker's copy) reuses the compiler cache's objects.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath,-fixdebugpath"
export DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g
cppflags=$(dpkg-buildflags --get CPPFLAGS)
bash scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=OFF -DOSTREL_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  "-DCMAKE_C_FLAGS=$(dpkg-buildflags --get CFLAGS) $cppflags" \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" "$@"

rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/*.deb)

echo "package.sh: lintian $package"
lintian --fail-on error "$package"
echo "package.sh: the package is $PWD/$package"
