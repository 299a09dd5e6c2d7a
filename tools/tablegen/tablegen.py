#!/usr/bin/env python3
"""Turns the parameter-table definition files (*.tbl) into C++ sources.

Usage: tablegen.py --out DIR --header REL.h --registry-fn NAME [--namespace NS]
                   [--source-root ROOT] FILE.tbl...

For every definition file FILE.tbl it writes DIR/FILE.cpp with the static tables of the file; it
also writes DIR/REL.h (the declarations of every table) and DIR/<registry-fn>.cpp (the registry of
all tables, model/TableRegistry.h). The definition format is described in README.md beside this
script. Any fault in a definition fails with "file:line: error: ..." on stderr and exit status 1,
and no output file is replaced.
"""
import argparse
import ast
import os
import re
import sys

TYPES = ["LABEL", "SUBLABEL", "WIDELABEL", "BOX", "STRING", "NUMBER", "LIST", "LONGLIST", "SWITCH",
         "NUMBERBAR", "NUMBERFIELD"]
KINDS = ["NONE", "STR16", "UBF8", "CMBSTS", "SBF8", "UBF8TADJPCM", "UBF8OSCMODE", "UBF8FXBUS1",
         "UBF8FXBUS2", "UBF8FXBUS3", "UBF8FOOTSW", "UBF8FOOTPEDAL", "UBF8CLKSRC", "U8EXBANK_MS",
         "U8EXBANK_DS", "SI16EXBANKFORTONEADJUST", "U16EXBANKSAMPLENUM_MS", "U16EXBANKSAMPLENUM_DS",
         "S16EXBANKSAMPLENUMFORTONEADJUST", "U16EXBANKSAMPLENUMWITHDKIT", "UBF16B", "SBF16B", "UBF24",
         "BNKPGM", "UBF16L", "SBF16L", "UBF24L", "SBF24L", "STR24", "STRVZ32", "STRV256"]
STRING_KINDS = {"STR16": 16, "STR24": 24, "STRVZ32": 32, "STRV256": 256}
ONE_BYTE = {"UBF8", "CMBSTS", "SBF8", "UBF8TADJPCM", "UBF8OSCMODE", "UBF8FXBUS1", "UBF8FXBUS2",
            "UBF8FXBUS3", "UBF8FOOTSW", "UBF8FOOTPEDAL", "UBF8CLKSRC", "U8EXBANK_MS", "U8EXBANK_DS"}
THREE_BYTES = {"UBF24", "UBF24L", "SBF24L"}
FLAGS = {"PROTECTED": 0x3, "PROTECTED_LOW": 0x1, "HIDDEN": 0x4, "INIT_FROM_DEFAULT": 0xF0,
         "SECTION_VALUE": 0x10, "DRUMKEY": 0x20, "NUMERIC_ENTRY": 0x100, "ENTRY_PLUS_ONE": 0x200,
         "ARP_AB_SELECT": 0x400, "PROGRAM_SELECT": 0x800, "WIRE_BUS1": 0x1000, "WIRE_BUS2": 0x2000,
         "WIRE_BUS3": 0x4000}
UNITS = ["", "Cent", "cent", "dB", "Hz", "%", "ms", "msec", "s", "sec", "deg", "1/2tone", "bit", "RPM"]
ROW_KEYS = {"name", "unit", "id", "type", "kind", "offset", "bits", "default", "min", "max", "flags",
            "format"}
IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*$")


def kind_bytes(kind):
    if kind in STRING_KINDS:
        return STRING_KINDS[kind]
    if kind == "NONE":
        return 0
    if kind in ONE_BYTE:
        return 1
    if kind in THREE_BYTES:
        return 3
    return 2


def kind_bits(kind):
    return 0 if kind in STRING_KINDS else kind_bytes(kind) * 8


class DefError(Exception):
    def __init__(self, where, message):
        super().__init__(message)
        self.where = where
        self.message = message


class Where:
    """A definition line, with the chain of macro uses that led to it."""

    def __init__(self, path, line, via=None):
        self.path, self.line, self.via = path, line, via

    def __str__(self):
        text = "%s:%d" % (self.path, self.line)
        if self.via is not None:
            text += " (expanded from %s)" % self.via
        return text

    def expanded_at(self, use):
        via = use if self.via is None else "%s, %s" % (self.via, use)
        return Where(self.path, self.line, via)


# ---- Lexing: a line is a list of words; quotes and parentheses keep their blanks ----

def split_words(text, where):
    words, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c in " \t\r":
            i += 1
            continue
        if c == "#":
            break
        start, depth, quoted = i, 0, False
        while i < n:
            c = text[i]
            if quoted:
                if c == "\\":
                    i += 2
                    continue
                if c == '"':
                    quoted = False
            elif c == '"':
                quoted = True
            elif c == "(":
                depth += 1
            elif c == ")":
                depth -= 1
            elif depth == 0 and c in " \t\r#":
                break
            i += 1
        if quoted:
            raise DefError(where, "unterminated string")
        if depth != 0:
            raise DefError(where, "unbalanced parentheses")
        words.append(text[start:i])
    return words


ESCAPES = {"t": "\t", "n": "\n", "f": "\f", "r": "\r", "\\": "\\", '"': '"', "{": "\\{", "}": "\\}"}


def decode_string(body, where):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        if i + 1 >= len(body):
            raise DefError(where, "dangling backslash in string")
        e = body[i + 1]
        if e == "x":
            digits = body[i + 2:i + 4]
            if not re.fullmatch(r"[0-9A-Fa-f]{2}", digits):
                raise DefError(where, "\\x needs two hex digits")
            out.append(chr(int(digits, 16)))
            i += 4
            continue
        if e not in ESCAPES:
            raise DefError(where, "unknown escape \\%s" % e)
        out.append(ESCAPES[e])
        i += 2
    return "".join(out)


# ---- Expressions: integer arithmetic over constants and loop variables ----

BINOPS = {
    ast.Add: lambda a, b: a + b, ast.Sub: lambda a, b: a - b, ast.Mult: lambda a, b: a * b,
    ast.FloorDiv: lambda a, b: a // b, ast.Mod: lambda a, b: a % b, ast.LShift: lambda a, b: a << b,
    ast.RShift: lambda a, b: a >> b, ast.BitOr: lambda a, b: a | b, ast.BitAnd: lambda a, b: a & b,
    ast.BitXor: lambda a, b: a ^ b,
}
CMPOPS = {ast.Eq: lambda a, b: a == b, ast.NotEq: lambda a, b: a != b, ast.Lt: lambda a, b: a < b,
          ast.LtE: lambda a, b: a <= b, ast.Gt: lambda a, b: a > b, ast.GtE: lambda a, b: a >= b}


def evaluate(text, scope, where):
    try:
        tree = ast.parse(text.strip(), mode="eval")
    except SyntaxError:
        raise DefError(where, "malformed expression '%s'" % text)

    def ev(node):
        if isinstance(node, ast.Expression):
            return ev(node.body)
        if isinstance(node, ast.Constant) and isinstance(node.value, int) and not isinstance(node.value, bool):
            return node.value
        if isinstance(node, ast.Name):
            if node.id not in scope:
                raise DefError(where, "unknown name '%s'" % node.id)
            return scope[node.id]
        if isinstance(node, ast.BinOp) and type(node.op) in BINOPS:
            a, b = ev(node.left), ev(node.right)
            if isinstance(node.op, (ast.FloorDiv, ast.Mod)) and b == 0:
                raise DefError(where, "division by zero in '%s'" % text)
            return BINOPS[type(node.op)](a, b)
        if isinstance(node, ast.BinOp) and isinstance(node.op, ast.Div):
            a, b = ev(node.left), ev(node.right)
            if b == 0:
                raise DefError(where, "division by zero in '%s'" % text)
            q = abs(a) // abs(b)  # C++ integer division: truncated toward zero
            return q if (a >= 0) == (b >= 0) else -q
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, (ast.USub, ast.UAdd, ast.Invert)):
            v = ev(node.operand)
            return -v if isinstance(node.op, ast.USub) else (~v if isinstance(node.op, ast.Invert) else v)
        if isinstance(node, ast.Compare) and len(node.ops) == 1 and type(node.ops[0]) in CMPOPS:
            return int(CMPOPS[type(node.ops[0])](ev(node.left), ev(node.comparators[0])))
        if isinstance(node, ast.IfExp):
            return ev(node.body) if ev(node.test) else ev(node.orelse)
        raise DefError(where, "unsupported expression '%s'" % text)

    return ev(tree)


def interpolate(text, scope, where):
    """f-strings: {expr} or {expr:spec} become the formatted value; \\{ and \\} are braces."""
    out, i = [], 0
    while i < len(text):
        if text.startswith("\\{", i) or text.startswith("\\}", i):
            out.append(text[i + 1])
            i += 2
            continue
        c = text[i]
        if c == "}":
            raise DefError(where, "unmatched '}' in string")
        if c != "{":
            out.append(c)
            i += 1
            continue
        end = text.find("}", i)
        if end < 0:
            raise DefError(where, "unmatched '{' in string")
        expr, _, spec = text[i + 1:end].partition(":")
        value = evaluate(expr, scope, where)
        try:
            out.append(format(value, spec))
        except ValueError:
            raise DefError(where, "bad format spec '%s'" % spec)
        i = end + 1
    return "".join(out)


def unescape_plain(text):
    return text.replace("\\{", "{").replace("\\}", "}")


# ---- Parsing into statements ----

class Stmt:
    def __init__(self, where, verb, words, body=None):
        self.where, self.verb, self.words, self.body = where, verb, words, body


BLOCKS = {"table", "for", "macro"}


def parse_file(path, display):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    root, stack = [], []
    current = root
    for number, raw in enumerate(lines, 1):
        where = Where(display, number)
        words = split_words(raw, where)
        if not words:
            continue
        verb = words[0]
        if verb == "end":
            if len(words) != 1:
                raise DefError(where, "'end' takes nothing after it")
            if not stack:
                raise DefError(where, "'end' without an open block")
            current = stack.pop()
            continue
        stmt = Stmt(where, verb, words[1:])
        if verb in BLOCKS:
            stmt.body = []
            current.append(stmt)
            stack.append(current)
            current = stmt.body
        else:
            current.append(stmt)
    if stack:
        raise DefError(Where(display, len(lines)), "a block is not closed with 'end'")
    return root


def split_assignments(words, where):
    pairs = []
    for word in words:
        key, eq, value = word.partition("=")
        if not eq or not IDENT.match(key):
            raise DefError(where, "expected key=value, got '%s'" % word)
        pairs.append((key, value))
    return pairs


# ---- Executing: building the tables ----

class Table:
    def __init__(self, name, where, record, shared, array, index):
        self.name, self.where, self.record, self.shared = name, where, record, shared
        self.array, self.index = array, index
        self.rows = []


class Generator:
    def __init__(self):
        self.tables = []
        self.names = {}
        self.paths = {}  # shown path -> file system path
        self.including = set()

    def run_file(self, stmts, display):
        scope = {"consts": {}, "formats": {}, "macros": {}, "defaults": {}, "vars": {}}
        self.exec_block(stmts, scope, None, None)

    def value_scope(self, scope):
        merged = dict(scope["consts"])
        merged.update(scope["vars"])
        return merged

    def exec_block(self, stmts, scope, table, use):
        for stmt in stmts:
            where = stmt.where if use is None else stmt.where.expanded_at(use)
            self.exec_stmt(stmt, where, scope, table, use)

    def exec_stmt(self, stmt, where, scope, table, use):
        verb, words = stmt.verb, stmt.words
        if verb == "const":
            name, eq, expr = " ".join(words).partition("=")
            name = name.strip()
            if not eq or not IDENT.match(name) or not expr.strip():
                raise DefError(where, "expected: const NAME = EXPR")
            scope["consts"][name] = evaluate(expr, self.value_scope(scope), where)
        elif verb == "format":
            if len(words) != 2 or not IDENT.match(words[0]):
                raise DefError(where, 'expected: format NAME "text"')
            scope["formats"][words[0]] = self.string_value(words[1], scope, where)
        elif verb == "macro":
            if not words or not IDENT.match(words[0]) or not all(IDENT.match(w) for w in words[1:]):
                raise DefError(where, "expected: macro NAME PARAM...")
            scope["macros"][words[0]] = (words[1:], stmt.body)
        elif verb == "include":
            self.exec_include(words, where, scope, table)
        elif verb == "use":
            self.exec_use(words, where, scope, table, use)
        elif verb == "table":
            if table is not None:
                raise DefError(where, "a table cannot hold another table")
            self.exec_table(stmt, words, where, scope, use)
        elif verb == "for":
            self.exec_for(stmt, words, where, scope, table, use)
        elif verb == "defaults":
            if table is None:
                raise DefError(where, "'defaults' belongs inside a table")
            for key, value in split_assignments(words, where):
                if key not in ROW_KEYS:
                    raise DefError(where, "unknown row field '%s'" % key)
                scope["defaults"][key] = value
        elif verb == "row":
            if table is None:
                raise DefError(where, "'row' belongs inside a table")
            table.rows.append(self.make_row(words, where, scope, table))
        else:
            raise DefError(where, "unknown statement '%s'" % verb)

    def exec_include(self, words, where, scope, table):
        # include "shared.tbi": runs a file of shared constants, formats and macros in this scope.
        if len(words) != 1 or not (words[0].startswith('"') and words[0].endswith('"')) or len(words[0]) < 3:
            raise DefError(where, 'expected: include "file.tbi"')
        if table is not None:
            raise DefError(where, "'include' belongs outside tables")
        name = decode_string(words[0][1:-1], where)
        base = os.path.dirname(self.paths[where.path])
        path = os.path.normpath(os.path.join(base, name))
        display = os.path.normpath(os.path.join(os.path.dirname(where.path), name))
        if display in self.including:
            raise DefError(where, "'%s' includes itself" % display)
        if not os.path.isfile(path):
            raise DefError(where, "no file '%s' to include" % display)
        self.paths[display] = path
        self.including.add(display)
        try:
            self.exec_block(parse_file(path, display), scope, None, None)
        finally:
            self.including.discard(display)

    def child_scope(self, scope):
        return {"consts": dict(scope["consts"]), "formats": scope["formats"], "macros": scope["macros"],
                "defaults": dict(scope["defaults"]), "vars": dict(scope["vars"])}

    def exec_use(self, words, where, scope, table, use):
        if not words or words[0] not in scope["macros"]:
            raise DefError(where, "unknown macro '%s'" % (words[0] if words else ""))
        params, body = scope["macros"][words[0]]
        inner = self.child_scope(scope)
        given = {}
        for key, value in split_assignments(words[1:], where):
            if key not in params:
                raise DefError(where, "macro '%s' has no parameter '%s'" % (words[0], key))
            given[key] = evaluate(value, self.value_scope(scope), where)
        missing = [p for p in params if p not in given]
        if missing:
            raise DefError(where, "macro '%s' needs %s" % (words[0], ", ".join(missing)))
        inner["vars"].update(given)
        self.exec_block(body, inner, table, str(where))

    def exec_for(self, stmt, words, where, scope, table, use):
        # for VAR in A..B [step S]
        if len(words) not in (3, 5) or words[1] != "in" or ".." not in words[2] or not IDENT.match(words[0]):
            raise DefError(where, "expected: for VAR in FIRST..LAST [step N]")
        values = self.value_scope(scope)
        first_text, _, last_text = words[2].partition("..")
        first, last = evaluate(first_text, values, where), evaluate(last_text, values, where)
        step = 1
        if len(words) == 5:
            if words[3] != "step":
                raise DefError(where, "expected 'step' after the range")
            step = evaluate(words[4], values, where)
            if step <= 0:
                raise DefError(where, "a loop step must be positive")
        for value in range(first, last + 1, step):
            inner = self.child_scope(scope)
            inner["vars"][words[0]] = value
            try:
                self.exec_block(stmt.body, inner, table, use)
            except DefError as e:
                e.message += " [%s=%d]" % (words[0], value)
                raise

    def exec_table(self, stmt, words, where, scope, use):
        if not words or not IDENT.match(words[0]):
            raise DefError(where, "expected: table NAME record=SIZE [ids=shared] [array=NAME index=N]")
        name = words[0]
        if name in self.names:
            raise DefError(where, "table '%s' is defined already at %s" % (name, self.names[name]))
        self.names[name] = where
        attrs = dict(split_assignments(words[1:], where))
        unknown = set(attrs) - {"record", "ids", "array", "index", "count"}
        if unknown:
            raise DefError(where, "unknown table attribute '%s'" % sorted(unknown)[0])
        if "record" not in attrs:
            raise DefError(where, "a table needs record=SIZE")
        values = self.value_scope(scope)
        record = evaluate(attrs["record"], values, where)
        if record < 0:
            raise DefError(where, "record size must not be negative")
        if attrs.get("ids", "unique") not in ("unique", "shared"):
            raise DefError(where, "ids= is 'unique' or 'shared'")
        array, index = attrs.get("array"), None
        if array is not None:
            if not IDENT.match(array) or "index" not in attrs:
                raise DefError(where, "array=NAME needs index=N")
            index = evaluate(attrs["index"], values, where)
        elif "index" in attrs:
            raise DefError(where, "index= needs array=NAME")
        table = Table(name, where, record, attrs.get("ids") == "shared", array, index)
        table.count = evaluate(attrs["count"], values, where) if "count" in attrs else 0
        self.exec_block(stmt.body, self.child_scope(scope), table, use)
        if "count" in attrs and table.count != len(table.rows):
            raise DefError(where, "table '%s' declares count=%d but has %d rows" % (name, table.count, len(table.rows)))
        self.check_ids(table)
        self.tables.append(table)

    def string_value(self, text, scope, where):
        if text.startswith('f"') and text.endswith('"') and len(text) >= 3:
            return interpolate(decode_string(text[2:-1], where), self.value_scope(scope), where)
        if text.startswith('"') and text.endswith('"') and len(text) >= 2:
            return unescape_plain(decode_string(text[1:-1], where))
        if text.startswith("@"):
            if text[1:] not in scope["formats"]:
                raise DefError(where, "unknown format '%s'" % text[1:])
            return scope["formats"][text[1:]]
        raise DefError(where, "expected a quoted text, got '%s'" % text)

    def make_row(self, words, where, scope, table):
        fields = dict(scope["defaults"])
        for key, value in split_assignments(words, where):
            if key not in ROW_KEYS:
                raise DefError(where, "unknown row field '%s'" % key)
            fields[key] = value
        values = self.value_scope(scope)
        if "type" not in fields:
            raise DefError(where, "a row needs type=")
        type_name = fields["type"].removeprefix("PT_")
        if type_name not in TYPES:
            raise DefError(where, "unknown type '%s'" % fields["type"])
        kind_name = fields.get("kind", "NONE").removeprefix("AK_")
        if kind_name not in KINDS:
            raise DefError(where, "unknown kind '%s'" % fields["kind"])
        row = {"type": TYPES.index(type_name), "kind": KINDS.index(kind_name)}
        row["name"] = self.string_value(fields.get("name", '" "'), scope, where)
        row["unit"] = self.string_value(fields.get("unit", '""'), scope, where)
        if row["unit"] not in UNITS:
            raise DefError(where, "unknown unit '%s'" % row["unit"])
        row["format"] = self.string_value(fields.get("format", '""'), scope, where)
        row["id"] = evaluate(fields.get("id", "-1"), values, where)
        if not -0x80000000 <= row["id"] <= 0xFFFFFFFF:
            raise DefError(where, "id %d does not fit 32 bits" % row["id"])
        if row["id"] > 0x7FFFFFFF:
            row["id"] -= 1 << 32
        row["offset"] = evaluate(fields.get("offset", "0"), values, where)
        width = kind_bits(kind_name)
        if "bits" in fields:
            first, dash, last = fields["bits"].partition("-")
            row["start"] = evaluate(first, values, where)
            row["end"] = evaluate(last, values, where) if dash else row["start"]
        else:
            row["start"], row["end"] = 0, max(width - 1, 0)
        for key in ("default", "min", "max"):
            row[key] = evaluate(fields.get(key, "0"), values, where)
            if not -0x8000 <= row[key] <= 0x7FFF:
                raise DefError(where, "%s %d does not fit a signed 16-bit number" % (key, row[key]))
        row["flags"] = self.flags_value(fields.get("flags", "0"), values, where)
        self.check_storage(row, kind_name, width, where, table)
        row["where"] = where
        return row

    def flags_value(self, text, values, where):
        total = 0
        for part in text.split("|"):
            if part in FLAGS:
                total |= FLAGS[part]
            elif part.removeprefix("PF_") in FLAGS:
                total |= FLAGS[part.removeprefix("PF_")]
            else:
                if IDENT.match(part) and part not in values:
                    raise DefError(where, "unknown flag '%s'" % part)
                total |= evaluate(part, values, where)
        if not 0 <= total <= 0xFFFFFFFF:
            raise DefError(where, "flags do not fit 32 bits")
        return total

    def check_storage(self, row, kind_name, width, where, table):
        if not 0 <= row["start"] <= row["end"] <= 0xFFFF:
            raise DefError(where, "bits %d-%d are not a valid range" % (row["start"], row["end"]))
        if width and row["end"] >= width:
            raise DefError(where, "bits %d-%d lie outside the %d bits of %s" % (row["start"], row["end"], width, kind_name))
        size = kind_bytes(kind_name)
        if row["offset"] < 0 or (size and row["offset"] + size > table.record):
            raise DefError(where, "offset %d (+%d bytes) lies outside the %d-byte record" % (row["offset"], size, table.record))

    def check_ids(self, table):
        if table.shared:
            return
        seen = {}
        for row in table.rows:
            if row["id"] == -1 or row["type"] == 0 or row["kind"] == 0:
                continue
            if row["id"] in seen:
                raise DefError(row["where"], "id 0x%X repeats the row at %s" % (row["id"] & 0xFFFFFFFF, seen[row["id"]]))
            seen[row["id"]] = row["where"]


# ---- Writing C++ ----

def cxx_string(text):
    out = ['"']
    for byte in text.encode("latin-1" if all(ord(c) < 256 for c in text) else "utf-8"):
        c = chr(byte)
        if c == '"' or c == "\\":
            out.append("\\" + c)
        elif 32 <= byte < 127 and c != "?":
            out.append(c)
        else:
            out.append("\\%03o" % byte)
    out.append('"')
    return "".join(out)


def rows_symbol(table):
    return "%s_rows" % table.name


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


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
                lines.append("  {%s, %s, %d, %d, %d, %d, %d, %d, %d, %d, %d, 0, 0x%X, %s, nullptr, nullptr, nullptr}," % (
                    cxx_string(r["name"]), cxx_string(r["unit"]), r["id"], r["type"], r["kind"], r["offset"],
                    r["start"], r["end"], r["default"], r["min"], r["max"], r["flags"], cxx_string(r["format"])))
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
    lines += ["", "namespace N58237 {", "namespace {"]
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
    parser.add_argument("files", nargs="*")
    args = parser.parse_args(argv)
    gen = Generator()
    tables_by_file = {}
    try:
        bases = set()
        for path in sorted(args.files):
            display = os.path.relpath(path, args.source_root) if args.source_root else path
            base = os.path.splitext(os.path.basename(path))[0]
            if base in bases or base == args.registry_fn:
                raise DefError(Where(display, 1), "two definition files make the same output '%s.cpp'" % base)
            bases.add(base)
            before = len(gen.tables)
            gen.paths[display] = path
            gen.run_file(parse_file(path, display), display)
            tables_by_file[display] = gen.tables[before:]
        emit(tables_by_file, args)
    except DefError as e:
        sys.stderr.write("%s: error: %s\n" % (e.where, e.message))
        return 1
    except OSError as e:
        sys.stderr.write("tablegen: error: %s\n" % e)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
