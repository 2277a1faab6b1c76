#!/usr/bin/env bash
# The fuzz targets of the position reader, built with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into a tree of their own, build-fuzz/.
#
#   bash tools/fuzz.sh short            the regression guard that CI runs: a fixed number of
#                                       inputs per target from fuzz/corpus, under a minute
#   bash tools/fuzz.sh long [TARGET...] the campaign: 10^7 inputs per target (TOLVENA_FUZZ_RUNS
#                                       to change), one target after the other; what it learns
#                                       stays in build-fuzz/corpus/TARGET/ for the next one
#
# Any crash, sanitizer report, leak or input slower than ten seconds ends the run with a
# failure; the input is left in build-fuzz/findings/ (TARGET-crash-*, -leak-*, -timeout-*),
# and `build-fuzz/fuzz/TARGET FILE` replays it.
source "$(dirname "${BASH_SOURCE[0]}")/setup-common.sh"

MODE=${1:-short}
[ $# -gt 0 ] && shift
case "$MODE" in
short | long) ;;
*)
    echo "Uso: bash tools/fuzz.sh short | long [alvo...]" >&2
    exit 2
    ;;
esac

# clang and its runtime libraries (libFuzzer, the sanitizers) in the distribution's default
# version: 14 on Debian 12, 19 on Debian 13.
install_missing "${BUILD_PACKAGES[@]}" clang libclang-rt-dev
BUILD_DIR=$ROOT/build-fuzz
build -DCMAKE_CXX_COMPILER=clang++ -DTOLVENA_FUZZ=ON

if [ "$MODE" = short ]; then
    cd "$BUILD_DIR"
    exec ctest --output-on-failure -L fuzz
fi

TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
    for program in "$BUILD_DIR"/fuzz/*_fuzz; do
        TARGETS+=("$(basename "$program")")
    done
fi
status=0
for target in "${TARGETS[@]}"; do
    corpus=$BUILD_DIR/corpus/$target
    # Each target starts from the seeds of its guard (see fuzz/CMakeLists.txt).
    seeds=$ROOT/fuzz/corpus
    [ "$target" = file_argument_fuzz ] && seeds=$ROOT/fuzz/corpus-argumentos
    [ "$target" = command_line_fuzz ] && seeds=$ROOT/fuzz/corpus-linha-de-comando
    [ "$target" = solver_input_fuzz ] && seeds=$ROOT/fuzz/corpus-solver
    mkdir -p "$corpus"
    echo "== $target: ${TOLVENA_FUZZ_RUNS:-10000000} entradas, corpus em $corpus"
    # New inputs go into the first folder; the checked-in seeds are only read.
    "$BUILD_DIR/fuzz/$target" -runs="${TOLVENA_FUZZ_RUNS:-10000000}" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$BUILD_DIR/findings/$target-" "$corpus" "$seeds" || status=1
done
exit $status
