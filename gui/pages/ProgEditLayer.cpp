#include "gui/pages/ProgEditLayer.h"

#include "gui/controls/TabControl.h"

namespace N58237 {

bool ProgEditLayer::Show(bool redraw) {
  const bool shown = CTabPageLayer::Show(redraw);
  RefreshPage();
  return shown;
}

void ProgEditLayer::RefreshAll(bool full) {
  ZuSynthLayer::RefreshAll(full);
  RefreshPage();
}

bool ProgEditLayer::OnDestroy() {
  if (IRemoteSynth* synth = GetSynth()) synth->RemoveSink(static_cast<IRemoteSynthSink*>(this));
  return CTabPageLayer::OnDestroy();
}

void ProgEditLayer::HandleParamChanged(ISection* section, int paramId) {
  CTabPageLayer::HandleParamChanged(section, paramId);
  if (paramId == 0) RefreshPage();  // the oscillator mode
}

void ProgEditLayer::HandleSectionChanged(ISection* section) {
  CTabPageLayer::HandleSectionChanged(section);
  RefreshPage();
}

void ProgEditLayer::HandleCurrentSoundChanged(IRemoteSynth* /*synth*/, const uint8_t* /*bankNumber*/) { RefreshPage(); }

void ProgEditLayer::HandleAuditionChanged(IRemoteSynth* synth, bool active) {
  ZuSynthLayer::HandleAuditionChanged(synth, active);
  RefreshPage();
}

void ProgEditLayer::RegisterSink() {
  if (IRemoteSynth* synth = GetSynth()) synth->AddSink(static_cast<IRemoteSynthSink*>(this));
}

int ProgEditLayer::SelectedSubTab() const { return m_subTabs != nullptr ? m_subTabs->GetSelectedIndex() : -1; }

}  // namespace N58237
