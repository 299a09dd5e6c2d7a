#include "tests/support/SimulatedProgramRule.h"

#include "link/SysExProtocol.h"
#include "model/Section.h"
#include "sections/ProgramRecord.h"
#include "teska_tables/Tables.h"

namespace N58237 {
namespace {

const ParamInfo* FindRow(const ParamTableDesc& table, int id) {
  const ParamInfo* found = nullptr;
  for (uint32_t i = 0; i < table.count; ++i) {
    const ParamInfo& row = table.rows[i];
    if (row.id == id && row.type != PT_LABEL && row.kind != AK_NONE) found = &row;
  }
  return found;
}

// One- and two-byte little-endian fields; the rest (texts, 7-bit pairs, big-endian) are not
// stored by this rule.
int FieldBytes(uint32_t kind) {
  switch (kind) {
    case AK_SBF16L:
    case AK_UBF16L:
    case AK_U16EXBANKSAMPLENUM_MS:
    case AK_U16EXBANKSAMPLENUM_DS:
    case AK_U16EXBANKSAMPLENUMWITHDKIT:
      return 2;
    case AK_STR16:
    case AK_STR24:
    case AK_STRVZ32:
    case AK_STRV256:
    case AK_BNKPGM:
    case AK_UBF16B:
    case AK_SBF16B:
    case AK_UBF24:
    case AK_UBF24L:
    case AK_SBF24L:
    case AK_SI16EXBANKFORTONEADJUST:
    case AK_S16EXBANKSAMPLENUMFORTONEADJUST:
      return 0;
    default:
      return 1;
  }
}

void Store(uint8_t* record, size_t size, const ParamInfo& row, int32_t value) {
  if (row.flags & PF_SECTION_VALUE || row.flags & PF_DRUMKEY) return;  // not kept in the record
  int bytes = FieldBytes(row.kind);
  if (bytes == 0 || row.offset + static_cast<size_t>(bytes) > size || row.endBit >= bytes * 8u) return;
  uint32_t field = record[row.offset] | (bytes == 2 ? record[row.offset + 1] << 8 : 0);
  uint32_t width = row.endBit - row.startBit + 1u;
  uint32_t mask = (width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1u) << row.startBit;
  field = (field & ~mask) | ((static_cast<uint32_t>(value) << row.startBit) & mask);
  record[row.offset] = static_cast<uint8_t>(field);
  if (bytes == 2) record[row.offset + 1] = static_cast<uint8_t>(field >> 8);
}

// The Multi part's two song values that the instrument keeps in the current song's control data:
// the current track (the control value, low 4 bits of byte 1) and the tempo (bytes 4-5).
constexpr int kSongCtrlValueParam = 0x3B00;
constexpr int kSongTempoParam = 0x3B01;
constexpr size_t kSongCtrlValueByte = 1;
constexpr size_t kSongTempoByte = 4;

// A drum kit's bus code: the wire says Off as 12, the kit keeps 6.
int KitBusCode(const ParamInfo& row, int32_t value) { return row.flags == PF_WIRE_BUS2 && value > 5 ? 6 : value; }

// A key's eight layers each take 20 parameter numbers from 13: the switch, the sample bank, the
// sample number, the start offset, and so on.
constexpr int kFirstLayerParam = 13, kLayerParams = 20, kLayers = 8;
constexpr int kLayerBank = 1, kLayerSample = 2, kLayerStartOffset = 3;
// The place of a parameter within its layer, or -1 for a key-wide parameter.
int LayerPlace(int parameter) {
  const int n = parameter - kFirstLayerParam;
  return n >= 0 && n < kLayers * kLayerParams ? n % kLayerParams : -1;
}

}  // namespace

CSimulatedTeska::ParamRule ProgramTableParamRule() {
  return [](CSimulatedTeska& teska, uint8_t function, int section, int parameter, int32_t value) {
    if (function != SXF_PARAM_CHANGE) return;
    uint8_t* program = teska.CurrentProgram();
    if (section == PC_PROGPLAY) {
      if (const ParamInfo* row = FindRow(ProgPlayTable, parameter)) Store(program, kProgramRecordSize, *row, value);
    } else if (section == PC_PROGEDIT) {
      if (const ParamInfo* row = FindRow(ProgOSCTable, parameter))
        Store(program + kProgOSCOffset, kProgOSCSize, *row, value);
    }
  };
}

CSimulatedTeska::ParamRule InstrumentParamRule() {
  CSimulatedTeska::ParamRule programs = ProgramTableParamRule();
  return [programs](CSimulatedTeska& teska, uint8_t function, int section, int parameter, int32_t value) {
    if (function == SXF_PARAM_CHANGE && section == PC_MULTI) {
      uint8_t* ctrl = teska.SongCtrl(teska.CurrentSong());
      if (parameter == kSongCtrlValueParam) {
        ctrl[kSongCtrlValueByte] = static_cast<uint8_t>((ctrl[kSongCtrlValueByte] & 0xF0) | (value & 0x0F));
      } else if (parameter == kSongTempoParam) {
        ctrl[kSongTempoByte] = static_cast<uint8_t>(value);
        ctrl[kSongTempoByte + 1] = static_cast<uint8_t>(value >> 8);
      }
      return;
    }
    if (function == SXF_DRUMKIT_PARAM_CHANGE) {
      // The section word carries kit x 128 + key; the row id is key << 8 | parameter.
      const int kit = section / 128, key = section % 128;
      if (kit >= CSimulatedTeska::kDrumKits) return;
      const ParamInfo* row = FindRow(DrumKitTable, key << 8 | parameter);
      if (row == nullptr) return;
      Store(teska.DrumKit(kit), CSimulatedTeska::kDrumKitSize, *row, KitBusCode(*row, value));
      // Another sample (or sample bank) plays from its start: the layer's start offset goes.
      const int place = LayerPlace(parameter);
      if (place == kLayerBank || place == kLayerSample) {
        const int startOffset = parameter - place + kLayerStartOffset;
        if (const ParamInfo* offset = FindRow(DrumKitTable, key << 8 | startOffset))
          Store(teska.DrumKit(kit), CSimulatedTeska::kDrumKitSize, *offset, 0);
      }
      return;
    }
    if (function == SXF_ARPPAT_PARAM_CHANGE) {
      // The section word is the user pattern, the parameter word the step (or tone) << 8 | the
      // parameter: the pattern row's id. The A/B selector names an arpeggiator, not a pattern byte.
      if (section >= CSimulatedTeska::kArpPatterns) return;
      const ParamInfo* row = FindRow(ArpPatternTable, parameter);
      if (row != nullptr && (row->flags & PF_ARP_AB_SELECT) == 0) {
        Store(teska.ArpPattern(section), CSimulatedTeska::kArpPatternSize, *row, value);
      }
      return;
    }
    programs(teska, function, section, parameter, value);
  };
}

void ClearDrumKitStartOffsets(CSimulatedTeska& teska) {
  for (uint32_t i = 0; i < DrumKitTable.count; ++i) {
    const ParamInfo& row = DrumKitTable.rows[i];
    if (row.id < 0 || LayerPlace(row.id & 0xFF) != kLayerStartOffset) continue;
    for (int kit = 0; kit < CSimulatedTeska::kDrumKits; ++kit)
      Store(teska.DrumKit(kit), CSimulatedTeska::kDrumKitSize, row, 0);
  }
}

}  // namespace N58237
