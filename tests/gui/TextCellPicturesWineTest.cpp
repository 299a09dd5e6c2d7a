// Where a text lies just above something else, the page shows its own picture there: its
// background, its boxes and what the page paints over them. A text paints its font's whole cell,
// so a text row shorter than that cell paints a block of its strip as tall as the font: under the
// Combination and Multi Common pages' "Latch" check box, beside the Program Basic page's zone bars
// and over the routing lines under the master effect pages' knob names. On the page bench, each
// page shown as the main window shows it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/frame/ControlContainer.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "gui/pages/CombiMasterFXLayer.h"
#include "gui/pages/CombiMultiCommonLayer.h"
#include "gui/pages/MultiMasterFXLayer.h"
#include "gui/pages/ProgBasicLayer.h"
#include "gui/pages/ProgMasterFXLayer.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/PageBench.h"

namespace N58237 {
namespace {

struct Spot {
  int x, y, w, h;
  std::string what;
};

// The page's picture without its controls, drawn as the page draws it: the background, every shown
// box's picture, then the page's overlay.
void DrawPagePicture(ZuSynthLayer* page, CPvlOffscreenContext* out) {
  out->ClearRect(0, 0, page->GetWidth(), page->GetHeight());
  if (page->GetBackground() != nullptr)
    out->DrawBmp(0, 0, page->GetWidth(), page->GetHeight(), page->GetBackground(), 0, 0);
  for (const ZuControlContainer* box : page->OwnedContainers()) {
    if (box->visible && box->background != nullptr)
      out->DrawBmp(box->x, box->y, box->width, box->height, box->background, 0, 0);
  }
  page->PaintOverlay(out);
}

// The largest difference of one colour channel between two pixels.
int ChannelDistance(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
  return most;
}

// The page shown as the main window shows a selected page (a whole repaint at the next tick): every
// pixel of the spots matches the page's own picture within a small tolerance (the text strips
// differ from the boxes by 8 or more in each channel).
void ExpectPagePictureAt(PageBench& bench, ZuSynthLayer* page, const std::vector<Spot>& spots) {
  ASSERT_NE(page, nullptr);
  page->SetRepaint(true);
  bench.Tick();
  CPvlOffscreenContext picture(page->GetWidth(), page->GetHeight());
  ASSERT_NE(picture.GetBuffer(), nullptr);
  DrawPagePicture(page, &picture);
  constexpr int kTolerance = 3;
  for (const Spot& spot : spots) {
    int worst = 0, wrong = 0;
    for (int y = spot.y; y < spot.y + spot.h; ++y) {
      for (int x = spot.x; x < spot.x + spot.w; ++x) {
        const int d =
            ChannelDistance(guitest::BufferPixel(page->GetBuffer(), x, y), guitest::BufferPixel(&picture, x, y));
        worst = std::max(worst, d);
        if (d > kTolerance) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << spot.what << " at (" << spot.x << ", " << spot.y << ") " << spot.w << " x " << spot.h << ": "
                        << wrong << " pixels differ from the page's picture, by up to " << worst;
  }
}

TEST(TextCellPictures, CommonPagesShowTheirPictureUnderTheLatchBox) {
  PageBench bench;
  // The check box lies at (505, 48), 11 x 11, on the trigger box; a font's cell is up to 12 rows.
  const std::vector<Spot> underLatch = {{505, 59, 11, 10, "under the Latch check box"}};
  ExpectPagePictureAt(bench, bench.Build<CombiCommonLayer>(bench.Root()), underLatch);
  ExpectPagePictureAt(bench, bench.Build<MultiCommonLayer>(bench.Root()), underLatch);
}

TEST(TextCellPictures, ProgramBasicZoneRowsLeaveThePictureBesideTheirBars) {
  PageBench bench;
  // Each bar starts at (274, 33 + 13 r), 5 high, where its label's strip ends: above and below its
  // first 10 pixels, and under the last row down to the keyboard picture at y 97, lies the box.
  std::vector<Spot> spots;
  for (int r = 0; r < 5; ++r) {
    spots.push_back({274, 30 + 13 * r, 10, 3, "above bar " + std::to_string(r)});
    spots.push_back({274, 38 + 13 * r, 10, r == 4 ? 7 : 5, "below bar " + std::to_string(r)});
  }
  ExpectPagePictureAt(bench, bench.Build<ProgBasicLayer>(bench.Synth()), spots);
}

TEST(TextCellPictures, MasterEffectKnobNamesLeaveTheRoutingLinesUnderThem) {
  // The level knobs' boxes, 48 wide: the name's row ends at the knob (6 px in, 36 wide, 13 down);
  // the row beside the knob's top shows the box and the routing picture over it.
  std::vector<Spot> spots;
  for (const auto& [x, y] : {std::pair{323, 74}, std::pair{374, 74}, std::pair{668, 38}}) {
    spots.push_back({x, y + 13, 6, 1, "left of the knob at " + std::to_string(x)});
    spots.push_back({x + 42, y + 13, 6, 1, "right of the knob at " + std::to_string(x)});
  }
  const std::vector<std::pair<const char*, std::function<ZuSynthLayer*(PageBench&)>>> pages = {
      {"Program", [](PageBench& b) -> ZuSynthLayer* { return b.Build<ProgMasterFXLayer>(b.Root()); }},
      {"Combination", [](PageBench& b) -> ZuSynthLayer* { return b.Build<CombiMasterFXLayer>(b.Root()); }},
      {"Multi", [](PageBench& b) -> ZuSynthLayer* { return b.Build<MultiMasterFXLayer>(b.Root()); }},
  };
  PageBench bench;
  for (const auto& [mode, build] : pages) {
    SCOPED_TRACE(mode);
    ExpectPagePictureAt(bench, build(bench), spots);
  }
}

}  // namespace
}  // namespace N58237
