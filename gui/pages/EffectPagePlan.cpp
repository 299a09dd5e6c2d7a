/*
 * Turns an effect's parameter rows into a list of positioned items, and does the id arithmetic for
 * effect slots and tone-adjust blocks. The planner walks the rows once with a cursor made of a
 * column x and a row number r, emitting a caption or title and, where the type calls for one, a
 * control that carries the row's id and range. The tone-adjust functions convert between timbre,
 * block and parameter id, with the page deciding the numbering. Nothing here keeps state between
 * calls.
 */
#include "gui/pages/EffectPagePlan.h"

#include "model/RecordSizes.h"
#include "model/ToneAdjustAssign.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

// Rows are 20 pixels apart and columns 196, so the first column starts at x 10 and the second at
// 206.
constexpr int kRowPitch = 20;
constexpr int kColumnPitch = 196;
constexpr int kFirstColumnX = 10;

bool IsLabelType(uint32_t type) { return type == PT_LABEL || type == PT_SUBLABEL || type == PT_WIDELABEL; }

}  // namespace

// A null name counts as empty text, and a null or empty unit adds no brackets. A name "Time" with
// unit "ms" gives "Time [ms]".
std::string EffectCaption(const ParamInfo& row) {
  std::string text = row.name ? row.name : "";
  if (row.unit && row.unit[0]) text += std::string(" [") + row.unit + "]";
  return text;
}

const char* EffectBoxPicture(int style) {
  if (style < 0 || style > 8) return "";
  return style <= 1 ? "Container_Horizontal_Sub1" : "Container_SubTab_Base";
}

// On false the outputs are left untouched, so the caller must test the result before using them.
// For style 0 at r 1 with c 2 and n 3, the top is 24, the width 389 and the height 59.
bool EffectBoxRect(int style, int x, int r, int c, int n, int* top, int* width, int* height) {
  (void)x;
  // Used by styles 2 and 3: away from row 1 the top moves down 2 pixels and the height shrinks by
  // 2, so the bottom edge stays put. With r 3 and n 2, style 2 runs from 67 for 37 pixels and
  // style 4 from 65 for 39, both ending at 104.
  const int t = r == 1 ? 0 : 2;
  switch (style) {
    case 0:
      *top = 20 * r + 4, *width = 196 * c - 3, *height = 20 * n - 1;
      return true;
    case 1:
      *top = 20 * r + 5, *width = 196 * c - 1, *height = 20 * n - 2;
      return true;
    case 2:
      *top = 20 * r + 5 + t, *width = 196 * c - 3, *height = 20 * n - 1 - t;
      return true;
    case 3:
      *top = 20 * r + 5 + t, *width = 196 * c - 1, *height = 20 * n - 1 - t;
      return true;
    case 4:
      *top = 20 * r + 5, *width = 196 * c - 3, *height = 20 * n - 1;
      return true;
    case 5:
      *top = 20 * r + 5, *width = 196 * c - 1, *height = 20 * n - 1;
      return true;
    case 6:
      *top = 20 * r + 5, *width = 196 * c, *height = 20 * n - 1;
      return true;
    case 7:
      *top = 20 * r + 5, *width = 196 * c - 3, *height = 20 * n - 3;
      return true;
    case 8:
      *top = 20 * r + 5, *width = 196 * c, *height = 20 * n - 3;
      return true;
    default:
      return false;
  }
}

std::vector<EffectPlanItem> PlanEffectPage(const std::vector<ParamInfo>& rows) {
  std::vector<EffectPlanItem> plan;
  int x = kFirstColumnX, r = 0;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const ParamInfo& row = rows[i];
    const int y = kRowPitch * r + 8;
    auto add = [&](EffectPlanKind kind, int ix, int iy, int w, int h, std::string text, const char* picture,
                   int style) {
      plan.push_back({kind, ix, iy, w, h, std::move(text), picture, style, -1, 0, 0, 0, i});
      // The pointer is good until the next push_back, which may move the items. The control is
      // therefore added after its caption, and its fields are filled in before the next row adds
      // anything.
      return &plan.back();
    };
    if (!IsLabelType(row.type)) {
      // A switch has its caption to the right of the check box; other types have it on the left,
      // 83 pixels wide from x + 5, ending where the control begins at x + 88.
      if (row.type == PT_SWITCH)
        add(EffectPlanKind::kCaption, x + 23, y, 120, 13, EffectCaption(row), "", 0);
      else
        add(EffectPlanKind::kCaption, x + 5, y, 83, 13, EffectCaption(row), "", 0);
    }
    const std::string name = row.name ? row.name : "";
    EffectPlanItem* control = nullptr;
    switch (row.type) {
      case PT_LABEL:
        // An empty label produces no item but still uses up a row, which leaves a gap.
        if (!name.empty() && name != "\n")
          add(EffectPlanKind::kTitle, x + 5, y, 188, 13, name, "SoundSelector_Box_94x11", 1);
        break;
      case PT_SUBLABEL:
        add(EffectPlanKind::kTitle, x + 5, y, 188, 13, name, "", 2);
        break;
      case PT_WIDELABEL:
        add(EffectPlanKind::kTitle, x + 5, y, 376, 13, name, "SoundSelector_Box_94x11", 1);
        break;
      case PT_BOX: {
        int top = 0, width = 0, height = 0;
        const int style = static_cast<int>(row.flags);
        // A box row reuses the range fields: minValue is its width in columns, maxValue its height
        // in rows, and flags its style. An unknown style adds no box.
        if (EffectBoxRect(style, x, r, row.minValue, row.maxValue, &top, &width, &height))
          add(EffectPlanKind::kBox, x, top, width, height, "", EffectBoxPicture(style), style);
        // Cancels the ++r below, so the row after the box starts at the same height as the box
        // row.
        --r;  // a box takes no row of its own
        break;
      }
      case PT_NUMBER:
        control = add(EffectPlanKind::kValueBar, x + 88, y, 96, 13, "", "", 0);
        break;
      case PT_LIST:
        control = add(EffectPlanKind::kDropdown, x + 88, y, 96, 13, "", "DropdownList_96X13", 4);
        break;
      case PT_LONGLIST:
        control = add(EffectPlanKind::kSelector, x + 88, y, 96, 13, "", "SoundSelector_LCD_96X13", 3);
        break;
      case PT_SWITCH:
        control = add(EffectPlanKind::kCheckBox, x + 5, y, kEffectCheckBoxSize, kEffectCheckBoxSize, "",
                      "Switch_CheckBox", 0);
        break;
      case PT_NUMBERBAR:
        control = add(EffectPlanKind::kValueBar, x + 88, y, 88, 13, "", "", 0);
        break;
      case PT_NUMBERFIELD:
        control = add(EffectPlanKind::kNumberField, x + 88, y, 40, 13, "", "", 0);
        break;
      // A type not handled here gets no control, yet keeps its caption and its row.
      default:
        break;
    }
    if (control) {
      control->paramId = row.id;
      control->minimum = row.minValue;
      control->maximum = row.maxValue;
      control->origin = row.defaultValue;
    }
    ++r;
    // A label holding just a newline is a column break: x goes from 10 to 206 and r returns to 0,
    // overriding the increment above.
    if (row.type == PT_LABEL && name == "\n") {
      x += kColumnPitch;
      r = 0;
    }
  }
  return plan;
}

int EffectTypeParamId(int sectionKind, int slot) {
  int insert = 0, master = 0, total = 0;
  switch (sectionKind) {
    case 0:
      insert = ids::CombiPlay::kIfx1Type, master = ids::CombiPlay::kMfx1Type, total = ids::CombiPlay::kTfxType;
      break;
    case 2:
      insert = ids::ProgPlay::kIfx1Type, master = ids::ProgPlay::kMfx1Type, total = ids::ProgPlay::kTfxType;
      break;
    case 4:
      insert = ids::Multi::kIfx1Type, master = ids::Multi::kMfx1Type, total = ids::Multi::kTfxType;
      break;
    default:
      return 0;
  }
  if (slot < 0) return 0;
  // Relies on the type ids within the insert group, and within the master group, being
  // consecutive: slot 3 is insert + 3 and slot 6 is master + 1. A slot above 6 gives the total
  // effect's id.
  if (slot <= 4) return insert + slot;
  if (slot <= 6) return master + slot - 5;
  return total;
}

bool EffectSlotHidden(int slot, int previousSlotType) {
  const bool follower = (slot >= 1 && slot <= 4) || slot == 6;
  return follower && IsDoubleEffectType(previousSlotType);
}

namespace {
// The multi's tone-adjust blocks are numbered from 160 on, its tone-adjust pages from
// kMultiToneAdjustFirstPage on.
constexpr int kMultiFirstToneAdjustBlock = 160;
// The distance between a multi block number and the page in the high bits of its ids. Block 162 is
// track 2 and maps to page kMultiToneAdjustFirstPage + 2.
constexpr int kMultiBlockToPage = kMultiFirstToneAdjustBlock - kMultiToneAdjustFirstPage;
}  // namespace

// The page goes above the low 8 bits and the offset into them, so program block 1 with offset 5
// gives 0x105. The multi branch adds the offset unmasked, so it must stay within 0-255 there or it
// runs into the next page.
int ToneAdjustParamId(ToneAdjustPage page, int blockIndex, int offset) {
  if (page == ToneAdjustPage::kMulti) return (blockIndex - kMultiBlockToPage) * 256 + offset;
  return (blockIndex << 8) | (offset & 0xFF);
}

int ToneAdjustBlockOfTimbre(ToneAdjustPage page, int timbre) {
  switch (page) {
    case ToneAdjustPage::kProgram:
      return 1;
    case ToneAdjustPage::kCombination:
      return timbre + kCombiToneAdjustFirstPage;
    case ToneAdjustPage::kMulti:
      return timbre + kMultiFirstToneAdjustBlock;
  }
  return 1;
}

int ToneAdjustBlockOfParam(ToneAdjustPage page, int paramId) {
  switch (page) {
    case ToneAdjustPage::kProgram:
      return 1;
    case ToneAdjustPage::kCombination:
      return paramId >> 8;
    case ToneAdjustPage::kMulti:
      return (paramId >> 8) + kMultiBlockToPage;
  }
  return 1;
}

int ToneAdjustTimbreOfParam(ToneAdjustPage page, int paramId) {
  switch (page) {
    case ToneAdjustPage::kProgram:
      // A program has a single block, so ids 0x100 to 0x1FF answer 0 and others -1.
      return (paramId >> 8) == 1 ? 0 : -1;
    case ToneAdjustPage::kCombination: {
      const int t = (paramId >> 8) - kCombiToneAdjustFirstPage;
      return t >= 0 && t < kToneAdjustPageCount ? t : -1;
    }
    case ToneAdjustPage::kMulti: {
      const int t = (paramId >> 8) - kMultiToneAdjustFirstPage;
      return paramId >= 0 && t >= 0 && t < kToneAdjustPageCount ? t : -1;
    }
  }
  return -1;
}

// The label id depends on the page and offset but not on the timbre, so the timbres of a page
// share one set of labels.
int ToneAdjustLabelId(ToneAdjustPage page, int offset) {
  switch (page) {
    case ToneAdjustPage::kProgram:
      return 0x18000 + offset;
    case ToneAdjustPage::kCombination:
      return 0x19B00 + offset;
    case ToneAdjustPage::kMulti:
      return 0x1AA00 + offset;
  }
  return -1;
}

}  // namespace N58237
