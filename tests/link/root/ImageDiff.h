#pragma once
// What a command did, in a form a table of expectations can state: the byte runs of
// SynthMemoryImage it changed, named after the image's regions ("CurrentProgram+1004"), and the
// messages the simulated TESKA heard as short words ("cur:prog write:prog"). Test support only.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "link/SysExProtocol.h"
#include "model/SynthMemoryImage.h"
#include "tests/support/SimulatedTeska.h"

namespace N58237::imagediff {

// A run of changed bytes.
struct Run {
  size_t offset;
  size_t length;
};

// A named place of the image where a command may change bytes.
struct Region {
  std::string name;
  size_t offset;
  size_t length;
};

using Image = SynthMemoryImage;

inline std::string BankName(const char* letters, int bank, int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%c%03d", letters[bank], number);
  return text;
}

// Regions by their place in the image; `from` and `length` are bytes inside the record.
inline Region Global(size_t from, size_t length) { return {"Global", Image::kGlobalOffset + from, length}; }
inline Region Kit(int kit, size_t from = 0, size_t length = Image::kDrumKitSize) {
  return {"Kit " + std::to_string(kit), Image::kDrumKitsOffset + Image::kDrumKitSize * kit + from, length};
}
inline Region Pattern(int user, size_t from = 0, size_t length = Image::kArpPatternSize) {
  return {"Pattern " + std::to_string(user), Image::kArpPatternsOffset + Image::kArpPatternSize * user + from, length};
}
inline Region Program(int bank, int number, size_t from = 0, size_t length = Image::kProgramSize) {
  return {"Program " + BankName("ABCDEF", bank, number),
          Image::kProgramsOffset + Image::kProgramSize * (Image::kSoundsPerBank * bank + number) + from, length};
}
inline Region Combi(int bank, int number, size_t from = 0, size_t length = Image::kCombiSize) {
  return {"Combi " + BankName("ABCD", bank, number),
          Image::kCombisOffset + Image::kCombiSize * (Image::kSoundsPerBank * bank + number) + from, length};
}
inline Region Song(int song, size_t from = 0, size_t length = Image::kSongSize) {
  return {"Song " + std::to_string(song), Image::kSongsOffset + Image::kSongSize * song + from, length};
}
inline Region CurrentProgram(size_t from = 0, size_t length = Image::kProgramSize) {
  return {"CurrentProgram", Image::kCurrentProgramOffset + from, length};
}
inline Region CurrentCombi(size_t from = 0, size_t length = Image::kCombiSize) {
  return {"CurrentCombi", Image::kCurrentCombiOffset + from, length};
}
inline Region CurrentSong(size_t from = 0, size_t length = Image::kSongTimbreSize) {
  return {"CurrentSong", Image::kCurrentSongTimbreOffset + from, length};
}

// The region of the image an offset lies in, with the offset inside it: "Program B003+100".
inline std::string Describe(size_t offset) {
  auto inside = [offset](const Region& region) { return region.name + "+" + std::to_string(offset - region.offset); };
  auto in = [offset](size_t begin, size_t end) { return offset >= begin && offset < end; };
  if (in(0, Image::kDrumKitsOffset)) return inside(Global(0, 0));
  if (in(Image::kDrumKitsOffset, Image::kArpPatternsOffset)) {
    return inside(Kit(static_cast<int>((offset - Image::kDrumKitsOffset) / Image::kDrumKitSize)));
  }
  if (in(Image::kArpPatternsOffset, Image::kProgramsOffset)) {
    return inside(Pattern(static_cast<int>((offset - Image::kArpPatternsOffset) / Image::kArpPatternSize)));
  }
  if (in(Image::kProgramsOffset, Image::kCombisOffset)) {
    const int index = static_cast<int>((offset - Image::kProgramsOffset) / Image::kProgramSize);
    return inside(Program(index / Image::kSoundsPerBank, index % Image::kSoundsPerBank));
  }
  if (in(Image::kCombisOffset, Image::kSongsOffset)) {
    const int index = static_cast<int>((offset - Image::kCombisOffset) / Image::kCombiSize);
    return inside(Combi(index / Image::kSoundsPerBank, index % Image::kSoundsPerBank));
  }
  if (in(Image::kSongsOffset, Image::kCurrentProgramOffset)) {
    return inside(Song(static_cast<int>((offset - Image::kSongsOffset) / Image::kSongSize)));
  }
  if (in(Image::kCurrentProgramOffset, Image::kCurrentCombiOffset)) return inside(CurrentProgram());
  if (in(Image::kCurrentCombiOffset, Image::kCurrentSongTimbreOffset)) return inside(CurrentCombi());
  if (in(Image::kCurrentSongTimbreOffset, Image::kModeSelectionsOffset)) return inside(CurrentSong());
  return "Selections+" + std::to_string(offset - Image::kModeSelectionsOffset);
}

// The whole image as it stands, to diff against later.
inline std::vector<uint8_t> Snapshot(const SynthMemoryImage& image) {
  return {image.Data(), image.Data() + Image::kSize};
}

// The runs of bytes that differ; runs closer than `gap` bytes are joined.
inline std::vector<Run> Diff(const std::vector<uint8_t>& before, const SynthMemoryImage& after, size_t gap = 8) {
  std::vector<Run> runs;
  const uint8_t* now = after.Data();
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] == now[i]) continue;
    if (!runs.empty() && i - (runs.back().offset + runs.back().length) <= gap) {
      runs.back().length = i + 1 - runs.back().offset;
    } else {
      runs.push_back(Run{i, 1});
    }
  }
  return runs;
}

inline std::string Text(const std::vector<Run>& runs) {
  if (runs.empty()) return "(nothing)";
  std::string text;
  for (const Run& run : runs) text += "\n  " + Describe(run.offset) + " x" + std::to_string(run.length);
  return text;
}

// Every changed byte lies in one of the regions, and every region has a changed byte.
inline testing::AssertionResult ChangedExactly(const std::vector<uint8_t>& before, const SynthMemoryImage& after,
                                               const std::vector<Region>& regions) {
  const uint8_t* now = after.Data();
  std::vector<bool> touched(regions.size(), false);
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] == now[i]) continue;
    bool allowed = false;
    for (size_t r = 0; r < regions.size(); ++r) {
      if (i >= regions[r].offset && i < regions[r].offset + regions[r].length) allowed = touched[r] = true;
    }
    if (!allowed) {
      return testing::AssertionFailure() << "changed outside the expected regions at " << Describe(i)
                                         << "; all changes:" << Text(Diff(before, after));
    }
  }
  for (size_t r = 0; r < regions.size(); ++r) {
    if (!touched[r]) {
      return testing::AssertionFailure() << "nothing changed in the region at " << Describe(regions[r].offset)
                                         << "; all changes:" << Text(Diff(before, after));
    }
  }
  return testing::AssertionSuccess();
}

inline const char* KindWord(uint8_t kind) {
  switch (kind) {
    case DK_PROGRAM:
      return "prog";
    case DK_COMBI:
      return "combi";
    case DK_SONG_TIMBRE:
      return "song";
    case DK_GLOBAL:
      return "global";
    case DK_DRUMKIT:
      return "kit";
    case DK_SONG_CTRL:
      return "ctrl";
    case DK_SONG_EVENT:
      return "events";
    case DK_PROGRAM_BANK:
      return "prog-bank";
    case DK_COMBI_BANK:
      return "combi-bank";
    case DK_DRUMKIT_BANK:
      return "kit-bank";
    case DK_OPTION_PCM_INFO:
      return "pcm-info";
    case DK_PCM_BANK_LIST:
      return "pcm-list";
    case DK_SAMPLE_NAME_LIST:
      return "samples";
    case DK_ARPPATTERN:
      return "arp";
    case DK_ARPPATTERN_ALL:
      return "arp-all";
    default:
      return "?";
  }
}

// The SysEx messages the instrument heard, one word each, in order: "gm-on", "param",
// "req:prog", "dump:kit", "cur-req:song", "cur:prog", "store:kit", "write:prog"; a word repeated
// n times in a row is written "word*n". Song selects follow after " | ": short messages leave
// through the time-stamped output queue, so their place among the SysEx messages is not fixed;
// control changes (the knob values the real-time controls send back) are left out.
inline std::string Heard(const std::vector<CSimulatedTeska::Entry>& transcript) {
  std::vector<std::string> words;
  int songSelects = 0;
  for (const CSimulatedTeska::Entry& entry : transcript) {
    const std::vector<uint8_t>& m = entry.bytes;
    if (!entry.isLong) {
      if (!m.empty() && m[0] == 0xF3) ++songSelects;
      continue;
    }
    std::string word;
    if (m.size() > 1 && m[1] == 0x7E) {
      word = "gm-on";
    } else if (m.size() > 7) {
      const std::string kind = KindWord(m[7]);
      switch (m[6]) {
        case SXF_PARAM_CHANGE:
          word = "param";
          break;
        case SXF_DRUMKIT_PARAM_CHANGE:
          word = "kit-param";
          break;
        case SXF_ARPPAT_PARAM_CHANGE:
          word = "arp-param";
          break;
        case SXF_MODE_REQUEST:
          word = "mode-req";
          break;
        case SXF_MODE_CHANGE:
          word = "mode";
          break;
        case SXF_OBJECT_DUMP_REQUEST:
          word = "req:" + kind;
          break;
        case SXF_OBJECT_DUMP:
          word = "dump:" + kind;
          break;
        case SXF_CURRENT_OBJECT_DUMP_REQUEST:
          word = "cur-req:" + kind;
          break;
        case SXF_CURRENT_OBJECT_DUMP:
          word = "cur:" + kind;
          break;
        case SXF_STORE_BANK_REQUEST:
          word = "store:" + kind;
          break;
        case SXF_WRITE_REQUEST:
          word = "write:" + kind;
          break;
        default: {
          char hex[16];
          std::snprintf(hex, sizeof hex, "fn:%02X", m[6]);
          word = hex;
        }
      }
    } else {
      word = "short-sysex";
    }
    words.push_back(word);
  }
  std::string text;
  for (size_t i = 0; i < words.size();) {
    size_t run = 1;
    while (i + run < words.size() && words[i + run] == words[i]) ++run;
    text += (text.empty() ? "" : " ") + words[i] + (run > 1 ? "*" + std::to_string(run) : "");
    i += run;
  }
  for (int i = 0; i < songSelects; ++i) text += (i == 0 ? " | " : " ") + std::string("song-select");
  return text;
}

}  // namespace N58237::imagediff
