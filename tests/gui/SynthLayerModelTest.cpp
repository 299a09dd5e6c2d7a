#include "gui/frame/SynthLayerModel.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/gui/FrameFakes.h"

namespace N58237 {
namespace {

struct Refresh {
  ControlKey key;
  int paramId;
  bool full;
  bool operator==(const Refresh&) const = default;
};

// A page without a window: visibility is a flag, controls are the keys in `controls`, and every
// refresh of an existing control is recorded.
class ModelPage : public ZuSynthLayerModel {
 public:
  using ZuSynthLayerModel::ZuSynthLayerModel;
  bool visible = true;
  std::set<ControlKey> controls;
  std::vector<Refresh> refreshed;
  struct Applied {
    ControlKey key;
    bool enabled;
    bool visible;
    bool operator==(const Applied&) const = default;
  };
  std::vector<Applied> applied;

 protected:
  bool IsPageVisible() override { return visible; }
  void RefreshBinding(ControlKey key, ISection*, int paramId, bool full) override {
    if (controls.count(key) != 0) refreshed.push_back({key, paramId, full});
  }
  void ApplyRowState(ControlKey key, int, RowVisibility state) override {
    applied.push_back({key, state.enabled, state.visible});
  }
};

class SynthLayerModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    synth.soundSections[SK_PROGEDIT] = &program;
    program.owners = {{0x101, &timbre}, {0x102, &timbre}, {0x10, nullptr}};
    synth.globalSection = &global;
    global.values[0x7300] = 5;
  }
  void Announce(ISection* section, int paramId) {
    for (ISectionSink* sink : std::vector<ISectionSink*>(timbre.sinks.begin(), timbre.sinks.end())) {
      sink->OnParamChanged(section, paramId);
    }
  }

  CFakeFrameSynth synth;
  CFakeFrameSoundSection program;
  CFakeFrameSection timbre, global;
};

TEST_F(SynthLayerModelTest, BoundControlsFollowChangesAndUnbindingOneKeepsTheOther) {
  ModelPage page(&synth);
  page.controls = {{1, 0}, {2, 0}, {3, 0}};
  page.BindKey({1, 0}, SK_PROGEDIT, 0x101);
  page.BindKey({2, 0}, SK_PROGEDIT, 0x101);
  page.BindKey({3, 0}, SK_PROGEDIT, 0x102);
  page.BindKey({4, 0}, SK_PROGEDIT, 0x101);  // its control is gone: never refreshed
  page.BindKey({5, 0}, 5, 0x101);            // a kind that binds to nothing
  EXPECT_EQ(page.Bindings().Size(), 4u);
  EXPECT_EQ(page.Bindings().Find({1, 0}).section, &timbre);

  page.Bindings().Unbind({1, 0});
  Announce(&timbre, 0x101);
  EXPECT_TRUE(page.refreshed.empty());  // only on the next drain
  page.ProcessEvents();
  EXPECT_EQ(page.refreshed, (std::vector<Refresh>{{{2, 0}, 0x101, false}}));

  page.refreshed.clear();
  page.OnParamInfoChanged(&timbre, 0x102);
  page.OnAuditionChanged(&synth, false);
  page.ProcessEvents();
  EXPECT_EQ(page.refreshed,
            (std::vector<Refresh>{{{3, 0}, 0x102, true}, {{2, 0}, 0x101, true}, {{3, 0}, 0x102, true}}));

  EXPECT_EQ(page.GetValue(SK_GLOBAL, 0x7300), 5);
  EXPECT_EQ(page.GetValue(SK_GLOBAL, 0x7301), -1);
  EXPECT_EQ(page.GetValue(7, 0x7300), -1);
  page.SetValue(SK_PROGEDIT, 0x101, 9);
  EXPECT_EQ(timbre.values[0x101], 9);
}

// A row greyed or hidden by another parameter (the oscillator mode, a mixer's type) changes state
// without an announcement of its own: the next drain that carries any value change re-reads every
// bound row and applies only the states that moved.
TEST_F(SynthLayerModelTest, ValueChangesReapplyTheRowStatesThatMoved) {
  ModelPage page(&synth);
  for (int id : {0x101, 0x102}) timbre.rows[id] = ParamInfo{};
  timbre.rows[0x102].id = 0x102;
  page.BindKey({1, 0}, SK_PROGEDIT, 0x101);  // the controlling row
  page.BindKey({2, 0}, SK_PROGEDIT, 0x102);  // depends on it
  page.BindKey({3, 0}, SK_PROGEDIT, 0x102);  // never fully updated: left to its first update
  page.NoteRowState({1, 0}, RowVisibilityOf(0));
  page.NoteRowState({2, 0}, RowVisibilityOf(PF_PROTECTED));
  using Applied = ModelPage::Applied;

  struct Step {
    uint32_t flags;  // of row 0x102 before the drain
    bool announce;   // a value change of 0x101 reaches the page
    bool visible;    // the page is shown
    std::vector<Applied> want;
  };
  const Step steps[] = {
      {0, false, true, {}},                     // nothing announced: nothing re-read
      {0, true, true, {{{2, 0}, true, true}}},  // enabled again
      {0, true, true, {}},                      // no state moved
      {PF_HIDDEN, true, false, {}},             // hidden page: its next Show re-reads all
      {PF_HIDDEN, true, true, {{{2, 0}, true, false}}},
      {PF_PROTECTED_LOW, true, true, {{{2, 0}, false, true}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(&step - steps);
    timbre.rows[0x102].flags = step.flags;
    page.visible = step.visible;
    page.applied.clear();
    if (step.announce) Announce(&timbre, 0x101);
    page.DrainEvents();
    EXPECT_EQ(page.applied, step.want);
  }
  // A description change is a trigger too, and a detached page forgets what it applied.
  timbre.rows[0x102].flags = 0;
  page.applied.clear();
  page.OnParamInfoChanged(&timbre, 0x101);
  page.DrainEvents();
  EXPECT_EQ(page.applied, (std::vector<Applied>{{{2, 0}, true, true}}));
  page.DetachFromModel();
  page.BindKey({2, 0}, SK_PROGEDIT, 0x102);
  timbre.rows[0x102].flags = PF_HIDDEN;
  page.applied.clear();
  page.OnParamChanged(&timbre, 0x101);
  page.DrainEvents();
  EXPECT_TRUE(page.applied.empty());
}

TEST_F(SynthLayerModelTest, ASectionChangeWhileHiddenWaitsForShow) {
  ModelPage page(&synth);
  page.controls = {{1, 0}, {2, 0}};
  page.BindKey({1, 0}, SK_PROGEDIT, 0x101);
  page.BindKey({2, 0}, SK_PROGEDIT, 0x10);

  page.visible = false;
  page.OnSectionChanged(&timbre);
  page.OnSectionChanged(&program);
  page.ProcessEvents();
  EXPECT_TRUE(page.refreshed.empty());
  EXPECT_FALSE(page.RepaintRequested());
  EXPECT_TRUE(page.HasHiddenChanges());

  page.visible = true;
  page.PrepareShow();
  EXPECT_TRUE(page.TakeRepaint());  // a full repaint
  EXPECT_FALSE(page.RepaintRequested());
  EXPECT_EQ(page.refreshed, (std::vector<Refresh>{{{1, 0}, 0x101, true}, {{2, 0}, 0x10, true}}));

  page.refreshed.clear();
  page.OnSectionChanged(&timbre);
  page.ProcessEvents();
  EXPECT_EQ(page.refreshed.size(), 2u);
  EXPECT_TRUE(page.TakeRepaint());
}

TEST_F(SynthLayerModelTest, DetachingLeavesNoSectionAndNoRootListHoldingThePage) {
  ModelPage page(&synth);
  EXPECT_TRUE(page.AttachToModel());
  EXPECT_EQ(synth.sinks.count(&page), 1u);
  page.BindKey({1, 0}, SK_PROGEDIT, 0x101);
  page.BindKey({2, 0}, SK_PROGEDIT, 0x10);
  EXPECT_TRUE(page.Subscribe(SK_GLOBAL, 0x7300));  // a section it binds nothing to
  EXPECT_FALSE(page.Subscribe(SK_GLOBAL, 0x7301));
  EXPECT_EQ(timbre.sinks.count(&page), 1u);
  EXPECT_EQ(program.self.sinks.count(&page), 1u);
  EXPECT_EQ(global.sinks.count(&page), 1u);

  page.DetachFromModel();
  EXPECT_TRUE(synth.sinks.empty());
  EXPECT_TRUE(timbre.sinks.empty());
  EXPECT_TRUE(program.self.sinks.empty());
  EXPECT_TRUE(global.sinks.empty());
  EXPECT_EQ(page.Bindings().Size(), 0u);

  ModelPage orphan(nullptr);
  EXPECT_FALSE(orphan.AttachToModel());
  EXPECT_EQ(orphan.GetSection(SK_GLOBAL, 0x7300), nullptr);
}

}  // namespace
}  // namespace N58237
