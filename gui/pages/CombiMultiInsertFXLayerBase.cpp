/*
 * Builds the insert-effect page in two stages, the routing box and then its sub-tabs, and keeps
 * both in step with the sound. Parameter and sound announcements are first turned into marks for
 * the page and its effect pages, then passed on to CombiMultiLayerBase. The routing sub-tab works
 * through a shared flag array: ApplyDrumTimbres gives each bus list a pointer into it, and
 * UpdateDrumTimbres rewrites it in place, so a list needs no second hand-over when a program
 * changes.
 */
#include "gui/pages/CombiMultiInsertFXLayerBase.h"

#include "gui/controls/DropdownList.h"
#include "model/Section.h"
#include "model/SoundIndex.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

bool CombiMultiInsertFXLayerBase::OnCreate() {
  BuildInsertRouting(this, Mode());
  CreateSubTabs();
  return CombiMultiLayerBase::OnCreate();
}

void CombiMultiInsertFXLayerBase::CreateSubTabs() {
  // Without a tab control no sub-pages are made, and m_effects keeps the null entries it started
  // with; GetEffectPage then returns null for each slot.
  if (!CreateSubTabControl("Tab_Low_InsertFX", 130, 76)) return;
  const InsertFxTable& t = InsertFxIds(Mode());
  // The two layout pages are added first and the five effect pages after them, so slot 0 is the
  // third page added and slot 4 the seventh.
  AddFxLayoutPage(this, new CCombiTrackRoutingPageLayer(GetSynth(), std::string()), t.layouts[0]);
  AddFxLayoutPage(this, new CTabPageLayer(GetSynth(), std::string()), t.layouts[1]);
  for (int slot = 0; slot < 5; ++slot) m_effects[slot] = AddFxEffectPage(this, slot, true);
}

void CombiMultiInsertFXLayerBase::OnParamChanged(ISection* section, int id) {
  TESKA_THREAD_CHECK(GuiThread());
  ApplyFxMarks(this, InsertFxMarksFor(Mode(), id), m_effects);
  CombiMultiLayerBase::OnParamChanged(section, id);
}

void CombiMultiInsertFXLayerBase::OnCurrentSoundChanged(IRemoteSynth* synth, SoundDesignation sound) {
  TESKA_THREAD_CHECK(GuiThread());
  ApplyFxMarks(this, InsertFxMarksForNewSound(), m_effects);
  CombiMultiLayerBase::OnCurrentSoundChanged(synth, sound);
}

void CombiMultiInsertFXLayerBase::OnSectionChanged(ISection* section) {
  TESKA_THREAD_CHECK(GuiThread());
  RequestRepaint();
  ZuRemoteSynthEventHandler::OnSectionChanged(section);
}

void CombiMultiInsertFXLayerBase::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(InsertFxIds(Mode()).menu, items);
}

// ---- Routing page -------------------------------------------------------------------------------

void CCombiTrackRoutingPageLayer::UpdateDrumTimbres() {
  TESKA_THREAD_CHECK(GuiThread());
  // Every flag starts at 1, so an early return or a skipped timbre leaves the drum choice offered;
  // a timbre's flag is decided only once its section has been found.
  m_drumFlags.fill(1);
  IRemoteSynth* synth = GetSynth();
  ISoundSection* sound = synth != nullptr ? synth->GetSoundSection(GetSectionKind()) : nullptr;
  if (sound == nullptr) return;
  const FxMode mode = GetSectionKind() == 4   ? FxMode::kMulti
                      : GetSectionKind() == 0 ? FxMode::kCombination
                                              : FxMode::kProgram;  // no timbres
  for (int t = 0; t < 16; ++t) {
    const int base = TimbreSectionBase(mode, t);
    ISection* timbre = nullptr;
    if (base < 0 || !sound->GetSubSection(base, &timbre) || timbre == nullptr) continue;
    int bank = 0, number = 0, oscMode = -1;
    if (SplitSoundIndex(timbre->GetValue(base | ids::CombiTimbre::kProgram), &bank, &number, 2))
      oscMode = synth->GetProgramOscMode(bank, number);
    m_drumFlags[t] = DrumFlagOfOscMode(oscMode);
  }
}

void CCombiTrackRoutingPageLayer::ApplyDrumTimbres() {
  TESKA_THREAD_CHECK(GuiThread());
  const FxMode mode = GetSectionKind() == 4 ? FxMode::kMulti : FxMode::kCombination;
  for (int t = 0; t < 16; ++t) {
    auto* list =
        dynamic_cast<ZuDropdownList*>(FindControl(TimbreSectionBase(mode, t) | ids::CombiTimbre::kBusSelect, 0));
    // A list not found yet is tried again at the next paint. One already governed is skipped, so
    // the pointer is handed over once per list object, and a replacement list gets its own
    // hand-over.
    if (list == nullptr || list == m_governed[t]) continue;
    // Item 0 is "DKit": the list reads the live flag each time its menu opens.
    list->SetItemEnableFlags(&m_drumFlags[t], 1);
    m_governed[t] = list;
  }
  UpdateDrumTimbres();
}

void CCombiTrackRoutingPageLayer::Paint() {
  ZuSynthLayer::Paint();
  ApplyDrumTimbres();
}

void CCombiTrackRoutingPageLayer::RefreshAll(bool full) {
  ZuSynthLayer::RefreshAll(full);
  UpdateDrumTimbres();
}

void CCombiTrackRoutingPageLayer::HandleCurrentSoundChanged(IRemoteSynth*, const uint8_t*) { UpdateDrumTimbres(); }

void CCombiTrackRoutingPageLayer::HandleEasyEditChanged(IRemoteSynth*, int) { UpdateDrumTimbres(); }

void CCombiTrackRoutingPageLayer::HandleAuditionChanged(IRemoteSynth* synth, bool active) {
  ZuSynthLayer::HandleAuditionChanged(synth, active);
  UpdateDrumTimbres();
}

void CCombiTrackRoutingPageLayer::HandleSectionChanged(ISection* section) {
  CTabPageLayer::HandleSectionChanged(section);
  UpdateDrumTimbres();
}

void CCombiTrackRoutingPageLayer::HandleParamChanged(ISection* section, int paramId) {
  CTabPageLayer::HandleParamChanged(section, paramId);
  UpdateDrumTimbres();
}

}  // namespace N58237
