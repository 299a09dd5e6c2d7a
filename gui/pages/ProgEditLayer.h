#pragma once
// ProgEditLayer: the base of the Program pages that edit the program being edited (section kind
// 3). It adds the oscillator-group question the frame asks when the user leaves Program mode, and
// RefreshPage, which re-runs a page's enable, visibility and relabelling rules after a show, a full
// refresh, a replaced section, a new current sound, an audition change or a new oscillator mode.
// Pages reach the main window through IProgPageFrame. GUI thread only.
#include "gui/frame/TabPageLayer.h"

namespace N58237 {

// What the Program pages ask of the main window.
class IProgPageFrame {
 public:
  virtual ~IProgPageFrame() = default;
  // Shows a text in the name field (show) or gives the field back to the sound name.
  virtual void ShowStatusText(const char* text, bool show) = 0;
  // Queues a frame request (2: open the Write Program dialog) for the frame's next tick.
  virtual void PostRequest(int type) = 0;
  // Selects a Program tab and sub-tab in a mode (3: program edit).
  virtual void GoToPage(int mode, int tab, int subTab) = 0;
};

// Adds one sub-page of a Program page built from its layout: the page (a plain CTabPageLayer or the
// class the owner names for that layout) takes the section kind, is built on the background ("" for
// the default sub-page picture) in the owner's window and joins the owner's sub-tab bar. Null (the
// page deleted) when the owner has no bar or the layout is missing or cannot be built.
CTabPageLayer* AddLayoutSubPage(EditTabPageLayerBase* owner, CTabPageLayer* page, int layoutId, int sectionKind,
                                const char* background);

class ProgEditLayer : public TrackShiftedEditTabPageLayer {
 public:
  explicit ProgEditLayer(IRemoteSynth* synth, int sectionKind = SK_PROGEDIT)
      : TrackShiftedEditTabPageLayer(synth, sectionKind) {}
  ~ProgEditLayer() override = default;

  // 0 none, 1 OSC1, 2 OSC2: the oscillator the shown sub-tab edits.
  virtual int GetOscGroup() { return 0; }
  virtual void RefreshPage() {}

  void SetFrame(IProgPageFrame* frame) { m_frame = frame; }
  IProgPageFrame* GetFrame() const { return m_frame; }

  bool Show(bool redraw) override;
  void RefreshAll(bool full) override;
  bool OnDestroy() override;
  void HandleParamChanged(ISection* section, int paramId) override;
  void HandleSectionChanged(ISection* section) override;
  void HandleCurrentSoundChanged(IRemoteSynth* synth, const uint8_t* bankNumber) override;
  void HandleAuditionChanged(IRemoteSynth* synth, bool active) override;

 protected:
  // Registers the page with the synth (the later registration of the layer finds it present).
  void RegisterSink();
  // The selected index of the page's sub-tab bar; -1 without one.
  int SelectedSubTab() const;

 private:
  IProgPageFrame* m_frame = nullptr;
};

}  // namespace N58237
