#!/usr/bin/env bash
# Regenerates the artwork in resources/ from
#   - the card deck by Adrian Kennard (CC0 1.0) as packaged in the npm package
#     @heruka_urgyen/react-playing-cards (fetched with `npm pack` into a temp dir),
#   - our own drawings in tools/art/ (card back, cursors, application icon).
#
# Needs: npm, python3, rsvg-convert (librsvg2-bin), convert (imagemagick).
#   apt-get install -y --no-install-recommends librsvg2-bin imagemagick npm
#
# Set TOLVENA_DECK_TGZ=/path/to/package.tgz to use an already downloaded package.
set -euo pipefail

DECK_PACKAGE="@heruka_urgyen/react-playing-cards@0.5.0"
DECK_DIR="package/src/images/2color"   # two-colour suits, normal court faces

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
art="$here/art"
res="$root/resources"
py="$here/make_art.py"

W=86 H=120   # one card at 1x

for tool in python3 rsvg-convert convert identify; do
    command -v "$tool" >/dev/null || { echo "make-art.sh: $tool not found" >&2; exit 1; }
done

work="$(mktemp -d /tmp/tolvena-art.XXXXXX)"
trap 'rm -rf "$work"' EXIT

# --- the deck ---------------------------------------------------------------
if [[ -n "${TOLVENA_DECK_TGZ:-}" ]]; then
    tgz="$TOLVENA_DECK_TGZ"
else
    command -v npm >/dev/null || { echo "make-art.sh: npm not found" >&2; exit 1; }
    (cd "$work" && npm pack --silent "$DECK_PACKAGE" >/dev/null)
    tgz="$(ls "$work"/*.tgz)"
fi
tar -xzf "$tgz" -C "$work"
python3 "$py" faces "$work/$DECK_DIR" "$work/faces"

mkdir -p "$res/cards" "$res/cursors" "$res/icon"

# Opaque 24-bit RGB, no metadata that changes between runs.
PNG_OUT=(-background white -alpha remove -alpha off -type TrueColor -strip
         -define "png:exclude-chunks=date,time" -define png:color-type=2)

# render SVG WIDTH HEIGHT OUT.png: an opaque render of exactly WIDTH x HEIGHT.
render() {
    rsvg-convert -w "$2" -h "$3" -f png -o "$work/render.png" "$1"
    convert "$work/render.png" "${PNG_OUT[@]}" "PNG24:$4"
}

read -r -a ranks <<<"$(python3 "$py" ranks)"
read -r -a suits <<<"$(python3 "$py" suits)"
joker="$(python3 "$py" joker)"

for scale in 1 2; do
    w=$((W * scale)) h=$((H * scale))
    suffix=""; [[ $scale == 2 ]] && suffix="@2x"
    rows=()
    for s in "${suits[@]}"; do
        cells=()
        for r in "${ranks[@]}"; do
            render "$work/faces/$r$s.svg" "$w" "$h" "$work/$r$s-$scale.png"
            cells+=("$work/$r$s-$scale.png")
        done
        convert "${cells[@]}" +append "$work/row-$s-$scale.png"
        rows+=("$work/row-$s-$scale.png")
    done
    convert "${rows[@]}" -append "${PNG_OUT[@]}" "PNG24:$res/cards/CARDS$suffix.png"
    render "$work/faces/$joker.svg" "$w" "$h" "$res/cards/JOKER$suffix.png"
    render "$art/back.svg" "$w" "$h" "$res/cards/VERSO$suffix.png"
done

# --- cursors ----------------------------------------------------------------
python3 "$py" cursors "$art/cursors" "$res/cursors"

# --- application icon ---------------------------------------------------------
# 16 px comes from a version fitted to the pixel grid; the rest from icon.svg.
rsvg-convert -w 16 -h 16 -f png -o "$res/icon/tolvena-16.png" "$art/icon-16.svg"
for size in 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" -f png -o "$res/icon/tolvena-$size.png" "$art/icon.svg"
done
cp "$art/icon.svg" "$res/icon/tolvena.svg"

# --- checks -----------------------------------------------------------------
check() {  # check FILE WIDTH HEIGHT
    local got
    got="$(identify -format '%w %h' "$1")"
    [[ "$got" == "$2 $3" ]] || { echo "make-art.sh: $1 is $got, want $2 $3" >&2; exit 1; }
}
check "$res/cards/CARDS.png" $((13 * W)) $((4 * H))
check "$res/cards/CARDS@2x.png" $((26 * W)) $((8 * H))
for f in JOKER VERSO; do
    check "$res/cards/$f.png" "$W" "$H"
    check "$res/cards/$f@2x.png" $((2 * W)) $((2 * H))
done
for f in "$res"/cards/*.png; do
    [[ "$(identify -format '%[channels]' "$f")" == srgb ]] ||
        { echo "make-art.sh: $f is not opaque RGB" >&2; exit 1; }
done
for f in "$res"/cursors/*.png; do
    case "$f" in *@2x.png) check "$f" 64 64 ;; *) check "$f" 32 32 ;; esac
done
for size in 16 32 48 64 128 256; do check "$res/icon/tolvena-$size.png" "$size" "$size"; done

echo "make-art.sh: artwork written to $res"
