// The insert- and master-effect pages of Program, Combination and Multi mode on the page bench (a
// model root and a hidden page-area window): where their controls sit, what the send bars and the
// effect pages do when the model changes, the master overlay and the routing page's "DKit" flags.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/controls/DropdownList.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "gui/graphs/WyCtrlFxRoutingGraph.h"
#include "gui/pages/CombiInsertFXLayer.h"
#include "gui/pages/CombiMasterFXLayer.h"
#include "gui/pages/FxPageRules.h"
#include "gui/pages/MultiInsertFXLayer.h"
#include "gui/pages/MultiMasterFXLayer.h"
#include "gui/pages/ProgInsertFXLayer.h"
#include "gui/pages/ProgMasterFXLayer.h"
#include "model/RecordSizes.h"
#include "platform/win32/PopupMenu.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/PageBench.h"

namespace N58237 {
namespace {

// Records the pictures drawn into it and where.
class PictureContext : public CPvlDrawContext {
 public:
  PictureContext() : CPvlDrawContext(nullptr) {}
  void DrawBmp(int x, int y, int, int, CPvlBmp* bmp, int, int) override { drawn.push_back({bmp, x, y}); }
  struct Drawn {
    CPvlBmp* bmp;
    int x, y;
  };
  std::vector<Drawn> drawn;
};

// The first item's state and text of the last menu a list opened; the menu is dismissed.
struct MenuSeen {
  int calls = 0;
  UINT firstState = 0;
  std::string firstText;
};
MenuSeen g_menu;
unsigned TrackMenu(CPvlPopupMenu* menu, int, int, HWND) {
  ++g_menu.calls;
  char text[100] = {};
  ::GetMenuStringA(menu->Handle(), 0, text, sizeof text, MF_BYPOSITION);
  g_menu.firstText = text;
  g_menu.firstState = ::GetMenuState(menu->Handle(), 0, MF_BYPOSITION);
  return 0;
}

// Every item text of the last menu a list opened; the answer is the command of item `g_pick`
// (1-based, 0 dismisses).
std::vector<std::string> g_items;
unsigned g_pick = 0;
unsigned PickFromMenu(CPvlPopupMenu* menu, int, int, HWND) {
  g_items.clear();
  for (int i = 0; i < ::GetMenuItemCount(menu->Handle()); ++i) {
    char text[100] = {};
    ::GetMenuStringA(menu->Handle(), UINT(i), text, sizeof text, MF_BYPOSITION);
    g_items.push_back(text);
  }
  return g_pick == 0 ? 0u : ::GetMenuItemID(menu->Handle(), int(g_pick) - 1);
}

// The pixels of a rectangle of a layer's picture, row by row.
std::vector<uint32_t> Pixels(CPvlWindowLayer* layer, int x, int y, int w, int h) {
  std::vector<uint32_t> out;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) out.push_back(guitest::BufferPixel(layer->GetBuffer(), i, j));
  return out;
}

// Where the routing graph draws: the pictures, and the extent of every line.
class RoutingContext : public CPvlDrawContext {
 public:
  RoutingContext() : CPvlDrawContext(nullptr) {}
  void DrawBmp(int x, int y, int w, int h, CPvlBmp* bmp, int, int sy) override {
    drawn.push_back({bmp, x, y, w, h, sy});
  }
  void MoveTo(float x, float y) override { at = {x, y}; }
  void LineTo(float x, float y) override {
    lines.push_back({at.x, at.y, x, y});
    at = {x, y};
  }
  struct Drawn {
    CPvlBmp* bmp;
    int x, y, w, h, sourceY;
  };
  struct Point {
    float x, y;
  };
  struct Line {
    float x0, y0, x1, y1;
  };
  std::vector<Drawn> drawn;
  std::vector<Line> lines;
  Point at{};
};

// The pending rebuilds of a page's effect pages by slot, as "01100".
template <typename Page>
std::string Pending(Page* page, int first, int count) {
  std::string out;
  for (int slot = first; slot < first + count; ++slot) {
    EffectEditLayer* effect = page->GetEffectPage(slot);
    out += effect != nullptr && effect->RebuildPending() ? '1' : '0';
  }
  return out;
}

// Clears every pending mark by letting each effect page rebuild once.
template <typename Page>
void SettleEffects(Page* page, int first, int count) {
  for (int slot = first; slot < first + count; ++slot) {
    if (EffectEditLayer* effect = page->GetEffectPage(slot)) effect->Paint();
  }
}

class FxPagesTest : public ::testing::Test {
 protected:
  PageBench bench;
};

// ---- Program insert-effect page -----------------------------------------------------------------

TEST_F(FxPagesTest, ProgramInsertPageAnchorsSubTabsAndOverlaps) {
  auto* page = bench.Build<ProgInsertFXLayer>(bench.Root(), true);
  ASSERT_NE(page, nullptr);
  CPvlControl* graph = bench.Control(page, 0x14830);
  ASSERT_NE(graph, nullptr);
  EXPECT_TRUE(bench.At(graph, 34, 27));
  EXPECT_EQ(graph->GetBounds().right - graph->GetBounds().left, 470);
  const struct { int id, x, y; } bars[] = {{0x0F03, 569, 45}, {0x1F03, 569, 63}, {0x0F04, 679, 45}, {0x1F04, 679, 63}};
  for (const auto& b : bars) EXPECT_TRUE(bench.At(bench.Control(page, b.id), b.x, b.y)) << std::hex << b.id;
  // The sends and the drum kit setting are heard: a drag or press edits them.
  for (int id : {0x0F03, 0x1F03, 0x0F04, 0x1F04, ids::ProgPlay::kUseDrumKitBusSetting}) {
    ASSERT_NE(bench.Control(page, id), nullptr) << std::hex << id;
    EXPECT_NE(bench.Control(page, id)->GetOwner(), nullptr) << std::hex << id;
  }
  // The effect rows: IFX3's label greys with its check box by its id.
  EXPECT_TRUE(bench.At(bench.Control(page, 0x0D07), 164 + 36, 63 + 2));
  EXPECT_TRUE(bench.At(bench.Control(page, 0x0D02), 164 + 51, 63 + 2));
  EXPECT_TRUE(bench.At(bench.Control(page, 0x18C07), 164 + 6, 63 + 3));

  CTabControl* tabs = page->GetSubTabControl();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->GetPageCount(), 7);
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(tabs->GetPage(InsertSubTabOfSlot(slot)), page->GetEffectPage(slot)) << slot;
    EXPECT_EQ(page->GetEffectPage(slot)->GetSlot(), slot);
  }
  // Only the effect rows lie over the routing graph.
  const std::string graphKey = "14830/0";
  for (const std::string& pair : bench.Overlaps(page)) EXPECT_NE(pair.find(graphKey), std::string::npos) << pair;
}

TEST_F(FxPagesTest, ProgramSendBarsFollowBusModeAndDrumKitEvenWhileHidden) {
  auto* page = bench.Build<ProgInsertFXLayer>(bench.Root(), true);
  ASSERT_NE(page, nullptr);
  auto set = [&](int kind, int id, int value) {
    bench.Set(kind, id, value);
    bench.Dispatch().PumpAll();  // delivers the notification; the hidden page is not ticked
  };
  auto enabled = [&] {
    std::string out;
    for (int id : {0x0F03, 0x0F04, 0x1F03, 0x1F04}) out += bench.Control(page, id)->IsEnabled() ? '1' : '0';
    return out;
  };
  set(SK_PROGPLAY, 0x0005, 0);
  set(SK_PROGPLAY, 0x0003, 0);
  set(SK_PROGEDIT, 0x0000, 0);
  EXPECT_EQ(enabled(), "1100");
  // A mode change made elsewhere reaches the hidden page at once, before it shows again.
  page->Hide(false);
  set(SK_PROGEDIT, 0x0000, 1);
  EXPECT_EQ(enabled(), "1111");
  set(SK_PROGPLAY, 0x0003, 2);  // into IFX2
  EXPECT_EQ(enabled(), "0000");
  set(SK_PROGPLAY, 0x0003, 6);
  set(SK_PROGEDIT, 0x0000, 3);  // Double Drums with "Use DrumKit Setting"
  set(SK_PROGPLAY, 0x0005, 1);
  EXPECT_EQ(enabled(), "0000");
  set(SK_PROGPLAY, 0x0005, 0);
  EXPECT_EQ(enabled(), "1111");
}

TEST_F(FxPagesTest, ProgramInsertMarksByTypeAndNewProgram) {
  auto* page = bench.Build<ProgInsertFXLayer>(bench.Root(), true);
  ASSERT_NE(page, nullptr);
  struct Case {
    int id, value;
    const char* pending;
  } cases[] = {{0x0D01, 3, "01100"}, {0x0D04, 5, "00001"}, {0x0D06, 0, "00000"}};
  for (const Case& c : cases) {
    SettleEffects(page, 0, 5);
    page->ClearRepaint();
    bench.Set(SK_PROGPLAY, c.id, c.value);
    EXPECT_EQ(Pending(page, 0, 5), c.pending) << std::hex << c.id;
  }
  SettleEffects(page, 0, 5);
  page->OnCurrentSoundChanged(bench.Root(), SoundDesignation{0, 1});
  EXPECT_EQ(Pending(page, 0, 5), "11111");
}

// ---- Program master-effect page -----------------------------------------------------------------

TEST_F(FxPagesTest, ProgramMasterPageAnchorsAndTabOrder) {
  auto* page = bench.Build<ProgMasterFXLayer>(bench.Root());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(bench.At(bench.Control(page, 0x1302), 138, 30));
  EXPECT_TRUE(bench.At(bench.Control(page, 0x1303), 138, 59));
  EXPECT_TRUE(bench.At(bench.Control(page, 0x1601), 483, 58));
  EXPECT_NE(bench.Control(page, 0x19203), nullptr);  // the MFX2 label
  EXPECT_NE(bench.Control(page, 0x19205), nullptr);  // the "Return 2" label
  for (int id : {0x1304, 0x1305, 0x1602}) EXPECT_NE(bench.Control(page, id), nullptr) << std::hex << id;
  CTabControl* tabs = page->GetSubTabControl();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->GetPageCount(), 5);
  for (int slot = 5; slot <= 7; ++slot) EXPECT_EQ(tabs->GetPage(MasterSubTabOfSlot(slot)), page->GetEffectPage(slot));
  EXPECT_TRUE(bench.Overlaps(page).empty());
}

// ---- Both modes ---------------------------------------------------------------------------------

struct ModeRow {
  int kind;
  int graphId, ifx1Type, ifx2On, timbre1;
  int mfx1Type, chain, direction, mfx1On, mfx2On, tfxOn;
};
const ModeRow kModes[] = {
    {SK_COMBIPLAY, 0x14831, 0x2C00, 0x2C06, 0x0C00, 0x3200, 0x3206, 0x3207, 0x3202, 0x3203, 0x3501},
    {SK_MULTI, 0x14832, 0x6500, 0x6506, 0x0B00, 0x6B00, 0x6B06, 0x6B07, 0x6B02, 0x6B03, 0x6E01},
};

CombiMultiInsertFXLayerBase* BuildInsert(PageBench& bench, int kind) {
  if (kind == SK_MULTI) return bench.Build<MultiInsertFXLayer>(bench.Root());
  return bench.Build<CombiInsertFXLayer>(bench.Root());
}
CombiMultiMasterFXLayer* BuildMaster(PageBench& bench, int kind) {
  if (kind == SK_MULTI) return bench.Build<MultiMasterFXLayer>(bench.Root());
  return bench.Build<CombiMasterFXLayer>(bench.Root());
}

TEST_F(FxPagesTest, WideInsertPageInBothModes) {
  for (const ModeRow& m : kModes) {
    SCOPED_TRACE(m.kind);
    CombiMultiInsertFXLayerBase* page = BuildInsert(bench, m.kind);
    ASSERT_NE(page, nullptr);
    CPvlControl* graph = bench.Control(page, m.graphId);
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(bench.At(graph, 59, 27));
    EXPECT_EQ(graph->GetBounds().right - graph->GetBounds().left, 695);
    EXPECT_TRUE(bench.At(bench.Control(page, m.ifx2On), 414 + 36, 45 + 2));
    EXPECT_NE(bench.Control(page, m.ifx2On + 1 + 0x17F00), nullptr);  // IFX3's label
    CTabControl* tabs = page->GetSubTabControl();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetPageCount(), 7);
    EXPECT_NE(dynamic_cast<CCombiTrackRoutingPageLayer*>(tabs->GetPage(0)), nullptr);
    char graphKey[16];
    std::snprintf(graphKey, sizeof graphKey, "%x/0", static_cast<unsigned>(m.graphId));
    for (const std::string& pair : bench.Overlaps(page)) EXPECT_NE(pair.find(graphKey), std::string::npos) << pair;

    // IFX2's type marks IFX2 and IFX3; a new sound all five.
    SettleEffects(page, 0, 5);
    bench.Set(m.kind, m.ifx1Type + 1, 4);
    EXPECT_EQ(Pending(page, 0, 5), "01100");
    SettleEffects(page, 0, 5);
    page->OnCurrentSoundChanged(bench.Root(), SoundDesignation{0, 2});
    EXPECT_EQ(Pending(page, 0, 5), "11111");
  }
}

TEST_F(FxPagesTest, MasterPageOverlayAndEmptiedMfx2InAllModes) {
  struct Page {
    ZuSynthLayer* layer;
    EffectEditLayer* mfx2;
    CTabControl* tabs;
    int kind, mfx1Type, chain, direction;
  };
  std::vector<Page> pages;
  auto* prog = bench.Build<ProgMasterFXLayer>(bench.Root());
  ASSERT_NE(prog, nullptr);
  pages.push_back({prog, prog->GetEffectPage(6), prog->GetSubTabControl(), SK_PROGPLAY, 0x1300, 0x1306, 0x1307});
  for (const ModeRow& m : kModes) {
    CombiMultiMasterFXLayer* page = BuildMaster(bench, m.kind);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(bench.At(bench.Control(page, m.mfx1On), 138, 30));
    EXPECT_TRUE(bench.At(bench.Control(page, m.mfx2On), 138, 59));
    EXPECT_TRUE(bench.At(bench.Control(page, m.tfxOn), 483, 58));
    pages.push_back({page, page->GetEffectPage(6), page->GetSubTabControl(), m.kind, m.mfx1Type, m.chain, m.direction});
  }
  for (const Page& p : pages) {
    SCOPED_TRACE(p.kind);
    ASSERT_NE(p.mfx2, nullptr);
    ASSERT_NE(p.tabs, nullptr);
    bench.Set(p.kind, p.mfx1Type, 1);
    bench.Set(p.kind, p.chain, 1);
    bench.Set(p.kind, p.direction, 1);
    PictureContext chained;
    p.layer->PaintOverlay(&chained);
    ASSERT_EQ(chained.drawn.size(), 1u);
    EXPECT_EQ(chained.drawn[0].bmp, bench.Context().Bitmap("Image_MFX_Routing_MFX2ToMFX1"));
    EXPECT_EQ(chained.drawn[0].x, 91);

    // A double-size MFX1 takes the MFX2 slot: the line picture only, and an empty MFX2 page.
    p.tabs->SelectTab(2);
    bench.Set(p.kind, p.mfx1Type, 172);
    EXPECT_TRUE(p.layer->RepaintPending());
    bench.Tick(2);
    PictureContext doubled;
    p.layer->PaintOverlay(&doubled);
    ASSERT_EQ(doubled.drawn.size(), 1u);
    EXPECT_EQ(doubled.drawn[0].bmp, bench.Context().Bitmap("Image_MFX2_Line"));
    EXPECT_EQ(doubled.drawn[0].x, 49);
    EXPECT_EQ(doubled.drawn[0].y, 55);
    p.mfx2->Paint();
    std::vector<CPvlControl*> controls;
    p.mfx2->GetControls(controls);
    EXPECT_TRUE(controls.empty());
    p.layer->Hide(false);
  }
}

// The routing boxes' controls in every mode: each check box, type selector and level knob is bound
// to its own row in the page's kind and heard by the page; a type selector opens the effect
// picker; the rows' and knobs' names are heard by nobody.
TEST_F(FxPagesTest, RoutingBoxControlsAreBoundHeardAndPickEffects) {
  struct Page {
    ZuSynthLayer* layer;
    std::vector<int> selectors, others, labels;
  };
  std::vector<Page> pages;
  for (FxMode mode : {FxMode::kProgram, FxMode::kCombination, FxMode::kMulti}) {
    const InsertFxTable& t = InsertFxIds(mode);
    ZuSynthLayer* insert = mode == FxMode::kProgram
                               ? static_cast<ZuSynthLayer*>(bench.Build<ProgInsertFXLayer>(bench.Root(), true))
                               : BuildInsert(bench, FxSectionKind(mode));
    ZuSynthLayer* master = mode == FxMode::kProgram
                               ? static_cast<ZuSynthLayer*>(bench.Build<ProgMasterFXLayer>(bench.Root()))
                               : BuildMaster(bench, FxSectionKind(mode));
    ASSERT_NE(insert, nullptr);
    ASSERT_NE(master, nullptr);
    Page in{insert, {}, {}, {}};
    for (int n = 0; n < 5; ++n) {
      in.selectors.push_back(t.typeId + n);
      in.others.push_back(t.onOffId + n);
      in.labels.push_back(LabelIdOf(t.onOffId + n));
    }
    auto id = [mode](int index) { return MasterRoutingParamId(mode, index); };
    pages.push_back(in);
    pages.push_back({master, {id(0), id(1), id(2)}, {id(3), id(4), id(5), id(6), id(7), id(8)}, {id(11), id(12)}});
  }
  for (const Page& p : pages) {
    const int kind = p.layer->GetSectionKind();
    SCOPED_TRACE(kind);
    std::vector<int> bound = p.selectors;
    bound.insert(bound.end(), p.others.begin(), p.others.end());
    for (int id : bound) {
      CPvlControl* control = bench.Control(p.layer, id);
      ASSERT_NE(control, nullptr) << std::hex << id;
      EXPECT_EQ(control->GetOwner(), p.layer) << std::hex << id;
      const ParamBinding binding = p.layer->FindBindingOf(control);
      EXPECT_EQ(binding.paramId, id) << std::hex << id;
      EXPECT_EQ(binding.section, p.layer->GetSection(kind, id)) << std::hex << id;
    }
    for (int id : p.selectors) {
      auto* selector = dynamic_cast<ZuSelectorBase*>(bench.Control(p.layer, id));
      ASSERT_NE(selector, nullptr) << std::hex << id;
      EXPECT_EQ(selector->GetKind(), 2) << std::hex << id;  // the effect picker
    }
    for (int id : p.labels) {
      CPvlControl* label = bench.Control(p.layer, id);
      ASSERT_NE(label, nullptr) << std::hex << id;
      EXPECT_EQ(label->GetOwner(), nullptr) << std::hex << id;
    }
    p.layer->Hide(false);
  }
}

TEST_F(FxPagesTest, RoutingPageGreysDKitAtTheNextMenuOfANonDrumTimbre) {
  // A drum program and a single one from the default memory.
  const auto [drum, single] = FirstDrumAndSingleProgram(bench);
  ASSERT_GE(drum, 0);
  ASSERT_GE(single, 0);
  ZuDropdownList::SetMenuTracker(TrackMenu);
  for (const ModeRow& m : kModes) {
    SCOPED_TRACE(m.kind);
    CombiMultiInsertFXLayerBase* page = BuildInsert(bench, m.kind);
    ASSERT_NE(page, nullptr);
    auto* routing = dynamic_cast<CCombiTrackRoutingPageLayer*>(page->GetSubTabControl()->GetPage(0));
    ASSERT_NE(routing, nullptr);
    page->GetSubTabControl()->SelectTab(0);
    bench.Tick();
    auto* list = dynamic_cast<ZuDropdownList*>(routing->FindControl(m.timbre1 | 0x39, 0));
    ASSERT_NE(list, nullptr);
    // The editor ticks every visible layer, the shown sub-page too.
    bench.Set(m.kind, m.timbre1, drum);
    routing->Tick(16);
    EXPECT_EQ(routing->DrumFlags()[0], 1);
    g_menu = MenuSeen{};
    list->OnLButtonDown(nullptr, 2, 2, 0);  // a press opens the menu
    ASSERT_EQ(g_menu.calls, 1);
    EXPECT_EQ(g_menu.firstText, "DKit");
    EXPECT_EQ(g_menu.firstState & MF_GRAYED, 0u);

    // The timbre's program turns into a single program: the same list greys "DKit".
    bench.Set(m.kind, m.timbre1, single);
    routing->Tick(16);
    EXPECT_EQ(routing->DrumFlags()[0], 0);
    EXPECT_EQ(routing->FindControl(m.timbre1 | 0x39, 0), list);
    g_menu = MenuSeen{};
    list->OnLButtonDown(nullptr, 2, 2, 0);  // a press opens the menu
    ASSERT_EQ(g_menu.calls, 1);
    EXPECT_NE(g_menu.firstState & MF_GRAYED, 0u);
    page->Hide(false);
  }
  ZuDropdownList::SetMenuTracker(nullptr);
}

// The routing graph of the Program and Combination IFX pages as the user changes the chain on the
// IFX setup sub-page: the effect rows inside the routing box stay drawn, a chain ends at the
// insert its "Chain To" names, that insert's bus shows as its own label, and each "Chain To" list
// offers only the inserts after its own.
TEST_F(FxPagesTest, RoutingGraphFollowsTheChainAndKeepsItsEffectRows) {
  ZuDropdownList::SetMenuTracker(PickFromMenu);
  for (FxMode mode : {FxMode::kProgram, FxMode::kCombination}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const InsertFxTable& t = InsertFxIds(mode);
    const int kind = FxSectionKind(mode);
    const int rowX = mode == FxMode::kProgram ? 164 : 414;  // the effect rows' column
    ZuSynthLayer* page = mode == FxMode::kProgram
                             ? static_cast<ZuSynthLayer*>(bench.Build<ProgInsertFXLayer>(bench.Root(), true))
                             : BuildInsert(bench, kind);
    ASSERT_NE(page, nullptr);
    auto* graph = dynamic_cast<CWyCtrlFxRoutingGraph*>(bench.Control(page, t.graphId));
    ASSERT_NE(graph, nullptr);
    CTabControl* tabs = dynamic_cast<EditTabPageLayerBase*>(page)->GetSubTabControl();
    ASSERT_NE(tabs, nullptr);
    tabs->SelectTab(1);
    auto* setup = dynamic_cast<CTabPageLayer*>(tabs->GetPage(1));
    ASSERT_NE(setup, nullptr);
    // The program (or timbres 1 and 2) feed IFX1 (and IFX2); no insert chained, IFX1's chain set
    // to IFX5; every insert's bus to L/R but IFX5's, "Off".
    if (mode == FxMode::kProgram) {
      bench.Set(SK_PROGEDIT, ids::ProgOSC::kOscMode, 0);
      bench.Set(kind, ids::ProgPlay::kUseDrumKitBusSetting, 0);
      bench.Set(kind, ids::ProgPlay::kProgramBusSelect, 1);  // IFX1
      bench.Set(kind, ids::ProgPlay::kDrumTrackBus, 1);      // L/R
    } else {
      for (int timbre = 0; timbre < 16; ++timbre)
        bench.Set(kind, TimbreSectionBase(mode, timbre) | ids::CombiTimbre::kBusSelect, timbre < 2 ? 2 + timbre : 1);
    }
    for (int n = 0; n < 4; ++n) bench.Set(kind, t.chainId + n, 0);
    bench.Set(kind, t.chainToId, 5);
    for (int n = 0; n < 5; ++n) bench.Set(kind, t.busId + n, n == 4 ? 1 : 0);
    for (int n = 0; n < 5; ++n) bench.Set(kind, t.typeId + n, 1);
    bench.Tick(2);
    setup->Tick(PageBench::kTickMs);
    const std::vector<uint32_t> rows = Pixels(page, rowX, 27, 200, 18 * 5);

    // A press on IFX1's "Chain": the chain runs to IFX5 and ends in IFX5's "Off" label.
    PressOnSubPage(bench, setup, setup->FindControl(t.chainId, 0));
    ASSERT_EQ(bench.Get(kind, t.chainId), 1);
    bench.Tick(2);
    EXPECT_EQ(graph->Model().ChainWalk(0), (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(graph->Model().Word(4, pvlgraph::FxRoutingModel::kBus), 7) << "the \"Off\" frame";
    EXPECT_EQ(graph->Model().Word(0, pvlgraph::FxRoutingModel::kBus), 0) << "the \"L/R\" frame";
    EXPECT_TRUE(Pixels(page, rowX, 27, 200, 18 * 5) == rows) << "the effect rows stay drawn";

    // "Chain To" IFX2, chosen from its list: the chain ends at IFX2.
    g_pick = 1;
    PressOnSubPage(bench, setup, setup->FindControl(t.chainToId, 0));
    EXPECT_EQ(g_items, (std::vector<std::string>{"IFX2", "IFX3", "IFX4", "IFX5"}));
    ASSERT_EQ(bench.Get(kind, t.chainToId), 2);
    bench.Tick(2);
    EXPECT_EQ(graph->Model().ChainWalk(0), (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(Pixels(page, rowX, 27, 200, 18 * 5) == rows) << "the effect rows stay drawn";
    // IFX3's list offers IFX4 and IFX5 only.
    g_pick = 0;
    PressOnSubPage(bench, setup, setup->FindControl(t.chainToId + 2, 0));
    EXPECT_EQ(g_items, (std::vector<std::string>{"IFX4", "IFX5"}));

    // Nothing is drawn over the effect rows' column; the chain ends in IFX2's label, and the heads
    // of a row that several chains reach (IFX2 in a Combination) stay clear of it.
    RoutingContext drawn;
    graph->Draw(&drawn);
    const int middleLeft = rowX, middleRight = rowX + 200;
    for (const RoutingContext::Line& l : drawn.lines) {
      const float left = std::min(l.x0, l.x1), right = std::max(l.x0, l.x1);
      EXPECT_FALSE(right >= middleLeft && left < middleRight) << "a line from x " << left << " to " << right;
    }
    CPvlBmp* bus = bench.Context().Bitmap("FxBusSelect");
    const RoutingContext::Drawn* label = nullptr;
    for (const RoutingContext::Drawn& d : drawn.drawn) {
      EXPECT_FALSE(d.x + d.w > middleLeft && d.x < middleRight && d.y < 27 + 18 * 5) << "a picture at x " << d.x;
      if (d.bmp == bus) label = &d;
    }
    ASSERT_NE(label, nullptr);
    const CPvlBmp* arrows[] = {bench.Context().Bitmap("FxArrowB"), bench.Context().Bitmap("FxArrowDr"),
                               bench.Context().Bitmap("FxArrowE")};
    for (const RoutingContext::Drawn& d : drawn.drawn) {
      if (std::find(std::begin(arrows), std::end(arrows), d.bmp) == std::end(arrows)) continue;
      if (d.y + d.h <= label->y || d.y >= label->y + label->h) continue;
      EXPECT_FALSE(d.x + d.w > label->x && d.x < label->x + label->w) << "an arrow over the label at x " << d.x;
    }
    page->Hide(false);
  }
  ZuDropdownList::SetMenuTracker(nullptr);
}

// Not a check: scripts/layout-shots runs it to save the effect page of every effect type as a
// picture for a person to look at (effect_NNN.png), into the folder TESKA_LAYOUT_SHOTS names (the
// working folder without it).
TEST_F(FxPagesTest, DISABLED_SaveEveryEffectType) {
  const char* folder = std::getenv("TESKA_LAYOUT_SHOTS");
  const std::string prefix = folder != nullptr && folder[0] != '\0' ? std::string(folder) + "/" : std::string();
  auto* page = bench.Build<ProgInsertFXLayer>(bench.Root(), true);
  ASSERT_NE(page, nullptr);
  EffectEditLayer* effect = page->GetEffectPage(0);
  ASSERT_NE(effect, nullptr);
  ISoundSection* program = bench.Root()->GetSoundSection(SK_PROGPLAY);
  ASSERT_NE(program, nullptr);
  for (int type = 0; type < kEffectTypeCount; ++type) {
    program->SetValue(ids::ProgPlay::kIfx1Type, type);
    bench.Tick();
    effect->Show(false);
    effect->Paint();
    ASSERT_NE(effect->GetBuffer(), nullptr);
    char name[32];
    std::snprintf(name, sizeof name, "effect_%03d.png", type);
    EXPECT_TRUE(guitest::SavePng(*effect->GetBuffer()->GetBuffer(), prefix + name));
  }
}

}  // namespace
}  // namespace N58237
