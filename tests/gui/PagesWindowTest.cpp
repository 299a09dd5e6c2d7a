// The graph binders on a page in a hidden window over a model root: the proxies are real bound
// controls below the page, the graph follows the model through them on the next tick, and an edit
// on the graph writes the parameters.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "gui/browsers/dialogs/SoundDialogs.h"
#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlWindow.h"
#include "gui/graphs/N97ZoneSlopeBar.h"
#include "gui/graphs/PvlCtrlLFOGraph.h"
#include "gui/graphs/WyCtrlArpPat.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/graphs/WyCtrlOscImage.h"
#include "gui/pages/EffectEditLayer.h"
#include "gui/pages/EffectPagePlan.h"
#include "gui/pages/LayoutBinderMaker.h"
#include "gui/pages/PageGraphBinders.h"
#include "gui/pages/ProgAmpLayer.h"
#include "gui/pages/ProgBasicLayer.h"
#include "gui/pages/ProgEasyPages.h"
#include "gui/pages/ProgEditLayer.h"
#include "gui/pages/ProgPlayLayer.h"
#include "gui/pages/ToneAdjustTabPage.h"
#include "link/root/RemoteSynthImpl.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/platform/ThreadCheckCapture.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OfflineRoot.h"
#include "tests/support/PageBench.h"

namespace N58237 {
namespace {

class PagesWindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 800, kHeight = 600;

  void SetUp() override {
    root.reset(CreateOfflineRoot(&dispatch));
    ASSERT_NE(root, nullptr);
    dispatch.PumpAll();
    window.SetEditorContext(&context);  // as the editor hands its context to its window
    ASSERT_TRUE(window.Create("pages", 0, 0, kWidth, kHeight, CPvlWindow::kCaption, nullptr, nullptr));
    page = std::make_unique<EditTabPageLayerBase>(root.get(), SK_PROGEDIT);
    ASSERT_TRUE(page->CreateAsTabPage(TabPageDescription{kWidth, kHeight, nullptr}, &window));
    page->Show(false);
  }
  void TearDown() override {
    if (page) {
      window.RemoveLayer(page.get(), false);
      page->Destroy();
      page.reset();
    }
    window.Destroy();
    root.reset();
  }
  ISection* Section(int kind, int id) { return ResolveSectionKind(root.get(), kind, id); }
  // The model's change reaches the page on its next tick.
  void Settle() {
    dispatch.PumpAll();
    page->Tick(16);
  }

  CManualDispatch dispatch;
  std::unique_ptr<CRemoteSynthImpl> root;
  CEditorContext context;  // the skin caches, held while the fixture lives
  guitest::RecordingWindow window;
  std::unique_ptr<EditTabPageLayerBase> page;
};

// A page's thread rule broken on purpose: its entries are checked against the GUI thread of the
// editor context its window carries, in every build (this one is built with NDEBUG), and a call
// from another thread is reported by name; the same call from the GUI thread is not.
TEST_F(PagesWindowTest, AnEntryCalledOffTheGuiThreadIsReported) {
  CEditorContext local;  // its own context: the fixture's stays bound to this thread
  window.SetEditorContext(&local);
  ThreadCheckCapture capture;
  std::thread other([&] { page->Unbind(nullptr); });
  other.join();
  page->Unbind(nullptr);
  EXPECT_EQ(capture.Names(), std::vector<std::string>{"Unbind"});
  // Bound to another thread, the context reports the GUI thread's own calls.
  std::thread([&] { local.RebindGuiThread(); }).join();
  page->RefreshControl(nullptr, false);
  EXPECT_EQ(capture.Names(), (std::vector<std::string>{"Unbind", "RefreshControl"}));
  window.SetEditorContext(&context);
}

// The page-specific layers, the dialogs, the graphs and the graph binders check the same rule at
// their own entries: each entry below does nothing on the GUI thread that a checked base entry
// would see (no bindings, no graph of the binder's, no control), so only its own check can report
// it. Called from another thread, each is reported once by name; called from the GUI thread, none
// is.
TEST_F(PagesWindowTest, PageDialogGraphAndBinderEntriesCalledOffTheGuiThreadAreReported) {
  ProgEditLayer program(root.get());
  ASSERT_TRUE(program.CreateAsTabPage(TabPageDescription{kWidth, kHeight, nullptr}, &window));
  ZuControlCreater factory(&context, nullptr, 0, 0);
  CWyCtrlEnvelopeGraph* graph = factory.CreateLargeEnvelopeGraph(20, 20, 1, 80300);
  ASSERT_TRUE(page->AddControl(graph, false));
  auto* envelope = new ZuEnvelopeGraphBinderImpl(page.get(), graph, FilterEgRules(0));
  page->AddEnvelopeBinder(envelope);
  ZuLayoutBinderMaker maker;
  const EnvelopePoint drag{2, 109, 40};
  auto* lfo = new CPvlCtrlLFOGraph();
  ASSERT_TRUE(page->AddControl(lfo, false));
  RenameBrowser rename(root.get(), 2, "Rename Arpeggio Pattern");
  ProgAmpLayer amp(root.get());
  ASSERT_TRUE(amp.CreateAsTabPage(TabPageDescription{kWidth, kHeight, nullptr}, &window));

  struct Entry {
    const char* name;
    std::function<void()> call;
  };
  const Entry entries[] = {
      {"RefreshAll", [&] { program.RefreshAll(false); }},
      {"HandleCurrentSoundChanged", [&] { program.HandleCurrentSoundChanged(root.get(), nullptr); }},
      {"OnControlValueChanged", [&] { rename.OnControlValueChanged(nullptr, 0); }},
      {"SetStartPhase", [&] { lfo->SetStartPhase(0); }},
      {"OnGraphEdited", [&] { envelope->OnGraphEdited(nullptr, &drag); }},
      {"OnProxyChanged", [&] { envelope->OnProxyChanged(nullptr, 0); }},
      {"MakeOscImage", [&] { EXPECT_EQ(maker.MakeOscImage(page.get(), nullptr, 0, 0), nullptr); }},
      // A page's own listener overrides: the model calls them on the GUI thread only.
      {"OnParamChanged", [&] { amp.OnParamChanged(nullptr, -1); }},
      {"OnAuditionChanged", [&] { program.OnAuditionChanged(nullptr, true); }},
  };
  for (const Entry& entry : entries) {
    ThreadCheckCapture capture;
    std::thread(entry.call).join();
    EXPECT_EQ(capture.Names(), std::vector<std::string>{entry.name}) << entry.name;
    entry.call();
    EXPECT_EQ(capture.Names(), std::vector<std::string>{entry.name}) << entry.name << " on the GUI thread";
  }
  window.RemoveLayer(&amp, false);
  amp.Destroy();
  window.RemoveLayer(&program, false);
  program.Destroy();
}

TEST_F(PagesWindowTest, EnvelopeFollowsItsProxiesAndWritesEdits) {
  const EnvelopeRules rules = FilterEgRules(0);
  ISection* section = Section(SK_PROGEDIT, rules.levels[3]);
  ASSERT_NE(section, nullptr);
  section->SetValue(rules.levels[3], -99);
  ZuControlCreater factory(&context, nullptr, 0, 0);
  CWyCtrlEnvelopeGraph* graph = factory.CreateLargeEnvelopeGraph(20, 20, 1, 80300);
  ASSERT_TRUE(page->AddControl(graph, false));
  auto* binder = new ZuEnvelopeGraphBinderImpl(page.get(), graph, rules);
  page->AddEnvelopeBinder(binder);
  // The page's refresh after building brings the graph up to date through the proxies.
  page->RefreshBoundControls(true);

  // Every parameter has a bound, zero-size proxy below the page, keyed by ParamID and sub-id.
  for (const ProxyDef& def : rules.Proxies()) {
    CPvlControl* proxy = page->FindControl(def.paramId, def.subId);
    ASSERT_NE(proxy, nullptr) << def.paramId;
    EXPECT_EQ(typeid(*proxy), typeid(CWyCtrlHorizontalValueBar));
    EXPECT_GE(proxy->GetBounds().top, 1000);
    EXPECT_EQ(proxy->GetBounds().right - proxy->GetBounds().left, 0);
    EXPECT_EQ(page->FindBindingOf(proxy).paramId, def.paramId);
  }
  // The graph shows the model's sustain level, heard through its proxy: points 3 and 4.
  EnvelopePoint point;
  ASSERT_TRUE(graph->GetPoint(&point, 3));
  EXPECT_EQ(point.level, 0);
  ASSERT_TRUE(graph->GetPoint(&point, 4));
  EXPECT_EQ(point.level, 0);

  // A model change shows after the tick, not before.
  section->SetValue(rules.levels[3], 99);
  dispatch.PumpAll();
  graph->GetPoint(&point, 3);
  EXPECT_EQ(point.level, 0);
  page->Tick(16);
  graph->GetPoint(&point, 3);
  EXPECT_EQ(point.level, 198);
  graph->GetPoint(&point, 4);
  EXPECT_EQ(point.level, 198);

  // The user's drag of point 2 writes its level and time.
  const EnvelopePoint drag{2, 109, 40};
  page->OnControlDataChanged(graph, &drag);
  EXPECT_EQ(section->GetValue(rules.levels[2]), 10);
  EXPECT_EQ(section->GetValue(rules.times[2]), 20);
}

TEST_F(PagesWindowTest, ArpPatternCopiesUserRecordsOnly) {
  ZuControlCreater factory(&context, nullptr, 0, 0);
  auto* graph = new CWyCtrlArpPat();
  ASSERT_TRUE(page->AddControl(graph, false));
  const int id = ArpPatternParamForLayout(0x12400);
  std::vector<size_t> asked;
  auto* binder =
      new ZuArpPatternBinderImpl(page.get(), graph, ArpPatternRules{id, SK_PROGPLAY}, [&](size_t offset, uint8_t* out) {
        asked.push_back(offset);
        std::memset(out, 0x11, ArpPatternView::kRecordBytes);
        return true;
      });
  page->AddArpPatternBinder(binder);
  page->RefreshBoundControls(true);
  ISection* section = Section(SK_PROGPLAY, id);
  ASSERT_NE(section, nullptr);
  ParamInfo row{};
  ASSERT_TRUE(section->GetParamInfoByID(id, &row));
  if (row.maxValue >= 6) {
    section->SetValue(id, 6);
    Settle();
    EXPECT_EQ(binder->View().number, 6);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), 424u);
    EXPECT_EQ(binder->View().record[0], 0x11);
  }
  asked.clear();
  section->SetValue(id, 2);
  Settle();
  EXPECT_EQ(binder->View().number, 2);
  EXPECT_TRUE(asked.empty());  // a preset keeps the record shown
}

class EffectPageTest : public PagesWindowTest {
 protected:
  // An effect page of the program's slot, in the window, shown and built once.
  std::unique_ptr<EffectEditLayer> MakeEffectPage(int slot) {
    auto fx = std::make_unique<EffectEditLayer>(root.get(), SK_PROGPLAY, slot);
    EXPECT_TRUE(fx->AttachToTab(&context));
    window.AddLayer(fx.get(), false);
    fx->Show(false);
    fx->MarkForRebuild(0);
    fx->Tick(16);
    return fx;
  }
  void SetType(int slot, int type) {
    const int id = EffectTypeParamId(SK_PROGPLAY, slot);
    Section(SK_PROGPLAY, id)->SetValue(id, type);
    dispatch.PumpAll();
  }
  void Close(std::unique_ptr<EffectEditLayer>& fx) {
    window.RemoveLayer(fx.get(), false);
    fx->Destroy();
    fx.reset();
  }
  static size_t ControlCount(EffectEditLayer* fx) {
    std::vector<CPvlControl*> controls;
    fx->GetControls(controls);
    return controls.size();
  }
};

TEST_F(EffectPageTest, BuildsItsTypesTableAsTheWalkPlacesItAndWritesEdits) {
  SetType(0, 8);
  std::unique_ptr<EffectEditLayer> fx = MakeEffectPage(0);
  ISection* section = fx->GetEffectSection(0);
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->GetParamCount(), 21);
  std::vector<ParamInfo> rows;
  for (int i = 0; i < section->GetParamCount(); ++i) {
    ParamInfo row{};
    ASSERT_TRUE(section->GetParamInfo(i, &row));
    row.id = section->GetParamID(i);
    rows.push_back(row);
  }
  const std::vector<EffectPlanItem> plan = PlanEffectPage(rows);
  EXPECT_EQ(ControlCount(fx.get()), plan.size());
  CPvlControl* first = nullptr;
  for (const EffectPlanItem& item : plan) {
    if (item.paramId == -1) continue;
    CPvlControl* control = fx->FindControl(item.paramId, 0);
    ASSERT_NE(control, nullptr) << item.paramId;
    EXPECT_EQ(control->GetBounds().left, item.x);
    EXPECT_EQ(control->GetBounds().top, item.y);
    EXPECT_EQ(fx->FindBindingOf(control).paramId, item.paramId);
    if (first == nullptr && item.kind == EffectPlanKind::kValueBar) first = control;
  }
  // A change of a bar writes its row.
  ASSERT_NE(first, nullptr);
  const int id = fx->FindBindingOf(first).paramId;
  const int wanted = section->GetValue(id) == first->GetMax() ? first->GetMin() : section->GetValue(id) + 1;
  fx->OnControlValueChanged(first, wanted);
  EXPECT_EQ(section->GetValue(id), wanted);

  // Two marks before a paint leave one set of controls.
  const size_t count = ControlCount(fx.get());
  fx->MarkForRebuild(8);
  fx->MarkForRebuild(8);
  fx->Tick(16);
  EXPECT_FALSE(fx->RebuildPending());
  EXPECT_EQ(ControlCount(fx.get()), count);
  EXPECT_FALSE(section->AddSink(static_cast<ISectionSink*>(fx.get()))) << "the page hears its section once";
  // An audition's start changes nothing, its end rebuilds.
  fx->OnAuditionChanged(root.get(), true);
  EXPECT_FALSE(fx->RebuildPending());
  fx->OnAuditionChanged(root.get(), false);
  EXPECT_TRUE(fx->RebuildPending());
  Close(fx);
}

TEST_F(EffectPageTest, ADoubleSizeEffectEmptiesTheNextSlotUntilANormalTypeReturns) {
  SetType(1, 8);
  SetType(0, 172);
  std::unique_ptr<EffectEditLayer> fx = MakeEffectPage(1);
  EXPECT_EQ(ControlCount(fx.get()), 0u);
  // Back to a normal type: the page shows its own slot's rows again.
  SetType(0, 8);
  fx->MarkForRebuild(8);
  fx->Tick(16);
  ISection* section = fx->GetEffectSection(1);
  std::vector<ParamInfo> rows;
  for (int i = 0; i < section->GetParamCount(); ++i) {
    ParamInfo row{};
    ASSERT_TRUE(section->GetParamInfo(i, &row));
    rows.push_back(row);
  }
  EXPECT_GE(ControlCount(fx.get()), 2u);
  EXPECT_EQ(ControlCount(fx.get()), PlanEffectPage(rows).size());
  Close(fx);

  // The empty type shows its box and its title only.
  SetType(2, 0);
  std::unique_ptr<EffectEditLayer> none = MakeEffectPage(2);
  std::vector<CPvlControl*> controls;
  none->GetControls(controls);
  EXPECT_LE(controls.size(), 3u);
  Close(none);
}

class ToneAdjustTest : public PagesWindowTest {
 protected:
  template <typename T>
  std::unique_ptr<T> MakeToneAdjustPage(int kind) {
    auto ta = std::make_unique<T>(root.get(), "Background_SubTab");
    ta->SetSectionKind(kind);
    EXPECT_TRUE(ta->CreateAsTabPage(TabPageDescription{kWidth, 230, nullptr}, &window));
    ta->Show(false);
    return ta;
  }
  // A placeholder control bound like the layout binds it.
  CPvlControl* Placeholder(CTabPageLayer* ta, int kind, int id, int y) {
    ZuControlCreater factory(&context, context.Bitmap("Container_SubTab_Base"), 0, 0);
    CPvlControl* control = factory.CreateHorizontalValueBar96(10, y, 0, 127, 0, id, false);
    ta->AddControl(control, false);
    control->SetOwner(ta);
    ta->Bind(control, kind, id);
    ta->RefreshControl(control, true);
    return control;
  }
  CPvlControl* Label(CTabPageLayer* ta, int id, int y) {
    ZuControlCreater factory(&context, nullptr, 0, 0);
    CPvlControl* label = factory.CreateStaticText(300, y, "", 60, 13, 0, 0, 1, id, nullptr);
    ta->AddControl(label, false);
    return label;
  }
  void Settle(CTabPageLayer* ta) {
    dispatch.PumpAll();
    ta->Tick(16);
  }
  template <typename T>
  void Close(std::unique_ptr<T>& ta) {
    window.RemoveLayer(ta.get(), false);
    ta->Destroy();
    ta.reset();
  }
};

TEST_F(ToneAdjustTest, ProgramSlotsFollowTheirTargetsOnTheTickAndLinkedSwitchesMoveTheirValue) {
  auto ta = MakeToneAdjustPage<CProgToneAdjustTabPageLayer>(SK_PROGPLAY);
  const int target = ta->MakeParamId(1, 0), onOff = ta->MakeParamId(1, 1), value = ta->MakeParamId(1, 2);
  ISection* section = Section(SK_PROGPLAY, target);
  ASSERT_NE(section, nullptr);
  section->SetValue(target, 0);
  Placeholder(ta.get(), SK_PROGPLAY, target, 0);
  Placeholder(ta.get(), SK_PROGPLAY, onOff, 20);
  CPvlControl* valueControl = Placeholder(ta.get(), SK_PROGPLAY, value, 40);
  CPvlControl* label = Label(ta.get(), 0x18000, 40);
  Settle(ta.get());
  ta->Paint();
  EXPECT_EQ(ta->FindControl(value, 0), valueControl) << "a paint replaces nothing";
  ta->Tick(16);
  EXPECT_STREQ(label->GetText(), "------");
  CPvlControl* made = ta->FindControl(value, 0);
  ASSERT_NE(made, nullptr);
  // Repaints and ticks without a change keep the control.
  ta->Paint();
  ta->Tick(16);
  ta->Paint();
  ta->Tick(16);
  EXPECT_EQ(ta->FindControl(value, 0), made);

  // A new target relabels and, while the value control is being typed into, keeps it.
  made->SetFocusIndex(0);
  ASSERT_TRUE(made->HasFocus());
  section->SetValue(target, 31);
  Settle(ta.get());
  EXPECT_STREQ(label->GetText(), "Abs");
  EXPECT_EQ(ta->FindControl(value, 0), made);
  made->SetFocusIndex(-1);
  ta->Tick(16);
  CPvlControl* linked = ta->FindControl(value, 0);
  ASSERT_NE(linked, nullptr);
  EXPECT_NE(linked, made);
  EXPECT_EQ(ta->FindBindingOf(linked).paramId, value);

  // Target 31: the on/off writes the value too.
  section->SetValue(onOff, 1);
  Settle(ta.get());
  EXPECT_EQ(section->GetValue(value), 1);
  section->SetValue(target, 5);
  section->SetValue(value, 7);
  Settle(ta.get());
  section->SetValue(onOff, 0);
  Settle(ta.get());
  EXPECT_EQ(section->GetValue(value), 7) << "other targets change the on/off only";
  Close(ta);
}

TEST_F(ToneAdjustTest, TimbreSelectMovesTheRowsAndTheLabelsStay) {
  auto ta = MakeToneAdjustPage<CCombiToneAdjustTabPageLayer>(SK_COMBIPLAY);
  Placeholder(ta.get(), SK_COMBIPLAY, 0x0111, 0);  // "Timbre Select"
  Placeholder(ta.get(), SK_COMBIPLAY, 0x1C00, 20);
  Placeholder(ta.get(), SK_COMBIPLAY, 0x1C02, 40);
  CPvlControl* label = Label(ta.get(), 0x19B00, 40);
  ISection* selector = Section(SK_COMBIPLAY, 0x0111);
  ASSERT_NE(selector, nullptr);
  Section(SK_COMBIPLAY, 0x2200)->SetValue(0x2200, 0);
  selector->SetValue(0x0111, 6);
  Settle(ta.get());
  ta->Tick(16);
  EXPECT_EQ(ta->GetShownTimbre(), 6);
  EXPECT_EQ(ta->FindControl(0x1C02, 0), nullptr);
  CPvlControl* moved = ta->FindControl(0x2202, 0);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(ta->FindBindingOf(moved).paramId, 0x2202);
  EXPECT_EQ(ta->FindControl(0x19B00, 0), label);
  EXPECT_STREQ(label->GetText(), "------");
  // A target of a timbre not shown changes no control.
  Section(SK_COMBIPLAY, 0x1C00)->SetValue(0x1C00, 31);
  Settle(ta.get());
  EXPECT_EQ(ta->FindControl(0x2202, 0), moved);
  EXPECT_STREQ(label->GetText(), "------");
  Close(ta);
}

// The layout's target rows are placeholders: showing the first timbre, whose block they already
// bind, puts the page's 129-pixel selectors in their place as any other timbre does.
TEST_F(ToneAdjustTest, TheFirstTimbreShowsThePagesSelectorsToo) {
  auto ta = MakeToneAdjustPage<CCombiToneAdjustTabPageLayer>(SK_COMBIPLAY);
  Placeholder(ta.get(), SK_COMBIPLAY, 0x0111, 0);
  Placeholder(ta.get(), SK_COMBIPLAY, 0x1C00, 20);
  Section(SK_COMBIPLAY, 0x0111)->SetValue(0x0111, 0);
  Settle(ta.get());
  ta->Paint();
  ta->Tick(16);
  auto* target = dynamic_cast<ZuSoundSelector*>(ta->FindControl(0x1C00, 0));
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->GetBounds().Width(), 129);
  EXPECT_EQ(ta->FindBindingOf(target).paramId, 0x1C00);
  Close(ta);
}

TEST_F(PagesWindowTest, EasyPlayWritesOncePerPressAndShowsTheFlavour) {
  RecordingPageFrame frame;
  auto easy = std::make_unique<ProgEasyPlayLayer>(root.get());
  easy->SetFrame(&frame);
  ASSERT_TRUE(easy->CreateAsTabPage(TabPageDescription{0, 0, context.Bitmap("Background_EasyEdit")}, &window));
  easy->Show(false);
  CPvlCtrlSwitch* button = easy->GetWriteButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetBounds().left, 360);
  EXPECT_EQ(button->GetBounds().top, 150);
  easy->OnControlLButtonDown(button, 1, 1, 0);
  easy->OnControlLButtonDown(button, 1, 1, 0);  // held: no second request
  EXPECT_EQ(frame.requests, (std::vector<int>{2}));
  EXPECT_EQ(button->GetValue(), 1);
  EXPECT_FALSE(easy->OnControlLButtonUp(button, 1, 1, 0));
  EXPECT_EQ(button->GetValue(), 0);
  easy->OnControlLButtonDown(button, 1, 1, 0);
  EXPECT_EQ(frame.requests, (std::vector<int>{2, 2}));

  // Knob 3's slider at -25 names itself in the name field and writes its knob.
  CPvlControl* slider = easy->FindControl(static_cast<int>(0x91000002u), 0);
  ASSERT_NE(slider, nullptr);
  easy->OnControlValueChanged(slider, -25);
  ASSERT_FALSE(frame.status.empty());
  EXPECT_EQ(frame.status.back(), "     Flavor 3 = -25");
  // Every knob's picture, slider and elements lie inside the page, the boxes' contents apart.
  std::vector<PvlRect> placed;
  for (int k = 0; k < 4; ++k) {
    std::vector<CPvlControl*> box = {easy->FindControl(static_cast<int>(0x98000010u) + 16 * k, 0),
                                     easy->FindControl(static_cast<int>(0x91000000u) + k, 0)};
    for (int j = 0; j < 4; ++j) box.push_back(easy->FindControl(static_cast<int>(0x98000011u) + 16 * k + j, 0));
    for (CPvlControl* control : box) {
      ASSERT_NE(control, nullptr) << k;
      const PvlRect& r = control->GetBounds();
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= easy->GetWidth() && r.bottom <= easy->GetHeight())
          << "knob " << k << " control " << std::hex << control->GetBindingId() << " at " << std::dec << r.left << ","
          << r.top << "-" << r.right << "," << r.bottom;
      for (const PvlRect& other : placed) {
        EXPECT_FALSE(r.left < other.right && other.left < r.right && r.top < other.bottom && other.top < r.bottom)
            << "knob " << k << " control " << std::hex << control->GetBindingId();
      }
      placed.push_back(r);
    }
  }
  std::vector<UtilityMenuItem> menu;
  easy->GetMenuItems(menu);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].label, "Write Program...");
  window.RemoveLayer(easy.get(), false);
  easy->Destroy();
}

TEST_F(PagesWindowTest, BasicZonesOrderTheirEndsAndFollowTheOscillatorMode) {
  auto basic = std::make_unique<ProgBasicLayer>(root.get());
  ASSERT_TRUE(basic->CreateAsTabPage(TabPageDescription{kWidth, kHeight, nullptr}, &window));
  basic->Show(false);
  for (int r = 0; r < 5; ++r) {
    N97ZoneSlopeBar* bar = basic->GetZoneBar(r);
    ASSERT_NE(bar, nullptr) << r;
    EXPECT_EQ(bar->GetBounds().left, 274) << r;
    EXPECT_EQ(bar->GetBounds().top, 33 + 13 * r) << r;
    EXPECT_EQ(bar->GetBindingId(), ProgBasicLayer::kZoneBarId + r);
  }
  // The oscillator mode and the scale stand bound beside the zones.
  for (int id :
       {ids::ProgOSC::kOscMode, ids::ProgOSC::kScaleType, ids::ProgOSC::kScaleKey, ids::ProgOSC::kRandomPitch}) {
    CPvlControl* control = basic->FindControl(id, 0);
    ASSERT_NE(control, nullptr) << id;
    EXPECT_EQ(basic->FindBindingOf(control).paramId, id);
  }
  ISection* common = Section(SK_PROGEDIT, 0x12);
  ASSERT_NE(common, nullptr);
  common->SetValue(0x12, 20);
  common->SetValue(0x13, 80);
  // Dragging OSC1's bottom past its top writes the top's value; the top stays.
  const ZoneSlopeHandle past{0, 100};
  basic->OnControlDataChanged(basic->GetZoneBar(0), &past);
  EXPECT_EQ(common->GetValue(0x12), 80);
  EXPECT_EQ(common->GetValue(0x13), 80);
  const ZoneSlopeHandle slope{2, 10};
  basic->OnControlDataChanged(basic->GetZoneBar(0), &slope);
  EXPECT_EQ(common->GetValue(0x12), 80);

  // The mode switch writes the oscillator mode; OSC2's bar is live in Double and Double Drums only.
  CPvlControl* mode = basic->FindControl(0, 0);
  ASSERT_NE(mode, nullptr);
  std::set<int> written;
  for (int position : {0, 2, 1, 3}) {
    basic->OnControlValueChanged(mode, position);
    const int m = common->GetValue(0);
    written.insert(m);
    dispatch.PumpAll();
    basic->Tick(16);
    EXPECT_EQ(basic->GetZoneBar(1)->IsEnabled(), m == 1 || m == 3) << m;
  }
  EXPECT_EQ(written, (std::set<int>{0, 1, 2, 3}));
  std::vector<UtilityMenuItem> menu;
  basic->GetMenuItems(menu);
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu.front().label, "Write Program...");
  window.RemoveLayer(basic.get(), false);
  basic->Destroy();
}

TEST_F(PagesWindowTest, PlayOverviewPlacesItsBlocksAndFollowsModeAndRouting) {
  auto play = std::make_unique<ProgPlayLayer>(root.get());
  ASSERT_TRUE(play->CreateAsTabPage(TabPageDescription{kWidth, kHeight, nullptr}, &window));
  play->Show(false);
  // Zone 5 of OSC2, and the effect selectors.
  bool zone = false;
  for (const OverviewBox& box : play->Boxes())
    zone |= box.tag == 4 && box.x == 206 && box.y == 82 && box.width == 122 && box.height == 13;
  EXPECT_TRUE(zone);
  for (int i = 0; i < 5; ++i) {
    CPvlControl* selector = play->FindControl(0x0D00 + i, 0);
    ASSERT_NE(selector, nullptr) << i;
    EXPECT_EQ(selector->GetBounds().left, 691);
    EXPECT_EQ(selector->GetBounds().top, 7 + 14 * i);
  }
  ISection* edit = Section(SK_PROGEDIT, 0);
  ASSERT_NE(edit, nullptr);
  for (int mode : {0, 1, 2, 3}) {
    edit->SetValue(0, mode);
    play->UpdateOverviewGraphs();
    for (int id : {80219, 80221, 80222}) {  // OSC2's filter A, filter EG and amp EG graphs
      CPvlControl* graph = play->FindControl(id, 0);
      ASSERT_NE(graph, nullptr) << id;
      EXPECT_EQ(graph->IsEnabled(), mode == 1 || mode == 3) << id << " mode " << mode;
    }
  }
  // Serial routing shows both filter-type pictures side by side; 24dB(4Pole) one.
  edit->SetValue(1, 0);
  ISection* routing = Section(SK_PROGEDIT, 0x700);
  ASSERT_NE(routing, nullptr);
  routing->SetValue(0x700, 1);
  play->UpdateOverviewGraphs();
  CPvlControl* a = play->FindControl(0x800, 0);
  CPvlControl* b = play->FindControl(0x900, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->GetBounds().left, 331 + 49);
  EXPECT_EQ(b->GetBounds().left, 331 + 68);
  EXPECT_TRUE(b->IsVisible());
  routing->SetValue(0x700, 3);
  play->UpdateOverviewGraphs();
  EXPECT_FALSE(b->IsVisible());
  EXPECT_EQ(a->GetBounds().left, 331 + 58);
  window.RemoveLayer(play.get(), false);
  play->Destroy();
}

// The diagram's boxes carry their tags in creation order (lines untagged); the zone and drum track
// fields and the routing and LFO pictures take sub-id 1; only the mode switch and the graphs are
// heard; the zone selectors open the drum-kit browser in Drums mode only.
TEST_F(PagesWindowTest, PlayOverviewKeepsItsTagsSubIdsListenersAndBrowsers) {
  ISection* edit = Section(SK_PROGEDIT, 0);
  ASSERT_NE(edit, nullptr);
  std::vector<int> tags = {0, 1, 2};
  tags.insert(tags.end(), 8, 3);
  tags.insert(tags.end(), 8, 4);
  tags.insert(tags.end(), {-1, -1, -1, 5, 6, 7, 8, 9, 10, 11, 12, 16});
  struct Case {
    int id, subId;
    bool heard;
  } const cases[] = {
      {0x500000, 0, true}, {0x500001, 0, true}, {80219, 0, true},   {80222, 0, true},   {0x0C00, 1, false},
      {0x132B, 1, false},  {0x132C, 1, false},  {0x1700, 1, false}, {0x1900, 0, false}, {0x1500, 1, false},
      {0x1503, 0, false},  {0x0D09, 0, false},  {0x0D04, 0, false}, {0x1601, 0, false}, {0x1600, 0, false},
  };
  // On its picture, as the editor builds it: the LFO frequency bars need one.
  CPvlBmp* picture = context.Bitmap("Background_MainTab_Large");
  ASSERT_NE(picture, nullptr);
  for (int mode : {0, 2}) {
    edit->SetValue(0, mode);
    auto play = std::make_unique<ProgPlayLayer>(root.get());
    ASSERT_TRUE(play->CreateAsTabPage(TabPageDescription{0, 0, picture}, &window));
    std::vector<int> made;
    for (const OverviewBox& box : play->Boxes()) made.push_back(box.tag);
    EXPECT_EQ(made, tags);
    for (const Case& c : cases) {
      CPvlControl* control = play->FindControl(c.id, c.subId);
      ASSERT_NE(control, nullptr) << std::hex << c.id;
      EXPECT_EQ(control->GetOwner() != nullptr, c.heard) << std::hex << c.id;
    }
    for (int id : {0x0302, 0x132C}) {
      auto* selector = dynamic_cast<ZuSelectorBase*>(play->FindControl(id, 1));
      ASSERT_NE(selector, nullptr) << std::hex << id;
      EXPECT_EQ(selector->GetKind(), mode == 2 ? 0 : 3) << std::hex << id;
    }
    window.RemoveLayer(play.get(), false);
    play->Destroy();
  }
}

// The sub-pages a Program page holds, in tab order, and the section kind each is built with.
template <typename Page>
std::vector<int> SubPageKinds(Page* page) {
  std::vector<int> kinds;
  CTabControl* bar = page->GetSubTabControl();
  for (int i = 0; bar != nullptr && i < bar->GetPageCount(); ++i) {
    auto* sub = dynamic_cast<CTabPageLayer*>(bar->GetPage(i));
    kinds.push_back(sub != nullptr ? sub->GetSectionKind() : -1);
  }
  return kinds;
}

TEST_F(PagesWindowTest, ProgramPagesBuildTheirSubPagesFromTheLayouts) {
  auto play = std::make_unique<ProgPlayLayer>(root.get());
  auto basic = std::make_unique<ProgBasicLayer>(root.get());
  auto easy = std::make_unique<ProgEasyLayer>(root.get());
  for (EditTabPageLayerBase* page :
       {static_cast<EditTabPageLayerBase*>(play.get()), static_cast<EditTabPageLayerBase*>(basic.get()),
        static_cast<EditTabPageLayerBase*>(easy.get())}) {
    ASSERT_TRUE(page->CreateAsTabPage(TabPageDescription{kWidth, kHeight, nullptr}, &window));
  }
  EXPECT_EQ(SubPageKinds(play.get()), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(SubPageKinds(basic.get()), (std::vector<int>{3, 3, 2, 2, 2}));
  EXPECT_EQ(SubPageKinds(easy.get()), (std::vector<int>{3, 3, 3, 3}));
  for (auto* bar : {play->GetSubTabControl(), basic->GetSubTabControl(), easy->GetSubTabControl()}) {
    EXPECT_EQ(bar->GetSelectedIndex(), 0);
    EXPECT_EQ(bar->GetBounds().top, 130);
  }
  // The Play page remembers its Tone Adjust page; the Basic page's last is the drum track page.
  EXPECT_EQ(play->GetToneAdjustPage(), play->GetSubTabControl()->GetPage(2));
  EXPECT_NE(dynamic_cast<CProgBasicDrumTrackTabPageLayer*>(basic->GetSubTabControl()->GetPage(4)), nullptr);
  // The easy edit page's assignment rows: knob 3's first target on its third page.
  auto* assign3 = dynamic_cast<CTabPageLayer*>(easy->GetSubTabControl()->GetPage(2));
  ASSERT_NE(assign3, nullptr);
  EXPECT_NE(assign3->FindControl(static_cast<int>(0x91000010u) + 8, 0), nullptr);

  // Sub-tab 2 of the Play page names the Tone Adjust items in the Utility menu.
  play->SelectSubTab(2, false);
  std::vector<UtilityMenuItem> menu;
  play->GetMenuItems(menu);
  ASSERT_GE(menu.size(), 4u);
  EXPECT_EQ(menu[2].id, 1040);
  EXPECT_EQ(menu[3].id, 1041);
  for (EditTabPageLayerBase* page :
       {static_cast<EditTabPageLayerBase*>(play.get()), static_cast<EditTabPageLayerBase*>(basic.get()),
        static_cast<EditTabPageLayerBase*>(easy.get())}) {
    window.RemoveLayer(page, false);
    page->Destroy();
  }
}

TEST_F(PagesWindowTest, OscillatorPicturesOfPage1025FollowTheirParametersThroughTheirBinders) {
  ISection* play = Section(SK_PROGPLAY, 0x18);
  ISection* edit = Section(SK_PROGEDIT, 0);
  ASSERT_NE(play, nullptr);
  ASSERT_NE(edit, nullptr);
  ISection* play2 = Section(SK_PROGPLAY, 0x19);
  ASSERT_NE(play2, nullptr);
  edit->SetValue(0, 1);  // Double: OSC2 has a picture
  play->SetValue(0x18, 7);
  play2->SetValue(0x19, 9);
  dispatch.PumpAll();
  auto page = std::make_unique<ProgPlayLayer>(root.get());
  ASSERT_TRUE(page->CreateAsTabPage(TabPageDescription{kWidth, kHeight, nullptr}, &window));
  page->Show(false);
  auto* sub = dynamic_cast<CTabPageLayer*>(page->GetSubTabControl()->GetPage(0));
  ASSERT_NE(sub, nullptr);
  auto* osc1 = dynamic_cast<CWyCtrlOscImage*>(sub->FindControl(0x12700, 0));
  auto* osc2 = dynamic_cast<CWyCtrlOscImage*>(sub->FindControl(0x12701, 0));
  ASSERT_NE(osc1, nullptr);
  ASSERT_NE(osc2, nullptr);
  // Built with the model's values, heard through the proxies the binders placed below the page.
  OscImageView view;
  ASSERT_TRUE(osc1->GetImage(&view));
  EXPECT_EQ(view.image, 7);
  ASSERT_TRUE(osc2->GetImage(&view));
  EXPECT_EQ(view.image, 9);
  EXPECT_EQ(view.second, 1);
  CPvlControl* proxy = sub->FindControl(0x18, 990);
  ASSERT_NE(proxy, nullptr);
  EXPECT_GE(proxy->GetBounds().top, 1000);
  EXPECT_EQ(proxy->GetBounds().right, proxy->GetBounds().left);

  // A change shows after the sub-page's next tick, not before.
  play->SetValue(0x18, 12);
  edit->SetValue(0, 3);
  dispatch.PumpAll();
  osc1->GetImage(&view);
  EXPECT_EQ(view.image, 7);
  sub->Tick(16);
  osc1->GetImage(&view);
  EXPECT_EQ(view.image, 12);
  osc2->GetImage(&view);
  EXPECT_EQ(view.second, 3);
  window.RemoveLayer(page.get(), false);
  page->Destroy();
}

TEST_F(PagesWindowTest, DrumTrackPageGreysDKitForANonDrumProgramAtItsNextPaint) {
  auto drum = std::make_unique<CProgBasicDrumTrackTabPageLayer>(root.get(), "Background_SubTab");
  drum->SetSectionKind(SK_PROGPLAY);
  ASSERT_TRUE(drum->CreateAsTabPage(TabPageDescription{kWidth, 230, nullptr}, &window));
  drum->Show(false);
  ZuControlCreater factory(&context, context.Bitmap("Container_SubTab_Base"), 0, 0);
  CPvlControl* bus = factory.CreateDropdownList(10, 10, 4, CProgBasicDrumTrackTabPageLayer::kBusListId);
  ASSERT_TRUE(drum->AddControl(bus, false));
  drum->Bind(bus, SK_PROGPLAY, CProgBasicDrumTrackTabPageLayer::kBusListId);
  drum->RefreshControl(bus, true);
  ISection* play = Section(SK_PROGPLAY, 0x0C00);
  ASSERT_NE(play, nullptr);
  // One program of each kind among the first bank's, where there are both.
  int drumProgram = -1, otherProgram = -1;
  for (int n = 0; n < 128; ++n) {
    const int mode = root->GetProgramOscMode(0, n);
    if ((mode == 2 || mode == 3) && drumProgram < 0) drumProgram = n;
    if (mode != 2 && mode != 3 && otherProgram < 0) otherProgram = n;
  }
  ASSERT_GE(otherProgram, 0);
  play->SetValue(0x0C00, otherProgram);
  drum->Paint();
  EXPECT_EQ(drum->Flags()[0], 0);
  for (int i = 1; i < 8; ++i) EXPECT_EQ(drum->Flags()[i], 1);
  if (drumProgram >= 0) {
    play->SetValue(0x0C00, drumProgram);
    drum->Paint();
    EXPECT_EQ(drum->Flags()[0], 1);
  }
  window.RemoveLayer(drum.get(), false);
  drum->Destroy();
}

}  // namespace
}  // namespace N58237
