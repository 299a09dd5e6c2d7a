#!/usr/bin/env python3
"""The factory-data generator refuses faulty definitions with file:line and writes nothing.

Usage: factorygen_test.py FACTORYGEN.py DATA_DIR
"""
import os
import subprocess
import sys
import tempfile


def run(gen, files, out):
    return subprocess.run([sys.executable, gen, "--out", out] + files, capture_output=True, text=True)


def main():
    gen, data = sys.argv[1], sys.argv[2]
    real = {name: open(os.path.join(data, name)).read() for name in sorted(os.listdir(data)) if name.endswith(".fac")}
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        def case(label, edits, expected):
            texts = dict(real)
            for name, (old, new) in edits.items():
                if old not in texts[name]:
                    failures.append("%s: fixture text '%s' not found in %s" % (label, old, name))
                    return
                texts[name] = texts[name].replace(old, new, 1)
            files = []
            for name, text in texts.items():
                path = os.path.join(tmp, name)
                with open(path, "w") as f:
                    f.write(text)
                files.append(path)
            out = os.path.join(tmp, "out-" + label.replace(" ", "_"))
            result = run(gen, files, out)
            if expected is None:
                if result.returncode != 0:
                    failures.append("%s: refused valid data: %s" % (label, result.stderr.strip()))
                return
            line = None
            if result.returncode == 0:
                failures.append("%s: accepted" % label)
            elif expected not in result.stderr:
                failures.append("%s: wrong message %r, wanted %r" % (label, result.stderr.strip(), expected))
            if os.path.exists(out):
                failures.append("%s: wrote output despite the fault" % label)
            return line

        def where(name, text):
            lines = real[name].split("\n")
            for i, line in enumerate(lines, 1):
                if text in line:
                    return "%s:%d: error: " % (os.path.join(tmp, name), i)
            raise AssertionError(text)

        G, D, R = "gm_programs.fac", "drums.fac", "records.fac"
        case("valid", {}, None)
        case("unknown statement", {G: ('program 5 "', 'programme 5 "')},
             where(G, 'program 5 "') + "unknown statement 'programme'")
        case("out of order", {G: ('program 9 "', 'program 10 "')},
             where(G, 'program 9 "') + "program 10 out of order: program 9 comes next")
        case("long name", {G: ('program 3 "Honky-tonk Piano"', 'program 3 "Honky-tonk Piano Extra Long"')},
             where(G, "program 3 ") + "program name 'Honky-tonk Piano Extra Long' is longer than 24 characters")
        case("unterminated", {G: ('program 7 "Clavinet"', 'program 7 "Clavinet')},
             where(G, "program 7 ") + "unterminated string")
        case("rows differ", {G: ("rows 64 31 18", "rows 63 32 18")},
             where(G, "rows 64") + "the variation banks hold 64 31 18 7 4 1 1 1 1 sounds, not the rows given")
        celesta = real[G].split("\n").index('program 8 "Celesta"') + 1
        case("ten variations", {G: ('program 8 "Celesta"', 'program 8 "Celesta"' + '\n  variation "c"' * 10)},
             "%s:%d: error: a program has at most 9 variations" % (os.path.join(tmp, G), celesta + 10))
        case("number twice", {D: ("24\n", "23..24\n")},
             where(D, '"ELECTRONIC"') + "number 23 already belongs to kit 'POWER'")
        case("number missing", {D: ("0..7 64..127", "0..7 65..127")}, "drum program number 64 belongs to no kit")
        case("bad range", {D: ("25..31", "31..25")}, where(D, '"ANALOG"') + "range 31..25 is outside 0..127")
        V = "voicing.fac"
        case("memory kit twice", {V: ('memorykit 46 0 "STANDARD 7"', 'memorykit 45 0 "STANDARD 7"')},
             where(V, 'memorykit 46 0') + "memory kit 45 given twice")
        case("memory kit missing", {V: ('memorykit 47 0 "STANDARD 8"', '')}, "memory kit 47 is not defined")
        case("memory kit of no GM kit", {V: ('memorykit 47 0 "', 'memorykit 47 9 "')},
             where(V, 'memorykit 47 0') + "GM kit 9 is not defined above")
        case("record attribute", {R: ("size=424  ", "bytes=424 ")},
             where(R, "InitArpPatternRecord") + "unknown record field 'bytes'")
        A = "arppatterns.fac"
        case("pattern missing", {A: ('first=960 count=68', 'first=960 count=67')}, "user pattern 1027 is not defined")
        case("pattern twice", {A: ('first=960 count=68', 'first=959 count=69')}, "user pattern 959 given twice")
        case("pattern name twice", {A: ('count=64 figure="Fall"', 'count=64 figure="Rise"')},
             "pattern name 'Rise 01' already names user pattern 0")
        case("step beyond the figure", {A: ('arpstep "Rise" 4 ', 'arpstep "Rise" 5 ')},
             where(A, 'arpstep "Rise" 4 ') + "step 5 lies outside the figure's length 1..4")
        case("tone 13", {A: ('arpstep "Rise" 1 "1"', 'arpstep "Rise" 1 "1 13"')},
             where(A, 'arpstep "Rise" 1 ') + "tone '13' is not one of 1..12")
        case("shift beyond the pitch range", {A: ("velocity=104 pitch=-12", "velocity=104 pitch=-40")},
             "shift -12 moves step 1 of figure 'Spread' to pitch -52, outside -48..48")
    if failures:
        print("\n".join(failures))
        return 1
    print("factorygen: all fault cases refused with file and line")
    return 0


if __name__ == "__main__":
    sys.exit(main())
