#!/usr/bin/env python3
"""Turns the control factory's tables (data/controls/*.ctl) into C++ rows.

Usage: ctrlgen.py OUT.inc FILE.ctl...

Each `table NAME` block holds `row` items with the fields of that table (see README.md beside
this script). The rows become the initialisers of the arrays declared in
gui/controls/ControlTables.h. Any fault fails with "file:line: error: ..." and exit status 1,
and the output file is not replaced.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing generated goes into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import genfront  # noqa: E402

LANGUAGE = genfront.Language(blocks={"table"}, items={"row"}, positional={"table"})

I32 = (-(1 << 31), (1 << 31) - 1)
ARGB = (0, (1 << 32) - 1)
FLAG = (0, 1)

# table -> (C++ array, key field, [(field, kind, default, range)]) in the order of the C++ struct.
# kind "i" integer, "u" ARGB colour (unsigned), "s" text (a picture or font name).
TABLES = {
    "edit": ("kEditRows", ("width", "height"), [
        ("width", "i", None, (1, 4096)), ("height", "i", None, (1, 4096)), ("skin", "s", None, None),
        ("font", "s", None, None), ("maxlen", "i", 1, (1, 255)), ("widthFromPicture", "i", 0, FLAG)]),
    "dropdown": ("kDropdownRows", ("type",), [
        ("type", "i", None, (0, 255)), ("skin", "s", None, None), ("font", "s", None, None),
        ("colour", "u", None, ARGB), ("inset", "i", None, (0, 255)), ("margin", "i", 0, (0, 255)),
        ("halfHeight", "i", 0, FLAG), ("disabledFrame", "i", 0, FLAG)]),
    "valuebar": ("kValueBarRows", ("width",), [
        ("width", "i", None, (1, 4096)), ("back", "s", None, None), ("fill", "s", None, None),
        ("fillWidth", "i", None, (1, 4096)), ("fillHeight", "i", 0, (0, 4096)), ("text", "i", 0, FLAG),
        ("textX", "i", 0, (0, 4096)), ("textY", "i", 0, (0, 4096)), ("length", "i", 0, (0, 32))]),
    "selector": ("kSelectorRows", ("type",), [
        ("type", "i", None, (0, 255)), ("skin", "s", None, None), ("inset", "i", None, (0, 255)),
        ("afterColon", "i", 0, FLAG), ("afterParen", "i", 0, FLAG), ("numberPrefix", "i", 0, FLAG),
        ("colour", "u", 0xFF4B4B4B, ARGB)]),
    "textstyle": ("kTextStyleRows", ("style",), [
        ("style", "i", None, (0, 255)), ("font", "s", None, None), ("colour", "u", None, ARGB)]),
    "scrollbar": ("kScrollBarRows", ("family", "vertical"), [
        ("family", "i", None, (0, 255)), ("vertical", "i", None, FLAG), ("skin", "s", None, None),
        ("thumb", "u", None, ARGB), ("track", "u", None, ARGB)]),
    "list": ("kListFamilyRows", ("family",), [
        ("family", "i", None, (0, 255)), ("selection", "u", None, ARGB)]),
}
# Tables whose key must run 0..n-1 without a gap (the operations take it as an index).
DENSE = {"dropdown": "type", "selector": "type", "textstyle": "style", "list": "family"}


def read_row(item, fields):
    known = {f[0] for f in fields}
    for key in item.fields:
        if key not in known:
            raise item.error("unknown field '%s' (this table has: %s)" % (key, ", ".join(sorted(known))))
    values = []
    for name, kind, default, bounds in fields:
        if kind == "s":
            text = item.text(name, default)
            if not text or not all("!" <= ch <= "~" for ch in text):
                raise item.error("%s must be a picture or font name of printable characters" % name)
            values.append(genfront.cxx_string(text))
        else:
            lo, hi = bounds
            value = item.int(name, default, lo=lo, hi=hi)
            values.append("0x%08Xu" % value if kind == "u" else str(value))
    return values


def run(argv):
    if len(argv) < 2:
        raise SystemExit("usage: ctrlgen.py OUT.inc FILE.ctl...")
    out, files = argv[0], argv[1:]
    expander = genfront.Expander(LANGUAGE)
    rows = {name: [] for name in TABLES}
    seen_tables = {}
    for path in files:
        for block in expander.run(path):
            if not isinstance(block, genfront.Block):
                raise block.error("a row belongs inside a table block")
            if len(block.args) != 1 or block.args[0] not in TABLES:
                raise block.error("expected: table NAME, NAME one of %s" % ", ".join(sorted(TABLES)))
            name = block.args[0]
            if name in seen_tables:
                raise block.error("table %s given twice (first at %s)" % (name, seen_tables[name]))
            seen_tables[name] = block.where
            _, key_fields, fields = TABLES[name]
            keys = {}
            for item in block.items:
                values = read_row(item, fields)
                key = tuple(item.int(k) for k in key_fields)
                if key in keys:
                    raise item.error("%s %s repeats the row at %s" % (name, key, keys[key]))
                keys[key] = item.where
                rows[name].append((key, values))
            if name in DENSE:
                present = sorted(k[0] for k in keys)
                if present != list(range(len(present))):
                    raise block.error("the %ss of table %s must run 0..n-1 without a gap" % (DENSE[name], name))
    lines = ["// Generated by tools/ctrlgen from data/controls: do not edit."]
    for name, (array, _, _) in TABLES.items():
        if not rows[name]:
            raise genfront.DefError(genfront.Where(files[0], 1), "table %s has no rows" % name)
        body = sorted(rows[name], key=lambda kv: kv[0])
        lines.append("const %s %s[] = {" % ({"edit": "EditSkinRow", "dropdown": "DropdownRow",
                                            "valuebar": "ValueBarRow", "selector": "SelectorRow",
                                            "textstyle": "TextStyleRow", "scrollbar": "ScrollBarRow",
                                            "list": "ListFamilyRow"}[name], array))
        for _, values in body:
            lines.append("    {%s}," % ", ".join(values))
        lines.append("};")
    genfront.write_if_changed(out, "\n".join(lines) + "\n")


if __name__ == "__main__":
    sys.exit(genfront.main("ctrlgen", run))
