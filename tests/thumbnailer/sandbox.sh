#!/usr/bin/env bash
# The installed thumbnailer run the way GNOME runs every thumbnailer: inside bubblewrap with
# /usr read-only, no HOME, no /etc (so no fonts), no display, no network, a PID namespace of
# its own, the input bound read-only at /tmp/gnome-desktop-file-to-thumbnail.tvn and the
# output expected at /tmp/gnome-desktop-thumbnailer.png. A position gives a PNG; every kind
# of bad input gives a non-zero status, quickly, and no file at all.
#
# Usage: sandbox.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build=$1
source=$2
work=$(mktemp -d /tmp/tolvena-thumbnailer.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

dest=$work/dest
DESTDIR=$dest cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; echo "FAIL: cmake --install" >&2; exit 1; }
program=/usr/libexec/tolvena/tolvena-thumbnailer
entry=$dest/usr/share/thumbnailers/org.tolvena.Tolvena.thumbnailer
[ -x "$dest$program" ] || { echo "FAIL: $program is not installed" >&2; exit 1; }

# --- the entry the file managers read ---------------------------------------------------
field() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
[ "$(head -n 1 "$entry")" = "[Thumbnailer Entry]" ] || fail "the entry does not start with [Thumbnailer Entry]"
[ "$(field TryExec)" = "$program" ] || fail "TryExec is \"$(field TryExec)\""
[ "$(field Exec)" = "$program -s %s %u %o" ] || fail "Exec is \"$(field Exec)\""
[ "$(field MimeType)" = "application/x-tolvena;" ] || fail "MimeType is \"$(field MimeType)\""

# --- the sandbox -------------------------------------------------------------------------
# The installed tree as /usr, laid over the system's /usr (whose Qt Core it links) with an
# overlay in a mount namespace of this test's own, as if the package were installed; the
# sandbox's root is otherwise empty. The overlay is made as root, the sandbox may then run
# as an ordinary user ($as_user).
installed() {
    local as_user=()
    [ "$1" = --nobody ] && { as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --); shift; }
    local enter=(unshare --mount --propagation private)
    [ "$(id -u)" -eq 0 ] || enter=(unshare --user --map-root-user --mount --propagation private)
    "${enter[@]}" bash -c 'mount -t overlay overlay -o "lowerdir=$1:/usr" /usr || exit 99; shift; exec "$@"' \
        bash "$dest/usr" "${as_user[@]}" "$@"
}
sandbox=(bwrap --ro-bind /usr /usr)
for link in lib lib64 bin sbin; do
    if [ -L "/$link" ]; then
        sandbox+=(--symlink "$(readlink "/$link")" "/$link")
    elif [ -d "/$link" ]; then
        sandbox+=(--ro-bind "/$link" "/$link")
    fi
done
sandbox+=(--ro-bind-try /etc/ld.so.cache /etc/ld.so.cache --proc /proc --dev /dev --chdir /
          --unshare-all --die-with-parent --new-session --clearenv --setenv PATH /usr/bin)

input=/tmp/gnome-desktop-file-to-thumbnail.tvn
output=/tmp/gnome-desktop-thumbnailer.png
# What the run left in the output folder, less the mount point bwrap makes for the input.
left() { ls -A "$work/out" | grep -vx gnome-desktop-file-to-thumbnail.tvn; }
# Runs the thumbnailer on $1 (bound as the input) with size $2; the output folder is
# $work/out, a fresh /tmp. The status is the program's.
# A link loop cannot be bound (bwrap refuses it before the program starts), so it is
# reached through its folder, bound read-only at /srv/bad, as a thumbnailer given a path.
thumbnail() {
    rm -rf "$work/out" && mkdir "$work/out"
    local bind=(--ro-bind "$1" "$input") uri=file://$input
    [ "$1" = none ] && bind=()
    if [ -L "$1" ]; then
        bind=(--ro-bind "$(dirname "$1")" /srv/bad)
        uri=file:///srv/bad/$(basename "$1")
    fi
    installed timeout 10 "${sandbox[@]}" --bind "$work/out" /tmp "${bind[@]}" \
        "$program" -s "$2" "$uri" "$output" 2>"$work/stderr"
}

png_header() { od -An -tu1 -j16 -N10 "$1" | awk '{ printf "%dx%d %d %d", $3 * 256 + $4, $7 * 256 + $8, $9, $10 }'; }
for size in 128 256 512 1024; do
    if thumbnail "$source/fuzz/corpus/jogada.tvn" "$size"; then
        png=$work/out/gnome-desktop-thumbnailer.png
        height=$(( (size * 483 + 341) / 682 ))
        got=$(png_header "$png")
        [ "$got" = "${size}x$height 8 6" ] || fail "-s $size gave a PNG of \"$got\", not ${size}x$height, 8-bit RGBA"
        leftovers=$(left | grep -vx gnome-desktop-thumbnailer.png)
        [ -z "$leftovers" ] || fail "-s $size left other files: $leftovers"
    else
        fail "-s $size on a position exits $?: $(cat "$work/stderr")"
    fi
done
cp "$work/out/gnome-desktop-thumbnailer.png" "$work/good.png" 2>/dev/null

# --- bad input --------------------------------------------------------------------------
bad=$work/bad
mkdir -p "$bad/folder"
head -c 300 "$source/resources/icon/tolvena-32.png" >"$bad/picture.tvn"
head -n 5 "$source/fuzz/corpus/jogada.tvn" >"$bad/truncated.tvn"
sed 's/D1/D9/' "$source/fuzz/corpus/jogada.tvn" >"$bad/wrong-card.tvn"
truncate -s 1G "$bad/huge.tvn"
mkfifo "$bad/fifo.tvn"
ln -s loop-b.tvn "$bad/loop-a.tvn"
ln -s loop-a.tvn "$bad/loop-b.tvn"
: >"$bad/empty.tvn"
for case in picture.tvn truncated.tvn wrong-card.tvn huge.tvn fifo.tvn folder loop-a.tvn empty.tvn missing; do
    if [ "$case" = missing ]; then
        file=none
    else
        file=$bad/$case
    fi
    start=$(date +%s%N)
    thumbnail "$file" 256
    status=$?
    elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ "$status" -eq 0 ]; then
        fail "$case: exit 0"
    elif [ "$status" -eq 124 ] || [ "$status" -ge 128 ]; then
        fail "$case: hung or crashed (status $status)"
    fi
    [ -z "$(left)" ] || fail "$case: left $(left)"
    # The program's own refusal, not the sandbox's failing to start it.
    grep -q '^tolvena-thumbnailer: ' "$work/stderr" || fail "$case: no reason of the program's: $(cat "$work/stderr")"
    [ -z "${VERBOSE:-}" ] || echo "$case: $(cat "$work/stderr")"
    [ "$elapsed" -lt 5000 ] || fail "$case: took $elapsed ms"
done

# A file its reader may not read: the sandbox runs as an ordinary user, as GNOME's does.
cp "$source/fuzz/corpus/jogada.tvn" "$bad/unreadable.tvn"
chmod 000 "$bad/unreadable.tvn"
rm -rf "$work/out" && mkdir "$work/out" && chmod 777 "$work/out" && chmod 755 "$work" "$bad"
if installed --nobody "${sandbox[@]}" --bind "$work/out" /tmp \
        --ro-bind "$bad/unreadable.tvn" "$input" "$program" -s 256 "file://$input" "$output" 2>"$work/stderr"; then
    fail "unreadable.tvn: exit 0"
fi
grep -q '^tolvena-thumbnailer: .*permissão' "$work/stderr" || fail "unreadable.tvn: $(cat "$work/stderr")"
[ -z "${VERBOSE:-}" ] || echo "unreadable.tvn: $(cat "$work/stderr")"
[ -z "$(left)" ] || fail "unreadable.tvn: left $(left)"

# An output folder it may not write to: no file, a non-zero status.
mkdir -p "$work/locked"
chmod 555 "$work/locked"
if setpriv --reuid=65534 --regid=65534 --clear-groups -- "$dest$program" -s 256 \
        "$source/fuzz/corpus/jogada.tvn" "$work/locked/x.png" 2>/dev/null; then
    fail "an unwritable output folder: exit 0"
fi
[ -z "$(ls -A "$work/locked")" ] || fail "an unwritable output folder got $(ls -A "$work/locked")"

# Usage errors, a URI of another machine and one whose name ends early at a NUL (the
# position before it must not be read).
for args in "-s 0 $source/fuzz/corpus/jogada.tvn $work/u.png" "-s 256 $source/fuzz/corpus/jogada.tvn" \
            "-s 256 file://elsewhere$source/fuzz/corpus/jogada.tvn $work/u.png" \
            "-s 256 file://$source/fuzz/corpus/jogada.tvn%00x $work/u.png"; do
    # shellcheck disable=SC2086
    if "$dest$program" $args 2>/dev/null; then fail "\"$args\": exit 0"; fi
    [ ! -e "$work/u.png" ] || fail "\"$args\" wrote a file"
done

# XFCE's tumbler makes the output file itself and reads it through the descriptor it made it
# with: the PNG must arrive in that very file, not in one renamed over it.
: >"$work/tumbler-made.png"
exec 3<"$work/tumbler-made.png"
"$dest$program" -s 128 "$source/fuzz/corpus/jogada.tvn" "$work/tumbler-made.png" \
    || fail "an output file made empty by the caller: exit $?"
cat <&3 >"$work/tumbler-read.png"
exec 3<&-
[ "$(png_header "$work/tumbler-read.png")" = "128x91 8 6" ] \
    || fail "the caller reading its own output file got \"$(png_header "$work/tumbler-read.png")\""

# The output's own name is written and nothing else: whatever lies there that is not a
# regular file is refused and left as it was, and so is the file a link there names; a name
# that is not UTF-8 is written under its very bytes.
out=$work/outputs
mkdir -p "$out/folder.png"
echo "the user's" >"$out/target.txt"
ln -s target.txt "$out/link.png"
ln -s created.png "$out/dangling.png"
mkfifo "$out/fifo.png"
listing() { ls -lA --time-style=+ "$out"; }
before=$(listing)
for case in link.png dangling.png fifo.png folder.png; do
    if timeout 10 "$dest$program" -s 64 "$source/fuzz/corpus/jogada.tvn" "$out/$case" 2>"$work/stderr"; then
        fail "an output that is $case: exit 0"
    fi
    grep -q '^tolvena-thumbnailer: ' "$work/stderr" || fail "an output that is $case: $(cat "$work/stderr")"
done
[ "$(listing)" = "$before" ] || fail "refused outputs changed the folder: $(listing)"
[ "$(cat "$out/target.txt")" = "the user's" ] || fail "the file a link names was written"
latin1=$'sa\xe9da.png'
"$dest$program" -s 64 "$source/fuzz/corpus/jogada.tvn" "$out/$latin1" || fail "a name that is not UTF-8: exit $?"
[ "$(png_header "$out/$latin1")" = "64x$(( (64 * 483 + 341) / 682 )) 8 6" ] \
    || fail "a name that is not UTF-8 got no PNG under its bytes: $(ls "$out" | od -c)"
[ "$(ls -A "$out" | wc -l)" -eq 6 ] || fail "a name that is not UTF-8 left other files: $(ls -A "$out" | od -c)"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "thumbnailer in the sandbox: 4 sizes, 10 bad inputs, an unwritable folder, 4 bad command lines and 5 outputs checked"
