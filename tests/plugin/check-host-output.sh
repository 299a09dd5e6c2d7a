#!/usr/bin/env bash
# Runs the test host under Wine and compares what it prints with a golden file.
#   check-host-output.sh GOLDEN TESTHOST.exe [ARGS...]
set -u
golden=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
# A connection's notices ask the host to update its display a number of times that depends on
# how they merge while queued: a run of them counts as one line.
actual=$("$here/../../scripts/wine-run" "$@" 2>&1 | tr -d '\r' |
  awk '!($0 == "host: updateDisplay" && previous == $0) { print } { previous = $0 }')
if ! diff -u "$golden" <(printf '%s\n' "$actual"); then
  echo "test host output differs from $golden" >&2
  exit 1
fi
