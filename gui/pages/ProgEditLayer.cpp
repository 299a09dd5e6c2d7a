/*
 * Keeps a page's rules in step with the program: each notification handled here runs the base
 * class first where it calls it, then the virtual RefreshPage. RegisterSink and OnDestroy form a
 * pair: derived pages call the first from OnCreate, and the second takes the page off the synth
 * again. AddLayoutSubPage is the shared builder for sub-pages.
 */
#include "gui/pages/ProgEditLayer.h"

#include "gui/controls/TabControl.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/pages/LayoutBinderMaker.h"

namespace N58237 {

bool ProgEditLayer::Show(bool redraw) {
  const bool shown = CTabPageLayer::Show(redraw);
  RefreshPage();
  return shown;
}

void ProgEditLayer::RefreshAll(bool full) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuSynthLayer::RefreshAll(full);
  RefreshPage();
}

bool ProgEditLayer::OnDestroy() {
  // Unregister before the base class tears the page down, so the synth no longer holds a sink that
  // is being destroyed.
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

void ProgEditLayer::HandleCurrentSoundChanged(IRemoteSynth* /*synth*/, const uint8_t* /*bankNumber*/) {
  TESKA_THREAD_CHECK(GuiThread());
  RefreshPage();
}

void ProgEditLayer::HandleAuditionChanged(IRemoteSynth* synth, bool active) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuSynthLayer::HandleAuditionChanged(synth, active);
  RefreshPage();
}

void ProgEditLayer::RegisterSink() {
  if (IRemoteSynth* synth = GetSynth()) synth->AddSink(static_cast<IRemoteSynthSink*>(this));
}

// Takes ownership of page in every case: after a null result the pointer passed in is dead, so
// callers must use only the returned one.
CTabPageLayer* AddLayoutSubPage(EditTabPageLayerBase* owner, CTabPageLayer* page, int layoutId, int sectionKind,
                                const char* background) {
  if (page == nullptr) return nullptr;
  CTabControl* bar = owner != nullptr ? owner->GetSubTabControl() : nullptr;
  const LayoutRecord* row = FindLayoutLayer(layoutId);
  page->SetSectionKind(sectionKind);
  if (bar == nullptr || row == nullptr || !BuildPageFromLayout(page, row, owner->GetWindow(), background)) {
    // A build that fails partway may leave the page created, and it must then be destroyed before
    // it is deleted.
    if (page->IsCreated()) page->Destroy();
    delete page;
    return nullptr;
  }
  bar->AddPage(owner->GetWindow(), page);
  return page;
}

int ProgEditLayer::SelectedSubTab() const { return m_subTabs != nullptr ? m_subTabs->GetSelectedIndex() : -1; }

}  // namespace N58237
