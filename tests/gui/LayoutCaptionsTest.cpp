// Which control a caption of a layout page names: the rule on small pages of two rows, then on the
// AMS mixer pages, whose captions must go with the rows a mixer type hides.
#include "gui/frame/LayoutBuildCaptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gui/frame/LayoutDatabase.h"

namespace N58237 {
namespace {

constexpr int kLabel = kLayoutGroupLabel;

TEST(LayoutCaptions, ACaptionNamesTheControlBesideUnderOrBeforeIt) {
  struct Case {
    const char* what;
    LayoutRecord first;
    LayoutRecord second;
    int namedByFirst;  // the row the first row names, -1 none
    int namedBySecond;
  };
  const LayoutRecord bar{"valuebar", "", "", 1124, 0x102, 90, 20, 96, 13, 0, nullptr};
  const Case cases[] = {
      {"caption, gap 4", {"text", "Amount", "FontGeneva10", kLabel, -1, 10, 20, 76, 13, 0, nullptr}, bar, 1, -1},
      {"a grid's row caption, gap 24",
       {"text", "Amount", "FontGeneva10", kLabel, -1, 10, 20, 56, 13, 0, nullptr},
       bar,
       1,
       -1},
      {"gap 25", {"text", "Amount", "FontGeneva10", kLabel, -1, 10, 20, 55, 13, 0, nullptr}, bar, -1, -1},
      {"a check box's centre on the caption's line",
       {"text", "On", "FontGeneva10", kLabel, -1, 10, 20, 76, 13, 0, nullptr},
       {"checkbox", "", "", 1123, 0x102, 90, 21, 0, 0, 0, nullptr},
       1,
       -1},
      {"another line",
       {"text", "Keys", "FontGeneva10", kLabel, -1, 10, 20, 76, 13, 0, nullptr},
       {"edittext", "", "", 1125, 0x102, 90, 38, 48, 13, 0, nullptr},
       -1,
       -1},
      {"a check box 4 before its caption",
       {"checkbox", "", "", 1123, 0x102, 10, 20, 0, 0, 0, nullptr},
       {"text", "On", "FontGeneva10", kLabel, -1, 25, 20, 40, 13, 0, nullptr},
       -1,
       0},
      {"a check box 11 before",
       {"checkbox", "", "", 1123, 0x102, 10, 20, 0, 0, 0, nullptr},
       {"text", "On", "FontGeneva10", kLabel, -1, 32, 20, 40, 13, 0, nullptr},
       -1,
       -1},
      {"a column caption over its knob",
       {"text", "Low Gain", "FontGeneva10", kLabel, -1, 15, 56, 60, 13, 0, nullptr},
       {"knob", "", "", 1124, 0x102, 25, 72, 0, 0, 0, nullptr},
       1,
       -1},
      {"a label names its control by id",
       {"text", "Amount", "FontGeneva10", kLabel, 0x102 + kLayoutLabelOffset, 300, 200, 76, 13, 0, nullptr},
       bar,
       1,
       -1},
      {"a heading",
       {"text", "Mixer", "FontArialB12", kLayoutGroupHeading, -1, 10, 20, 76, 13, 0, nullptr},
       bar,
       -1,
       -1},
      {"a column title in the sub-heading face",
       {"text", "Keys", "FontHelvB11", kLabel, -1, 10, 20, 76, 13, 0, nullptr},
       bar,
       -1,
       -1},
      {"a picture without id",
       {"text", "Amount", "FontGeneva10", kLabel, -1, 10, 20, 76, 13, 0, nullptr},
       {"bmp", "", "Container_Base", 1126, -1, 90, 20, 96, 13, 0, nullptr},
       -1,
       -1},
      {"two texts",
       {"text", "Amount", "FontGeneva10", kLabel, -1, 10, 20, 76, 13, 0, nullptr},
       {"text", "Value", "FontGeneva10", kLabel, 0x1017F00, 90, 20, 96, 13, 0, nullptr},
       -1,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LayoutRecord rows[] = {c.first, c.second};
    const LayoutRecord page{"Layer", "", "", 1025, -1, 0, 0, 559, 230, 2, rows};
    EXPECT_EQ(CaptionedRowOf(page, 0), c.namedByFirst);
    EXPECT_EQ(CaptionedRowOf(page, 1), c.namedBySecond);
  }
  // A text between a caption and the control on its line: the caption names nothing there.
  const LayoutRecord three[] = {{"text", "SW", "FontGeneva10", kLabel, -1, 10, 20, 20, 13, 0, nullptr},
                                {"text", "- ARP ON/OFF", "FontGeneva10", kLabel, -1, 32, 20, 60, 13, 0, nullptr},
                                {"paramsel", "", "", 1122, 0x102, 100, 20, 96, 13, 0, nullptr}};
  const LayoutRecord line{"Layer", "", "", 1025, -1, 0, 0, 559, 230, 3, three};
  EXPECT_EQ(CaptionedRowOf(line, 0), -1);
  EXPECT_EQ(CaptionedRowOf(line, 1), 2);
  const LayoutRecord empty{"Layer", "", "", 1025, -1, 0, 0, 559, 230, 0, nullptr};
  EXPECT_EQ(CaptionedRowOf(empty, 0), -1);
  EXPECT_EQ(CaptionedRowOf(line, -1), -1);
  EXPECT_EQ(CaptionedRowOf(line, 3), -1);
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
