/*
 * Builds the panel, then keeps the master-tune label in step with the stored value by recomputing
 * it after creation and after every control update.
 */
#include "gui/pages/global/GlobalSystemLayer.h"

#include "gui/frame/UtilityMenuItems.h"

#include <string>

#include "gui/controls/DropdownList.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

namespace g = ids::Global;

}  // namespace

GlobalSystemLayer::GlobalSystemLayer(IRemoteSynth* synth) : GlobalPageLayerBase(synth, true) {
  // The array has no initializer, so it is filled here, before BuildBasicSetup hands it to the
  // clock list.
  for (uint8_t& flag : m_clockItemFlags) flag = 1;
}

bool GlobalSystemLayer::OnCreate() {
  BuildBasicSetup();
  CreateGlobalDumpSwitch();
  CTabPageLayer::OnCreate();
  UpdateMasterTuneLabel();
  return true;
}

// Which control changed is not examined; the comparison in UpdateMasterTuneLabel keeps unrelated
// updates cheap.
void GlobalSystemLayer::OnControlUpdated(CPvlControl*, ISection*, int) { UpdateMasterTuneLabel(); }

void GlobalSystemLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kGlobalSystem, items);
}

void GlobalSystemLayer::UpdateMasterTuneLabel() {
  CPvlControl* label = FindControl(kMasterTuneLabelId, 0);
  if (label == nullptr) return;
  const std::string text = globalpages::MasterTuneLabel(GetValue(GetSectionKind(), g::kMasterTune));
  // An unchanged text is not set again. A tune of 0 gives "Master Tune [440.00Hz]".
  if (const char* shown = label->GetText(); shown != nullptr && text == shown) return;
  label->SetText(text.c_str(), true);
}

void GlobalSystemLayer::BuildBasicSetup() {
  BuildPanel("GlobalSystem");
  // Every item of the clock list stays selectable.
  m_midiClockList = dynamic_cast<ZuDropdownList*>(FindControl(g::kMidiClock, 0));
  if (m_midiClockList != nullptr) m_midiClockList->SetItemEnableFlags(m_clockItemFlags, 5);
}

}  // namespace N58237
