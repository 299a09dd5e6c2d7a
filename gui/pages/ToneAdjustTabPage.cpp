/*
 * Keeps the Tone Adjust rows in step with the parameters of the timbre being shown. Changes arrive
 * through HandleParamChanged or a full re-read of the rows; both update the kind label at once but
 * only mark a slot as pending when it needs another value control. OnIdle does the replacing
 * later, when the old control is not in use. The combination and multi pages add a selector that
 * chooses one of sixteen timbres, and ShowTimbre must set m_shown before rows are refreshed,
 * because the other timbres are ignored.
 */
#include "gui/pages/ToneAdjustTabPage.h"

#include "gui/controls/Selectors.h"
#include "gui/frame/ToneAdjustPage.h"
#include "gui/framework/PvlControl.h"
#include "model/Section.h"
#include "model/ToneAdjustAssign.h"

namespace N58237 {

namespace {

constexpr int kForcedWrite = 0x80FF;  // notify, transmit and the other low flags, with force
constexpr int kCombiRowBase = 28;
constexpr int kMultiRowBase = 43;

bool IsBusy(CPvlControl* control) { return control->HasFocus() || control->HoldsCapture(); }

}  // namespace

CToneAdjustTabPageLayer::CToneAdjustTabPageLayer(IRemoteSynth* synth, std::string name, ToneAdjustPage page)
    : CTabPageLayer(synth, std::move(name)), m_page(page) {}

int CToneAdjustTabPageLayer::MakeParamId(int blockIndex, int offset) {
  return ToneAdjustParamId(m_page, blockIndex, offset);
}

// Does nothing when no section answers for the parameter.
void CToneAdjustTabPageLayer::WriteValueForced(int paramId, int value) {
  TESKA_THREAD_CHECK(GuiThread());
  if (ISection* section = GetSection(GetSectionKind(), paramId)) section->SetValueEx(paramId, value, kForcedWrite, 0);
}

// Takes any offset that belongs to a slot and reads that slot's target; an offset outside the
// slots gives 0.
int CToneAdjustTabPageLayer::GetSlotTarget(int blockIndex, int offset) {
  TESKA_THREAD_CHECK(GuiThread());
  const int slot = GetToneAdjustSlotIndex(offset);
  if (slot < 0) return 0;
  return GetValue(GetSectionKind(), MakeParamId(blockIndex, GetToneAdjustSlotOffset(slot)));
}

// The program page has no timbre selector, hence -1.
int CToneAdjustTabPageLayer::SelectorParamId() const {
  switch (m_page) {
    case ToneAdjustPage::kCombination:
      return 0x0111;
    case ToneAdjustPage::kMulti:
      return 0x000E;
    default:
      return -1;
  }
}

void CToneAdjustTabPageLayer::UpdateKindLabel(int target, int offset, int timbre) {
  TESKA_THREAD_CHECK(GuiThread());
  if (timbre != m_shown) return;
  auto* label = dynamic_cast<ZuStaticText*>(FindControl(ToneAdjustLabelId(m_page, offset), 0));
  if (label != nullptr) label->SetText(GetToneAdjustKindName(GetToneAdjustKind(target)), true);
}

// Marks a slot when its target needs another type of control or its value id has moved to another
// block. The target is stored even when neither changed, so a later rebuild uses the newest one. A
// mark is not taken back here, even if the target returns to its old type.
void CToneAdjustTabPageLayer::CheckSlot(int slot, int target, int timbre) {
  if (timbre != m_shown || slot < 0 || slot >= kToneAdjustSlotCount) return;
  SlotState& state = m_slots[slot];
  const int bound = MakeParamId(BlockOf(timbre), GetToneAdjustValueOffset(GetToneAdjustSlotOffset(slot)));
  const int type = GetToneAdjustControlType(target);
  state.target = target;
  if (type != state.controlType || bound != state.boundId) state.pending = true;
}

void CToneAdjustTabPageLayer::RefreshTimbreRows(int timbre) {
  TESKA_THREAD_CHECK(GuiThread());
  for (int slot = 0; slot < kToneAdjustSlotCount; ++slot) {
    const int offset = GetToneAdjustSlotOffset(slot);
    const int target = GetValue(GetSectionKind(), MakeParamId(BlockOf(timbre), offset));
    UpdateKindLabel(target, offset, timbre);
    CheckSlot(slot, target, timbre);
  }
}

// Returns true if at least one control was rebuilt, which tells OnIdle to repaint.
bool CToneAdjustTabPageLayer::ReplacePendingControls() {
  bool replaced = false;
  const int osc = GetOscMode(m_shown);
  for (int slot = 0; slot < kToneAdjustSlotCount; ++slot) {
    SlotState& state = m_slots[slot];
    if (!state.pending) continue;
    const int bound = MakeParamId(BlockOf(m_shown), GetToneAdjustValueOffset(GetToneAdjustSlotOffset(slot)));
    CPvlControl* current = FindControl(bound, 0);
    if (current == nullptr) {
      state.pending = false;  // the page has no control for this slot
      continue;
    }
    // The slot stays pending, so the next idle call tries again until focus and capture are gone.
    if (IsBusy(current)) continue;  // typed text or a drag in progress keeps its control
    RebuildToneAdjustValueControl(this, osc, bound, state.target, -1);
    state.controlType = GetToneAdjustControlType(state.target);
    state.boundId = bound;
    state.pending = false;
    replaced = true;
  }
  return replaced;
}

// Rebuilds the rows only for a new timbre or on the first showing; a value outside 0..15 leaves
// the page as it is.
void CToneAdjustTabPageLayer::ShowTimbre(int timbre) {
  const int base = m_page == ToneAdjustPage::kMulti ? kMultiRowBase : kCombiRowBase;
  if (timbre < 0 || timbre > 15) return;
  // Nothing to show before the layout's rows exist.
  if (FindControl(MakeParamId(BlockOf(m_shown), GetToneAdjustSlotOffset(0)), 0) == nullptr) return;
  // The layout's target rows are placeholders: the first showing puts the page's selectors in
  // their place, also for the first timbre, whose block they already bind.
  if (timbre != m_shown || !m_rowsBuilt) {
    // Both the old and the new timbre are passed, so m_shown must keep the old one until this call
    // is done.
    BuildToneAdjustRows(this, base, m_shown, timbre, GetOscMode(timbre));
    // The rows' controls are new: each slot is checked afresh.
    for (SlotState& state : m_slots) state = SlotState{};
    m_rowsBuilt = true;
  }
  m_shown = timbre;
}

// Only sets a mark. Re-reading the rows can replace controls, which must not happen while they are
// being painted.
void CToneAdjustTabPageLayer::Paint() {
  m_rowsMarked = true;
  ZuSynthLayer::Paint();
}

void CToneAdjustTabPageLayer::OnIdle(uint32_t elapsedMs) {
  CTabPageLayer::OnIdle(elapsedMs);
  if (m_rowsMarked) {
    // Cleared before the refresh, so a paint that the refresh sets off can mark the rows again
    // without being lost.
    m_rowsMarked = false;
    RefreshRowsNow();
  }
  // The repaint marks the rows once more; the next idle call finds types and ids matching,
  // replaces nothing and so asks for no further paint.
  if (ReplacePendingControls()) RequestRepaint();
}

// Sorts a change into three cases. The selector switches the timbre and re-reads its rows. A
// slot's target updates the label and checks the control. For offsets 1, 4, 7 up to 22 with a
// linked target, the same value is written to the next offset: a change at offset 4 is copied to
// offset 5. This last case applies to any timbre, shown or not.
void CToneAdjustTabPageLayer::HandleParamChanged(ISection* section, int paramId) {
  CTabPageLayer::HandleParamChanged(section, paramId);
  const int value = GetValue(GetSectionKind(), paramId);
  // The new timbre is shown first, so that the refresh works on its rows.
  if (paramId == SelectorParamId() && m_page != ToneAdjustPage::kProgram) {
    ShowTimbre(value);
    RefreshTimbreRows(m_shown);
    return;
  }
  const int timbre = ToneAdjustTimbreOfParam(m_page, paramId);
  if (timbre < 0) return;
  const int block = ToneAdjustBlockOfParam(m_page, paramId);
  const int offset = paramId & 0xFF;
  const int slot = GetToneAdjustSlotIndex(offset);
  // The comparison limits this branch to the target parameter itself, as other offsets may also
  // belong to the slot.
  if (slot >= 0 && GetToneAdjustSlotOffset(slot) == offset) {
    UpdateKindLabel(value, offset, timbre);
    CheckSlot(slot, value, timbre);
    return;
  }
  // A switch slot's on/off: the linked targets keep their value with it.
  if (offset < 24 && offset % 3 == 1 && IsToneAdjustLinkedTarget(GetSlotTarget(block, offset)))
    WriteValueForced(MakeParamId(block, offset + 1), value);
}

// The program page has one oscillator mode for all rows, parameter 0 of the edited program.
int CProgToneAdjustTabPageLayer::GetOscMode(int /*timbre*/) { return GetValue(SK_PROGEDIT, 0); }

// Each timbre has its own block: timbre 0 asks for the section at 0x1C00, timbre 15 at 0x2B00. The
// result is -1 when there is no section.
int CCombiToneAdjustTabPageLayer::GetOscMode(int timbre) {
  ISection* section = GetSection(SK_COMBIPLAY, (timbre + kCombiRowBase) << 8);
  return section != nullptr ? section->GetOSCMode() : -1;
}

// The selector is read first, so m_shown is current when the sixteen timbres are gone through;
// only the shown one changes labels or slots.
void CCombiToneAdjustTabPageLayer::RefreshRowsNow() {
  ShowTimbre(GetValue(GetSectionKind(), SelectorParamId()));
  for (int t = 0; t < 16; ++t) RefreshTimbreRows(t);
}

// Reads the rows at once instead of waiting for a paint to mark them.
void CCombiToneAdjustTabPageLayer::RefreshAll(bool full) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuSynthLayer::RefreshAll(full);
  RefreshRowsNow();
}

void CCombiToneAdjustTabPageLayer::HandleAuditionChanged(IRemoteSynth* synth, bool active) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuSynthLayer::HandleAuditionChanged(synth, active);
  // When an audition ends, the repaint marks the rows and the next idle call reads them again. A
  // hidden page asks for no repaint.
  if (!active && IsVisible()) RequestRepaint();
}

// Tracks start at block 43: track 0 asks for the section at 0x2B00, track 15 at 0x3A00.
int CSeqToneAdjustTabPageLayer::GetOscMode(int track) {
  ISection* section = GetSection(SK_MULTI, (track + kMultiRowBase) << 8);
  return section != nullptr ? section->GetOSCMode() : -1;
}

// Needs the same order as the combination page: the selected track first, then the rows.
void CSeqToneAdjustTabPageLayer::RefreshRowsNow() {
  ShowTimbre(GetValue(GetSectionKind(), SelectorParamId()));
  for (int t = 0; t < 16; ++t) RefreshTimbreRows(t);
}

void CSeqToneAdjustTabPageLayer::RefreshAll(bool full) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuSynthLayer::RefreshAll(full);
  RefreshRowsNow();
}

void CSeqToneAdjustTabPageLayer::HandleAuditionChanged(IRemoteSynth* synth, bool active) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuSynthLayer::HandleAuditionChanged(synth, active);
  if (!active && IsVisible()) RequestRepaint();
}

}  // namespace N58237
