#include "gui/pages/CombiMultiRules.h"

namespace N58237 {

int ModeOfSectionKind(int kind) {
  if (kind == 0 || kind == 1) return int(CMMode::kCombi);
  if (kind == 4) return int(CMMode::kMulti);
  return -1;
}

int ColumnChannelId(int sectionKind, int t) {
  constexpr int kChannel = 0x04;  // the column's MIDI channel row
  if (t < 0 || t >= kTimbreCount) return -1;
  const int mode = ModeOfSectionKind(sectionKind);
  if (mode < 0) return -1;
  return ColumnSection(CMMode(mode), t) + kChannel;
}

int LampSectionMode(const LampContext& context) {
  if (!context.pageVisible || context.soundModeGroup == 2) return -1;
  if (context.synthMode == 0 || context.synthMode == 1) return 0;
  if (context.synthMode == 4) return 4;
  return -1;
}

bool LampLights(const LampContext& context, uint8_t status, int channel) {
  const int sectionMode = LampSectionMode(context);
  if (sectionMode < 0 || (status & 0xF0) != 0x90) return false;
  const int noteChannel = status & 0x0F;
  if (channel == noteChannel) return true;
  return sectionMode == 0 && channel == 16 && noteChannel == (context.globalChannel & 0x0F);
}

}  // namespace N58237
