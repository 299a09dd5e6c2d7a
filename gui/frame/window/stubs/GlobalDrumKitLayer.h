#pragma once
// Stand-in for the Global page GlobalDrumKitLayer until it lands: built through the edit page base with
// kind 6, default section kind SK_DRUMKIT, taking the frame's note-ons. GUI thread only.
#include "gui/frame/MIDIReceiver.h"
#include "gui/frame/TabPageLayer.h"

namespace N58237 {

class GlobalDrumKitLayer : public EditTabPageLayerBase, public IMIDIReceiver {
 public:
  explicit GlobalDrumKitLayer(IRemoteSynth* synth) : EditTabPageLayerBase(synth, SK_GLOBAL) {
    SetSectionKind(SK_DRUMKIT);
  }
  void OnMIDI(uint8_t /*status*/, uint8_t /*data1*/, uint8_t /*data2*/) override {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MenuPage::kGlobalDrumKit, items); }
};

}  // namespace N58237
