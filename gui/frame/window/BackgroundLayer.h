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

#include "gui/browsers/BlueBrowserData.h"
#include "gui/frame/MIDIReceiver.h"
#include "gui/frame/ParamListener.h"
#include "gui/frame/SynthLayer.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/frame/window/FileTypes.h"
#include "gui/frame/window/FrameRequest.h"
#include "gui/frame/window/MainWindowHost.h"
#include "gui/frame/window/MainWindowLogic.h"
#include "gui/frame/window/OpenerTables.h"
#include "gui/frame/window/RealTimeRules.h"
#include "gui/frame/window/TempoLedTimer.h"
#include "gui/frame/window/UtilityMenu.h"
#include "gui/framework/PvlFileDialog.h"
#include "gui/pages/ProgEditLayer.h"

class CPvlBmp;
struct BitmapFont;
class CPvlCtrlKnob;
class CPvlCtrlKeyboard;
class CPvlCtrlNonLinearKnob;
class CPvlCtrlSwitch;
class CPvlCtrlWheel;
class CTabControl;

namespace N58237 {

class AboutLayer;

class BackgroundLayer : public ZuSynthLayer,
                        public IMIDIReceiver,
                        public CParamListener,
                        public CPvlFileDialogListener,
                        public IBrowserRequestTarget,
                        public IProgPageFrame {
 public:
  static constexpr const char* kBackgroundSkin = "Background_Base";
  // The bit of a control's value that says the key or knob is pressed (the rest is its value).
  static constexpr int32_t kPressBit = static_cast<int32_t>(0x80000000u);

  // plugin and synth: borrowed; either may be null. Builds no controls.
  BackgroundLayer(IMainWindowHost* host, IRemoteSynth* synth);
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
  void GoToPage(int mode, int tab, int subTab) override { m_logic.GoToPage(mode, tab, subTab); }
  void SelectSound(int bank, int number) { m_logic.SelectSound(bank, number); }
  int SelectNextSound() { return m_logic.SelectNextSound(); }
  int SelectPreviousSound() { return m_logic.SelectPreviousSound(); }
  void ShowBankMenu() { m_logic.ShowBankMenu(); }
  void UpdateSoundDisplay() { m_logic.UpdateSoundDisplay(); }
  void UpdateTempoDisplay() { m_logic.UpdateTempoDisplay(); }
  void UpdateLogo() { m_logic.UpdateLogo(); }
  int GetModeButtonIndex() { return m_logic.GetModeButtonIndex(); }
  // By mode button 0-3, or mainwin::kSetProgEasyEdit; -1 when no button is lit.
  int GetShownTabSet() { return m_logic.GetShownTabSet(); }
  void ShowStatusText(const std::string& text, bool show) { m_logic.ShowStatusText(text, show); }
  // ---- The Program pages' frame (IProgPageFrame) ----
  void ShowStatusText(const char* text, bool show) override {
    m_logic.ShowStatusText(text != nullptr ? text : "", show);
  }
  void PostRequest(int type) override { m_logic.PostRequest({type, 0, 0, 0}); }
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

  // ---- Openers (BackgroundLayerOpeners.cpp): each shows its picker or dialog in a modal layer
  // unless a modal window is open; true when it opened one ----
  bool OpenSelectBrowser(int type, int kind, int paramId);
  bool OpenParamBrowser(int type, int kind, int paramId);
  bool OpenWriteDialog();
  // target 0 drum kit, 2 arpeggio pattern.
  bool OpenRenameDialog(int target);
  // The blue dialog of a Utility-menu item.
  bool OpenMenuDialog(int menuId);
  bool OpenCopyOscillatorDialog() { return OpenMenuDialog(UMI_COPYOSC); }
  bool OpenCopyEGDialog() { return OpenMenuDialog(UMI_COPYEG); }
  bool OpenCopyLFODialog() { return OpenMenuDialog(UMI_COPYLFO); }
  bool OpenCopyIFXDialog() { return OpenMenuDialog(UMI_COPYIFX); }
  bool OpenSwapIFXDialog() { return OpenMenuDialog(UMI_SWAPIFX); }
  bool OpenCopyMFXDialog() { return OpenMenuDialog(UMI_COPYMFX); }
  bool OpenSwapMFXDialog() { return OpenMenuDialog(UMI_SWAPMFX); }
  bool OpenCopyFromCombiDialog() { return OpenMenuDialog(UMI_COPYFROMCOMBI); }
  bool OpenCopyArpDialog() { return OpenMenuDialog(UMI_COPYARP); }
  bool OpenCopyDrumTrackDialog() { return OpenMenuDialog(UMI_COPYDRUMTRACK); }
  bool OpenCopyToneAdjustDialog() { return OpenMenuDialog(UMI_COPYTONEADJUST); }
  bool OpenResetToneAdjustDialog() { return OpenMenuDialog(UMI_RESETTONEADJUST); }
  bool OpenCopyFromSongDialog() { return OpenMenuDialog(UMI_COPYFROMSONG); }
  bool OpenCopyFromProgramDialog() { return OpenMenuDialog(UMI_COPYFROMPROG); }
  bool OpenCopyArpPatternDialog() { return OpenMenuDialog(UMI_COPYARPPATTERN); }
  bool OpenInitializeStepsDialog() { return OpenMenuDialog(UMI_INITSTEPS); }
  bool OpenCopyStepDialog() { return OpenMenuDialog(UMI_COPYSTEP); }
  bool OpenRotateStepsDialog() { return OpenMenuDialog(UMI_ROTATESTEP); }
  bool OpenCopyScaleDialog() { return OpenMenuDialog(UMI_COPYSCALE); }
  bool OpenResetCCAssignDialog() { return OpenMenuDialog(UMI_RESETCCASSIGN); }
  bool OpenCopyDrumKitDialog() { return OpenMenuDialog(UMI_COPYDRUMKIT); }
  bool OpenCopyKeySetupDialog() { return OpenMenuDialog(UMI_COPYKEYSETUP); }
  bool OpenSwapKeySetupDialog() { return OpenMenuDialog(UMI_SWAPKEYSETUP); }
  bool OpenStorePresetDialog() { return OpenMenuDialog(UMI_STOREPRESET); }
  // The open modal layer of a picker or dialog and its one-tab control (null when none).
  ModalLayer* GetModalLayer() const { return m_browse; }
  CTabControl* GetModalTabControl() const { return m_browseTabs; }

  // ---- The Utility menu and its commands (BackgroundLayerWork.cpp) ----
  void ShowUtilityMenu();
  // True when the command ran and succeeded.
  bool ExecuteMenuCommand(int menuId, const std::string& label);
  void AllSoundOff();

  // ---- Keyboard, wheels, real-time knobs and switches ----
  void UpdateRealTimeKnobs();
  void NotifyHostOfKnob(int controlId);
  // The plug-in object's editor MIDI path and knob automation (borrowed). Without one the knobs
  // report nothing to the host, and the keyboard plays through the model and lights its keys here.
  void SetHost(IMainWindowHost* host) { m_host = host; }
  IMainWindowHost* GetHost() const { return m_host; }

  // ---- Files ----
  const std::vector<FileTypeEntry>& GetFileTypes() const { return m_fileTypes; }
  void OnFileDialogOk(CPvlFileDialog* dialog, int result, int32_t value) override;
  void OnFileDialogFilterChanged(CPvlFileDialog* dialog, int32_t index) override;
  bool ShouldShowItem(CPvlFileDialog* dialog, const char* path, bool isFolder, int32_t value) override;

  // ---- Control listener ----
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  void OnControlDataChanged(CPvlControl* control, const void* data) override;
  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  bool OnControlLButtonDblClk(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  bool OnControlKeyDown(CPvlControl* control, int32_t code, int32_t zero, int32_t mods) override;
  void OnControlBeginEdit(CPvlControl* control) override;
  void OnControlEndEdit(CPvlControl* control) override;

  // ---- Synth events ----
  void HandleConnectionChanged(IRemoteSynth* synth, bool connected, bool ready) override;
  void HandleModeChanged(IRemoteSynth* synth, int mode) override;
  void HandleEasyEditChanged(IRemoteSynth* synth, int value) override;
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
  // By mode button 0-3; 4 (mainwin::kSetProgEasyEdit) the Program mode's Easy-Edit set.
  CTabControl* GetTabControl(int button) const { return button >= 0 && button < 5 ? m_tabs[button] : nullptr; }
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

  // The skin's pictures and fonts, from the editor's context; null before the layer is in a
  // window of an editor, or when the skin has no such name.
  CPvlBmp* Skin(const char* name) const;
  BitmapFont* Font(const char* name) const;

  // Building (BackgroundLayerBuild.cpp).
  void BuildTopBar(CPvlBmp* background);
  void BuildTempoControls(CPvlBmp* background);
  void BuildTabSets();
  void BuildProgTabs();
  void BuildProgEasyEditTabs();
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
  // Work of the window (BackgroundLayerWork.cpp).
  class MenuHost;
  bool OnPlayControlChanged(int id, int subId, int32_t value);
  bool RunFileItem(int menuId, int globalPageKind);
  void PushEditorMidi(const mainwin::MidiMessage& message);
  mainwin::MessageTarget GetMessageTarget();
  // The modal layer and its one-tab control of a picker or dialog (BackgroundLayerOpeners.cpp).
  bool OpenInModal(CTabPageLayer* page, mainwin::OpenerStyle style, bool savePresets);

  IMainWindowHost* m_host = nullptr;
  std::unique_ptr<View> m_view;
  MainWindowLogic m_logic;
  ModalLayer* m_browse = nullptr;
  AboutLayer* m_about = nullptr;
  // By mode button: Combination, Sequencer, Program, Global; then the Easy-Edit set.
  CTabControl* m_tabs[5] = {};
  std::unique_ptr<BlueBrowserData> m_browserData;
  CTabControl* m_browseTabs = nullptr;
  std::vector<IMIDIReceiver*> m_receivers;
  std::vector<FileTypeEntry> m_fileTypes;
  bool m_importing = false;
  bool m_fileOutcome = false;
  std::vector<ISection*> m_sinkSections;
  std::unique_ptr<TempoLedTimer> m_ledTimer;
};

// The editor glue's two calls: makes the main window in the editor window (created, shown and
// marked for repaint; null when it cannot be created) and takes it down again (removed from the
// window, destroyed, deleted). The caller registers the layer as parameter listener itself.
BackgroundLayer* CreateMainWindow(CPvlWindow* window, IMainWindowHost* host, IRemoteSynth* synth);
void DestroyMainWindow(CPvlWindow* window, BackgroundLayer* layer);

}  // namespace N58237
