/*
 * Finds the first place where the plug-in's memory image differs from the instrument's and
 * describes it in words. Objects cuts the image into named ranges, and FirstImageDifference
 * compares them in that order, skipping those marked as unsent. The first differing byte and its
 * differing bits go to RowAtByte, which picks the parameter table for that part of the record and
 * lets CoveringRow choose the row. InstrumentImage and LoadInstrumentImage copy between a
 * simulated instrument and the image layout in opposite directions, so a change to one usually
 * needs the same change in the other.
 */
#include "tests/support/ImageDifference.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "model/ParamInfo.h"
#include "model/RecordSizes.h"
#include "model/SynthMemoryImage.h"
#include "teska_tables/Tables.h"
#include "tests/support/SimulatedTeska.h"

namespace N58237 {
namespace {

using Image = SynthMemoryImage;

// RowAtByte takes these as a plain int, so its callers depend on the numbers.
enum Kind { kProgram = 0, kCombi = 1, kMulti = 2, kGlobal = 3, kKit = 4, kPattern = 5 };

// In the order of kEffectSlotOffsets, as SoundRow uses one index for both.
const char* const kSlotNames[8] = {"IFX1", "IFX2", "IFX3", "IFX4", "IFX5", "MFX1", "MFX2", "TFX"};

// The row of a static table whose field covers the byte (and one of the differing bits, for the
// little-endian bit fields), or null.
const ParamInfo* CoveringRow(const ParamTableDesc& table, size_t byte, uint8_t bits) {
  // The narrowest field that covers the byte, one that holds a differing bit first.
  const ParamInfo* best = nullptr;
  uint32_t bestBytes = 0;
  bool bestHasBit = false;
  for (uint32_t i = 0; i < table.count; ++i) {
    const ParamInfo& row = table.rows[i];
    if (!IsAddressableRow(row)) continue;
    // Counts at least one byte, so a row whose kind reports no size still covers the byte at its
    // offset.
    const uint32_t bytes = std::max<uint32_t>(AccessorKindBytes(row.kind), 1);
    if (byte < row.offset || byte >= row.offset + bytes) continue;
    // A string row counts as holding the bit, since its bit range is not consulted.
    bool hasBit = IsStringKind(row.kind);
    // The position of this byte's bit 0 within the field. In a two-byte field at offset 4, byte 5
    // gives a shift of 8, so a difference in bit 3 is tested as bit 11 against startBit and
    // endBit.
    const uint32_t shift = static_cast<uint32_t>(byte - row.offset) * 8;
    for (uint32_t b = 0; b < 8 && !hasBit; ++b)
      hasBit = (bits >> b & 1) && shift + b >= row.startBit && shift + b <= row.endBit;
    // Holding a differing bit outranks width: a two-byte row with the bit beats a one-byte row
    // without it. Between equals the narrower row wins, and at the same width the earlier one
    // stays.
    if (best == nullptr || (hasBit && !bestHasBit) || (hasBit == bestHasBit && bytes < bestBytes)) {
      best = &row;
      bestBytes = bytes;
      bestHasBit = hasBit;
    }
  }
  return best;
}

// Adds base to the row's id and prints the low 16 bits: id 0x12 with base 0x0D00 gives "row
// 0x0D12". With an empty prefix the space before it is dropped too.
std::string Named(const char* prefix, const ParamTableDesc& table, int base, size_t byte, uint8_t bits) {
  const ParamInfo* row = CoveringRow(table, byte, bits);
  char text[64];
  if (row == nullptr) {
    std::snprintf(text, sizeof text, "%s%sno row", prefix, *prefix ? " " : "");
  } else {
    std::snprintf(text, sizeof text, "%s%srow 0x%04X", prefix, *prefix ? " " : "",
                  static_cast<unsigned>(row->id + base) & 0xFFFFu);
  }
  return text;
}

// The rows of a sound's own part: its effect slots' parameters first (named by slot only: their
// table depends on the type), then its own table.
std::string SoundRow(const ParamTableDesc& own, size_t byte, uint8_t bits) {
  // Each slot spans 64 bytes. Ten bytes into the third slot gives "IFX3 parameter byte 10".
  for (int k = 0; k < 8; ++k)
    if (byte >= kEffectSlotOffsets[k] && byte < kEffectSlotOffsets[k] + 64) {
      char text[48];
      std::snprintf(text, sizeof text, "%s parameter byte %zu", kSlotNames[k], byte - kEffectSlotOffsets[k]);
      return text;
    }
  return Named("", own, 0, byte, bits);
}

// The byte must not lie before kCombiTimbreOffset, or the unsigned subtraction wraps; RowAtByte
// checks the range first. The part index t counts from 0, but the text shows it from 1.
std::string PartRow(int kind, size_t byte, uint8_t bits) {
  const size_t t = (byte - kCombiTimbreOffset) / kCombiTimbreBytes;
  const size_t within = (byte - kCombiTimbreOffset) % kCombiTimbreBytes;
  char prefix[32];
  if (within >= kCombiTimbreToneAdjustOffset) {
    std::snprintf(prefix, sizeof prefix, "%s %zu tone adjust", kind == kMulti ? "track" : "timbre", t + 1);
    // MultiTable is searched with the byte's place in the whole record, not in the part, and so
    // without a base for the track.
    if (kind == kMulti) return Named(prefix, MultiTable, 0, byte, bits);
    // Each timbre has its own page of ids: the third, with t = 2, starts at 0x1C00 + 0x200 =
    // 0x1E00.
    return Named(prefix, ToneAdjustTable, 0x1C00 + 0x100 * static_cast<int>(t), within - kCombiTimbreToneAdjustOffset,
                 bits);
  }
  std::snprintf(prefix, sizeof prefix, "%s %zu", kind == kMulti ? "track" : "timbre", t + 1);
  // The third track, with t = 2, has its ids from 0x0D00; the third timbre below has them from
  // 0x0E00.
  if (kind == kMulti) return Named(prefix, MultiTrackTable, 0x0B00 + 0x100 * static_cast<int>(t), within, bits);
  return Named(prefix, CombiTimbreTable, 0x0C00 + 0x100 * static_cast<int>(t), within, bits);
}

// Bank 0, number 5 gives "A005".
std::string Letter(int bank, int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%c%03d", 'A' + bank, number);
  return text;
}

// The parts of the image that no message of the instrument carries, so that no comparison with
// its memory can hold the editor to them. They are left out here, and only here.
enum Unsent { kUnusedSong, kSongReserved, kSelectionExtras, kMultiBank, kSavedSongControl, kSpareByte, kCompared };
struct UnsentPart {
  const char* name;
  const char* reason;
};
constexpr UnsentPart kUnsentParts[] = {
    {"an unused song's timbre set and control value",
     "the instrument refuses the dump requests of a song it does not use: only its empty flag reaches the editor"},
    {"a song's reserved bytes", "not interpreted; no song message carries them"},
    {"a mode selection's reserved bytes and user word", "the editor's own; no message carries them"},
    {"the multi selection's bank byte", "songs have no bank: a Song Select names the song alone"},
    {"the multi selection's song-control value",
     "the editor's note of it for a song file, taken when one is saved; the instrument keeps the value in "
     "the song's control data, compared as the song's control value"},
    {"the spare byte after the mode", "not interpreted; no message carries it"},
};
// The rows follow the order of the enumerators before kCompared. This catches a value added
// without its row, but not rows in the wrong order.
static_assert(std::size(kUnsentParts) == kCompared);

struct Object {
  std::string name;
  int kind;  // a record kind of RowAtByte, or -1 for bytes without rows
  size_t offset;
  size_t size;
  // Ranges are compared unless marked otherwise, so the entries below name a reason only when they
  // are left out.
  Unsent unsent = kCompared;
};

// The order of the list decides which difference is reported when there are several. The
// instrument's image is needed because its empty flags tell which songs can be compared.
std::vector<Object> Objects(const uint8_t* instrument) {
  std::vector<Object> objects;
  objects.push_back({"Global", kGlobal, Image::kGlobalOffset, Image::kGlobalSize});
  for (int k = 0; k < Image::kDrumKitCount; ++k)
    objects.push_back({"drum kit " + std::to_string(k), kKit, Image::kDrumKitsOffset + size_t(k) * Image::kDrumKitSize,
                       Image::kDrumKitSize});
  for (int p = 0; p < Image::kArpPatternCount; ++p)
    objects.push_back({"arpeggio pattern U" + std::to_string(p), kPattern,
                       Image::kArpPatternsOffset + size_t(p) * Image::kArpPatternSize, Image::kArpPatternSize});
  for (int b = 0; b < Image::kProgramBankCount; ++b)
    for (int n = 0; n < Image::kSoundsPerBank; ++n)
      objects.push_back({"program " + Letter(b, n), kProgram,
                         Image::kProgramsOffset + (size_t(b) * Image::kSoundsPerBank + n) * Image::kProgramSize,
                         Image::kProgramSize});
  for (int b = 0; b < Image::kCombiBankCount; ++b)
    for (int n = 0; n < Image::kSoundsPerBank; ++n)
      objects.push_back({"combination " + Letter(b, n), kCombi,
                         Image::kCombisOffset + (size_t(b) * Image::kSoundsPerBank + n) * Image::kCombiSize,
                         Image::kCombiSize});
  // A song is its timbre set, one flag byte, one control byte and two reserved bytes. The four
  // ranges pushed for each song cover it without a gap only while this holds.
  static_assert(Image::kSongEmptyFlagOffset == Image::kSongTimbreSize &&
                Image::kSongCtrlOffset == Image::kSongEmptyFlagOffset + 1 &&
                Image::kSongSize == Image::kSongCtrlOffset + 3);
  for (int s = 0; s < Image::kSongCount; ++s) {
    const size_t at = Image::kSongsOffset + size_t(s) * Image::kSongSize;
    const std::string name = "song " + std::to_string(s);
    // A flag of 0 means the song is in use. The instrument's flag decides, not the plug-in's; the
    // flag itself is compared either way, so a disagreement about use still shows.
    const bool used = instrument[at + Image::kSongEmptyFlagOffset] == 0;
    objects.push_back({name, kMulti, at, Image::kSongTimbreSize, used ? kCompared : kUnusedSong});
    objects.push_back({name + " empty flag", -1, at + Image::kSongEmptyFlagOffset, 1});
    objects.push_back({name + " control value", -1, at + Image::kSongCtrlOffset, 1, used ? kCompared : kUnusedSong});
    objects.push_back({name + " reserved bytes", -1, at + Image::kSongCtrlOffset + 1, 2, kSongReserved});
  }
  objects.push_back({"current program", kProgram, Image::kCurrentProgramOffset, Image::kProgramSize});
  objects.push_back({"current combination", kCombi, Image::kCurrentCombiOffset, Image::kCombiSize});
  objects.push_back({"current multi", kMulti, Image::kCurrentSongTimbreOffset, Image::kSongTimbreSize});
  // The sound each mode plays: the instrument records its program, its combination and its song.
  static_assert(Image::kModeSelectionsOffset == Image::kProgramSelectionOffset && Image::kModeSelectionSize == 8);
  // Each selection takes 8 bytes: bank, number and six that are not compared. The multi selection
  // below splits its 8 as 1 + 1 + 1 + 5.
  for (const auto& [mode, at] :
       {std::pair{"program", Image::kProgramSelectionOffset}, std::pair{"combination", Image::kCombiSelectionOffset}}) {
    objects.push_back({std::string(mode) + " selection bank", -1, at, 1});
    objects.push_back({std::string(mode) + " selection number", -1, at + 1, 1});
    objects.push_back({std::string(mode) + " selection reserved bytes and user word", -1, at + 2, 6, kSelectionExtras});
  }
  const size_t multi = Image::kMultiSelectionOffset;
  objects.push_back({"multi selection bank", -1, multi, 1, kMultiBank});
  objects.push_back({"multi selection song", -1, multi + 1, 1});
  objects.push_back({"multi selection song-control value", -1, multi + 2, 1, kSavedSongControl});
  objects.push_back({"multi selection reserved byte and user word", -1, multi + 3, 5, kSelectionExtras});
  objects.push_back({"mode", -1, Image::kModeOffset, 1});
  objects.push_back({"spare byte", -1, Image::kReservedOffset, 1, kSpareByte});
  return objects;
}

}  // namespace

// The byte counts from the start of the record, and bits has a 1 for each bit that differs. An
// unknown kind gives "no row".
std::string RowAtByte(int kind, size_t byte, uint8_t bits) {
  switch (kind) {
    case kProgram:
      // The program's tone adjust lies inside its oscillator part; its rows are the program play
      // section's page 0x01.
      if (byte >= kProgramToneAdjustOffset && byte < kProgramToneAdjustOffset + kToneAdjustBytes)
        return Named("tone adjust", ToneAdjustTable, 0x0100, byte - kProgramToneAdjustOffset, bits);
      // Has to follow the tone adjust test: those bytes also pass this one and would be looked up
      // in the wrong table.
      if (byte >= kProgramOSCOffset) return Named("oscillator part", ProgOSCTable, 0, byte - kProgramOSCOffset, bits);
      return SoundRow(ProgPlayTable, byte, bits);
    case kCombi:
    case kMulti:
      // Only bytes inside the timbre array go to PartRow; those before and after it belong to the
      // sound's own table.
      if (byte >= kCombiTimbreOffset && byte < kCombiTimbreOffset + kCombiTimbreBytes * kCombiTimbreCount)
        return PartRow(kind, byte, bits);
      return SoundRow(kind == kCombi ? CombiPlayTable : MultiTable, byte, bits);
    case kGlobal:
      return Named("", GlobalTable, 0, byte, bits);
    case kKit:
      return Named("", DrumKitTable, 0, byte, bits);
    case kPattern:
      return Named("", ArpPatternTable, 0, byte, bits);
    default:
      return "no row";
  }
}

// Returns an empty string when all compared ranges match. Both pointers must cover a whole image,
// as offsets up to its last parts are read.
std::string FirstImageDifference(const uint8_t* plugin, const uint8_t* instrument) {
  for (const Object& object : Objects(instrument)) {
    if (object.unsent != kCompared) continue;
    const uint8_t* a = plugin + object.offset;
    const uint8_t* b = instrument + object.offset;
    if (std::memcmp(a, b, object.size) == 0) continue;
    // The search needs no bound, because memcmp has just found a difference within the range.
    size_t i = 0;
    while (a[i] == b[i]) ++i;
    char tail[96];
    std::snprintf(tail, sizeof tail, " (record byte %zu): plug-in 0x%02X, instrument 0x%02X", i, a[i], b[i]);
    // The exclusive or leaves the differing bits: 0x41 against 0x43 gives 0x02, which steers
    // CoveringRow to the row holding bit 1. Ranges without rows, with a negative kind, are named
    // by the object alone.
    const std::string row = object.kind < 0 ? "" : " " + RowAtByte(object.kind, i, static_cast<uint8_t>(a[i] ^ b[i]));
    return object.name + row + tail;
  }
  return "";
}

// Bytes with no source in the simulated instrument stay 0, among them the songs' reserved bytes
// and the multi selection's bank byte; Objects marks these as not compared.
std::vector<uint8_t> InstrumentImage(CSimulatedTeska& teska) {
  std::vector<uint8_t> out(Image::kSize, 0);
  std::memcpy(out.data() + Image::kGlobalOffset, teska.Global(), Image::kGlobalSize);
  for (int k = 0; k < Image::kDrumKitCount; ++k)
    std::memcpy(out.data() + Image::kDrumKitsOffset + size_t(k) * Image::kDrumKitSize, teska.DrumKit(k),
                Image::kDrumKitSize);
  for (int p = 0; p < Image::kArpPatternCount; ++p)
    std::memcpy(out.data() + Image::kArpPatternsOffset + size_t(p) * Image::kArpPatternSize, teska.ArpPattern(p),
                Image::kArpPatternSize);
  for (int b = 0; b < Image::kProgramBankCount; ++b)
    for (int n = 0; n < Image::kSoundsPerBank; ++n)
      std::memcpy(out.data() + Image::kProgramsOffset + (size_t(b) * Image::kSoundsPerBank + n) * Image::kProgramSize,
                  teska.Program(b, n), Image::kProgramSize);
  for (int b = 0; b < Image::kCombiBankCount; ++b)
    for (int n = 0; n < Image::kSoundsPerBank; ++n)
      std::memcpy(out.data() + Image::kCombisOffset + (size_t(b) * Image::kSoundsPerBank + n) * Image::kCombiSize,
                  teska.Combi(b, n), Image::kCombiSize);
  for (int s = 0; s < Image::kSongCount; ++s) {
    uint8_t* song = out.data() + Image::kSongsOffset + size_t(s) * Image::kSongSize;
    std::memcpy(song, teska.SongTimbre(s), Image::kSongTimbreSize);
    // The sense is reversed: the image holds 1 for an empty song.
    song[Image::kSongEmptyFlagOffset] = teska.SongExists(s) ? 0 : 1;
    const uint8_t* ctrl = teska.SongCtrl(s);
    // The tempo comes from the control data and is written after the timbre copy, so that copy
    // cannot replace it.
    song[kSongTempoOffset] = ctrl[4];
    song[kSongTempoOffset + 1] = ctrl[5];
    // Only the low four bits count as the control value: 0x35 is stored as 0x05.
    song[Image::kSongCtrlOffset] = ctrl[1] & 0x0F;
  }
  std::memcpy(out.data() + Image::kCurrentProgramOffset, teska.CurrentProgram(), Image::kProgramSize);
  std::memcpy(out.data() + Image::kCurrentCombiOffset, teska.CurrentCombi(), Image::kCombiSize);
  std::memcpy(out.data() + Image::kCurrentSongTimbreOffset, teska.CurrentSongTimbre(), Image::kSongTimbreSize);
  const CSimulatedTeska::Selection program = teska.ProgramSelection(), combi = teska.CombiSelection();
  out[Image::kProgramSelectionOffset] = static_cast<uint8_t>(program.bank);
  out[Image::kProgramSelectionOffset + 1] = static_cast<uint8_t>(program.number);
  out[Image::kCombiSelectionOffset] = static_cast<uint8_t>(combi.bank);
  out[Image::kCombiSelectionOffset + 1] = static_cast<uint8_t>(combi.number);
  // The song number goes into the second byte, where the other selections keep their number; the
  // first stays 0.
  out[Image::kMultiSelectionOffset + 1] = static_cast<uint8_t>(teska.CurrentSong());
  out[Image::kModeOffset] = teska.Mode();
  return out;
}

// The reverse of InstrumentImage, writing straight into the simulated instrument's records. Bytes
// that function leaves at 0 are not read here, so such values in the image do not reach the
// instrument.
void LoadInstrumentImage(CSimulatedTeska& teska, const uint8_t* image) {
  std::memcpy(teska.Global(), image + Image::kGlobalOffset, Image::kGlobalSize);
  for (int k = 0; k < Image::kDrumKitCount; ++k)
    std::memcpy(teska.DrumKit(k), image + Image::kDrumKitsOffset + size_t(k) * Image::kDrumKitSize,
                Image::kDrumKitSize);
  for (int p = 0; p < Image::kArpPatternCount; ++p)
    std::memcpy(teska.ArpPattern(p), image + Image::kArpPatternsOffset + size_t(p) * Image::kArpPatternSize,
                Image::kArpPatternSize);
  for (int b = 0; b < Image::kProgramBankCount; ++b)
    for (int n = 0; n < Image::kSoundsPerBank; ++n)
      std::memcpy(teska.Program(b, n),
                  image + Image::kProgramsOffset + (size_t(b) * Image::kSoundsPerBank + n) * Image::kProgramSize,
                  Image::kProgramSize);
  for (int b = 0; b < Image::kCombiBankCount; ++b)
    for (int n = 0; n < Image::kSoundsPerBank; ++n)
      std::memcpy(teska.Combi(b, n),
                  image + Image::kCombisOffset + (size_t(b) * Image::kSoundsPerBank + n) * Image::kCombiSize,
                  Image::kCombiSize);
  for (int s = 0; s < Image::kSongCount; ++s) {
    const uint8_t* song = image + Image::kSongsOffset + size_t(s) * Image::kSongSize;
    std::memcpy(teska.SongTimbre(s), song, Image::kSongTimbreSize);
    teska.SetSongExists(s, song[Image::kSongEmptyFlagOffset] == 0);
    // Only bytes 1, 4 and 5 of the control data are touched; the rest keeps what the instrument
    // held.
    uint8_t* ctrl = teska.SongCtrl(s);
    ctrl[4] = song[kSongTempoOffset];
    ctrl[5] = song[kSongTempoOffset + 1];
    // Replaces the low four bits and keeps the high ones: 0x35 with an image value of 0x0A becomes
    // 0x3A.
    ctrl[1] = static_cast<uint8_t>((ctrl[1] & 0xF0) | (song[Image::kSongCtrlOffset] & 0x0F));
  }
  std::memcpy(teska.CurrentProgram(), image + Image::kCurrentProgramOffset, Image::kProgramSize);
  std::memcpy(teska.CurrentCombi(), image + Image::kCurrentCombiOffset, Image::kCombiSize);
  std::memcpy(teska.CurrentSongTimbre(), image + Image::kCurrentSongTimbreOffset, Image::kSongTimbreSize);
  teska.SetProgramSelection(image[Image::kProgramSelectionOffset], image[Image::kProgramSelectionOffset + 1]);
  teska.SetCombiSelection(image[Image::kCombiSelectionOffset], image[Image::kCombiSelectionOffset + 1]);
  teska.SetCurrentSong(image[Image::kMultiSelectionOffset + 1]);
  teska.SetMode(image[Image::kModeOffset]);
}

}  // namespace N58237
