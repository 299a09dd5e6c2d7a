#pragma once
// The sound browser's window: BlueBrowserBase (a page that shows BlueBrowserData) and the large
// "Browse" page BigBlueBrowserLayer with its 19 category and 25 bank switches, the 3 x 23 sound
// list, the scroll bar, OK, Cancel and the texts of the selected sound. The rules are the
// portable CSoundBrowserModel's; the layer builds the controls, routes their events to the model
// and mirrors its state on them. The frame opens the page in a modal layer, adds it to the data's
// pages and clears that list when the modal layer closes.
//
// Thread contract: the GUI thread.
#include <string>
#include <vector>

#include "gui/browsers/BlueBrowserData.h"
#include "gui/browsers/SoundBrowserModel.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/framework/PvlControl.h"

class CTqrCtrlList;
class CTqrCtrlScrollBar;
class CPvlCtrlSwitch;
class CPvlCtrlTextSwitch;

namespace N58237 {

class BlueBrowserBase : public CTabPageLayer, public IBlueBrowserPage {
 public:
  static constexpr int kCategorySwitchId = 1001;
  static constexpr int kBankSwitchId = 1002;
  static constexpr int kListId = 1005;
  static constexpr int kScrollId = 1006;
  static constexpr int kSelectedTextId = 1007;
  static constexpr int kCategoryTextId = 1008;
  static constexpr int kOkId = 1013;
  static constexpr int kCancelId = 1014;

  BlueBrowserBase(IRemoteSynth* synth, BlueBrowserData* data, const std::string& title);
  ~BlueBrowserBase() override;

  // ---- The browser's own operations ----
  void OnFilterChanged(bool refillTexts) override;
  void ShowSelection() override;
  virtual void OnOk();
  virtual void OnCancel();
  virtual void SetCategoryFilter(int category);
  virtual void SetBankFilter(int bank);
  virtual void FillCategoryList();
  virtual void FillBankList();
  void SelectSoundDelayed(SoundDesignation sound);

  // ---- Layer ----
  bool RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  void CloseModal() override;

  // ---- Control events ----
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  bool OnControlKeyDown(CPvlControl* control, int32_t code, int32_t zero, int32_t mods) override;
  // The list holds the key focus from the moment the page opens: Escape cancels, the arrow keys
  // move through the list.
  CPvlControl* GetModalKeyControl() override;
  bool OnListEvent(CPvlControl* control, int32_t code, int32_t argument, void* data) override;

  // ---- For the frame and tests ----
  BlueBrowserData* GetData() const { return m_data; }
  const CSoundBrowserModel& Model() const { return m_model; }
  CTqrCtrlList* List() const { return m_list; }
  CTqrCtrlScrollBar* ScrollBar() const { return m_scroll; }
  CPvlCtrlSwitch* OkSwitch() const { return m_ok; }
  CPvlCtrlSwitch* CancelSwitch() const { return m_cancel; }

 protected:
  // The page's model, which calls back into the layer to mirror its state.
  class PageModel final : public CSoundBrowserModel {
   public:
    PageModel(BlueBrowserData* data, BlueBrowserBase* layer) : CSoundBrowserModel(data), m_layer(layer) {}

   protected:
    void StateChanged() override { m_layer->MirrorState(); }
    void CloseModal() override {
      CSoundBrowserModel::CloseModal();
      m_layer->CTabPageLayer::CloseModal();
    }
    void* OwnerWindow() override;

   private:
    BlueBrowserBase* m_layer;
  };

  // Adds a child control and shows it.
  void AddShown(CPvlControl* control) {
    AddControl(control, false);
    control->Show(false);
  }
  // Brings the controls up to the model's state.
  virtual void MirrorState();

  BlueBrowserData* m_data;
  PageModel m_model;
  CTqrCtrlList* m_list = nullptr;
  CTqrCtrlScrollBar* m_scroll = nullptr;
  CPvlCtrlSwitch* m_ok = nullptr;
  CPvlCtrlSwitch* m_cancel = nullptr;
  CPvlControl* m_selectedText = nullptr;
  CPvlControl* m_categoryText = nullptr;
  BrowserItems m_shownItems;
  bool m_building = false;
};

class BigBlueBrowserLayer : public BlueBrowserBase {
 public:
  BigBlueBrowserLayer(IRemoteSynth* synth, BlueBrowserData* data, const std::string& title);
  ~BigBlueBrowserLayer() override;

  bool OnCreate() override;
  bool OnDestroy() override;
  void OnIdle(uint32_t elapsedMs) override;
  // The list's rebuild on the idle tick (type 2: keep the selection when it is still listed).
  void RebuildList(int type);
  void FillSoundList();

  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;

  CPvlCtrlTextSwitch* CategorySwitch(int subId) const { return m_categorySwitches[subId]; }
  CPvlCtrlTextSwitch* BankSwitch(int subId) const { return m_bankSwitches[subId]; }

 protected:
  void MirrorState() override;

 private:
  std::vector<CPvlCtrlTextSwitch*> m_categorySwitches;
  std::vector<CPvlCtrlTextSwitch*> m_bankSwitches;
};

}  // namespace N58237
