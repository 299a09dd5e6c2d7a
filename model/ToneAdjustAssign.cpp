#include "model/ToneAdjustAssign.h"

namespace N58237 {

const ToneAdjustAssign ToneAdjustAssignTable[kToneAdjustAssignCount + 1] = {
    {31, 0x0009}, {32, 0x0008}, {33, 0x000A}, {34, 0x000B}, {36, 0x0001}, {45, 0x0C01}, {46, 0x0C05}, {47, 0x0605},
    {52, 0x0811}, {53, 0x0911}, {54, 0x0812}, {55, 0x0912}, {48, 0x0400}, {50, 0x0C0B}, {56, 0x0616}, {49, 0x0500},
    {51, 0x0C0C}, {57, 0x0618}, {65, 0x1C01}, {66, 0x1C05}, {67, 0x1605}, {72, 0x1811}, {73, 0x1911}, {74, 0x1812},
    {75, 0x1912}, {68, 0x1400}, {70, 0x1C0B}, {76, 0x1616}, {69, 0x1500}, {71, 0x1C0C}, {77, 0x1618}, {0, -1},
};

int GetToneAdjustSlotOffset(int slot) {
  if (slot < 0 || slot >= kToneAdjustSlotCount) return -1;
  return slot < 8 ? slot * 3 : 24 + (slot - 8) * 2;
}

int GetToneAdjustSlotIndex(int relativeId) {
  if (relativeId < 0 || relativeId >= 40) return -1;
  return relativeId < 24 ? relativeId / 3 : (relativeId - 24) / 2 + 8;
}

int GetToneAdjustTargetParam(int target, int /*oscMode*/) {
  for (const ToneAdjustAssign* e = ToneAdjustAssignTable; e->paramId != -1; ++e) {
    if (e->target == target) return e->paramId;
  }
  return -1;
}

int GetToneAdjustTargetCode(int paramId, int /*oscMode*/) {
  for (const ToneAdjustAssign* e = ToneAdjustAssignTable; e->paramId != -1; ++e) {
    if (e->paramId == paramId) return e->target;
  }
  return 0;
}

ToneAdjustKind ToneAdjustKindOf(int target) {
  switch (target) {
    case 0:
    case 19:
      return TAK_NONE;
    case 25:
    case 29:
    case 31:
    case 32:
    case 33:
    case 34:
    case 36:
    case 37:
    case 40:
    case 41:
    case 60:
    case 61:
      return TAK_ABS;
    case 42:
    case 43:
    case 62:
    case 63:
      return TAK_META;
    default:
      break;
  }
  if ((target >= 44 && target <= 57) || target >= 64) return TAK_ABS;
  // 1-18, 20-24, 26-28, 30, 35, 38, 39, 58, 59; a negative code adjusts nothing.
  return target > 0 ? TAK_REL : TAK_NONE;
}

ToneAdjustControlType GetToneAdjustControlType(int target) {
  switch (target) {
    case 0:
    case 19:
      return TACT_EDIT;
    case 25:
    case 29:
    case 31:
    case 32:
    case 34:
    case 36:
    case 37:
      return TACT_DROPDOWN;
    default:
      break;
  }
  if (target < 38) return TACT_VALUEBAR;
  // Codes from 38 on repeat one pattern every twenty codes.
  switch ((target - 38) % 20) {
    case 2:
    case 4:
    case 5:
      return TACT_SELECTOR;
    case 3:
    case 6:
    case 10:
    case 11:
      return TACT_DROPDOWN;
    default:
      return TACT_VALUEBAR;
  }
}

bool IsToneAdjustSlotParam(int mode, int paramId) {
  int first, last;
  switch (mode) {
    case 0:
      first = 0x1C00, last = 0x2BFF;
      break;
    case 2:
      first = 0x100, last = 0x1FF;
      break;
    case 4:
      first = 0x2B00, last = 0x3AFF;
      break;
    default:
      return false;
  }
  if (paramId < first || paramId > last) return false;
  int low = paramId & 0xFF;
  for (int slot = 0; slot < kToneAdjustSlotCount; ++slot) {
    if (GetToneAdjustSlotOffset(slot) == low) return true;
  }
  return false;
}

const char* GetToneAdjustKindName(ToneAdjustKind kind) {
  switch (kind) {
    case TAK_ABS:
      return "Abs";
    case TAK_REL:
      return "Rel";
    case TAK_META:
      return "Meta";
    default:
      return "------";
  }
}

}  // namespace N58237
