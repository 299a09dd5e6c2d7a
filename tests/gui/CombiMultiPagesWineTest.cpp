// The Combination and Multi Play, EQ and arpeggiator pages in a hidden window over a model root:
// where their controls sit, what a press writes, how the Multi pages follow the current track and
// what a lamp click does. Every test runs both modes.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlFlash.h"
#include "gui/frame/ControlContainer.h"
#include "gui/frame/PageQueries.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/GraphRecords.h"
#include "gui/graphs/N97ZoneSlopeBar.h"
#include "gui/pages/CombiArpLayer.h"
#include "gui/pages/CombiEQLayer.h"
#include "gui/pages/CombiPlayLayer.h"
#include "gui/pages/MultiArpLayer.h"
#include "gui/pages/MultiEQLayer.h"
#include "gui/pages/MultiPlayLayer.h"
#include "model/ParamInfo.h"
#include "model/Section.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeRemoteMIDI.h"
#include "tests/support/PageBench.h"

namespace N58237 {
namespace {

constexpr CMMode kModes[] = {CMMode::kCombi, CMMode::kMulti};

const char* Name(CMMode mode) { return mode == CMMode::kCombi ? "Combination" : "Multi"; }
int Kind(CMMode mode) { return SectionKindOf(mode); }

class CombiMultiPagesTest : public ::testing::Test {
 protected:
  // Puts the instrument in the mode's play mode (0 combination, 4 multi).
  void EnterMode(CMMode mode) {
    bench.Root()->SetMode(mode == CMMode::kCombi ? 0 : 4);
    bench.Tick();
  }
  CombiMultiPlayLayer* BuildPlay(CMMode mode) {
    if (mode == CMMode::kCombi) return bench.Build<CombiPlayLayer>(bench.Root());
    return bench.Build<MultiPlayLayer>(bench.Root());
  }
  CombiMultiEQLayer* BuildEQ(CMMode mode) {
    if (mode == CMMode::kCombi) return bench.Build<CombiEQLayer>(bench.Root());
    return bench.Build<MultiEQLayer>(bench.Root());
  }
  CombiMultiArpLayer* BuildArp(CMMode mode) {
    if (mode == CMMode::kCombi) return bench.Build<CombiArpLayer>(bench.Root());
    return bench.Build<MultiArpLayer>(bench.Root());
  }

  PageBench bench;
};

TEST_F(CombiMultiPagesTest, PagesBuildWithoutOverlaps) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiLayerBase* pages[] = {BuildPlay(mode), BuildEQ(mode), BuildArp(mode)};
    for (CombiMultiLayerBase* page : pages) {
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->GetIndicators().size(), 16u);
    }
    // The Play page's lamps fit inside their 13-pixel boxes, 15 pixels apart: nothing overlaps.
    EXPECT_EQ(bench.Overlaps(pages[0]), std::vector<std::string>{});
    EXPECT_EQ(bench.Overlaps(pages[1]), std::vector<std::string>{});
    EXPECT_EQ(bench.Overlaps(pages[2]), std::vector<std::string>{});
  }
}

TEST_F(CombiMultiPagesTest, PlayColumnsSitOnTheirGrid) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiPlayLayer* page = BuildPlay(mode);
    for (int t : {0, 7, 8, 15}) {
      const int c = t / 8, r = t % 8;
      CPvlControl* program = bench.Control(page, PlayOverviewParamId(mode, 0, t));
      ASSERT_NE(program, nullptr) << t;
      EXPECT_TRUE(bench.At(program, 25 + 270 * c, 6 + 15 * r)) << t;
      EXPECT_EQ(page->BoxTagOf(t), CombiMultiPlayLayer::kColumnBox);
      EXPECT_EQ(page->OwnedContainers()[size_t(t)]->framed, mode == CMMode::kMulti);
    }
    ASSERT_NE(page->GetSubTabControl(), nullptr);
    EXPECT_EQ(page->GetSubTabControl()->GetPageCount(), 3);
    EXPECT_EQ(page->BoxTagOf(16), CombiMultiPlayLayer::kArpABox);
    EXPECT_EQ(page->BoxTagOf(18), CombiMultiPlayLayer::kFxBox);
  }
}

// The width of the fill a value bar draws, 0 for none: its back picture comes first, then the fill.
class FillContext : public CPvlDrawContext {
 public:
  FillContext() : CPvlDrawContext(nullptr) {}
  void DrawBmpAlpha(int, int, int w, int, CPvlBmp*, float, int, int) override { widths.push_back(w); }
  std::vector<int> widths;
};
int FillDrawn(CWyCtrlHorizontalValueBar* bar) {
  FillContext context;
  bar->DrawFill(&context);
  return context.widths.size() > 1 ? context.widths[1] : 0;
}

// A volume bar, on the overview and in the mixer, is full at 127 and empty at 0.
TEST_F(CombiMultiPagesTest, VolumeBarsFillFromEmptyToFull) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiPlayLayer* page = BuildPlay(mode);
    ASSERT_NE(page, nullptr);
    const int timbre = 3, volume = page->GetOverviewParamId(2, timbre);
    auto* mixer = dynamic_cast<ZuLayerBase*>(page->GetSubTabControl()->GetPage(0));
    ASSERT_NE(mixer, nullptr);
    for (ZuLayerBase* layer : {static_cast<ZuLayerBase*>(page), mixer}) {
      auto* bar = dynamic_cast<CWyCtrlHorizontalValueBar*>(bench.Control(layer, volume));
      ASSERT_NE(bar, nullptr);
      struct Case {
        int volume, lowest, highest;
      } cases[] = {{127, bar->GetFillWidth(), bar->GetFillWidth()},
                   {0, 0, 0},
                   {64, bar->GetFillWidth() * 2 / 5, bar->GetFillWidth() * 3 / 5}};
      for (const Case& c : cases) {
        bench.Set(Kind(mode), volume, c.volume);
        bench.Tick();
        layer->Tick(PageBench::kTickMs);
        const int width = FillDrawn(bar);
        EXPECT_GE(width, c.lowest) << "volume " << c.volume;
        EXPECT_LE(width, c.highest) << "volume " << c.volume;
      }
    }
    page->Hide(false);
  }
}

TEST_F(CombiMultiPagesTest, PlayBoxClickGoesToItsPageOnlyInPlayMode) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiPlayLayer* page = BuildPlay(mode);
    page->SetFrame(&bench.frame);
    const ZuControlContainer* fx = page->OwnedContainers()[18];
    const int x = fx->x + fx->width - 2;
    bench.frame.pages.clear();
    // Not in the page's play mode: nothing.
    bench.Root()->SetMode(2);
    bench.Tick();
    bench.PressAt(x, fx->y + 28);
    EXPECT_TRUE(bench.frame.pages.empty());
    EnterMode(mode);
    bench.PressAt(x, fx->y + 28);  // the third insert-effect row
    bench.PressAt(x, fx->y + 70);  // between the insert and master rows
    const ZuControlContainer* arpB = page->OwnedContainers()[17];
    bench.PressAt(arpB->x + arpB->width - 2, arpB->y + 3);  // beside the "ARP B" title
    ASSERT_EQ(bench.frame.pages.size(), 3u);
    const int editMode = mode == CMMode::kCombi ? 1 : 4;
    EXPECT_EQ(bench.frame.pages[0], (std::array<int, 3>{editMode, 6, 4}));
    EXPECT_EQ(bench.frame.pages[1], (std::array<int, 3>{editMode, 6, 0}));
    EXPECT_EQ(bench.frame.pages[2], (std::array<int, 3>{editMode, 2, 1}));
  }
}

// A press on an effect's or an arpeggiator's shown setting opens its page as a press beside it
// does; a lamp still selects its column.
TEST_F(CombiMultiPagesTest, PlayBoxPressesOnTheirControlsOpenTheirPages) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiPlayLayer* page = BuildPlay(mode);
    page->SetFrame(&bench.frame);
    EnterMode(mode);
    const int editMode = mode == CMMode::kCombi ? 1 : 4;
    struct Case {
      int id;
      std::array<int, 3> page;
    } cases[] = {
        {page->GetOverviewParamId(3, 2), {editMode, 6, 4}},  // IFX3's name
        {page->GetOverviewParamId(6, 0), {editMode, 6, 2}},  // IFX1's on/off
        {page->GetOverviewParamId(4, 1), {editMode, 7, 2}},  // MFX2's name
        {page->GetOverviewParamId(5, 0), {editMode, 7, 3}},  // the total effect's name
    };
    for (const Case& c : cases) {
      bench.frame.pages.clear();
      bench.Press(bench.Control(page, c.id));
      ASSERT_EQ(bench.frame.pages.size(), 1u) << std::hex << c.id;
      EXPECT_EQ(bench.frame.pages[0], c.page) << std::hex << c.id;
    }
    // ARP B's pattern.
    const ZuControlContainer* arpB = page->OwnedContainers()[17];
    bench.frame.pages.clear();
    bench.PressAt(arpB->x + 40, arpB->y + 23);
    ASSERT_EQ(bench.frame.pages.size(), 1u);
    EXPECT_EQ(bench.frame.pages[0], (std::array<int, 3>{editMode, 2, 1}));
    // A lamp still selects its column.
    bench.Press(page->GetIndicators()[5]);
    bench.Tick();
    EXPECT_EQ(page->GetSelectedContainer(), 5);
    page->Hide(false);
  }
}

TEST_F(CombiMultiPagesTest, EqColumnsAnchorsAndPressWrites) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiEQLayer* page = BuildEQ(mode);
    ASSERT_EQ(page->OwnedContainers().size(), 16u);
    EXPECT_EQ(page->OwnedContainers()[0]->x, 9);
    EXPECT_EQ(page->OwnedContainers()[15]->x, 759);
    CPvlControl* first = bench.Control(page, EqParamId(mode, 0, 0));
    CPvlControl* last = bench.Control(page, EqParamId(mode, 0, 15));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(bench.At(first, 27, 58));
    EXPECT_TRUE(bench.At(last, 777, 58));

    const int bypass = EqParamId(mode, 1, 2);
    const int before = bench.Get(Kind(mode), bypass);
    bench.Press(bench.Control(page, bypass));
    EXPECT_EQ(bench.Get(Kind(mode), bypass), before == 0 ? 1 : 0);

    // A change on the instrument shows after one tick.
    const int gain = EqParamId(mode, 3, 2);
    bench.Set(Kind(mode), gain, 12);
    bench.Tick();
    EXPECT_EQ(bench.Control(page, gain)->GetValue(), 12);
  }
}

// A frequency typed into a timbre's Mid Freq field (opened with a double click) reads as shown:
// hertz, "k" for thousands, and the nearer end beyond the scale.
TEST_F(CombiMultiPagesTest, TypedEqFrequenciesReadAsShown) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"1000", "1.00k"}, {"80", "100"}, {"500", "500"}, {"1.00k", "1.00k"}, {"20000", "10.0k"}};
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiEQLayer* page = BuildEQ(mode);
    const int frequency = EqParamId(mode, 4, 1);
    CPvlControl* field = bench.Control(page, frequency);
    ASSERT_NE(field, nullptr);
    const PvlRect& r = field->GetBounds();
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    for (const auto& c : cases) {
      guitest::PostAt(bench.Window().GetHandle(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
      guitest::PostAt(bench.Window().GetHandle(), WM_LBUTTONUP, x, y, 0);
      guitest::PostAt(bench.Window().GetHandle(), WM_LBUTTONDBLCLK, x, y, MK_LBUTTON);
      guitest::PostAt(bench.Window().GetHandle(), WM_LBUTTONUP, x, y, 0);
      bench.Type(c.typed);
      bench.Key(VK_RETURN);  // a page field takes a typed frequency with Return
      bench.Tick();
      ISection* section = bench.Section(Kind(mode), frequency);
      ASSERT_NE(section, nullptr);
      EXPECT_EQ(section->GetValueText(frequency).Long(), c.shown) << "typed " << c.typed;
      EXPECT_STREQ(field->GetText(), c.shown) << "typed " << c.typed;
    }
  }
}

// After a plain click a control takes its keys: a knob turns with the arrow keys, a check box
// toggles with the space key, a text field takes typing without a double click.
TEST_F(CombiMultiPagesTest, AClickedControlTakesItsKeys) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiEQLayer* page = BuildEQ(mode);
    const int trim = EqParamId(mode, 2, 3), bypass = EqParamId(mode, 1, 3), frequency = EqParamId(mode, 4, 3);
    ASSERT_TRUE(bench.Set(Kind(mode), trim, 50));
    bench.Tick();
    bench.Press(bench.Control(page, trim));
    bench.Tick();
    // Each key steps from the value shown, which the page sets back on its tick.
    for (const auto& [key, value] : {std::pair{VK_UP, 51}, std::pair{VK_DOWN, 50}, std::pair{VK_LEFT, 49}}) {
      bench.Key(key);
      EXPECT_EQ(bench.Get(Kind(mode), trim), value);
      bench.Tick();
    }

    const int bypassed = bench.Get(Kind(mode), bypass);
    bench.Press(bench.Control(page, bypass));
    EXPECT_NE(bench.Get(Kind(mode), bypass), bypassed);
    bench.Tick();
    bench.Key(VK_SPACE, ' ');
    EXPECT_EQ(bench.Get(Kind(mode), bypass), bypassed);

    bench.Press(bench.Control(page, frequency));
    bench.Type("500");
    bench.Key(VK_RETURN);  // the field took the typing after a plain click; Return confirms it
    bench.Tick();
    EXPECT_EQ(bench.Section(Kind(mode), frequency)->GetValueText(frequency).Long(), "500");
  }
}

// The EQ knobs' value texts, the five characters of "-18.0" too, stand on the knob's light face:
// under every pixel of the text the face is bright, and the dark text stands well apart from it.
TEST_F(CombiMultiPagesTest, EqKnobTextsStandOnTheLightFace) {
  CombiMultiEQLayer* page = BuildEQ(CMMode::kMulti);
  ASSERT_NE(page, nullptr);
  const int gain = EqParamId(CMMode::kMulti, 3, 0);
  ParamInfo row{};
  ASSERT_TRUE(bench.Section(Kind(CMMode::kMulti), gain)->GetParamInfoByID(gain, &row));
  bench.Set(Kind(CMMode::kMulti), gain, row.minValue);
  bench.Tick();
  CPvlControl* knob = bench.Control(page, gain);
  ASSERT_NE(knob, nullptr);
  const std::string text = knob->GetText();
  ASSERT_EQ(text.size(), 5u) << text;
  auto luminance = [](uint32_t argb) {
    return (299 * ((argb >> 16) & 0xFF) + 587 * ((argb >> 8) & 0xFF) + 114 * (argb & 0xFF)) / 1000;
  };
  auto draw = [&](const char* shown) {
    knob->SetText(shown, true);
    knob->Update(true, false);
    std::vector<uint32_t> pixels;
    const PvlRect& r = knob->GetBounds();
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(guitest::GetPixel(*page->GetBuffer()->GetBuffer(), x, y));
    return pixels;
  };
  page->Paint();
  const std::vector<uint32_t> with = draw(text.c_str());
  const std::vector<uint32_t> without = draw("");
  int ink = 0, onDarkFace = 0, strong = 0;
  for (size_t i = 0; i < with.size(); ++i) {
    if (with[i] == without[i]) continue;
    ++ink;
    const int face = luminance(without[i]);
    if (face < 150) ++onDarkFace;
    if (face - luminance(with[i]) >= 60) ++strong;
  }
  EXPECT_GT(ink, 20) << "the text is drawn";
  EXPECT_EQ(onDarkFace, 0) << "text pixels over the ring or a dark face, of " << ink;
  // The glyphs' smoothed edges are faint; their bodies stand well apart from the face.
  EXPECT_GE(strong, ink / 2) << "text pixels well darker than the face, of " << ink;
}

// The mixer's program fields keep a long name off the browse mark at their right: the widest
// numbered name of the memory ("g(1)049: String Ensemble 1 w") stands in the Combination mixer's
// 129-pixel field cut at its text area, and in the Multi mixer's 154-pixel field whole; no pixel of
// it lands on the mark's columns or on the gap before them.
TEST_F(CombiMultiPagesTest, MixerProgramNamesStopBeforeTheBrowseMark) {
  const BitmapFont* font = ContextFont(&bench.Context(), "FontGeneva9");
  ASSERT_NE(font, nullptr);
  int widest = -1, widestWidth = 0;
  std::string name;
  for (int index = 0; index < 17 * 128; ++index) {
    std::string text;
    GetSoundDisplayName(text, bench.Synth(), SK_PROGPLAY, index / 128, index % 128, true, false);
    text.erase(text.find_last_not_of(' ') + 1);  // blanks leave no ink
    if (text == kNoSoundName || PvlMeasureText(font, text.c_str()) <= widestWidth) continue;
    widest = index, widestWidth = PvlMeasureText(font, text.c_str()), name = text;
  }
  ASSERT_GT(widestWidth, 120) << name;
  auto distance = [](uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
      most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return most;
  };
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    EnterMode(mode);
    CombiMultiPlayLayer* page = BuildPlay(mode);
    ASSERT_NE(page, nullptr);
    auto* mixer = dynamic_cast<ZuLayerBase*>(page->GetSubTabControl()->GetPage(0));
    ASSERT_NE(mixer, nullptr);
    const int program = PlayOverviewParamId(mode, 0, 0);
    ASSERT_TRUE(bench.Set(Kind(mode), program, widest));
    bench.Tick();
    CPvlControl* field = bench.Control(mixer, program);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(std::string(field->GetText()).rfind(name, 0), 0u) << field->GetText();
    mixer->Paint();
    CPvlBmp& buffer = *mixer->GetBuffer()->GetBuffer();
    const PvlRect r = field->GetBounds();
    auto pixels = [&] {
      field->Update(true, false);
      std::vector<uint32_t> out;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.push_back(guitest::GetPixel(buffer, x, y));
      return out;
    };
    const std::string shown = field->GetText();
    const std::vector<uint32_t> with = pixels();
    guitest::SavePng(buffer, std::string("mixer_long_name_") + Name(mode) + ".png");
    field->SetText("", true);
    const std::vector<uint32_t> without = pixels();
    field->SetText(shown.c_str(), true);
    const int w = r.Width(), middle = r.Height() / 2;
    // The mark: the first column right of the field's middle where the empty field's middle row
    // leaves the face's colour, short of the frame.
    int mark = w;
    for (int x = w / 2; x < w - 2 && mark == w; ++x) {
      if (distance(without[size_t(middle * w + x)], without[size_t(middle * w + w / 2)]) > 40) mark = x;
    }
    ASSERT_LT(mark, w - 2) << "no browse mark in the field's picture";
    int inked = -1;  // the rightmost column where the name changed a pixel
    for (int y = 0; y < r.Height(); ++y)
      for (int x = 0; x < w; ++x)
        if (distance(with[size_t(y * w + x)], without[size_t(y * w + x)]) > 40) inked = std::max(inked, x);
    EXPECT_GE(inked, std::min(4 + widestWidth, mark) - 8) << "the name is drawn out to its end or its cut";
    EXPECT_LT(inked, mark - 2) << "\"" << shown << "\" inks column " << inked << " of the " << w
                               << "-pixel field; its browse mark begins at " << mark;
    page->Hide(false);
  }
}

TEST_F(CombiMultiPagesTest, MultiColumnFollowsTheCurrentTrack) {
  CombiMultiLayerBase* pages[] = {BuildPlay(CMMode::kMulti), BuildEQ(CMMode::kMulti)};
  for (int track : {5, 15, 0}) {
    bench.Set(4, kMultiCurrentTrackId, track);
    bench.Tick();
    for (CombiMultiLayerBase* page : pages) {
      EXPECT_EQ(page->GetSelectedContainer(), track);
      EXPECT_TRUE(page->OwnedContainers()[size_t(track)]->framed);
    }
  }
  // The arpeggiator page does not follow.
  CombiMultiArpLayer* arp = BuildArp(CMMode::kMulti);
  bench.Set(4, kMultiCurrentTrackId, 9);
  bench.Tick();
  EXPECT_EQ(arp->GetSelectedContainer(), -1);
}

TEST_F(CombiMultiPagesTest, LampClicksSelectAndInMultiWriteTheTrack) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    EnterMode(mode);
    CombiMultiLayerBase* pages[] = {BuildPlay(mode), BuildEQ(mode), BuildArp(mode)};
    for (CombiMultiLayerBase* page : pages) {
      bench.ShowOnly(page);
      bench.Set(4, kMultiCurrentTrackId, 3);
      bench.Tick();
      for (int t : {0, 15}) {
        bench.Press(page->GetIndicators()[size_t(t)]);
        EXPECT_EQ(bench.Get(4, kMultiCurrentTrackId), mode == CMMode::kMulti ? t : 3) << t;
        if (dynamic_cast<CombiMultiArpLayer*>(page) == nullptr) {
          EXPECT_EQ(page->GetSelectedContainer(), t);
        }
      }
    }
  }
}

TEST_F(CombiMultiPagesTest, NoteOnsFlashTheirColumns) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    EnterMode(mode);
    CombiMultiEQLayer* page = BuildEQ(mode);
    for (int t = 0; t < 16; ++t) bench.Set(Kind(mode), ColumnChannelId(Kind(mode), t), t == 4 ? 2 : t == 9 ? 16 : 7);
    bench.Tick();
    const int global = bench.Root()->GetGlobalChannel() & 0x0F;
    for (CTqrCtrlFlash* lamp : page->GetIndicators()) lamp->SetValue(0, false);
    page->OnMIDI(uint8_t(0x90 | global), 60, 100);
    page->OnMIDI(0x92, 60, 100);
    for (int t = 0; t < 16; ++t) {
      const int channel = bench.Get(Kind(mode), ColumnChannelId(Kind(mode), t));
      const bool lit = channel == 2 || channel == global || (channel == 16 && mode == CMMode::kCombi);
      EXPECT_EQ(page->GetIndicators()[size_t(t)]->GetCountdown() > 0, lit) << t;
    }
    // A controller, or any note while the page is hidden, lights nothing.
    for (CTqrCtrlFlash* lamp : page->GetIndicators()) lamp->SetValue(0, false);
    page->OnMIDI(0xB2, 1, 100);
    bench.BuildOn<CTabPageLayer>(nullptr, bench.Synth(), std::string());
    page->OnMIDI(0x92, 60, 100);
    for (CTqrCtrlFlash* lamp : page->GetIndicators()) EXPECT_LE(lamp->GetCountdown(), 0);
  }
}

TEST_F(CombiMultiPagesTest, ArpAssignAndScanZonesKeepTheirOrder) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiArpLayer* page = BuildArp(mode);
    ASSERT_NE(page->GetSubTabControl(), nullptr);
    EXPECT_EQ(page->GetSubTabControl()->GetPageCount(), 2);
    CPvlControl* assign = bench.Control(page, ArpParamId(mode, kArpTypeAssign, 5));
    ASSERT_NE(assign, nullptr);
    EXPECT_TRUE(bench.At(assign, 86, 69));
    CPvlControl* runB = bench.Control(page, ArpParamId(mode, kArpTypeRun, 1));
    ASSERT_NE(runB, nullptr);
    const int before = bench.Get(Kind(mode), runB->GetBindingId());
    bench.Press(runB);
    EXPECT_NE(bench.Get(Kind(mode), runB->GetBindingId()), before);

    // B velocity: bottom 100 over a top of 90 closes the zone at 90; the bar follows.
    const int top = ArpParamId(mode, 33, 0), bottom = ArpParamId(mode, 34, 0);
    bench.Set(Kind(mode), top, 90);
    bench.Tick();
    N97ZoneSlopeBar* bar = page->GetScanZoneBar(3);
    ASSERT_NE(bar, nullptr);
    ZoneSlopeHandle handle{0, 100};
    page->OnControlDataChanged(bar, &handle);
    EXPECT_EQ(bench.Get(Kind(mode), bottom), 90);
    // A slope handle writes nothing.
    handle = ZoneSlopeHandle{2, 10};
    page->OnControlDataChanged(bar, &handle);
    EXPECT_EQ(bench.Get(Kind(mode), bottom), 90);
    // Typed into the proxy: the top never falls below the bottom.
    bench.Set(Kind(mode), bottom, 40);
    page->OnControlDataChanged(bench.Control(page, top), "20");
    EXPECT_EQ(bench.Get(Kind(mode), top), 40);
    bench.Tick();
    EXPECT_EQ(bar->Logic().TopKey(), 40);
    // A note name goes through the parameter's converter.
    const int topKey = ArpParamId(mode, 27, 0);
    bench.Set(Kind(mode), ArpParamId(mode, 28, 0), 40);
    page->OnControlDataChanged(bench.Control(page, topKey), "C4");
    EXPECT_EQ(bench.Get(Kind(mode), topKey), 60);
    EXPECT_EQ(bar->GetMin(), 1);
    EXPECT_EQ(page->GetScanZoneBar(0)->GetMin(), 0);
  }
}

// A scan-zone bar dragged past its left end stops at its minimum: the velocity bars at 1, so the
// instrument never hears a bottom velocity of 0; the key bars at 0.
TEST_F(CombiMultiPagesTest, ScanZoneBarsDraggedPastTheirEndStopAtTheirMinimum) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    EnterMode(mode);
    CombiMultiArpLayer* page = BuildArp(mode);
    auto* link = static_cast<CFakeRemoteMIDI*>(bench.Root()->GetRemoteMIDI());
    struct Case {
      int bar, bottomType, lowest;
    } cases[] = {{2, 32, 1}, {3, 34, 1}, {0, 28, 0}};
    for (const Case& c : cases) {
      const int bottom = ArpParamId(mode, c.bottomType, 0);
      ASSERT_TRUE(bench.Set(Kind(mode), bottom, 20));
      bench.Tick();
      N97ZoneSlopeBar* bar = page->GetScanZoneBar(c.bar);
      ASSERT_NE(bar, nullptr);
      link->TakeCalls();
      bench.Drag(bar, -600, 0);
      bench.Tick();
      EXPECT_EQ(bench.Get(Kind(mode), bottom), c.lowest) << "bar " << c.bar;
      EXPECT_EQ(bar->Logic().BottomKey(), c.lowest) << "bar " << c.bar;
      for (const LinkCall& call : link->TakeCalls()) {
        if (call.op == "SendParamChange" && call.args.size() == 3) {
          EXPECT_GE(call.args[2], c.lowest) << "bar " << c.bar << " sent " << call.args[2];
        }
      }
    }
  }
}

TEST_F(CombiMultiPagesTest, PlayMenuFollowsTheSubTab) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiPlayLayer* page = BuildPlay(mode);
    auto has = [&](int id) {
      std::vector<UtilityMenuItem> items;
      page->GetMenuItems(items);
      return std::any_of(items.begin(), items.end(), [&](const UtilityMenuItem& item) { return item.id == id; });
    };
    page->SelectSubTab(0, false);
    EXPECT_FALSE(has(1038));
    page->SelectSubTab(1, false);
    EXPECT_TRUE(has(1038));
    EXPECT_FALSE(has(1040));
    page->SelectSubTab(2, false);
    EXPECT_TRUE(has(1040));
  }
}

}  // namespace
}  // namespace N58237
