#!/usr/bin/env bash
# Runs the test host under Wine and compares what it prints with a golden file.
#   check-host-output.sh GOLDEN TESTHOST.exe [ARGS...]
set -u
golden=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
actual=$("$here/../../scripts/wine-run" "$@" 2>&1 | tr -d '\r')
if ! diff -u "$golden" <(printf '%s\n' "$actual"); then
  echo "test host output differs from $golden" >&2
  exit 1
fi
