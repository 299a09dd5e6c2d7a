// A new key never leaves a field open: on the Drum Kit page with Key Chase on, an entry open in a
// field of the key's layers ends unsent when the page moves to another key, whether a note of the
// on-screen keyboard or of the instrument chooses it or the instrument selects it. The field then
// shows the new key's stored value, and a Return afterwards sends nothing. And a kit renamed from
// the Utility menu keeps the key the page edits selected on the instrument.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/SynthLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/pages/global/GlobalDrumKitLayer.h"
#include "gui/pages/global/GlobalPageIds.h"
#include "model/Section.h"
#include "model/SynthMemoryImage.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/InstrumentWindowRig.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SimulatedProgramRule.h"

namespace N58237 {
namespace {

namespace dk = page_ids::DrumKitPage;

constexpr int kDrumKeyA5 = 81;
constexpr int kDrumKeyC4 = 60;
constexpr uint8_t kDrumKeyF2 = 41;
constexpr uint8_t kSelectedKeyRow = 2;  // the Drum Kit section's row of the key the instrument selects

// Both sides hold the instrument's factory memory: General MIDI kits whose keys sound.
class DrumKitRebindWine : public MainWindowOnFactoryMemory {
 protected:
  // The Drum Kit page, shown.
  ZuSynthLayer* ShowDrumKitPage() {
    CTabControl* tabs = layer->GetTabControl(mainwin::kButtonGlobal);
    for (int i = 0; tabs != nullptr && i < tabs->GetPageCount(); ++i) {
      if (typeid(*tabs->GetPage(i)) != typeid(GlobalDrumKitLayer)) continue;
      layer->GoToPage(MODE_GLOBAL, i, 0);
      Tick(2);
      return dynamic_cast<ZuSynthLayer*>(tabs->GetPage(i));
    }
    return nullptr;
  }
  // The first text field right of a caption on a shown page: layer 1's field of that row.
  CPvlCtrlCharEditText* FieldOfRow(const char* caption) {
    for (int i = 0; i < window.GetLayerCount(); ++i) {
      auto* page = dynamic_cast<ZuLayerBase*>(window.GetLayer(i));
      if (page == nullptr || !page->IsVisible()) continue;
      std::vector<CPvlControl*> controls;
      page->GetControls(controls);
      const CPvlControl* label = nullptr;
      for (CPvlControl* c : controls)
        if (dynamic_cast<CPvlCtrlCharEditText*>(c) == nullptr && c->GetText() != nullptr &&
            std::string(c->GetText()) == caption)
          label = c;
      if (label == nullptr) continue;
      CPvlCtrlCharEditText* first = nullptr;
      for (CPvlControl* c : controls) {
        auto* field = dynamic_cast<CPvlCtrlCharEditText*>(c);
        if (field == nullptr || !field->IsVisible() || field->GetBounds().left < label->GetBounds().left ||
            std::abs(field->GetBounds().top - label->GetBounds().top) > 4)
          continue;
        if (first == nullptr || field->GetBounds().left < first->GetBounds().left) first = field;
      }
      if (first != nullptr) return first;
    }
    return nullptr;
  }
};

TEST_F(DrumKitRebindWine, AnotherKeyEndsAnOpenEntryUnsent) {
  enum class From { kOnScreenKeyboard, kInstrument, kInstrumentsKey };
  for (const From from : {From::kOnScreenKeyboard, From::kInstrument, From::kInstrumentsKey}) {
    SCOPED_TRACE(from == From::kOnScreenKeyboard ? "a key of the on-screen keyboard"
                 : from == From::kInstrument     ? "a note of the instrument"
                                                 : "a key chosen on the instrument");
    ZuSynthLayer* page = ShowDrumKitPage();
    ASSERT_NE(page, nullptr) << "no Drum Kit page";
    CPvlControl* chase = Shown(dk::kKeyChase);
    CPvlControl* key = Shown(dk::kKeyField);
    ASSERT_NE(chase, nullptr);
    ASSERT_NE(key, nullptr);
    if (chase->GetValue() == 0) Click(Centre(chase));
    ASSERT_EQ(chase->GetValue(), 1) << "Key Chase is off";
    DoubleClick(TextPoint(key));
    Type("A5");
    Key(VK_RETURN);
    Tick(2);
    ASSERT_EQ(key->GetValue(), kDrumKeyA5);
    CPvlCtrlCharEditText* tune = FieldOfRow("Tune");
    ASSERT_NE(tune, nullptr) << "no Tune field";
    auto* owner = dynamic_cast<ZuSynthLayer*>(tune->GetParentLayer());
    ASSERT_NE(owner, nullptr);
    const std::vector<uint8_t> before = InstrumentImage(teska);

    DoubleClick(TextPoint(tune));
    Tick(2);
    ASSERT_TRUE(tune->IsEditing()) << "the double click opened no entry";
    Type("33");
    if (from == From::kOnScreenKeyboard) {
      CPvlControl* keyboard = layer->FindControl(mainwin::kKeyboard, 0);
      ASSERT_NE(keyboard, nullptr);
      const PvlPoint at = At(keyboard, PvlPoint{keyboard->GetBounds().Width() / 3, 16});
      guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
      Tick(2);
      guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, at.x, at.y, 0);
    } else if (from == From::kInstrument) {
      const uint8_t channel = uint8_t(root->GetGlobalChannel() & 0x0F);
      teska.SendToEditor({uint8_t(0x90 | channel), kDrumKeyF2, 100});
      teska.SendToEditor({uint8_t(0x80 | channel), kDrumKeyF2, 0});
    } else {
      const uint8_t channel = uint8_t(root->GetGlobalChannel() & 0x0F);
      // A drum kit parameter change of kit 0's key F2, its row 2: the key the instrument selects.
      teska.SendToEditor({0xF0, 0x42, uint8_t(0x30 | channel), 0x00, 0x01, 0x15, 0x53, kDrumKeyF2, 0, 0, 0,
                          kSelectedKeyRow, 0, 0, 0, 0, kDrumKeyF2, 0xF7});
    }
    for (int i = 0; i < 2000 && key->GetValue() == kDrumKeyA5; ++i) {
      ::Sleep(1);
      Tick();
    }
    ASSERT_NE(key->GetValue(), kDrumKeyA5) << "the note chose no other key";
    Tick(2);
    EXPECT_FALSE(tune->IsEditing()) << "the entry stayed open over another key";
    EXPECT_NE(window.GetKeyFocus()->GetListener(), static_cast<CPvlKeyFocusListener*>(tune)) << "it kept the keys";
    // The instrument has heard the new key's selection by now; nothing is to follow.
    Settle();
    const int heard = ParamChangesHeard();
    const std::string shown = tune->GetText();
    owner->RefreshControl(tune, true);
    EXPECT_EQ(std::string(tune->GetText()), shown) << "the field does not show the new key's stored value";
    Key(VK_RETURN);
    Settle();
    EXPECT_EQ(ParamChangesHeard() - heard, 0) << "a Return sent the entry";
    EXPECT_EQ(FirstImageDifference(before.data(), InstrumentImage(teska).data()), "")
        << "the instrument's memory changed";
  }
}

// Rename Drum Kit sends the renamed kit and selects it again: the instrument's selected key stays
// the key the page shows and edits.
TEST_F(DrumKitRebindWine, RenamingTheKitKeepsTheKeyTheInstrumentSelects) {
  ZuSynthLayer* page = ShowDrumKitPage();
  ASSERT_NE(page, nullptr) << "no Drum Kit page";
  CPvlControl* key = Shown(dk::kKeyField);
  ASSERT_NE(key, nullptr);
  // Key C4 chosen in the key field, from another key.
  for (const char* name : {"D4", "C4"}) {
    DoubleClick(TextPoint(key));
    Type(name);
    Key(VK_RETURN);
    Settle();
  }
  ASSERT_EQ(key->GetValue(), kDrumKeyC4);
  const int kit = root->GetDrumKitSection()->GetSelection().index;
  const CSimulatedTeska::DrumKitKey before = teska.SelectedDrumKitKey();
  ASSERT_EQ(before.kit, kit);
  ASSERT_EQ(before.key, kDrumKeyC4) << "the instrument does not select the page's key before the rename";

  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  ASSERT_TRUE(ChooseUtility("Rename Drum Kit")) << "the Utility menu offers no Rename Drum Kit";
  PressDialogOk();
  Settle();
  EXPECT_TRUE(boxes.Asked().empty()) << boxes.Asked().front().text;
  EXPECT_EQ(key->GetValue(), kDrumKeyC4) << "the page moved to another key";
  EXPECT_STREQ(key->GetText(), "C4");
  const CSimulatedTeska::DrumKitKey after = teska.SelectedDrumKitKey();
  EXPECT_EQ(after.kit, kit) << "the instrument selects another kit";
  EXPECT_EQ(after.key, kDrumKeyC4) << "the instrument selects another key than the page's";
}

}  // namespace
}  // namespace N58237
