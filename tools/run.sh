#!/usr/bin/env bash
# Installs what is missing, builds and starts the game; arguments go to the game (a .tvn file).
source "$(dirname "${BASH_SOURCE[0]}")/setup-common.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Tolvena precisa de uma tela gráfica: nem DISPLAY nem WAYLAND_DISPLAY estão definidos." >&2
    echo "Abra um terminal na área de trabalho (ou use um servidor X como o Xvfb) e tente de novo." >&2
    exit 1
fi
install_missing "${BUILD_PACKAGES[@]}"
build -DTOLVENA_BUILD_TESTS=OFF
exec "$BUILD_DIR/app/tolvena" "$@"
