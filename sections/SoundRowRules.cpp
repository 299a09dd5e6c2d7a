#include "sections/SoundRowRules.h"

#include "model/StringConverter.h"

namespace N58237 {

namespace {
constexpr uint32_t kHidden = 0x2 | PF_HIDDEN;
constexpr uint32_t kGone = PF_PROTECTED | PF_HIDDEN;
}  // namespace

bool ApplyControlRowRules(int id, int base, const RowValueFn& reads, ParamInfo* out) {
  switch (id - base) {
    case 0x02:
      if (reads(base + 0x01) == 0) out->flags |= PF_PROTECTED;
      return true;
    case 0x04:
    case 0x05:
    case 0x07:
      if (reads(base + 0x06) == 0) out->flags |= PF_PROTECTED;
      return true;
    default:
      return false;
  }
}

bool ApplyArpRowRules(int id, int base, const RowValueFn& stored, IStringConverter* patterns, ParamInfo* out) {
  switch (id - base) {
    case 0x00:
      out->type = PT_LIST;
      out->converter = patterns;
      out->minValue = patterns->GetRange().min;
      out->maxValue = patterns->GetRange().max;
      return true;
    case 0x03:
      out->maxValue = stored(base) > 4 ? 101 : 100;
      return true;
    case 0x04:
      out->maxValue = stored(base) > 4 ? 129 : 128;
      return true;
    case 0x0A:
    case 0x0C:
      out->minValue = stored(id + 1);
      return true;
    case 0x0B:
    case 0x0D:
      out->maxValue = stored(id - 1);
      return true;
    default:
      return false;
  }
}

bool ApplyDrumTrackRowRules(int id, int base, const RowValueFn& reads, const RowValueFn& stored,
                            IStringConverter* presetPatterns, ParamInfo* out) {
  switch (id - base) {
    case 0x01:
      if (reads(base) == 0) {
        out->type = PT_LIST;
        out->converter = presetPatterns;
        out->minValue = presetPatterns->GetRange().min;
        out->maxValue = 605;
      }
      return true;
    case 0x03:
      if (stored(base + 0x02) == 0) out->flags |= PF_PROTECTED;
      return true;
    case 0x05:
    case 0x07:
      if (stored(base + 0x02) == 0) out->flags |= PF_PROTECTED;
      out->maxValue = stored(id + 1);
      return true;
    case 0x06:
    case 0x08:
      if (stored(base + 0x02) == 0) out->flags |= PF_PROTECTED;
      out->minValue = stored(id - 1);
      return true;
    default:
      return false;
  }
}

bool ApplyMasterFxRowRules(int id, int base, const RowTestFn& isDouble, ParamInfo* out) {
  switch (id - base) {
    case 0x01:
      if (isDouble(base)) out->flags |= kHidden;
      out->maxValue = 171;
      return true;
    case 0x03:
      if (isDouble(base)) out->flags |= kHidden;
      return true;
    case 0x05:
      if (isDouble(base)) out->flags |= kGone;
      return true;
    case 0x06:
    case 0x07:
    case 0x08:
    case 0x0A:
      if (isDouble(base)) out->flags |= PF_PROTECTED;
      return true;
    default:
      return false;
  }
}

int RowValueToWire(const ParamInfo& row, int value, int chainBase) {
  if (row.id >= chainBase && row.id <= chainBase + 2) return value - (2 + (row.id - chainBase));
  return WireEncodeBus(row.flags, value);
}

int WireToRowValue(const ParamInfo& row, int value, int chainBase) {
  if (row.id >= chainBase && row.id <= chainBase + 2) value += 2 + (row.id - chainBase);
  return WireDecodeBus(row.flags, value);
}

}  // namespace N58237
