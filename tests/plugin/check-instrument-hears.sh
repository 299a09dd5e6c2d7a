#!/usr/bin/env bash
# Host MIDI reaches the instrument: once the connection at load has run, a note-on and note-off
# given to processEvents arrive at the simulated TESKA behind the WinMM stand-in, which names each
# short message it hears. On a busy machine a transfer of the synchronisation may time out: the
# question whether to try again is answered "OK" three times (each box is named in the output);
#   check-instrument-hears.sh TESTHOST.exe [HOST OPTIONS...] PLUGIN.dll
set -u
here=$(cd "$(dirname "$0")" && pwd)
host=$1
shift
dll=${*: -1}
options=("${@:1:$#-1}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The stand-in logs to a file of its own: on the shared standard output its lines could run into
# the host's own lines.
log=$(winepath -w "$scratch/winmm.log" 2>/dev/null || echo "Z:$scratch/winmm.log")
printf '[log]\nfile = %s\nshort = on\n' "$log" >"$scratch/teska-winmm.ini"
out=$(TESKA_WINMM_INI=$(winepath -w "$scratch/teska-winmm.ini" 2>/dev/null || echo "Z:$scratch/teska-winmm.ini") \
  "$here/../../scripts/wine-run" "$host" "${options[@]}" --answer-boxes ok:3 --product "Cubase VST" --pump 300 \
  --events "$dll" 2>&1 | tr -d '\r')
out+=$'\n'$(tr -d '\r' <"$scratch/winmm.log" 2>/dev/null)
status=0
for line in '^processEvents -> 1$' '^winmm stand-in: "USB-MIDI" hears 90 3C 64$' \
  '^winmm stand-in: "USB-MIDI" hears 80 3C 00$'; do
  grep -qE "$line" <<<"$out" || { echo "missing: $line" >&2; status=1; }
done
[ $status -eq 0 ] || printf '%s\n' "$out" >&2
exit $status
