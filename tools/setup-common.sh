# Shared by run.sh and test.sh: installs the Debian packages that are missing, then
# configures and builds into build/. Sourced, not run.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${TOLVENA_BUILD_DIR:-$ROOT/build}
# The Debian release, by its code name (bookworm for 12, trixie for 13).
DEBIAN_CODENAME=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")

install_missing() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "A instalar: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# libpng-dev: the thumbnailer writes its PNG files with libpng.
BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libpng-dev qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core)
# The end-to-end tests: display servers, input and window tools, a screenshot reader, the
# Wayland platform plugin, the interpreter of their harness, and a session bus with the
# accessibility bus and its Python reader (the system's python3), through which they read the
# game's message boxes and the table as a screen reader does.
E2E_PACKAGES=(xvfb xdotool x11-utils imagemagick weston qt6-wayland python3 dbus-daemon at-spi2-core python3-pyatspi)

build() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$BUILD_DIR" -j"$(nproc)"
}
