#!/usr/bin/env bash
# Runs the test host's chunk round trip under Wine (editor opened first, the connection pumped):
# a new instance takes the first one's bank chunk and then answers with the same program names
# and the same bank chunk.
#   check-chunk-roundtrip.sh TESTHOST.exe PLUGIN.dll
set -u
here=$(cd "$(dirname "$0")" && pwd)
out=$("$here/../../scripts/wine-run" "$1" --pump 300 --editor 300 --chunks "$2" 2>&1 | tr -d '\r')
status=0
for line in 'main\[again\]: effect' '^getChunk bank -> [0-9]+ ' '^setChunk bank -> 1$' \
  '^bank chunk after setChunk: same$' '^program names after setChunk: same$'; do
  if ! grep -qE "$line" <<<"$out"; then
    echo "missing: $line" >&2
    status=1
  fi
done
[ $status -eq 0 ] || printf '%s\n' "$out" >&2
exit $status
