#!/usr/bin/env python3
"""Turns the factory-data definitions (data/factory/*.fac) into C++ sources.

Usage: factorygen.py --out DIR FILE.fac...

Writes DIR/teska_factory/FactoryData.h (declarations and the record definitions) and
DIR/FactoryData.cpp (the name tables and indexes). The statements are described in README.md
beside this script. Any fault fails with "file:line: error: ..." on stderr and exit status 1, and
no output file is replaced.
"""
import argparse
import os
import re
import sys

GM_COUNT = 128
VARIATION_BANKS = 9
NAME_LENGTH = 24
IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*$")
RANGE = re.compile(r"(\d+)(?:\.\.(\d+))?$")


class DefError(Exception):
    def __init__(self, where, message):
        super().__init__(message)
        self.where = where
        self.message = message


class Where:
    def __init__(self, path, line):
        self.path, self.line = path, line

    def __str__(self):
        return "%s:%d" % (self.path, self.line)


# ---- Lexing: words separated by blanks; a quoted text (with \" and \\) keeps its blanks ----

def split_words(text, where):
    words, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c in " \t\r":
            i += 1
            continue
        if c == "#":
            break
        word, quoted, had_quote = [], False, False
        while i < n:
            c = text[i]
            if quoted:
                if c == "\\":
                    if i + 1 >= n or text[i + 1] not in '"\\':
                        raise DefError(where, "unknown escape in a quoted text")
                    word.append(text[i + 1])
                    i += 2
                    continue
                if c == '"':
                    quoted = False
                else:
                    word.append(c)
            elif c == '"':
                quoted = had_quote = True
            elif c in " \t\r#":
                break
            else:
                word.append(c)
            i += 1
        if quoted:
            raise DefError(where, "unterminated quoted text")
        words.append(("".join(word), had_quote))
    return words


def read_lines(path):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as e:
        raise DefError(Where(path, 0), "cannot read: %s" % e)
    for number, line in enumerate(text.split("\n"), 1):
        where = Where(path, number)
        words = split_words(line, where)
        if words:
            yield where, words


# ---- Checks on values ----

def check_name(text, where, what):
    if len(text) > NAME_LENGTH:
        raise DefError(where, "%s '%s' is longer than %d characters" % (what, text, NAME_LENGTH))
    for ch in text:
        if not " " <= ch <= "~":
            raise DefError(where, "%s '%s' holds a character outside printable ASCII" % (what, text))
    return text


def quoted(words, index, where, what):
    if index >= len(words) or not words[index][1]:
        raise DefError(where, "%s must be a quoted text" % what)
    return words[index][0]


def integer(text, where, what):
    if not re.fullmatch(r"\d+", text):
        raise DefError(where, "%s must be a decimal number, not '%s'" % (what, text))
    return int(text)


def expect_count(words, count, where, usage):
    if len(words) != count:
        raise DefError(where, "expected: %s" % usage)


# ---- The model the statements build ----

class Factory:
    def __init__(self):
        self.programs = []        # (name, [variation names])
        self.rows = None          # (counts, where)
        self.kits = []            # (kit name, program name)
        self.drum_index = [None] * GM_COUNT
        self.records = []         # (identifier, size, name or None)
        self.last_where = None

    def statement(self, where, words):
        self.last_where = where
        keyword = words[0][0]
        handler = getattr(self, "do_" + keyword, None)
        if handler is None or words[0][1]:
            raise DefError(where, "unknown statement '%s'" % keyword)
        handler(where, words)

    def do_program(self, where, words):
        expect_count(words, 3, where, 'program N "NAME"')
        number = integer(words[1][0], where, "the program number")
        if number != len(self.programs):
            raise DefError(where, "program %d out of order: program %d comes next" % (number, len(self.programs)))
        if number >= GM_COUNT:
            raise DefError(where, "there are only %d General MIDI programs" % GM_COUNT)
        name = check_name(quoted(words, 2, where, "the program name"), where, "program name")
        self.programs.append((name, []))

    def do_variation(self, where, words):
        expect_count(words, 2, where, 'variation "NAME"')
        if not self.programs:
            raise DefError(where, "a variation needs a program above it")
        variations = self.programs[-1][1]
        if len(variations) >= VARIATION_BANKS:
            raise DefError(where, "a program has at most %d variations (one per bank)" % VARIATION_BANKS)
        variations.append(check_name(quoted(words, 1, where, "the variation name"), where, "variation name"))

    def do_rows(self, where, words):
        if self.rows is not None:
            raise DefError(where, "rows given twice (first at %s)" % self.rows[1])
        counts = [integer(w[0], where, "a row count") for w in words[1:]]
        if len(counts) != VARIATION_BANKS:
            raise DefError(where, "rows needs %d counts, one per variation bank" % VARIATION_BANKS)
        self.rows = (counts, where)

    def do_kit(self, where, words):
        if len(words) < 4:
            raise DefError(where, 'expected: kit "KIT NAME" "PROGRAM NAME" NUMBERS...')
        kit = check_name(quoted(words, 1, where, "the kit name"), where, "kit name")
        program = check_name(quoted(words, 2, where, "the program name"), where, "program name")
        index = len(self.kits)
        for text, _ in words[3:]:
            m = RANGE.match(text)
            if not m:
                raise DefError(where, "'%s' is not a number or a range N..M" % text)
            first = int(m.group(1))
            last = int(m.group(2)) if m.group(2) is not None else first
            if first > last or last >= GM_COUNT:
                raise DefError(where, "range %s is outside 0..%d" % (text, GM_COUNT - 1))
            for n in range(first, last + 1):
                if self.drum_index[n] is not None:
                    raise DefError(where, "number %d already belongs to kit '%s'" % (n, self.kits[self.drum_index[n]][0]))
                self.drum_index[n] = index
        self.kits.append((kit, program))

    def do_record(self, where, words):
        if len(words) < 3:
            raise DefError(where, 'expected: record IDENTIFIER size=BYTES [name="TEXT"]')
        ident = words[1][0]
        if not IDENT.match(ident) or words[1][1]:
            raise DefError(where, "'%s' is not an identifier" % ident)
        if any(r[0] == ident for r in self.records):
            raise DefError(where, "record %s defined twice" % ident)
        size, name = None, None
        for text, _ in words[2:]:
            key, eq, value = text.partition("=")
            if not eq:
                raise DefError(where, "'%s' is not key=value" % text)
            if key == "size":
                size = integer(value, where, "size")
                if size == 0:
                    raise DefError(where, "a record has at least one byte")
            elif key == "name":
                name = check_name(value, where, "record name")
            else:
                raise DefError(where, "unknown record attribute '%s'" % key)
        if size is None:
            raise DefError(where, "record %s needs size=" % ident)
        if name is not None and size < NAME_LENGTH:
            raise DefError(where, "record %s is too small for a name" % ident)
        self.records.append((ident, size, name))

    def finish(self, files):
        end = Where(files[-1], 0) if self.last_where is None else self.last_where
        if len(self.programs) != GM_COUNT:
            raise DefError(end, "%d General MIDI programs defined, %d needed" % (len(self.programs), GM_COUNT))
        total = sum(len(v) for _, v in self.programs)
        if total != GM_COUNT:
            raise DefError(end, "%d variation sounds defined, %d needed" % (total, GM_COUNT))
        if self.rows is None:
            raise DefError(end, "the variation row counts (rows ...) are missing")
        actual = [sum(1 for _, v in self.programs if len(v) > bank) for bank in range(VARIATION_BANKS)]
        if actual != self.rows[0]:
            raise DefError(self.rows[1], "the variation banks hold %s sounds, not the rows given" %
                           " ".join(map(str, actual)))
        if not self.kits:
            raise DefError(end, "no drum kits defined")
        missing = [n for n in range(GM_COUNT) if self.drum_index[n] is None]
        if missing:
            raise DefError(end, "drum program number %d belongs to no kit" % missing[0])


# ---- Output ----

def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def name_table(lines, decl, names):
    lines.append("%s = {" % decl)
    for name in names:
        lines.append("    %s," % c_string(name))
    lines.append("};")


def render(factory):
    header = [
        "#pragma once",
        "// Generated by tools/factorygen/factorygen.py from data/factory: do not edit.",
        "#include <cstddef>",
        "#include <cstdint>",
        "",
        "namespace N58237::factory {",
        "",
        "inline constexpr int kGMProgramCount = %d;" % GM_COUNT,
        "inline constexpr int kVariationBankCount = %d;" % VARIATION_BANKS,
        "inline constexpr int kVariationProgramCount = %d;" % GM_COUNT,
        "inline constexpr int kDrumKitCount = %d;" % len(factory.kits),
        "",
        "// The General MIDI program names, in GM order.",
        "extern const char* const kGMProgramNames[kGMProgramCount];",
        "// The variation sound names, in the order GMVariationIndex numbers them.",
        "extern const char* const kGMVariationNames[kVariationProgramCount];",
        "// Per variation bank and GM program: the variation sound there, or -1 for a marked GM copy.",
        "extern const int8_t GMVariationIndex[kVariationBankCount][kGMProgramCount];",
        "// How many variation sounds each variation bank holds.",
        "extern const int kVariationRowCounts[kVariationBankCount];",
        "// The GM drum kit names and the drum program names, one per kit.",
        "extern const char* const kGMDrumKitNames[kDrumKitCount];",
        "extern const char* const kDrumProgramNames[kDrumKitCount];",
        "// The drum program at each number of the drum bank.",
        "extern const uint8_t DrumProgramIndex[kGMProgramCount];",
        "",
        "// A built-in record: its size and the name at its start (null: no name, the bytes stay 0).",
        "struct RecordDef {",
        "  size_t size;",
        "  const char* name;",
        "};",
    ]
    for ident, size, name in factory.records:
        header.append("inline constexpr RecordDef k%sDef{%d, %s};" %
                      (ident, size, c_string(name) if name is not None else "nullptr"))
    header += ["", "}  // namespace N58237::factory", ""]

    index = [[-1] * GM_COUNT for _ in range(VARIATION_BANKS)]
    variation_names = []
    for p, (_, variations) in enumerate(factory.programs):
        for bank, vname in enumerate(variations):
            index[bank][p] = len(variation_names)
            variation_names.append(vname)

    source = [
        "// Generated by tools/factorygen/factorygen.py from data/factory: do not edit.",
        '#include "teska_factory/FactoryData.h"',
        "",
        "namespace N58237::factory {",
        "",
    ]
    name_table(source, "const char* const kGMProgramNames[kGMProgramCount]", [n for n, _ in factory.programs])
    name_table(source, "const char* const kGMVariationNames[kVariationProgramCount]", variation_names)
    source.append("const int8_t GMVariationIndex[kVariationBankCount][kGMProgramCount] = {")
    for row in index:
        source.append("    {%s}," % ", ".join(map(str, row)))
    source.append("};")
    source.append("const int kVariationRowCounts[kVariationBankCount] = {%s};" % ", ".join(map(str, factory.rows[0])))
    name_table(source, "const char* const kGMDrumKitNames[kDrumKitCount]", [k for k, _ in factory.kits])
    name_table(source, "const char* const kDrumProgramNames[kDrumKitCount]", [p for _, p in factory.kits])
    source.append("const uint8_t DrumProgramIndex[kGMProgramCount] = {%s};" %
                  ", ".join(map(str, factory.drum_index)))
    source += ["", "}  // namespace N58237::factory", ""]
    return "\n".join(header), "\n".join(source)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temp = path + ".tmp"
    with open(temp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(temp, path)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args(argv)
    factory = Factory()
    try:
        for path in args.files:
            for where, words in read_lines(path):
                factory.statement(where, words)
        factory.finish(args.files)
    except DefError as e:
        sys.stderr.write("%s: error: %s\n" % (e.where, e.message))
        return 1
    header, source = render(factory)
    write_if_changed(os.path.join(args.out, "teska_factory", "FactoryData.h"), header)
    write_if_changed(os.path.join(args.out, "FactoryData.cpp"), source)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
