#!/usr/bin/env bash
# A second real consumer: XFCE's thumbnail service, tumbler, on a D-Bus session of its own,
# asked over D-Bus for the thumbnail of a saved position. It runs the installed entry's
# program (without a sandbox) on an output file it made itself and reads that file through
# its own descriptor, then stores the picture in the user's thumbnail cache.
#
# The installed tree is laid over /usr in a mount namespace of this test's own, as in
# gnome_factory.sh: the system itself is not touched.
#
# Usage: tumbler.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build=$1
source=$2
[ -f /usr/share/dbus-1/services/org.xfce.Tumbler.Thumbnailer1.service ] \
    || { echo "FAIL: tumbler's D-Bus service is missing (Debian: tumbler)" >&2; exit 1; }
work=$(mktemp -d /tmp/tolvena-tumbler.XXXXXX)
trap 'rm -rf "$work"' EXIT

DESTDIR=$work/dest cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; echo "FAIL: cmake --install" >&2; exit 1; }
mkdir -p "$work/data/mime/packages" "$work/home" "$work/positions"
cp "$work/dest/usr/share/mime/packages/org.tolvena.Tolvena.xml" "$work/data/mime/packages/"
env XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/data" update-mime-database "$work/data/mime" \
    || { echo "FAIL: update-mime-database" >&2; exit 1; }
cp "$source/fuzz/corpus/curinga.tvn" "$work/positions/partida.tvn"
uri=file://$work/positions/partida.tvn
# The cache names a thumbnail by the MD5 of its URI.
thumbnail=$work/home/.cache/thumbnails/large/$(printf %s "$uri" | md5sum | cut -d' ' -f1).png

cat >"$work/session.sh" <<'SH'
# The session bus starts the service on the first call, as on a desktop. The arguments are
# typed: gdbus otherwise takes their types from the service, which may not answer yet.
gdbus call --session --dest org.freedesktop.thumbnails.Thumbnailer1 \
    --object-path /org/freedesktop/thumbnails/Thumbnailer1 \
    --method org.freedesktop.thumbnails.Thumbnailer1.Queue "['$URI']" "['application/x-tolvena']" "'large'" "'default'" "uint32 0"
# Bounded: the service answers within seconds, or the test fails below.
for _ in $(seq 100); do
    [ -s "$THUMBNAIL" ] && break
    sleep 0.2
done
SH

enter=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || enter=(unshare --user --map-root-user --mount --propagation private)
WORK=$work URI=$uri THUMBNAIL=$thumbnail "${enter[@]}" bash -c '
    mount -t overlay overlay -o "lowerdir=$WORK/dest/usr:/usr" /usr || exit 1
    exec env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_CACHE_HOME="$WORK/home/.cache" \
        XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_DIRS="$WORK/data:/usr/share" \
        WORK="$WORK" URI="$URI" THUMBNAIL="$THUMBNAIL" \
        dbus-run-session -- bash "$WORK/session.sh"
' >"$work/session.log" 2>&1
if [ ! -s "$thumbnail" ]; then
    echo "FAIL: no thumbnail at $thumbnail" >&2
    grep -v 'fd limit' "$work/session.log" >&2
    exit 1
fi
size=$(od -An -tu1 -j16 -N8 "$thumbnail" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }')
[ "$size" = 256x181 ] || { echo "FAIL: tumbler's thumbnail is $size, not 256x181" >&2; exit 1; }
echo "tumbler: a $size thumbnail in the cache"
