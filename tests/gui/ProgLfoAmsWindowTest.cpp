// The Program LFO page and the AMS Mixer / Keyboard Track page on the page bench (a hidden window
// over a model root, the generated skins and layouts): where their controls sit, the previews and
// pictures following the program, the mixer titles, the keyboard-track keys kept in order, and
// the previews deleted once when the page closes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "gui/controls/TabControl.h"
#include "gui/framework/BitmapCache.h"
#include "gui/graphs/GraphPresets.h"
#include "gui/graphs/PvlCtrlLFOGraph.h"
#include "gui/pages/PageIds.h"
#include "gui/pages/ProgAMSMixKTrkLayer.h"
#include "gui/pages/ProgLFOsLayer.h"
#include "gui/pages/ProgLfoAmsRules.h"
#include "teska_tables/RowIds.h"
#include "tests/support/PageBench.h"

namespace N58237 {
namespace {

namespace o = ids::ProgOSC;
namespace pic = page_ids::ProgAMSMixKTrkPage;

// A preview that counts its deletions.
class CountingLfoGraph : public CPvlCtrlLFOGraph {
 public:
  // The counter belongs to the test and must outlive the graph, since the destructor writes to it.
  explicit CountingLfoGraph(int* deletions) : m_deletions(deletions) {}
  // Being an override, this destructor also runs when the graph is deleted through a
  // CPvlCtrlLFOGraph pointer, which is the type the page holds.
  ~CountingLfoGraph() override { ++*m_deletions; }

 private:
  int* m_deletions;
};

// Swaps the page's previews for counting ones through the CreatePreview hook and leaves the rest
// of the page as it is.
class CountingLfoPage : public ProgLFOsLayer {
 public:
  CountingLfoPage(IRemoteSynth* synth, int* deletions) : ProgLFOsLayer(synth), m_deletions(deletions) {}

 protected:
  // This runs only for calls made after the base constructor has finished; a virtual call from
  // inside that constructor would reach the base version, and the graphs would go uncounted. The
  // returned graph is the page's to delete.
  CPvlCtrlLFOGraph* CreatePreview(int x, int y) override {
    auto* graph = new CountingLfoGraph(m_deletions);
    LFOGraphParams p = pvlgraph::LfoPreset();
    p.x = x;
    p.y = y;
    p.container = ContextBitmap(GetEditorContext(), "Container_Graph_LFOwave");
    graph->Create(&p, 0, 0);
    return graph;
  }

 private:
  int* m_deletions;
};

class ProgLfoAmsWindowTest : public ::testing::Test {
 protected:
  // The curves a preview shows for the model's current values of LFO `lfo`.
  ::testing::AssertionResult ShowsModel(CPvlCtrlLFOGraph* preview, int lfo) {
    // Answers with a failure instead of asserting, so callers can wrap it in EXPECT_TRUE, loop
    // over the previews and still see which one was wrong.
    if (preview == nullptr) return ::testing::AssertionFailure() << "no preview " << lfo;
    const LfoPreviewIds& ids = LfoPreviews()[lfo];
    // The reference graph is built from the same preset, position and container picture as the
    // preview, so that a difference in the curves can only come from the LFO values fed to it.
    CPvlCtrlLFOGraph reference;
    LFOGraphParams p = pvlgraph::LfoPreset();
    p.x = preview->GetBounds().left;
    p.y = preview->GetBounds().top;
    p.container = bench.Context().Bitmap("Container_Graph_LFOwave");
    if (!reference.Create(&p, 0, 0)) return ::testing::AssertionFailure() << "no reference graph";
    // The values are read from the model now, not remembered from the test, and all three go in
    // before the recalculation so that the curves compared below include each of them.
    reference.SetWaveform(bench.Get(SK_PROGEDIT, ids.waveform));
    reference.SetShape(bench.Get(SK_PROGEDIT, ids.shape));
    reference.SetStartPhase(bench.Get(SK_PROGEDIT, ids.startPhase));
    reference.Recalculate(false);
    const auto& want = reference.Curves();
    const auto& got = preview->Curves();
    // Equal curves are not enough: the preview must also report its curves as valid, and its phase
    // offset is compared separately.
    if (!preview->CurvesValid() || got.plain != want.plain || got.shaped != want.shaped ||
        got.modifiedLine != want.modifiedLine || preview->PhaseOffset() != reference.PhaseOffset())
      return ::testing::AssertionFailure() << "preview " << lfo << " does not show the model's LFO";
    return ::testing::AssertionSuccess();
  }
  template <typename T>
  T* SubPage(CTabPageLayer* page, int index) {
    // Gives null both when the page has no sub tab bar and when the sub page at this index is of
    // another type, so a test can use it to check the type as well as to fetch the page.
    CTabControl* bar = page->GetSubTabControl();
    return bar != nullptr ? dynamic_cast<T*>(bar->GetPage(index)) : nullptr;
  }

  // Googletest makes a new fixture for each test, so model values set in one test do not reach the
  // next.
  PageBench bench;
};

// The titles in the panels' title bars and boxes, each with whether the page hears it.
std::vector<std::pair<std::string, bool>> PanelTitles(CTabPageLayer* page) {
  std::vector<std::pair<std::string, bool>> titles;
  std::vector<CPvlControl*> controls;
  if (page != nullptr) page->GetControls(controls);
  for (CPvlControl* control : controls) {
    const char* text = control->GetText();
    // Keeps only captions: controls bound to a parameter, controls without text and anything
    // starting lower than 40 pixels from the top are dropped. The order is that of GetControls,
    // and the expected lists depend on it.
    if (control->GetBindingId() != -1 || text == nullptr || text[0] == '\0' || control->GetBounds().top > 40) continue;
    // A control counts as heard when its owner is the page itself; the mixer titles and type
    // pictures have another owner or none.
    titles.emplace_back(text, control->GetOwner() == page);
  }
  return titles;
}

// ---- LFO page -----------------------------------------------------------------------------------

// Both panels are heard as the pages placed them: the group titles and the controls by the page, the
// mixer titles and type pictures by no one.
TEST_F(ProgLfoAmsWindowTest, PanelsHearTheirTitlesAndControlsButNotTheMixerTitlesAndPictures) {
  auto* lfo = bench.Build<ProgLFOsLayer>(bench.Root());
  using Titles = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(PanelTitles(lfo), (Titles{{"OSC1", true}, {"OSC2", true}, {"Common", true}}));
  for (int i = 0; i < kLfoPreviewCount; ++i) EXPECT_EQ(lfo->GetPreview(i)->GetOwner(), lfo) << i;

  auto* ams = bench.Build<ProgAMSMixKTrkLayer>(bench.Root());
  EXPECT_EQ(PanelTitles(ams), (Titles{{"OSC1", true},
                                      {"AMS Mixer1", false},
                                      {"AMS Mixer2", false},
                                      {"OSC2", true},
                                      {"AMS Mixer1", false},
                                      {"AMS Mixer2", false}}));
  // The type list and its picture are told apart here: the list reports to the page, while the
  // picture has no owner and so only shows what the page gives it.
  for (const AmsMixer& mixer : AmsMixers()) {
    EXPECT_EQ(bench.Control(ams, mixer.typeId)->GetOwner(), ams) << mixer.typeId;
    EXPECT_EQ(bench.Control(ams, mixer.pictureId)->GetOwner(), nullptr) << mixer.pictureId;
  }
}

TEST_F(ProgLfoAmsWindowTest, LfoPageBuildsItsPreviewsAndSubPages) {
  auto* page = bench.Build<ProgLFOsLayer>(bench.Root());
  // The previews stand in one row, 160 pixels apart: 18 + 4 * 160 = 658 for the last.
  const int xs[] = {18, 178, 338, 498, 658};
  for (int i = 0; i < kLfoPreviewCount; ++i) EXPECT_TRUE(bench.At(page->GetPreview(i), xs[i], 35)) << i;
  ASSERT_NE(page->GetSubTabControl(), nullptr);
  EXPECT_EQ(page->GetSubTabControl()->GetPageCount(), 5);
  // Only the waveform selectors overlap, two to an oscillator group, outside the visible page.
  const std::vector<std::string> offPage = {"400/0 x 500/0", "1400/0 x 1500/0"};
  EXPECT_EQ(bench.Overlaps(page), offPage);
  // The overlaps above are harmless only while the selectors stay at or beyond the page's right
  // edge, so each one's left side is checked too.
  for (int i = 0; i < kLfoPreviewCount; ++i) {
    CPvlControl* selector = bench.Control(page, LfoPreviews()[i].waveform);
    ASSERT_NE(selector, nullptr) << i;
    EXPECT_GE(selector->GetBounds().left, PageBench::kWidth) << i;
  }
  // The oscillator group behind each tab: two LFOs for OSC1, two for OSC2, and 0 for the common
  // LFO.
  const int groups[] = {1, 1, 2, 2, 0};
  for (int tab = 0; tab < 5; ++tab) {
    page->SelectSubTab(tab, false);
    EXPECT_EQ(page->GetOscGroup(), groups[tab]) << tab;
  }
}

TEST_F(ProgLfoAmsWindowTest, LfoPreviewsShowTheProgramFromTheBuildAndFollowEachChange) {
  // A program already in step: nothing will announce these values to the page.
  bench.Set(SK_PROGEDIT, o::kOsc1Lfo2Wave, 3);
  bench.Set(SK_PROGEDIT, o::kOsc1Lfo2Shape, 40);
  bench.Set(SK_PROGEDIT, o::kLfoStartPhase, 12);
  auto* page = bench.Build<ProgLFOsLayer>(bench.Root());
  // One tick is enough for the first drawing, although the values were set before the page
  // existed. The page therefore has to read the model itself when it is built.
  bench.Tick();
  for (int i = 0; i < kLfoPreviewCount; ++i) EXPECT_TRUE(ShowsModel(page->GetPreview(i), i));

  // Two parameters of preview 3 change before the next tick, and both must show in the one
  // preview.
  bench.Set(SK_PROGEDIT, o::kOsc2Lfo2Shape, -60);
  bench.Set(SK_PROGEDIT, o::kOsc2Lfo2StartPhase, 9);
  bench.Tick(2);
  EXPECT_TRUE(ShowsModel(page->GetPreview(3), 3));
  // Once the change is drawn, nothing may stay pending, or the preview would be recalculated again
  // on later ticks.
  EXPECT_FALSE(page->Pending().Dirty(3));
}

TEST_F(ProgLfoAmsWindowTest, OscModeEnablesTheOsc2PreviewsInDoubleModesOnly) {
  auto* page = bench.Build<ProgLFOsLayer>(bench.Root());
  const bool osc2[] = {false, true, false, true};  // Single, Double, Drums, Double Drums
  // The order makes each step flip the expected OSC2 state (off, on, off, on), so a page that
  // ignored the mode change would fail. Previews 2 and 3 are the OSC2 ones; 0, 1 and 4 stay
  // enabled throughout.
  for (int mode : {2, 3, 0, 1}) {
    SCOPED_TRACE(mode);
    bench.Set(SK_PROGEDIT, o::kOscMode, mode);
    bench.Tick();
    for (int i = 0; i < kLfoPreviewCount; ++i)
      EXPECT_EQ(page->GetPreview(i)->IsEnabled(), i == 2 || i == 3 ? osc2[mode] : true) << i;
  }
}

TEST_F(ProgLfoAmsWindowTest, AnAuditionEndingRefreshesThePreviewsOnlyOnAShownPage) {
  auto* page = bench.Build<ProgLFOsLayer>(bench.Root());
  bench.Tick();
  auto dirtyCount = [&] {
    int n = 0;
    for (int i = 0; i < kLfoPreviewCount; ++i) n += page->Pending().Dirty(i) ? 1 : 0;
    return n;
  };
  // The build leaves its own updates pending until the tick above, so the counts below mean
  // something only from a start of zero.
  ASSERT_EQ(dirtyCount(), 0);
  // The second argument of HandleAuditionChanged tells whether an audition is running. Of the
  // three calls, only the one with false on a shown page marks the previews, and it marks all of
  // them.
  page->Hide(false);
  page->HandleAuditionChanged(bench.Root(), false);
  EXPECT_EQ(dirtyCount(), 0) << "hidden";
  page->Show(false);
  page->HandleAuditionChanged(bench.Root(), true);
  EXPECT_EQ(dirtyCount(), 0) << "an audition starting";
  page->HandleAuditionChanged(bench.Root(), false);
  EXPECT_EQ(dirtyCount(), kLfoPreviewCount) << "shown";
  // The marks only queue the work; the next tick carries it out and empties the queue.
  bench.Tick();
  EXPECT_EQ(dirtyCount(), 0);
  for (int i = 0; i < kLfoPreviewCount; ++i) EXPECT_TRUE(ShowsModel(page->GetPreview(i), i));
}

// The page owns its previews. Destroy must delete each one and clear its pointer, so that a second
// Destroy finds nothing left and the count stays at kLfoPreviewCount.
TEST_F(ProgLfoAmsWindowTest, ClosingTheLfoPageDeletesEachPreviewOnce) {
  int deletions = 0;
  auto* page = bench.Build<CountingLfoPage>(bench.Root(), &deletions);
  ASSERT_NE(page->GetPreview(4), nullptr);
  EXPECT_EQ(deletions, 0);
  page->Destroy();
  EXPECT_EQ(deletions, kLfoPreviewCount);
  for (int i = 0; i < kLfoPreviewCount; ++i) EXPECT_EQ(page->GetPreview(i), nullptr);
  page->Destroy();
  EXPECT_EQ(deletions, kLfoPreviewCount);
}

// ---- AMS Mixer / Keyboard Track page ------------------------------------------------------------

TEST_F(ProgLfoAmsWindowTest, AmsPageBuildsItsTypeListsPicturesAndTitledSubPages) {
  // Type 4 is set before the build so that the title check near the end, which expects "Shape",
  // proves the title was read from the model.
  bench.Set(SK_PROGEDIT, o::kOsc2Ams1Type, 4);
  auto* page = bench.Build<ProgAMSMixKTrkLayer>(bench.Root());
  const int xs[] = {99, 298, 499, 698};
  for (int m = 0; m < 4; ++m) {
    const AmsMixer& mixer = AmsMixers()[m];
    EXPECT_TRUE(bench.At(bench.Control(page, mixer.typeId), xs[m], 29)) << m;
    // Each picture lies 62 pixels left of its type list and 18 below it: the first list at 99, 29
    // puts its picture at 37, 47.
    EXPECT_TRUE(bench.At(bench.Control(page, mixer.pictureId), xs[m] - 62, 47)) << m;
    EXPECT_EQ(bench.Control(page, mixer.pictureId)->GetValue(), bench.Get(SK_PROGEDIT, mixer.typeId)) << m;
  }
  EXPECT_TRUE(bench.Overlaps(page).empty());
  ASSERT_NE(page->GetSubTabControl(), nullptr);
  ASSERT_EQ(page->GetSubTabControl()->GetPageCount(), 3);
  // Titled at the build, without any notification.
  auto* osc1 = SubPage<CProgAMSMixerTabPageLayer>(page, 0);
  auto* osc2 = SubPage<CProgAMSMixerTabPageLayer>(page, 1);
  ASSERT_NE(osc1, nullptr);
  ASSERT_NE(osc2, nullptr);
  // The third sub page is not a mixer page, so the cast inside SubPage gives null.
  EXPECT_EQ(SubPage<CProgAMSMixerTabPageLayer>(page, 2), nullptr);
  const struct {
    CTabPageLayer* page;
    int typeId;
  } mixers[] = {{osc1, o::kOsc1Ams1Type}, {osc1, o::kOsc1Ams2Type}, {osc2, o::kOsc2Ams1Type}, {osc2, o::kOsc2Ams2Type}};
  for (const auto& m : mixers) {
    // The expected text comes from the same rule the unit tests check, applied to the type the
    // model holds now, so this compares the page with the rule and not with fixed strings.
    const auto label = AmsMixerLabelOf(m.typeId, bench.Get(SK_PROGEDIT, m.typeId));
    CPvlControl* title = m.page->FindControl(label->labelId, 0);
    ASSERT_NE(title, nullptr) << m.typeId;
    EXPECT_STREQ(title->GetText(), label->text);
  }
  EXPECT_STREQ(osc2->FindControl(o::kOsc2Ams1Type + kAmsTypeLabelOffset, 0)->GetText(), "Shape");
  // Mixer tabs belong to OSC1 and OSC2; the keyboard track tab belongs to neither and gives 0.
  const int groups[] = {1, 2, 0};
  for (int tab = 0; tab < 3; ++tab) {
    page->SelectSubTab(tab, false);
    EXPECT_EQ(page->GetOscGroup(), groups[tab]) << tab;
  }
}

TEST_F(ProgLfoAmsWindowTest, AmsGateTypeRetitlesTheMixerShowsGateControlAndTheSixthFrame) {
  auto* page = bench.Build<ProgAMSMixKTrkLayer>(bench.Root());
  auto* osc1 = SubPage<CProgAMSMixerTabPageLayer>(page, 0);
  ASSERT_NE(osc1, nullptr);
  struct Case {
    int type;
    const char* title;
    bool gate;
  } cases[] = {{6, "Gate Output", true}, {2, "Offset", false}, {6, "Gate Output", true}, {0, "A + B", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    bench.Set(SK_PROGEDIT, o::kOsc1Ams2Type, c.type);
    bench.Tick();
    // The title lives on the sub page, which gets a tick of its own here before its texts are
    // read.
    osc1->Tick(16);
    EXPECT_STREQ(osc1->FindControl(o::kOsc1Ams2Type + kAmsTypeLabelOffset, 0)->GetText(), c.title);
    CPvlControl* gate = osc1->FindControl(o::kOsc1Ams2Type + kAmsGateTitleOffset, 0);
    ASSERT_NE(gate, nullptr);
    // The gate title exists whatever the type; only its visibility follows type 6.
    EXPECT_EQ(gate->IsVisible(), c.gate);
    // The picture's value is the type number itself, so type 6 selects frame 6.
    EXPECT_EQ(bench.Control(page, pic::kOsc1Mixer2Picture)->GetValue(), c.type);
    // The other mixer keeps its title.
    EXPECT_STREQ(osc1->FindControl(o::kOsc1Ams1Type + kAmsTypeLabelOffset, 0)->GetText(),
                 AmsMixerTypeTitle(bench.Get(SK_PROGEDIT, o::kOsc1Ams1Type)));
  }
}

TEST_F(ProgLfoAmsWindowTest, ChoosingATypeOnThePageShowsItsPictureAtOnce) {
  auto* page = bench.Build<ProgAMSMixKTrkLayer>(bench.Root());
  CPvlControl* list = bench.Control(page, o::kOsc1Ams2Type);
  ASSERT_NE(list, nullptr);
  // Plays the part of the user picking type 5 in the list. No tick follows, so the model and the
  // picture must both be up to date when this call returns.
  page->OnControlValueChanged(list, 5);
  EXPECT_EQ(bench.Get(SK_PROGEDIT, o::kOsc1Ams2Type), 5);
  EXPECT_EQ(bench.Control(page, pic::kOsc1Mixer2Picture)->GetValue(), 5);
  // The neighbouring mixer's picture must still match its own type.
  EXPECT_EQ(bench.Control(page, pic::kOsc1Mixer1Picture)->GetValue(), bench.Get(SK_PROGEDIT, o::kOsc1Ams1Type));
}

TEST_F(ProgLfoAmsWindowTest, SingleAndDrumsDisableTheOsc2PicturesNotTheLists) {
  auto* page = bench.Build<ProgAMSMixKTrkLayer>(bench.Root());
  const bool osc2[] = {false, true, false, true};
  for (int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    bench.Set(SK_PROGEDIT, o::kOscMode, mode);
    bench.Tick();
    for (const AmsMixer& mixer : AmsMixers()) {
      // Works because the OSC2 type ids (0x2000, 0x2100) are above the OSC1 ones (0x1000, 0x1100).
      const bool isOsc2 = mixer.typeId >= o::kOsc2Ams1Type;
      EXPECT_EQ(bench.Control(page, mixer.pictureId)->IsEnabled(), isOsc2 ? osc2[mode] : true) << mixer.pictureId;
      // The lists follow their rows only: the model protects OSC2's rows in Single and Drums.
      if (!isOsc2 || osc2[mode]) {
        EXPECT_TRUE(bench.Control(page, mixer.typeId)->IsEnabled()) << mixer.typeId;
      }
    }
  }
}

// The key that was moved gives way: it is held at its neighbour, and the other two keys keep their
// values. The moves are made in the model, not through a control, so the page has to react to
// changes from elsewhere too.
TEST_F(ProgLfoAmsWindowTest, KeyboardTrackKeysStayInOrderWhoeverMovesThem) {
  auto* page = bench.Build<ProgAMSMixKTrkLayer>(bench.Root());
  ASSERT_NE(page, nullptr);
  // The low, centre and high keys of a track have consecutive ids, at base + 0, + 1 and + 2.
  for (int base : {o::kKeyTrack1LowKey, o::kKeyTrack2LowKey}) {
    bench.Set(SK_PROGEDIT, base + 0, 40);
    bench.Set(SK_PROGEDIT, base + 1, 60);
    bench.Set(SK_PROGEDIT, base + 2, 80);
  }
  bench.Tick();
  struct Case {
    int id, value;
    int low, centre, high;  // of the same track afterwards
  } cases[] = {
      {o::kKeyTrack2HighKey, 50, 40, 60, 60},    // high below centre: raised back to the centre
      {o::kKeyTrack1LowKey, 70, 60, 60, 80},     // low above centre: down to the centre
      {o::kKeyTrack1CenterKey, 30, 40, 40, 80},  // centre below low: up to low
      {o::kKeyTrack2CenterKey, 90, 40, 80, 80},  // centre above high: down to high
      {o::kKeyTrack1HighKey, 100, 40, 60, 100},  // in order: stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Clearing the low byte turns any key id into its track's base id, which relies on the low
    // key's id ending in 00.
    const int base = c.id & ~0xFF;
    bench.Set(SK_PROGEDIT, base + 0, 40);
    bench.Set(SK_PROGEDIT, base + 1, 60);
    bench.Set(SK_PROGEDIT, base + 2, 80);
    // The starting keys 40, 60 and 80 are settled by a tick before the move, so what is read
    // afterwards results from the one key under test. With low set to 70, the page brings it down
    // to 60 and leaves 60 and 80 alone.
    bench.Tick();
    bench.Set(SK_PROGEDIT, c.id, c.value);
    bench.Tick();
    EXPECT_EQ(bench.Get(SK_PROGEDIT, base + 0), c.low);
    EXPECT_EQ(bench.Get(SK_PROGEDIT, base + 1), c.centre);
    EXPECT_EQ(bench.Get(SK_PROGEDIT, base + 2), c.high);
  }
}

}  // namespace
}  // namespace N58237
