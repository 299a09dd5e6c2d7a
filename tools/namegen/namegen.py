#!/usr/bin/env python3
"""Writes the built-in name tables (sample memories and presets) as C++.

The names are neutral, generated ones; the attribute patterns are deterministic and cover every
rule the name lists apply: start-offset counts 0..8, reverse allowed or not, drum samples without
a sample, multisample index lists that end early at a negative sample number.

The entry counts and word lists come from a definition file (data/names/names.txt) read through
the shared front end (tools/genfront); a fault in it fails with "file:line: error: ...". Counts
that model/NameTables.h also declares are tied to it by static_asserts in the output.

Usage: namegen.py NAMES_TXT OUTPUT.cpp
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing generated goes into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import genfront  # noqa: E402

# Count names of the definition file -> the constant of model/NameTables.h that must agree (or
# None where the header has none).
COUNTS = {"rom_stereo_ds": "kRomStereoDrumSampleCount", "rom_stereo_ms": "kRomStereoMultisampleCount",
          "xl_stereo_ds": "kXlStereoDrumSampleCount", "xl_stereo_ms": "kXlStereoMultisampleCount",
          "rom_mono_ds": "kRomMonoDrumSampleCount", "rom_mono_ms": "kRomMonoMultisampleCount",
          "xl_mono_ds": "kXlMonoDrumSampleCount", "xl_mono_ms": "kXlMonoMultisampleCount",
          "rom_samples": None, "xl_samples": None, "drum_patterns": "kPresetDrumPatternCount"}
WORDS = {"ms_categories": None, "ds_categories": None,
         "arp_patterns": "kPresetArpPatternCount", "grooves": None}
# The ROM tables named by category groups (groups TABLE "word" N ...).
GROUPS = ("rom_mono_ds", "rom_stereo_ds", "rom_mono_ms", "rom_stereo_ms")
LANGUAGE = genfront.Language(items={"counts", "words", "groups"},
                             keys={"counts": set(COUNTS), "words": set(), "groups": set()},
                             positional={"words", "groups"})


def read_groups(item, groups, wheres):
    if not item.args or item.args[0] not in GROUPS:
        raise item.error("expected: groups TABLE \"word\" N... with TABLE one of %s" % ", ".join(GROUPS))
    pairs = item.args[1:]
    if not pairs or len(pairs) % 2:
        raise item.error("a groups row needs pairs of a category word and its count")
    for word, count in zip(pairs[0::2], pairs[1::2]):
        text = item.text_of(word)
        if not 0 < len(text) <= 16 or not all(32 <= ord(c) < 127 for c in text):
            raise item.error("'%s' is not 1-16 printable ASCII characters" % text)
        n = item.eval(count)
        if not isinstance(n, int) or n < 0:
            raise item.error("the count of '%s' must be a number of 0 or more" % text)
        groups.setdefault(item.args[0], []).append((text, n))
    wheres.setdefault(item.args[0], item.where)


def read_names(path):
    """({count name: N}, {list name: [text...]}, {list name: where}, {table: [(word, n)...]})."""
    counts, words, wheres, groups, group_wheres = {}, {}, {}, {}, {}
    first = genfront.Where(path, 1)
    for item in genfront.load(path, LANGUAGE):
        if item.verb == "groups":
            read_groups(item, groups, group_wheres)
        elif item.verb == "counts":
            for key in item.fields:
                if key in counts:
                    raise item.error("count '%s' is given twice" % key)
                counts[key] = item.int(key, lo=0)
        else:
            if not item.args or item.args[0] not in WORDS:
                raise item.error("expected: words NAME \"text\"... with NAME one of %s" % ", ".join(WORDS))
            texts = [item.text_of(word) for word in item.args[1:]]
            if not texts:
                raise item.error("a word list row needs at least one text")
            for text in texts:
                if not 0 < len(text) <= 16 or not all(32 <= ord(c) < 127 for c in text):
                    raise item.error("'%s' is not 1-16 printable ASCII characters" % text)
            words.setdefault(item.args[0], []).extend(texts)
            wheres.setdefault(item.args[0], item.where)
    for key in COUNTS:
        if key not in counts:
            raise genfront.DefError(first, "no count '%s'" % key)
    for key in WORDS:
        if key not in words:
            raise genfront.DefError(first, "no word list '%s'" % key)
    for key in GROUPS:
        if key not in groups:
            raise genfront.DefError(first, "no category groups for '%s'" % key)
        total = sum(n for _, n in groups[key])
        if total != counts[key]:
            raise genfront.DefError(group_wheres[key], "the groups of '%s' hold %d entries, not its count %d"
                                    % (key, total, counts[key]))
    return counts, words, wheres, groups


class Grouped:
    """Names by category group: entry i is named by its category's word and its number in it."""

    def __init__(self, groups):
        self.names = []
        for word, n in groups:
            self.names += ["%s %d" % (word, k + 1) for k in range(n)]

    def __len__(self):
        return len(self.names)


def name_of(categories, i, prefix=""):
    if isinstance(categories, Grouped):
        text = prefix + categories.names[i]
    else:
        text = "%s%s %d" % (prefix, categories[i % len(categories)], i // len(categories) + 1)
    if len(text) > 24:
        raise ValueError("name '%s' is longer than 24 characters" % text)
    return text


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def c_chars24(text):
    padded = text.ljust(24)[:24]
    return "{" + ",".join(str(ord(c)) for c in padded) + "}"


def reverse_disabled(i):
    return 1 if i % 4 == 3 else 0


def sample_reverse_flag(s):
    return 1 if s % 13 == 5 else 0


def stereo_table(out, ident, count, categories, prefix):
    out.append("const StereoSampleRecord k%sRecords[] = {" % ident)
    for i in range(count):
        out.append("  {%s, %d, %d}," % (c_string(name_of(categories, i, prefix)), i % 9, reverse_disabled(i)))
    out.append("};")
    out.append("}  // namespace")
    out.append("const StereoSampleTable k%s = {k%sRecords, %d};" % (ident, ident, count))
    out.append("namespace {")


def mono_multisamples(out, ident, count, index_ident, sample_count, categories, prefix):
    records, entries = [], []
    next_sample = 0
    for i in range(count):
        entry_count = 1 + i % 4
        first = len(entries)
        for e in range(entry_count):
            if i % 10 == 7 and e == 1:
                # The list ends early here; the entries behind the end are not part of it, and
                # one of them names a sample whose reverse is disabled.
                entries.append(-1)
            elif i % 10 == 7 and e > 1:
                entries.append(5)
            else:
                entries.append(next_sample % sample_count)
                next_sample += 1
        records.append((first, entry_count, i % 9, name_of(categories, i, prefix)))
    out.append("const MonoMultisampleRecord k%sRecords[] = {" % ident)
    for first, n, offsets, name in records:
        out.append("  {%d, %d, %d, %s}," % (first, n, offsets, c_chars24(name)))
    out.append("};")
    out.append("const SampleIndexEntry k%sEntries[] = {" % index_ident)
    for k, s in enumerate(entries):
        out.append("  {%d, %d, %d}," % (s, 36 + k % 92, 100 + k % 28))
    out.append("};")
    out.append("}  // namespace")
    out.append("const MonoSampleTable<MonoMultisampleRecord> k%s = {%d, k%sRecords};" % (ident, count, ident))
    out.append("const SampleIndexList k%s = {k%sEntries, %d};" % (index_ident, index_ident, len(entries)))
    out.append("namespace {")


def mono_drumsamples(out, ident, count, sample_count, categories, prefix):
    out.append("const MonoDrumSampleRecord k%sRecords[] = {" % ident)
    for i in range(count):
        sample = -1 if i % 50 == 49 else (i * 7) % sample_count
        out.append("  {%d, 0, %d, %s}," % (sample, i % 9, c_chars24(name_of(categories, i, prefix))))
    out.append("};")
    out.append("}  // namespace")
    out.append("const MonoSampleTable<MonoDrumSampleRecord> k%s = {%d, k%sRecords};" % (ident, count, ident))
    out.append("namespace {")


def attributes(out, ident, count):
    out.append("const SampleAttributeRecord k%sRecords[] = {" % ident)
    for s in range(count):
        out.append("  {{%d, %d, %d, %d}}," % (s & 0xFF, s >> 8, 0, sample_reverse_flag(s) | 0x10))
    out.append("};")
    out.append("}  // namespace")
    out.append("const SampleAttributeTable k%s = {k%sRecords, %d};" % (ident, ident, count))
    out.append("namespace {")


def run(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    counts, words, wheres, groups = read_names(argv[0])
    c, ms, ds = counts, words["ms_categories"], words["ds_categories"]
    grouped = {key: Grouped(groups[key]) for key in GROUPS}
    out = ["// Generated by tools/namegen/namegen.py. Do not edit.",
           '#include "model/NameTables.h"', "", "namespace N58237 {", "namespace {"]
    try:
        stereo_table(out, "RomStereoDrumSamples", c["rom_stereo_ds"], grouped["rom_stereo_ds"], "St ")
        stereo_table(out, "RomStereoMultisamples", c["rom_stereo_ms"], grouped["rom_stereo_ms"], "St ")
        stereo_table(out, "XlStereoDrumSamples", c["xl_stereo_ds"], ds, "XL St ")
        stereo_table(out, "XlStereoMultisamples", c["xl_stereo_ms"], ms, "XL St ")
        mono_multisamples(out, "RomMonoMultisamples", c["rom_mono_ms"], "RomSampleIndexList", c["rom_samples"],
                          grouped["rom_mono_ms"], "")
        mono_multisamples(out, "XlMonoMultisamples", c["xl_mono_ms"], "XlSampleIndexList", c["xl_samples"], ms, "XL ")
        mono_drumsamples(out, "RomMonoDrumSamples", c["rom_mono_ds"], c["rom_samples"], grouped["rom_mono_ds"], "")
        mono_drumsamples(out, "XlMonoDrumSamples", c["xl_mono_ds"], c["xl_samples"], ds, "XL ")
    except ValueError as e:
        raise genfront.DefError(wheres["ms_categories"], str(e))
    attributes(out, "RomSampleAttributes", c["rom_samples"])
    attributes(out, "XlSampleAttributes", c["xl_samples"])
    out.append("}  // namespace")
    out.append("")
    out.append("const char* const kPresetArpPatternNames[kPresetArpPatternCount] = {%s};"
               % ", ".join(c_string(n) for n in words["arp_patterns"]))
    grooves = words["grooves"]
    out.append("const char* const kPresetDrumPatternNames[kPresetDrumPatternCount] = {")
    for i in range(c["drum_patterns"]):
        out.append("  %s," % c_string("%s %02d" % (grooves[i % len(grooves)], i // len(grooves) + 1)))
    out.append("};")
    out.append("")
    # The header's counts must be the ones the tables were made with.
    for key, constant in COUNTS.items():
        if constant is not None:
            out.append("static_assert(%s == %d);" % (constant, c[key]))
    for key, constant in WORDS.items():
        if constant is not None:
            out.append("static_assert(%s == %d);" % (constant, len(words[key])))
    out.append("")
    out.append("}  // namespace N58237")
    genfront.write_if_changed(argv[1], "\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(genfront.main("namegen", run))
