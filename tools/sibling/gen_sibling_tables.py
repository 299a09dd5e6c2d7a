#!/usr/bin/env python3
"""Builds the sibling-model (T26) conversion tables from their definition files.

usage: gen_sibling_tables.py OUTPUT.cpp DEFINITION.txt...

A definition file (read through the shared front end, tools/genfront) names one table and its
element type, fixes its row count and value range, and gives rows explicitly (set, ramp, anchor);
the remaining rows come from its fill rule:
  fill interpolate      linear interpolation between the nearest anchor rows around the row
  fill blocks N LO HI   LO + (row // N) % (HI - LO + 1)
Expectations (expect-max, expect-count, expect-first) are checked after filling. Numbers may be
expressions over constants and loop values. Any fault stops the build with the file and line
that caused it.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing generated goes into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import genfront  # noqa: E402
from genfront import DefError  # noqa: E402

C_TYPES = {"int16_t": (-32768, 32767), "uint16_t": (0, 65535), "uint8_t": (0, 255)}
ARG_COUNTS = {"table": 2, "count": 1, "range": 2, "set": 2, "ramp": 3, "anchor": 2, "expect-max": 1,
              "expect-count": 2, "expect-first": 2}
VERBS = set(ARG_COUNTS) | {"fill"}
LANGUAGE = genfront.Language(items=VERBS, positional=VERBS)


def parse_rows(item, text):
    """A row or an inclusive row range "FIRST-LAST"."""
    first_text, dash, last_text = text.partition("-")
    if dash and not first_text:
        raise item.error(f"bad row range '{text}'")
    first = item.eval(first_text)
    last = item.eval(last_text) if dash else first
    if first > last:
        raise item.error(f"empty row range '{text}'")
    return first, last


def build(path):
    name = ctype = None
    count = lo = hi = None
    fill = fill_where = None
    rows = {}      # row -> (value, where)
    anchors = []   # (row, value)
    expects = []   # (item, values)
    first_where = genfront.Where(path, 1)

    def put(item, row, value):
        if count is None or lo is None:
            raise item.error("'count' and 'range' must come before rows")
        if not 0 <= row < count:
            raise item.error(f"row {row} outside 0..{count - 1}")
        if not lo <= value <= hi:
            raise item.error(f"value {value} outside {lo}..{hi}")
        if row in rows:
            raise item.error(f"row {row} already set at {rows[row][1].described()}")
        rows[row] = (value, item.where)

    for item in genfront.load(path, LANGUAGE):
        word, args = item.verb, item.args
        if item.fields:
            raise item.error(f"unexpected '{sorted(item.fields)[0]}='")
        wanted = ARG_COUNTS.get(word)
        if wanted is not None and len(args) != wanted:
            raise item.error(f"'{word}' takes {wanted} value{'s' if wanted > 1 else ''}")
        if word == "table":
            name, ctype = args
            if ctype not in C_TYPES:
                raise item.error(f"unknown element type '{ctype}'")
            first_where = item.where
        elif word == "count":
            count = item.eval(args[0])
        elif word == "range":
            lo, hi = item.eval(args[0]), item.eval(args[1])
            if ctype is None or lo < C_TYPES[ctype][0] or hi > C_TYPES[ctype][1]:
                raise item.error("range does not fit the element type")
        elif word == "fill" and args == ["interpolate"]:
            fill, fill_where = ("interpolate",), item.where
        elif word == "fill" and len(args) == 4 and args[0] == "blocks":
            fill, fill_where = ("blocks", item.eval(args[1]), item.eval(args[2]), item.eval(args[3])), item.where
            if fill[1] <= 0 or fill[2] > fill[3]:
                raise item.error("bad block rule")
        elif word == "set":
            first, last = parse_rows(item, args[0])
            for row in range(first, last + 1):
                put(item, row, item.eval(args[1]))
        elif word == "ramp":
            first, last = parse_rows(item, args[0])
            a, b = item.eval(args[1]), item.eval(args[2])
            span = last - first
            for row in range(first, last + 1):
                put(item, row, a if span == 0 else a + ((b - a) * (row - first) + span // 2) // span)
        elif word == "anchor":
            row, value = item.eval(args[0]), item.eval(args[1])
            put(item, row, value)
            anchors.append((row, value))
        elif word.startswith("expect-"):
            expects.append((item, [item.eval(a) for a in args]))
        else:
            raise item.error("expected: fill interpolate, or fill blocks N LO HI")

    if name is None or count is None or lo is None or fill is None:
        raise DefError(first_where, "'table', 'count', 'range' and 'fill' are all required")

    values = []
    anchors.sort()
    for row in range(count):
        if row in rows:
            values.append(rows[row][0])
            continue
        if fill[0] == "blocks":
            _, n, blo, bhi = fill
            value = blo + (row // n) % (bhi - blo + 1)
        else:
            before = [a for a in anchors if a[0] < row]
            after = [a for a in anchors if a[0] > row]
            if not before or not after:
                raise DefError(fill_where, f"row {row} has no anchor on both sides")
            (r0, v0), (r1, v1) = before[-1], after[0]
            value = v0 + ((v1 - v0) * (row - r0) + (r1 - r0) // 2) // (r1 - r0)
        if not lo <= value <= hi:
            raise DefError(fill_where, f"filled row {row} gives {value}, outside {lo}..{hi}")
        values.append(value)

    for item, args in expects:
        kind = item.verb
        if kind == "expect-max" and max(values) != args[0]:
            raise item.error(f"largest value is {max(values)}, expected {args[0]}")
        if kind == "expect-count" and values.count(args[0]) != args[1]:
            raise item.error(f"{values.count(args[0])} rows of {args[0]}, expected {args[1]}")
        if kind == "expect-first" and (args[0] not in values or values.index(args[0]) != args[1]):
            raise item.error(f"first row of {args[0]} is not {args[1]}")
    return name, ctype, values, path


def run(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = [
        "// Generated by tools/sibling/gen_sibling_tables.py from data/sibling/. Do not edit.",
        '#include "files/T26Tables.h"',
        "",
        "namespace N58237 {",
    ]
    for path in argv[1:]:
        name, ctype, values, src = build(path)
        out.append("")
        out.append(f"// {src}")
        out.append(f"extern const {ctype} {name}[{len(values)}] = {{")
        for i in range(0, len(values), 16):
            out.append("    " + ", ".join(str(v) for v in values[i:i + 16]) + ",")
        out.append("};")
    out.append("")
    out.append("}  // namespace N58237")
    genfront.write_if_changed(argv[0], "\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(genfront.main("gen_sibling_tables", run))
