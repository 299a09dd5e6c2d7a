#pragma once
// The rules of the Program LFO page and the AMS Mixer / Keyboard Track page that need no control:
// the five LFO previews' parameter ids and the queue that gathers their changes between two ticks
// (one recalculation per preview however many changes arrived), which oscillator modes show the
// OSC2 pictures, the AMS mixers' type pictures (read from the page's layout panel) and the mixers'
// titles and "Gate Control" titles.
// Pure functions and plain values; any thread (the queue: its owner's thread).
#include <array>
#include <optional>
#include <vector>

#include "gui/pages/PageIds.h"

namespace N58237 {

// ---- LFO previews -------------------------------------------------------------------------------

constexpr int kLfoPreviewCount = 5;

// One previewed LFO's program-edit parameters.
struct LfoPreviewIds {
  int waveform;
  int startPhase;
  int shape;
};
// In preview order: OSC1 LFO1, OSC1 LFO2, OSC2 LFO1, OSC2 LFO2, Common LFO.
const std::array<LfoPreviewIds, kLfoPreviewCount>& LfoPreviews();

// What a tick does to one preview: each pending value is set (waveform, shape, then start phase)
// and the wave is recalculated once when anything was set.
struct LfoPreviewUpdate {
  int lfo;
  int waveformId;  // -1 when not pending
  int shapeId;
  int startPhaseId;
  bool Recalculates() const { return waveformId != -1 || shapeId != -1 || startPhaseId != -1; }
  bool operator==(const LfoPreviewUpdate&) const = default;
};

// The changes the LFO page heard since its last tick, per preview.
class LfoPreviewQueue {
 public:
  // Records a change of an LFO parameter; false (nothing recorded) for any other id.
  bool Note(int paramId);
  // Marks every parameter of every preview (a new program, an audition's end, the page's build).
  void MarkAll();
  bool Dirty(int lfo) const { return lfo >= 0 && lfo < kLfoPreviewCount && m_states[lfo].dirty; }
  // The dirty previews in preview order, each once; the queue is empty afterwards.
  std::vector<LfoPreviewUpdate> Take();

 private:
  struct State {
    int waveformId = -1;
    int startPhaseId = -1;
    int shapeId = -1;
    bool dirty = false;
  };
  std::array<State, kLfoPreviewCount> m_states{};
};

// OSC2's pictures (LFO previews, AMS mixer type pictures) are live only in the modes with a second
// oscillator: 1 Double and 3 Double Drums.
constexpr bool Osc2PicturesEnabled(int oscMode) { return oscMode == 1 || oscMode == 3; }

// ---- AMS mixers ---------------------------------------------------------------------------------

constexpr int kAmsTypeLabelOffset = 0x17F00;
constexpr int kAmsGateTitleOffset = page_ids::ProgAMSMixKTrkPage::kGateTitleTag + kAmsTypeLabelOffset;
constexpr int kAmsGateType = 6;

// The layout panel of the AMS Mixer / Keyboard Track page's upper part.
inline constexpr const char kAmsMixerPanel[] = "ProgAMSMixKTrk";

struct AmsMixer {
  int typeId;     // program-edit parameter
  int pictureId;  // the type picture's control id on the page
};
// The mixers in the panel's order (OSC1 AMS Mixer1, OSC1 AMS Mixer2, OSC2 AMS Mixer1, OSC2 AMS
// Mixer2): one per type picture row of the panel, which names the type row it shows. Empty when
// the layout tables hold no such panel.
const std::vector<AmsMixer>& AmsMixers();
// The mixer whose type parameter this is; null for any other id.
const AmsMixer* FindAmsMixer(int typeId);

// A mixer type's title ("A + B" ... "Gate Output"); "" for a value outside 0-6.
const char* AmsMixerTypeTitle(int type);

// What the mixer sub-page shows for a mixer of this type: the title on the label id, and whether
// the "Gate Control" title is shown.
struct AmsMixerLabel {
  int labelId;
  const char* text;
  int gateTitleId;
  bool gateShown;
  bool operator==(const AmsMixerLabel& o) const;
};
// Nothing for an id that is not a mixer's type parameter.
std::optional<AmsMixerLabel> AmsMixerLabelOf(int typeId, int type);

}  // namespace N58237
