#!/usr/bin/env bash
# The editor open while the connection at load synchronises: with the main window shown from the
# start, the whole memory of the simulated TESKA behind the WinMM stand-in still arrives. No
# question is asked (a failed transfer asks whether to try again), no input byte finds the
# device without a free buffer, and the instrument sent at least the whole image's worth of
# bytes to the editor.
#   check-editor-sync.sh TESTHOST.exe PLUGIN.dll [EDITOR_MS]
set -u
here=$(cd "$(dirname "$0")" && pwd)
host=$1
dll=$2
ms=${3:-45000}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
log=$(winepath -w "$scratch/winmm.log" 2>/dev/null || echo "Z:$scratch/winmm.log")
printf '[log]\nfile = %s\n' "$log" >"$scratch/teska-winmm.ini"
out=$(TESKA_WINMM_INI=$(winepath -w "$scratch/teska-winmm.ini" 2>/dev/null || echo "Z:$scratch/teska-winmm.ini") \
  "$here/../../scripts/wine-run" "$host" --answer-boxes cancel --editor "$ms" "$dll" 2>&1 | tr -d '\r')
standin=$(tr -d '\r' <"$scratch/winmm.log" 2>/dev/null)
status=0
grep -q '^editor: 822 x 600$' <<<"$out" || { echo "the editor did not open" >&2; status=1; }
if grep -q '^message box' <<<"$out"; then
  echo "a question was asked:" >&2
  grep '^message box' <<<"$out" >&2
  status=1
fi
if grep -q 'found no buffer' <<<"$standin"; then
  echo "input was lost:" >&2
  grep 'found no buffer' <<<"$standin" >&2
  status=1
fi
# The image is 4,795,102 bytes; on the wire (packed 7 in 8, with headers) the sync is more.
to_editor=$(sed -n 's/.*midiInClose "USB-MIDI" (bytes so far: [0-9]* from the editor, \([0-9]*\) to it).*/\1/p' \
  <<<"$standin" | tail -n 1)
if [ -z "$to_editor" ] || [ "$to_editor" -lt 4795102 ]; then
  echo "the instrument sent ${to_editor:-no} bytes to the editor" >&2
  status=1
fi
[ $status -eq 0 ] || printf '%s\n%s\n' "$out" "$standin" >&2
exit $status
