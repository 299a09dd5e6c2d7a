/*
 * Maps program parameters to LFO previews and to AMS mixers, and holds the queue between parameter
 * changes and redraws. Note and MarkAll fill one state per preview, and Take hands out the dirty
 * ones and resets them. The mixer list is read from the layout panel on first use, and the label
 * lookup relies on it to tell mixer types from other ids.
 */
#include "gui/pages/ProgLfoAmsRules.h"

#include <cstring>
#include <iterator>

#include "gui/frame/LayoutDatabase.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace o = ids::ProgOSC;

const std::array<LfoPreviewIds, kLfoPreviewCount>& LfoPreviews() {
  // The columns are waveform, start phase, shape. LfoPreviewUpdate has shape before start phase,
  // so positional initialisers of the two must not be copied from each other.
  static const std::array<LfoPreviewIds, kLfoPreviewCount> previews{{
      {o::kOsc1Lfo1Wave, o::kOsc1Lfo1StartPhase, o::kOsc1Lfo1Shape},
      {o::kOsc1Lfo2Wave, o::kOsc1Lfo2StartPhase, o::kOsc1Lfo2Shape},
      {o::kOsc2Lfo1Wave, o::kOsc2Lfo1StartPhase, o::kOsc2Lfo1Shape},
      {o::kOsc2Lfo2Wave, o::kOsc2Lfo2StartPhase, o::kOsc2Lfo2Shape},
      {o::kLfoWave, o::kLfoStartPhase, o::kLfoShape},
  }};
  return previews;
}

bool LfoPreviewQueue::Note(int paramId) {
  const auto& previews = LfoPreviews();
  for (int i = 0; i < kLfoPreviewCount; ++i) {
    State& state = m_states[i];
    if (paramId == previews[i].waveform) {
      state.waveformId = paramId;
    } else if (paramId == previews[i].shape) {
      state.shapeId = paramId;
    } else if (paramId == previews[i].startPhase) {
      state.startPhaseId = paramId;
    } else {
      continue;
    }
    // Noting the same id again changes nothing, and different ids of one LFO gather in one state,
    // so the preview is still redrawn once.
    state.dirty = true;
    return true;
  }
  return false;
}

void LfoPreviewQueue::MarkAll() {
  const auto& previews = LfoPreviews();
  for (int i = 0; i < kLfoPreviewCount; ++i) {
    m_states[i] = State{previews[i].waveform, previews[i].startPhase, previews[i].shape, true};
  }
}

std::vector<LfoPreviewUpdate> LfoPreviewQueue::Take() {
  std::vector<LfoPreviewUpdate> updates;
  for (int i = 0; i < kLfoPreviewCount; ++i) {
    State& state = m_states[i];
    if (!state.dirty) continue;
    updates.push_back(LfoPreviewUpdate{i, state.waveformId, state.shapeId, state.startPhaseId});
    // Resetting puts the ids back to -1, so the next update carries only what changes after this
    // call.
    state = State{};
  }
  return updates;
}

const std::vector<AmsMixer>& AmsMixers() {
  // Built once, on the first call. If the panel is not found then, the list stays empty for the
  // rest of the run. It is not altered later, so the pointers FindAmsMixer returns stay valid.
  static const std::vector<AmsMixer> mixers = [] {
    std::vector<AmsMixer> found;
    const LayoutRecord* panel = FindLayoutPanel(kAmsMixerPanel);
    if (panel == nullptr || panel->children == nullptr) return found;
    for (int i = 0; i < panel->childCount; ++i) {
      const LayoutRecord& row = panel->children[i];
      if (GetLayoutControlKind(row) != kLayoutAmsTypeImg) continue;
      // The generator refuses a type picture without the row it shows.
      if (const LayoutPanelBind* shown = FindLayoutPanelBind(&row)) found.push_back({shown->paramId, row.paramId});
    }
    return found;
  }();
  return mixers;
}

const AmsMixer* FindAmsMixer(int typeId) {
  for (const AmsMixer& mixer : AmsMixers())
    if (mixer.typeId == typeId) return &mixer;
  return nullptr;
}

const char* AmsMixerTypeTitle(int type) {
  static const char* const titles[] = {"A + B", "Amt A x B", "Offset", "Smoothing", "Shape", "Quantize", "Gate Output"};
  return type >= 0 && type < static_cast<int>(std::size(titles)) ? titles[type] : "";
}

bool AmsMixerLabel::operator==(const AmsMixerLabel& o) const {
  return labelId == o.labelId && std::strcmp(text, o.text) == 0 && gateTitleId == o.gateTitleId &&
         gateShown == o.gateShown;
}

std::optional<AmsMixerLabel> AmsMixerLabelOf(int typeId, int type) {
  if (FindAmsMixer(typeId) == nullptr) return std::nullopt;
  // An unknown type still yields a label, with empty text and the gate title off; type 6 gives
  // "Gate Output" with it on.
  return AmsMixerLabel{typeId + kAmsTypeLabelOffset, AmsMixerTypeTitle(type), typeId + kAmsGateTitleOffset,
                       type == kAmsGateType};
}

}  // namespace N58237
