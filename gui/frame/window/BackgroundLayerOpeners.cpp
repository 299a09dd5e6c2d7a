// The main window's openers: every picker and dialog is shown as the single page of a one-tab
// control on a modal layer over the window; the idle tick tears the arrangement down once the
// page or the layer asks to close (CloseModal).
#include <windows.h>

#include "gui/browsers/ParamBrowsers.h"
#include "gui/browsers/RedBrowsers.h"
#include "gui/browsers/dialogs/CopyFromDialogs.h"
#include "gui/browsers/dialogs/CopySourceDialogs.h"
#include "gui/browsers/dialogs/SimpleDialogs.h"
#include "gui/browsers/dialogs/SoundDialogs.h"
#include "gui/browsers/dialogs/StepKeyDialogs.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlWindow.h"

namespace N58237 {

using namespace mainwin;

namespace {

// Serves both OpenSelectBrowser and OpenParamBrowser, which pass the result straight to
// OpenInModal. A class without a case gives null, and OpenInModal answers that with false, so an
// unsupported choice opens nothing.
CTabPageLayer* MakeSelectBrowser(const BrowserChoice& c, IRemoteSynth* s, int kind, int id) {
  switch (c.cls) {
    case BrowserClass::kLoadProgramBrowser:
      return new LoadProgramBrowser(s, kind, id, c.title, c.flag);
    case BrowserClass::kEffectBrowser:
      return new EffectBrowser(s, kind, id, c.title);
    case BrowserClass::kMultisampleBrowser:
      return new MultisampleBrowser(s, kind, id, c.title, c.flag);
    case BrowserClass::kDrumSampleBrowser:
      return new DrumSampleBrowser(s, kind, id, c.title);
    case BrowserClass::kDrumKitBrowser:
      return new DrumKitBrowser(s, kind, id, c.title);
    case BrowserClass::kArpeggioPatternBrowser:
      return new ArpeggioPatternBrowser(s, kind, id, c.title);
    case BrowserClass::kDrumPatternBrowser:
      return new DrumPatternBrowser(s, kind, id, c.title);
    case BrowserClass::kHiLevelPresetBrowser:
      return new HiLevelPresetBrowser(s, kind, id, c.title);
    case BrowserClass::kHiLevelPresetBrowser2:
      return new HiLevelPresetBrowser2(s, kind, id, c.title);
    case BrowserClass::kHiLevelParamIdBrowser:
      return new HiLevelParamIdBrowser(s, kind, id, c.title);
    // The two global browsers take no kind, only the parameter id.
    case BrowserClass::kGlobalArpParamBrowser:
      return new GlobalArpParamBrowser(s, id, c.title);
    case BrowserClass::kGlobalParamBrowser:
      return new GlobalParamBrowser(s, id, c.title);
    case BrowserClass::kParamBrowserForToneAdjustAssign:
      return new ParamBrowserForToneAdjustAssign(s, kind, id, c.title);
    case BrowserClass::kParamBrowser:
      return new ParamBrowser(s, kind, id, c.title);
    case BrowserClass::kParamBrowserForAMSSource:
      return new ParamBrowserForAMSSource(s, kind, id, c.title);
    case BrowserClass::kParamBrowserForEasyEditPID:
      return new ParamBrowserForEasyEditPID(s, kind, id, c.title);
    default:
      return nullptr;
  }
}

// Builds the page a menu row describes. The row's second argument goes only to the classes whose
// constructor takes one and is ignored for the others. As with the pickers, null means that the
// class has no dialog here.
CTabPageLayer* MakeBlueDialog(const BlueDialogRow& row, IRemoteSynth* s) {
  const std::string title = row.title;
  const int arg = row.secondArgument;
  switch (row.cls) {
    case BrowserClass::kCopyOSCBrowser:
      return new CopyOSCBrowser(s, title);
    case BrowserClass::kCopyEGBrowser:
      return new CopyEGBrowser(s, title);
    case BrowserClass::kCopyLFOBrowser:
      return new CopyLFOBrowser(s, title);
    case BrowserClass::kCopyIFXBrowserLayer:
      return new CopyIFXBrowserLayer(s, arg, title);
    case BrowserClass::kSwapIFXBrowserLayer:
      return new SwapIFXBrowserLayer(s, arg, title);
    case BrowserClass::kCopyMFXBrowserLayer:
      return new CopyMFXBrowserLayer(s, arg, title);
    case BrowserClass::kSwapMFXBrowserLayer:
      return new SwapMFXBrowserLayer(s, arg, title);
    case BrowserClass::kCopyFromCombiBrowser:
      return new CopyFromCombiBrowser(s, title);
    case BrowserClass::kCopyARPBrowserLayer:
      return new CopyARPBrowserLayer(s, arg, title);
    case BrowserClass::kCopyDrumTrkBrowserLayer:
      return new CopyDrumTrkBrowserLayer(s, arg, title);
    case BrowserClass::kCopyToneAdjustBrowserLayer:
      return new CopyToneAdjustBrowserLayer(s, title);
    case BrowserClass::kResetToneAdjustBrowserLayer:
      return new ResetToneAdjustBrowserLayer(s, title);
    case BrowserClass::kCopyFromSongBrowser:
      return new CopyFromSongBrowser(s, title);
    case BrowserClass::kCopyFromProgramBrowser:
      return new CopyFromProgramBrowser(s, title);
    case BrowserClass::kCopyArpPatternBrowserLayer:
      return new CopyArpPatternBrowserLayer(s, arg, title);
    case BrowserClass::kInitializeStepsBrowser:
      return new InitializeStepsBrowser(s, arg, title);
    case BrowserClass::kARPCopyStepsBrowser:
      return new ARPCopyStepsBrowser(s, arg, title);
    case BrowserClass::kARPRotateStepsBrowser:
      return new ARPRotateStepsBrowser(s, arg, title);
    case BrowserClass::kCopyScaleBrowser:
      return new CopyScaleBrowser(s, title);
    case BrowserClass::kResetCCAsgnBrowser:
      return new ResetCCAsgnBrowser(s, title);
    case BrowserClass::kCopyDKITBrowserLayer:
      return new CopyDKITBrowserLayer(s, arg, title);
    case BrowserClass::kCopyKeySetupBrowser:
      return new CopyKeySetupBrowser(s, arg, title);
    case BrowserClass::kSwapKeySetupBrowser:
      return new SwapKeySetupBrowser(s, arg, title);
    case BrowserClass::kStoreHiLevelParamBrowser:
      return new StoreHiLevelParamBrowser(s, arg, title);
    default:
      return nullptr;
  }
}

}  // namespace

// Takes over the page in every case: it is placed in the new tab control or deleted on refusal.
// Callers can therefore pass a fresh object without keeping a pointer. True means the page is on
// screen, not that the user has finished with it.
bool BackgroundLayer::OpenInModal(CTabPageLayer* page, OpenerStyle style, bool savePresets) {
  CPvlWindow* window = GetWindow();
  if (page == nullptr) return false;
  // Either pointer being set means an arrangement is still up, since m_browse is filled early and
  // m_browseTabs last. A second one would overwrite them and leave the first without anyone to
  // tear it down.
  if (window == nullptr || m_browseTabs != nullptr || m_browse != nullptr) {
    delete page;
    return false;
  }
  const OpenerLook look = LookOf(style);
  auto* modal = new ModalLayer();
  modal->closeRequested = false;
  // The wish is only stored on the layer here, because the dialog is still open when this method
  // returns. It is for whoever closes the layer to read.
  modal->savePresetsOnClose = savePresets;
  // From this point the openers refuse further requests, even though the tab control does not
  // exist yet.
  m_browse = modal;
  // Pickers leave the keyboard row free, so it stays playable while one is open.
  modal->Create(0, 0, GetWidth(), GetHeight() - look.uncoveredBottom, window);
  modal->Show(false);

  TabControlParams p{};
  p.x = 4;
  p.y = 83;
  p.width = 0;
  p.tabWidth = 154;
  p.tabHeight = 31;
  p.spacing = 2;
  p.firstExtra = 2;
  p.lastExtra = 5;
  p.skin = Skin(look.tabSkin);
  // The control is as tall as its skin image. Without the image the height is 0, and no null
  // pointer is read.
  p.height = p.skin != nullptr ? p.skin->GetHeight() : 0;
  p.backgroundX = 4;
  p.backgroundY = 83;
  auto* tabs = new CTabControl();
  tabs->Create(&p, look.tabControlId, 0);
  // The tab control sits on the modal layer but is owned by this one, so the background layer
  // remains its owner for as long as the dialog is open.
  tabs->SetOwner(this);
  tabs->Enable(false);
  tabs->Show(false);
  modal->AddControl(tabs, false);
  // The page is created for the window before the tab control takes it, as in AddTabPage.
  // OpenModal comes only after the page is in place and both page and layer are marked for
  // repainting.
  page->CreateAsTabPage(TabPageDescription{0, 0, Skin(look.pageBackground)}, window);
  tabs->AddPage(window, page);
  page->SetRepaint(true);
  modal->SetRepaint(true);
  page->OpenModal();
  m_browseTabs = tabs;
  SetRepaint(true);
  return true;
}

bool BackgroundLayer::OpenSelectBrowser(int type, int kind, int paramId) {
  TESKA_THREAD_CHECK(GuiThread());
  // OpenInModal makes the same test, but making it here avoids building a browser only to delete
  // it.
  if (m_browseTabs != nullptr || m_browse != nullptr) return false;
  // The oscillator mode is asked for only with type 2; for other types the drums flag is false
  // whatever the sound uses.
  const bool drums = type == 2 && IsDrumOscMode(GetSynth(), kind);
  const BrowserChoice choice = ChooseSelectBrowser(type, drums);
  return OpenInModal(MakeSelectBrowser(choice, GetSynth(), kind, paramId), OpenerStyle::kRedSelection, false);
}

bool BackgroundLayer::OpenParamBrowser(int type, int kind, int paramId) {
  TESKA_THREAD_CHECK(GuiThread());
  if (m_browseTabs != nullptr || m_browse != nullptr) return false;
  // Unlike the selection browsers, the class here depends on the kind and the parameter id as well
  // as the type.
  const BrowserChoice choice = ChooseParamBrowser(type, kind, paramId);
  return OpenInModal(MakeSelectBrowser(choice, GetSynth(), kind, paramId), OpenerStyle::kParameter, false);
}

bool BackgroundLayer::OpenWriteDialog() {
  TESKA_THREAD_CHECK(GuiThread());
  // The model is tested here as well because its mode group is read on the next line to find the
  // title.
  if (m_browseTabs != nullptr || m_browse != nullptr || GetSynth() == nullptr) return false;
  const char* title = WriteDialogTitle(GetSynth()->GetSoundModeGroup());
  // No title means that the current mode group has nothing to write, so the request is refused
  // before a dialog is made.
  if (title == nullptr) return false;
  return OpenInModal(new WriteBrowser(GetSynth(), 0, title), OpenerStyle::kBlueDialog, false);
}

bool BackgroundLayer::OpenRenameDialog(int target) {
  TESKA_THREAD_CHECK(GuiThread());
  if (m_browseTabs != nullptr || m_browse != nullptr) return false;
  CTabControl* global = GetTabControl(kButtonGlobal);
  // The title follows the selected Global page, and -1 stands for a missing Global set. A page
  // without a title has nothing to rename, and false is returned.
  const char* title = RenameDialogTitle(global != nullptr ? global->GetSelectedIndex() : -1);
  if (title == nullptr) return false;
  return OpenInModal(new RenameBrowser(GetSynth(), target, title), OpenerStyle::kBlueDialog, false);
}

bool BackgroundLayer::OpenMenuDialog(int menuId) {
  TESKA_THREAD_CHECK(GuiThread());
  if (m_browseTabs != nullptr || m_browse != nullptr) return false;
  // The table row decides the class, the title, the extra argument and whether presets are saved
  // on closing. This is the one opener that can pass true for the last; an id without a row
  // returns false, so the caller can tell that no dialog belongs to it.
  const BlueDialogRow* row = FindBlueDialog(menuId);
  if (row == nullptr) return false;
  return OpenInModal(MakeBlueDialog(*row, GetSynth()), OpenerStyle::kBlueDialog, row->savePresetsOnClose);
}

}  // namespace N58237
