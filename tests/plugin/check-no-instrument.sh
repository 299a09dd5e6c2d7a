#!/usr/bin/env bash
# The connection at load with no instrument on the ports (the WinMM stand-in offers one pair that
# nothing answers): the test host's run ends, the plug-in stays loaded, and the one question it may
# ask (whether to search the ports again, when a port name was saved by an earlier run) is
# answered, here "OK", so that the search over the silent pair runs too.
#   check-no-instrument.sh TESTHOST.exe [HOST OPTIONS...] PLUGIN.dll
set -u
here=$(cd "$(dirname "$0")" && pwd)
host=$1
shift
dll=${*: -1}
options=("${@:1:$#-1}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '[ports]\npair = Spare Port, silent\n' >"$scratch/teska-winmm.ini"
# The stand-in logs to a file of its own: on the shared standard output its lines could run into
# the host's own lines.
log=$(winepath -w "$scratch/winmm.log" 2>/dev/null || echo "Z:$scratch/winmm.log")
out=$(TESKA_WINMM_LOG=$log TESKA_WINMM_INI=$(winepath -w "$scratch/teska-winmm.ini" 2>/dev/null || echo "Z:$scratch/teska-winmm.ini") \
  "$here/../../scripts/wine-run" "$host" "${options[@]}" --answer-boxes ok:3 --product "Cubase VST" --pump 300 \
  --set-program 3 "$dll" 2>&1 | tr -d '\r')
status=$?
out+=$'\n'$(tr -d '\r' <"$scratch/winmm.log" 2>/dev/null)
for line in '^winmm stand-in: MIDI port 0 "Spare Port" \(out and in\): silent$' '^main\[0\]: effect$' '^setProgram 3 -> program 3$'; do
  grep -qE "$line" <<<"$out" || { echo "missing: $line" >&2; status=1; }
done
if grep '^message box ' <<<"$out" | grep -vq '^message box "TESKA Plug-In Editor": TESKA Hardware not found\. -> ok$'; then
  echo "a message box other than the search question" >&2
  status=1
fi
[ $status -eq 0 ] || printf '%s\n' "$out" >&2
exit $status
