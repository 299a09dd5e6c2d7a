#!/usr/bin/env python3
"""The control tables' generator refuses faulty rows with file:line and writes nothing.

Usage: ctrlgen_test.py CTRLGEN.py DATA_FILE
"""
import os
import subprocess
import sys
import tempfile


def main():
    gen, data = sys.argv[1], sys.argv[2]
    real = open(data).read()
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        def where(text):
            for i, line in enumerate(real.split("\n"), 1):
                if text in line:
                    return "%s:%d: error: " % (os.path.join(tmp, "factory.ctl"), i)
            raise AssertionError(text)

        def case(label, old, new, expected):
            if old not in real:
                failures.append("%s: fixture text %r not found" % (label, old))
                return
            path = os.path.join(tmp, "factory.ctl")
            with open(path, "w") as f:
                f.write(real.replace(old, new, 1))
            out = os.path.join(tmp, "out-" + label.replace(" ", "_") + ".inc")
            result = subprocess.run([sys.executable, gen, out, path], capture_output=True, text=True)
            if expected is None:
                if result.returncode != 0:
                    failures.append("%s: refused valid data: %s" % (label, result.stderr.strip()))
                return
            if result.returncode == 0:
                failures.append("%s: accepted" % label)
            elif expected not in result.stderr:
                failures.append("%s: wrong message %r, wanted %r" % (label, result.stderr.strip(), expected))
            if os.path.exists(out):
                failures.append("%s: wrote output despite the fault" % label)

        case("valid", "", "", None)
        case("repeated size", "row width=23 height=13", "row width=13 height=13",
             where("row width=23 height=13") + "edit (13, 13) repeats the row at")
        case("unknown field", 'row type=7 skin="DropdownList_40X13"', 'row type=7 skin="DropdownList_40X13" colur=1',
             where('row type=7 skin="DropdownList_40X13"') + "unknown field 'colur'")
        case("gap in the types", "row type=9 skin=\"DropdownList_31X13\"", "row type=19 skin=\"DropdownList_31X13\"",
             "the types of table dropdown must run 0..n-1 without a gap")
        case("flag out of range", "maxlen=14 widthFromPicture=1", "maxlen=14 widthFromPicture=2",
             where("maxlen=14 widthFromPicture=1"))
        case("empty name", 'row style=1 font="FontArialB12"', 'row style=1 font=""',
             where('row style=1 font="FontArialB12"') + "font must be a picture or font name")
        case("unknown table", "table list", "table lists", where("table list") + "expected: table NAME")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
