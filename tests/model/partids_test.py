#!/usr/bin/env python3
"""The id contract's generator: an id of the contract must be a row of its section's table, of the
kind and range the contract gives; anything else fails with the contract's file and line. Run by
CTest with the generator's path and the source root as arguments."""
import os
import subprocess
import sys
import tempfile
import unittest

GEN = None
ROOT = None

TABLE = """format SRC "%s"
table Osc record=32
  row id=0xFFFF0000 type=STRING kind=STR24 offset=0
  row id=0x0000 type=LIST kind=UBF8 offset=0 max=3 format="A\\nB\\nC\\nD"
  row id=0x0001 type=SWITCH kind=UBF8 offset=1 bits=0 max=1
  row id=0x0002 type=NUMBER kind=SBF8 offset=2 min=-99 max=99
  row id=0x0003 type=LIST kind=UBF8 offset=3 max=50 format=@SRC
  row id=0x0004 type=LIST kind=UBF8 offset=4 max=22 format="%s"
end
""" % ("\\n".join("S%d" % n for n in range(51)), "\\n".join("S%d" % n for n in range(23)))


def run(contract):
    with tempfile.TemporaryDirectory() as tmp:
        table = os.path.join(tmp, "osc.tbl")
        with open(table, "w") as f:
            f.write(TABLE)
        path = os.path.join(tmp, "ids.def")
        with open(path, "w") as f:
            f.write(contract)
        out = os.path.join(tmp, "out.cpp")
        proc = subprocess.run([sys.executable, GEN, "--out", out, "--contract", path, "--tables", table,
                               "--param-header", os.path.join(ROOT, "model", "ParamInfo.h")],
                              capture_output=True, text=True)
        text = open(out).read() if proc.returncode == 0 else ""
        return proc.returncode, proc.stderr, text


def section(body, base=0):
    return 'section name="Osc" table=Osc base=%d\n%send\n' % (base, body)


class Contract(unittest.TestCase):
    def test_fitting_ids_are_written_for_the_test(self):
        code, err, text = run(section('  param id=0x10000 is=list min=0 max=3 text="mode"\n'
                                      '  param id=0x10003 is=source text="a source"\n'
                                      '  param id=0x10001 is=switch text="a switch"\n', base=0x10000))
        self.assertEqual(code, 0, err)
        self.assertIn('{"Osc", "Osc", 65536, 65536, static_cast<PartIdKind>(3), true, 0, true, 3, "mode"', text)
        self.assertIn("kPartIdCheckCount = 3;", text)

    def test_faults(self):
        cases = [
            ('  param id=0x0009 text="gone"\n', "ids.def:2: error: Osc (Osc) has no row 0x9 for id 0x9 (gone)"),
            ('  param id=0x0002 is=list text="x"\n', "ids.def:2: error: id 0x2 (x) should be a list row but is a NUMBER row"),
            ('  param id=0x0004 is=source text="short"\n', "should be a source row but is a list of 0..22 with 23 entries"),
            ('  param id=0x0002 is=number min=-99 max=98 text="y"\n', "should have max 98 but has 99"),
            ('  param id=0x0001 is=switch text="a"\n  param id=0x0001 text="b"\n', "ids.def:3: error: id 0x1 of Osc is listed already"),
            ('  param id=0x0001 is=knob text="a"\n', "unknown kind 'knob'"),
            ('  param id=0x0001 text=""\n', "an id needs the words of what it is"),
        ]
        for body, message in cases:
            code, err, _ = run(section(body))
            self.assertEqual(code, 1, body)
            self.assertIn(message, err)


if __name__ == "__main__":
    GEN, ROOT = sys.argv[1], sys.argv[2]
    sys.dont_write_bytecode = True
    unittest.main(argv=sys.argv[:1])
