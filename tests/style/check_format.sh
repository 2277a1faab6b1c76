#!/usr/bin/env bash
# Fails when clang-format 14 would change a product file (the program's libraries and
# programs; not the tests, benchmarks or fuzz targets), and names each such file. Other versions
# lay the same code out differently, so with no clang-format 14 on the machine the check
# says so and reports itself skipped (exit 77) instead of judging by another version.
set -euo pipefail
ROOT=$1

FORMAT=
if command -v clang-format-14 >/dev/null; then
    FORMAT=clang-format-14
elif command -v clang-format >/dev/null && clang-format --version | grep -q 'version 14\.'; then
    FORMAT=clang-format
fi
if [ -z "$FORMAT" ]; then
    echo "clang-format 14 não está instalado: a formatação não foi verificada."
    exit 77
fi

cd "$ROOT"
mapfile -t files < <(find app cards framework game geometry integration rules solver thumbnailer resources \
    -name '*.cpp' -o -name '*.h' 2>/dev/null | LC_ALL=C sort)
if [ ${#files[@]} -eq 0 ]; then
    echo "nenhum arquivo do programa em $ROOT" >&2
    exit 1
fi
changed=()
for f in "${files[@]}"; do
    "$FORMAT" --style=file "$f" | cmp -s - "$f" || changed+=("$f")
done
if [ ${#changed[@]} -gt 0 ]; then
    echo "$FORMAT mudaria ${#changed[@]} de ${#files[@]} arquivos do programa:" >&2
    printf '  %s\n' "${changed[@]}" >&2
    echo "A primeira mudança:" >&2
    "$FORMAT" --style=file "${changed[0]}" | diff -u "${changed[0]}" - | head -40 >&2 || true
    echo "Formate com: (cd $ROOT && $FORMAT -i \$(find app cards framework game geometry integration rules solver thumbnailer resources -name '*.cpp' -o -name '*.h' 2>/dev/null))" >&2
    exit 1
fi
echo "${#files[@]} arquivos do programa, como $FORMAT os formata."
