#pragma once
// ProgInsertFXLayer: the Program insert-effect page. An "IFX Routing" box (five effect rows and
// the routing graph with its binder), an "OSC MFX Send" box (the oscillators' send bars and "Use
// DrumKit Setting", enabled by the bus select, the oscillator mode and the drum-kit setting), and
// seven sub-tabs: bus select, settings and one effect page per insert effect. A new effect type
// marks its page and the next one; a new program marks all five. GUI thread only.
#include "gui/pages/FxPageBuild.h"

namespace N58237 {

class ProgInsertFXLayer : public TrackShiftedEditTabPageLayer {
 public:
  // showSends: false leaves the "OSC MFX Send" box empty (the Program frame passes true).
  ProgInsertFXLayer(IRemoteSynth* synth, bool showSends);

  bool OnCreate() override;
  bool Show(bool redraw) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
  // Enables the four send bars by the bus select, the oscillator mode and "Use DrumKit Setting".
  virtual void UpdateSendControls();

  void OnCurrentSoundChanged(IRemoteSynth* synth, SoundDesignation sound) override;
  void HandleSectionChanged(ISection* section) override;
  void OnParamChanged(ISection* section, int id) override;

  EffectEditLayer* GetEffectPage(int slot) const { return slot >= 0 && slot < 5 ? m_effects[slot] : nullptr; }
  bool ShowsSends() const { return m_showSends; }

 private:
  void BuildOscMfxSend();
  void CreateSubTabs();

  FxSlotPages m_effects{};
  bool m_showSends;
};

}  // namespace N58237
