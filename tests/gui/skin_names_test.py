"""Every skin name that the GUI code or a data file hands to the bitmap cache or the control
factory exists in the generated manifest.

Usage: skin_names_test.py SOURCE_ROOT MANIFEST_TXT

Skin names are recognised by their families' prefixes in string literals of gui/ and plugin/
sources and in the data files (outside data/assets, which defines the set). A printf pattern
("MidiIndicatorNum%02dSw") must match at least one picture. The one name the value-bar table
carries on purpose without a picture is allowed to be missing."""
import os
import re
import sys

PREFIXES = ("Background_", "Container_", "DropdownList_", "DropdownSwitch_", "EditText_", "FlValSlider",
            "FxArrow", "FxBusSelect", "FxSrc", "HorizontalValueBar", "Image_", "Knob_", "MidiIndicatorNum",
            "OscImage", "PointNameFilter", "Scrollbar_", "SlopeBar", "SoundSelector_", "Switch_", "Tab_",
            "TextSwitch_", "ZoneBar", "ZoneSlopeBarBack", "ControllerKeyboard", "ControllerWheel",
            "EasyEditWriteButton")
NAME = re.compile(r'"((?:%s)[A-Za-z0-9_%%]*)"' % "|".join(re.escape(p) for p in PREFIXES))
DATA_WORD = re.compile(r'(?<![A-Za-z0-9_"])((?:%s)[A-Za-z0-9_]*)' % "|".join(re.escape(p) for p in PREFIXES))
ABSENT_ON_PURPOSE = {"HorizontalValueBarBack_39X6_0C"}


def _pattern(name):
    """A printf pattern as a regular expression ('%02d' and the like become digit runs)."""
    out, i = "", 0
    for m in re.finditer(r"%0?\d*[ds]", name):
        out += re.escape(name[i:m.start()]) + (r"\d+" if m.group().endswith("d") else r"[A-Za-z0-9_]+")
        i = m.end()
    return re.compile(out + re.escape(name[i:]) + "$")


def wanted(root):
    """(name, where) of every skin name the sources and data ask for."""
    found = []
    for top, exts, rx in (("gui", (".h", ".cpp", ".inc"), NAME), ("plugin", (".h", ".cpp"), NAME),
                          ("data", None, DATA_WORD)):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            if os.path.relpath(folder, root).startswith(os.path.join("data", "assets")):
                continue
            for f in sorted(files):
                if exts is not None and not f.endswith(exts):
                    continue
                path = os.path.join(folder, f)
                with open(path, encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        for m in rx.finditer(line):
                            found.append((m.group(1), "%s:%d" % (os.path.relpath(path, root), number)))
    return found


def main(argv):
    root, manifest_path = argv
    with open(manifest_path, encoding="utf-8") as f:
        names = {line.split()[0] for line in f if line.strip()}
    faults = []
    for name, where in wanted(root):
        if name in ABSENT_ON_PURPOSE or name in PREFIXES:
            continue
        if "%" in name:
            rx = _pattern(name)
            if not any(rx.match(n) for n in names):
                faults.append("%s: no picture matches the pattern '%s'" % (where, name))
        elif name not in names:
            faults.append("%s: skin '%s' is not in the generated set" % (where, name))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
