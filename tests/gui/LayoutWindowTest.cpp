// Every layout page present, built in a hidden window on a model root: one control per row, each
// control row bound in its section, label and picture rows not, the graph rows with their
// binders' ids; a check box bound on a play-kind page shows its value at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/controls/Selectors.h"
#include "gui/frame/LayoutBuild.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlControl.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/Section.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/LayoutCheck.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OfflineRoot.h"

namespace N58237 {
namespace {

class Page : public EditTabPageLayerBase {
 public:
  using EditTabPageLayerBase::EditTabPageLayerBase;
};

// Records the binders asked for (graph id and the first parameter id) and makes none.
class RecordingBinderMaker : public ILayoutGraphBinderMaker {
 public:
  ZuKeyTrackGraphBinder* MakeKeyTrack(ZuSynthLayer*, CPvlControl* graph, const KeyTrackBinderIds& ids) override {
    return Note(graph, ids.points[0]), nullptr;
  }
  ZuVelocityZoneGraphBinder* MakeVelocityZone(ZuSynthLayer*, CPvlControl* graph,
                                              const VelocityZoneBinderIds& ids) override {
    return Note(graph, ids.zones[0]), nullptr;
  }
  ZuOscImageBinder* MakeOscImage(ZuSynthLayer*, CPvlControl* graph, int paramId, int) override {
    return Note(graph, paramId), nullptr;
  }
  ZuArpPatternBinder* MakeArpPattern(ZuSynthLayer*, CPvlControl* graph, int paramId) override {
    return Note(graph, paramId), nullptr;
  }
  ZuArpAssignBinder* MakeArpAssign(ZuSynthLayer*, CPvlControl* graph, const std::array<int, 16>& ids) override {
    return Note(graph, ids[0]), nullptr;
  }
  void Note(CPvlControl* graph, int first) { made.push_back({graph->GetBindingId(), first}); }
  std::vector<std::array<int, 2>> made;
};

class LayoutWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.reset(CreateOfflineRoot(&dispatch));
    ASSERT_NE(root, nullptr);
    dispatch.PumpAll();
    window.SetEditorContext(&context);  // as the editor hands its context to its window
    ASSERT_TRUE(window.Create("layouts", 0, 0, 820, 600, CPvlWindow::kCaption, nullptr, nullptr));
  }
  void TearDown() override {
    window.Destroy();
    root.reset();
  }
  std::unique_ptr<Page> Build(const LayoutRecord& page, int kind, const char* background) {
    auto layer = std::make_unique<Page>(root.get(), kind);
    EXPECT_TRUE(layer->BuildFromLayout(&page, &window, background, &maker));
    return layer;
  }
  void Close(Page* page) {
    window.RemoveLayer(page, false);
    page->Destroy();
  }

  CManualDispatch dispatch;
  std::unique_ptr<CRemoteSynthImpl> root;
  CEditorContext context;  // the skin caches, held while the fixture lives
  guitest::RecordingWindow window;
  RecordingBinderMaker maker;
};

TEST_F(LayoutWindowTest, EveryPageBuildsOneBoundControlPerRow) {
  const PageLayoutTable& table = LayoutPages();
  for (int p = 0; p < table.count; ++p) {
    const LayoutRecord& page = table.pages[p];
    const LayoutPageInfo* info = FindLayoutPageInfo(page.group);
    ASSERT_NE(info, nullptr);
    maker.made.clear();
    std::unique_ptr<Page> layer = Build(page, info->sectionKind, info->background);
    EXPECT_EQ(layer->GetControlCount(), page.childCount) << "page " << page.group;
    int graphs = 0;
    for (int i = 0; i < page.childCount; ++i) {
      const LayoutRecord& row = page.children[i];
      const int code = GetLayoutControlKind(row);
      if (row.paramId == -1) continue;
      CPvlControl* control = layer->FindControl(row.paramId, 0);
      if (control == nullptr) {
        ADD_FAILURE() << LayoutRowSourceFile(&row) << ":" << LayoutRowSourceLine(&row) << " "
                      << LayoutRowSourceUses(&row) << ": " << row.kind << " made no control";
        continue;
      }
      const ParamBinding binding = layer->FindBindingOf(control);
      if (code == kLayoutText || code == kLayoutBmp || IsLayoutGraphKind(code)) {
        EXPECT_EQ(binding.section, nullptr) << LayoutRowSourceFile(&row) << ":" << LayoutRowSourceLine(&row);
        graphs += IsLayoutGraphKind(code) ? 1 : 0;
      } else {
        EXPECT_NE(binding.section, nullptr) << LayoutRowSourceFile(&row) << ":" << LayoutRowSourceLine(&row);
        EXPECT_EQ(binding.paramId, row.paramId);
      }
    }
    EXPECT_EQ(static_cast<int>(maker.made.size()), graphs) << "page " << page.group;
    Close(layer.get());
  }
}

// The layout validator checks each row at the place its control takes: what it reckons for every
// row is what the factory builds (an edit field by the frame it draws).
TEST_F(LayoutWindowTest, EveryRowTakesThePlaceTheValidatorGivesIt) {
  const LayoutManifest manifest = ReadLayoutManifest(TESKA_SOURCE_DIR);
  ASSERT_FALSE(manifest.selectorSkins.empty());
  const PageLayoutTable& table = LayoutPages();
  int checked = 0;
  for (int p = 0; p < table.count; ++p) {
    const LayoutRecord& page = table.pages[p];
    const LayoutPageInfo* info = FindLayoutPageInfo(page.group);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<Page> layer = Build(page, info->sectionKind, info->background);
    ASSERT_EQ(layer->GetControlCount(), page.childCount) << "page " << page.group;
    for (int i = 0; i < page.childCount; ++i) {
      const LayoutRecord& row = page.children[i];
      const int code = GetLayoutControlKind(row);
      // A label's box is not what it shows; the pattern graphs take their size when bound.
      if (code == kLayoutText || code == kLayoutArpPtSw || code == kLayoutArpAssign) continue;
      const CPvlControl* control = layer->GetControl(i);
      PvlRect r = control->GetBounds();
      const PvlRect& frame = control->GetFrameBounds();
      if (frame.right > frame.left) r = frame;
      const LayoutRowRect want = LayoutRowExtent(row, manifest);
      EXPECT_TRUE(r.left == want.x && r.top == want.y && r.Width() == want.w && r.Height() == want.h)
          << LayoutRowSourceFile(&row) << ":" << LayoutRowSourceLine(&row) << " " << row.kind << ": built at " << r.left
          << "," << r.top << " " << r.Width() << " x " << r.Height() << ", reckoned at " << want.x << "," << want.y
          << " " << want.w << " x " << want.h;
      ++checked;
    }
    Close(layer.get());
  }
  EXPECT_GT(checked, 3000);
}

TEST_F(LayoutWindowTest, Page1025HasItsOscillatorPictureBinders) {
  const LayoutRecord* page = FindLayoutLayer(1025);
  ASSERT_NE(page, nullptr);
  std::unique_ptr<Page> layer = Build(*page, SK_PROGPLAY, "");
  // Built on the default sub-page picture: the page takes its size.
  CPvlBmp* background = context.Bitmap("Background_SubTab");
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(layer->GetBackground(), background);
  EXPECT_EQ(maker.made, (std::vector<std::array<int, 2>>{{0x12700, 24}, {0x12701, 25}}));
  Close(layer.get());
}

TEST_F(LayoutWindowTest, CheckBoxOnAPlayKindPageShowsItsValueAtOnce) {
  ISection* section = ResolveSectionKind(root.get(), SK_PROGPLAY, 0x8);
  ASSERT_NE(section, nullptr);
  for (int value : {1, 0}) {
    section->SetValue(0x8, value);
    const LayoutRecord rows[] = {
        {"bmp", "", "Container_Horizontal_Sub4", 1126, -1, 10, 4, 585, 0, 0, nullptr},
        {"checkbox", "", "", 1123, 0x8, 20, 30, 0, 0, 0, nullptr},
        {"popupmenu", "", "", 1122, 0x6, 40, 30, 30, 13, 0, nullptr},  // too narrow: nothing
        {"exctrlsel", "", "", 1122, 0x7, 80, 30, 40, 13, 0, nullptr},  // never a control
        {"paramselM", "", "", 1041, 0x0600, 140, 30, 96, 13, 0, nullptr},
        {"paramselM", "", "", 1122, 0x18, 140, 50, 96, 13, 0, nullptr},
    };
    const LayoutRecord page{"Layer", "", "", 1025, -1, 0, 0, 559, 230, 6, rows};
    std::unique_ptr<Page> layer = Build(page, SK_PROGPLAY, "");
    EXPECT_EQ(layer->GetControlCount(), 4);
    // Selectors keep the kind they were bound with: their click opens the browser for it.
    auto* editKind = dynamic_cast<ZuSelectorBase*>(layer->FindControl(0x0600, 0));
    auto* pageKind = dynamic_cast<ZuSelectorBase*>(layer->FindControl(0x18, 0));
    ASSERT_TRUE(editKind != nullptr && pageKind != nullptr);
    EXPECT_EQ(editKind->GetSectionKind(), SK_PROGEDIT);
    EXPECT_EQ(pageKind->GetSectionKind(), SK_PROGPLAY);
    CPvlControl* box = layer->FindControl(0x8, 0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), value);
    EXPECT_EQ(layer->FindBindingOf(box).section, section);
    Close(layer.get());
  }
}

// The page as the window shows it. A control without a picture of its own (most labels) clears
// its cell in the page's buffer, and the window shows the layers beneath through it; alone, the
// page is laid over its own picture instead, so that the cell is not left transparent.
void Compose(Page* layer, CPvlOffscreenContext* canvas) {
  const int w = layer->GetWidth(), h = layer->GetHeight();
  if (CPvlBmp* back = layer->GetBackground()) canvas->DrawBmp(0, 0, w, h, back, 0, 0);
  layer->GetBuffer()->BlitTo(canvas, 0, 0, w, h, 0, 0);
}

// Not a check: scripts/layout-shots runs it to save every page as a picture for a person to look
// at, into the folder TESKA_LAYOUT_SHOTS names (the working folder without it).
TEST_F(LayoutWindowTest, DISABLED_SaveEveryPage) {
  const char* folder = std::getenv("TESKA_LAYOUT_SHOTS");
  const std::string prefix = folder != nullptr && folder[0] != '\0' ? std::string(folder) + "/" : std::string();
  const PageLayoutTable& table = LayoutPages();
  for (int p = 0; p < table.count; ++p) {
    const LayoutRecord& page = table.pages[p];
    const LayoutPageInfo* info = FindLayoutPageInfo(page.group);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<Page> layer = Build(page, info->sectionKind, info->background);
    layer->Show(false);
    layer->Paint();
    ASSERT_NE(layer->GetBuffer(), nullptr);
    CPvlOffscreenContext canvas(layer->GetWidth(), layer->GetHeight());
    Compose(layer.get(), &canvas);
    ASSERT_NE(canvas.GetBuffer(), nullptr);
    EXPECT_TRUE(guitest::SavePng(*canvas.GetBuffer(), prefix + "page_" + std::to_string(page.group) + ".png"));
    Close(layer.get());
  }
}

}  // namespace
}  // namespace N58237
