#!/usr/bin/env python3
"""The high-level parameter name generator: a row that starts at the wrong entry, a copy of a
text the entries lack, a replacement that changes nothing and a table of the wrong size fail with
their file and line and write nothing. Run by CTest with the generator's path as argument."""
import os
import subprocess
import sys
import tempfile
import unittest

GEN = None


def run(defs):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "names.txt")
        with open(path, "w") as f:
            f.write(defs)
        out = os.path.join(tmp, "out.cpp")
        proc = subprocess.run([sys.executable, GEN, path, out], capture_output=True, text=True)
        return proc.returncode, proc.stderr, os.path.exists(out)


# 1 + 382 + 382 = 765 entries.
GOOD = """names at=0 "Off"
for i in 1..382
  names prefix="[OSC1] " f"P{i}"
end
copy at=383 first=1 last=382 from="[OSC1]" to="[OSC2]"
replace at=400 "[OSC2] Other"
"""


class Faults(unittest.TestCase):
    def test_good_file_passes(self):
        code, err, written = run(GOOD)
        self.assertEqual(code, 0, err)
        self.assertTrue(written)

    def test_faults_name_their_line(self):
        cases = [
            (GOOD.replace("copy at=383", "copy at=384"), ":5: error: this row starts at entry 383, not at 384"),
            (GOOD.replace('from="[OSC1]"', 'from="[OSC9]"'), ":5: error: entry 1 ('[OSC1] P1') holds no '[OSC9]'"),
            (GOOD.replace('"[OSC2] Other"', '"[OSC2] P18"'), ":6: error: entry 400 is already '[OSC2] P18'"),
            (GOOD.replace("1..382", "1..381"), ":5: error: "),
            (GOOD.replace("replace at=400", "replace at=900"), ":6: error: "),
            (GOOD + 'names "Extra"\n', ":7: error: the table holds more than 765 names"),
            (GOOD.replace("names at=0", "names at=0 colour=3"), ":1: error: "),
        ]
        for defs, message in cases:
            code, err, written = run(defs)
            self.assertEqual(code, 1, message)
            self.assertIn(message, err)
            self.assertFalse(written)


if __name__ == "__main__":
    GEN = sys.argv.pop(1)
    sys.dont_write_bytecode = True
    unittest.main()
