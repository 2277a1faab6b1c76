#!/usr/bin/env bash
# Builds the Debian package of Tolvena: installs what is missing, builds a Release into
# build-deb/ with Debian's hardening flags, packs it with CPack, checks it with lintian
# and prints the path of the .deb as the last line.
source "$(dirname "${BASH_SOURCE[0]}")/setup-common.sh"

PACKAGE_DIR=${TOLVENA_PACKAGE_DIR:-$ROOT/build-deb}

install_missing "${BUILD_PACKAGES[@]}" dpkg-dev lintian
# The archive takes the modes of the staged files: folders must be 0755 for everyone.
umask 022

# CMake reads no CPPFLAGS, so the fortify define goes in with the compiler flags.
flags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)
cxxflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS) $flags"
ldflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)

# Debian puts the programs of section games in /usr/games, which is on every user's PATH.
cmake -S "$ROOT" -B "$PACKAGE_DIR" -DCMAKE_BUILD_TYPE=Release -DTOLVENA_BUILD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$PACKAGE_DIR" -j"$(nproc)"
rm -f "$PACKAGE_DIR"/tolvena_*.deb
(cd "$PACKAGE_DIR" && cpack -G DEB)

deb=$(ls "$PACKAGE_DIR"/tolvena_*.deb)
lintian --fail-on error --info "$deb"
echo "$deb"
