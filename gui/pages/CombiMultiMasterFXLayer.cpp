/*
 * Builds the master-effect page and applies effect marks when the synth reports a change. Creation
 * sets up the routing box, then the sub-tabs, then runs the base class step. The two change
 * handlers pass on the effect pages that creation stored, before they forward the event.
 */
#include "gui/pages/CombiMultiMasterFXLayer.h"

namespace N58237 {

bool CombiMultiMasterFXLayer::OnCreate() {
  BuildMasterRouting(this, Mode());
  CreateSubTabs();
  return CTabPageLayer::OnCreate();
}

void CombiMultiMasterFXLayer::CreateSubTabs() {
  if (!CreateSubTabControl("Tab_Low_MasterFX", 130, 76)) return;
  AddFxLayoutPage(this, new CTabPageLayer(GetSynth(), std::string()), MasterChainLayout(Mode()));
  // Pages are stored under the slot number itself, so the entries below 5 keep their initial null.
  for (int slot = 5; slot <= 7; ++slot) m_effects[slot] = AddFxEffectPage(this, slot, false);
  AddFxLayoutPage(this, new CTabPageLayer(GetSynth(), std::string()), MasterLfoLayout(Mode()));
}

void CombiMultiMasterFXLayer::PaintOverlay(CPvlDrawContext* context) { PaintMasterOverlay(this, Mode(), context); }

void CombiMultiMasterFXLayer::OnParamChanged(ISection* section, int id) {
  TESKA_THREAD_CHECK(GuiThread());
  ApplyFxMarks(this, MasterFxMarksFor(Mode(), id), m_effects);
  ZuRemoteSynthEventHandler::OnParamChanged(section, id);
}

void CombiMultiMasterFXLayer::OnCurrentSoundChanged(IRemoteSynth* synth, SoundDesignation sound) {
  TESKA_THREAD_CHECK(GuiThread());
  ApplyFxMarks(this, MasterFxMarksForNewSound(), m_effects);
  ZuRemoteSynthEventHandler::OnCurrentSoundChanged(synth, sound);
}

}  // namespace N58237
