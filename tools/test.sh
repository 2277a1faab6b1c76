#!/usr/bin/env bash
# Installs what is missing (test tools included), builds and runs every test headless.
source "$(dirname "${BASH_SOURCE[0]}")/setup-common.sh"

# The formatting check judges by clang-format 14, Debian 12's own version; Debian 13 has a
# newer one, which lays some lines out differently, and the check reports itself skipped there.
STYLE_PACKAGES=()
[ "$DEBIAN_CODENAME" = bookworm ] && STYLE_PACKAGES=(clang-format-14)
install_missing "${BUILD_PACKAGES[@]}" "${STYLE_PACKAGES[@]}" googletest libgtest-dev xdg-utils shared-mime-info desktop-file-utils libfile-mimeinfo-perl \
    appstream man-db bubblewrap python3-gi gir1.2-gnomedesktop-3.0 tumbler dbus-daemon libglib2.0-bin "${E2E_PACKAGES[@]}"
build -DTOLVENA_BUILD_TESTS=ON
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)"
