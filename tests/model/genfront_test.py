#!/usr/bin/env python3
"""The generators' shared front end: the language expands into items with their file, line and
loop values; faults print "file:line: error: ..."; header enumerators are read as the compiler
sees them; and the readers built on it (skins, sibling tables, name lists) refuse bad rows with
their file and line. Run by CTest with the source root as the argument."""
import contextlib
import importlib
import importlib.util
import io
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = None
genfront = None


def write(directory, name, text):
    path = os.path.join(directory, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(textwrap.dedent(text))
    return path


class Language(unittest.TestCase):
    LANG = None

    def setUp(self):
        self.lang = genfront.Language(blocks={"record"}, items={"set", "note"},
                                      keys={"set": {"at", "value", "name"}, "note": {"at", "name"}}, positional={"note"},
                                      top_items={"note"})
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def load(self, text, name="def.txt"):
        return genfront.load(write(self.dir.name, name, text), self.lang, source_root=self.dir.name)

    def fault(self, text):
        with self.assertRaises(genfront.DefError) as caught:
            self.load(text)
        return str(caught.exception)

    def test_loops_macros_includes_and_defaults_expand_in_order(self):
        write(self.dir.name, "shared.inc", """\
            const BASE = 0x100
            format TWO "a\\tb"
            macro PAIR n
              set at=BASE+n*2 value=n
              set at=BASE+n*2+1 value=-n name=f"pair {n:02}"
            end
            """)
        nodes = self.load("""\
            include "shared.inc"
            note "first" 3
            record Init size=8
              defaults name=@TWO
              for k in 0..1
                use PAIR n=k
              end
            end
            """)
        self.assertEqual([n.verb for n in nodes], ["note", "record"])
        note, block = nodes
        self.assertEqual((note.args, note.text_of(note.args[0]), str(note.where)), (['"first"', "3"], "first", "def.txt:2"))
        self.assertEqual((block.args, block.int("size")), (["Init"], 8))
        rows = [(i.int("at"), i.int("value"), i.text("name"), str(i.where), i.where.loop_text()) for i in block.items]
        self.assertEqual(rows, [
            (0x100, 0, "a\tb", "shared.inc:4 (expanded from def.txt:6)", "k=0"),
            (0x101, 0, "pair 00", "shared.inc:5 (expanded from def.txt:6)", "k=0"),
            (0x102, 1, "a\tb", "shared.inc:4 (expanded from def.txt:6)", "k=1"),
            (0x103, -1, "pair 01", "shared.inc:5 (expanded from def.txt:6)", "k=1"),
        ])

    def test_an_item_keeps_the_names_of_its_own_line(self):
        # A constant defined after a row does not reach back to it; a loop value stays per pass.
        nodes = self.load("record R\n  const A = 1\n  set at=A\n  const A = 2\n  set at=A\nend\n")
        self.assertEqual([i.int("at") for i in nodes[0].items], [1, 2])

    def test_a_macro_takes_text_arguments_for_its_f_strings(self):
        nodes = self.load("""\
            macro LABELLED cap at
              set at=at name=f"{cap}:"
              set at=cap
            end
            record R
              use LABELLED cap="Cutoff" at=2
            end
            """)
        first, second = nodes[0].items
        self.assertEqual((first.int("at"), first.text("name")), (2, "Cutoff:"))
        with self.assertRaisesRegex(genfront.DefError, "at is a text where a number is expected"):
            second.int("at")

    def test_a_macro_parameter_may_carry_a_default(self):
        nodes = self.load("""\
            macro HEAD at cap="Head" step=1
              set at=at+step name=f"{cap}"
            end
            record R
              use HEAD at=1
              use HEAD at=1 cap=f"Head {2}" step=3
            end
            """)
        self.assertEqual([(i.int("at"), i.text("name")) for i in nodes[0].items], [(2, "Head"), (4, "Head 2")])
        self.assertIn("expected: macro NAME PARAM[=DEFAULT]", self.fault("macro BAD at=\nend\n"))

    def test_dotted_names_come_from_the_predefined_names(self):
        # A generator seeds Table.kRow names (a table's row ids); a name or table it lacks fails.
        path = write(self.dir.name, "rows.txt", """\
            record R
              set at=Osc.kLevel+2 name=f"{Osc.kLevel}"
              set at=Osc.kLevl
              set at=Oss.kLevel
            end
            """)
        items = genfront.load(path, self.lang, source_root=self.dir.name, predefined={"Osc.kLevel": 0xC00})[0].items
        self.assertEqual((items[0].int("at"), items[0].text("name")), (0xC02, "3072"))
        with self.assertRaisesRegex(genfront.DefError, r"rows.txt:3: error: unknown row 'Osc.kLevl': Osc names no row"):
            items[1].int("at")
        with self.assertRaisesRegex(genfront.DefError, r"rows.txt:4: error: unknown row 'Oss.kLevel': no table 'Oss'"):
            items[2].int("at")

    def test_field_readers_check_what_they_read(self):
        item = self.load("note x at=5 name=KIND_B\n")[0]
        self.assertEqual(item.name("name", {"KIND_A", "B"}, prefix="KIND_"), "B")
        with self.assertRaisesRegex(genfront.DefError, "unknown colour 'KIND_B'"):
            item.name("name", {"A"}, prefix="KIND_", what="colour")
        with self.assertRaisesRegex(genfront.DefError, "at 5 lies outside 0..4"):
            item.int("at", lo=0, hi=4)
        with self.assertRaisesRegex(genfront.DefError, "'note' needs value="):
            item.int("value")
        self.assertEqual(item.int("value", 7), 7)

    def test_faults_name_file_line_and_loop_values(self):
        cases = [
            ("record R\n  for a in 0..1\n    for b in 0..2\n      const X = 10//(b-a-1)\n    end\n  end\nend\n",
             "def.txt:4: error: division by zero in '10//(b-a-1)' [a=0, b=1]"),
            ("record R\n  set at=1 colour=2\nend\n", "def.txt:2: error: unknown set field 'colour'"),
            ("record R\n  set at=1 at=2\nend\n", "def.txt:2: error: 'at' is given twice"),
            ("record R\n  set 5\nend\n", "def.txt:2: error: expected key=value, got '5'"),
            ("set at=1\n", "def.txt:1: error: 'set' belongs inside a record"),
            ("record R\n  record S\n  end\nend\n", "def.txt:2: error: a record cannot hold a record"),
            ("stamp x\n", "def.txt:1: error: unknown statement 'stamp'"),
            ("record R\n  defaults colour=1\nend\n", "def.txt:2: error: unknown field 'colour'"),
            ("note a\nend\n", "def.txt:2: error: 'end' without an open block"),
            ('note "a\n', "def.txt:1: error: unterminated string"),
            ("note f\"{Q}\"\n", None),  # a text is only read when the generator asks for it
            ('include "def.txt"\n', "def.txt:1: error: 'def.txt' includes itself"),
            ("for i in 0..3 step 0\nend\n", "def.txt:1: error: a loop step must be positive"),
        ]
        for text, message in cases:
            with self.subTest(message or text):
                if message is None:
                    self.load(text)
                else:
                    self.assertEqual(self.fault(text), message)

    def test_main_reports_a_fault_and_fails(self):
        def body(argv):
            raise genfront.DefError(genfront.Where("a.txt", 3, loops=[("k", 2)]), "bad " + argv[0])

        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            self.assertEqual(genfront.main("tool", body, ["row"]), 1)
            self.assertEqual(genfront.main("tool", lambda argv: None, []), 0)
        self.assertEqual(err.getvalue(), "a.txt:3: error: bad row [k=2]\n")


class HeaderEnums(unittest.TestCase):
    def test_values_as_the_compiler_sees_them(self):
        with tempfile.TemporaryDirectory() as d:
            path = write(d, "h.h", """\
                // enum Fake { X = 9 };  is a comment
                enum Kind : uint32_t {
                  K_A,          // 0
                  K_B = 0x10,   /* = 99 */
                  K_C,
                  K_D = K_B,
                  K_E = 4u
                };
                enum class Other { O_X = 3 };
                """)
            enums = genfront.header_enums(path)
        self.assertEqual(enums["Kind"], {"K_A": 0, "K_B": 16, "K_C": 17, "K_D": 16, "K_E": 4})
        self.assertEqual(genfront.enum_names(enums, "Other", "O_"), {"X": 3})
        self.assertNotIn("Fake", enums)

    def test_an_enumerator_it_cannot_read_fails_with_its_line(self):
        with tempfile.TemporaryDirectory() as d:
            path = write(d, "h.h", "\n\nenum E { A = 1 << 3 };\n")
            with self.assertRaisesRegex(genfront.DefError, "h.h:3: error: cannot read the value of E::A"):
                genfront.header_enums(path)

    def test_the_parameter_header_reads(self):
        enums = genfront.header_enums(os.path.join(ROOT, "model", "ParamInfo.h"))
        self.assertEqual(enums["ParamType"]["PT_NUMBERFIELD"], 10)
        self.assertEqual(enums["AccessorKind"]["AK_COUNT"], 31)
        self.assertEqual(enums["ParamFlags"]["PF_WIRE_BUS3"], 0x4000)


def run_tool(script, *args):
    return subprocess.run([sys.executable, os.path.join(ROOT, "tools", script)] + list(args),
                          capture_output=True, text=True)


class Readers(unittest.TestCase):
    """Each generator's definition files go through the front end: a bad row names its line."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def test_sibling_tables(self):
        good = "table kMap uint8_t\ncount 8\nrange 0 9\nfill blocks 2 0 3\nfor r in 0..1\n  set r*4 9\nend\n"
        path = write(self.dir.name, "map.txt", good)
        out = os.path.join(self.dir.name, "out.cpp")
        result = run_tool("sibling/gen_sibling_tables.py", out, path)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(out) as f:
            self.assertIn("extern const uint8_t kMap[8] = {\n    9, 0, 1, 1, 9, 2, 3, 3,\n};", f.read())
        path = write(self.dir.name, "map.txt", good + "set 4 1\n")
        result = run_tool("sibling/gen_sibling_tables.py", out, path)
        self.assertEqual(result.returncode, 1)
        self.assertIn("map.txt:8: error: row 4 already set at %s:6 with r=1" % path, result.stderr)

    def test_name_lists(self):
        with open(os.path.join(ROOT, "data", "names", "names.txt")) as f:
            real = f.read()
        out = os.path.join(self.dir.name, "out.cpp")
        cases = [
            (real.replace("drum_patterns=606", "drum_patterns=606 drum_patterns=1"), "'drum_patterns' is given twice"),
            (real.replace("counts drum_patterns=606", "counts drum_patterns=606 groove_count=3"),
             "unknown counts field 'groove_count'"),
            (real.replace('words arp_patterns "UP"', 'words arp_pattern "UP"'), "words NAME"),
            (real.replace('"RANDOM"', '"A name of more than sixteen"'), "is not 1-16 printable ASCII characters"),
            (real.replace('"SE" 61', '"SE" 60'), "the groups of 'rom_mono_ds' hold 1171 entries, not its count 1172"),
            (real.replace('"SE 2" 0 "Drum Wave" 0', '"SE 2" 0 "Drum Wave"'), "pairs of a category word and its count"),
        ]
        for text, message in cases:
            with self.subTest(message):
                path = write(self.dir.name, "names.txt", text)
                result = run_tool("namegen/namegen.py", path, out)
                self.assertEqual(result.returncode, 1)
                self.assertRegex(result.stderr, r"names.txt:\d+: error: .*" + message.replace("(", r"\("))

    @unittest.skipUnless(importlib.util.find_spec("PIL"), "the asset generator needs Pillow")
    def test_skin_list(self):
        sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
        skins = importlib.import_module("skins")
        path = write(self.dir.name, "skins.txt", """\
            skin Knob_Meter draw=knob_meter
            for n in 1..2
              skin f"Knob_{n}" draw=knob_meter size=20+n frames=2
            end
            """)
        rows = [(name, painter.__name__, arguments, frames) for name, painter, arguments, frames, _ in skins.read_skins(path)]
        self.assertEqual(rows, [("Knob_Meter", "knob_meter", {}, 1), ("Knob_1", "knob_meter", {"size": 21}, 2),
                                ("Knob_2", "knob_meter", {"size": 22}, 2)])
        # Quoted values reach the painter as texts; a painter that draws frames is told their count.
        path = write(self.dir.name, "skins.txt", """\
            skin Tabs draw=tab_strip frames=2 tabs=2 labels="Play|Edit"
            skin Lamp draw=midi_lamp frames=6 channel=3
            """)
        rows = [(name, arguments, frames) for name, _, arguments, frames, _ in skins.read_skins(path)]
        self.assertEqual(rows, [("Tabs", {"tabs": 2, "labels": "Play|Edit"}, 2),
                                ("Lamp", {"channel": 3, "frames": 6}, 6)])
        for text, message in [("skin A draw=knob_metre\n", "1: error: unknown painter 'knob_metre'"),
                              ("skin A draw=knob_meter colour=3\n", "1: error: painter 'knob_meter' has no parameter 'colour'"),
                              ("skin A\n", "1: error: 'skin' needs draw="),
                              ('skin "A B" draw=knob_meter\n', "1: error: skin name 'A B' is not a plain name")]:
            with self.subTest(message):
                path = write(self.dir.name, "skins.txt", text)
                with self.assertRaises(genfront.DefError) as caught:
                    skins.read_skins(path)
                self.assertEqual(str(caught.exception), path + ":" + message)


if __name__ == "__main__":
    ROOT = sys.argv.pop(1)
    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.join(ROOT, "tools"))
    genfront = importlib.import_module("genfront")
    unittest.main()
