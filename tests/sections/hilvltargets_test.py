#!/usr/bin/env python3
"""The high-level target generator: the list and map follow the oscillator table's pages in the
order of the target definition, the name table (--names-out) holds the same names, and a
definition that does not fit the table fails with its file and line and writes nothing. Run by CTest with the generator's path and the source root as arguments."""
import os
import subprocess
import sys
import tempfile
import unittest

GEN = None
ROOT = None

OSC = """table Osc record=32
  row id=0xFFFF0000 type=STRING kind=STR24 offset=0
  row id=0x0000 type=NUMBER kind=UBF8 offset=0 max=3
  row id=0x0001 type=NUMBER kind=UBF8 offset=1 max=3
  row id=0x0302 type=NUMBER kind=UBF8 offset=2 max=3
  row id=0x0300 type=NUMBER kind=UBF8 offset=3 max=3
end
"""


SOURCES = """table Osc record=32
  row id=0x0000 type=LIST kind=UBF8 offset=0 max=50 format="%s"
  row id=0x0001 type=NUMBER kind=SBF8 offset=1 min=-99 max=99
end
""" % "\\n".join("S%d" % n for n in range(51))


def run(defs, table=OSC, names=False):
    with tempfile.TemporaryDirectory() as tmp:
        osc = os.path.join(tmp, "osc.tbl")
        with open(osc, "w") as f:
            f.write(table)
        path = os.path.join(tmp, "targets.def")
        with open(path, "w") as f:
            f.write(defs)
        out = os.path.join(tmp, "out.cpp")
        proc = subprocess.run([sys.executable, GEN, "--names-out" if names else "--out", out, "--osc", osc,
                               "--table", "Osc", "--param-header", os.path.join(ROOT, "model", "ParamInfo.h"),
                               path], capture_output=True, text=True)
        if proc.returncode != 0:
            return proc.returncode, proc.stderr, None if os.path.exists(out) else ""
        with open(out) as f:
            return proc.returncode, proc.stderr, f.read()


class Targets(unittest.TestCase):
    def test_pages_in_definition_order_ids_ascending(self):
        code, err, text = run('page id=0x03 prefix="[B]"\n  label text="[X] a"\n  label text="b"\nend\n'
                              'page id=0x00 prefix="[A]"\n  for n in 1..2\n    label text=f"n{n}"\n  end\nend\n')
        self.assertEqual(code, 0, err)
        self.assertIn('"Off\\012[B][X] a\\012[B] b\\012[A] n1\\012[A] n2"', text)
        self.assertIn("-1, 0x0300, 0x0302, 0x0000, 0x0001,", text)
        self.assertIn("kHiLvlTargetCount = 5;", text)

    def test_name_table_holds_the_same_names(self):
        code, err, text = run('page id=0x03 prefix="[B]"\n  label text="[X] a"\n  label text="Sustain  Level"\nend\n'
                              'page id=0x00 prefix="[A]"\n  label text="n1"\n  label text="n2"\nend\n', names=True)
        self.assertEqual(code, 0, err)
        self.assertIn('#include "gui/frame/HighLevelParamNames.h"', text)
        self.assertIn("static_assert(kHighLevelParamNameCount == 5,", text)
        self.assertIn('= {\n    "Off",\n    "[B][X] a",\n    "[B] Sustain  Level",\n    "[A] n1",\n    "[A] n2",\n};',
                      text)
        self.assertNotIn("kHiLvlTargetMap", text)

    def test_faults(self):
        cases = [
            ('page id=0x00 prefix="[A]"\n  label text="a"\nend\n', "targets.def:1: error: page 0x00 has 1 labels for 2 rows"),
            ('page id=0x05 prefix="[A]"\nend\n', "targets.def:1: error: the oscillator table has no page 0x05"),
            ('page id=0x03 prefix="[A]"\n  label text="a"\n  label text="b"\nend\npage id=0x03 prefix="[B]"\nend\n',
             "targets.def:5: error: page 0x03 is listed already"),
            ('page id=0x03 prefix="[A]"\n  label text="a"\n  label text="b\\tc"\nend\n',
             "targets.def:3: error: a label is one line of printable ASCII text"),
        ]
        for defs, message in cases:
            for names in (False, True):
                code, err, text = run(defs, names=names)
                self.assertEqual(code, 1, defs)
                self.assertIn(message, err)
                self.assertEqual(text, "", "a failed run wrote its output")

    def test_source_names_stand_on_source_rows(self):
        good = 'page id=0x00 prefix="[A]"\n  label text="AMSSrcToPitch"\n  label text="AMSIntToPitch"\nend\n'
        code, err, _ = run(good, SOURCES)
        self.assertEqual(code, 0, err)
        for defs, message in [
            ('page id=0x00 prefix="[A]"\n  label text="Pitch"\n  label text="AMSIntToPitch"\nend\n',
             "targets.def:2: error: 'Pitch' names no modulation source, but row 0x0000 is a modulation source"),
            ('page id=0x00 prefix="[A]"\n  label text="AMSSrcToPitch"\n  label text="ResetAMS"\nend\n',
             "targets.def:3: error: 'ResetAMS' names a modulation source, but row 0x0001 is none"),
        ]:
            code, err, _ = run(defs, SOURCES)
            self.assertEqual(code, 1, defs)
            self.assertIn(message, err)


if __name__ == "__main__":
    GEN, ROOT = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
