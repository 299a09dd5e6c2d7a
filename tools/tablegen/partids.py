#!/usr/bin/env python3
"""Builds the id contract: every parameter id that the pages, pickers, graphs and records name.

Usage: partids.py --out FILE.cpp [--source-root ROOT] [--param-header model/ParamInfo.h]
                  --contract CONTRACT.def --tables T1.tbl [T2.tbl ...]

CONTRACT.def lists the ids by section, each with what it is:

    section name="Program edit" table=ProgOSCTable base=0
      param id=0x0603 is=source text="pitch modulation source"
      param id=0x0100 is=number min=-99 max=99 text="pitch EG start level"
    end

`base` is the section's id base (a ParamID minus the base is the row id of the table). `is` says
what kind of row the id must be: `value` (any number, list or switch row), `number`, `list`,
`switch` (a value row of range 0..1), `string`, `source` (a list of the 51 modulation sources,
0..50) or `any` (any addressable row). `min` and `max`, when given, must be the row's range.

Every id is checked here against the tables (a fault fails the build with the contract's file and
line), and the output defines kPartIdChecks for the run-time test that checks the same against
the compiled tables.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import genfront  # noqa: E402
import tablegen  # noqa: E402
from genfront import cxx_string, write_if_changed  # noqa: E402

LANGUAGE = genfront.Language(blocks={"section"}, items={"param"},
                             keys={"section": {"name", "table", "base"},
                                   "param": {"id", "is", "min", "max", "text"}})

# The kinds of row, in the order of the C++ enumeration PartIdKind.
KINDS = ["any", "value", "number", "list", "switch", "string", "source"]
VALUE_TYPES = {"NUMBER", "LIST", "LONGLIST", "SWITCH", "NUMBERBAR", "NUMBERFIELD"}
NUMBER_TYPES = {"NUMBER", "NUMBERBAR", "NUMBERFIELD"}
LIST_TYPES = {"LIST", "LONGLIST"}
SOURCE_COUNT = 51


def list_entries(fmt):
    return len(fmt.rstrip("\n").split("\n")) if fmt else 0


def fits(kind, row):
    """None when the row is of the kind, else what it is instead."""
    t = row["type"]
    if kind == "any":
        return None
    if kind == "string":
        return None if t == "STRING" else "a %s row" % t
    if t not in VALUE_TYPES:
        return "a %s row" % t
    if kind == "number" and t not in NUMBER_TYPES:
        return "a %s row" % t
    if kind == "list" and t not in LIST_TYPES:
        return "a %s row" % t
    if kind == "switch" and (row["min"], row["max"]) != (0, 1):
        return "a row of range %d..%d" % (row["min"], row["max"])
    if kind == "source":
        if t not in LIST_TYPES:
            return "a %s row" % t
        if (row["min"], row["max"]) != (0, SOURCE_COUNT - 1) or list_entries(row["format"]) != SOURCE_COUNT:
            return "a list of %d..%d with %d entries" % (row["min"], row["max"], list_entries(row["format"]))
    return None


def load_tables(args):
    gen = tablegen.Generator(tablegen.Names(args.param_header), args.source_root)
    tables = {}
    for path in args.tables:
        for table in gen.run_file(path):
            rows = {}
            for row in table.rows:
                if row["id"] == -1 or row["type"] == "LABEL" or row["kind"] == "NONE":
                    continue
                rows[row["id"]] = row  # the id map keeps the last row of a repeated id
            tables[table.name] = rows
    return tables


def signed32(value):
    value &= 0xFFFFFFFF
    return value - (1 << 32) if value > 0x7FFFFFFF else value


def run(args):
    tables = load_tables(args)
    checks, seen = [], {}
    for block in genfront.load(args.contract, LANGUAGE, args.source_root):
        if block.verb != "section":
            raise block.error("expected a section block")
        name = block.text("name")
        table_name = block.raw("table")
        rows = tables.get(table_name)
        if rows is None:
            raise block.error("no table '%s'" % table_name)
        base = block.int("base", 0)
        for item in block.items:
            pid = signed32(item.int("id"))
            kind = item.raw("is") if item.has("is") else "value"
            if kind not in KINDS:
                raise item.error("unknown kind '%s' (%s)" % (kind, ", ".join(KINDS)))
            text = item.text("text")
            if not text:
                raise item.error("an id needs the words of what it is")
            key = (name, pid)
            if key in seen:
                raise item.error("id 0x%X of %s is listed already at %s" % (pid & 0xFFFFFFFF, name, seen[key]))
            seen[key] = item.where
            local = signed32(pid - base)
            row = rows.get(local)
            if row is None:
                raise item.error("%s (%s) has no row 0x%X for id 0x%X (%s)" % (
                    name, table_name, local & 0xFFFFFFFF, pid & 0xFFFFFFFF, text))
            wrong = fits(kind, row)
            if wrong is not None:
                raise item.error("id 0x%X (%s) should be a %s row but is %s (%s)" % (
                    pid & 0xFFFFFFFF, text, kind, wrong, row["where"].described()))
            lo = item.int("min", None, lo=-0x8000, hi=0x7FFF) if item.has("min") else None
            hi = item.int("max", None, lo=-0x8000, hi=0x7FFF) if item.has("max") else None
            if kind == "source":
                lo, hi = 0, SOURCE_COUNT - 1
            for bound, have, what in ((lo, row["min"], "min"), (hi, row["max"], "max")):
                if bound is not None and bound != have:
                    raise item.error("id 0x%X (%s) should have %s %d but has %d (%s)" % (
                        pid & 0xFFFFFFFF, text, what, bound, have, row["where"].described()))
            checks.append((name, table_name, base, pid, KINDS.index(kind), lo, hi, text, str(item.where)))
    lines = ["// Generated by tools/tablegen/partids.py; do not edit.", "#include \"PartIds.h\"", "",
             "namespace N58237 {", "", "const PartIdCheck kPartIdChecks[] = {"]
    for name, table_name, base, pid, kind, lo, hi, text, where in checks:
        lines.append("    {%s, %s, %d, %d, static_cast<PartIdKind>(%d), %s, %d, %s, %d, %s, %s}," % (
            cxx_string(name), cxx_string(table_name), base, pid, kind,
            "true" if lo is not None else "false", lo or 0, "true" if hi is not None else "false", hi or 0,
            cxx_string(text), cxx_string(where)))
    lines += ["};", "const size_t kPartIdCheckCount = %d;" % len(checks), "", "}  // namespace N58237", ""]
    write_if_changed(args.out, "\n".join(lines))


def main(argv):
    parser = argparse.ArgumentParser(description="Generates the id contract's checks.")
    parser.add_argument("--out", required=True)
    parser.add_argument("--tables", nargs="+", required=True)
    parser.add_argument("--source-root", default=None)
    parser.add_argument("--param-header", default=tablegen.DEFAULT_PARAM_HEADER)
    parser.add_argument("--contract", required=True)
    args = parser.parse_args(argv)
    return genfront.main("partids", lambda _: run(args), argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
