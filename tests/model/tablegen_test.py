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
    ("upside-down range", "table T record=4\n  row id=1 type=NUMBER kind=UBF8 min=10 max=5 default=7\nend\n",
     "2: error: min 10 lies above max 5"),
    ("default below its range", "table T record=4\n  row id=1 type=NUMBER kind=SBF8 min=1 max=5\nend\n",
     "2: error: default 0 lies outside 1..5"),
    ("default above its range in a macro",
     "macro M d\n  row id=1 type=LIST kind=UBF8 max=3 default=d\nend\ntable T record=4\n  use M d=4\nend\n",
     "2 (expanded from def.tbl:5): error: default 4 lies outside 0..3"),
    ("repeated id made by a loop names the loop values",
     "table T record=64\nfor k in 0..9\n  row id=k//2 type=NUMBER kind=UBF8 offset=k\nend\nend\n",
     "3: error: id 0x0 repeats the row at def.tbl:3 with k=0 [k=1]"),
    ("repeated id in nested loops",
     "table T record=64\nfor a in 0..1\n  for b in 0..3\n    row id=a*2+b type=NUMBER kind=UBF8 offset=a*4+b\n  end\nend\nend\n",
     "4: error: id 0x2 repeats the row at def.tbl:4 with a=0, b=2 [a=1, b=0]"),
    ("count mismatch", "table T record=4 count=2\n  " + GOOD_ROW + "\nend\n",
     "1: error: table 'T' declares count=2 but has 1 rows"),
    ("unterminated string", 'table T record=4\n  row name="abc type=LABEL\nend\n', "2: error: unterminated string"),
    ("unclosed block", "table T record=4\n  " + GOOD_ROW + "\n", "error: a block is not closed with 'end'"),
    ("row outside a table", GOOD_ROW + "\n", "1: error: 'row' belongs inside a table"),
    ("array with a gap", "table A record=4 array=X index=0\nend\ntable B record=4 array=X index=2\nend\n",
     "error: array 'X' has no table at index 1"),
    ("missing include", 'include "nope.tbi"\n', "1: error: no file 'nope.tbi' to include"),
    ("row name in capitals", "table T record=4\n  row id=1 type=NUMBER kind=UBF8 sym=VOLUME\nend\n",
     "2: error: sym 'VOLUME' is not a name of the form kName"),
    ("a box in a page-layout table",
     'table T record=4 layout=page\n  row type=LABEL name="Fx"\n  row type=BOX min=1 max=3\nend\n',
     "3: error: a page-layout table places its boxes itself"),
    ("more parameters than a page holds",
     'table T record=64 layout=page\n  row type=LABEL name="Fx"\nfor k in 0..40\n'
     "  row id=k type=NUMBER kind=UBF8 offset=k%64\nend\nend\n",
     "1: error: 41 parameters do not fit 4 columns of 10 rows"),
    ("one row name on two ids",
     "table T record=4 ids=shared\nfor n in 0..1\n  row id=n type=NUMBER kind=UBF8 sym=kLevel\nend\nend\n",
     "3: error: sym kLevel names id 0x1 here and 0x0 at def.tbl:3 with n=0 [n=1]"),
]


def run(directory, files, header=None):
    out = os.path.join(directory, "out")
    extra = ["--param-header", header] if header else []
    return subprocess.run([sys.executable, TABLEGEN, "--out", out, "--header", "t/T.h", "--registry-fn", "Reg",
                           "--source-root", directory] + extra + files, capture_output=True, text=True)


class Faults(unittest.TestCase):
    """One test per entry of FAULTS, named after it: the generator fails, names the file and line,
    and writes nothing."""


def fault_test(text, message):
    def test(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "def.tbl")
            with open(path, "w") as f:
                f.write(text)
            result = run(d, [path])
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn("def.tbl:" + message if message[0].isdigit() else message, result.stderr)
            self.assertFalse(os.path.exists(os.path.join(d, "out", "Reg.cpp")))
    return test


for what, text, message in FAULTS:
    setattr(Faults, "test_" + "_".join(what.replace("-", " ").split()), fault_test(text, message))


class HeaderNames(unittest.TestCase):
    """Type, kind and flag names are read from the parameter header, so the header decides."""

    def run_with_header(self, edit, row):
        real = os.path.join(os.path.dirname(os.path.abspath(TABLEGEN)), "..", "..", "model", "ParamInfo.h")
        with open(real) as f:
            text = f.read()
        with tempfile.TemporaryDirectory() as d:
            header = os.path.join(d, "ParamInfo.h")
            with open(header, "w") as f:
                f.write(edit(text))
            path = os.path.join(d, "def.tbl")
            with open(path, "w") as f:
                f.write("table T record=4\n  %s\nend\n" % row)
            return run(d, [path], header)

    def test_a_flag_the_header_lacks_is_unknown(self):
        result = self.run_with_header(lambda t: t.replace("PF_HIDDEN = 0x0004,", ""),
                                      "row id=1 type=NUMBER kind=UBF8 flags=HIDDEN")
        self.assertEqual(result.returncode, 1)
        self.assertIn("def.tbl:2: error: unknown flag 'HIDDEN'", result.stderr)

    def test_a_kind_the_header_renamed_stops_the_generator(self):
        result = self.run_with_header(lambda t: t.replace("AK_SBF8 = 4,", "AK_SBF8BIT = 4,"),
                                      "row id=1 type=NUMBER kind=UBF8")
        self.assertEqual(result.returncode, 1)
        self.assertIn("the generator knows kind AK_SBF8, which the header lacks", result.stderr)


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
            "macro NAMED n label",
            '  row id=0x200+n type=NUMBER kind=UBF8 offset=1 sym=f"{label}"',
            "end",
            "table SharedTable record=2 ids=shared",
            '  use NAMED n=0 label="kFirst"',
            '  use NAMED n=1 label=""',
            "  row id=0 type=NUMBER kind=SBF8 offset=0 min=-5 max=5 flags=PF_HIDDEN|0x100 sym=kTrim",
            "  row id=0 type=NUMBER kind=UBF8 offset=1 unit=\"dB\" format=\"1\\f%.0f,v\" sym=kTrim",
            "  for n in 1..2",
            "    row id=0x80000000+n type=NUMBER kind=UBF8 offset=1 sym=f\"kLevel{n}\"",
            "  end",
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
            # Types, kinds and flags are spelled with the names of model/ParamInfo.h.
            self.assertIn('{"Sw 02", "", 512, PT_SWITCH, AK_UBF8, 2, 2, 2, 0, 0, 0, 0, 0x0, "0\\011Off\\0121\\011On",', cpp)
            self.assertIn('{" ", "", 0, PT_NUMBER, AK_SBF8, 0, 0, 7, 0, -5, 5, 0, PF_HIDDEN | 0x100, "",', cpp)
            self.assertIn('"1\\014%.0f,v"', cpp)
            with open(os.path.join(d, "out", "Reg.cpp")) as f:
                registry = f.read()
            self.assertIn('{"T", &N58237::T, 8, 3, false, "def.tbl"}', registry)
            self.assertIn('{"SharedTable", &N58237::SharedTable, 2, 0, true, "def.tbl"}', registry)
            # Named rows become constexpr ids, one namespace a table, each name once.
            with open(os.path.join(d, "out", "t", "RowIds.h")) as f:
                ids = f.read()
            self.assertIn("namespace Shared {", ids)
            self.assertEqual(ids.count("inline constexpr int kTrim = 0x0;"), 1)
            self.assertIn("inline constexpr int kLevel2 = static_cast<int>(0x80000002u);", ids)
            self.assertNotIn("namespace T {", ids)
            # An empty name leaves its row unnamed.
            self.assertIn("inline constexpr int kFirst = 0x200;", ids)
            self.assertNotIn("= 0x201;", ids)
            # The storage widths the generator used are asserted against the header.
            self.assertIn("static_assert(AccessorKindBytes(AK_UBF24L) == 3 && IsStringKind(AK_UBF24L) == false);",
                          registry)

    def test_a_page_layout_table_is_laid_out_in_boxed_columns(self):
        # Eleven parameters in two groups and a heading: the heading and nine parameters fill the
        # first column, the second opens with its break and empty row; the title box spans both.
        text = "\n".join([
            "table T record=16 layout=page count=18",
            '  row type=LABEL name="Fx"',
            '  row type=SUBLABEL name="Head"',
            "  for k in 0..5",
            "    row id=k type=NUMBER kind=UBF8 offset=k",
            "  end",
            '  row type=LABEL name="\\n"',
            "  for k in 6..10",
            "    row id=k type=NUMBER kind=UBF8 offset=k",
            "  end",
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
            rows = [line.strip() for line in cpp.split("\n") if line.strip().startswith('{"')]
            self.assertEqual(len(rows), 18)
            self.assertTrue(rows[0].startswith('{"", "", -1, PT_BOX, AK_NONE, 0, 0, 0, 0, 2, 1, 0, 0x0,'), rows[0])
            self.assertTrue(rows[1].startswith('{"Fx", "", -1, PT_LABEL,'), rows[1])
            self.assertTrue(rows[2].startswith('{"", "", -1, PT_BOX, AK_NONE, 0, 0, 0, 0, 1, 10, 0, 0x5,'), rows[2])
            self.assertTrue(rows[3].startswith('{"Head", "", -1, PT_SUBLABEL,'), rows[3])
            self.assertTrue(rows[13].startswith('{"\\012", "", -1, PT_LABEL,'), rows[13])
            self.assertTrue(rows[14].startswith('{"", "", -1, PT_LABEL,'), rows[14])
            self.assertTrue(rows[15].startswith('{"", "", -1, PT_BOX,'), rows[15])

    def page_names(self, lines):
        """The names of the rows the generator lays out for a layout=page table."""
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "def.tbl")
            with open(path, "w") as f:
                f.write("\n".join(lines))
            result = run(d, [path])
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(d, "out", "def.cpp")) as f:
                cpp = f.read()
        return [line.strip().split('"')[1] for line in cpp.split("\n") if line.strip().startswith('{"')]

    def test_a_modulation_pair_keeps_to_the_row_that_names_it(self):
        # Eight parameters, then Level with its source and amount: the three open the second
        # column together rather than leave Amount alone there. A heading over a second pair
        # stands right above it.
        names = self.page_names([
            "table T record=32 layout=page",
            '  row type=LABEL name="Fx"',
            "  for k in 0..7",
            "    row id=k type=NUMBER kind=UBF8 offset=k",
            "  end",
            '  row id=8 type=NUMBER kind=UBF8 offset=8 name="Level"',
            '  row id=9 type=LIST kind=UBF8 offset=9 name="Source"',
            '  row id=10 type=NUMBER kind=UBF8 offset=10 name="Amount"',
            '  row type=SUBLABEL name="Level D-mod"',
            '  row id=11 type=LIST kind=UBF8 offset=11 name="Src"',
            '  row id=12 type=NUMBER kind=UBF8 offset=12 name="Amt"',
            "end",
        ])
        self.assertEqual(names[11:], ["\\012", "", "", "Level", "Source", "Amount", "Level D-mod", "Src", "Amt"])

    def test_a_heading_opens_the_next_column_with_its_parameter(self):
        # Nine parameters fill all but the foot of the first column; the heading and the parameter
        # after it open the second rather than the heading being left out.
        names = self.page_names([
            "table T record=16 layout=page",
            '  row type=LABEL name="Fx"',
            "  for k in 0..8",
            "    row id=k type=NUMBER kind=UBF8 offset=k",
            "  end",
            '  row type=SUBLABEL name="Output"',
            '  row id=9 type=NUMBER kind=UBF8 offset=9 name="Level"',
            '  row id=10 type=NUMBER kind=UBF8 offset=10 name="Pan"',
            "end",
        ])
        self.assertEqual(names[12:], ["\\012", "", "", "Output", "Level", "Pan"])

    def test_a_page_takes_no_column_that_a_heading_can_give_up(self):
        # Each column costs the table three rows, so where keeping a pair whole or a lone last row
        # would open a column, a heading gives way; only rows that do not fit without it take one.
        def rows(name, first, last):  # parameters p0.. at ids 0.., q0.. at ids 10..
            base = 10 * (name == "q")
            return ["  for k in %d..%d" % (first, last),
                    '    row id=%d+k type=NUMBER kind=UBF8 offset=%d+k name=f"%s{k}"' % (base, base, name), "  end"]

        pair = ['  row id=20 type=NUMBER kind=UBF8 offset=20 name="Level"',
                '  row id=21 type=LIST kind=UBF8 offset=21 name="Source"',
                '  row id=22 type=NUMBER kind=UBF8 offset=22 name="Amount"']
        p = ["p%d" % k for k in range(10)]
        q = ["q%d" % k for k in range(10)]
        cases = [
            # The pair opens the second column; the heading after it gives way, not the page two
            # columns more of room.
            ("pair", ['  row type=SUBLABEL name="Head"'] + rows("p", 0, 7) + ['  row type=LABEL name="\\n"'] +
             pair + ['  row type=LABEL name="\\n"', '  row type=SUBLABEL name="Tail"'] + rows("q", 0, 6),
             [["Head"] + p[:8], ["Level", "Source", "Amount"] + q[:7]]),
            # The last group's heading gives way to its second parameter, which would stand alone.
            ("lone row", ['  row type=SUBLABEL name="A"'] + rows("p", 0, 8) + ['  row type=LABEL name="\\n"',
             '  row type=SUBLABEL name="B"'] + rows("q", 0, 6) + ['  row type=LABEL name="\\n"',
             '  row type=SUBLABEL name="C"'] + rows("q", 7, 8),
             [["A"] + p[:9], ["B"] + q[:9]]),
            # Twenty parameters and no heading to give up: the pair takes a third column.
            ("no heading", rows("p", 0, 8) + pair + rows("q", 0, 7),
             [p[:9], ["Level", "Source", "Amount"] + q[:7], q[7:8]]),
        ]
        for what, body, expected in cases:
            names = self.page_names(["table T record=32 layout=page", '  row type=LABEL name="Fx"'] + body + ["end"])
            columns = [[]]
            for name in names[2:]:
                if name == "\\012":
                    columns.append([])
                elif name:
                    columns[-1].append(name)
            self.assertEqual(columns, expected, what)
            self.assertEqual(len(names), 2 + sum(map(len, expected)) + 3 * len(expected) - 2, what)

if __name__ == "__main__":
    TABLEGEN = sys.argv.pop(1)
    unittest.main()
