#!/usr/bin/env bash
# The program tolvena-solver on files of each kind: what it prints for each, and its exit
# status for the run.
#
# Usage: programa.sh PROGRAM
set -uo pipefail

programa=$(realpath "$1")
work=$(mktemp -d /tmp/tolvena-solver.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
crlf() { sed 's/$/\r/'; }

# A known deal that plays out from the stock.
crlf >"$work/ganha.tvn" <<'T'
0
102030405060708090A0B0C0D0112131415161718191A1B1

#C1
D1#12
2232#42
526272#82
92A2B2C2#D2
1323334353#63
738393A3B3C3#D3




T
# Every card in one column, the aces at the bottom and a two on top: nothing moves.
{
    echo 0; echo
    echo
    printf '10111213'
    for rank in 3 4 5 6 7 8 9 A B C D; do printf '%s0%s1%s2%s3' $rank $rank $rank $rank; done
    printf '212223#20\n'
    for _ in 1 2 3 4 5 6; do echo '#'; done
    echo; echo; echo; echo
} | crlf >"$work/perdida.tvn"
printf '0\r\nXY\r\n' >"$work/ruim.tvn"
# A name that is not UTF-8: printed back byte for byte.
nome=$(printf 'ganha-\xe9.tvn')
cp "$work/ganha.tvn" "$work/$nome"

cd "$work" || exit 1

saida=$("$programa" ganha.tvn perdida.tvn); status=$?
[ $status -eq 0 ] || fail "won and lost files gave status $status"
cabeca=$(echo "$saida" | head -1)
[[ $cabeca =~ ^ganha\.tvn:\ won\ ([0-9]+)$ ]] || fail "first line: '$cabeca'"
n=${BASH_REMATCH[1]:-0}
[ "$(echo "$saida" | sed -n 2,$((n + 1))p | grep -cE '^(M D [0-9A-D][0-3]|D M --|(D|C[1-7]|F[1-4]) (C[1-7]|F[1-4]) [0-9A-D][0-3])$')" = "$n" ] \
    || fail "the $n moves are not all FROM TO CARD"
[ "$(echo "$saida" | sed -n $((n + 2)),\$p)" = "perdida.tvn: lost" ] || fail "the lost file: $(echo "$saida" | tail -1)"

saida=$("$programa" --mib 0.5 ganha.tvn); status=$?
[ "$saida" = "ganha.tvn: unknown" ] && [ $status -eq 0 ] || fail "memory bound: '$saida', status $status"

saida=$("$programa" --seconds 5 ruim.tvn faltando.tvn . perdida.tvn); status=$?
[ $status -eq 1 ] || fail "errors gave status $status"
esperado="ruim.tvn: error Posição inválida: o texto tem 2 linha(s); uma posição tem 14.
faltando.tvn: error o arquivo não existe.
.: error não é um arquivo comum.
perdida.tvn: lost"
[ "$saida" = "$esperado" ] || fail "errors: '$saida'"

[ "$("$programa" "$nome" | head -1 | cut -d: -f1)" = "$nome" ] || fail "a file name of bytes not printed back as given"

for args in "" "--seconds" "--seconds -1 ganha.tvn" "--mib x ganha.tvn" "--depressa ganha.tvn"; do
    # shellcheck disable=SC2086
    "$programa" $args >/dev/null 2>"$work/erro"; status=$?
    [ $status -eq 2 ] || fail "'$args' gave status $status"
    grep -q '^uso: tolvena-solver' "$work/erro" || fail "'$args' shows no usage"
done

[ $failures -eq 0 ] && echo "OK"
exit $((failures > 0))
