/*
 * Ties the lamps, the selected column and the multi's current track together for pages built of
 * columns. In Multi mode OnCreate subscribes to the current track; later announcements call
 * FollowTrack, which reads it and selects its column, while a lamp click goes the other way and
 * writes the new selection back. Where both are called, FollowTrack runs before RefreshTrackState,
 * so controls are re-evaluated with the new column already selected. Position is the link between
 * the lists: lamp i and container i stand for column i, so pages must add them in column order.
 */
#include "gui/pages/CombiMultiLayerBase.h"

#include <algorithm>

#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlFlash.h"
#include "gui/frame/ControlContainer.h"
#include "gui/pages/CombiMultiRules.h"

namespace N58237 {

namespace {

// Compares pointers among the direct children only; a control nested deeper is not found.
bool HoldsControl(const ZuControlContainer* container, const CPvlControl* control) {
  return container != nullptr &&
         std::find(container->children.begin(), container->children.end(), control) != container->children.end();
}

}  // namespace

CombiMultiLayerBase::CombiMultiLayerBase(IRemoteSynth* synth, int sectionKind, bool useColumnGroups)
    : EditTabPageLayerBase(synth, sectionKind), m_useColumnGroups(useColumnGroups) {}

int CombiMultiLayerBase::GetTimbreCount() {
  const int kind = GetSectionKind();
  return kind == 0 || kind == 1 || kind == 4 ? kTimbreCount : 0;
}

void CombiMultiLayerBase::AddGroupControl(int group, ZuControlContainer* container) {
  TESKA_THREAD_CHECK(GuiThread());
  if ((group == 0 || group == 1) && container != nullptr) m_columnGroups[group].push_back(container);
}

void CombiMultiLayerBase::AddIndicator(CTqrCtrlFlash* lamp) {
  TESKA_THREAD_CHECK(GuiThread());
  if (lamp != nullptr) m_indicators.push_back(lamp);
}

void CombiMultiLayerBase::AddIndicatorsOf(const ZuControlContainer* box) {
  if (box == nullptr) return;
  for (CPvlControl* child : box->children) AddIndicator(dynamic_cast<CTqrCtrlFlash*>(child));
}

IProgPageFrame* CombiMultiLayerBase::GetPageFrame() const {
  TESKA_THREAD_CHECK(GuiThread());
  return m_frame != nullptr ? m_frame : dynamic_cast<IProgPageFrame*>(GetParentTabLayer());
}

int CombiMultiLayerBase::SelectedSubTab() const {
  TESKA_THREAD_CHECK(GuiThread());
  return m_subTabs != nullptr ? m_subTabs->GetSelectedIndex() : -1;
}

bool CombiMultiLayerBase::OnCreate() {
  if (IsMultiPage()) {
    // Counted with the bindings, so a rebind never drops it; DetachFromModel removes it.
    Subscribe(4, kMultiCurrentTrackId);
    FollowTrack();
  }
  return CTabPageLayer::OnCreate();
}

bool CombiMultiLayerBase::OnDestroy() {
  // The base's result is dropped; this method reports success in each case.
  CTabPageLayer::OnDestroy();
  return true;
}

bool CombiMultiLayerBase::Show(bool redraw) {
  const bool shown = CTabPageLayer::Show(redraw);
  RefreshTrackState();
  return shown;
}

void CombiMultiLayerBase::FollowTrack() {
  if (!IsMultiPage() || !m_followsTrack || GetSynth() == nullptr) return;
  const int track = GetValue(4, kMultiCurrentTrackId);
  // A track outside the column range leaves the selection as it is.
  if (track >= 0 && track < kTimbreCount) SelectContainer(track);
}

int CombiMultiLayerBase::FindLampColumn(CPvlControl* lamp) {
  int column = -1;
  // A lamp in the third box of group 1 gives 8 * 1 + 2 = 10, the eleventh column. This branch
  // searches both groups to the end, so a later match would win, while the search of the owned
  // containers stops at the first.
  if (m_useColumnGroups) {
    for (int group = 0; group < 2; ++group) {
      const auto& list = m_columnGroups[group];
      for (size_t i = 0; i < list.size(); ++i)
        if (HoldsControl(list[i], lamp)) column = 8 * group + int(i);
    }
    return column;
  }
  const auto& owned = OwnedContainers();
  for (size_t i = 0; i < owned.size(); ++i)
    if (HoldsControl(owned[i], lamp)) return int(i);
  return -1;
}

bool CombiMultiLayerBase::OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  if (dynamic_cast<CTqrCtrlFlash*>(control) != nullptr) {
    const int column = FindLampColumn(control);
    if (column >= 0) {
      SelectContainer(column);
      if (IsMultiPage()) {
        // The selection is read back instead of using the clicked column, so the track written is
        // the one SelectContainer left selected.
        const int selected = GetSelectedContainer();
        if (selected >= 0 && selected < kTimbreCount) SetValue(4, kMultiCurrentTrackId, selected);
      }
    }
  }
  // The click goes on to the base class even when a lamp has used it.
  return EditTabPageLayerBase::OnControlLButtonDown(control, x, y, mods);
}

void CombiMultiLayerBase::OnConnectionChanged(IRemoteSynth* /*synth*/, bool /*connected*/, bool /*ready*/) {
  TESKA_THREAD_CHECK(GuiThread());
  FollowTrack();
  RefreshTrackState();
}

void CombiMultiLayerBase::OnCurrentSoundChanged(IRemoteSynth* synth, SoundDesignation sound) {
  TESKA_THREAD_CHECK(GuiThread());
  FollowTrack();
  RefreshTrackState();
  EditTabPageLayerBase::OnCurrentSoundChanged(synth, sound);
}

void CombiMultiLayerBase::OnSoundDataChanged(IRemoteSynth* synth, int mode, SoundDesignation sound) {
  TESKA_THREAD_CHECK(GuiThread());
  FollowTrack();
  RefreshTrackState();
  EditTabPageLayerBase::OnSoundDataChanged(synth, mode, sound);
}

void CombiMultiLayerBase::HandleSectionChanged(ISection* section) {
  CTabPageLayer::HandleSectionChanged(section);
  RefreshTrackState();
}

void CombiMultiLayerBase::OnParamChanged(ISection* section, int id) {
  TESKA_THREAD_CHECK(GuiThread());
  EditTabPageLayerBase::OnParamChanged(section, id);
  // A followed track change ends here without RefreshTrackState. Pages that do not follow the
  // track fall through and re-evaluate their controls for this id as for any other.
  if (id == kMultiCurrentTrackId && m_followsTrack) {
    FollowTrack();
    return;
  }
  RefreshTrackState();
}

void CombiMultiLayerBase::OnMIDI(uint8_t status, uint8_t /*data1*/, uint8_t /*data2*/) {
  TESKA_THREAD_CHECK(GuiThread());
  IRemoteSynth* synth = GetSynth();
  if (synth == nullptr) return;
  LampContext context{IsVisible(), synth->GetSoundModeGroup(), synth->GetMode()};
  const int sectionMode = LampSectionMode(context);
  if (sectionMode < 0 || (status & 0xF0) != 0x90) return;
  ISoundSection* sound = synth->GetSoundSection(sectionMode);
  if (sound == nullptr) return;
  for (size_t i = 0; i < m_indicators.size(); ++i) {
    // The channel is looked up in the model on each note-on, so a changed channel counts from the
    // next note without a cached copy. Columns without an id or a section are skipped. A matching
    // lamp is set to its maximum; nothing in this method turns it off again.
    const int id = ColumnChannelId(GetSectionKind(), int(i));
    ISection* owner = nullptr;
    if (id < 0 || !sound->GetSubSection(id, &owner) || owner == nullptr) continue;
    if (LampLights(context, status, owner->GetValue(id))) m_indicators[i]->SetValue(m_indicators[i]->GetMax(), true);
  }
}

}  // namespace N58237
