// The page framework's layers in a hidden window on a model root: bound controls write their
// section and follow the model on the next tick, pages stack into mode pages and sub-pages, and
// selector clicks become browser requests.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/frame/ToneAdjustPage.h"
#include "gui/frame/ToneAdjustRows.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlWindow.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/graphs/WyCtrlKeyTrkGraph.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/StringConverter.h"
#include "tests/gui/FrameFakes.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OfflineRoot.h"

namespace N58237 {
namespace {

class Page : public EditTabPageLayerBase {
 public:
  using EditTabPageLayerBase::EditTabPageLayerBase;
  int updates = 0;
  void OnControlUpdated(CPvlControl*, ISection*, int) override { ++updates; }
};

// The main window as pages see it: records the browser requests.
class MainWindow : public ZuLayerBase, public IBrowserRequestTarget {
 public:
  void PostSelectBrowserRequest(int type, int kind, int id) override { Note("select", type, kind, id); }
  void PostParamBrowserRequest(int type, int kind, int id) override { Note("param", type, kind, id); }
  void Note(const char* what, int type, int kind, int id) {
    log.push_back(std::string(what) + " " + std::to_string(type) + " " + std::to_string(kind) + " " +
                  std::to_string(id));
  }
  std::vector<std::string> log;
};

class FrameWindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 800, kHeight = 600;

  void SetUp() override {
    root.reset(CreateOfflineRoot(&dispatch));
    ASSERT_NE(root, nullptr);
    dispatch.PumpAll();
    window.SetEditorContext(&context);  // as the editor hands its context to its window
    ASSERT_TRUE(window.Create("frame", 0, 0, kWidth, kHeight, CPvlWindow::kCaption, nullptr, nullptr));
  }
  void TearDown() override {
    window.Destroy();
    root.reset();
  }

  // A numeric program row with a converter, a range of at least 10 and no protection or hiding,
  // and the section that owns it.
  int NumericProgramRow(ISection** owner, ParamInfo* out) {
    for (int id = 0; id < 0x2000; ++id) {
      ISection* section = ResolveSectionKind(root.get(), SK_PROGEDIT, id);
      ParamInfo row{};
      if (section == nullptr || !section->GetParamInfoByID(id, &row)) continue;
      if (row.type != PT_NUMBER || row.converter == nullptr) continue;
      if (row.flags != 0 || row.maxValue - row.minValue < 10) continue;
      *owner = section;
      *out = row;
      return id;
    }
    return -1;
  }

  std::unique_ptr<Page> MakePage(int kind = SK_PROGEDIT) {
    auto page = std::make_unique<Page>(root.get(), kind);
    EXPECT_TRUE(page->CreateAsTabPage(TabPageDescription{kWidth, kHeight, nullptr}, &window));
    page->Show(false);
    return page;
  }

  // The knob shows the value text cut to the length its layout measured (min and max - 1).
  static bool ShowsText(CPvlControl* control, const std::string& text) {
    const std::string shown = control->GetText() != nullptr ? control->GetText() : "";
    return !shown.empty() && text.compare(0, shown.size(), shown) == 0;
  }
  // Takes a layer out of the window, then destroys it (the window keeps no pointer to it).
  void Close(CPvlWindowLayer* layer) {
    window.RemoveLayer(layer, false);
    layer->Destroy();
  }
  static std::string LongText(const ParamInfo& row, int value) {
    std::string text = row.converter->ToString(value).Long();
    return text.substr(0, text.find('\0'));
  }

  CManualDispatch dispatch;
  std::unique_ptr<CRemoteSynthImpl> root;
  CEditorContext context;  // the skin caches, held while the fixture lives
  guitest::RecordingWindow window;
};

TEST_F(FrameWindowTest, BoundKnobWritesItsSectionAndFollowsTheModelOnTheNextTick) {
  ISection* section = nullptr;
  ParamInfo row{};
  const int id = NumericProgramRow(&section, &row);
  ASSERT_NE(id, -1);
  std::unique_ptr<Page> page = MakePage();
  ZuControlCreater factory(&context, nullptr, 0, 0);
  // Made with a range and centre of its own: the full refresh takes the row's.
  ZuKnob* knob = factory.CreateKnob(20, 20, 0, 1, 1, 0, 4, id);
  ASSERT_NE(knob, nullptr);
  ASSERT_TRUE(page->AddControl(knob, false));
  EXPECT_FALSE(page->AddControl(knob, false)) << "a child is added once";
  knob->SetOwner(page.get());
  page->Bind(knob, SK_PROGEDIT, id);
  page->RefreshControl(knob, true);
  const int start = section->GetValue(id);
  EXPECT_EQ(knob->GetValue(), start);
  EXPECT_EQ(knob->GetMin(), row.minValue);
  EXPECT_EQ(knob->GetMax(), row.maxValue);
  EXPECT_EQ(knob->GetCentreValue(), row.defaultValue);
  EXPECT_TRUE(ShowsText(knob, LongText(row, start)));

  // The user's edit goes to the section (and its image) at once; the knob shows it after the tick.
  const int edited = start == row.maxValue ? row.minValue : start + 1;
  page->OnControlValueChanged(knob, edited);
  EXPECT_EQ(section->GetValue(id), edited);
  dispatch.PumpAll();
  EXPECT_EQ(knob->GetValue(), start) << "no refresh in the middle of a change";
  page->Tick(16);
  EXPECT_EQ(knob->GetValue(), edited);
  EXPECT_TRUE(ShowsText(knob, LongText(row, edited)));

  // A model change takes the same way, and the tick that takes it also draws it.
  const int fromModel = edited == row.maxValue ? row.minValue : edited + 1;
  section->SetValue(id, fromModel);
  dispatch.PumpAll();
  EXPECT_EQ(knob->GetValue(), edited);
  page->Tick(16);
  EXPECT_EQ(knob->GetValue(), fromModel);
  EXPECT_FALSE(knob->IsDirty()) << "the new value waits for another tick";

  // A sound's new data refreshes every control at once, without the queue.
  section->SetValueEx(id, start, 0, 0);
  page->OnSoundDataChanged(root.get(), 2, SoundDesignation{0, 0});
  EXPECT_EQ(knob->GetValue(), start);

  // A section change while hidden waits for Show, which repaints fully.
  page->Tick(16);
  page->Hide(false);
  section->SetValueEx(id, edited, 0, 0);
  page->OnSectionChanged(section);
  page->Tick(16);
  EXPECT_EQ(knob->GetValue(), start);
  EXPECT_FALSE(page->RepaintPending());
  page->Show(false);
  EXPECT_EQ(knob->GetValue(), edited);
  EXPECT_TRUE(page->RepaintPending());
  page->Tick(16);
  EXPECT_FALSE(page->RepaintPending());

  // An audition end asks for the repaint at once, before its queued notice is handled.
  page->OnAuditionChanged(root.get(), false);
  EXPECT_TRUE(page->RepaintPending());

  Close(page.get());
}

// A row with a converter and at most 64 values, for drop-downs.
static int ListRow(IRemoteSynth* synth, int kind) {
  for (int id = 0; id < 0x2000; ++id) {
    ISection* section = ResolveSectionKind(synth, kind, id);
    ParamInfo row{};
    if (section == nullptr || !section->GetParamInfoByID(id, &row)) continue;
    if (row.type == PT_STRING || row.converter == nullptr || row.flags != 0) continue;
    if (row.maxValue - row.minValue < 2 || row.maxValue - row.minValue > 63) continue;
    return id;
  }
  return -1;
}

class DropdownSubclass : public ZuDropdownList {};
class SelectorSubclass : public ZuSoundSelector {};

// A sub-page that counts its deletions.
class SubPage : public CTabPageLayer {
 public:
  SubPage(IRemoteSynth* synth, std::string name, int* deleted)
      : CTabPageLayer(synth, std::move(name)), m_deleted(deleted) {}
  ~SubPage() override { ++*m_deleted; }

 private:
  int* m_deleted;
};

// The main window with its main bar holding one mode page, which holds two sub-pages.
class PageStack {
 public:
  PageStack(IRemoteSynth* synth, CPvlWindow* window) {
    EXPECT_TRUE(main.Create(0, 0, 800, 600, window));
    main.Show(false);
    TabControlParams params{};
    params.x = 0;
    params.y = 0;
    params.tabWidth = 80;
    params.tabHeight = 30;
    mainBar->Create(&params, 1, 0);
    mainBar->Show(false);
    main.AddControl(mainBar, false);
    mode = new Page(synth, SK_PROGEDIT);
    EXPECT_TRUE(mode->CreateAsTabPage(TabPageDescription{800, 560, nullptr}, window));
    mainBar->AddPage(nullptr, mode);
    EXPECT_TRUE(mode->CreateSubTabControl("NoSuchTabSkin", 40, 80));
    for (const char* name : {"A", "B"}) {
      auto* sub = new SubPage(synth, name, &subPagesDeleted);
      EXPECT_TRUE(sub->CreateAsTabPage(TabPageDescription{800, 480, nullptr}, window));
      mode->GetSubTabControl()->AddPage(nullptr, sub);
      subPages.push_back(sub);
    }
  }
  ~PageStack() {
    if (mode != nullptr) {
      mode->Destroy();
      delete mode;
    }
    if (main.GetWindow() != nullptr) main.GetWindow()->RemoveLayer(&main, false);
    main.Destroy();
  }

  MainWindow main;
  CTabControl* mainBar = new CTabControl;  // a child of main
  Page* mode = nullptr;
  std::vector<SubPage*> subPages;
  int subPagesDeleted = 0;
};

TEST_F(FrameWindowTest, ExactClassesDecideFillingAndSelectorClicks) {
  const int listId = ListRow(root.get(), SK_PROGEDIT);
  ASSERT_NE(listId, -1);
  ParamInfo row{};
  ASSERT_TRUE(ResolveSectionKind(root.get(), SK_PROGEDIT, listId)->GetParamInfoByID(listId, &row));
  PageStack stack(root.get(), &window);
  Page* page = stack.mode;
  ZuControlCreater factory(&context, nullptr, 0, 0);

  // An exact drop-down is filled when bound; a subclass is not.
  ZuDropdownList* exact = factory.CreateDropdownList(10, 100, 0, listId);
  ASSERT_NE(exact, nullptr);
  page->AddControl(exact, false);
  page->Bind(exact, SK_PROGEDIT, listId);
  EXPECT_EQ(exact->GetItemCount(), row.maxValue - row.minValue + 1);
  auto* sub = new DropdownSubclass;
  sub->CPvlControl::Create(10, 120, 100, 16, listId + 0x10000);
  page->AddControl(sub, false);
  page->BindToSection(sub, ResolveSectionKind(root.get(), SK_PROGEDIT, listId), listId);
  EXPECT_EQ(sub->GetItemCount(), 0);
  EXPECT_NE(page->FindBindingOf(sub).section, nullptr) << "bound all the same";

  // Selector clicks: an exact kind-11 selector asks for the parameter browser with the page's kind;
  // a subclass handles its own click; an unbound selector's click is taken and opens nothing.
  ZuSoundSelector* selector = factory.CreateSoundSelector(10, 140, 11, 7, listId + 0x20000, 0);
  ASSERT_NE(selector, nullptr);
  page->AddControl(selector, false);
  page->BindToSection(selector, ResolveSectionKind(root.get(), SK_PROGEDIT, listId), listId);
  EXPECT_TRUE(page->OnControlLButtonDown(selector, 1, 1, 0));
  ZuSoundSelector* program = factory.CreateSoundSelector(10, 160, 4, 7, listId + 0x30000, 0);
  page->AddControl(program, false);
  page->BindToSection(program, ResolveSectionKind(root.get(), SK_PROGEDIT, listId), listId);
  EXPECT_TRUE(page->OnControlLButtonDown(program, 1, 1, 0));
  auto* subSelector = new SelectorSubclass;
  subSelector->CPvlControl::Create(10, 180, 100, 16, listId + 0x40000);
  page->AddControl(subSelector, false);
  page->BindToSection(subSelector, ResolveSectionKind(root.get(), SK_PROGEDIT, listId), listId);
  EXPECT_FALSE(page->OnControlLButtonDown(subSelector, 1, 1, 0));
  ZuSoundSelector* unbound = factory.CreateSoundSelector(10, 200, 11, 7, listId + 0x50000, 0);
  page->AddControl(unbound, false);
  EXPECT_TRUE(page->OnControlLButtonDown(unbound, 1, 1, 0));
  const std::string kind = std::to_string(SK_PROGEDIT) + " " + std::to_string(listId);
  EXPECT_EQ(stack.main.log, (std::vector<std::string>{"param 12 " + kind, "select 0 " + kind}));

  // A sub-page finds the main window two bars up.
  stack.main.log.clear();
  ZuSoundSelector* onSub = factory.CreateSoundSelector(10, 140, 11, 7, listId, 0);
  stack.subPages[0]->AddControl(onSub, false);
  stack.subPages[0]->SetSectionKind(SK_PROGPLAY);
  stack.subPages[0]->BindToSection(onSub, ResolveSectionKind(root.get(), SK_PROGEDIT, listId), listId);
  EXPECT_TRUE(stack.subPages[0]->OnControlLButtonDown(onSub, 1, 1, 0));
  EXPECT_EQ(stack.main.log,
            (std::vector<std::string>{"param 12 " + std::to_string(SK_PROGPLAY) + " " + std::to_string(listId)}));
}

TEST_F(FrameWindowTest, SubTabsClampTheirIndexAndAModePageTakesItsSubPagesAlong) {
  PageStack stack(root.get(), &window);
  CTabControl* bar = stack.mode->GetSubTabControl();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(stack.mode->FindControl(-1, 0), nullptr) << "the bar has id -1: a child, never found";
  EXPECT_EQ(bar->GetParentLayer(), stack.mode);
  EXPECT_EQ(bar->GetPageCount(), 2);
  EXPECT_EQ(bar->GetSelectedIndex(), 0);
  struct Case {
    int before;
    int index;
    int selected;
  };
  for (const Case& c : {Case{0, 5, 0}, Case{0, 2, 0}, Case{1, 7, 1}, Case{1, -3, 0}, Case{0, 1, 1}}) {
    bar->SelectTab(c.before);
    stack.mode->SelectSubTab(c.index, false);
    EXPECT_EQ(bar->GetSelectedIndex(), c.selected) << c.before << " then " << c.index;
  }
  // Hiding the mode page hides its sub-pages; showing it shows the selected one.
  bar->Idle(0);
  stack.mode->Hide(false);
  EXPECT_FALSE(stack.subPages[0]->IsVisible());
  EXPECT_FALSE(stack.subPages[1]->IsVisible());
  stack.mode->Show(false);
  EXPECT_TRUE(stack.subPages[bar->GetSelectedIndex()]->IsVisible());

  // A bar on a page that is still hidden (the editor builds its mode pages hidden) leaves its
  // first page hidden until that page is shown.
  int hiddenDeleted = 0;
  auto hidden = std::make_unique<Page>(root.get(), SK_PROGEDIT);
  ASSERT_TRUE(hidden->CreateAsTabPage(TabPageDescription{800, 560, nullptr}, &window));
  ASSERT_TRUE(hidden->CreateSubTabControl("Tab_Low_Prog_LFOs", 130, 76));
  ASSERT_TRUE(hidden->GetSubTabControl()->IsVisible()) << "a bar with its skin is shown";
  auto* first = new SubPage(root.get(), "C", &hiddenDeleted);
  ASSERT_TRUE(first->CreateAsTabPage(TabPageDescription{800, 480, nullptr}, &window));
  hidden->GetSubTabControl()->AddPage(nullptr, first);
  EXPECT_FALSE(first->IsVisible());
  hidden->Show(false);
  EXPECT_TRUE(first->IsVisible());
  Close(hidden.get());
  EXPECT_EQ(hiddenDeleted, 1);

  EXPECT_EQ(stack.mainBar->GetPageCount(), 1);
  stack.mode->Destroy();
  EXPECT_EQ(stack.subPagesDeleted, 2);
  EXPECT_EQ(stack.mainBar->GetPageCount(), 0) << "the mode page leaves its parent bar";
  EXPECT_EQ(stack.mode->GetParentTabControl(), nullptr);
  EXPECT_EQ(stack.mode->GetSubTabControl(), nullptr);
  EXPECT_EQ(stack.mode->GetControlCount(), 0);
}

TEST_F(FrameWindowTest, ModalLayerClosesOnAPressOutsideItsControls) {
  ModalLayer modal;
  ASSERT_TRUE(modal.Create(0, 0, kWidth, kHeight, &window));
  modal.Show(false);
  EXPECT_FALSE(modal.closeRequested);
  EXPECT_FALSE(modal.savePresetsOnClose);
  auto* control = new CPvlControl;
  control->Create(100, 100, 50, 20, 7);
  control->Show(false);
  modal.AddControl(control, false);
  EXPECT_FALSE(modal.OnLButtonDown(nullptr, 120, 110, 0)) << "a press on a control goes on";
  EXPECT_FALSE(modal.closeRequested);
  EXPECT_TRUE(modal.OnLButtonDown(nullptr, 10, 10, 0));
  EXPECT_TRUE(modal.closeRequested);
  EXPECT_FALSE(control->IsVisible());
  // The dimming fill: half-transparent black over the whole layer.
  modal.Paint();
  EXPECT_EQ(guitest::BufferPixel(modal.GetBuffer(), 5, 5) >> 24, 0x80u);

  // A page held by a bar on the modal layer raises its close flag.
  modal.closeRequested = false;
  auto* bar = new CTabControl;
  TabControlParams params{};
  bar->Create(&params, 2, 0);
  modal.AddControl(bar, false);
  CTabPageLayer dialog(root.get(), "Dialog");
  ASSERT_TRUE(dialog.CreateAsTabPage(TabPageDescription{300, 200, nullptr}, &window));
  bar->AddPage(nullptr, &dialog);
  dialog.CloseModal();
  EXPECT_FALSE(modal.closeRequested) << "not open";
  dialog.OpenModal();
  EXPECT_TRUE(dialog.IsModalOpen());
  EXPECT_TRUE(dialog.IsVisible());
  dialog.CloseModal();
  EXPECT_FALSE(dialog.IsModalOpen());
  EXPECT_TRUE(modal.closeRequested);
  Close(&dialog);
  Close(&modal);
}

// A tone-adjust page: placeholders for the sixteen rows, built into rows on creation; a target
// whose control type changes gets its value control rebuilt when the page refreshes it.
class ToneAdjustFixturePage : public EditTabPageLayerBase {
 public:
  static constexpr int kA = 1, kB = 0x3FF, kC = 0;  // placeholders from 0x40000, parameters from 0x100

  explicit ToneAdjustFixturePage(IRemoteSynth* synth) : EditTabPageLayerBase(synth, SK_PROGPLAY) {
    PlanToneAdjustRows(kA, kB, kC, rows);
  }
  void BuildPlaceholders() {
    for (const ToneAdjustRowIds& row : rows) {
      const int y = 20 + 20 * row.slot;
      Placeholder(20, y, row.targetControl);
      if (row.onOffControl != -1) Placeholder(140, y, row.onOffControl);
      Placeholder(180, y, row.valueControl)->SetMax(127);
    }
    BuildToneAdjustRows(this, kA, kB, kC, 0);
    for (const ToneAdjustRowIds& row : rows)
      types[row.slot] = GetToneAdjustControlType(GetValue(SK_PROGPLAY, row.targetParam));
  }
  void OnControlUpdated(CPvlControl*, ISection*, int paramId) override {
    for (const ToneAdjustRowIds& row : rows) {
      if (row.targetParam != paramId || FindControl(row.valueParam, 0) == nullptr) continue;
      const int code = GetValue(SK_PROGPLAY, paramId);
      if (GetToneAdjustControlType(code) == types[row.slot]) continue;
      types[row.slot] = GetToneAdjustControlType(code);
      RebuildToneAdjustValueControl(this, 0, row.valueParam, code, -1);
    }
  }
  CPvlControl* Placeholder(int x, int y, int id) {
    auto* control = new CPvlControl;
    control->Create(x, y, 100, 14, id);
    AddControl(control, false);
    return control;
  }

  ToneAdjustRowIds rows[kToneAdjustSlotCount];
  ToneAdjustControlType types[kToneAdjustSlotCount]{};
};

TEST_F(FrameWindowTest, ToneAdjustRowsReplacePlaceholdersAndFollowTheirTargets) {
  ASSERT_NE(ResolveSectionKind(root.get(), SK_PROGPLAY, 0x100), nullptr);
  ToneAdjustFixturePage page(root.get());
  ASSERT_TRUE(page.CreateAsTabPage(TabPageDescription{kWidth, kHeight, nullptr}, &window));
  page.Show(false);
  page.BuildPlaceholders();
  for (const ToneAdjustRowIds& row : page.rows) {
    SCOPED_TRACE("slot " + std::to_string(row.slot));
    EXPECT_EQ(page.FindControl(row.targetControl, 0), nullptr);
    EXPECT_EQ(page.FindControl(row.valueControl, 0), nullptr);
    CPvlControl* target = page.FindControl(row.targetParam, 0);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(typeid(*target), typeid(ZuSoundSelector));
    EXPECT_EQ(static_cast<ZuSoundSelector*>(target)->GetKind(), 11);
    EXPECT_EQ(page.FindBindingOf(target).paramId, row.targetParam);
    EXPECT_EQ(target->GetBounds().left, 20);
    if (row.onOffControl != -1) {
      CPvlControl* onOff = page.FindControl(row.onOffParam, 0);
      ASSERT_NE(onOff, nullptr);
      EXPECT_EQ(typeid(*onOff), typeid(CPvlCtrlSwitch));
      EXPECT_EQ(page.FindBindingOf(onOff).paramId, row.onOffParam);
    }
    CPvlControl* value = page.FindControl(row.valueParam, 0);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetFrameBounds().left, row.slot < 8 ? 239 : 591);
    EXPECT_EQ(value->GetFrameBounds().top, 64 + 18 * (row.slot % 8));
    EXPECT_NE(page.FindBindingOf(value).section, nullptr);
  }

  // Slot 2's target goes from a value-bar code to a drop-down code: the page's refresh of the
  // target rebuilds the value control in place, and the new one follows the model.
  const ToneAdjustRowIds& row = page.rows[2];
  ISection* section = ResolveSectionKind(root.get(), SK_PROGPLAY, row.targetParam);
  ASSERT_EQ(GetToneAdjustControlType(45), TACT_VALUEBAR);
  ASSERT_EQ(GetToneAdjustControlType(41), TACT_DROPDOWN);
  section->SetValue(row.targetParam, 45);
  dispatch.PumpAll();
  page.Tick(16);
  ASSERT_EQ(section->GetValue(row.targetParam), 45);
  CPvlControl* bar = page.FindControl(row.valueParam, 0);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(typeid(*bar), typeid(CWyCtrlHorizontalValueBar));
  section->SetValue(row.targetParam, 41);
  dispatch.PumpAll();
  page.Tick(16);
  ASSERT_EQ(section->GetValue(row.targetParam), 41);
  CPvlControl* list = page.FindControl(row.valueParam, 0);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(typeid(*list), typeid(ZuDropdownList));
  EXPECT_EQ(list->GetFrameBounds().left, 239);
  EXPECT_EQ(list->GetFrameBounds().top, 64 + 18 * 2);
  ParamInfo valueRow{};
  ISection* valueSection = page.FindBindingOf(list).section;
  ASSERT_NE(valueSection, nullptr);
  ASSERT_TRUE(valueSection->GetParamInfoByID(row.valueParam, &valueRow));
  const int wanted =
      valueSection->GetValue(row.valueParam) == valueRow.minValue ? valueRow.minValue + 1 : valueRow.minValue;
  valueSection->SetValue(row.valueParam, wanted);
  dispatch.PumpAll();
  page.Tick(16);
  EXPECT_EQ(list->GetValue(), wanted);
  Close(&page);
}

// Binders that write what they are offered.
struct BinderLog {
  std::vector<std::string> lines;
  int deleted = 0;
};
template <typename Base>
class RecordingBinder : public Base {
 public:
  RecordingBinder(BinderLog* log, std::string name, bool answer)
      : m_log(log), m_name(std::move(name)), m_answer(answer) {}
  ~RecordingBinder() override { ++m_log->deleted; }
  bool OnGraphEdited(CPvlControl*, const void*) override {
    m_log->lines.push_back(m_name + " edited");
    return m_answer;
  }
  bool OnProxyChanged(CPvlControl*, int) override {
    m_log->lines.push_back(m_name);
    return m_answer;
  }

 private:
  BinderLog* m_log;
  std::string m_name;
  bool m_answer;
};
class RecordingVeloBinder : public ZuVelocityZoneGraphBinder {
 public:
  RecordingVeloBinder(BinderLog* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  ~RecordingVeloBinder() override { ++m_log->deleted; }
  bool OnGraphEdited(CPvlControl*, const void*) override { return false; }
  using ZuVelocityZoneGraphBinder::OnProxyChanged;
  bool OnProxyChanged(CPvlControl*, int, int kind) override {
    m_log->lines.push_back(m_name + " kind " + std::to_string(kind));
    return true;
  }

 private:
  BinderLog* m_log;
  std::string m_name;
};
class EnvelopeSubclass : public CWyCtrlEnvelopeGraph {};

TEST_F(FrameWindowTest, RefreshesOfferProxiesToTheBinderListsAndGraphEditsGoByExactClass) {
  ISection* section = nullptr;
  ParamInfo row{};
  const int id = NumericProgramRow(&section, &row);
  ASSERT_NE(id, -1);
  BinderLog log;
  std::unique_ptr<Page> page = MakePage();
  // Lists that stop at the first taker hold a taker then one more; the others hear every binder.
  page->AddEnvelopeBinder(new RecordingBinder<ZuEnvelopeGraphBinder>(&log, "env1", true));
  page->AddEnvelopeBinder(new RecordingBinder<ZuEnvelopeGraphBinder>(&log, "env2", true));
  page->AddKeyTrackBinder(new RecordingBinder<ZuKeyTrackGraphBinder>(&log, "key1", false));
  page->AddKeyTrackBinder(new RecordingBinder<ZuKeyTrackGraphBinder>(&log, "key2", true));
  page->AddVelocityZoneBinder(new RecordingVeloBinder(&log, "velo1"));
  page->AddVelocityZoneBinder(new RecordingVeloBinder(&log, "velo2"));
  page->AddFxRoutingBinder(new RecordingBinder<ZuFxRoutingGraphBinder>(&log, "fx1", true));
  page->AddFxRoutingBinder(new RecordingBinder<ZuFxRoutingGraphBinder>(&log, "fx2", true));
  page->AddOscImageBinder(new RecordingBinder<ZuOscImageBinder>(&log, "osc1", true));
  page->AddOscImageBinder(new RecordingBinder<ZuOscImageBinder>(&log, "osc2", true));
  page->AddArpPatternBinder(new RecordingBinder<ZuArpPatternBinder>(&log, "pat1", true));
  page->AddArpPatternBinder(new RecordingBinder<ZuArpPatternBinder>(&log, "pat2", true));
  page->AddArpAssignBinder(new RecordingBinder<ZuArpAssignBinder>(&log, "asg1", false));
  page->AddArpAssignBinder(new RecordingBinder<ZuArpAssignBinder>(&log, "asg2", false));

  ZuControlCreater factory(&context, nullptr, 0, 0);
  ZuKnob* proxy = factory.CreateKnob(20, 20, row.minValue, row.maxValue, row.defaultValue, 0, 4, id);
  page->AddControl(proxy, false);
  page->Bind(proxy, SK_PROGEDIT, id);
  page->RefreshControl(proxy, false);
  const std::string kind = std::to_string(SK_PROGEDIT);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"env1", "key1", "key2", "velo1 kind " + kind, "velo2 kind " + kind,
                                                 "fx1", "fx2", "osc1", "osc2", "pat1", "asg1", "asg2"}));
  EXPECT_EQ(page->updates, 1) << "the page's hook ends the update";

  // A graph's edit record goes to the binders of its exact class, also when the graph is unbound.
  log.lines.clear();
  CWyCtrlEnvelopeGraph envelope;
  EnvelopeSubclass subclass;
  CWyCtrlKeyTrkGraph keyTrack;
  const int record = 0;
  page->OnControlDataChanged(&envelope, &record);
  page->OnControlDataChanged(&subclass, &record);
  page->OnControlDataChanged(&keyTrack, &record);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"env1 edited", "key1 edited", "key2 edited"}));

  // OnDestroy drops every binding and deletes the binders; no section or model list keeps the page.
  Close(page.get());
  EXPECT_EQ(log.deleted, 14);
  EXPECT_EQ(page->Bindings().Size(), 0u);
  EXPECT_EQ(page->Bindings().UseCount(section), 0);
  EXPECT_FALSE(section->RemoveSink(page.get())) << "the section no longer holds the page";
  EXPECT_FALSE(root->RemoveSink(page.get())) << "the model no longer holds the page";
}

// Controls made bare (no skin): what matters here is their exact class.
template <typename T>
T* Bare(ZuLayerBase* page, int id, int maxValue = 0) {
  auto* control = new T;
  control->CPvlControl::Create(10, 10 + 20 * (id & 0xF), 60, 16, id);
  control->SetMax(maxValue);
  control->Show(false);
  page->AddControl(control, false);
  return control;
}

// A control that keeps the text it is given.
class TextControl : public CPvlControl {
 public:
  void SetText(const void* text, bool) override { m_text = static_cast<const char*>(text); }
  const char* GetText() override { return m_text.c_str(); }

 private:
  std::string m_text;
};

TEST_F(FrameWindowTest, ControlsOfEachClassWriteAndShowTheirRowsThroughAFakeSection) {
  CFakeFrameSection section;
  auto addRow = [&](int id, uint32_t type, uint32_t flags, int minValue, int maxValue, int value) {
    ParamInfo row{};
    row.id = id;
    row.type = type;
    row.flags = flags;
    row.minValue = minValue;
    row.maxValue = maxValue;
    section.rows[id] = row;
    section.values[id] = value;
  };
  addRow(1, PT_NUMBER, PF_PROTECTED_LOW, 0, 10, 4);
  addRow(2, PT_NUMBER, PF_HIDDEN, 0, 10, 5);
  addRow(3, PT_LIST, 0, 0, 3, 1);
  addRow(4, PT_NUMBER, 0, 0, 1, 0);
  addRow(5, PT_NUMBER, PF_NUMERIC_ENTRY, 0, 127, 0);
  addRow(6, PT_STRING, 0, 0, 0, 0);
  section.valueTexts[6] = "Name";
  std::unique_ptr<Page> page = MakePage();

  CPvlControl* protectedOne = Bare<CPvlControl>(page.get(), 1);
  CPvlControl* protectedLabel = Bare<CPvlControl>(page.get(), LabelControlId(1));
  CPvlControl* hidden = Bare<CPvlControl>(page.get(), 2);
  CPvlControl* hiddenLabel = Bare<CPvlControl>(page.get(), LabelControlId(2));
  auto* slide = Bare<CPvlCtrlSlideSwitch>(page.get(), 3);
  auto* toggle = Bare<CPvlCtrlSwitch>(page.get(), 4);
  auto* entry = Bare<CPvlCtrlCharEditText>(page.get(), 5);
  auto* name = Bare<TextControl>(page.get(), 6);
  for (CPvlControl* control :
       {protectedOne, hidden, static_cast<CPvlControl*>(slide), static_cast<CPvlControl*>(toggle),
        static_cast<CPvlControl*>(entry), static_cast<CPvlControl*>(name)})
    page->BindToSection(control, &section, control->GetBindingId());
  page->Tick(16);  // serves the Show's repaint
  page->RefreshAll(true);

  // A protected row only disables; a hidden row hides control and label and repaints fully.
  EXPECT_FALSE(protectedOne->IsEnabled());
  EXPECT_TRUE(protectedOne->IsVisible());
  EXPECT_TRUE(protectedLabel->IsVisible());
  EXPECT_FALSE(hidden->IsVisible());
  EXPECT_FALSE(hiddenLabel->IsVisible());
  EXPECT_TRUE(page->RepaintPending());
  // A slide switch shows max - value; a string row shows its text.
  EXPECT_EQ(slide->GetValue(), 2);
  EXPECT_STREQ(name->GetText(), "Name");

  // Edits, each adjusted by the control's exact class.
  page->OnControlValueChanged(slide, 3);                      // position 3 of 0..3 is value 0
  page->OnControlValueChanged(toggle, int32_t(0x80000000u));  // space on a switch showing 0
  page->OnControlValueChanged(toggle, int32_t(0x80000001u));  // ... and on one showing 1
  page->OnControlDataChanged(entry, "500");                   // above the maximum
  page->OnControlDataChanged(name, "Piano");                  // a string row takes the text
  EXPECT_EQ(section.writes, (std::vector<std::pair<int, int>>{{3, 0}, {4, 1}, {4, 0}, {5, 127}}));
  EXPECT_EQ(section.textWrites, (std::vector<std::pair<int, std::string>>{{6, "Piano"}}));

  // Unbinding one of two controls on the section leaves the page registered for the other.
  page->Unbind(slide);
  EXPECT_EQ(section.sinks.count(page.get()), 1u);
  Close(page.get());
  EXPECT_TRUE(section.sinks.empty());
}

// A synth that is auditioning and records how the audition ends.
class AuditioningSynth : public CStubRemoteSynth {
 public:
  bool EndAudition(bool commit) override {
    ends.push_back(commit);
    auditioning = false;
    return true;
  }
  bool IsAuditioning() override { return auditioning; }
  bool auditioning = true;
  std::vector<bool> ends;
};

TEST_F(FrameWindowTest, APressOnAPageEndsAnAuditionWithoutKeepingTheSound) {
  AuditioningSynth synth;
  CTabPageLayer page(&synth, "Page");
  ASSERT_TRUE(page.CreateAsTabPage(TabPageDescription{200, 100, nullptr}, &window));
  page.Show(false);
  EXPECT_TRUE(page.RouteLButtonDown(nullptr, 5, 5, 0));
  EXPECT_EQ(synth.ends, std::vector<bool>{false});
  page.RouteLButtonDown(nullptr, 5, 5, 0);
  EXPECT_EQ(synth.ends.size(), 1u) << "nothing to end the second time";
  Close(&page);
}

TEST_F(FrameWindowTest, OscillatorGroupsShowOneOscillatorAndContainersDrawTheirFillAndFrame) {
  TrackShiftedEditTabPageLayer page(root.get(), SK_PROGEDIT);
  ASSERT_TRUE(page.CreateAsTabPage(TabPageDescription{400, 200, nullptr}, &window));
  page.Show(false);
  page.Tick(16);
  for (int osc = 0; osc < 2; ++osc) {
    auto* container = new ZuControlContainer(true);
    container->owner = &page;
    container->x = 20 + 200 * osc;
    container->y = 20;
    container->width = 150;
    container->height = 100;
    container->fillColour = osc == 0 ? 0xFF2040C0 : 0xFF40C020;
    CPvlControl* child = Bare<CPvlControl>(&page, 0x100 + osc);
    container->AddChild(child);
    container->AddChild(child);
    EXPECT_EQ(container->children.size(), 1u);
    page.AddOwnedContainer(container);
    page.containerGroups[osc].push_back(container);
    page.controlGroups[osc].push_back(Bare<CPvlControl>(&page, 0x200 + osc));
  }
  page.ShowOscGroup(1);
  EXPECT_TRUE(page.RepaintPending());
  EXPECT_FALSE(page.containerGroups[0][0]->visible);
  EXPECT_FALSE(page.containerGroups[0][0]->children[0]->IsVisible());
  EXPECT_FALSE(page.controlGroups[0][0]->IsVisible());
  EXPECT_TRUE(page.containerGroups[1][0]->visible);
  EXPECT_TRUE(page.controlGroups[1][0]->IsVisible());

  EXPECT_EQ(page.GetSelectedContainer(), -1);
  page.SelectContainer(1);
  EXPECT_EQ(page.GetSelectedContainer(), 1);
  page.Tick(16);
  EXPECT_FALSE(page.RepaintPending());
  // The hidden container draws nothing; the shown one its fill, and its frame in red.
  EXPECT_NE(guitest::BufferPixel(page.GetBuffer(), 60, 100), 0xFF2040C0u);
  EXPECT_EQ(guitest::BufferPixel(page.GetBuffer(), 300, 100), 0xFF40C020u);
  const uint32_t frame = guitest::BufferPixel(page.GetBuffer(), 220, 70);
  EXPECT_GT((frame >> 16) & 0xFF, 0x80u);
  EXPECT_LT((frame >> 8) & 0xFF, 0x80u);
  Close(&page);
}

}  // namespace
}  // namespace N58237
