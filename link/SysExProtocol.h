#pragma once
// The wire format between the editor and the TESKA: the instrument's own SysEx messages
// (header F0 42 3n 00 01 15, a function byte, then the function's fields), the universal
// messages the link uses, the dump kinds with their sizes, object addressing and the
// parameter-change encoders and decoders. Pure functions and tables: any thread.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "link/SevenBit.h"
#include "link/interfaces/RemoteResult.h"
#include "link/interfaces/SynthMode.h"

namespace N58237 {

using SysExBytes = std::vector<uint8_t>;

constexpr uint8_t kSysExStart = 0xF0;
constexpr uint8_t kSysExEnd = 0xF7;
constexpr uint8_t kMakerId = 0x42;
constexpr uint8_t kModelId[3] = {0x00, 0x01, 0x15};
constexpr size_t kHeaderLength = kSysExHeaderBytes;           // F0 42 3n 00 01 15 function
constexpr size_t kObjectHeaderLength = kObjectHeaderBytes;    // ... kind bank idx-hi idx-lo format
constexpr size_t kCurrentHeaderLength = kCurrentHeaderBytes;  // ... kind format

enum SysExFunction : uint8_t {
  SXF_MODE_REQUEST = 0x12,
  SXF_RESULT_REPORT = 0x24,
  SXF_PARAM_CHANGE = 0x41,
  SXF_MODE_DATA = 0x42,
  SXF_MODE_CHANGE = 0x4E,
  SXF_DRUMKIT_PARAM_CHANGE = 0x53,
  SXF_ARPPAT_PARAM_CHANGE = 0x54,
  SXF_OBJECT_DUMP_REQUEST = 0x72,
  SXF_OBJECT_DUMP = 0x73,
  SXF_CURRENT_OBJECT_DUMP_REQUEST = 0x74,
  SXF_CURRENT_OBJECT_DUMP = 0x75,
  SXF_STORE_BANK_REQUEST = 0x76,
  SXF_WRITE_REQUEST = 0x77,
};

enum DumpKind : uint8_t {
  DK_PROGRAM = 0x00,
  DK_COMBI = 0x01,
  DK_SONG_TIMBRE = 0x02,
  DK_GLOBAL = 0x03,
  DK_DRUMKIT = 0x04,
  DK_SONG_CTRL = 0x08,
  DK_SONG_EVENT = 0x09,
  DK_PROGRAM_BANK = 0x0F,
  DK_COMBI_BANK = 0x11,
  DK_DRUMKIT_BANK = 0x12,
  DK_OPTION_PCM_INFO = 0x13,
  DK_PCM_BANK_LIST = 0x14,
  DK_SAMPLE_NAME_LIST = 0x15,
  DK_ARPPATTERN = 0x16,
  DK_ARPPATTERN_ALL = 0x17,
};

// Record sizes carried by the dumps (model/RecordSizes.h), with the bank payloads and the message
// sizes ObjectDumpMessageSize and CurrentDumpMessageSize.
constexpr size_t kProgramBytes = kProgramRecordBytes;
constexpr size_t kCombiBytes = kCombiRecordBytes;
constexpr size_t kSongTimbreBytes = kSongTimbreRecordBytes;
constexpr size_t kGlobalBytes = kGlobalRecordBytes;
constexpr size_t kDrumKitBytes = kDrumKitRecordBytes;
constexpr size_t kSongCtrlBytes = kSongCtrlRecordBytes;
constexpr size_t kArpPatternBytes = kArpPatternRecordBytes;
constexpr size_t kSongEventNominalSize = 30;
constexpr size_t kModeDataMessageSize = kSysExHeaderBytes + 5 + 1;  // header, five mode bytes, F7

// Bank bytes of the drum-kit dumps: INT (kits 0-31) and USER (kits 32-47).
constexpr uint8_t kDrumKitBankInt = 0x00;
constexpr uint8_t kDrumKitBankUser = 0x40;
// Bank byte of the PCM lists: 0x40 multisamples, 0x00 drum samples.
constexpr uint8_t kPCMListMultisamples = 0x40;
constexpr uint8_t kPCMListDrumSamples = 0x00;
// Format byte of the song and global dumps.
constexpr uint8_t kDumpFormatSong = 0x30;
// Reply kind of the program dumps, which the instrument sends under a kind of its own: any kind.
constexpr uint8_t kAnyReplyKind = 0xFF;

// One row of the dump-kind table. Sizes are -1 where the kind has none (no current dump, a
// variable payload, or a size the requester supplies).
struct DumpKindInfo {
  DumpKind kind;
  long payload;         // raw payload bytes
  long objectMessage;   // object dump message size
  long currentMessage;  // current object dump message size
  int format;           // format byte sent, -1 when the editor never sends the kind
};

// The row of a kind byte, or null for a kind the protocol does not have. For DK_DRUMKIT_BANK
// the row describes bank byte 0x00; use DrumKitBankPayload for the other bank.
const DumpKindInfo* FindDumpKind(uint8_t kind);
const DumpKindInfo* DumpKindTable(size_t* count);
// Payload of a drum-kit bank dump by its bank byte: 16 kits for 0x40, else 32.
constexpr size_t DrumKitBankPayload(uint8_t bankByte) {
  return bankByte == kDrumKitBankUser ? kDrumKitBank40Bytes : kDrumKitBank0Bytes;
}

// Builders. The channel is the global MIDI channel 0..15 (only its low nibble is used).
SysExBytes MakeBytes(std::initializer_list<uint8_t> bytes);
SysExBytes MakeBytes(const uint8_t* bytes, size_t length);
SysExBytes MakeSysExHeader(uint8_t function, uint8_t channel);
SysExBytes MakeSysExHeaderSub(uint8_t sub, uint8_t function, uint8_t channel);
SysExBytes MakeResultReportPattern(uint8_t code, uint8_t channel);

SysExBytes MakeModeRequest(uint8_t channel);
SysExBytes MakeCurrentDumpRequest(uint8_t channel, uint8_t kind);
SysExBytes MakeObjectDumpRequest(uint8_t channel, uint8_t kind, uint8_t bank, uint8_t idxHi, uint8_t idxLo);
// The 12-byte header of an object dump (ends with the format byte); payload and F7 follow.
SysExBytes MakeObjectDumpHeader(uint8_t channel, uint8_t kind, uint8_t bank, uint8_t idxHi, uint8_t idxLo,
                                uint8_t format);
// The 9-byte header of a current object dump.
SysExBytes MakeCurrentDumpHeader(uint8_t channel, uint8_t kind, uint8_t format);
SysExBytes MakeStoreBankRequest(uint8_t channel, uint8_t kind, uint8_t bank);
SysExBytes MakeWriteRequest(uint8_t channel, uint8_t kind, uint8_t bank, uint8_t number);
SysExBytes MakeModeChange(uint8_t channel, uint8_t mode);
SysExBytes MakeParamChange(uint8_t channel, uint8_t section, uint16_t number, int32_t value);
SysExBytes MakeDrumKitParamChange(uint8_t channel, int kit, int key, int parameter, int32_t value);
SysExBytes MakeArpPatternParamChange(uint8_t channel, int pattern, int parameter, int step, int32_t value,
                                     uint8_t extra);
SysExBytes MakeDeviceInquiry();
SysExBytes MakeGMSystemOn();
SysExBytes MakeMasterVolume(uint8_t channel, int value);
// A complete object dump (header, packed payload, F7), for small messages and test fixtures.
SysExBytes MakeObjectDump(uint8_t channel, uint8_t kind, uint8_t bank, uint8_t idxHi, uint8_t idxLo, uint8_t format,
                          const uint8_t* payload, size_t length);
SysExBytes MakeCurrentDump(uint8_t channel, uint8_t kind, uint8_t format, const uint8_t* payload, size_t length);

// Decoders of received messages; m points at F0, length excludes the F7. False when too short.
struct ParamChangeMsg {
  uint8_t section;
  uint16_t number;
  int32_t value;
};
struct DrumKitParamChangeMsg {
  int kit;
  int key;
  int parameter;
  int32_t value;
};
struct ArpPatternParamChangeMsg {
  int pattern;
  int parameter;
  int step;
  int32_t value;
  uint8_t extra;
};
bool DecodeParamChange(const uint8_t* m, size_t length, ParamChangeMsg* out);
bool DecodeDrumKitParamChange(const uint8_t* m, size_t length, DrumKitParamChangeMsg* out);
bool DecodeArpPatternParamChange(const uint8_t* m, size_t length, ArpPatternParamChangeMsg* out);

// Object addressing: bank byte, index high and low 7-bit parts.
struct ObjectAddress {
  uint8_t bank;
  uint8_t hi;
  uint8_t lo;
};
ObjectAddress ProgramAddress(int bank, int program);
// Combination banks from 7 on go out as bank + 57 (bank 7 is 0x40).
uint8_t CombiBankByte(int bank);
// A received combination bank byte: with bit 6 set it names bank byte - 57.
int CombiBankFromByte(uint8_t byte);
ObjectAddress CombiAddress(int bank, int combi);
ObjectAddress SongAddress(int song);
// Kits 0..31 live in bank byte 0x00; kit 32 and above in 0x40 + (kit - 32) / 16, index (kit - 32) & 0x0F.
ObjectAddress DrumKitAddress(int kit);
ObjectAddress ArpPatternAddress(int pattern);
// The bank number handed to the drum-kit dump callback: 1 for bank byte 0x40, else the byte.
inline int DrumKitBankFromByte(uint8_t byte) { return byte == 0x40 ? 1 : byte; }

// True when m (length without F7) starts with F0 42 (0x30 | channel) 00 01 15 and is at least
// the 7-byte header long.
bool IsOwnMessage(const uint8_t* m, size_t length, uint8_t channel);

// Template matching of replies: false for an empty template or one longer than the message;
// else true when every template byte equals the message byte or is 0xFF.
bool MatchReplyPattern(const SysExBytes& pattern, const uint8_t* bytes, size_t length);

// The text of a synthesizer mode ("COMBIPLAY" .. "GLOBAL", else "0x%02X").
std::string ModeName(int mode);

}  // namespace N58237
