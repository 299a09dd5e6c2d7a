#!/usr/bin/env python3
"""Turns the factory-data definitions (data/factory/*.fac) into C++ sources.

Usage: factorygen.py --out DIR [--source-root ROOT] FILE.fac...

Writes DIR/teska_factory/FactoryData.h (declarations and the record definitions) and
DIR/FactoryData.cpp (the name tables and indexes). The files are read through the shared front
end (tools/genfront), so constants, loops, macros and f-texts are available; the statements are
described in README.md beside this script. Any fault fails with "file:line: error: ..." on stderr
and exit status 1, and no output file is replaced.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # nothing generated goes into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import genfront  # noqa: E402

GM_COUNT = 128
VARIATION_BANKS = 9
NAME_LENGTH = 24
STATEMENTS = ("program", "variation", "rows", "kit", "record", "byte", "voice", "shift", "drumkey", "memorykit",
              "song", "arpfigure", "arpstep", "arppattern")
KEYS = {"record": {"size", "name"}, "arpfigure": {"length", "type", "motion"},
        "arpstep": {"pitch", "gate", "velocity", "flam"}, "arppattern": {"shift", "gate", "accent"}}
LANGUAGE = genfront.Language(items=STATEMENTS, keys={verb: KEYS.get(verb, set()) for verb in STATEMENTS},
                             positional=set(STATEMENTS))
SOUND_SETS = {"gm": 0, "variation": 1, "drum": 2}
PROGRAM_TABLES = {"play": 0, "osc": 1}
CATEGORY_ID = 0x0000  # the program category row of the play table
DRUM_CATEGORY = 15
KIT_KEYS = 128
KIT_ROWS = 169
MEMORY_KITS = 48  # the drum kits of the instrument's memory
SONGS = 128
# The user arpeggio patterns of the factory memory and the ranges of their rows: 48 steps of 12
# tones, the list of arpeggio types and of octave motions, a step's pitch offset, gate (0 Off, 101
# Legato), velocity (128 Key) and flam.
ARP_PATTERNS = 1028
ARP_STEPS = 48
ARP_TONES = 12
ARP_TYPES = 4
ARP_MOTIONS = 4
ARP_PITCH = (-48, 48)
ARP_GATE = (0, 101)
ARP_VELOCITY = (1, 128)
ARP_FLAM = (-99, 99)


def check_name(item, text, what):
    if len(text) > NAME_LENGTH:
        raise item.error("%s '%s' is longer than %d characters" % (what, text, NAME_LENGTH))
    if not all(" " <= ch <= "~" for ch in text):
        raise item.error("%s '%s' holds a character outside printable ASCII" % (what, text))
    return text


def positional(item, count, usage):
    if len(item.args) != count:
        raise item.error("expected: %s" % usage)
    return item.args


class Factory:
    """The model the statements build."""

    def __init__(self):
        self.programs = []  # (name, [variation names])
        self.rows = None    # (counts, item)
        self.kits = []      # (kit name, program name)
        self.drum_index = [None] * GM_COUNT
        self.records = []   # (identifier, size, name or None)
        self.bytes = {}     # identifier -> [(offset, value)]
        self.voices = []    # (set, first, last, table, id, value, shift)
        self.drumkeys = []  # (kit, key, n, value)
        self.memory_kits = [None] * MEMORY_KITS  # (GM kit, name, item)
        self.songs = []     # (song, name)
        self.figures = {}   # figure name -> [index, type, motion, length, {step: (tones, pitch, gate, velocity, flam)}, item]
        self.patterns = [None] * ARP_PATTERNS  # (figure name, name, shift, gate, accent, item)
        self.last = None

    def add(self, item):
        self.last = item
        getattr(self, "do_" + item.verb)(item)

    def do_program(self, item):
        number_word, name_word = positional(item, 2, 'program N "NAME"')
        number = item.eval(number_word)
        if number != len(self.programs):
            raise item.error("program %d out of order: program %d comes next" % (number, len(self.programs)))
        if number >= GM_COUNT:
            raise item.error("there are only %d General MIDI programs" % GM_COUNT)
        self.programs.append((check_name(item, item.text_of(name_word), "program name"), []))

    def do_variation(self, item):
        (name_word,) = positional(item, 1, 'variation "NAME"')
        if not self.programs:
            raise item.error("a variation needs a program above it")
        variations = self.programs[-1][1]
        if len(variations) >= VARIATION_BANKS:
            raise item.error("a program has at most %d variations (one per bank)" % VARIATION_BANKS)
        variations.append(check_name(item, item.text_of(name_word), "variation name"))

    def do_rows(self, item):
        if self.rows is not None:
            raise item.error("rows given twice (first at %s)" % self.rows[1].where)
        if len(item.args) != VARIATION_BANKS:
            raise item.error("rows needs %d counts, one per variation bank" % VARIATION_BANKS)
        self.rows = ([item.eval(word) for word in item.args], item)

    def do_kit(self, item):
        if len(item.args) < 3:
            raise item.error('expected: kit "KIT NAME" "PROGRAM NAME" NUMBERS...')
        kit = check_name(item, item.text_of(item.args[0]), "kit name")
        program = check_name(item, item.text_of(item.args[1]), "program name")
        index = len(self.kits)
        for word in item.args[2:]:
            first_text, dots, last_text = word.partition("..")
            first = item.eval(first_text)
            last = item.eval(last_text) if dots else first
            if first < 0 or first > last or last >= GM_COUNT:
                raise item.error("range %s is outside 0..%d" % (word, GM_COUNT - 1))
            for n in range(first, last + 1):
                if self.drum_index[n] is not None:
                    raise item.error("number %d already belongs to kit '%s'" % (n, self.kits[self.drum_index[n]][0]))
                self.drum_index[n] = index
        self.kits.append((kit, program))

    def do_record(self, item):
        (ident,) = positional(item, 1, 'record IDENTIFIER size=BYTES [name="TEXT"]')
        if not genfront.IDENT.match(ident):
            raise item.error("'%s' is not an identifier" % ident)
        if any(r[0] == ident for r in self.records):
            raise item.error("record %s defined twice" % ident)
        size = item.int("size", lo=1)
        name = check_name(item, item.text("name"), "record name") if item.has("name") else None
        if name is not None and size < NAME_LENGTH:
            raise item.error("record %s is too small for a name" % ident)
        self.records.append((ident, size, name))

    def range_of(self, item, word, count, what):
        first_text, dots, last_text = word.partition("..")
        first = item.eval(first_text)
        last = item.eval(last_text) if dots else first
        if first < 0 or first > last or last >= count:
            raise item.error("%s %s is outside 0..%d" % (what, word, count - 1))
        return first, last

    def do_byte(self, item):
        ident, offset_word, value_word = positional(item, 3, "byte RECORD OFFSET VALUE")
        record = next((r for r in self.records if r[0] == ident), None)
        if record is None:
            raise item.error("record %s is not defined above" % ident)
        offset, value = item.eval(offset_word), item.eval(value_word)
        if not 0 <= offset < record[1]:
            raise item.error("offset %d is outside record %s (%d bytes)" % (offset, ident, record[1]))
        if record[2] is not None and offset < NAME_LENGTH:
            raise item.error("offset %d is inside the name of record %s" % (offset, ident))
        if not 0 <= value <= 255:
            raise item.error("byte value %d is outside 0..255" % value)
        self.bytes.setdefault(ident, []).append((offset, value))

    def sound(self, item, shift):
        usage = "%s SET N[..M] TABLE ID %s" % (item.verb, "DELTA" if shift else "VALUE")
        set_word, range_word, table_word, id_word, value_word = positional(item, 5, usage)
        if set_word not in SOUND_SETS:
            raise item.error("unknown sound set '%s' (gm, variation or drum)" % set_word)
        if table_word not in PROGRAM_TABLES:
            raise item.error("unknown program table '%s' (play or osc)" % table_word)
        count = len(self.kits) if set_word == "drum" else GM_COUNT
        if set_word == "drum" and not self.kits:
            raise item.error("drum programs need their kits defined above")
        first, last = self.range_of(item, range_word, count, "%s sound" % set_word)
        ident, value = item.eval(id_word), item.eval(value_word)
        if not -0x80000000 <= ident <= 0x7FFFFFFF or not -0x8000 <= value <= 0x7FFF:
            raise item.error("id or value out of range")
        if (not shift and set_word != "drum" and table_word == "play" and ident == CATEGORY_ID
                and value == DRUM_CATEGORY):
            raise item.error("category %d is the drum programs' own" % DRUM_CATEGORY)
        self.voices.append((SOUND_SETS[set_word], first, last, PROGRAM_TABLES[table_word], ident, value, shift))

    def do_voice(self, item):
        self.sound(item, False)

    def do_shift(self, item):
        self.sound(item, True)

    def do_drumkey(self, item):
        kits_word, key_word, n_word, value_word = positional(item, 4, "drumkey KIT[..KIT] KEY N VALUE")
        if not self.kits:
            raise item.error("drum keys need their kits defined above")
        first, last = self.range_of(item, kits_word, len(self.kits), "kit")
        key, n, value = item.eval(key_word), item.eval(n_word), item.eval(value_word)
        if not 0 <= key < KIT_KEYS:
            raise item.error("key %d is outside 0..%d" % (key, KIT_KEYS - 1))
        if not 1 <= n <= KIT_ROWS:
            raise item.error("row %d of a key is outside 1..%d" % (n, KIT_ROWS))
        if not -0x8000 <= value <= 0x7FFF:
            raise item.error("value %d out of range" % value)
        for kit in range(first, last + 1):
            self.drumkeys.append((kit, key, n, value))

    def do_memorykit(self, item):
        number_word, kit_word, name_word = positional(item, 3, 'memorykit N GMKIT "NAME"')
        number, kit = item.eval(number_word), item.eval(kit_word)
        if not 0 <= number < MEMORY_KITS:
            raise item.error("memory kit %d is outside 0..%d" % (number, MEMORY_KITS - 1))
        if not 0 <= kit < len(self.kits):
            raise item.error("GM kit %d is not defined above" % kit)
        if self.memory_kits[number] is not None:
            raise item.error("memory kit %d given twice (first at %s)" % (number, self.memory_kits[number][2].where))
        self.memory_kits[number] = (kit, check_name(item, item.text_of(name_word), "kit name"), item)

    def do_song(self, item):
        number_word, name_word = positional(item, 2, 'song N "NAME"')
        number = item.eval(number_word)
        if not 0 <= number < SONGS:
            raise item.error("song %d is outside 0..%d" % (number, SONGS - 1))
        if any(n == number for n, _ in self.songs):
            raise item.error("song %d given twice" % number)
        self.songs.append((number, check_name(item, item.text_of(name_word), "song name")))

    def do_arpfigure(self, item):
        (name_word,) = positional(item, 1, 'arpfigure "NAME" length=N [type=N] [motion=N]')
        name = check_name(item, item.text_of(name_word), "figure name")
        if name in self.figures:
            raise item.error("figure '%s' defined twice (first at %s)" % (name, self.figures[name][5].where))
        self.figures[name] = [len(self.figures), item.int("type", 0, lo=0, hi=ARP_TYPES - 1),
                              item.int("motion", 0, lo=0, hi=ARP_MOTIONS - 1),
                              item.int("length", lo=1, hi=ARP_STEPS), {}, item]

    def do_arpstep(self, item):
        name_word, step_word, tones_word = positional(item, 3, 'arpstep "FIGURE" STEP "TONES" gate=N velocity=N '
                                                               '[pitch=N] [flam=N]')
        name = item.text_of(name_word)
        figure = self.figures.get(name)
        if figure is None:
            raise item.error("figure '%s' is not defined above" % name)
        step = item.eval(step_word)
        if not 1 <= step <= figure[3]:
            raise item.error("step %d lies outside the figure's length 1..%d" % (step, figure[3]))
        if step in figure[4]:
            raise item.error("step %d of figure '%s' given twice" % (step, name))
        tones = 0
        for word in item.text_of(tones_word).split():
            tone = int(word) if word.isdigit() else 0
            if not 1 <= tone <= ARP_TONES:
                raise item.error("tone '%s' is not one of 1..%d" % (word, ARP_TONES))
            tones |= 1 << (tone - 1)
        if tones == 0:
            raise item.error("a step plays at least one tone (a step not given rests)")
        figure[4][step] = (tones, item.int("pitch", 0, lo=ARP_PITCH[0], hi=ARP_PITCH[1]),
                           item.int("gate", lo=ARP_GATE[0], hi=ARP_GATE[1]),
                           item.int("velocity", lo=ARP_VELOCITY[0], hi=ARP_VELOCITY[1]),
                           item.int("flam", 0, lo=ARP_FLAM[0], hi=ARP_FLAM[1]))

    def do_arppattern(self, item):
        number_word, figure_word, name_word = positional(item, 3, 'arppattern N "FIGURE" "NAME" [shift=N] [gate=N] '
                                                                  '[accent=N]')
        number = item.eval(number_word)
        if not 0 <= number < ARP_PATTERNS:
            raise item.error("user pattern %d is outside 0..%d" % (number, ARP_PATTERNS - 1))
        if self.patterns[number] is not None:
            raise item.error("user pattern %d given twice (first at %s)" % (number, self.patterns[number][5].where))
        figure_name = item.text_of(figure_word)
        if figure_name not in self.figures:
            raise item.error("figure '%s' is not defined above" % figure_name)
        name = check_name(item, item.text_of(name_word), "pattern name")
        self.patterns[number] = (figure_name, name, item.int("shift", 0, lo=ARP_PITCH[0], hi=ARP_PITCH[1]),
                                 item.int("gate", 0, lo=-100, hi=100), item.int("accent", 0, lo=-127, hi=127), item)

    def finish(self, first):
        end = self.last.where if self.last is not None else first
        if len(self.programs) != GM_COUNT:
            raise genfront.DefError(end, "%d General MIDI programs defined, %d needed" % (len(self.programs), GM_COUNT))
        total = sum(len(v) for _, v in self.programs)
        if total != GM_COUNT:
            raise genfront.DefError(end, "%d variation sounds defined, %d needed" % (total, GM_COUNT))
        if self.rows is None:
            raise genfront.DefError(end, "the variation row counts (rows ...) are missing")
        actual = [sum(1 for _, v in self.programs if len(v) > bank) for bank in range(VARIATION_BANKS)]
        if actual != self.rows[0]:
            raise self.rows[1].error("the variation banks hold %s sounds, not the rows given" % " ".join(map(str, actual)))
        if not self.kits:
            raise genfront.DefError(end, "no drum kits defined")
        missing = [n for n in range(GM_COUNT) if self.drum_index[n] is None]
        if missing:
            raise genfront.DefError(end, "drum program number %d belongs to no kit" % missing[0])
        missing = [n for n in range(MEMORY_KITS) if self.memory_kits[n] is None]
        if missing:
            raise genfront.DefError(end, "memory kit %d is not defined" % missing[0])
        if not self.songs:
            raise genfront.DefError(end, "the factory memory has no song in use")
        missing = [n for n in range(ARP_PATTERNS) if self.patterns[n] is None]
        if missing:
            raise genfront.DefError(end, "user pattern %d is not defined" % missing[0])
        named = {}
        for n, (figure_name, name, shift, _, _, item) in enumerate(self.patterns):
            if name in named:
                raise item.error("pattern name '%s' already names user pattern %d" % (name, named[name]))
            named[name] = n
            steps = self.figures[figure_name][4]
            if not steps:
                raise item.error("figure '%s' has no step that plays" % figure_name)
            for step, (_, pitch, _, _, _) in sorted(steps.items()):
                if not ARP_PITCH[0] <= pitch + shift <= ARP_PITCH[1]:
                    raise item.error("shift %d moves step %d of figure '%s' to pitch %d, outside %d..%d" %
                                     (shift, step, figure_name, pitch + shift, ARP_PITCH[0], ARP_PITCH[1]))


# ---- Output ----

def name_table(lines, decl, names):
    lines.append("%s = {" % decl)
    lines.extend("    %s," % genfront.cxx_string(name) for name in names)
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
        "// The GM program each variation sound varies.",
        "extern const uint8_t kVariationProgram[kVariationProgramCount];",
        "",
        "// One byte a built-in record sets beside its name.",
        "struct RecordByte {",
        "  uint16_t offset;",
        "  uint8_t value;",
        "};",
        "// A built-in record: its size, the name at its start (null: no name) and its set bytes; the",
        "// other bytes are 0.",
        "struct RecordDef {",
        "  size_t size;",
        "  const char* name;",
        "  const RecordByte* bytes;",
        "  size_t byteCount;",
        "};",
        "",
        "// A voicing value of the built-in programs: for the sounds first..last of a set (0 the GM",
        "// programs, 1 the variation sounds, 2 the drum programs), the row id of the program play",
        "// table (0) or the oscillator table (1) takes value, or with shift moves by it (clamped).",
        "struct Voice {",
        "  uint8_t set;",
        "  uint8_t first;",
        "  uint8_t last;",
        "  uint8_t table;",
        "  int32_t id;",
        "  int16_t value;",
        "  bool shift;",
        "};",
        "inline constexpr int kVoiceCount = %d;" % len(factory.voices),
        "extern const Voice kVoices[kVoiceCount];",
        "// A value of a GM drum kit: row n (1..169) of a key takes value.",
        "struct DrumKeyValue {",
        "  uint8_t kit;",
        "  uint8_t key;",
        "  uint8_t n;",
        "  int16_t value;",
        "};",
        "inline constexpr int kDrumKeyValueCount = %d;" % len(factory.drumkeys),
        "extern const DrumKeyValue kDrumKeyValues[kDrumKeyValueCount];",
        "",
        "// The factory memory: each of its drum kits a GM kit under a name of its own, and the songs",
        "// in use with their names.",
        "struct MemoryKit {",
        "  uint8_t gmKit;",
        "  const char* name;",
        "};",
        "inline constexpr int kMemoryKitCount = %d;" % MEMORY_KITS,
        "extern const MemoryKit kMemoryKits[kMemoryKitCount];",
        "struct FactorySong {",
        "  uint8_t song;",
        "  const char* name;",
        "};",
        "inline constexpr int kFactorySongCount = %d;" % len(factory.songs),
        "extern const FactorySong kFactorySongs[kFactorySongCount];",
        "",
        "// The factory memory's user arpeggio patterns. A figure is a pattern's shape: its arpeggio",
        "// type and octave motion (list indexes), its length and the steps that play (the others rest);",
        "// a step (0-47) plays the tones of its mask (tone k at bit k) at a pitch offset, gate, velocity",
        "// and flam. A pattern plays its figure moved by shift semitones, with the gates of its steps",
        "// (other than Off and Legato) moved by gate and their velocities (other than Key) by accent.",
        "struct ArpStep {",
        "  uint8_t step;",
        "  uint16_t tones;",
        "  int8_t pitch;",
        "  uint8_t gate;",
        "  uint8_t velocity;",
        "  int8_t flam;",
        "};",
        "struct ArpFigure {",
        "  uint8_t type;",
        "  uint8_t motion;",
        "  uint8_t length;",
        "  uint16_t firstStep;",
        "  uint8_t stepCount;",
        "};",
        "struct ArpUserPattern {",
        "  uint8_t figure;",
        "  int8_t shift;",
        "  int8_t gate;",
        "  int8_t accent;",
        "  const char* name;",
        "};",
        "inline constexpr int kArpStepCount = %d;" % sum(len(f[4]) for f in factory.figures.values()),
        "extern const ArpStep kArpSteps[kArpStepCount];",
        "inline constexpr int kArpFigureCount = %d;" % len(factory.figures),
        "extern const ArpFigure kArpFigures[kArpFigureCount];",
        "inline constexpr int kArpUserPatternCount = %d;" % ARP_PATTERNS,
        "extern const ArpUserPattern kArpUserPatterns[kArpUserPatternCount];",
        "",
    ]
    for ident, size, name in factory.records:
        values = factory.bytes.get(ident, [])
        if values:
            header.append("inline constexpr RecordByte k%sBytes[] = {%s};" %
                          (ident, ", ".join("{%d, %d}" % v for v in values)))
        header.append("inline constexpr RecordDef k%sDef{%d, %s, %s, %d};" %
                      (ident, size, genfront.cxx_string(name) if name is not None else "nullptr",
                       ("k%sBytes" % ident) if values else "nullptr", len(values)))
    header += ["", "}  // namespace N58237::factory", ""]

    index = [[-1] * GM_COUNT for _ in range(VARIATION_BANKS)]
    variation_names = []
    variation_program = []
    for p, (_, variations) in enumerate(factory.programs):
        for bank, vname in enumerate(variations):
            index[bank][p] = len(variation_names)
            variation_names.append(vname)
            variation_program.append(p)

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
    source.extend("    {%s}," % ", ".join(map(str, row)) for row in index)
    source.append("};")
    source.append("const int kVariationRowCounts[kVariationBankCount] = {%s};" % ", ".join(map(str, factory.rows[0])))
    name_table(source, "const char* const kGMDrumKitNames[kDrumKitCount]", [k for k, _ in factory.kits])
    name_table(source, "const char* const kDrumProgramNames[kDrumKitCount]", [p for _, p in factory.kits])
    source.append("const uint8_t DrumProgramIndex[kGMProgramCount] = {%s};" % ", ".join(map(str, factory.drum_index)))
    source.append("const uint8_t kVariationProgram[kVariationProgramCount] = {%s};" %
                  ", ".join(map(str, variation_program)))
    source.append("const Voice kVoices[kVoiceCount] = {")
    source.extend("    {%d, %d, %d, %d, %d, %d, %s}," % (v[0], v[1], v[2], v[3], v[4], v[5], "true" if v[6] else "false")
                  for v in factory.voices)
    source.append("};")
    source.append("const DrumKeyValue kDrumKeyValues[kDrumKeyValueCount] = {")
    source.extend("    {%d, %d, %d, %d}," % d for d in factory.drumkeys)
    source.append("};")
    source.append("const MemoryKit kMemoryKits[kMemoryKitCount] = {")
    source.extend("    {%d, %s}," % (kit, genfront.cxx_string(name)) for kit, name, _ in factory.memory_kits)
    source.append("};")
    source.append("const FactorySong kFactorySongs[kFactorySongCount] = {")
    source.extend("    {%d, %s}," % (song, genfront.cxx_string(name)) for song, name in factory.songs)
    source.append("};")
    figures = sorted(factory.figures.items(), key=lambda f: f[1][0])
    steps, figure_rows = [], []
    for _, (_, kind, motion, length, figure_steps, _) in figures:
        figure_rows.append("    {%d, %d, %d, %d, %d}," % (kind, motion, length, len(steps), len(figure_steps)))
        steps.extend("    {%d, 0x%03X, %d, %d, %d, %d}," % ((step - 1,) + values)
                     for step, values in sorted(figure_steps.items()))
    source.append("const ArpStep kArpSteps[kArpStepCount] = {")
    source.extend(steps)
    source.append("};")
    source.append("const ArpFigure kArpFigures[kArpFigureCount] = {")
    source.extend(figure_rows)
    source.append("};")
    source.append("const ArpUserPattern kArpUserPatterns[kArpUserPatternCount] = {")
    source.extend("    {%d, %d, %d, %d, %s}," % (factory.figures[figure][0], shift, gate, accent, genfront.cxx_string(name))
                  for figure, name, shift, gate, accent, _ in factory.patterns)
    source.append("};")
    source += ["", "}  // namespace N58237::factory", ""]
    return "\n".join(header), "\n".join(source)


def run(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--source-root")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args(argv)
    expander = genfront.Expander(LANGUAGE, source_root=args.source_root)
    factory = Factory()
    for path in args.files:
        for item in expander.run(path):
            factory.add(item)
    factory.finish(genfront.Where(expander.display_of(args.files[-1]), 1))
    header, source = render(factory)
    genfront.write_if_changed(os.path.join(args.out, "teska_factory", "FactoryData.h"), header)
    genfront.write_if_changed(os.path.join(args.out, "FactoryData.cpp"), source)
    return 0


if __name__ == "__main__":
    sys.exit(genfront.main("factorygen", run))
