/*
 * Joins the editor window to MainWindowLogic in both directions. Control reports, synth events and
 * idle ticks come in through BackgroundLayer's overrides and are mostly handed to m_logic, which
 * acts back on the window through the nested View. The modal windows are raw pointers made by
 * OpenBrowse and OpenAbout and freed by CloseModal and CloseAboutBox, and a null pointer means
 * closed. OnCreate builds the controls before it joins the synth's sinks, and OnDestroy undoes
 * this with the LED thread stopped first.
 */
#include "gui/frame/window/BackgroundLayer.h"

#include <windows.h>

#include "gui/browsers/BlueBrowser.h"
#include "gui/controls/ControlCreater.h"
#include "gui/controls/PvlCtrlKeyboard.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/frame/window/AboutLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "gui/framework/PvlWindow.h"
#include "gui/pages/ProgEditLayer.h"
#include "model/ExBankRegistry.h"
#include "platform/win32/PopupMenu.h"

namespace N58237 {

using namespace mainwin;

// The window half of MainWindowLogic's view: controls by binding id, the tab sets, menus, the
// modal windows and the sound browser's data of the main window.
class BackgroundLayer::View : public IMainWindowView {
 public:
  explicit View(BackgroundLayer* layer) : m(layer) {}

  bool HasControl(int id, int sub) override { return m->FindControl(id, sub) != nullptr; }
  // Returns -1 when the layer has no such control. The setters below skip a missing control
  // silently, so the logic may name controls that were not built.
  int GetControlValue(int id, int sub) override {
    CPvlControl* c = m->FindControl(id, sub);
    return c != nullptr ? c->GetValue() : -1;
  }
  void SetControlValue(int id, int sub, int value, bool redraw) override {
    if (CPvlControl* c = m->FindControl(id, sub)) c->SetValue(value, redraw);
  }
  void SetControlText(int id, int sub, const std::string& text) override {
    if (CPvlControl* c = m->FindControl(id, sub)) c->SetText(text.c_str(), true);
  }
  // Acts only on a real change, so a refresh that repeats the same state does not make the control
  // redraw.
  void EnableControl(int id, int sub, bool enable) override {
    CPvlControl* c = m->FindControl(id, sub);
    if (c == nullptr || c->IsEnabled() == enable) return;
    if (enable)
      c->Enable(true);
    else
      c->Disable(true);
  }
  // Control bounds are relative to the layer, so the layer's own left and top are added to give
  // window coordinates. On false the three outputs are left as they were.
  bool GetControlEdges(int id, int sub, int* left, int* top, int* bottom) override {
    CPvlControl* c = m->FindControl(id, sub);
    if (c == nullptr) return false;
    const PvlRect& r = c->GetBounds();
    *left = r.left + m->GetRect().left;
    *top = r.top + m->GetRect().top;
    *bottom = r.bottom + m->GetRect().top;
    return true;
  }
  bool HasTabSet(int b) override { return m->GetTabControl(b) != nullptr; }
  int GetSelectedTab(int b) override {
    CTabControl* tabs = m->GetTabControl(b);
    return tabs != nullptr ? tabs->GetSelectedIndex() : -1;
  }
  // Can be repeated on a set that is already shown: the selected page is still marked for repaint,
  // while Show and Hide run only when the visibility really changes.
  void ShowTabSet(int b, bool show) override {
    CTabControl* tabs = m->GetTabControl(b);
    if (tabs == nullptr) return;
    if (show) {
      tabs->SetValue(1, false);
      if (CTabPageBase* page = tabs->GetSelectedPage()) page->SetRepaint(true);
      if (!tabs->IsVisible()) tabs->Show(true);
    } else if (tabs->IsVisible()) {
      tabs->Hide(true);
    }
  }
  void SelectTab(int b, int tab) override {
    if (CTabControl* tabs = m->GetTabControl(b)) {
      tabs->SelectTab(tab);
      tabs->MarkDirty();
    }
  }
  // The cast gives null both for a tab index without a page and for a page of another type, and
  // then nothing is selected.
  void SelectSubTab(int b, int tab, int subTab) override {
    CTabControl* tabs = m->GetTabControl(b);
    if (tabs == nullptr) return;
    if (auto* page = dynamic_cast<EditTabPageLayerBase*>(tabs->GetPage(tab))) page->SelectSubTab(subTab, true);
  }
  void RaiseEasyEdit(int value) override { m->OnAsyncMessage12(m->GetSynth(), value); }
  // Gives 0 when the Program set is missing or the tab's page is not a ProgEditLayer.
  int GetProgOscGroup(int tab) override {
    CTabControl* tabs = m->GetTabControl(kButtonProg);
    auto* page = tabs != nullptr ? dynamic_cast<ProgEditLayer*>(tabs->GetPage(tab)) : nullptr;
    return page != nullptr ? page->GetOscGroup() : 0;
  }
  // Items are inserted at their index in the vector, and the check mark is set by that same index,
  // while the result is the item's id. A menu that cannot be created gives 0, so 0 should not be
  // used as the id of a real item.
  unsigned TrackMenu(const std::vector<MainMenuItem>& items, int x, int y) override {
    CPvlPopupMenu menu;
    if (!menu.Create(0, true)) return 0;
    for (size_t i = 0; i < items.size(); ++i) {
      menu.InsertItem(int(i), items[i].id, items[i].text.c_str(),
                      items[i].greyed ? unsigned(CPvlPopupMenu::kGreyed) : 0u);
      if (items[i].checked) menu.CheckItem(int(i), true);
    }
    CPvlWindow* window = m->GetWindow();
    const unsigned choice = menu.Track(x, y, window != nullptr ? window->GetHandle() : nullptr);
    menu.Destroy();
    return choice;
  }
  bool IsBrowseOpen() override { return m->m_browse != nullptr; }
  bool IsBrowseCloseRequested() override { return m->m_browse != nullptr && m->m_browse->closeRequested; }
  // Only raises a flag. The layer is deleted later through CloseBrowseWindow, so a control inside
  // the modal window can ask for the close from its own handler without being deleted in the
  // middle of the call.
  void RequestBrowseClose() override {
    if (m->m_browse != nullptr) m->m_browse->closeRequested = true;
  }
  void OpenBrowseWindow() override { m->OpenBrowse(); }
  void CloseBrowseWindow() override { m->CloseModal(); }
  bool IsAboutOpen() override { return m->m_about != nullptr; }
  bool IsAboutCloseRequested() override { return m->m_about != nullptr && m->m_about->closeRequested; }
  void OpenAboutBox() override { m->OpenAbout(); }
  void CloseAboutBox() override { m->CloseAboutBox(); }
  // The two members answer for the windows this class tracks. The walk over the window's layers
  // also finds a ModalLayer put there by other code, which neither member would show. Without a
  // window the answer is false.
  bool IsModalOpen() override {
    if (m->m_browse != nullptr || m->m_about != nullptr) return true;
    CPvlWindow* window = m->GetWindow();
    if (window == nullptr) return false;
    for (int i = 0; i < window->GetLayerCount(); ++i) {
      if (dynamic_cast<ModalLayer*>(window->GetLayer(i)) != nullptr) return true;
    }
    return false;
  }
  void OpenSelectBrowser(int type, int kind, int paramId) override { m->OpenSelectBrowser(type, kind, paramId); }
  void OpenParamBrowser(int type, int kind, int paramId) override { m->OpenParamBrowser(type, kind, paramId); }
  void OpenWriteDialog() override { m->OpenWriteDialog(); }
  void ShowUtilityMenu() override { m->ShowUtilityMenu(); }
  void WithdrawKeyFocus() override {
    if (CPvlWindow* window = m->GetWindow()) window->WithdrawKeyFocus(nullptr);
  }
  void AllSoundOff() override { m->AllSoundOff(); }
  // m_browserData is null until OnCreate has made it, so this and the browser calls below do
  // nothing before then, and GetBrowserSelection answers kNoSound.
  void BrowserDataIdle(uint32_t) override {
    if (m->m_browserData) m->m_browserData->OnIdle();
  }
  void NotifyBrowsers() override {
    if (m->m_browserData) m->m_browserData->NotifyBrowsers(nullptr, false);
  }
  void SetBrowserCategoryFilter(int category) override {
    if (m->m_browserData) m->m_browserData->SetCategoryFilterValue(category);
  }
  void SetBrowserBankFilter(int bank) override {
    if (m->m_browserData) m->m_browserData->SetBankFilterValue(bank);
  }
  SoundDesignation GetBrowserSelection() override {
    return m->m_browserData ? m->m_browserData->GetSelection() : kNoSound;
  }
  // The call names ZuSynthLayer on purpose. A plain OnIdle would pick BackgroundLayer's override,
  // which runs m_logic.OnIdle, and the logic would be entered again instead of the base class's
  // idle work being done.
  void ProcessSynthEvents() override { m->ZuSynthLayer::OnIdle(0); }
  // LED toggles are applied before the controls tick. The loop runs over a local list of pointers,
  // so adding a control during a Tick does not disturb it, but a Tick must not delete a control
  // that is still to come in the list.
  void TickControls(uint32_t elapsedMs) override {
    m->ApplyLedToggles();
    std::vector<CPvlControl*> controls;
    m->GetControls(controls);
    for (CPvlControl* control : controls) control->Tick(elapsedMs);
  }
  void RequestRepaint() override { m->SetRepaint(true); }
  void UpdateRealTimeKnobs() override { m->UpdateRealTimeKnobs(); }
  void SetLedTempo(int bpm) override {
    if (m->m_ledTimer) m->m_ledTimer->SetTempo(bpm);
  }
  std::string GetProductString() override { return m->GetProductString(); }
  const CThreadCheck& GuiThread() const override { return m->GuiThread(); }

 private:
  // Not owned: the layer owns this view through m_view, so the pointer holds for the view's whole
  // life.
  BackgroundLayer* m;
};

// m_view is declared before m_logic and so is built first, which lets the logic take its raw
// pointer here. Members are destroyed in reverse, so the logic goes before the view it points to.
// Swapping the two declarations would break both.
BackgroundLayer::BackgroundLayer(IMainWindowHost* host, IRemoteSynth* synth)
    : ZuSynthLayer(synth), m_host(host), m_view(std::make_unique<View>(this)), m_logic(synth, m_view.get()) {}

// Destroy is called here, while the object is still a BackgroundLayer, because from a base class
// destructor virtual calls would no longer reach this class's overrides. The browser data goes
// after it, since OnDestroy still has to take it out of the synth's sinks.
BackgroundLayer::~BackgroundLayer() {
  StopLedThread();
  if (IsCreated()) Destroy();
  m_browserData.reset();
}

// The background picture sets the layer's size, so creation fails when there is no window, no
// editor context or no such picture.
bool BackgroundLayer::Create(CPvlWindow* window) {
  CEditorContext* context = window != nullptr ? window->GetEditorContext() : nullptr;
  CPvlBmp* background = context != nullptr ? context->Bitmap(kBackgroundSkin) : nullptr;
  if (background == nullptr) return false;
  return CPvlWindowLayer::Create(0, 0, background->GetWidth(), background->GetHeight(), window);
}

// Starts from a clean state, so the layer can be created again after OnDestroy: the modal pointers
// are cleared and the logic is reset before any control is built.
bool BackgroundLayer::OnCreate() {
  TESKA_THREAD_CHECK(GuiThread());
  m_browse = nullptr;
  m_about = nullptr;
  m_logic.Reset();
  CPvlBmp* background = Skin(kBackgroundSkin);
  SetBackground(background);
  BuildTopBar(background);
  BuildTabSets();
  // The Browse button, with the sound browser's data registered with the model for the main
  // window's life.
  if (CPvlControl* browse = ZuControlCreater(GetEditorContext(), background, 0, 0)
                                .CreateSwitch(248, 70, "Switch_Browse", 2, kBrowseButton, 0)) {
    browse->SetOwner(this);
    AddControl(browse, false);
    browse->Show(false);
  }
  // Made anew on each creation. The synth gets a raw pointer to it, so it must be removed from the
  // sinks before it is replaced or freed, which OnDestroy does.
  m_browserData = std::make_unique<BlueBrowserData>(GetSynth());
  if (GetSynth() != nullptr) GetSynth()->AddSink(m_browserData.get());
  if (CPvlControl* utility = ZuControlCreater(GetEditorContext(), background, 0, 0)
                                 .CreateSwitch(282, 70, "Switch_Utility", 2, kUtilityButton, 0)) {
    utility->SetOwner(this);
    AddControl(utility, false);
    utility->Show(false);
  }
  BuildKeyboardAndWheels(background);
  if (CPvlControl* logo = ZuControlCreater(GetEditorContext(), background, 0, 0)
                              .CreateSwitch(16, 541, "Image_Logo_YOVI", 2, kLogo, 0)) {
    logo->SetOwner(this);
    AddControl(logo, false);
    logo->Show(false);
  }
  // Joined only after the top bar, tab sets, keyboard and logo exist, so that a report arriving
  // straight away finds the controls it is meant for.
  if (GetSynth() != nullptr) GetSynth()->AddSink(this);
  JoinSections();
  m_logic.SetRefreshPending();
  m_logic.UpdateLogo();
  SetRepaint(true);
  return ZuSynthLayer::OnCreate();
}

// May be called twice: OnDestroy calls it first and the destructor again, when the timer is
// already null. The timer is stopped before it is freed.
void BackgroundLayer::StopLedThread() {
  if (!m_ledTimer) return;
  m_ledTimer->Stop();
  m_ledTimer.reset();
}

bool BackgroundLayer::OnDestroy() {
  TESKA_THREAD_CHECK(GuiThread());
  // The LED thread goes first, before any control it could be asked to change.
  StopLedThread();
  // Both modal windows close before the base class and the controls are taken down, because
  // CloseModal still uses the synth, the browser data and the Browse button.
  if (m_about != nullptr) CloseAboutBox();
  if (m_browse != nullptr) CloseModal();
  ZuSynthLayer::OnDestroy();
  if (IRemoteSynth* synth = GetSynth()) {
    if (m_browserData) synth->RemoveSink(m_browserData.get());
    synth->RemoveSink(this);
    // The model's message boxes must not name a window that is going away.
    synth->SetParentWindow(nullptr);
  }
  // The data object outlives the controls and stays until the destructor or the next OnCreate, so
  // it must drop its page pointers here.
  if (m_browserData) m_browserData->ClearPages();
  LeaveSections();
  EmptyTabSets();
  DeleteAllControls(true);
  // Clearing the pointers makes GetTabControl return null, so late calls through the view find no
  // tab set instead of a stale one.
  for (CTabControl*& tabs : m_tabs) tabs = nullptr;
  return true;
}

void BackgroundLayer::Paint() {
  TESKA_THREAD_CHECK(GuiThread());
  if (!IsVisible() || GetBuffer() == nullptr) return;
  if (CPvlBmp* background = Skin(kBackgroundSkin)) {
    GetBuffer()->DrawBmp(0, 0, background->GetWidth(), background->GetHeight(), background, 0, 0);
  }
  FinishPaint();
}

// The base class's idle work is not called here. It is reached through View::ProcessSynthEvents,
// which leaves the logic to decide when in the tick it runs.
void BackgroundLayer::OnIdle(uint32_t elapsedMs) { m_logic.OnIdle(elapsedMs); }

void BackgroundLayer::ApplyLedToggles() {
  if (!m_ledTimer) return;
  CPvlControl* led = FindControl(kTempoLed, 0);
  if (led == nullptr) return;
  // The timer is given the LED's present value and returns the value to show; a negative result
  // means the LED stays as it is.
  const int value = m_ledTimer->TakeLedValue(led->GetValue());
  if (value >= 0) led->SetValue(value, true);
}

bool BackgroundLayer::RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  IRemoteSynth* synth = GetSynth();
  // A press above the keyboard ends a running audition before any control sees the press. Presses
  // at or below kKeyboardTop leave it running.
  if (y < kKeyboardTop && synth != nullptr && synth->IsAuditioning()) synth->EndAudition(false);
  return ZuSynthLayer::RouteLButtonDown(mouse, x, y, mods);
}

// The flag is ignored: every refresh takes the same path as a change of the current sound.
void BackgroundLayer::RefreshAll(bool) { m_logic.HandleCurrentSoundChanged(); }

// Adds the page itself and the pages of its sub-tab bar, one level deep, leaving out those that
// are not MIDI receivers. The list holds raw pointers that OnMIDI calls, so a page must not be
// deleted while it is still listed.
void BackgroundLayer::RegisterMIDIReceivers(CTabPageBase* page) {
  TESKA_THREAD_CHECK(GuiThread());
  // Keeps each receiver in the list once, so registering a page again does not make it get every
  // note twice.
  auto addOnce = [this](IMIDIReceiver* receiver) {
    if (receiver == nullptr) return;
    for (IMIDIReceiver* known : m_receivers)
      if (known == receiver) return;
    m_receivers.push_back(receiver);
  };
  addOnce(dynamic_cast<IMIDIReceiver*>(page));
  auto* tabPage = dynamic_cast<CTabPageLayer*>(page);
  CTabControl* sub = tabPage != nullptr ? tabPage->GetSubTabControl() : nullptr;
  if (sub == nullptr) return;
  for (int i = 0; i < sub->GetPageCount(); ++i) addOnce(dynamic_cast<IMIDIReceiver*>(sub->GetPage(i)));
}

std::string BackgroundLayer::GetProductString() {
  return m_host != nullptr ? m_host->GetProductString() : std::string();
}

// ---- Modal windows ----

void BackgroundLayer::OpenBrowse() {
  TESKA_THREAD_CHECK(GuiThread());
  CPvlWindow* window = GetWindow();
  // Any open modal layer blocks this one, so m_browse is never overwritten while it still owns a
  // window.
  if (window == nullptr || m_view->IsModalOpen()) return;
  auto* modal = new ModalLayer();
  // With this false, CloseModal does not send RSCMD_SAVEPRESET when the browser closes.
  modal->savePresetsOnClose = false;
  modal->closeRequested = false;
  m_browse = modal;
  modal->Create(0, 0, GetWidth(), GetHeight(), window);
  modal->Show(false);
  // The braces zero the structure, so fields not set below are 0 or null.
  TabControlParams p{};
  p.x = 4;
  p.y = 83;
  p.tabWidth = 76;
  p.tabHeight = 31;
  p.spacing = 2;
  p.firstExtra = 2;
  p.lastExtra = 5;
  p.skin = Skin("Tab_BlueBrowser_Browser");
  auto* tabs = new CTabControl();
  tabs->Create(&p, kBrowseTabs, 0);
  tabs->SetOwner(this);
  // The false does not disable or hide the bar: Disable and Hide are separate methods, as the
  // view's EnableControl and ShowTabSet show.
  tabs->Enable(false);
  tabs->Show(false);
  modal->AddControl(tabs, false);
  auto* page = new BigBlueBrowserLayer(GetSynth(), m_browserData.get(), std::string());
  page->CreateAsTabPage(TabPageDescription{0, 0, Skin("Background_BlueBrowser_Large")}, window);
  tabs->AddPage(window, page);
  page->SetRepaint(true);
  modal->SetRepaint(true);
  page->OpenModal();
  // The data object must know the page only while it exists; CloseModal calls ClearPages for that
  // reason.
  if (m_browserData) m_browserData->AddPage(page);
  m_browseTabs = tabs;
  SetRepaint(true);
}

// Closes the browser as well as a picker or dialog, since they share m_browse and m_browseTabs. It
// frees from the inside out: pages, then the tab bar, then the layer. Each part is skipped when
// its pointer is null, so a call with nothing open only resets the Browse button and repaints.
void BackgroundLayer::CloseModal() {
  TESKA_THREAD_CHECK(GuiThread());
  if (m_browseTabs != nullptr) {
    // Takes the first page each time rather than counting up, because the bar shrinks as pages
    // leave it and an index would skip some.
    while (m_browseTabs->GetPageCount() > 0) {
      CTabPageBase* page = m_browseTabs->GetPage(0);
      page->Destroy();
      // A page that did not leave its bar while being destroyed is taken out here.
      if (m_browseTabs->GetPageCount() > 0 && m_browseTabs->GetPage(0) == page) m_browseTabs->RemovePage(page);
      delete page;
    }
    // The bar leaves the modal layer before it is deleted, so the layer's own Destroy does not
    // meet a freed control.
    if (m_browse != nullptr) m_browse->RemoveControl(m_browseTabs, false);
    m_browseTabs->Destroy();
    delete m_browseTabs;
    m_browseTabs = nullptr;
  }
  if (m_browse != nullptr) {
    // The presets are saved quietly: the window is going away, and a failure is not reported.
    if (m_browse->savePresetsOnClose && GetSynth() != nullptr) {
      // The command needs somewhere to put its result; the value is not read.
      int result = 0;
      GetSynth()->ExecuteCommand(RSCMD_SAVEPRESET, 0, 0, 0, 0, &result);
    }
    // The modal layer's own window: the main window may already have left it at teardown.
    if (CPvlWindow* window = m_browse->GetWindow()) window->RemoveLayer(m_browse, false);
    m_browse->Destroy();
    delete m_browse;
    m_browse = nullptr;
  }
  if (m_browserData) {
    m_browserData->ClearPages();
    // Puts the Browse button back to its unpressed value, whichever way the window was closed.
    if (CPvlControl* button = FindControl(kBrowseButton, 0)) button->SetValue(0, true);
  }
  SetRepaint(true);
}

std::string BackgroundLayer::GetFileVersion() { return GetPluginFileVersion(); }

void BackgroundLayer::OpenAbout() {
  TESKA_THREAD_CHECK(GuiThread());
  CPvlWindow* window = GetWindow();
  if (m_about != nullptr || window == nullptr) return;
  // Without a synth or its registries both pointers stay null, which AboutLayer accepts.
  ExBankRegistryPair* registries = GetSynth() != nullptr ? GetSynth()->GetExBankRegistries() : nullptr;
  CExBankRegistry* multi = registries != nullptr ? registries->Get(false) : nullptr;
  CExBankRegistry* drum = registries != nullptr ? registries->Get(true) : nullptr;
  m_about = new AboutLayer(GetProductString(), GetFileVersion(), multi, drum);
  m_about->Create(0, 0, GetWidth(), GetHeight(), window);
  m_about->Show(true);
  m_about->SetRepaint(true);
}

// Like CloseModal, it asks the About layer for its window rather than using this layer's. The
// pointer is cleared last, and from then on IsAboutOpen answers false and the box can be opened
// again.
void BackgroundLayer::CloseAboutBox() {
  if (m_about == nullptr) return;
  if (CPvlWindow* window = m_about->GetWindow()) window->RemoveLayer(m_about, false);
  m_about->Destroy();
  delete m_about;
  m_about = nullptr;
  SetRepaint(true);
}

// ---- Control reports ----

void BackgroundLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr) return;
  const int id = control->GetBindingId();
  // Switch presses report with the press bit; the mode buttons act on the press itself.
  if (id >= kModeCombi && id <= kModeGlobal) return;
  // Play controls are offered the report first, with the press bit still in the value, because
  // they may need to tell a press from a release. What they do not take goes to the logic with the
  // bit removed: 0x80000001 arrives there as 1. The mask clears the sign bit, so the logic never
  // gets a negative value.
  if (OnPlayControlChanged(id, control->GetBindingSubId(), value)) return;
  m_logic.OnControlValueChanged(id, control->GetBindingSubId(), value & ~kPressBit);
}

void BackgroundLayer::OnControlDataChanged(CPvlControl* control, const void* data) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr) return;
  m_logic.OnControlDataChanged(control->GetBindingId(), control->GetBindingSubId(), static_cast<const char*>(data));
}

bool BackgroundLayer::OnControlLButtonDown(CPvlControl* control, int32_t, int32_t, int32_t) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr) return false;
  return m_logic.OnControlLButtonDown(control->GetBindingId(), control->GetBindingSubId());
}

bool BackgroundLayer::OnControlLButtonDblClk(CPvlControl* control, int32_t, int32_t, int32_t) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr) return false;
  return m_logic.OnControlLButtonDblClk(control->GetBindingId(), control->GetBindingSubId());
}

bool BackgroundLayer::OnControlKeyDown(CPvlControl* control, int32_t code, int32_t, int32_t) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr) return false;
  return m_logic.OnControlKeyDown(control->GetBindingId(), control->GetBindingSubId(), code);
}

// ---- Synth events ----

void BackgroundLayer::HandleConnectionChanged(IRemoteSynth*, bool, bool) { m_logic.HandleConnectionChanged(); }
void BackgroundLayer::HandleModeChanged(IRemoteSynth*, int) { m_logic.RefreshFrame(); }
void BackgroundLayer::HandleEasyEditChanged(IRemoteSynth*, int value) { m_logic.HandleEasyEditChanged(value); }
void BackgroundLayer::HandleCurrentSoundChanged(IRemoteSynth*, const uint8_t*) {
  TESKA_THREAD_CHECK(GuiThread());
  // Another sound ends an entry left open on a page or in the top bar without sending: what was
  // typed was meant for the sound before. The keys stay where they are.
  CPvlWindow* window = GetWindow();
  CPvlKeyFocus* keys = window != nullptr ? window->GetKeyFocus() : nullptr;
  // The key listener may be null or something other than a control; the cast gives null for both
  // and nothing is cancelled. This comes before the logic's refresh, so the open entry is gone
  // when the new sound is shown.
  if (auto* holder = dynamic_cast<CPvlControl*>(keys != nullptr ? keys->GetListener() : nullptr)) holder->CancelEntry();
  m_logic.HandleCurrentSoundChanged();
}
void BackgroundLayer::HandleAuditionChanged(IRemoteSynth* synth, bool active) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuSynthLayer::HandleAuditionChanged(synth, active);
  // The knobs are read again only when the audition ends.
  if (!active) UpdateRealTimeKnobs();
}
void BackgroundLayer::HandleSeqRunningChanged(IRemoteSynth*, bool) { m_logic.HandleSeqRunningChanged(); }
void BackgroundLayer::HandleSectionChanged(ISection* section) {
  TESKA_THREAD_CHECK(GuiThread());
  m_logic.HandleCurrentSoundChanged();
  ZuSynthLayer::HandleSectionChanged(section);
}
void BackgroundLayer::HandleParamInfoChanged(ISection*, int paramId) { m_logic.HandleParamInfoChanged(paramId); }
void BackgroundLayer::HandleParamChanged(ISection*, int paramId) { m_logic.HandleParamChanged(paramId); }

// ---- What the instrument and the keyboard play ----

void BackgroundLayer::OnMIDI(uint8_t status, uint8_t data1, uint8_t data2) {
  TESKA_THREAD_CHECK(GuiThread());
  // Drops the channel in the low four bits, so notes and wheel moves on all 16 channels are shown
  // alike.
  const uint8_t kind = status & 0xF0;
  // A note-on with velocity 0 is a note-off in MIDI, so it falls through to the next branch and
  // releases the key.
  if (kind == 0x90 && data2 > 0) {
    if (CPvlControl* keyboard = FindControl(kKeyboard, 0)) keyboard->SetValue(int32_t(data1) | kPressBit, true);
    // Loops over a copy, so a receiver that registers another page while handling the note does
    // not invalidate the loop. Only real note-ons are passed on; releases and controllers are not.
    for (IMIDIReceiver* receiver : std::vector<IMIDIReceiver*>(m_receivers)) receiver->OnMIDI(status, data1, data2);
  } else if (kind == 0x80 || kind == 0x90) {
    if (CPvlControl* keyboard = FindControl(kKeyboard, 0)) keyboard->SetValue(data1, true);
  } else if (kind == 0xB0 && (data1 == 1 || data1 == 2)) {
    if (CPvlControl* wheel = FindControl(kWheels, 1)) {
      // One wheel shows two controllers: 1 moves it up from the middle and 2 moves it down. With a
      // maximum of 127, half is 63; a value of 64 gives an offset of 63 * 64 / 127 = 31, so
      // controller 1 shows 94 and controller 2 shows 32. The integer halving means a full
      // controller 1 stops at 126.
      const int half = wheel->GetMax() / 2;
      const int offset = half * data2 / 127;
      wheel->SetValue(data1 == 1 ? half + offset : half - offset, true);
    }
  } else if (kind == 0xE0) {
    // Pitch bend is 14 bits with the low seven first, so the largest value is 127 + 128 * 127 =
    // 16383. The centre, data bytes 0 and 64, is 8192, which on a wheel with maximum 127 gives 127
    // * 8192 / 16383 = 63.
    if (CPvlControl* wheel = FindControl(kWheels, 0))
      wheel->SetValue(wheel->GetMax() * (data1 + 128 * data2) / 16383, true);
  }
}

// ---- Editor glue ----

BackgroundLayer* CreateMainWindow(CPvlWindow* window, IMainWindowHost* host, IRemoteSynth* synth) {
  if (window == nullptr) return nullptr;
  auto* layer = new BackgroundLayer(host, synth);
  if (!layer->Create(window)) {
    // Taken out of the window before the delete, so that the window keeps no pointer to the layer
    // however far Create got.
    if (window != nullptr) window->RemoveLayer(layer, false);
    delete layer;
    return nullptr;
  }
  layer->Show(false);
  layer->SetRepaint(true);
  return layer;
}

// The layer leaves the window before it is destroyed, so by the time OnDestroy closes the modal
// windows this layer may have no window of its own. A null layer is ignored, which covers a
// CreateMainWindow that failed.
void DestroyMainWindow(CPvlWindow* window, BackgroundLayer* layer) {
  if (layer == nullptr) return;
  if (window != nullptr) window->RemoveLayer(layer, false);
  layer->Destroy();
  delete layer;
}

}  // namespace N58237
