#pragma once
// Parameter rows: the 64-byte description of one editable value of the synthesizer (where it lives
// in a record, how its bits are laid out, its range, how it is shown), the static table descriptor,
// the enumerations stored in rows and the parameter identifier families.
//
// Thread contract: plain data. Static tables are immutable and may be read from any thread.
#include <cstdint>

namespace N58237 {

class IAccessor;
class IStringConverter;

// The synthesizer model (variant) the editor talks to. Only the low 8 bits are significant: pool
// keys and model-specific value formats compare the model id as an 8-bit value.
using PMID = int;

// A parameter identifier: a row id plus the section's id base (sub-section in bits 8-15). Compared
// as a signed number, so the families with bit 31 set are negative.
using ParamID = int32_t;

// What kind of value a row is (ParamInfo::type). Decides the converter the converter pool makes.
enum ParamType : uint32_t {
  PT_LABEL = 0,        // a caption only; "\n" as its name starts the next effect-page column
  PT_SUBLABEL = 1,     // a caption in a second text style
  PT_WIDELABEL = 2,    // a caption two columns wide
  PT_BOX = 3,          // a layout box: minValue = width in columns, maxValue = rows, flags = style
  PT_STRING = 4,       // a fixed-width text field
  PT_NUMBER = 5,       // a number shown through the value format (knob)
  PT_LIST = 6,         // a choice from a list
  PT_LONGLIST = 7,     // a choice from a long list
  PT_SWITCH = 8,       // an on/off or few-way switch
  PT_NUMBERBAR = 9,    // a number drawn as a horizontal value bar
  PT_NUMBERFIELD = 10  // a number in a small text field
};

constexpr bool IsNumericType(uint32_t type) {
  return type == PT_NUMBER || type == PT_NUMBERBAR || type == PT_NUMBERFIELD;
}
constexpr bool IsListType(uint32_t type) { return type == PT_LIST || type == PT_LONGLIST || type == PT_SWITCH; }
// Types 5-10: rows that carry a number (numeric and list rows).
constexpr bool IsValueType(uint32_t type) { return type >= PT_NUMBER && type <= PT_NUMBERFIELD; }

// How a value is stored (ParamInfo::kind). The accessor pool makes one accessor class per kind.
enum AccessorKind : uint32_t {
  AK_NONE = 0,                              // no stored value
  AK_STR16 = 1,                             // 16-byte text, space padded
  AK_UBF8 = 2,                              // unsigned bit field in 1 byte
  AK_CMBSTS = 3,                            // 1-byte field whose code 2 is skipped
  AK_SBF8 = 4,                              // signed bit field in 1 byte
  AK_UBF8TADJPCM = 5,                       // 1-byte tone-adjust sample-bank code
  AK_UBF8OSCMODE = 6,                       // 1-byte oscillator mode code
  AK_UBF8FXBUS1 = 7,                        // 1-byte bus code, Off stored as 7
  AK_UBF8FXBUS2 = 8,                        // 1-byte bus code, Off stored as 12
  AK_UBF8FXBUS3 = 9,                        // 1-byte bus code, Off stored as 13
  AK_UBF8FOOTSW = 10,                       // 1-byte foot-switch assignment code
  AK_UBF8FOOTPEDAL = 11,                    // 1-byte foot-pedal assignment code
  AK_UBF8CLKSRC = 12,                       // 1-byte clock-source code
  AK_U8EXBANK_MS = 13,                      // 1-byte multisample bank selector
  AK_U8EXBANK_DS = 14,                      // 1-byte drum-sample bank selector
  AK_SI16EXBANKFORTONEADJUST = 15,          // signed 16-bit LE bank selector of tone adjust
  AK_U16EXBANKSAMPLENUM_MS = 16,            // 16-bit LE multisample number
  AK_U16EXBANKSAMPLENUM_DS = 17,            // 16-bit LE drum-sample number
  AK_S16EXBANKSAMPLENUMFORTONEADJUST = 18,  // signed 16-bit LE sample number of tone adjust
  AK_U16EXBANKSAMPLENUMWITHDKIT = 19,       // 16-bit LE sample or drum-kit number
  AK_UBF16B = 20,                           // unsigned bit field in 2 bytes BE
  AK_SBF16B = 21,                           // signed bit field in 2 bytes BE
  AK_UBF24 = 22,                            // unsigned bit field in 3 bytes BE
  AK_BNKPGM = 23,                           // 14-bit number in two 7-bit bytes
  AK_UBF16L = 24,                           // unsigned bit field in 2 bytes LE
  AK_SBF16L = 25,                           // signed bit field in 2 bytes LE
  AK_UBF24L = 26,                           // unsigned bit field in 3 bytes LE
  AK_SBF24L = 27,                           // signed bit field in 3 bytes LE
  AK_STR24 = 28,                            // 24-byte text, space padded
  AK_STRVZ32 = 29,                          // 32-byte text, NUL padded
  AK_STRV256 = 30,                          // 256-byte text, space padded
  AK_COUNT = 31
};

constexpr bool IsStringKind(uint32_t kind) {
  return kind == AK_STR16 || kind == AK_STR24 || kind == AK_STRVZ32 || kind == AK_STRV256;
}

// The number of record bytes a value of this kind occupies from ParamInfo::offset; 0 for AK_NONE
// and unknown kinds. The one place that knows the storage width of every kind.
constexpr uint32_t AccessorKindBytes(uint32_t kind) {
  switch (kind) {
    case AK_STR16:
      return 16;
    case AK_STR24:
      return 24;
    case AK_STRVZ32:
      return 32;
    case AK_STRV256:
      return 256;
    case AK_UBF8:
    case AK_CMBSTS:
    case AK_SBF8:
    case AK_UBF8TADJPCM:
    case AK_UBF8OSCMODE:
    case AK_UBF8FXBUS1:
    case AK_UBF8FXBUS2:
    case AK_UBF8FXBUS3:
    case AK_UBF8FOOTSW:
    case AK_UBF8FOOTPEDAL:
    case AK_UBF8CLKSRC:
    case AK_U8EXBANK_MS:
    case AK_U8EXBANK_DS:
      return 1;
    case AK_SI16EXBANKFORTONEADJUST:
    case AK_U16EXBANKSAMPLENUM_MS:
    case AK_U16EXBANKSAMPLENUM_DS:
    case AK_S16EXBANKSAMPLENUMFORTONEADJUST:
    case AK_U16EXBANKSAMPLENUMWITHDKIT:
    case AK_UBF16B:
    case AK_SBF16B:
    case AK_BNKPGM:
    case AK_UBF16L:
    case AK_SBF16L:
      return 2;
    case AK_UBF24:
    case AK_UBF24L:
    case AK_SBF24L:
      return 3;
    default:
      return 0;
  }
}

// The width in bits within which a numeric field's start and end bits must lie (8, 16 or 24).
// Text kinds and AK_NONE have no bit field (0).
constexpr uint32_t AccessorKindBits(uint32_t kind) { return IsStringKind(kind) ? 0 : AccessorKindBytes(kind) * 8; }

// ParamInfo::flags.
enum ParamFlags : uint32_t {
  PF_NONE = 0,
  PF_PROTECTED = 0x0003,          // either bit: the row refuses writes unless forced
  PF_PROTECTED_LOW = 0x0001,      // the bit resolving sets on caption rows
  PF_HIDDEN = 0x0004,             // the page hides the control
  PF_INIT_FROM_DEFAULT = 0x00F0,  // any of these bits: the init value is the default
  PF_SECTION_VALUE = 0x0010,      // the value lives in the section object, not the record
  PF_DRUMKEY = 0x0020,            // a per-key drum-kit row pointed at the kit's editor data
  PF_NUMERIC_ENTRY = 0x0100,      // typed text is first read as a decimal integer
  PF_ENTRY_PLUS_ONE = 0x0200,     // with PF_NUMERIC_ENTRY: the typed number is increased by one
  PF_ARP_AB_SELECT = 0x0400,      // marks the arpeggio pattern's A/B selector row; tested nowhere
  PF_PROGRAM_SELECT = 0x0800,     // marks program-select rows of timbres and tracks; tested nowhere
  PF_WIRE_BUS1 = 0x1000,          // bus row sent and received with AK_UBF8FXBUS1 coding
  PF_WIRE_BUS2 = 0x2000,          // ... with AK_UBF8FXBUS2 coding
  PF_WIRE_BUS3 = 0x4000           // ... with AK_UBF8FXBUS3 coding
};

// One parameter row: six pointers, nine 32-bit integers and two 16-bit bit numbers, 64 bytes in
// the 32-bit product. Static tables hold null in accessor, converter and buffer; the run-time
// table (CParamTable) fills accessor and converter in the rows it hands out, a section fills
// buffer in its copies of them. Byte layouts are never derived from this struct (its size differs
// in 64-bit builds).
struct ParamInfo {
  const char* name;             // label text, never null (" " where the page layout labels it)
  const char* unit;             // unit text shown beside the value ("" for none)
  int32_t id;                   // section-local id; -1 = not addressable
  uint32_t type;                // ParamType
  uint32_t kind;                // AccessorKind
  uint32_t offset;              // byte position of the value's first byte in the record
  uint16_t startBit;            // lowest bit of the field (after the kind's byte order)
  uint16_t endBit;              // highest bit of the field, inclusive
  int32_t defaultValue;         // logical default
  int32_t minValue;             // lowest logical value
  int32_t maxValue;             // highest logical value
  int32_t initValue;            // 0 in static tables; the init-record value at run time
  uint32_t flags;               // ParamFlags (box style number in PT_BOX rows)
  const char* format;           // value-format text ("" for none)
  IAccessor* accessor;          // set when the run-time table resolves the row
  IStringConverter* converter;  // set with the accessor
  uint8_t* buffer;              // the record the value lives in; set by the section
};

#if INTPTR_MAX == INT32_MAX
static_assert(sizeof(ParamInfo) == 64, "a parameter row is 64 bytes in the 32-bit product");
#endif

// A static parameter table: its first row and its row count. Its address is its identity (the
// table pool keys on it).
struct ParamTableDesc {
  const ParamInfo* rows;
  uint32_t count;
};

// True when a row takes part in the id map: it has an id, is not a caption and has storage.
constexpr bool IsAddressableRow(const ParamInfo& row) {
  return row.id != -1 && row.type != PT_LABEL && row.kind != AK_NONE;
}
constexpr bool IsProtectedRow(const ParamInfo& row) { return (row.flags & PF_PROTECTED) != 0; }

// Bus rows whose instrument code differs from the logical value (flags exactly PF_WIRE_BUS1, 2 or
// 3): the code a parameter change sends for a logical value, and the logical value of a received
// code. Any other flags word leaves the value as it is.
constexpr int WireEncodeBus(uint32_t flags, int value) {
  switch (flags) {
    case PF_WIRE_BUS1:
      return value != 0 ? 7 : 0;
    case PF_WIRE_BUS2:
      return value > 5 ? 12 : value;
    case PF_WIRE_BUS3:
      return value > 6 ? 13 : value;
    default:
      return value;
  }
}
constexpr int WireDecodeBus(uint32_t flags, int value) {
  switch (flags) {
    case PF_WIRE_BUS1:
      return value != 0 ? 1 : 0;
    case PF_WIRE_BUS2:
      return value > 5 ? 6 : value;
    case PF_WIRE_BUS3:
      return value > 6 ? 7 : value;
    default:
      return value;
  }
}

// The parameter identifier families. Within a section the low byte is the parameter of a page and
// bits 8-15 select a sub-section; sections with sub-sections give each a multiple of 0x100.
constexpr ParamID MakeParamID(uint32_t bits) { return static_cast<ParamID>(bits); }
constexpr int ParamIdSubSection(ParamID id) { return (static_cast<uint32_t>(id) >> 8) & 0xFF; }
constexpr int ParamIdInPage(ParamID id) { return static_cast<uint32_t>(id) & 0xFF; }

constexpr ParamID PID_SOUND_FIRST = 0x0000;  // sound records, effect slots, timbres ...
constexpr ParamID PID_SOUND_LAST = 0x72A9;
constexpr ParamID PID_ARP_TEMPO_FIRST = 0x7300;  // arpeggiator and tempo of the global area
constexpr ParamID PID_ARP_TEMPO_LAST = 0x7314;
constexpr ParamID PID_REALTIME_FIRST = 0x8000;  // real-time control page and knobs 1-8
constexpr ParamID PID_REALTIME_LAST = 0x8008;
constexpr ParamID PID_GLOBAL_SETUP = MakeParamID(0x80000000u);    // 0x80000100-0x80001601
constexpr ParamID PID_EDITOR_SETUP = MakeParamID(0x80008000u);    // 0x80008100-0x8000B200
constexpr ParamID PID_USER_SCALE = MakeParamID(0x81000000u);      // 0x81000000-0x81000183
constexpr ParamID PID_CATEGORY_SET = MakeParamID(0x88000000u);    // category-name set selector
constexpr ParamID PID_CATEGORY_NAME = MakeParamID(0x90000000u);   // 0x90000000-0x900001AF
constexpr ParamID PID_HILEVEL = MakeParamID(0x91000000u);         // 0x91000000-0x9100404F
constexpr ParamID PID_HILEVEL_PRESET = MakeParamID(0x98000000u);  // 0x98000000-0x98000044
constexpr ParamID PID_AUTOMATION = MakeParamID(0xA0000000u);      // 0xA0000000-0xA000000F
constexpr ParamID PID_RECORD = MakeParamID(0xFFFF0000u);          // 0xFFFF0000-0xFFFF0014
constexpr ParamID PID_RECORD_NAME = PID_RECORD;                   // the record's 24-character name

}  // namespace N58237
