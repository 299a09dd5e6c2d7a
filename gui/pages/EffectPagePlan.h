#pragma once
// The effect page read from its effect type's parameter table: the boxes, captions, titles and
// controls the page builds, where they sit and what they bind, decided without a control. The
// page builds exactly this plan; tests check it over every effect table. Also where each slot's
// effect type lives and when a slot stays empty because the slot before holds a double-size
// effect. Pure functions; any thread.
#include <string>
#include <vector>

#include "model/ParamInfo.h"

namespace N58237 {

// One thing the page builds.
enum class EffectPlanKind {
  kBox,       // a framed picture behind rows
  kCaption,   // a parameter's caption (style 0)
  kTitle,     // a title or sub-title (row name, styles 1 and 2)
  kValueBar,  // 96-pixel value bar (PT_NUMBER) or 88-pixel (PT_NUMBERBAR)
  kDropdown,  // drop-down list type 4
  kSelector,  // list selector opening the parameter picker (selector kind 11, type 3)
  kCheckBox,  // on/off check box
  kNumberField,
};

struct EffectPlanItem {
  EffectPlanKind kind;
  int x, y, width, height;
  std::string text;     // captions and titles
  const char* picture;  // boxes and the title background; "" for none
  int style;            // box style, or the text style (0 caption, 1 title, 2 sub-title)
  int paramId;          // controls: the row's ParamID; -1 otherwise
  int minimum, maximum, origin;
  int row;  // the table row it came from
};

// The sizes of the controls the page makes (one frame of their pictures).
constexpr int kEffectControlHeight = 13;
constexpr int kEffectCheckBoxSize = 11;

// The rows as the section gives them: each ParamInfo with its ParamID as `id`.
std::vector<EffectPlanItem> PlanEffectPage(const std::vector<ParamInfo>& rows);

// A parameter's caption: its name, then " [unit]" when it has a unit.
std::string EffectCaption(const ParamInfo& row);

// The rectangle of a box row of a style (0-8) at row r, c columns wide and n rows high, at x;
// false for a style above 8.
bool EffectBoxRect(int style, int x, int r, int c, int n, int* top, int* width, int* height);
const char* EffectBoxPicture(int style);

// Where a slot's effect type lives in the play section of a section kind (0 combination,
// 2 program, 4 multi): slots 0-4 insert effects, 5-6 master effects, 7 total; 0 for other kinds.
int EffectTypeParamId(int sectionKind, int slot);
// Whether a slot stays empty: IFX2-IFX5 and MFX2 when the slot before holds a double-size effect.
bool EffectSlotHidden(int slot, int previousSlotType);

// The ParamID of offset o of a tone-adjust block, by page: program (block 1), combination timbre
// t (block t + 28) and multi track t (block t + 160, or (id >> 8) + 117 from a ParamID).
enum class ToneAdjustPage { kProgram, kCombination, kMulti };
int ToneAdjustParamId(ToneAdjustPage page, int blockIndex, int offset);
int ToneAdjustBlockOfTimbre(ToneAdjustPage page, int timbre);
int ToneAdjustBlockOfParam(ToneAdjustPage page, int paramId);
// The timbre or track of a ParamID inside a block; -1 outside the page's blocks.
int ToneAdjustTimbreOfParam(ToneAdjustPage page, int paramId);
// The "Type" label control id of offset o.
int ToneAdjustLabelId(ToneAdjustPage page, int offset);

}  // namespace N58237
