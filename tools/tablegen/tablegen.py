#!/usr/bin/env python3
"""Turns the parameter-table definition files (*.tbl) into C++ sources.

Usage: tablegen.py --out DIR --header REL.h --registry-fn NAME [--namespace NS]
                   [--source-root ROOT] [--param-header model/ParamInfo.h] FILE.tbl...

For every definition file FILE.tbl it writes DIR/FILE.cpp with the static tables of the file; it
also writes DIR/REL.h (the declarations of every table) and DIR/<registry-fn>.cpp (the registry of
all tables, model/TableRegistry.h). The definition language is the shared one of tools/genfront;
README.md beside this script describes the table statements. Types, kinds and flags are the
enumerators of model/ParamInfo.h, read from the header, and the generated rows name them. Any
fault in a definition fails with "file:line: error: ..." on stderr and exit status 1, and no
output file is replaced.
"""
import argparse
import itertools
import os
import re
import sys

sys.dont_write_bytecode = True  # nothing generated goes into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import genfront  # noqa: E402
from genfront import DefError, Where, cxx_string, write_if_changed  # noqa: E402

DEFAULT_PARAM_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "model", "ParamInfo.h")

# Storage width in bytes of every accessor kind; the generated registry asserts each against
# AccessorKindBytes() of the header, so the two cannot drift apart.
KIND_BYTES = {"NONE": 0, "STR16": 16, "STR24": 24, "STRVZ32": 32, "STRV256": 256}
KIND_BYTES.update(dict.fromkeys(
    ["UBF8", "CMBSTS", "SBF8", "UBF8TADJPCM", "UBF8OSCMODE", "UBF8FXBUS1", "UBF8FXBUS2", "UBF8FXBUS3",
     "UBF8FOOTSW", "UBF8FOOTPEDAL", "UBF8CLKSRC", "U8EXBANK_MS", "U8EXBANK_DS"], 1))
KIND_BYTES.update(dict.fromkeys(
    ["SI16EXBANKFORTONEADJUST", "U16EXBANKSAMPLENUM_MS", "U16EXBANKSAMPLENUM_DS",
     "S16EXBANKSAMPLENUMFORTONEADJUST", "U16EXBANKSAMPLENUMWITHDKIT", "UBF16B", "SBF16B", "BNKPGM", "UBF16L",
     "SBF16L"], 2))
KIND_BYTES.update(dict.fromkeys(["UBF24", "UBF24L", "SBF24L"], 3))
STRING_KINDS = {"STR16", "STR24", "STRVZ32", "STRV256"}
VALUE_TYPES = {"NUMBER", "LIST", "LONGLIST", "SWITCH", "NUMBERBAR", "NUMBERFIELD"}  # IsValueType()
UNITS = ["", "Cent", "cent", "dB", "Hz", "%", "ms", "msec", "s", "sec", "deg", "1/2tone", "bit", "RPM"]
ROW_KEYS = {"name", "unit", "id", "type", "kind", "offset", "bits", "default", "min", "max", "flags",
            "format", "sym"}
# A row's name in code: kCamelCase, so that no all-capitals macro of a platform header can take it.
SYM = re.compile(r"^k[A-Z0-9][A-Za-z0-9_]*$")
TABLE_KEYS = {"record", "ids", "array", "index", "count", "layout"}
LANGUAGE = genfront.Language(blocks={"table"}, items={"row"}, keys={"row": ROW_KEYS})


class Names:
    """The types, kinds and flags of model/ParamInfo.h, without their prefixes."""

    def __init__(self, header):
        enums = genfront.header_enums(header)
        self.types = genfront.enum_names(enums, "ParamType", "PT_", header)
        self.kinds = genfront.enum_names(enums, "AccessorKind", "AK_", header)
        self.kinds.pop("COUNT", None)
        self.flags = genfront.enum_names(enums, "ParamFlags", "PF_", header)
        for kind in KIND_BYTES:
            if kind not in self.kinds:
                raise DefError(Where(header, 1), "the generator knows kind AK_%s, which the header lacks" % kind)

    def kind_bytes(self, kind, where):
        if kind not in KIND_BYTES:
            raise DefError(where, "kind '%s' has no storage width known to the generator" % kind)
        return KIND_BYTES[kind]


class Table:
    def __init__(self, name, where, record, shared, array, index, count):
        self.name, self.where, self.record, self.shared = name, where, record, shared
        self.array, self.index, self.count = array, index, count
        self.rows = []


class Generator:
    def __init__(self, names, source_root=None):
        self.names = names
        self.expander = genfront.Expander(LANGUAGE, source_root)
        self.tables = []
        self.table_names = {}

    def run_file(self, path):
        made = []
        for block in self.expander.run(path):
            made.append(self.make_table(block))
        self.tables += made
        return made

    def make_table(self, block):
        where = block.where
        if len(block.args) != 1 or not genfront.IDENT.match(block.args[0]):
            raise block.error("expected: table NAME record=SIZE [ids=shared] [array=NAME index=N] [count=N]")
        name = block.args[0]
        if name in self.table_names:
            raise block.error("table '%s' is defined already at %s" % (name, self.table_names[name]))
        self.table_names[name] = where
        unknown = set(block.fields) - TABLE_KEYS
        if unknown:
            raise block.error("unknown table attribute '%s'" % sorted(unknown)[0])
        if "record" not in block.fields:
            raise block.error("a table needs record=SIZE")
        record = block.int("record")
        if record < 0:
            raise block.error("record size must not be negative")
        if block.raw("ids", "unique") not in ("unique", "shared"):
            raise block.error("ids= is 'unique' or 'shared'")
        array, index = block.raw("array"), None
        if array is not None:
            if not genfront.IDENT.match(array) or "index" not in block.fields:
                raise block.error("array=NAME needs index=N")
            index = block.int("index")
        elif "index" in block.fields:
            raise block.error("index= needs array=NAME")
        table = Table(name, where, record, block.raw("ids") == "shared", array, index, block.int("count", 0))
        table.rows = [self.make_row(item, table) for item in block.items]
        layout = block.raw("layout")
        if layout is not None:
            if layout != "page":
                raise block.error("layout= is 'page'")
            table.rows = page_layout(table.rows, where)
        if "count" in block.fields and table.count != len(table.rows):
            raise block.error("table '%s' declares count=%d but has %d rows" % (name, table.count, len(table.rows)))
        self.check_ids(table)
        return table

    def make_row(self, item, table):
        where = item.where
        if item.args:
            raise item.error("expected key=value, got '%s'" % item.args[0])
        if "type" not in item.fields:
            raise item.error("a row needs type=")
        type_name = item.name("type", self.names.types, prefix="PT_")
        kind_name = item.name("kind", self.names.kinds, default="NONE", prefix="AK_")
        row = {"type": type_name, "kind": kind_name, "where": where}
        row["name"] = item.text("name", " ")
        row["unit"] = item.text("unit", "")
        if row["unit"] not in UNITS:
            raise item.error("unknown unit '%s'" % row["unit"])
        row["format"] = item.text("format", "")
        row["id"] = item.int("id", -1)
        if not -0x80000000 <= row["id"] <= 0xFFFFFFFF:
            raise item.error("id %d does not fit 32 bits" % row["id"])
        if row["id"] > 0x7FFFFFFF:
            row["id"] -= 1 << 32
        row["sym"] = None
        if item.has("sym"):
            raw = item.raw("sym")
            sym = raw if genfront.IDENT.match(raw) else item.text("sym")
            # An empty text names nothing: a macro can name one of its uses and leave the others.
            if sym == "":
                sym = None
            elif not SYM.match(sym):
                raise item.error("sym '%s' is not a name of the form kName" % sym)
            row["sym"] = sym
        row["offset"] = item.int("offset", 0)
        size = self.names.kind_bytes(kind_name, where)
        width = 0 if kind_name in STRING_KINDS else size * 8
        if item.has("bits"):
            first, dash, last = item.raw("bits").partition("-")
            row["start"] = item.eval(first)
            row["end"] = item.eval(last) if dash else row["start"]
        else:
            row["start"], row["end"] = 0, max(width - 1, 0)
        for key in ("default", "min", "max"):
            row[key] = item.int(key, 0)
            if not -0x8000 <= row[key] <= 0x7FFF:
                raise item.error("%s %d does not fit a signed 16-bit number" % (key, row[key]))
        if type_name in VALUE_TYPES:
            if row["min"] > row["max"]:
                raise item.error("min %d lies above max %d" % (row["min"], row["max"]))
            if not row["min"] <= row["default"] <= row["max"]:
                raise item.error("default %d lies outside %d..%d" % (row["default"], row["min"], row["max"]))
        row["flags"], row["flags_cxx"] = self.flags_value(item)
        self.check_storage(row, kind_name, size, width, where, table)
        return row

    def flags_value(self, item):
        """The flags word and its C++ spelling: the header's names where the definition named one."""
        text = item.raw("flags", "0")
        total, names, number = 0, [], 0
        for part in text.split("|"):
            bare = part.removeprefix("PF_")
            if bare in self.names.flags:
                total |= self.names.flags[bare]
                names.append("PF_" + bare)
            else:
                if genfront.IDENT.match(part) and part not in item.values:
                    raise item.error("unknown flag '%s'" % part)
                value = item.eval(part)
                total |= value
                number |= value
        if not 0 <= total <= 0xFFFFFFFF:
            raise item.error("flags do not fit 32 bits")
        if not names:
            return total, "0x%X" % total
        return total, " | ".join(names + (["0x%X" % number] if number else []))

    def check_storage(self, row, kind_name, size, width, where, table):
        if not 0 <= row["start"] <= row["end"] <= 0xFFFF:
            raise DefError(where, "bits %d-%d are not a valid range" % (row["start"], row["end"]))
        if width and row["end"] >= width:
            raise DefError(where, "bits %d-%d lie outside the %d bits of %s" % (row["start"], row["end"], width, kind_name))
        if row["offset"] < 0 or (size and row["offset"] + size > table.record):
            raise DefError(where, "offset %d (+%d bytes) lies outside the %d-byte record" % (row["offset"], size, table.record))

    def check_ids(self, table):
        syms = {}
        for row in table.rows:
            if row["sym"] is None:
                continue
            if row["sym"] in syms and syms[row["sym"]]["id"] != row["id"]:
                raise DefError(row["where"], "sym %s names id 0x%X here and 0x%X at %s" % (
                    row["sym"], row["id"] & 0xFFFFFFFF, syms[row["sym"]]["id"] & 0xFFFFFFFF,
                    syms[row["sym"]]["where"].described()))
            syms[row["sym"]] = row
        if table.shared:
            return
        seen = {}
        for row in table.rows:
            if row["id"] == -1 or row["type"] == "LABEL" or row["kind"] == "NONE":
                continue
            if row["id"] in seen:
                raise DefError(row["where"], "id 0x%X repeats the row at %s" % (row["id"] & 0xFFFFFFFF,
                                                                              seen[row["id"]].described()))
            seen[row["id"]] = row["where"]


# ---- Writing C++ ----

# The page geometry an effect page reads its table as: columns of at most ten rows, at most four
# columns side by side.
PAGE_ROWS, PAGE_COLUMNS = 10, 4
TITLE_BOX_STYLE, COLUMN_BOX_STYLE = 0, 5


def layout_row(where, type_name, name="", minimum=0, maximum=0, flags=0):
    return {"type": type_name, "kind": "NONE", "where": where, "name": name, "unit": "", "format": "", "id": -1,
            "sym": None, "offset": 0, "start": 0, "end": 0, "default": 0, "min": minimum, "max": maximum,
            "flags": flags, "flags_cxx": "0x%X" % flags}


def is_modulation_pair(body, i):
    """Whether body[i] and body[i + 1] are a modulation source and its amount: a list named "Src"
    followed by "Amt" (a parameter's modulation), or "Source" followed by "Amount" (Wet/Dry's)."""
    return i + 1 < len(body) and body[i]["type"] == "LIST" and \
        (body[i]["name"], body[i + 1]["name"]) in (("Src", "Amt"), ("Source", "Amount"))


def page_layout(rows, where):
    """Lays a table out as a page: a title box, the title, then columns, each a box of ten rows.

    The first row is the title (LABEL or WIDELABEL). The others are parameters and headings
    (SUBLABEL, or LABEL with a name); a LABEL named "\n" ends a group. Rows flow into the columns
    in order, ten to a column. A heading stands with the parameter after it, opening the next
    column with it where the column's foot has no room for both, and stays only where the
    parameters still to come keep their room. A modulation source and its amount stand in one
    column with the row above them, which names what they modulate (their heading, or the
    parameter itself): when the column has no room for the three, they open the next one, and a
    heading over such a pair always stays.

    The page takes as many columns as its rows take flowing ten to a column with the headings that
    fit beside their parameters (as many as the table has groups at most, never fewer than its
    parameters need, never more than four). Keeping pairs whole and moving headings to a column's
    top do not widen the page: other headings give way, and only rows that cannot fit without
    them take a column more. A last column that would hold a single row is folded back the same
    way.
    """
    if not rows or rows[0]["type"] not in ("LABEL", "WIDELABEL"):
        raise DefError(where, "a page-layout table starts with its title (LABEL or WIDELABEL)")
    body = []
    for row in rows[1:]:
        if row["type"] == "BOX":
            raise DefError(row["where"], "a page-layout table places its boxes itself; remove this BOX row")
        if row["type"] == "LABEL" and row["name"] in ("", " "):
            raise DefError(row["where"], "a page-layout table places its empty rows itself")
        body.append(row)
    is_param = lambda row: row["type"] not in ("LABEL", "SUBLABEL", "WIDELABEL")  # noqa: E731
    is_break = lambda row: row["type"] == "LABEL" and row["name"] == "\n"  # noqa: E731
    params = sum(1 for row in body if is_param(row))
    groups, seen = 0, 0
    for row in body:
        if is_break(row):
            groups, seen = groups + (seen > 0), 0
        elif is_param(row):
            seen += 1
    groups += seen > 0
    needed = -(-params // PAGE_ROWS)
    if needed > PAGE_COLUMNS:
        raise DefError(where, "%d parameters do not fit %d columns of %d rows" % (params, PAGE_COLUMNS, PAGE_ROWS))
    most = min(PAGE_COLUMNS, max(needed, groups))

    def together(i):  # the rows from body[i] on that must share its column
        if is_modulation_pair(body, i):
            return 2
        if is_break(body[i]) or not is_modulation_pair(body, i + 1):
            return 1
        return 3  # a pair with the row that names it

    def flow(dropped, limit, plain=False):
        """The rows in columns, the headings at the indexes `dropped` left out, keeping the later
        parameters their room within `limit` columns; `plain` flows without the rules for pairs
        and for headings at a column's foot."""
        columns, left = [[]], params

        def room_after(extra):  # rows still free once `extra` more rows stand in the current column
            return PAGE_ROWS * (limit - len(columns)) + PAGE_ROWS - len(columns[-1]) - extra

        keep = (lambda i: 1) if plain else together
        for i, row in enumerate(body):
            if is_break(row) or i in dropped:
                continue
            if len(columns[-1]) == PAGE_ROWS:
                columns.append([])
            if len(columns[-1]) + keep(i) > PAGE_ROWS:
                columns.append([])  # the pair and what it modulates open the next column
            if is_param(row):
                columns[-1].append(row)
                left -= 1
                continue
            following = body[i + 1] if i + 1 < len(body) else None
            if keep(i) > 1:
                columns[-1].append(row)
            elif following is not None and is_param(following):
                if len(columns[-1]) + 1 + keep(i + 1) <= PAGE_ROWS:
                    if room_after(1) >= left:
                        columns[-1].append(row)
                elif not plain and room_after(PAGE_ROWS - len(columns[-1]) + 1) >= left:
                    columns.append([row])  # no room at the column's foot: the next one opens with it
        return [column for column in columns if column]

    # The headings that may give way, first to last: those inside a group before those that open
    # one, the page's first heading (right under the title, which names what it heads) before the
    # others, sub-titles before titles, later ones before earlier ones.
    optional = [i for i, row in enumerate(body) if not is_param(row) and not is_break(row) and together(i) == 1]
    optional.sort(key=lambda i: (i == 0 or is_break(body[i - 1]), i != 0, body[i]["type"] != "SUBLABEL", -i))

    def fit(limit):  # the columns within `limit` that keep the most headings, or None
        if len(flow(set(optional), limit)) > limit:
            return None
        for count in range(len(optional) + 1):
            best, kept = None, -1
            for dropped in itertools.combinations(optional, count):
                columns = flow(set(dropped), limit)
                headings = sum(not is_param(row) for column in columns for row in column)
                if len(columns) <= limit and headings > kept:
                    best, kept = columns, headings
            if best is not None:
                return best
        return None

    # The page takes the columns its rows take flowing ten to a column with the headings that fit
    # beside their parameters. Keeping pairs whole and moving headings to a column's top do not
    # widen it: headings give way first, and only rows that cannot fit without them take a column
    # more. A last column holding a single row is folded back the same way.
    limit = len(flow(set(), most, plain=True))
    columns = fit(limit)
    while columns is None and limit < PAGE_COLUMNS:
        limit += 1
        columns = fit(limit)
    if columns is None:
        columns = flow(set(optional), PAGE_COLUMNS)
    elif len(columns) > 1 and len(columns[-1]) == 1:
        columns = fit(len(columns) - 1) or columns
    if len(columns) > PAGE_COLUMNS:
        raise DefError(where, "the rows need %d columns; a page has %d" % (len(columns), PAGE_COLUMNS))
    title = rows[0]
    span = max(len(columns), 2 if title["type"] == "WIDELABEL" else 1)
    out = [layout_row(where, "BOX", minimum=span, maximum=1, flags=TITLE_BOX_STYLE), title]
    for n, column in enumerate(columns):
        if n:
            out += [layout_row(where, "LABEL", "\n"), layout_row(where, "LABEL")]
        out.append(layout_row(where, "BOX", minimum=1, maximum=PAGE_ROWS, flags=COLUMN_BOX_STYLE))
        out += column
    return out


def rows_symbol(table):
    return "%s_rows" % table.name


def ids_namespace(table):
    """The namespace of a table's row names: ProgPlayTable's rows are ids::ProgPlay::kName."""
    return table.name[:-len("Table")] if table.name.endswith("Table") and len(table.name) > 5 else table.name


def ids_header(header):
    return os.path.join(os.path.dirname(header), "RowIds.h")


def named_rows(table):
    """{sym: id} of a table's rows that carry sym=, in row order; a name stands on the first row
    that gives it."""
    named = {}
    for r in table.rows:
        if r["sym"] is not None and r["sym"] not in named:
            named[r["sym"]] = r["id"]
    return named


def spelled_id(value):
    """A row id as C++ spells it: ids with the top bit set stay unsigned in the source."""
    return "static_cast<int>(0x%Xu)" % (value & 0xFFFFFFFF) if value < 0 else "0x%X" % value


def emit_ids(all_tables, args):
    """The rows' names as constexpr ids, one namespace per table that names rows."""
    lines = ["#pragma once", HEADER_NOTE.rstrip(),
             "// The rows that carry sym= in their definitions, by table: a renumbered row moves every user.", "",
             "namespace %s::ids {" % args.namespace]
    for t in all_tables:
        named = named_rows(t)
        if not named:
            continue
        lines.append("namespace %s {  // %s" % (ids_namespace(t), t.where.path))
        for sym, value in named.items():
            lines.append("inline constexpr int %s = %s;" % (sym, spelled_id(value)))
        lines.append("}  // namespace %s" % ids_namespace(t))
    lines += ["}  // namespace %s::ids" % args.namespace, ""]
    write_if_changed(os.path.join(args.out, ids_header(args.header)), "\n".join(lines))


def names_header(header):
    return os.path.join(os.path.dirname(header), "RowNames.h")


def emit_names(all_tables, args):
    """The rows' names as texts, by table and id: for checks that set a row's name beside the texts
    that show the row (the page captions)."""
    lines = ["#pragma once", HEADER_NOTE.rstrip(),
             "// The rows that carry sym= in their definitions, as texts: the table's name, the row's id and its",
             "// name. A name stands once per table, on the id of the rows it names.", "",
             "namespace %s::row_names {" % args.namespace, "",
             "struct RowName {", "  const char* table;", "  int id;", "  const char* name;", "};", "",
             "inline constexpr RowName kRowNames[] = {"]
    count = 0
    for t in all_tables:
        for sym, value in named_rows(t).items():
            lines.append("    {%s, %s, %s}," % (cxx_string(t.name), spelled_id(value), cxx_string(sym)))
            count += 1
    if not count:
        lines.append("    {nullptr, -1, nullptr},")
    lines += ["};", "", "}  // namespace %s::row_names" % args.namespace, ""]
    write_if_changed(os.path.join(args.out, names_header(args.header)), "\n".join(lines))


HEADER_NOTE = "// Generated by tools/tablegen/tablegen.py from the table definitions; do not edit.\n"


def emit(tables_by_file, args):
    ns = args.namespace
    private = os.path.splitext(args.header)[0] + "_rows.h"
    arrays = {}
    for tables in tables_by_file.values():
        for table in tables:
            if table.array is not None:
                arrays.setdefault(table.array, []).append(table)
    for name, members in arrays.items():
        indexes = sorted(t.index for t in members)
        if indexes != list(range(len(members))):
            missing = sorted(set(range(max(indexes) + 1)) - set(indexes))
            where = members[0].where
            if missing:
                raise DefError(where, "array '%s' has no table at index %d" % (name, missing[0]))
            raise DefError(where, "array '%s' has two tables at one index" % name)
        members.sort(key=lambda t: t.index)

    all_tables = [t for tables in tables_by_file.values() for t in tables]
    emit_ids(all_tables, args)
    emit_names(all_tables, args)
    # Public header: the descriptors.
    lines = ["#pragma once", HEADER_NOTE.rstrip(), '#include "model/ParamInfo.h"', '#include "model/TableRegistry.h"', "",
             "namespace N58237 {", "// Every table of this set, for checks and look-ups by name.",
             "std::span<const TableRegistryEntry> %s();" % args.registry_fn, "}  // namespace N58237", "",
             "namespace %s {" % ns]
    for t in all_tables:
        if t.array is None:
            lines.append("extern const ParamTableDesc %s;  // %s" % (t.name, t.where.path))
    for name, members in arrays.items():
        lines.append("extern const ParamTableDesc %s[%d];" % (name, len(members)))
    lines += ["}  // namespace %s" % ns, ""]
    write_if_changed(os.path.join(args.out, args.header), "\n".join(lines))

    # Private header: the row arrays, for the registry's arrays of descriptors.
    lines = ["#pragma once", HEADER_NOTE.rstrip(), '#include "model/ParamInfo.h"', "",
             "namespace %s::table_rows {" % ns]
    for t in all_tables:
        if t.rows:
            lines.append("extern const ParamInfo %s[%d];" % (rows_symbol(t), len(t.rows)))
    lines += ["}  // namespace %s::table_rows" % ns, ""]
    write_if_changed(os.path.join(args.out, private), "\n".join(lines))

    for source, tables in tables_by_file.items():
        lines = [HEADER_NOTE + "// Source: %s" % source, '#include "%s"' % args.header, '#include "%s"' % private, "",
                 "namespace %s {" % ns, "namespace table_rows {"]
        for t in tables:
            if not t.rows:
                continue
            lines.append("const ParamInfo %s[%d] = {" % (rows_symbol(t), len(t.rows)))
            for r in t.rows:
                lines.append("  {%s, %s, %d, PT_%s, AK_%s, %d, %d, %d, %d, %d, %d, 0, %s, %s, nullptr, nullptr, nullptr}," % (
                    cxx_string(r["name"]), cxx_string(r["unit"]), r["id"], r["type"], r["kind"], r["offset"],
                    r["start"], r["end"], r["default"], r["min"], r["max"], r["flags_cxx"], cxx_string(r["format"])))
            lines.append("};")
        lines.append("}  // namespace table_rows")
        for t in tables:
            if t.array is None:
                rows = "table_rows::%s" % rows_symbol(t) if t.rows else "nullptr"
                lines.append("const ParamTableDesc %s = {%s, %d};" % (t.name, rows, len(t.rows)))
        lines += ["}  // namespace %s" % ns, ""]
        base = os.path.splitext(os.path.basename(source))[0]
        write_if_changed(os.path.join(args.out, base + ".cpp"), "\n".join(lines))

    # Registry.
    lines = [HEADER_NOTE.rstrip(), '#include "model/TableRegistry.h"', '#include "%s"' % args.header,
             '#include "%s"' % private, "", "namespace %s {" % ns]
    for name, members in arrays.items():
        lines.append("const ParamTableDesc %s[%d] = {" % (name, len(members)))
        for t in members:
            rows = "table_rows::%s" % rows_symbol(t) if t.rows else "nullptr"
            lines.append("  {%s, %d},  // %s" % (rows, len(t.rows), t.name))
        lines.append("};")
    lines.append("}  // namespace %s" % ns)
    lines += ["", "namespace N58237 {", "// The storage widths the generator checked the rows with."]
    for kind, size in KIND_BYTES.items():
        lines.append("static_assert(AccessorKindBytes(AK_%s) == %d && IsStringKind(AK_%s) == %s);"
                     % (kind, size, kind, "true" if kind in STRING_KINDS else "false"))
    lines += ["namespace {"]
    if all_tables:
        lines.append("const TableRegistryEntry kEntries[] = {")
        for t in all_tables:
            desc = "&%s::%s" % (ns, t.name) if t.array is None else "&%s::%s[%d]" % (ns, t.array, t.index)
            lines.append("  {%s, %s, %d, %d, %s, %s}," % (cxx_string(t.name), desc, t.record, t.count,
                                                          "true" if t.shared else "false", cxx_string(t.where.path)))
        lines.append("};")
    lines.append("}  // namespace")
    body = "{kEntries, %d}" % len(all_tables) if all_tables else "{}"
    lines += ["std::span<const TableRegistryEntry> %s() { return %s; }" % (args.registry_fn, body),
              "}  // namespace N58237", ""]
    write_if_changed(os.path.join(args.out, args.registry_fn + ".cpp"), "\n".join(lines))



def main(argv):
    parser = argparse.ArgumentParser(description="Generates C++ parameter tables from definition files.")
    parser.add_argument("--out", required=True)
    parser.add_argument("--header", required=True)
    parser.add_argument("--registry-fn", required=True)
    parser.add_argument("--namespace", default="N58237")
    parser.add_argument("--source-root", default=None)
    parser.add_argument("--param-header", default=DEFAULT_PARAM_HEADER)
    parser.add_argument("files", nargs="*")
    args = parser.parse_args(argv)

    def run(_):
        gen = Generator(Names(args.param_header), args.source_root)
        tables_by_file = {}
        bases = set()
        for path in sorted(args.files):
            display = gen.expander.display_of(path)
            base = os.path.splitext(os.path.basename(path))[0]
            if base in bases or base == args.registry_fn:
                raise DefError(Where(display, 1), "two definition files make the same output '%s.cpp'" % base)
            bases.add(base)
            tables_by_file[display] = gen.run_file(path)
        emit(tables_by_file, args)

    return genfront.main("tablegen", run, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
