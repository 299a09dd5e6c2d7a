#pragma once
// CombiMultiLayerBase: the base of the main-tab pages of Combination mode (section kind 0, the
// columns are timbres) and Multi mode (kind 4, the columns are tracks). On top of the edit page it
// keeps one MIDI lamp per column, flashed by the note-ons the frame hands it; selects a column when
// its lamp is clicked; in Multi mode mirrors the multi's current track (kMultiCurrentTrackId) in the selected
// column, both ways; and calls RefreshTrackState whenever the page's state may have changed.
// Leaves with columns add their 16 column containers to the owned-container list first, in column
// order, so that owned index i is column i. GUI thread only.
#include <cstdint>
#include <vector>

#include "gui/frame/MIDIReceiver.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/pages/ProgEditLayer.h"

class CTqrCtrlFlash;

namespace N58237 {

class CombiMultiLayerBase : public EditTabPageLayerBase, public IMIDIReceiver {
 public:
  CombiMultiLayerBase(IRemoteSynth* synth, int sectionKind, bool useColumnGroups);
  ~CombiMultiLayerBase() override = default;

  // Re-evaluates controls whose state depends on other parameters; nothing here.
  virtual void RefreshTrackState() {}

  // 16 for section kinds 0, 1 and 4, else 0.
  int GetTimbreCount();
  // Appends a column container to group 0 (columns 1-8) or 1 (columns 9-16); other groups are
  // ignored.
  void AddGroupControl(int group, ZuControlContainer* container);
  // The id base of Combination timbre t and of Multi track t.
  static int GetCombiTimbreSection(int t) { return (t + 12) << 8; }
  static int GetMultiTrackSection(int t) { return (t + 11) << 8; }
  // The id base of column t in this page's mode.
  int GetColumnSection(int t) { return GetSectionKind() == 4 ? GetMultiTrackSection(t) : GetCombiTimbreSection(t); }
  bool UsesColumnGroups() const { return m_useColumnGroups; }
  bool IsMultiPage() { return GetSectionKind() == 4; }

  // Appends a lamp to the indicator list; lamp i belongs to column i.
  void AddIndicator(CTqrCtrlFlash* lamp);
  // Appends the lamps among a box's children (a column's box made from a layout panel).
  void AddIndicatorsOf(const ZuControlContainer* box);
  const std::vector<CTqrCtrlFlash*>& GetIndicators() const { return m_indicators; }
  const std::vector<ZuControlContainer*>& GetColumnGroup(int group) const { return m_columnGroups[group & 1]; }

  // The main window as the page sees it (GoToPage): the one given, else the layer that holds the
  // page's tab bar when it offers IProgPageFrame; null when neither.
  void SetFrame(IProgPageFrame* frame) { m_frame = frame; }
  IProgPageFrame* GetPageFrame() const;
  // The index of the page's selected sub-tab; -1 without a sub-tab bar.
  int SelectedSubTab() const;

  // ---- Page lifecycle ----
  // In kind 4 registers the page with the multi section and selects the current track's column,
  // then creates the page. Every leaf calls it last from its own OnCreate.
  bool OnCreate() override;
  bool OnDestroy() override;
  bool Show(bool redraw) override;

  // ---- Clicks: a lamp selects its column (and in kind 4 writes the current track) ----
  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;

  // ---- Model announcements ----
  void OnConnectionChanged(IRemoteSynth* synth, bool connected, bool ready) override;
  void OnCurrentSoundChanged(IRemoteSynth* synth, SoundDesignation sound) override;
  void OnSoundDataChanged(IRemoteSynth* synth, int mode, SoundDesignation sound) override;
  void HandleSectionChanged(ISection* section) override;
  void OnParamChanged(ISection* section, int id) override;

  // ---- IMIDIReceiver: note-ons flash the lamps of the columns on the note's channel ----
  void OnMIDI(uint8_t status, uint8_t data1, uint8_t data2) override;

 protected:
  // The column a clicked lamp stands for, -1 when none. With column groups: the group lists (8 per
  // group); without: the owned container that holds the lamp. A leaf whose containers are not its
  // columns overrides it.
  virtual int FindLampColumn(CPvlControl* lamp);
  // In kind 4: selects the column of the multi's current track (only while the page follows it).
  void FollowTrack();
  // Whether the selected column follows the multi's current track (the default). The Multi
  // arpeggiator and Common pages turn it off in their constructors: they still register with the
  // multi section from OnCreate to OnDestroy, but every announcement, the current track's included, only calls
  // RefreshTrackState (a new sound's data also refreshes every control), and OnCreate selects no
  // column. One sink and teardown routine for both pages.
  void SetFollowsCurrentTrack(bool follows) { m_followsTrack = follows; }
  bool FollowsCurrentTrack() const { return m_followsTrack; }

  std::vector<CTqrCtrlFlash*> m_indicators;
  std::vector<ZuControlContainer*> m_columnGroups[2];

 private:
  bool m_useColumnGroups;
  bool m_followsTrack = true;
  IProgPageFrame* m_frame = nullptr;
};

}  // namespace N58237
