#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, as a package build would, and checks the
# tree against what the desktop and Debian look for: every file in its place and nothing
# else, modes that do not depend on the installer's umask, a program without a build-tree
# RPATH, and the desktop entry, AppStream data, MIME package and manual page accepted by
# the desktop's own tools and consistent with each other.
#
# Usage: check_install_tree.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build=$1
source=$2
id=org.tolvena.Tolvena
mime_type=application/x-tolvena
mime_icon=application-x-tolvena

work=$(mktemp -d /tmp/tolvena-install.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A restrictive umask on purpose: the modes of the files must come from the install rules.
install_into() {
    (umask 077 && DESTDIR=$1 cmake --install "$build" --prefix "$2") >"$work/install.log" 2>&1 \
        || { cat "$work/install.log" >&2; echo "FAIL: cmake --install --prefix $2" >&2; exit 1; }
}

dest=$work/dest
install_into "$dest" /usr
usr=$dest/usr

thumbnailer=/usr/libexec/tolvena/tolvena-thumbnailer
solver=/usr/libexec/tolvena/tolvena-solver
expected=(
    /usr/bin/tolvena
    $thumbnailer
    $solver
    /usr/share/thumbnailers/$id.thumbnailer
    /usr/share/applications/$id.desktop
    /usr/share/mime/packages/$id.xml
    /usr/share/metainfo/$id.metainfo.xml
    /usr/share/man/man6/tolvena.6.gz
    /usr/share/doc/tolvena/copyright
    /usr/share/doc/tolvena/changelog.Debian.gz
    /usr/share/doc/tolvena/CREDITS.md
)
for size in 16 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x$size/apps/$id.png"
               "/usr/share/icons/hicolor/${size}x$size/mimetypes/$mime_icon.png")
done
expected+=("/usr/share/icons/hicolor/scalable/apps/$id.svg"
           "/usr/share/icons/hicolor/scalable/mimetypes/$mime_icon.svg")

# --- the tree: exactly the expected files -----------------------------------------------
actual=$(cd "$dest" && find . ! -type d | sed 's|^\.||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
    fail "installed files differ from the expected list (< expected, > installed):"
    diff <(echo "$wanted") <(echo "$actual") >&2
fi

# --- modes and the program ------------------------------------------------------------
while read -r path; do
    [ -e "$dest$path" ] || continue
    mode=$(stat -c %a "$dest$path")
    want=644
    { [ "$path" = /usr/bin/tolvena ] || [ "$path" = "$thumbnailer" ] || [ "$path" = "$solver" ]; } && want=755
    [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
done <<<"$wanted"
for program in /usr/bin/tolvena $thumbnailer $solver; do
    if [ "$(head -c 4 "$dest$program" | od -An -c | tr -d ' ')" != '177ELF' ]; then
        fail "$program is not an ELF program"
    fi
    if readelf -d "$dest$program" | grep -E 'RPATH|RUNPATH'; then
        fail "$program keeps a library search path (the build tree's)"
    fi
done
# The thumbnailer starts once per file in a folder: it must not load Qt Gui or Widgets.
if readelf -d "$dest$thumbnailer" | grep -E 'NEEDED.*Qt6(Gui|Widgets)'; then
    fail "$thumbnailer needs Qt Gui or Widgets"
fi
# The solver is made of the standard library alone.
if readelf -d "$dest$solver" | grep -E 'NEEDED.*Qt6'; then
    fail "$solver needs Qt"
fi

# --- the thumbnailer's entry: names the installed program by its full path -------------
thumbnailer_entry=$usr/share/thumbnailers/$id.thumbnailer
[ "$(sed -n 's/^TryExec=//p' "$thumbnailer_entry")" = "$thumbnailer" ] \
    || fail "the thumbnailer entry's TryExec is not $thumbnailer"
grep -qx "Exec=$thumbnailer -s %s %u %o" "$thumbnailer_entry" || fail "the thumbnailer entry's Exec is not its program"
grep -qx "MimeType=$mime_type;" "$thumbnailer_entry" || fail "the thumbnailer entry is not for $mime_type"

# --- icons: each PNG is as large as the folder it sits in ------------------------------
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }
for size in 16 32 48 64 128 256; do
    for icon in "apps/$id" "mimetypes/$mime_icon"; do
        file=$usr/share/icons/hicolor/${size}x$size/$icon.png
        [ -f "$file" ] || continue
        got=$(png_size "$file")
        [ "$got" = "${size}x$size" ] || fail "$icon.png in ${size}x$size is $got"
    done
done

# --- desktop entry --------------------------------------------------------------------
desktop=$usr/share/applications/$id.desktop
if out=$(desktop-file-validate "$desktop" 2>&1); then
    [ -z "$out" ] || echo "desktop-file-validate notes: $out"
else
    fail "desktop-file-validate: $out"
fi
entry() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
exec_line=$(entry Exec)
[ "$exec_line" = "tolvena %f" ] || fail "Exec is \"$exec_line\", not the installed program with one file"
[ "$(entry Icon)" = "$id" ] || fail "Icon is \"$(entry Icon)\", not the installed icon name $id"
case ";$(entry MimeType)" in
    *";$mime_type;"*) ;;
    *) fail "the entry does not open $mime_type" ;;
esac

# --- AppStream -------------------------------------------------------------------------
metainfo=$usr/share/metainfo/$id.metainfo.xml
# Every error and warning fails, of AppStream 0.16 (Debian 12) and 1.0 (Debian 13) alike,
# except one: 1.0 asks a desktop application for the address of its website, and the game
# has none. That finding alone is accepted, by its tag; no address is made up to quiet it.
accepted_tag=url-homepage-missing
if out=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1); then
    echo "appstreamcli validate: $out"
else
    findings=$(grep -E '^[EW]: ' <<<"$out")
    others=$(grep -vE "^W: $id(:[^ :]*)?: $accepted_tag\$" <<<"$findings")
    if [ -n "$findings" ] && [ -z "$others" ]; then
        echo "appstreamcli validate (accepted: $accepted_tag, the game has no website): $out"
    else
        fail "appstreamcli validate: $out"
    fi
fi
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch $id.desktop"
grep -q "<mediatype>$mime_type</mediatype>" "$metainfo" || fail "the metainfo does not provide $mime_type"

# --- MIME package: parsed into a database of its own, x.tvn maps to our type -------------
data=$work/data
mkdir -p "$data/mime/packages" "$work/home"
cp "$usr/share/mime/packages/$id.xml" "$data/mime/packages/"
isolated=(env -i PATH="$PATH" HOME="$work/home" XDG_DATA_HOME="$data" XDG_DATA_DIRS="$data")
if ! out=$("${isolated[@]}" update-mime-database "$data/mime" 2>&1) || [ -n "$out" ]; then
    fail "update-mime-database: $out"
fi
grep -qx "[0-9]*:$mime_type:\*\.tvn" "$data/mime/globs2" || fail "globs2 has no *.tvn for $mime_type"
grep -qx "$mime_type:$mime_icon" "$data/mime/icons" || fail "the MIME database names no icon $mime_icon for $mime_type"
cp "$source/fuzz/corpus/base.tvn" "$work/x.tvn"
got=$("${isolated[@]}" xdg-mime query filetype "$work/x.tvn" 2>&1)
[ "$got" = "$mime_type" ] || fail "xdg-mime query filetype x.tvn answers \"$got\""

# --- manual page and doc folder --------------------------------------------------------
for gz in "$usr/share/man/man6/tolvena.6.gz" "$usr/share/doc/tolvena/changelog.Debian.gz"; do
    gzip -t "$gz" || fail "$gz is no valid gzip file"
    # Flags and time stamp zero: no file name or date, so rebuilds give the same bytes.
    [ "$(od -An -tx1 -j3 -N5 "$gz" | tr -d ' ')" = 0000000000 ] || fail "$gz keeps a name or a time stamp"
done
if out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
         man --warnings -E UTF-8 -l -Tutf8 -Z "$usr/share/man/man6/tolvena.6.gz" 2>&1 >/dev/null) \
   && [ -z "$out" ]; then :; else
    fail "man reports on tolvena.6: $out"
fi
zcat "$usr/share/man/man6/tolvena.6.gz" | grep -q '^\.TH TOLVENA 6 ' || fail "tolvena.6 is not in section 6"
# Every shortcut the game answers, the keys that open its menu included.
shortcuts=$(zcat "$usr/share/man/man6/tolvena.6.gz" | sed -n '/^\.SH ATALHOS/,/^\.SH [^A]/p')
for key in Ctrl+N Ctrl+A Ctrl+S Ctrl+Z Ctrl+I F1 F2 F5 Alt+F4 Menu Shift+F10; do
    grep -qw -- "$key" <<<"$shortcuts" || fail "the manual page lists no shortcut $key"
done
head -n 1 "$usr/share/doc/tolvena/copyright" \
    | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "copyright is not in the machine-readable format"
zcat "$usr/share/doc/tolvena/changelog.Debian.gz" | head -n 1 | grep -q '^tolvena ([0-9.]*-[0-9]*) ' \
    || fail "changelog.Debian.gz does not start with a tolvena entry"

# --- another prefix: the same tree under it --------------------------------------------
install_into "$work/opt" /opt/tolvena
moved=$(cd "$work/opt/opt/tolvena" && find . ! -type d | sed 's|^\.|/usr|' | sort)
[ "$moved" = "$wanted" ] || fail "with --prefix /opt/tolvena the tree is not the same under it"
grep -qx "TryExec=/opt/tolvena/libexec/tolvena/tolvena-thumbnailer" \
    "$work/opt/opt/tolvena/share/thumbnailers/$id.thumbnailer" \
    || fail "with --prefix /opt/tolvena the thumbnailer entry does not name the program there"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install tree: ${#expected[@]} files checked"
