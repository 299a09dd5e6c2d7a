#!/usr/bin/env python3
"""Builds the sibling-model (T26) conversion tables from their definition files.

usage: gen_sibling_tables.py OUTPUT.cpp DEFINITION.txt...

A definition file names one table and its element type, fixes its row count and value range,
and gives rows explicitly (set, ramp, anchor); the remaining rows come from its fill rule:
  fill interpolate      linear interpolation between the nearest anchor rows around the row
  fill blocks N LO HI   LO + (row // N) % (HI - LO + 1)
Expectations (expect-max, expect-count, expect-first) are checked after filling. Any fault
stops the build with the file and line that caused it.
"""
import sys

C_TYPES = {"int16_t": (-32768, 32767), "uint16_t": (0, 65535), "uint8_t": (0, 255)}


class DefinitionError(Exception):
    pass


def parse_rows(text, where):
    if "-" in text[1:]:
        a, b = text.split("-", 1) if not text.startswith("-") else (None, None)
        if a is None:
            raise DefinitionError(f"{where}: bad row range '{text}'")
        first, last = int(a), int(b)
    else:
        first = last = int(text)
    if first > last:
        raise DefinitionError(f"{where}: empty row range '{text}'")
    return first, last


def build(path):
    name = ctype = None
    count = lo = hi = None
    fill = None
    rows = {}      # row -> (value, line)
    anchors = []   # (row, value)
    expects = []   # (kind, args, where)

    def put(row, value, where):
        if count is None or lo is None:
            raise DefinitionError(f"{where}: 'count' and 'range' must come before rows")
        if not 0 <= row < count:
            raise DefinitionError(f"{where}: row {row} outside 0..{count - 1}")
        if not lo <= value <= hi:
            raise DefinitionError(f"{where}: value {value} outside {lo}..{hi}")
        if row in rows:
            raise DefinitionError(f"{where}: row {row} already set at line {rows[row][1]}")
        rows[row] = (value, where)

    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, raw in enumerate(lines, 1):
        where = f"{path}:{number}"
        line = raw.split("#", 1)[0].split()
        if not line:
            continue
        word, args = line[0], line[1:]
        try:
            if word == "table" and len(args) == 2:
                name, ctype = args
                if ctype not in C_TYPES:
                    raise DefinitionError(f"{where}: unknown element type '{ctype}'")
            elif word == "count" and len(args) == 1:
                count = int(args[0])
            elif word == "range" and len(args) == 2:
                lo, hi = int(args[0]), int(args[1])
                if ctype is None or lo < C_TYPES[ctype][0] or hi > C_TYPES[ctype][1]:
                    raise DefinitionError(f"{where}: range does not fit the element type")
            elif word == "fill" and args and args[0] == "interpolate" and len(args) == 1:
                fill = ("interpolate",)
            elif word == "fill" and args and args[0] == "blocks" and len(args) == 4:
                fill = ("blocks", int(args[1]), int(args[2]), int(args[3]))
                if fill[1] <= 0 or fill[2] > fill[3]:
                    raise DefinitionError(f"{where}: bad block rule")
            elif word == "set" and len(args) == 2:
                first, last = parse_rows(args[0], where)
                for row in range(first, last + 1):
                    put(row, int(args[1]), where)
            elif word == "ramp" and len(args) == 3:
                first, last = parse_rows(args[0], where)
                a, b = int(args[1]), int(args[2])
                span = last - first
                for row in range(first, last + 1):
                    put(row, a if span == 0 else a + ((b - a) * (row - first) + span // 2) // span, where)
            elif word == "anchor" and len(args) == 2:
                row, value = int(args[0]), int(args[1])
                put(row, value, where)
                anchors.append((row, value))
            elif word in ("expect-max", "expect-count", "expect-first"):
                expects.append((word, [int(a) for a in args], where))
            else:
                raise DefinitionError(f"{where}: cannot read '{raw.strip()}'")
        except ValueError:
            raise DefinitionError(f"{where}: not a number in '{raw.strip()}'")

    if name is None or count is None or lo is None or fill is None:
        raise DefinitionError(f"{path}: 'table', 'count', 'range' and 'fill' are all required")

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
                raise DefinitionError(f"{path}: row {row} has no anchor on both sides")
            (r0, v0), (r1, v1) = before[-1], after[0]
            value = v0 + ((v1 - v0) * (row - r0) + (r1 - r0) // 2) // (r1 - r0)
        if not lo <= value <= hi:
            raise DefinitionError(f"{path}: filled row {row} gives {value}, outside {lo}..{hi}")
        values.append(value)

    for kind, args, where in expects:
        if kind == "expect-max" and max(values) != args[0]:
            raise DefinitionError(f"{where}: largest value is {max(values)}, expected {args[0]}")
        if kind == "expect-count" and values.count(args[0]) != args[1]:
            raise DefinitionError(f"{where}: {values.count(args[0])} rows of {args[0]}, expected {args[1]}")
        if kind == "expect-first" and (args[0] not in values or values.index(args[0]) != args[1]):
            raise DefinitionError(f"{where}: first row of {args[0]} is not {args[1]}")
    return name, ctype, values, path


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    out = [
        "// Generated by tools/sibling/gen_sibling_tables.py from data/sibling/. Do not edit.",
        '#include "files/T26Tables.h"',
        "",
        "namespace N58237 {",
    ]
    try:
        for path in argv[2:]:
            name, ctype, values, src = build(path)
            out.append("")
            out.append(f"// {src}")
            out.append(f"extern const {ctype} {name}[{len(values)}] = {{")
            for i in range(0, len(values), 16):
                out.append("    " + ", ".join(str(v) for v in values[i:i + 16]) + ",")
            out.append("};")
    except DefinitionError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    out.append("")
    out.append("}  // namespace N58237")
    text = "\n".join(out) + "\n"
    try:
        with open(argv[1], encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(argv[1], "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
