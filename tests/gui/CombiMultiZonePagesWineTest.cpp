// The Combination and Multi Common, timbre/track parameter and key/velocity zone pages on the page
// bench, each test run for both modes: where the fields and bars sit, the zone writes through the
// fields, lists and bars, notes learned from the instrument into the field being typed into, the
// current track's frame, the drum-track zone bars and the sequencer's re-read of the Multi grids.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/EditorContext.h"
#include "gui/graphs/GraphRecords.h"
#include "gui/graphs/N97ZoneSlopeBar.h"
#include "gui/pages/CombiMultiCommonLayer.h"
#include "gui/pages/CombiMultiCommonRules.h"
#include "gui/pages/CombiMultiKeyVelZoneLayer.h"
#include "gui/pages/CombiMultiRules.h"
#include "gui/pages/CombiMultiTrackParamLayer.h"
#include "gui/pages/ZoneRules.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/Section.h"
#include "tests/support/PageBench.h"

namespace N58237 {
namespace {

struct CombiMode {
  using Common = CombiCommonLayer;
  using TrackParam = CombiTimbreParamLayer;
  using KeyVel = CombiKeyVelZoneLayer;
  static constexpr int kKind = 0;
};
struct MultiMode {
  using Common = MultiCommonLayer;
  using TrackParam = MultiTimbreParamLayer;
  using KeyVel = MultiKeyVelZoneLayer;
  static constexpr int kKind = 4;
};

template <class Mode>
class CombiMultiZonePages : public ::testing::Test {
 protected:
  static constexpr int kKind = Mode::kKind;
  int Id(int timbre, int row) const { return ZoneSectionBase(kKind, timbre) + row; }
  // A note from the instrument, as the link hands it to the model root.
  void InstrumentSends(uint8_t status, uint8_t data1, uint8_t data2) {
    bench.Root()->Handler()->OnAsyncDispatch(AM_MIDI, status | data1 << 8 | data2 << 16 | 3 << 24);
  }
  // A value written behind the pages' backs: no notice reaches them.
  void WriteSilently(int kind, int id, int value) {
    ISection* section = bench.Section(kind, id);
    ASSERT_NE(section, nullptr);
    section->SetValueEx(id, value, 0, 0);
  }
  template <class Page>
  CPvlCtrlCharEditText* Field(Page* page, int id) {
    return dynamic_cast<CPvlCtrlCharEditText*>(bench.Control(page, id));
  }

  PageBench bench;
};

using Modes = ::testing::Types<CombiMode, MultiMode>;
TYPED_TEST_SUITE(CombiMultiZonePages, Modes);

// ---- Key/velocity zone page ---------------------------------------------------------------------

TYPED_TEST(CombiMultiZonePages, KeyVelocityFieldsAndBarsSitOnTheirGrid) {
  auto* page = this->bench.template Build<typename TypeParam::KeyVel>(this->bench.Root());
  ASSERT_NE(page, nullptr);
  const int rows[2][4] = {
      {zonerow::kTopKey, zonerow::kBottomKey, zonerow::kTopKeySlope, zonerow::kBottomKeySlope},
      {zonerow::kTopVelocity, zonerow::kBottomVelocity, zonerow::kTopVelocitySlope, zonerow::kBottomVelocitySlope}};
  for (int t : {0, 4, 15}) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_TRUE(this->bench.At(this->bench.Control(page, this->Id(t, rows[0][k])), 90 + 45 * t, 28 + 18 * k));
      EXPECT_TRUE(this->bench.At(this->bench.Control(page, this->Id(t, rows[1][k])), 90 + 45 * t, 219 + 18 * k));
    }
    EXPECT_TRUE(this->bench.At(this->bench.Control(page, 0x20000 + t), 55, 102 + 5 * t));
    EXPECT_TRUE(this->bench.At(this->bench.Control(page, 0x30000 + t), 55, 293 + 5 * t));
  }
  // The rows' labels end before timbre 1's column: no control touches another.
  EXPECT_EQ(this->bench.Overlaps(page), std::vector<std::string>{});
  EXPECT_EQ(page->GetIndicators().size(), 16u);
}

TYPED_TEST(CombiMultiZonePages, ZoneWritesKeepTheFadesApart) {
  auto* page = this->bench.template Build<typename TypeParam::KeyVel>(this->bench.Root());
  const int kind = this->kKind;
  const int top = this->Id(0, zonerow::kTopKey), bottom = this->Id(0, zonerow::kBottomKey);
  const int topSlope = this->Id(0, zonerow::kTopKeySlope), bottomSlope = this->Id(0, zonerow::kBottomKeySlope);
  this->bench.Set(kind, top, 60);
  this->bench.Set(kind, topSlope, 12);  // 36 keys
  this->bench.Set(kind, bottomSlope, 0);
  this->bench.Tick();
  // Typed 40 as the bottom key: 60 - 36 leaves 24.
  page->OnControlDataChanged(this->bench.Control(page, bottom), "40");
  EXPECT_EQ(this->bench.Get(kind, bottom), 24);
  // A top-slope list choice of 18 keys in 12 keys of room: 12 keys (index 8).
  this->bench.Set(kind, topSlope, 0);
  this->bench.Set(kind, bottom, 48);
  page->OnControlValueChanged(this->bench.Control(page, topSlope), 9);
  EXPECT_EQ(this->bench.Get(kind, topSlope), 8);
  // The bottom-slope handle dragged 7 and 9 keys above the bottom: the lower of two equal steps.
  this->bench.Set(kind, top, 127);
  this->bench.Set(kind, topSlope, 0);
  this->bench.Set(kind, bottom, 40);
  auto* keyBar = this->bench.Control(page, 0x20000);
  ZoneSlopeHandle drag{2, 47};
  page->OnControlDataChanged(keyBar, &drag);
  EXPECT_EQ(this->bench.Get(kind, bottomSlope), 5);
  drag.value = 49;
  page->OnControlDataChanged(keyBar, &drag);
  EXPECT_EQ(this->bench.Get(kind, bottomSlope), 6);
  // The velocity bar of timbre 16 follows its parameters: fade index 3 is 24 units.
  const int vTop = this->Id(15, zonerow::kTopVelocity), vTopSlope = this->Id(15, zonerow::kTopVelocitySlope);
  this->bench.Set(kind, vTop, 100);
  this->bench.Set(kind, vTopSlope, 3);
  this->bench.Tick();
  auto* velocityBar = dynamic_cast<N97ZoneSlopeBar*>(this->bench.Control(page, 0x30000 + 15));
  ASSERT_NE(velocityBar, nullptr);
  EXPECT_EQ(velocityBar->Logic().TopKey(), 100);
  EXPECT_EQ(velocityBar->Logic().TopSlopeKey(), 76);
  // Its bottom handle goes through the same ordering: past the top less both fades.
  ZoneSlopeHandle bottomDrag{0, 120};
  page->OnControlDataChanged(velocityBar, &bottomDrag);
  EXPECT_EQ(this->bench.Get(kind, this->Id(15, zonerow::kBottomVelocity)), 76);
}

TYPED_TEST(CombiMultiZonePages, NotesFromTheInstrumentAreLearnedIntoTheTypedField) {
  auto* page = this->bench.template Build<typename TypeParam::KeyVel>(this->bench.Root());
  const int kind = this->kKind;
  const int bottomKey = this->Id(4, zonerow::kBottomKey), topVelocity = this->Id(4, zonerow::kTopVelocity);
  const int before = this->bench.Get(kind, bottomKey);
  CPvlCtrlCharEditText* field = this->Field(page, bottomKey);
  ASSERT_NE(field, nullptr);

  // No field in text entry: a note changes nothing.
  this->InstrumentSends(0x90, 60, 100);
  this->bench.Tick();
  EXPECT_STRNE(field->GetText(), "C4");

  // Typing into timbre 5's "Bottom Key": middle C from the instrument shows "C4", nothing written.
  field->BeginEntry();
  this->InstrumentSends(0x90, 60, 100);
  EXPECT_STREQ(field->GetText(), "C4");
  EXPECT_EQ(this->bench.Get(kind, bottomKey), before);
  // A note-off or a controller teaches nothing.
  this->InstrumentSends(0x80, 62, 0);
  this->InstrumentSends(0xB0, 64, 127);
  EXPECT_STREQ(field->GetText(), "C4");
  // Enter commits the text through the zone rules.
  page->OnControlDataChanged(field, field->GetText());
  EXPECT_EQ(this->bench.Get(kind, bottomKey), 60);

  // "Top Velocity" takes the note's velocity.
  CPvlCtrlCharEditText* velocity = this->Field(page, topVelocity);
  ASSERT_NE(velocity, nullptr);
  velocity->BeginEntry();
  this->InstrumentSends(0x91, 72, 99);
  EXPECT_STREQ(velocity->GetText(), "99");

  // Hiding the page ends the entry without writing what it held, and the field shows the stored
  // value again.
  const int topBefore = this->bench.Get(kind, topVelocity);
  const std::string stored = this->bench.Section(kind, topVelocity)->GetValueText(topVelocity).Long();
  ASSERT_NE(stored, "99");
  page->Hide(false);
  EXPECT_FALSE(velocity->IsEditing());
  EXPECT_EQ(this->bench.Get(kind, topVelocity), topBefore);
  // Hidden, the page ignores the instrument; the frame's note-ons are still learned into a field
  // in text entry.
  page->OnMIDI(0x90, 50, 44);
  EXPECT_EQ(velocity->GetText(), stored);
  velocity->BeginEntry();
  this->InstrumentSends(0x90, 50, 33);
  EXPECT_EQ(velocity->GetText(), stored);
  page->OnMIDI(0x90, 50, 44);
  EXPECT_STREQ(velocity->GetText(), "44");
}

TYPED_TEST(CombiMultiZonePages, TheCurrentTrackFramesItsBoxInMultiOnly) {
  auto* page = this->bench.template Build<typename TypeParam::KeyVel>(this->bench.Root());
  if (this->kKind != 4) {
    // Combination boxes carry no frame: a lamp click only marks.
    EXPECT_FALSE(page->OwnedContainers()[0]->framed);
    return;
  }
  EXPECT_TRUE(page->OwnedContainers()[0]->framed);
  this->bench.Set(4, kMultiCurrentTrackId, 5);
  this->bench.Tick();
  EXPECT_EQ(page->GetSelectedContainer(), 5);
}

// ---- Common page --------------------------------------------------------------------------------

TYPED_TEST(CombiMultiZonePages, CommonZonesStayInOrderAndBarsFollowTheTrigger) {
  auto* page = this->bench.template Build<typename TypeParam::Common>(this->bench.Root());
  ASSERT_NE(page, nullptr);
  const int kind = this->kKind;
  auto* keyBar = this->bench.Control(page, kCommonKeyBarId);
  auto* velocityBar = this->bench.Control(page, kCommonVelocityBarId);
  EXPECT_TRUE(this->bench.At(keyBar, 250, 125));
  EXPECT_TRUE(this->bench.At(velocityBar, 250, 197));
  // Each label ends where the control beside it starts: no control touches another.
  EXPECT_EQ(this->bench.Overlaps(page), std::vector<std::string>{});
  // "MIDI In Ch." only on the Multi page; every other control type stands on both, the layout's
  // ids agreeing with the rules'.
  EXPECT_EQ(page->GetParamIdForControl(kCommonMidiInChannel) >= 0, kind == 4);
  for (int type = 0; type < kCommonControlTypeCount; ++type) {
    const int id = CommonParamId(kind, type);
    if (id >= 0) {
      EXPECT_NE(this->bench.Control(page, id), nullptr) << type;
    }
  }

  const int top = CommonParamId(kind, kCommonTopKey), bottom = CommonParamId(kind, kCommonBottomKey);
  const int trigger = CommonParamId(kind, kCommonTriggerMode);
  this->bench.Set(kind, trigger, 1);  // "Wait KBD Trigger": the zone takes writes
  this->bench.Set(kind, top, 60);
  this->bench.Set(kind, bottom, 60);
  this->bench.Tick();
  page->OnControlDataChanged(this->bench.Control(page, bottom), "90");
  EXPECT_EQ(this->bench.Get(kind, bottom), 60);
  page->OnControlDataChanged(this->bench.Control(page, top), "30");
  EXPECT_EQ(this->bench.Get(kind, top), 60);
  // A note name goes through the row's converter.
  this->bench.Set(kind, bottom, 0);
  page->OnControlDataChanged(this->bench.Control(page, top), "C5");
  EXPECT_EQ(this->bench.Get(kind, top), 72);
  // The bar's bottom handle is ordered the same way; its slope handles write nothing.
  ZoneSlopeHandle handle{0, 100};
  page->OnControlDataChanged(keyBar, &handle);
  EXPECT_EQ(this->bench.Get(kind, bottom), 72);
  handle = {2, 10};
  page->OnControlDataChanged(keyBar, &handle);
  EXPECT_EQ(this->bench.Get(kind, bottom), 72);
  // The bar shows the zone after the tick.
  this->bench.Tick();
  auto* bar = dynamic_cast<N97ZoneSlopeBar*>(keyBar);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Logic().BottomKey(), 72);
  EXPECT_EQ(bar->Logic().TopKey(), 72);

  EXPECT_TRUE(keyBar->IsEnabled());
  // "Start Immediately" greys both bars; "Wait KBD Trigger" brings them back.
  this->bench.Set(kind, trigger, 0);
  this->bench.Tick();
  EXPECT_FALSE(keyBar->IsEnabled());
  EXPECT_FALSE(velocityBar->IsEnabled());
  this->bench.Set(kind, trigger, 1);
  this->bench.Tick();
  EXPECT_TRUE(keyBar->IsEnabled());
  EXPECT_TRUE(velocityBar->IsEnabled());
}

TYPED_TEST(CombiMultiZonePages, CommonPressWritesItsSection) {
  auto* page = this->bench.template Build<typename TypeParam::Common>(this->bench.Root());
  const int kind = this->kKind;
  const int sync = CommonParamId(kind, 10);
  this->bench.Set(kind, sync, 0);
  this->bench.Tick();
  // Down, a tick (the model's answer reaches the switch), then up: the switch toggles its row.
  const PvlRect& r = this->bench.Control(page, sync)->GetBounds();
  HWND window = this->bench.Window().GetHandle();
  guitest::PostAt(window, WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_LBUTTON);
  this->bench.Tick();
  guitest::PostAt(window, WM_LBUTTONUP, (r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
  EXPECT_EQ(this->bench.Get(kind, sync), 1);
  // A change on the instrument shows after one tick.
  const int sw1 = CommonParamId(kind, 12);
  this->bench.Set(kind, sw1, 1);
  this->bench.Tick();
  EXPECT_EQ(this->bench.Control(page, sw1)->GetValue(), 1);
}

// ---- Timbre/track parameter page ----------------------------------------------------------------

TYPED_TEST(CombiMultiZonePages, TrackParamScaleBoxAndGridSubPages) {
  auto* page = this->bench.template Build<typename TypeParam::TrackParam>(this->bench.Root());
  ASSERT_NE(page, nullptr);
  const int kind = this->kKind;
  EXPECT_EQ(this->bench.Overlaps(page), std::vector<std::string>{});
  const int key = ScaleParamId(kind, 1);
  page->OnControlValueChanged(this->bench.Control(page, key), 5);
  EXPECT_EQ(this->bench.Get(kind, key), 5);
  for (int i = 0; i < 4; ++i) {
    CTabPageLayer* sub = page->GetSubPage(i);
    ASSERT_NE(sub, nullptr) << i;
    EXPECT_EQ(dynamic_cast<CMultiTrackParamTabPageLayer*>(sub) != nullptr, TrackParamSubPageFollowsSequencer(kind, i));
  }
}

TYPED_TEST(CombiMultiZonePages, SequencerStartRereadsMultiSubPagesOneThreeAndFour) {
  auto* page = this->bench.template Build<typename TypeParam::TrackParam>(this->bench.Root());
  const int kind = this->kKind;
  // Track/timbre 1's MIDI channel sits on the first grid; every grid shows some bound control.
  std::vector<std::pair<CPvlControl*, int>> shown(4, {nullptr, 0});
  for (int i = 0; i < 4; ++i) {
    CTabPageLayer* sub = page->GetSubPage(i);
    ASSERT_NE(sub, nullptr);
    std::vector<CPvlControl*> controls;
    sub->GetControls(controls);
    for (CPvlControl* control : controls) {
      const ParamBinding binding = sub->FindBindingOf(control);
      if (binding.section == nullptr) continue;
      ParamInfo info{};
      if (!binding.section->GetParamInfoByID(binding.paramId, &info) || info.maxValue - info.minValue < 1) continue;
      shown[i] = {control, binding.paramId};
      break;
    }
    ASSERT_NE(shown[i].first, nullptr) << i;
  }
  std::vector<int> before(4);
  for (int i = 0; i < 4; ++i) {
    before[i] = shown[i].first->GetValue();
    ISection* section = page->GetSubPage(i)->FindBindingOf(shown[i].first).section;
    ParamInfo info{};
    section->GetParamInfoByID(shown[i].second, &info);
    section->SetValueEx(shown[i].second, before[i] == info.minValue ? info.minValue + 1 : info.minValue, 0, 0);
  }
  this->bench.Root()->Handler()->OnAsyncDispatch(AM_SEQRUN, 1);
  // The window ticks every layer it holds; the bench ticks only the pages it built.
  this->bench.Tick();
  for (int i = 0; i < 4; ++i) page->GetSubPage(i)->Tick(PageBench::kTickMs);
  for (int i = 0; i < 4; ++i) {
    const bool rereads = TrackParamSubPageFollowsSequencer(kind, i);
    EXPECT_EQ(shown[i].first->GetValue() != before[i], rereads) << "sub-page " << i + 1;
  }
  // A hidden grid re-reads without showing itself.
  EXPECT_FALSE(page->GetSubPage(2)->IsVisible());
}

}  // namespace
}  // namespace N58237

namespace N58237 {
namespace {

// The running editor: both tab sets hold these pages, and GoToPage reaches a grid sub-tab.
TEST(CombiMultiZonePagesInEditor, BothTabSetsHoldThePagesAndGoToPageReachesTheirSubTabs) {
  PageBench bench;
  CEditorContext context;
  guitest::RecordingWindow window;
  window.SetEditorContext(&context);  // as the editor hands its context to its window
  ASSERT_TRUE(window.Create("editor", 0, 0, 822, 600, CPvlWindow::kCaption, nullptr, nullptr));
  BackgroundLayer* layer = CreateMainWindow(&window, nullptr, bench.Root());
  ASSERT_NE(layer, nullptr);
  CTabControl* combi = layer->GetTabControl(mainwin::kButtonCombi);
  CTabControl* seq = layer->GetTabControl(mainwin::kButtonSeq);
  ASSERT_NE(combi, nullptr);
  ASSERT_NE(seq, nullptr);
  EXPECT_NE(dynamic_cast<CombiCommonLayer*>(combi->GetPage(3)), nullptr);
  EXPECT_NE(dynamic_cast<CombiTimbreParamLayer*>(combi->GetPage(4)), nullptr);
  EXPECT_NE(dynamic_cast<CombiKeyVelZoneLayer*>(combi->GetPage(5)), nullptr);
  EXPECT_NE(dynamic_cast<MultiCommonLayer*>(seq->GetPage(3)), nullptr);
  auto* tracks = dynamic_cast<MultiTimbreParamLayer*>(seq->GetPage(4));
  ASSERT_NE(tracks, nullptr);
  EXPECT_NE(dynamic_cast<MultiKeyVelZoneLayer*>(seq->GetPage(5)), nullptr);
  for (int sub : {3, 1}) {
    layer->GoToPage(MODE_MULTI, 4, sub);
    for (int i = 0; i < 3; ++i) {
      bench.Dispatch().PumpAll();
      layer->Tick(PageBench::kTickMs);
    }
    ASSERT_NE(tracks->GetSubTabControl(), nullptr);
    EXPECT_EQ(tracks->GetSubTabControl()->GetSelectedIndex(), sub);
  }
  DestroyMainWindow(&window, layer);
  window.Destroy();
}

}  // namespace
}  // namespace N58237
