// Which control a fixed caption of a layout page names: the rule on small rows, then on the AMS
// mixer pages, whose captions must go with the rows a mixer type hides.
#include "gui/frame/LayoutBuildCaptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gui/frame/LayoutDatabase.h"

namespace N58237 {
namespace {

constexpr int kLabel = kLayoutGroupLabel;

TEST(LayoutCaptions, AFixedCaptionNamesTheControlJustRightOfIt) {
  struct Case {
    const char* what;
    LayoutRecord caption;
    LayoutRecord next;
    bool tied;
  };
  const Case cases[] = {
      {"caption, gap 4",
       {"text", "Amount", "FontGeneva10", kLabel, -1, 10, 20, 76, 13, 0, nullptr},
       {"valuebar", "", "", 1124, 0x102, 90, 20, 96, 13, 0, nullptr},
       true},
      {"gap 8",
       {"text", "Amount", "FontGeneva10", kLabel, -1, 10, 20, 72, 13, 0, nullptr},
       {"valuebar", "", "", 1124, 0x102, 90, 20, 96, 13, 0, nullptr},
       true},
      {"gap 9",
       {"text", "Amount", "FontGeneva10", kLabel, -1, 10, 20, 71, 13, 0, nullptr},
       {"valuebar", "", "", 1124, 0x102, 90, 20, 96, 13, 0, nullptr},
       false},
      {"another line",
       {"text", "Keys", "FontHelvB11", kLabel, -1, 10, 20, 76, 13, 0, nullptr},
       {"edittext", "", "", 1125, 0x102, 90, 38, 48, 13, 0, nullptr},
       false},
      {"control on the left",
       {"text", "On", "FontGeneva10", kLabel, -1, 100, 20, 40, 13, 0, nullptr},
       {"checkbox", "", "", 1123, 0x102, 90, 20, 0, 0, 0, nullptr},
       false},
      {"a label of its own",
       {"text", "Amount", "FontGeneva10", kLabel, 0x102 + kLayoutLabelOffset, 10, 20, 76, 13, 0, nullptr},
       {"valuebar", "", "", 1124, 0x102, 90, 20, 96, 13, 0, nullptr},
       false},
      {"a heading",
       {"text", "Mixer", "FontArialB12", kLayoutGroupHeading, -1, 10, 20, 76, 13, 0, nullptr},
       {"valuebar", "", "", 1124, 0x102, 90, 20, 96, 13, 0, nullptr},
       false},
      {"a picture without id",
       {"text", "Amount", "FontGeneva10", kLabel, -1, 10, 20, 76, 13, 0, nullptr},
       {"bmp", "", "Container_Base", 1126, -1, 90, 20, 96, 13, 0, nullptr},
       false},
      {"two texts",
       {"text", "Amount", "FontGeneva10", kLabel, -1, 10, 20, 76, 13, 0, nullptr},
       {"text", "", "FontGeneva10", kLabel, 0x1017F00, 90, 20, 96, 13, 0, nullptr},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LayoutRecord rows[] = {c.caption, c.next};
    const LayoutRecord page{"Layer", "", "", 1025, -1, 0, 0, 559, 230, 2, rows};
    EXPECT_EQ(CaptionedRowOf(page, 0), c.tied ? 1 : -1);
    EXPECT_EQ(CaptionedRowOf(page, 1), -1);  // the last row has nothing on its right
  }
  const LayoutRecord page{"Layer", "", "", 1025, -1, 0, 0, 559, 230, 0, nullptr};
  EXPECT_EQ(CaptionedRowOf(page, 0), -1);
  EXPECT_EQ(CaptionedRowOf(page, -1), -1);
}

// On the mixer pages every text beside a control is either the control's label or a caption tied
// to it, so nothing is left standing when a mixer type hides the control.
TEST(LayoutCaptions, EveryMixerControlCarriesItsLabelOrCaption) {
  for (int pageId : {1063, 1064}) {
    SCOPED_TRACE(pageId);
    const LayoutRecord* page = FindLayoutLayer(pageId);
    ASSERT_NE(page, nullptr);
    int tied = 0;
    for (int i = 0; i < page->childCount; ++i) {
      const LayoutRecord& row = page->children[i];
      if (std::strcmp(row.kind, "text") != 0 || row.paramId != -1 || row.group != kLabel) continue;
      const int target = CaptionedRowOf(*page, i);
      ASSERT_NE(target, -1) << row.caption;
      const int offset = page->children[target].paramId & 0xFF;
      const std::string caption = row.caption;
      EXPECT_TRUE(caption == "Type" || caption == "Source A") << caption;
      EXPECT_EQ(offset, caption == "Type" ? 0x00 : 0x01) << caption;
      ++tied;
    }
    EXPECT_EQ(tied, 4);  // "Type" and "Source A" of each mixer
  }
}

}  // namespace
}  // namespace N58237
