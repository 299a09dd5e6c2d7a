// A caption says what the field beside it edits, on the main window over the simulated TESKA, as
// a user finds it: the field right of a caption's text on its line takes a double click and a
// typed value, or the box right of it a click, and the instrument and the editor's model then
// hold that value in the row the caption names.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <typeinfo>

#include "gui/controls/TabControl.h"
#include "gui/frame/LayerBase.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/pages/CombiMultiTrackParamLayer.h"
#include "gui/pages/global/GlobalDrumKitLayer.h"
#include "model/RecordSizes.h"
#include "model/Section.h"
#include "model/SynthMemoryImage.h"
#include "sections/TimbreStdSection.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/window/InstrumentWindowRig.h"
#include "tests/support/ImageDifference.h"

namespace N58237 {
namespace {

using namespace mainwin;

class CaptionedFieldsWine : public MainWindowOnTheInstrument {
 protected:
  void SetUp() override {
    AnswerAsTheInstrument();
    MainWindowOnTheInstrument::SetUp();
  }
  // Both memories alike, as after a synchronisation.
  void BeforeConnect() override { LoadInstrumentImage(teska, root->GetMemoryImage()->Data()); }

  // Shows page `page` of a tab set with its sub-tab `subTab`.
  void ShowPage(int mode, int set, const std::type_info& page, int subTab) {
    CTabControl* tabs = layer->GetTabControl(set);
    int tab = -1;
    for (int i = 0; tabs != nullptr && i < tabs->GetPageCount() && tab < 0; ++i)
      tab = typeid(*tabs->GetPage(i)) == page ? i : -1;
    ASSERT_GE(tab, 0) << "no such page in the set";
    layer->GoToPage(mode, tab, subTab);
    Tick(2);
  }

  // The control a user takes for the one a caption names: on the visible page that shows the
  // caption's text, the first control right of the text on its line.
  CPvlControl* BesideCaption(const char* caption) {
    for (int i = 0; i < window.GetLayerCount(); ++i) {
      auto* page = dynamic_cast<ZuLayerBase*>(window.GetLayer(i));
      if (page == nullptr || !page->IsVisible()) continue;
      CPvlControl* text = nullptr;
      for (int c = 0; c < page->GetControlCount() && text == nullptr; ++c) {
        CPvlControl* each = page->GetControl(c);
        if (each->IsVisible() && each->GetText() != nullptr && std::strcmp(each->GetText(), caption) == 0) text = each;
      }
      if (text == nullptr) continue;
      const PvlRect& t = text->GetBounds();
      CPvlControl* best = nullptr;
      for (int c = 0; c < page->GetControlCount(); ++c) {
        CPvlControl* each = page->GetControl(c);
        const PvlRect& r = each->GetBounds();
        const int middle = (r.top + r.bottom) / 2;
        if (each == text || !each->IsVisible() || middle < t.top || middle > t.bottom || r.left < t.right) continue;
        if (best == nullptr || r.left < best->GetBounds().left) best = each;
      }
      return best;
    }
    return nullptr;
  }
};

// Drum Kit, sub-tab Sample: 25 typed into the field beside "Tune" tunes layer 1 of the key shown
// and leaves its level as it was.
TEST_F(CaptionedFieldsWine, TheDrumKitTuneFieldTunesTheLayer) {
  ShowPage(MODE_GLOBAL, kButtonGlobal, typeid(GlobalDrumKitLayer), 0);
  IGlobalArraySection* kits = root->GetDrumKitSection();
  ASSERT_NE(kits, nullptr);
  const ArraySelection shown = kits->GetSelection();
  // The key's layer 1 sounds (an empty kit's layers are off, their rows read-only).
  kits->SetValueEx((shown.sub << 8) | ids::DrumKit::kLayer1On, 1, SVF_ALL, 0);
  ASSERT_EQ(Settle(), "");
  CPvlControl* field = BesideCaption("Tune");
  ASSERT_NE(field, nullptr) << "no field beside \"Tune\"";
  // Layer 1 of the key: its level at byte 4, its tune at byte 7 of the key's record.
  const size_t key = SynthMemoryImage::kDrumKitsOffset + size_t(shown.index) * kDrumKitRecordBytes + kRecordNameBytes +
                     196 * size_t(shown.sub);
  const uint8_t levelBefore = InstrumentImage(teska)[key + 4];
  ASSERT_NE(InstrumentImage(teska)[key + 7], 25) << "the tune is 25 already";

  DoubleClick(TextPoint(field));
  for (char c : std::string("25")) ::SendMessageA(Keys(), WM_CHAR, static_cast<unsigned char>(c), 1);
  Key(VK_RETURN);
  ASSERT_EQ(Settle(), "") << "the instrument's memory is not the editor's";
  const std::vector<uint8_t> instrument = InstrumentImage(teska);
  EXPECT_EQ(int8_t(instrument[key + 7]), 25) << "the instrument's layer 1 tune did not take the typed value";
  EXPECT_EQ(instrument[key + 4], levelBefore) << "the typed value went to layer 1's level";
  EXPECT_EQ(kits->GetValue((shown.sub << 8) | ids::DrumKit::kLayer1Tune), 25);
}

// Combination, Timbre Parameters, sub-tab MIDI Filter: timbre 1's box beside "Control Change",
// cleared by a click, stops the control changes no other switch governs (CC 7, the volume).
TEST_F(CaptionedFieldsWine, TheControlChangeBoxStopsOtherControlChanges) {
  ShowPage(MODE_COMBIPLAY, kButtonCombi, typeid(CombiTimbreParamLayer), 2);
  ASSERT_EQ(Settle(), "");
  ISoundSection* combi = root->GetSoundSection(SK_COMBIPLAY);
  ASSERT_NE(combi, nullptr);
  auto* timbre = dynamic_cast<CTimbreStdSectionImpl*>(combi->GetPartList()->GetAt(0));
  ASSERT_NE(timbre, nullptr);
  ASSERT_TRUE(timbre->IsCCReceived(7)) << "timbre 1 does not receive CC 7 to begin with";
  CPvlControl* box = BesideCaption("Control Change");
  ASSERT_NE(box, nullptr) << "no box beside \"Control Change\"";
  if (box->GetValue() != 0) {
    Click(Centre(box));
    ASSERT_EQ(Settle(), "");
  }
  ASSERT_EQ(box->GetValue(), 0) << "the click did not clear the box";
  EXPECT_FALSE(timbre->IsCCReceived(7)) << "timbre 1 still receives CC 7 with its \"Control Change\" box clear";
}

}  // namespace
}  // namespace N58237
