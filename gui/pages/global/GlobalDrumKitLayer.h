#pragma once
// GlobalDrumKitLayer: edits one of the drum kits key by key. The upper part (its panel in
// data/layouts/global_drum_kit.lay) selects the kit and the key and shows the key's eight sample
// layers; four sub-pages built from the layout tables show the key's other parameters. Keys
// arrive through a small queue (typed, the instrument's selected key, or played notes with "Key
// Chase" on) that the idle tick applies by rebinding every bound control of the page and its
// sub-pages to the key. Shown in Program mode the page follows the edited program's drum kit.
//
// Thread contract: GUI thread, except QueueKey and the MIDI entries, which only queue.
#include <atomic>

#include "gui/frame/MIDIReceiver.h"
#include "gui/pages/global/GlobalPageIds.h"
#include "gui/pages/global/GlobalPageLayerBase.h"

namespace N58237 {

class GlobalDrumKitLayer;

// A sub-page of the drum kit editor, built from a layout; it knows its owner page.
class CGlobalDrumkitTabPageLayer : public CTabPageLayer {
 public:
  CGlobalDrumkitTabPageLayer(IRemoteSynth* synth, GlobalDrumKitLayer* owner, std::string name)
      : CTabPageLayer(synth, std::move(name)), m_owner(owner) {}
  GlobalDrumKitLayer* GetOwnerPage() const { return m_owner; }

 private:
  GlobalDrumKitLayer* m_owner;
};

class GlobalDrumKitLayer : public GlobalPageLayerBase, public IMIDIReceiver, public IRemoteSynthMIDISink {
 public:
  static constexpr int kKeyFieldId = page_ids::DrumKitPage::kKeyField;
  static constexpr int kKeyChaseId = page_ids::DrumKitPage::kKeyChase;
  static constexpr int kKeyboardId = page_ids::DrumKitPage::kKeyboard;
  static constexpr int kSubPages = 4;
  static constexpr int kFirstSubPageLayout = 1115;

  explicit GlobalDrumKitLayer(IRemoteSynth* synth);
  ~GlobalDrumKitLayer() override = default;

  bool Show(bool redraw) override;
  bool OnCreate() override;
  bool OnDestroy() override;
  void OnIdle(uint32_t elapsedMs) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  void OnControlDataChanged(CPvlControl* control, const void* data) override;
  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  void HandleModeChanged(IRemoteSynth* synth, int mode) override;
  void HandleSectionChanged(ISection* section) override;
  void HandleParamChanged(ISection* section, int paramId) override;
  void OnMIDI(uint8_t status, uint8_t data1, uint8_t data2) override;
  void OnMIDIMessage(IRemoteSynth* synth, const uint8_t* bytes, int length) override;

  // Keys outside 0-127 are dropped.
  void QueueKey(int key) { m_keys.Queue(key); }
  void SelectKit(int kit);
  void ApplyKey(int key);
  void RebindPageToKey(CTabPageLayer* page, int key);
  CGlobalDrumkitTabPageLayer* GetSubPage(int index) const {
    return index >= 0 && index < kSubPages ? m_subPages[index] : nullptr;
  }
  int GetProgramKit() const { return m_programKit; }

 private:
  // The upper part from its panel, the kit and key 0 selected; the key field's and keyboard's
  // range.
  void BuildKitBox();
  void CreateSubTabs();
  int CurrentKey();
  bool KeyChaseOn();
  void RebindControls(ZuSynthLayer* page, int key);

  std::atomic<bool> m_kitPending{false};
  std::atomic<int> m_pendingKit{0};
  globalpages::CDrumKeyQueue m_keys;
  CGlobalDrumkitTabPageLayer* m_subPages[kSubPages] = {};
  int m_programKit = -1;
};

}  // namespace N58237
