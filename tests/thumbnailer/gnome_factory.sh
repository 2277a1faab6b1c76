#!/usr/bin/env bash
# A real consumer: GNOME's own thumbnail factory (libgnome-desktop, as Files uses it) finds
# the installed entry, runs the program in its sandbox and stores the thumbnail of a saved
# position in the user's thumbnail cache.
#
# The factory only runs thumbnailers that live under /usr (its sandbox binds nothing
# else), so the installed tree is laid over /usr with an overlay, in a mount namespace of
# this test's own: the system itself is not touched.
#
# Usage: gnome_factory.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build=$1
source=$2
work=$(mktemp -d /tmp/tolvena-gnome-factory.XXXXXX)
trap 'rm -rf "$work"' EXIT

DESTDIR=$work/dest cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; echo "FAIL: cmake --install" >&2; exit 1; }
# The file type, in a MIME database of its own: the system's does not know it.
mkdir -p "$work/data/mime/packages" "$work/home" "$work/positions"
cp "$work/dest/usr/share/mime/packages/org.tolvena.Tolvena.xml" "$work/data/mime/packages/"
env XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/data" update-mime-database "$work/data/mime" || { echo "FAIL: update-mime-database" >&2; exit 1; }
cp "$source/fuzz/corpus/jogada.tvn" "$work/positions/partida salva.tvn"
head -n 3 "$source/fuzz/corpus/jogada.tvn" >"$work/positions/quebrada.tvn"

cat >"$work/factory.py" <<'PY'
import os, sys
import gi
gi.require_version("GnomeDesktop", "3.0")
from gi.repository import Gio, GnomeDesktop

size = GnomeDesktop.DesktopThumbnailSize.LARGE
factory = GnomeDesktop.DesktopThumbnailFactory.new(size)
status = 0
for path, good in ((sys.argv[1], True), (sys.argv[2], False)):
    uri = Gio.File.new_for_path(path).get_uri()
    mtime = int(os.stat(path).st_mtime)
    mime = Gio.content_type_guess(path, None)[0]
    if mime != "application/x-tolvena":
        print(f"FAIL: {path} is {mime}")
        sys.exit(1)
    if not factory.can_thumbnail(uri, mime, mtime):
        print(f"FAIL: the factory has no thumbnailer for {uri}")
        sys.exit(1)
    try:
        pixbuf = factory.generate_thumbnail(uri, mime)
    except Exception as error:  # the factory reports a failed thumbnailer as GError
        pixbuf = None
        print(f"{os.path.basename(path)}: {error}")
    if good:
        if pixbuf is None:
            print(f"FAIL: no thumbnail for {uri}")
            sys.exit(1)
        factory.save_thumbnail(pixbuf, uri, mtime)
        print(f"{os.path.basename(path)}: {pixbuf.get_width()}x{pixbuf.get_height()} alpha={pixbuf.get_has_alpha()}")
        print(GnomeDesktop.desktop_thumbnail_path_for_uri(uri, size))
    else:
        if pixbuf is not None:
            print(f"FAIL: a thumbnail for the broken {uri}")
            sys.exit(1)
        factory.create_failed_thumbnail(uri, mtime)
PY

unshare_args=(--mount --propagation private)
[ "$(id -u)" -eq 0 ] || unshare_args=(--user --map-root-user "${unshare_args[@]}")
out=$(unshare "${unshare_args[@]}" bash -c '
    mount -t overlay overlay -o "lowerdir=$1/dest/usr:/usr" /usr || exit 1
    exec env -i PATH=/usr/bin:/bin HOME="$1/home" XDG_CACHE_HOME="$1/home/.cache" \
        XDG_DATA_DIRS="$1/data:/usr/share" /usr/bin/python3 "$1/factory.py" \
        "$1/positions/partida salva.tvn" "$1/positions/quebrada.tvn"
' bash "$work" 2>&1)
status=$?
echo "$out"
if [ "$status" -ne 0 ]; then
    echo "FAIL: the factory run exited $status" >&2
    exit 1
fi
thumbnail=$(echo "$out" | grep '^/' | tail -n 1)
case "$thumbnail" in
    "$work/home/.cache/thumbnails/large/"*.png) ;;
    *) echo "FAIL: the thumbnail is not in the user's cache: $thumbnail" >&2; exit 1 ;;
esac
[ -s "$thumbnail" ] || { echo "FAIL: $thumbnail is missing" >&2; exit 1; }
# The factory records the failure of the broken file, so it is not tried again.
[ -n "$(ls "$work/home/.cache/thumbnails/fail/gnome-thumbnail-factory/" 2>/dev/null)" ] \
    || { echo "FAIL: no failure recorded for the broken position" >&2; exit 1; }
if [ -n "${TOLVENA_KEEP_THUMBNAIL:-}" ]; then cp "$thumbnail" "$TOLVENA_KEEP_THUMBNAIL"; fi
echo "GNOME's thumbnail factory: a thumbnail in the cache and a recorded failure"
