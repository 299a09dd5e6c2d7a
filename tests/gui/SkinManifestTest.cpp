// The generated skin set against its contract: the pictures the editor names, their sizes and
// frame counts, and nothing else beside the nine glyph strips.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// One picture as the generated manifest lists it. height is that of the whole picture with its
// frames stacked, while width is that of a single frame, so a frame is height / frames high:
// Tab_Prog_EasyEdit, 168 wide with two frames of 33, is stored as height 66. Checks that speak of
// a frame's height have to divide or multiply by frames first.
struct ManifestRow {
  const char* name;
  int width, height, frames;
};
// The include sits inside the braces, so it has to expand to initialisers for this struct and
// nothing else. The array takes its length from the rows, which is what lets the first test
// compare std::size with a fixed total.
const ManifestRow kManifest[] = {
#include "AssetManifest.inc"
};

// These names seed the expected set of the first test. Adding or removing a strip moves the total
// of 299, which that test states twice: once for the expected names and once for the manifest
// rows.
const char* const kFontStrips[] = {"TextW4H9",           "FontGeneva9",          "FontGeneva9ForControls",
                                   "FontGeneva10",       "FontGeneva10ForLabel", "FontHelvB11",
                                   "FontHelvB11_Shadow", "FontArialB12",         "FontMiniMoji5"};

// Every picture named one by one by the editor's pages, controls and dialogs.
const char* const kSingleNames[] = {
    "Background_Base",
    "Background_BlueBrowser_Large",
    "Background_BlueBrowser_Small",
    "Background_EasyEdit",
    "Background_MainTab_Large",
    "Background_ParamBrowser",
    "Background_RedBrowser",
    "Background_SubTab",
    "Background_SubTab_Middle",
    "Background_SubTab_Small",
    "Container_Base",
    "Container_CombiPlay_FX",
    "Container_EQ_Timbre",
    "Container_Flavor",
    "Container_FlavorSel",
    "Container_FxKnob",
    "Container_FxSel",
    "Container_Graph_LFOwave",
    "Container_Graph_Large",
    "Container_Graph_Small",
    "Container_Graph_Unsigned_Large",
    "Container_HorizontalBar",
    "Container_Horizontal_1",
    "Container_Horizontal_Sub",
    "Container_Horizontal_Sub1",
    "Container_Horizontal_Sub4",
    "Container_KeyZone_Timbre",
    "Container_MasterFX_Routing",
    "Container_Plane_260X21",
    "Container_Plane_Horiz",
    "Container_Plane_Vert",
    "Container_ProgPlay_Overview_AEG",
    "Container_ProgPlay_Overview_ARP",
    "Container_ProgPlay_Overview_Basic",
    "Container_ProgPlay_Overview_EG",
    "Container_ProgPlay_Overview_FEG",
    "Container_ProgPlay_Overview_FLT",
    "Container_ProgPlay_Overview_LFO2",
    "Container_SubTab_Base",
    "Container_UserScale_Octave",
    "Container_UserScale_Octave10",
    "ControllerKeyboard",
    "ControllerWheel",
    "DropdownList_108X13",
    "DropdownList_115X13",
    "DropdownList_129X13",
    "DropdownList_154X13",
    "DropdownList_31X13",
    "DropdownList_37X13",
    "DropdownList_40X13",
    "DropdownList_65X13",
    "DropdownList_80X13",
    "DropdownList_96X13",
    "DropdownList_Bank_25X13",
    "DropdownList_BlueBrowser",
    "DropdownList_Cat_137X13",
    "DropdownSwitch_BlueBrowser",
    "DropdownSwitch_RedBrowser",
    "EasyEditWriteButton",
    "EditText_114X13",
    "EditText_13X13",
    "EditText_154X13",
    "EditText_164X16",
    "EditText_180X16",
    "EditText_23X13",
    "EditText_37X13",
    "EditText_40X13",
    "EditText_48X13",
    "EditText_53X13",
    "EditText_64X13",
    "EditText_70X14",
    "EditText_96X13",
    "FlValSlider",
    "FlValSlider_Back",
    "FxArrowB",
    "FxArrowDr",
    "FxArrowE",
    "FxBusSelect",
    "FxSrc",
    "FxSrc_Prog",
    "HorizontalValueBar",
    "HorizontalValueBarBack_103X13",
    "HorizontalValueBarBack_154X13_4C",
    "HorizontalValueBarBack_154X13_5C",
    "HorizontalValueBarBack_30X10_0C",
    "HorizontalValueBarBack_39X4_0C",
    "HorizontalValueBarBack_67X13_0C",
    "HorizontalValueBarBack_96X13_4C",
    "HorizontalValueBarBack_96X13_5C",
    "HorizontalValueBar_30X10",
    "HorizontalValueBar_39X4",
    "HorizontalValueBar_ArpLength_Back",
    "HorizontalValueBar_RND",
    "Image_AMSMixerType",
    "Image_About",
    "Image_ArpAssign",
    "Image_Arp_Tone",
    "Image_FilterRouting",
    "Image_FilterRouting_mini",
    "Image_FilterType",
    "Image_KeyTrk",
    "Image_KeyTrk_Key",
    "Image_Keyboard",
    "Image_Keyboard_Big",
    "Image_LFO",
    "Image_Logo_YOVI",
    "Image_MFX2_Line",
    "Image_MFX_Routing_MFX1ToMFX2",
    "Image_MFX_Routing_MFX2ToMFX1",
    "Image_RedArrow_Down",
    "Image_RedArrow_Up_W6",
    "Image_Tempo_LED",
    "Image_VeloZone2",
    "Image_VelocityScale",
    "Image_VelocityScale_mini",
    "Knob_Meter",
    "Knob_MeterBack",
    "Knob_RealTimeKnob",
    "PointNameFilter",
    "PointNameFilterAmpEg",
    "Scrollbar_Blue_Horizontal_IncDec",
    "Scrollbar_Blue_Vertical_IncDec",
    "Scrollbar_Param_Vertical_IncDec",
    "Scrollbar_Red_Vertical_IncDec",
    "SlopeBar",
    "SoundSelector_Box_108X13",
    "SoundSelector_Box_46X13",
    "SoundSelector_Box_79X13",
    "SoundSelector_Box_94x11",
    "SoundSelector_Box_95X13",
    "SoundSelector_Box_Elements",
    "SoundSelector_Box_Fx",
    "SoundSelector_Box_Tiny",
    "SoundSelector_LCD_108X13",
    "SoundSelector_LCD_118X13",
    "SoundSelector_LCD_129X13",
    "SoundSelector_LCD_139X13",
    "SoundSelector_LCD_154X13",
    "SoundSelector_LCD_180X13",
    "SoundSelector_LCD_200X13",
    "SoundSelector_LCD_40X13",
    "SoundSelector_LCD_65X13",
    "SoundSelector_LCD_79X13",
    "SoundSelector_LCD_96X13",
    "Switch_AB",
    "Switch_Arp_FrameCircle",
    "Switch_Arp_FrameCircle_D",
    "Switch_Arp_FrameSquare",
    "Switch_Arp_FrameSquare_D",
    "Switch_Arp_SolidCircle",
    "Switch_Arp_SolidCircle_D",
    "Switch_Arp_SolidSquare",
    "Switch_Arp_SolidSquare_D",
    "Switch_Arrow_Down",
    "Switch_Arrow_Up",
    "Switch_Blue_106X17",
    "Switch_Blue_52X17",
    "Switch_Blue_Cancel",
    "Switch_Blue_OK",
    "Switch_Browse",
    "Switch_CheckBox",
    "Switch_CheckBox_Medium",
    "Switch_GlobalDump",
    "Switch_ModeSelect",
    "Switch_Mute",
    "Switch_ON_L",
    "Switch_OscillatorMode",
    "Switch_OscillatorMode_s",
    "Switch_Param_Cancel",
    "Switch_Param_OK",
    "Switch_Red_Cancel",
    "Switch_Red_OK",
    "Switch_Select_ARP",
    "Switch_Select_TONE",
    "Switch_Select_USER",
    "Switch_TabSw",
    "Switch_Utility",
    "Tab_BlueBrowser",
    "Tab_BlueBrowser_Browser",
    "Tab_Combi_Main",
    "Tab_Global_Main",
    "Tab_Low_Combi_ARP",
    "Tab_Low_Combi_Play",
    "Tab_Low_Combi_TimbreParam",
    "Tab_Low_Global_DrumKit",
    "Tab_Low_InsertFX",
    "Tab_Low_MasterFX",
    "Tab_Low_Prog_AMS",
    "Tab_Low_Prog_Amp",
    "Tab_Low_Prog_Basic",
    "Tab_Low_Prog_Filter",
    "Tab_Low_Prog_HiLvlEdit",
    "Tab_Low_Prog_LFOs",
    "Tab_Low_Prog_Pitch",
    "Tab_Low_Prog_Play",
    "Tab_Low_Seq_Play",
    "Tab_ParamBrowser",
    "Tab_Prog_EasyEdit",
    "Tab_Prog_Main",
    "Tab_RedBrowser",
    "Tab_Seq_Main",
    "TextSwitch_RTC",
    "ZoneBar",
    "ZoneSlopeBarBack",
};

// Linear search with an exact, case-sensitive match. It returns null for a name the manifest
// lacks, which the tests use both to report a missing picture and to prove that one is absent. The
// pointer refers to the static table, so it stays valid for the whole run.
const ManifestRow* Find(const std::string& name) {
  for (const ManifestRow& row : kManifest)
    if (name == row.name) return &row;
  return nullptr;
}

// Works on its own copy, so the caller's name keeps its case. The cast matters because
// std::toupper is undefined for negative values other than EOF, which a plain char may hold.
std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Builds the numbered names that would be tedious to list: 16 channels with two lamp sizes give
// 32, and images 0 to 53 give 54, so 86 in all. The first test adds them to the expected set and
// the last one checks their sizes. A change of either range therefore also changes the expected
// total.
std::vector<std::string> FamilyNames() {
  std::vector<std::string> names;
  char buffer[32];
  for (int channel = 1; channel <= 16; ++channel) {
    // The number is padded to two digits, so channel 1 gives MidiIndicatorNum01Sw. That is 20
    // characters and a terminator, well within the buffer of 32.
    std::snprintf(buffer, sizeof buffer, "MidiIndicatorNum%02dSw", channel);
    names.push_back(buffer);
    // The small lamp has the same name with "_s" appended; the size test tells the two lamps apart
    // by this suffix alone.
    names.push_back(std::string(buffer) + "_s");
  }
  // The upper bound is included: the names run from OscImage000 to OscImage053.
  for (int image = 0; image <= 53; ++image) {
    std::snprintf(buffer, sizeof buffer, "OscImage%03d", image);
    names.push_back(buffer);
  }
  return names;
}

// Compares two sets of names in both directions. The expected set is built first from the strips,
// the single names and the families; then no manifest row may fall outside it, and no expected
// name may be without a row. Either direction alone would let a surplus or a missing picture
// through.
TEST(SkinManifestTest, HoldsTheNamedPicturesAndTheGlyphStripsAndNothingElse) {
  // A strip listed twice would collapse silently here, but the total checked below would then come
  // out one short.
  std::set<std::string> expected(std::begin(kFontStrips), std::end(kFontStrips));
  // insert reports false when the name is already present, so this catches a repeat within the
  // list and also a clash with a glyph strip.
  for (const char* name : kSingleNames) EXPECT_TRUE(expected.insert(name).second) << name << " listed twice";
  // A family name must not be listed singly as well, or the insertion fails here.
  for (const std::string& name : FamilyNames()) EXPECT_TRUE(expected.insert(name).second) << name;
  EXPECT_EQ(std::size(kSingleNames), 204u);
  // 9 strips, 204 single names and 86 family names make 299. A new picture has to raise this
  // number, the count of its own list and the row count checked at the end of this test.
  EXPECT_EQ(expected.size(), 299u);

  // Resource names ignore case, so no two pictures may differ by case alone.
  std::set<std::string> seen, upper;
  for (const ManifestRow& row : kManifest) {
    // An exact repeat fails this check and the next one; two names that differ only in case pass
    // here and fail on the upper-case set alone.
    EXPECT_TRUE(seen.insert(row.name).second) << row.name;
    EXPECT_TRUE(upper.insert(Upper(row.name)).second) << row.name;
    // The lookup is case-sensitive, so a manifest name with the right letters in the wrong case is
    // reported here as unknown and again below as missing.
    EXPECT_EQ(expected.count(row.name), 1u) << row.name << " is not a picture the editor names";
    EXPECT_GE(row.frames, 1) << row.name;
    EXPECT_EQ(row.height % row.frames, 0) << row.name << ": frames of unequal height";
  }
  for (const std::string& name : expected) EXPECT_NE(Find(name), nullptr) << name << " is missing";
  // Counts rows rather than distinct names, so a duplicated row shows up in the total too.
  EXPECT_EQ(std::size(kManifest), 299u);
  // The value bar of width 40 names a back picture that does not exist; its bar stays uncreated.
  EXPECT_EQ(Find("HorizontalValueBarBack_39X6_0C"), nullptr);
}

// A size in a picture's name is one frame's size, but for the four pictures whose controls
// take a picture size that differs from the name.
TEST(SkinManifestTest, SizesInNamesAreFrameSizes) {
  // Replaces the size read from the name for one picture. The name must match exactly, and both
  // numbers are those of a single frame.
  struct Exception {
    const char* name;
    int width, height;
  };
  // EditText_70X14, for example, reads as 70 by 14 but has to be 67 by 13. The same size is also
  // stated in the table of the next test, so the two must change together.
  const Exception exceptions[] = {{"EditText_70X14", 67, 13},
                                  {"DropdownList_65X13", 67, 13},
                                  {"DropdownList_Bank_25X13", 28, 13},
                                  {"SoundSelector_Box_94x11", 103, 11}};
  // Finds digits, an x of either case and digits, opened by an underscore and closed by another
  // underscore or the end of the name. HorizontalValueBarBack_154X13_4C thus gives 154 and 13,
  // while Image_RedArrow_Up_W6 has no such pair and is skipped.
  const std::regex sized("_(\\d+)[xX](\\d+)(_|$)");
  int checked = 0;
  for (const ManifestRow& row : kManifest) {
    // The match holds pointers into row.name, not copies; that text belongs to the static table
    // and so outlives it.
    std::cmatch m;
    if (!std::regex_search(row.name, m, sized)) continue;
    int width = std::stoi(m[1].str()), height = std::stoi(m[2].str());
    // This runs after the name has been parsed, so an exception overrides both numbers and the
    // checks below need no special case.
    for (const Exception& e : exceptions)
      if (std::string(row.name) == e.name) width = e.width, height = e.height;
    EXPECT_EQ(row.width, width) << row.name;
    // The name gives one frame's height. Switch_Blue_106X17 has two frames, so its picture is 34
    // high and 34 / 2 = 17 agrees with the name.
    EXPECT_EQ(row.height / row.frames, height) << row.name;
    ++checked;
  }
  EXPECT_GE(checked, 50);  // the rule did see the sized names
}

// Sizes and frame counts the controls and pages rely on; 0 leaves a value free.
TEST(SkinManifestTest, BindingSizesAndFrames) {
  // Unlike ManifestRow, this holds the height of one frame, not of the whole picture.
  struct Want {
    const char* name;
    int width, frameHeight, frames;
  };
  // Width of a tab strip with n tabs. Tabs of 76 with gaps of 5 take 76n + 5(n - 1), and the 2
  // extra at the front and 9 at the end bring that to 81n + 6. Nine main tabs give 735. Sub-tabs
  // end with 4 instead of 9, hence 81n + 1, and five of them give 406.
  auto tabs = [](int pages, int extra) { return 81 * pages + extra; };
  // The zeros switch checks off one by one: FxArrowB with 0, 12, 4 must have four frames of height
  // 12, so 48 in all, but may have any width.
  const Want wants[] = {
      {"Background_Base", 822, 600, 1},
      {"Image_About", 500, 375, 1},
      {"Knob_Meter", 36, 36, 1},  // a ring of centre (18, 18) and radius 18
      {"Knob_MeterBack", 36, 36, 1},
      {"Knob_RealTimeKnob", 42, 42, 128},
      {"FlValSlider", 160, 0, 128},
      {"FlValSlider_Back", 160, 0, 1},
      {"HorizontalValueBar_ArpLength_Back", 335, 6, 1},
      {"Switch_TabSw", 48, 24, 1},
      {"ControllerKeyboard", 676, 70, 8},
      // Main tabs: 76-pixel tabs 5 apart, first 2 wider, last ending 9 further: 81 n + 6.
      {"Tab_Prog_Main", tabs(9, 6), 33, 2},
      {"Tab_Combi_Main", tabs(8, 6), 33, 2},
      {"Tab_Seq_Main", tabs(8, 6), 33, 2},
      {"Tab_Global_Main", tabs(6, 6), 33, 2},
      {"Tab_Prog_EasyEdit", tabs(2, 6), 33, 2},  // 168 x 66
      // Sub-tabs: the same with a last extra of 4: 81 n + 1, 34 high.
      {"Tab_Low_Prog_Play", tabs(3, 1), 34, 2},
      {"Tab_Low_Prog_Basic", tabs(5, 1), 34, 2},
      {"Tab_Low_Prog_Pitch", tabs(5, 1), 34, 2},
      {"Tab_Low_Prog_HiLvlEdit", tabs(4, 1), 34, 2},
      {"Tab_Low_Prog_Filter", tabs(8, 1), 34, 2},
      {"Tab_Low_Prog_Amp", tabs(7, 1), 34, 2},
      {"Tab_Low_Prog_LFOs", tabs(5, 1), 34, 2},
      {"Tab_Low_Prog_AMS", tabs(3, 1), 34, 2},
      {"Tab_Low_InsertFX", tabs(7, 1), 34, 2},
      {"Tab_Low_MasterFX", tabs(5, 1), 34, 2},
      {"Tab_Low_Combi_Play", tabs(3, 1), 34, 2},
      {"Tab_Low_Seq_Play", tabs(3, 1), 34, 2},
      {"Tab_Low_Combi_TimbreParam", tabs(4, 1), 34, 2},
      {"Tab_Low_Combi_ARP", tabs(2, 1), 34, 2},
      {"Tab_Low_Global_DrumKit", tabs(4, 1), 34, 2},
      // Dialog tabs hold only the selected look of their one tab.
      {"Tab_BlueBrowser", 162, 33, 1},
      {"Tab_RedBrowser", 162, 33, 1},
      {"Tab_ParamBrowser", 162, 33, 1},
      {"Background_BlueBrowser_Small", 240, 417, 1},
      {"Background_RedBrowser", 240, 417, 1},
      {"Background_ParamBrowser", 240, 417, 1},
      {"Scrollbar_Blue_Vertical_IncDec", 0, 0, 4},
      {"Scrollbar_Blue_Horizontal_IncDec", 0, 0, 4},
      {"Scrollbar_Red_Vertical_IncDec", 0, 0, 4},
      {"Scrollbar_Param_Vertical_IncDec", 0, 0, 4},
      {"FxArrowB", 0, 12, 4},
      {"FxArrowDr", 0, 12, 4},
      {"FxArrowE", 0, 12, 4},
      {"FxBusSelect", 0, 0, 8},
      {"Image_LFO", 0, 0, 18},
      {"Image_AMSMixerType", 0, 0, 7},
      {"Image_FilterRouting", 0, 0, 4},
      {"Image_FilterRouting_mini", 0, 0, 4},
      {"Image_FilterType", 0, 0, 4},
      {"Switch_OscillatorMode", 0, 0, 4},
      {"Switch_OscillatorMode_s", 0, 0, 4},
      {"DropdownSwitch_BlueBrowser", 0, 0, 2},
      {"DropdownSwitch_RedBrowser", 0, 0, 2},
      {"Image_ArpAssign", 17, 0, 2},
      {"Container_Graph_Large", 146, 71, 1},
      {"Container_Graph_Unsigned_Large", 146, 75, 1},
      {"Container_Graph_Small", 68, 45, 1},
      {"Container_Graph_LFOwave", 142, 77, 1},
      {"Image_VeloZone2", 102, 175, 1},
      {"PointNameFilter", 5, 5, 1},
      {"PointNameFilterAmpEg", 5, 5, 6},
      {"Image_Arp_Tone", 0, 12 * 7, 1},
      {"Image_KeyTrk_Key", 0, 11, 1},
      {"ZoneSlopeBarBack", 750, 0, 1},
      {"ZoneBar", 750, 0, 1},
      {"SlopeBar", 750, 0, 1},
      {"Image_Keyboard_Big", 750, 0, 1},
      {"Image_VelocityScale", 750, 0, 1},
      {"Image_Keyboard", 527, 0, 1},  // 49 pixels an octave: ten octaves and C to G
      {"Container_Horizontal_1", 798, 20, 1},
      {"EditText_70X14", 67, 13, 1},
  };
  for (const Want& w : wants) {
    const ManifestRow* row = Find(w.name);
    // A missing picture ends the whole test here, since the checks below read through the pointer.
    // The others are EXPECTs, so one run can report several wrong sizes.
    ASSERT_NE(row, nullptr) << w.name;
    if (w.width) {
      EXPECT_EQ(row->width, w.width) << w.name;
    }
    if (w.frames) {
      EXPECT_EQ(row->frames, w.frames) << w.name;
    }
    if (w.frameHeight) {
      // Multiplies by the picture's own frame count, not the wanted one, so a wrong count is
      // reported by the check above and does not also appear as a wrong height. ControllerKeyboard
      // needs 70 * 8 = 560.
      EXPECT_EQ(row->height, w.frameHeight * row->frames) << w.name;
    }
  }
  // Two-state switches: off and on (or released and pressed).
  for (const char* name : {"Switch_CheckBox",
                           "Switch_CheckBox_Medium",
                           "Switch_ModeSelect",
                           "Switch_Select_TONE",
                           "Switch_Select_USER",
                           "Switch_Select_ARP",
                           "Switch_Browse",
                           "Switch_Utility",
                           "Switch_Blue_OK",
                           "Switch_Blue_Cancel",
                           "Switch_Red_OK",
                           "Switch_Red_Cancel",
                           "Switch_Param_OK",
                           "Switch_Param_Cancel",
                           "Switch_Blue_106X17",
                           "Switch_Blue_52X17",
                           "Switch_ON_L",
                           "Switch_Mute",
                           "Switch_AB",
                           "Image_Logo_YOVI",
                           "Image_Tempo_LED",
                           "EasyEditWriteButton",
                           "Switch_Arp_SolidCircle",
                           "Switch_Arp_FrameCircle",
                           "Switch_Arp_SolidSquare",
                           "Switch_Arp_FrameSquare",
                           "Switch_Arp_SolidCircle_D",
                           "Switch_Arp_FrameCircle_D",
                           "Switch_Arp_SolidSquare_D",
                           "Switch_Arp_FrameSquare_D"}) {
    const ManifestRow* row = Find(name);
    ASSERT_NE(row, nullptr) << name;
    // Only the number of frames is checked here; which look comes first is not.
    EXPECT_EQ(row->frames, 2) << name;
  }
  // MIDI lamps: dark, four lit steps and the disabled look.
  for (const std::string& name : FamilyNames()) {
    const ManifestRow* row = Find(name);
    ASSERT_NE(row, nullptr) << name;
    // rfind with position 0 can match only at the start, so this is a prefix test. Names that fail
    // it are the lamps, since FamilyNames yields just these two kinds.
    if (name.rfind("OscImage", 0) == 0) {
      EXPECT_EQ(row->width, 165) << name;
      EXPECT_EQ(row->height, 125) << name;
      EXPECT_EQ(row->frames, 1) << name;
    } else {
      // The length test comes first because size() - 2 is unsigned and would wrap for a shorter
      // name, making compare throw.
      const bool small = name.size() > 2 && name.compare(name.size() - 2, 2, "_s") == 0;
      EXPECT_EQ(row->frames, 6) << name;
      EXPECT_EQ(row->width, small ? 11 : 42) << name;
      // Only the small lamp has a fixed height: six frames of 11 make 66. The large one is held
      // here to its width and frame count.
      if (small) {
        EXPECT_EQ(row->height, 11 * 6) << name;
      }
    }
  }
  // Value-bar fills cover the widest fill area (121 pixels).
  EXPECT_GE(Find("HorizontalValueBar")->width, 121);
  // A lower bound, not an exact size: a wider fill still covers the area, a narrower one would
  // leave its end empty.
  EXPECT_GE(Find("HorizontalValueBar_RND")->width, 121);
  // The table above leaves the width of Image_KeyTrk_Key free; it is tied to its companion picture
  // here, so the two can be resized only together.
  EXPECT_EQ(Find("Image_KeyTrk_Key")->width, Find("Image_KeyTrk")->width);
  // The timbre-number strip numbers 16 timbres 19 pixels apart, under cells 2 wider than a lamp.
  EXPECT_GE(Find("FxSrc")->width, 16 * 19 - 2);
}

}  // namespace
