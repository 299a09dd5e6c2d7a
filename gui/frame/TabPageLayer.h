#pragma once
// The pages of the editor's tab stacks. CTabPageLayer is the page class of every mode page,
// sub-page, browser and dialog: a synth layer with a name, the tab bar that holds it, an optional
// sub-tab bar of its own (destroyed with it), modal open and close, and selector clicks turned
// into browser requests to the main window. EditTabPageLayerBase is the base of the mode pages
// (sub-tab bar, framed control groups, an immediate refresh when a sound's data changes);
// TrackShiftedEditTabPageLayer adds the two oscillator groups of the Program pages. ModalLayer
// dims everything under it and closes (by a flag the main window's tick serves) when the user
// presses outside its controls. GUI thread only.
#include <map>
#include <string>
#include <vector>

#include "gui/frame/ControlContainer.h"
#include "gui/frame/SynthLayer.h"
#include "gui/frame/UtilityMenuItems.h"

class CTabControl;
class CPvlWindow;
struct TabControlParams;

namespace N58237 {

struct LayoutRecord;
class ILayoutGraphBinderMaker;

// The main window as the pages see it: it opens the browser a selector click asks for on its
// next idle tick.
class IBrowserRequestTarget {
 public:
  virtual ~IBrowserRequestTarget() = default;
  virtual void PostSelectBrowserRequest(int type, int sectionKind, int paramId) = 0;
  virtual void PostParamBrowserRequest(int type, int sectionKind, int paramId) = 0;
};

class ModalLayer : public ZuLayerBase {
 public:
  static constexpr uint32_t kDimFill = 0x80000000;

  ModalLayer() = default;
  ~ModalLayer() override = default;

  // Opening over the pages takes the keys from them: whoever holds the window's key focus loses
  // it before the layer is made, and a field open under the layer closes without sending.
  bool Create(int x, int y, int width, int height, CPvlWindow* window) override;

  // A press inside any control's rectangle goes on to the layers below (false); any other press
  // hides every control, raises the close flag and is taken.
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  void PaintBackground(CPvlDrawContext* context) override;

  bool savePresetsOnClose = false;
  bool closeRequested = false;
};

struct TabPageDescription {
  int width;
  int height;
  CPvlBmp* picture;
};

class CTabPageLayer : public ZuSynthLayer {
 public:
  CTabPageLayer(IRemoteSynth* synth, std::string name) : ZuSynthLayer(synth, std::move(name)) {}
  ~CTabPageLayer() override;

  // The picture becomes the background; a width or height of 0 takes the picture's.
  virtual bool CreateAsTabPage(const TabPageDescription& description, CPvlWindow* window);
  bool Show(bool redraw) override;
  bool Hide(bool redraw) override;
  bool OnCreate() override { return ZuSynthLayer::OnCreate(); }
  bool OnDestroy() override;
  void OnMoved(int x, int y) override;
  bool RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  // What every press on the page does first: a running audition ends.
  void EndAuditionOnPress();
  void OnIdle(uint32_t elapsedMs) override;
  // Opened as the page of a modal layer, the page shows and its key control (when it names one)
  // takes the key focus, so the page hears Escape and the arrow keys before anything is clicked.
  virtual void OpenModal();
  // The control that holds the key focus while the page is open in a modal layer; none by default.
  virtual CPvlControl* GetModalKeyControl() { return nullptr; }
  virtual void CloseModal();
  bool IsModalOpen() const { return m_modalOpen; }

  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  void OnAuditionChanged(IRemoteSynth* synth, bool auditioning) override;
  void HandleSectionChanged(ISection* section) override;
  void HandleParamChanged(ISection* section, int paramId) override;

  // Builds the page from a page row of the layout tables (LayoutBuild.cpp): created in the window
  // on the named picture ("" for the default sub-page background), one control per row, each
  // bound in its section kind, the graphs with the binders the maker makes (none when it is null).
  // The maker is borrowed for the call. False when the page cannot be made.
  bool BuildFromLayout(const LayoutRecord* page, CPvlWindow* window, const char* background,
                       ILayoutGraphBinderMaker* binders);

  CTabControl* GetSubTabControl() const { return m_subTabs; }
  // The layer that holds this page's parent tab bar; null when none.
  CPvlWindowLayer* GetParentTabLayer() const;

 protected:
  // The selector click of both page classes, with the main window found by `find`.
  bool SelectorClick(CPvlControl* control, IBrowserRequestTarget* target);
  IBrowserRequestTarget* BrowserTargetLevels(int levels) const;

  CTabControl* m_subTabs = nullptr;
  std::map<int, int> m_browserMap;
  std::vector<int> m_browserList;

 private:
  bool m_modalOpen = false;
};

class EditTabPageLayerBase : public CTabPageLayer {
 public:
  EditTabPageLayerBase(IRemoteSynth* synth, int sectionKind) : CTabPageLayer(synth, std::string()) {
    SetSectionKind(sectionKind);
  }
  ~EditTabPageLayerBase() override = default;

  void Paint() override;
  // Appends copies of the page's Utility-menu items in their order; mode pages add theirs.
  virtual void GetMenuItems(std::vector<UtilityMenuItem>& /*items*/) {}
  // Creates the sub-tab bar (control id -1) and adds it to the page even when the skin is
  // missing (it then draws no tabs); true.
  virtual bool CreateSubTabControl(const char* tabSkin, int y, int tabWidth);
  virtual bool CreateSubTabControlPaged(const char* tabSkin, int y, int tabWidth, int groupSize);
  // Clamps index to 0..page count; the bar ignores an index equal to the count.
  void SelectSubTab(int index, bool redraw);

  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  void OnSoundDataChanged(IRemoteSynth* synth, int mode, SoundDesignation sound) override;

 private:
  bool AddSubTabControl(const ::TabControlParams& params);
};

class TrackShiftedEditTabPageLayer : public EditTabPageLayerBase {
 public:
  using EditTabPageLayerBase::EditTabPageLayerBase;
  ~TrackShiftedEditTabPageLayer() override = default;

  // Shows the groups of one oscillator (0 or 1) and hides the other's, then asks for a repaint.
  void ShowOscGroup(int osc);

  std::vector<ZuControlContainer*> containerGroups[2];
  std::vector<CPvlControl*> controlGroups[2];
};

}  // namespace N58237
