/*
 * Builds and decodes the SysEx messages exchanged with the instrument as plain byte vectors.
 * Builders start from one shared header, append their fields masked to seven bits, and end with F7
 * unless they return a header or a pattern meant to be continued or matched. The dump builders add
 * a header first and then run the payload through the 7-bit packer. The decoders and address
 * helpers reverse the same bit layouts, so a change to a field's position or split has to be made
 * on both sides. Apart from the constant size table there is no shared state, and calls need no
 * particular order.
 */
#include "link/SysExProtocol.h"

#include <cstdio>
#include <iterator>

namespace N58237 {

namespace {

// Sizes from the records by the packing rule (model/RecordSizes.h checks them against the
// instrument's own figures).
constexpr long Payload(size_t n) { return static_cast<long>(n); }
constexpr long Object(size_t n) { return static_cast<long>(ObjectDumpMessageSize(n)); }
constexpr long Current(size_t n) { return static_cast<long>(CurrentDumpMessageSize(n)); }

// One row for each kind in DumpKind, with message sizes derived from the record sizes, so a
// changed record size carries through by itself. The song event row passes its nominal size
// through Payload, not Object, so 30 is taken as the message size itself with no header or packing
// added.
const DumpKindInfo kDumpKinds[] = {
    {DK_PROGRAM, Payload(kProgramBytes), Object(kProgramBytes), Current(kProgramBytes), 0x00},
    {DK_COMBI, Payload(kCombiBytes), Object(kCombiBytes), Current(kCombiBytes), 0x00},
    {DK_SONG_TIMBRE, Payload(kSongTimbreBytes), Object(kSongTimbreBytes), Current(kSongTimbreBytes), kDumpFormatSong},
    {DK_GLOBAL, Payload(kGlobalBytes), Object(kGlobalBytes), -1, kDumpFormatSong},
    {DK_DRUMKIT, Payload(kDrumKitBytes), Object(kDrumKitBytes), -1, 0x00},
    {DK_SONG_CTRL, Payload(kSongCtrlBytes), Object(kSongCtrlBytes), -1, kDumpFormatSong},
    {DK_SONG_EVENT, -1, Payload(kSongEventNominalSize), -1, 0x00},
    {DK_PROGRAM_BANK, Payload(kProgramBankBytes), Object(kProgramBankBytes), -1, 0x00},
    {DK_COMBI_BANK, Payload(kCombiBankBytes), Object(kCombiBankBytes), -1, 0x00},
    {DK_DRUMKIT_BANK, Payload(kDrumKitBank0Bytes), Object(kDrumKitBank0Bytes), -1, 0x00},
    {DK_OPTION_PCM_INFO, 0, Object(0), -1, -1},
    {DK_PCM_BANK_LIST, -1, -1, -1, -1},
    {DK_SAMPLE_NAME_LIST, -1, -1, -1, -1},
    {DK_ARPPATTERN, Payload(kArpPatternBytes), Object(kArpPatternBytes), -1, 0x00},
    {DK_ARPPATTERN_ALL, Payload(kArpPatternAllBytes), Object(kArpPatternAllBytes), -1, 0x00},
};

// Gives the seven bytes that open the instrument's own messages, without an F7. The channel shares
// a byte with 0x30, so channel 3 goes out as 0x33 and a channel above 15 wraps to its low nibble.
SysExBytes Header(uint8_t function, uint8_t channel) {
  return SysExBytes{kSysExStart, kMakerId, static_cast<uint8_t>(0x30 | (channel & 0x0F)), kModelId[0], kModelId[1],
                    kModelId[2], function};
}

SysExBytes WithPayload(SysExBytes message, const uint8_t* payload, size_t length) {
  const size_t head = message.size();
  // Makes room for the whole packed payload plus the end byte before the reader writes straight
  // into the vector. The later resize to head + n drops what the reader did not fill, so F7
  // follows the last packed byte directly, and push_back finds its space already allocated.
  message.resize(head + PackedSize(length) + 1);
  PackedPayloadReader reader(payload, length);
  const size_t n = reader.Read(message.data() + head, PackedSize(length));
  message.resize(head + n);
  message.push_back(kSysExEnd);
  return message;
}

}  // namespace

// Scans the static table in order. The pointer refers to a row in that table, so it stays valid
// for the whole run and the caller must not free it.
const DumpKindInfo* FindDumpKind(uint8_t kind) {
  for (const DumpKindInfo& row : kDumpKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

const DumpKindInfo* DumpKindTable(size_t* count) {
  *count = std::size(kDumpKinds);
  return kDumpKinds;
}

SysExBytes MakeBytes(std::initializer_list<uint8_t> bytes) { return SysExBytes(bytes); }
SysExBytes MakeBytes(const uint8_t* bytes, size_t length) {
  // A null pointer gives an empty vector whatever the length says.
  return bytes ? SysExBytes(bytes, bytes + length) : SysExBytes();
}

SysExBytes MakeSysExHeader(uint8_t function, uint8_t channel) { return Header(function, channel); }

// The sub byte is the first argument but goes out after the function byte, as the eighth byte of
// the message.
SysExBytes MakeSysExHeaderSub(uint8_t sub, uint8_t function, uint8_t channel) {
  SysExBytes m = Header(function, channel);
  m.push_back(sub);
  return m;
}

// The result has eight bytes and no F7, so MatchReplyPattern can compare it with the start of a
// received report. The code is not masked here: passing 0xFF makes a pattern that accepts a report
// with any code.
SysExBytes MakeResultReportPattern(uint8_t code, uint8_t channel) {
  return MakeSysExHeaderSub(code, SXF_RESULT_REPORT, channel);
}

SysExBytes MakeModeRequest(uint8_t channel) {
  SysExBytes m = Header(SXF_MODE_REQUEST, channel);
  m.push_back(kSysExEnd);
  return m;
}

SysExBytes MakeCurrentDumpRequest(uint8_t channel, uint8_t kind) {
  SysExBytes m = Header(SXF_CURRENT_OBJECT_DUMP_REQUEST, channel);
  // The mask keeps bit 7 clear, since a set bit would make the field a status byte and break the
  // message at the receiver. The other builders mask their fields for the same reason.
  m.insert(m.end(), {static_cast<uint8_t>(kind & 0x7F), kSysExEnd});
  return m;
}

SysExBytes MakeObjectDumpRequest(uint8_t channel, uint8_t kind, uint8_t bank, uint8_t idxHi, uint8_t idxLo) {
  SysExBytes m = Header(SXF_OBJECT_DUMP_REQUEST, channel);
  m.insert(m.end(), {static_cast<uint8_t>(kind & 0x7F), static_cast<uint8_t>(bank & 0x7F),
                     static_cast<uint8_t>(idxHi & 0x7F), static_cast<uint8_t>(idxLo & 0x7F), kSysExEnd});
  return m;
}

SysExBytes MakeObjectDumpHeader(uint8_t channel, uint8_t kind, uint8_t bank, uint8_t idxHi, uint8_t idxLo,
                                uint8_t format) {
  SysExBytes m = Header(SXF_OBJECT_DUMP, channel);
  m.insert(m.end(),
           {static_cast<uint8_t>(kind & 0x7F), static_cast<uint8_t>(bank & 0x7F), static_cast<uint8_t>(idxHi & 0x7F),
            static_cast<uint8_t>(idxLo & 0x7F), static_cast<uint8_t>(format & 0x7F)});
  return m;
}

SysExBytes MakeCurrentDumpHeader(uint8_t channel, uint8_t kind, uint8_t format) {
  SysExBytes m = Header(SXF_CURRENT_OBJECT_DUMP, channel);
  m.insert(m.end(), {static_cast<uint8_t>(kind & 0x7F), static_cast<uint8_t>(format & 0x7F)});
  return m;
}

SysExBytes MakeObjectDump(uint8_t channel, uint8_t kind, uint8_t bank, uint8_t idxHi, uint8_t idxLo, uint8_t format,
                          const uint8_t* payload, size_t length) {
  return WithPayload(MakeObjectDumpHeader(channel, kind, bank, idxHi, idxLo, format), payload, length);
}

SysExBytes MakeCurrentDump(uint8_t channel, uint8_t kind, uint8_t format, const uint8_t* payload, size_t length) {
  return WithPayload(MakeCurrentDumpHeader(channel, kind, format), payload, length);
}

SysExBytes MakeStoreBankRequest(uint8_t channel, uint8_t kind, uint8_t bank) {
  SysExBytes m = Header(SXF_STORE_BANK_REQUEST, channel);
  m.insert(m.end(), {static_cast<uint8_t>(kind & 0x7F), static_cast<uint8_t>(bank & 0x7F), kSysExEnd});
  return m;
}

SysExBytes MakeWriteRequest(uint8_t channel, uint8_t kind, uint8_t bank, uint8_t number) {
  SysExBytes m = Header(SXF_WRITE_REQUEST, channel);
  // The fixed zero stands where the object dump request carries the high index part, so only
  // numbers 0 to 127 can be addressed; 128 would wrap to 0.
  m.insert(m.end(), {static_cast<uint8_t>(kind & 0x7F), static_cast<uint8_t>(bank & 0x7F), 0x00,
                     static_cast<uint8_t>(number & 0x7F), kSysExEnd});
  return m;
}

SysExBytes MakeModeChange(uint8_t channel, uint8_t mode) {
  SysExBytes m = Header(SXF_MODE_CHANGE, channel);
  m.insert(m.end(), {static_cast<uint8_t>(mode & 0x7F), kSysExEnd});
  return m;
}

// A parameter change ends with its value in five 7-bit groups and the end byte.
static void AppendValueAndEnd(SysExBytes& m, int32_t value) {
  uint8_t g[5];
  // The five groups land at offsets 12 to 16 of a plain or drum-kit parameter change and at 14 to
  // 18 of an arpeggio one, which is where the decoders read them.
  Pack35Bit(value, g);
  m.insert(m.end(), g, g + 5);
  m.push_back(kSysExEnd);
}

SysExBytes MakeParamChange(uint8_t channel, uint8_t section, uint16_t number, int32_t value) {
  SysExBytes m = Header(SXF_PARAM_CHANGE, channel);
  // The 16-bit number travels in four bytes: bit 15, bits 14 to 8, bit 7, bits 6 to 0. Number
  // 0x2381 goes out as 00 23 01 01.
  m.insert(m.end(), {static_cast<uint8_t>(section & 0x7F), static_cast<uint8_t>((number >> 15) & 1),
                     static_cast<uint8_t>((number >> 8) & 0x7F), static_cast<uint8_t>((number >> 7) & 1),
                     static_cast<uint8_t>(number & 0x7F)});
  AppendValueAndEnd(m, value);
  return m;
}

SysExBytes MakeDrumKitParamChange(uint8_t channel, int kit, int key, int parameter, int32_t value) {
  SysExBytes m = Header(SXF_DRUMKIT_PARAM_CHANGE, channel);
  const bool high = kit >= 32;
  // Kits from 32 on are counted in groups of 16 starting at bank byte 0x40. Kit 47 gives (2 +
  // 0x3E) = 0x40 with index 15, and kit 48 gives 0x41 with index 0, the same split as
  // DrumKitAddress.
  const uint8_t bankByte = high ? static_cast<uint8_t>(((kit >> 4) + 0x3E) & 0x7F) : 0;
  const uint8_t index = static_cast<uint8_t>(high ? (kit & 0x0F) : (kit & 0x1F));
  m.insert(m.end(), {static_cast<uint8_t>(key & 0x7F), bankByte, index, static_cast<uint8_t>((parameter >> 7) & 0x7F),
                     static_cast<uint8_t>(parameter & 0x7F)});
  AppendValueAndEnd(m, value);
  return m;
}

SysExBytes MakeArpPatternParamChange(uint8_t channel, int pattern, int parameter, int step, int32_t value,
                                     uint8_t extra) {
  SysExBytes m = Header(SXF_ARPPAT_PARAM_CHANGE, channel);
  const uint8_t stepByte = static_cast<uint8_t>(step & 0x7F);
  // The step has two slots and the parameter picks which is filled: parameters 6 to 21 use the
  // first, parameter 5 the second, and for others both are zero. The pattern is split into two
  // 7-bit parts, so pattern 200 becomes 01 48.
  m.insert(m.end(), {static_cast<uint8_t>(extra & 0x7F), static_cast<uint8_t>((pattern >> 7) & 0x7F),
                     static_cast<uint8_t>(pattern & 0x7F),
                     static_cast<uint8_t>(parameter >= 6 && parameter <= 21 ? stepByte : 0),
                     static_cast<uint8_t>(parameter == 5 ? stepByte : 0), static_cast<uint8_t>((parameter >> 7) & 0x7F),
                     static_cast<uint8_t>(parameter & 0x7F)});
  AppendValueAndEnd(m, value);
  return m;
}

// In the MIDI standard the device byte 0x7F addresses all devices, so the inquiry works before the
// channel is known.
SysExBytes MakeDeviceInquiry() { return SysExBytes{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}; }
SysExBytes MakeGMSystemOn() { return SysExBytes{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}; }

// The 14-bit volume goes out low part first, so 8192 becomes 00 40. The device byte keeps seven
// bits of the channel, not just a nibble.
SysExBytes MakeMasterVolume(uint8_t channel, int value) {
  return SysExBytes{0xF0,
                    0x7F,
                    static_cast<uint8_t>(channel & 0x7F),
                    0x04,
                    0x01,
                    static_cast<uint8_t>(value & 0x7F),
                    static_cast<uint8_t>((value >> 7) & 0x7F),
                    0xF7};
}

bool DecodeParamChange(const uint8_t* m, size_t length, ParamChangeMsg* out) {
  // Seven header bytes, five field bytes and five value bytes make 17 without the F7. A shorter
  // message leaves out untouched.
  if (length < 17) return false;
  out->section = m[7];
  out->number = static_cast<uint16_t>(((m[8] & 1) << 15) | ((m[9] & 0x7F) << 8) | ((m[10] & 1) << 7) | (m[11] & 0x7F));
  out->value = Unpack35Bit(m + 12);
  return true;
}

bool DecodeDrumKitParamChange(const uint8_t* m, size_t length, DrumKitParamChangeMsg* out) {
  if (length < 17) return false;
  const uint8_t bank = m[8] & 0x7F;
  // Reverses the kit split of MakeDrumKitParamChange: bank byte 0x40 with index 15 gives (2 << 4)
  // | 15 = 47, while a bank byte without bit 6 uses the index alone, 0 to 31.
  out->kit = (bank & 0x40) ? (((bank - 0x3E) << 4) | (m[9] & 0x0F)) : (m[9] & 0x1F);
  out->key = m[7] & 0x7F;
  out->parameter = ((m[10] & 0x7F) << 7) | (m[11] & 0x7F);
  out->value = Unpack35Bit(m + 12);
  return true;
}

bool DecodeArpPatternParamChange(const uint8_t* m, size_t length, ArpPatternParamChangeMsg* out) {
  if (length < 19) return false;
  out->pattern = ((m[8] & 0x7F) << 7) | (m[9] & 0x7F);
  out->parameter = m[13] & 0x7F;
  // Reads the step from the slot that MakeArpPatternParamChange fills for this parameter, so the
  // parameter has to be decoded first.
  out->step = out->parameter == 5 ? (m[11] & 0x7F) : (out->parameter >= 6 && out->parameter <= 21 ? (m[10] & 0x7F) : 0);
  out->value = Unpack35Bit(m + 14);
  out->extra = m[7];
  return true;
}

ObjectAddress ProgramAddress(int bank, int program) {
  return {static_cast<uint8_t>(bank & 0x7F), 0, static_cast<uint8_t>(program & 0x7F)};
}

uint8_t CombiBankByte(int bank) { return static_cast<uint8_t>((bank >= 7 ? bank + 57 : bank) & 0x7F); }

// Inverse of CombiBankByte: 0x40 is 64 - 57 = bank 7, and bytes below 0x40 are the bank itself.
int CombiBankFromByte(uint8_t byte) {
  const int b = byte & 0x7F;
  return (b & 0x40) ? b - 57 : b;
}

ObjectAddress CombiAddress(int bank, int combi) { return {CombiBankByte(bank), 0, static_cast<uint8_t>(combi & 0x7F)}; }

ObjectAddress SongAddress(int song) {
  // Only eight bits of the song survive: song 200 gives high 1 and low 72, and 256 would wrap to
  // song 0.
  return {0, static_cast<uint8_t>((song >> 7) & 1), static_cast<uint8_t>(song & 0x7F)};
}

ObjectAddress DrumKitAddress(int kit) {
  if (kit >= 32)
    return {static_cast<uint8_t>((0x40 + (kit - 32) / 16) & 0x7F), 0, static_cast<uint8_t>((kit - 32) & 0x0F)};
  return {0, 0, static_cast<uint8_t>(kit & 0x7F)};
}

ObjectAddress ArpPatternAddress(int pattern) {
  // Pattern 1027 gives high 8 and low 3, since 8 * 128 + 3 = 1027.
  return {0, static_cast<uint8_t>((pattern >> 7) & 0x7F), static_cast<uint8_t>(pattern & 0x7F)};
}

bool IsOwnMessage(const uint8_t* m, size_t length, uint8_t channel) {
  return length >= kHeaderLength && m[0] == kSysExStart && m[1] == kMakerId && m[2] == (0x30 | (channel & 0x0F)) &&
         m[3] == kModelId[0] && m[4] == kModelId[1] && m[5] == kModelId[2];
}

bool MatchReplyPattern(const SysExBytes& pattern, const uint8_t* bytes, size_t length) {
  // The size check also keeps the loop inside the message. Bytes beyond the end of the template
  // are not compared, so a template matches as a prefix.
  if (pattern.empty() || pattern.size() > length) return false;
  for (size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != 0xFF && pattern[i] != bytes[i]) return false;
  return true;
}

std::string ModeName(int mode) {
  // Mode 5 has no name here and comes out as "0x05".
  switch (mode) {
    case 0:
      return "COMBIPLAY";
    case 1:
      return "COMBIEDIT";
    case 2:
      return "PROGPLAY";
    case 3:
      return "PROGEDIT";
    case 4:
      return "MULTI";
    case 6:
      return "GLOBAL";
    default: {
      char text[16];
      std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(mode & 0xFF));
      return text;
    }
  }
}

}  // namespace N58237
