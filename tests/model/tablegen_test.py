#!/usr/bin/env python3
"""The table generator: faulty definitions fail with the file and line of the fault, and sound
ones produce the rows they describe. Run by CTest with the generator's path as the argument."""
import os
import subprocess
import sys
import tempfile
import unittest

TABLEGEN = None

GOOD_ROW = "row id=1 type=NUMBER kind=UBF8 offset=0 max=9"

# (what, definition text, expected message: "LINE: error: ...")
FAULTS = [
    ("unknown kind", "table T record=4\n  row id=1 type=NUMBER kind=UBF9\nend\n", "2: error: unknown kind 'UBF9'"),
    ("unknown type", "table T record=4\n  row id=1 type=KNOB kind=UBF8\nend\n", "2: error: unknown type 'KNOB'"),
    ("unknown flag", "table T record=4\n  row id=1 type=NUMBER kind=UBF8 flags=HIDDEN|LOUD\nend\n",
     "2: error: unknown flag 'LOUD'"),
    ("unknown unit", 'table T record=4\n  row id=1 type=NUMBER kind=UBF8 unit="Volt"\nend\n',
     "2: error: unknown unit 'Volt'"),
    ("unknown format", "table T record=4\n  row id=1 type=LIST kind=UBF8 format=@NOPE\nend\n",
     "2: error: unknown format 'NOPE'"),
    ("unknown field", "table T record=4\n  row id=1 type=NUMBER kind=UBF8 colour=3\nend\n",
     "2: error: unknown row field 'colour'"),
    ("unknown name in expression", "table T record=4\n  row id=BASE+1 type=NUMBER kind=UBF8\nend\n",
     "2: error: unknown name 'BASE'"),
    ("unknown macro", "table T record=4\n  use OSC n=1\nend\n", "2: error: unknown macro 'OSC'"),
    ("macro without its parameter", "macro M n\n  " + GOOD_ROW + "\nend\ntable T record=4\n  use M\nend\n",
     "5: error: macro 'M' needs n"),
    ("bits beyond the kind", "table T record=4\n  row id=1 type=NUMBER kind=SBF8 bits=4-8\nend\n",
     "2: error: bits 4-8 lie outside the 8 bits of SBF8"),
    ("offset beyond the record in a loop", "table T record=4\nfor k in 0..9\n  row id=k type=NUMBER kind=UBF16L offset=k\nend\nend\n",
     "3: error: offset 3 (+2 bytes) lies outside the 4-byte record [k=3]"),
    ("repeated id", "table T record=4\n  " + GOOD_ROW + "\n  " + GOOD_ROW + "\nend\n",
     "3: error: id 0x1 repeats the row at"),
    ("range beyond 16 bits", "table T record=4\n  row id=1 type=NUMBER kind=UBF16L max=40000\nend\n",
     "2: error: max 40000 does not fit a signed 16-bit number"),
    ("count mismatch", "table T record=4 count=2\n  " + GOOD_ROW + "\nend\n",
     "1: error: table 'T' declares count=2 but has 1 rows"),
    ("unterminated string", 'table T record=4\n  row name="abc type=LABEL\nend\n', "2: error: unterminated string"),
    ("unclosed block", "table T record=4\n  " + GOOD_ROW + "\n", "error: a block is not closed with 'end'"),
    ("row outside a table", GOOD_ROW + "\n", "1: error: 'row' belongs inside a table"),
    ("array with a gap", "table A record=4 array=X index=0\nend\ntable B record=4 array=X index=2\nend\n",
     "error: array 'X' has no table at index 1"),
    ("missing include", 'include "nope.tbi"\n', "1: error: no file 'nope.tbi' to include"),
]


def run(directory, files):
    out = os.path.join(directory, "out")
    return subprocess.run([sys.executable, TABLEGEN, "--out", out, "--header", "t/T.h", "--registry-fn", "Reg",
                           "--source-root", directory] + files, capture_output=True, text=True)


class Faults(unittest.TestCase):
    def test_faults_name_their_file_and_line(self):
        for what, text, message in FAULTS:
            with self.subTest(what), tempfile.TemporaryDirectory() as d:
                path = os.path.join(d, "def.tbl")
                with open(path, "w") as f:
                    f.write(text)
                result = run(d, [path])
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("def.tbl:" + message if message[0].isdigit() else message, result.stderr)
                self.assertFalse(os.path.exists(os.path.join(d, "out", "Reg.cpp")))


class Output(unittest.TestCase):
    def test_loops_macros_and_strings_produce_their_rows(self):
        text = "\n".join([
            'format ONOFF "0\\tOff\\n1\\tOn"',
            "const BASE = 0x100",
            "macro PAIR n",
            '  row id=BASE*n type=SWITCH kind=UBF8 offset=n bits=n format=@ONOFF name=f"Sw {n:02}"',
            "end",
            "table T record=8 count=3",
            "  for n in 0..2",
            "    use PAIR n=n",
            "  end",
            "end",
            "table Shared record=2 ids=shared",
            "  row id=0 type=NUMBER kind=SBF8 offset=0 min=-5 max=5 flags=PF_HIDDEN|0x100",
            "  row id=0 type=NUMBER kind=UBF8 offset=1 unit=\"dB\" format=\"1\\f%.0f,v\"",
            "end",
        ])
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "def.tbl")
            with open(path, "w") as f:
                f.write(text)
            result = run(d, [path])
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(d, "out", "def.cpp")) as f:
                cpp = f.read()
            self.assertIn('{"Sw 02", "", 512, 8, 2, 2, 2, 2, 0, 0, 0, 0, 0x0, "0\\011Off\\0121\\011On",', cpp)
            self.assertIn('{" ", "", 0, 5, 4, 0, 0, 7, 0, -5, 5, 0, 0x104, "",', cpp)
            self.assertIn('"1\\014%.0f,v"', cpp)
            with open(os.path.join(d, "out", "Reg.cpp")) as f:
                registry = f.read()
            self.assertIn('{"T", &N58237::T, 8, 3, false, "def.tbl"}', registry)
            self.assertIn('{"Shared", &N58237::Shared, 2, 0, true, "def.tbl"}', registry)


if __name__ == "__main__":
    TABLEGEN = sys.argv.pop(1)
    unittest.main()
