#!/usr/bin/env bash
# Runs the test host's chunk round trip under Wine (editor opened first, the connection pumped so
# that the image holds what the simulated instrument sent): a new instance takes the first one's
# bank chunk and answers with the same program names, and a third instance takes the second's
# chunk and answers with the same program names and the same bank chunk, byte for byte. On a busy
# machine a transfer of the synchronisation may time out: the question whether to try again is
# answered "OK" three times (each box is named in the output).
#   check-chunk-roundtrip.sh TESTHOST.exe [HOST OPTIONS...] PLUGIN.dll
set -u
here=$(cd "$(dirname "$0")" && pwd)
host=$1
shift
dll=${*: -1}
options=("${@:1:$#-1}")
out=$("$here/../../scripts/wine-run" "$host" "${options[@]}" --answer-boxes ok:3 --pump 300 --editor 300 --chunks \
  "$dll" 2>&1 | tr -d '\r')
status=0
# The preset chunk of the instrument's mode, the bank chunk of the project, two hops each taken.
for line in '^getChunk preset -> [0-9]+ "tr[pc] "$' '^getChunk bank -> [0-9]+ "trx "$' 'main\[again\]: effect' \
  'main\[third\]: effect'; do
  if ! grep -qE "$line" <<<"$out"; then
    echo "missing: $line" >&2
    status=1
  fi
done
[ "$(grep -cE '^setChunk bank -> 1$' <<<"$out")" -eq 2 ] || { echo "setChunk did not answer 1 twice" >&2; status=1; }
[ "$(grep -cE '^program names after setChunk: same$' <<<"$out")" -eq 2 ] ||
  { echo "program names changed in a round trip" >&2; status=1; }
# The second hop's chunk is the one the third instance gives back.
[ "$(grep -E '^bank chunk after setChunk: ' <<<"$out" | tail -n 1)" = "bank chunk after setChunk: same" ] ||
  { echo "the bank chunk changed in the second round trip" >&2; status=1; }
[ $status -eq 0 ] || printf '%s\n' "$out" >&2
exit $status
