#!/usr/bin/env python3
"""The AMS source filter's generator: every parameter must be a modulation-source row of the
oscillator table, sources lie in 0-50 and each parameter and set is named once; anything else fails
with the definition's file and line. Run by CTest with the generator's path and the source root."""
import os
import subprocess
import sys
import tempfile
import unittest

GEN = None
ROOT = None

TABLE = """format SRC "%s"
table Osc record=32
  row id=0x0000 type=LIST kind=UBF8 offset=0 max=3 format="A\\nB\\nC\\nD"
  row id=0x0003 type=LIST kind=UBF8 offset=3 max=50 format=@SRC
  row id=0x0005 type=LIST kind=UBF8 offset=5 max=50 format=@SRC
end
""" % "\\n".join("S%d" % n for n in range(51))


def run(definition):
    with tempfile.TemporaryDirectory() as tmp:
        table = os.path.join(tmp, "osc.tbl")
        with open(table, "w") as f:
            f.write(TABLE)
        path = os.path.join(tmp, "ams.def")
        with open(path, "w") as f:
            f.write(definition)
        out = os.path.join(tmp, "out.cpp")
        proc = subprocess.run([sys.executable, GEN, "--out", out, "--osc", table, "--table", "Osc",
                               "--param-header", os.path.join(ROOT, "model", "ParamInfo.h"), path],
                              capture_output=True, text=True)
        text = ""
        if proc.returncode == 0:
            with open(out) as f:
                text = f.read()
        return proc.returncode, proc.stderr, text


class Filter(unittest.TestCase):
    def test_rows_and_flags(self):
        code, err, text = run('set name=A allow="0-1,50"\n  param id=0x3\nend\n'
                              'set name=B allow="2"\n  param id=0x5\nend\n')
        self.assertEqual(code, 0, err)
        self.assertIn("kSetA[kAMSSourceCount] = {1, 1, 0, ", text)
        self.assertIn(", 0, 1};", text)
        self.assertIn("{3, 0x0003, kSetA},", text)
        self.assertIn("{3, 0x0005, kSetB},", text)
        self.assertIn("static_assert(kAMSSourceFilterRowCount == 2);", text)

    def test_faults(self):
        cases = [
            ('set name=A allow="0-2"\n  param id=0x0\nend\n', "ams.def:2: error: id 0x0 is not a modulation-source row of Osc"),
            ('set name=A allow="0-2"\n  param id=0x9\nend\n', "ams.def:2: error: id 0x9 is not a modulation-source row"),
            ('set name=A allow="0-51"\n  param id=0x3\nend\n', "ams.def:1: error: '0-51' is not a range within 0-50"),
            ('set name=A allow="3-1"\n  param id=0x3\nend\n', "'3-1' is not a range within 0-50"),
            ('set name=A allow="0-2,2"\n  param id=0x3\nend\n', "source 2 is listed twice"),
            ('set name=A allow="x"\n  param id=0x3\nend\n', "'x' is not a source or a range of sources"),
            ('set name=A allow="1"\n  param id=0x3\n  param id=0x3\nend\n', "ams.def:3: error: id 0x3 is listed already"),
            ('set name=A allow="1"\n  param id=0x3\nend\nset name=A allow="1"\n  param id=0x5\nend\n',
             "ams.def:4: error: set 'A' is given twice"),
            ('set name=A allow="1"\nend\n', "set 'A' has no parameter"),
        ]
        for body, message in cases:
            code, err, _ = run(body)
            self.assertEqual(code, 1, body)
            self.assertIn(message, err)


if __name__ == "__main__":
    GEN, ROOT = sys.argv[1], sys.argv[2]
    sys.dont_write_bytecode = True
    unittest.main(argv=sys.argv[:1])
