#pragma once
// BackgroundLayer: the editor's main window, the root layer of the editor window. It paints
// "Background_Base", carries the top bar (mode buttons, sound number and name, category and bank
// drop-downs, tempo field, knob and LED, real-time knobs, Utility and Browse buttons, logo), the
// keyboard and wheels, and one main tab set per mode (Combination, Sequencer, Program, Global).
// What it decides lives in MainWindowLogic; this class builds the controls, shows the logic's
// choices on them, opens and closes the Browse window and the About box, and runs the LED thread
// whose toggles it applies on its idle tick.
//
// Thread contract: the GUI thread (the editor's tick and window messages), except the request
// posting operations (any thread) and the queueing listener operations of the model half.
#include <memory>
#include <string>
#include <vector>

#include "gui/frame/MIDIReceiver.h"
#include "gui/frame/ParamListener.h"
#include "gui/frame/SynthLayer.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/frame/window/FrameRequest.h"
#include "gui/frame/window/MainWindowLogic.h"
#include "gui/frame/window/TempoLedTimer.h"
#include "gui/frame/window/stubs/BlueBrowserData.h"
#include "gui/framework/PvlFileDialog.h"

class AudioEffect;
class CPvlBmp;
class CPvlCtrlKnob;
class CPvlCtrlKeyboard;
class CPvlCtrlNonLinearKnob;
class CPvlCtrlSwitch;
class CPvlCtrlWheel;
class CTabControl;

namespace N58237 {

class AboutLayer;

// The file types a file dialog of the main window offers.
struct FileTypeEntry {
  int type;
  std::string extension;
};

class BackgroundLayer : public ZuSynthLayer,
                        public IMIDIReceiver,
                        public CParamListener,
                        public CPvlFileDialogListener,
                        public IBrowserRequestTarget {
 public:
  static constexpr const char* kBackgroundSkin = "Background_Base";

  // plugin and synth: borrowed; either may be null. Builds no controls.
  BackgroundLayer(AudioEffect* plugin, IRemoteSynth* synth);
  ~BackgroundLayer() override;

  // Creates the layer at (0, 0) in the window with the size of "Background_Base".
  bool Create(CPvlWindow* window);
  bool OnCreate() override;
  bool OnDestroy() override;
  void Paint() override;
  void OnIdle(uint32_t elapsedMs) override;
  bool RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  void RefreshAll(bool full) override;

  // ---- Mode, tabs, sounds (the logic's operations) ----
  void RefreshFrame() { m_logic.RefreshFrame(); }
  void SelectMode(int button) { m_logic.SelectMode(button); }
  void GoToPage(int mode, int tab, int subTab) { m_logic.GoToPage(mode, tab, subTab); }
  void SelectSound(int bank, int number) { m_logic.SelectSound(bank, number); }
  int SelectNextSound() { return m_logic.SelectNextSound(); }
  int SelectPreviousSound() { return m_logic.SelectPreviousSound(); }
  void ShowBankMenu() { m_logic.ShowBankMenu(); }
  void UpdateSoundDisplay() { m_logic.UpdateSoundDisplay(); }
  void UpdateTempoDisplay() { m_logic.UpdateTempoDisplay(); }
  void UpdateLogo() { m_logic.UpdateLogo(); }
  int GetModeButtonIndex() { return m_logic.GetModeButtonIndex(); }
  void ShowStatusText(const std::string& text, bool show) { m_logic.ShowStatusText(text, show); }
  void RegisterMIDIReceivers(CTabPageBase* page);
  // "" when the plug-in object gives none.
  std::string GetProductString();

  // ---- Frame requests (any thread) ----
  void PostRequest(const FrameRequest& request) { m_logic.PostRequest(request); }
  bool PopRequest(FrameRequest* out) { return m_logic.PopRequest(out); }
  void PostAboutRequest() { m_logic.PostAboutRequest(); }
  void PostSelectBrowserRequest(int type, int kind, int paramId) override {
    m_logic.PostSelectBrowserRequest(type, kind, paramId);
  }
  void PostParamBrowserRequest(int type, int kind, int paramId) override {
    m_logic.PostParamBrowserRequest(type, kind, paramId);
  }
  void PostWriteRequest() { m_logic.PostWriteRequest(); }

  // ---- Modal windows ----
  void OpenBrowse();
  void CloseModal();
  void OpenAbout();
  std::string GetFileVersion();
  // The openers and commands of the Utility menu; they come with the menu.
  virtual void OpenSelectBrowser(int /*type*/, int /*kind*/, int /*paramId*/) {}
  virtual void OpenParamBrowser(int /*type*/, int /*kind*/, int /*paramId*/) {}
  virtual void OpenWriteDialog() {}
  virtual void ShowUtilityMenu() {}
  virtual void AllSoundOff() {}
  virtual void UpdateRealTimeKnobs() {}

  // ---- Control listener ----
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  void OnControlDataChanged(CPvlControl* control, const void* data) override;
  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  bool OnControlLButtonDblClk(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  bool OnControlKeyDown(CPvlControl* control, int32_t code, int32_t zero, int32_t mods) override;

  // ---- Synth events ----
  void HandleConnectionChanged(IRemoteSynth* synth, bool connected, bool ready) override;
  void HandleModeChanged(IRemoteSynth* synth, int mode) override;
  void HandleCurrentSoundChanged(IRemoteSynth* synth, const uint8_t* bankNumber) override;
  void HandleAuditionChanged(IRemoteSynth* synth, bool active) override;
  void HandleSeqRunningChanged(IRemoteSynth* synth, bool running) override;
  void HandleSectionChanged(ISection* section) override;
  void HandleParamInfoChanged(ISection* section, int paramId) override;
  void HandleParamChanged(ISection* section, int paramId) override;

  // ---- IMIDIReceiver, CParamListener ----
  void OnMIDI(uint8_t status, uint8_t data1, uint8_t data2) override;
  void OnParamChanged(int /*index*/, float /*value*/) override {}

  // ---- For the editor glue and tests ----
  MainWindowLogic& Logic() { return m_logic; }
  CTabControl* GetTabControl(int button) const { return button >= 0 && button < 4 ? m_tabs[button] : nullptr; }
  ModalLayer* GetBrowseLayer() const { return m_browse; }
  CTabControl* GetBrowseTabControl() const { return m_browseTabs; }
  AboutLayer* GetAboutLayer() const { return m_about; }
  BlueBrowserData* GetBrowserData() const { return m_browserData.get(); }
  const std::vector<IMIDIReceiver*>& GetMIDIReceivers() const { return m_receivers; }
  // The sections the section sink joined in OnCreate.
  const std::vector<ISection*>& GetSinkSections() const { return m_sinkSections; }
  TempoLedTimer* GetLedTimer() const { return m_ledTimer.get(); }

 private:
  class View;
  friend class View;

  // Building (BackgroundLayerBuild.cpp).
  void BuildTopBar(CPvlBmp* background);
  void BuildTempoControls(CPvlBmp* background);
  void BuildTabSets();
  void BuildProgTabs();
  void BuildCombiTabs();
  void BuildSeqTabs();
  void BuildGlobalTabs();
  CTabControl* CreateTabControl(int id, const char* skin);
  void AddTabPage(CTabControl* tabs, CTabPageLayer* page);
  void BuildKeyboardAndWheels(CPvlBmp* background);
  void JoinSections();
  void LeaveSections();
  void EmptyTabSets();
  void StopLedThread();
  void ApplyLedToggles();
  void CloseAboutBox();

  AudioEffect* m_plugin;
  std::unique_ptr<View> m_view;
  MainWindowLogic m_logic;
  ModalLayer* m_browse = nullptr;
  AboutLayer* m_about = nullptr;
  CTabControl* m_tabs[4] = {};  // by mode button: Combination, Sequencer, Program, Global
  std::unique_ptr<BlueBrowserData> m_browserData;
  CTabControl* m_browseTabs = nullptr;
  std::vector<IMIDIReceiver*> m_receivers;
  std::vector<FileTypeEntry> m_fileTypes;
  std::vector<ISection*> m_sinkSections;
  std::unique_ptr<TempoLedTimer> m_ledTimer;
};

// The editor glue's two calls: makes the main window in the editor window (created, shown and
// marked for repaint; null when it cannot be created) and takes it down again (removed from the
// window, destroyed, deleted). The caller registers the layer as parameter listener itself.
BackgroundLayer* CreateMainWindow(CPvlWindow* window, AudioEffect* plugin, IRemoteSynth* synth);
void DestroyMainWindow(CPvlWindow* window, BackgroundLayer* layer);

}  // namespace N58237
