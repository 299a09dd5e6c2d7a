#pragma once
// CombiMultiKeyVelZoneLayer: the key/velocity zone page of Combination and Multi mode, built from
// its layout panel (combi_multi_zone_panel.lay). For each of the 16 timbres or tracks: a box with
// its MIDI lamp, top and bottom key and velocity fields, the four fade lists, and a key bar and a
// velocity bar over a keyboard and a velocity scale. Every write keeps bottom + bottom fade + top
// fade within the top (ZoneRules). A note-on from the instrument (while the page shows) or from
// the frame teaches the field being typed into its note or velocity text; nothing is written
// before the user presses Enter. GUI thread only.
#include <array>

#include "gui/pages/CombiMultiLayerBase.h"
#include "gui/pages/PageIds.h"
#include "link/interfaces/RemoteSynth.h"

class N97ZoneSlopeBar;

namespace N58237 {

class CombiMultiKeyVelZoneLayer : public CombiMultiLayerBase, public IRemoteSynthMIDISink {
 public:
  static constexpr int kKeyBarId = page_ids::CombiMultiZonePage::kKeyBars;            // + timbre
  static constexpr int kVelocityBarId = page_ids::CombiMultiZonePage::kVelocityBars;  // + timbre

  CombiMultiKeyVelZoneLayer(IRemoteSynth* synth, int sectionKind, bool useColumnGroups)
      : CombiMultiLayerBase(synth, sectionKind, useColumnGroups) {}
  ~CombiMultiKeyVelZoneLayer() override = default;

  // The id base of timbre/track t's block.
  virtual int GetTimbreSection(int t) = 0;

  bool OnCreate() override;
  bool OnDestroy() override;
  void PaintOverlay(CPvlDrawContext* context) override;
  void OnControlUpdated(CPvlControl* control, ISection* section, int paramId) override;
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  void OnControlDataChanged(CPvlControl* control, const void* data) override;
  // The frame's note-ons: learned, then the lamps.
  void OnMIDI(uint8_t status, uint8_t data1, uint8_t data2) override;
  // The instrument's messages: learned while the page shows.
  void OnMIDIMessage(IRemoteSynth* synth, const uint8_t* bytes, int length) override;

  // The page's controls from the mode's panel (CombiKeyVelZone, MultiKeyVelZone): frames the Multi
  // page's boxes, registers the column groups and the lamps, and sets the bars' ranges.
  void BuildZonePanel();
  // Write one zone parameter after making the zone consistent; fromField marks a field's or
  // list's value, clear a bar handle's key.
  void OrderKeyZone(int paramId, int value, bool fromField);
  void OrderVelocityZone(int paramId, int value, bool fromField);
  // Puts the text of a note-on's note or velocity into the field being typed into.
  void LearnNote(uint8_t status, uint8_t data1, uint8_t data2);

  N97ZoneSlopeBar* GetKeyBar(int t) const { return t >= 0 && t < 16 ? m_keyBars[t] : nullptr; }
  N97ZoneSlopeBar* GetVelocityBar(int t) const { return t >= 0 && t < 16 ? m_velocityBars[t] : nullptr; }

 private:
  void OrderZone(bool velocity, int paramId, int value, bool fromField);

  std::array<N97ZoneSlopeBar*, 16> m_keyBars{};
  std::array<N97ZoneSlopeBar*, 16> m_velocityBars{};
  bool m_midiSinkAdded = false;
};

class CombiKeyVelZoneLayer : public CombiMultiKeyVelZoneLayer {
 public:
  explicit CombiKeyVelZoneLayer(IRemoteSynth* synth) : CombiMultiKeyVelZoneLayer(synth, 0, false) {}
  int GetTimbreSection(int t) override { return GetCombiTimbreSection(t); }
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
};

class MultiKeyVelZoneLayer : public CombiMultiKeyVelZoneLayer {
 public:
  explicit MultiKeyVelZoneLayer(IRemoteSynth* synth) : CombiMultiKeyVelZoneLayer(synth, 4, true) {}
  int GetTimbreSection(int t) override { return GetMultiTrackSection(t); }
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
};

}  // namespace N58237
