/*
 * Assembles the Program master-effect page from the shared FX builders, passing the program mode
 * to those that need it. Parameter and sound changes are turned into marks, applied to the effect
 * pages kept in m_effects, and then passed on to the event handler base.
 */
#include "gui/pages/ProgMasterFXLayer.h"

namespace N58237 {

bool ProgMasterFXLayer::OnCreate() {
  BuildMasterRouting(this, FxMode::kProgram);
  CreateSubTabs();
  return CTabPageLayer::OnCreate();
}

void ProgMasterFXLayer::CreateSubTabs() {
  if (!CreateSubTabControl("Tab_Low_MasterFX", 130, 76)) return;
  AddFxLayoutPage(this, new CTabPageLayer(GetSynth(), std::string()), MasterChainLayout(FxMode::kProgram));
  // The slot number is also the index in m_effects, so entries below 5 stay null. These pages are
  // added between the chain and the LFO page, which sets the tab order.
  for (int slot = 5; slot <= 7; ++slot) m_effects[slot] = AddFxEffectPage(this, slot, false);
  AddFxLayoutPage(this, new CTabPageLayer(GetSynth(), std::string()), MasterLfoLayout(FxMode::kProgram));
}

void ProgMasterFXLayer::PaintOverlay(CPvlDrawContext* context) { PaintMasterOverlay(this, FxMode::kProgram, context); }

void ProgMasterFXLayer::OnParamChanged(ISection* section, int id) {
  TESKA_THREAD_CHECK(GuiThread());
  ApplyFxMarks(this, MasterFxMarksFor(FxMode::kProgram, id), m_effects);
  ZuRemoteSynthEventHandler::OnParamChanged(section, id);
}

void ProgMasterFXLayer::OnCurrentSoundChanged(IRemoteSynth* synth, SoundDesignation sound) {
  TESKA_THREAD_CHECK(GuiThread());
  ApplyFxMarks(this, MasterFxMarksForNewSound(), m_effects);
  ZuRemoteSynthEventHandler::OnCurrentSoundChanged(synth, sound);
}

void ProgMasterFXLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MasterMenuPage(FxMode::kProgram), items);
}

}  // namespace N58237
