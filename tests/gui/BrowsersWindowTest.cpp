// The browsers' windows in a window on a model root: a parameter picker and a program picker pick
// by posted clicks, OK keeps and Cancel, Escape and closing restore; the sound browser lists the
// programs with their whole names, picks one and keeps it with OK.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "gui/browsers/BlueBrowser.h"
#include "gui/browsers/ParamBrowsers.h"
#include "gui/browsers/PickerFills.h"
#include "gui/browsers/RedBrowsers.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/TqrCtrlList.h"
#include "gui/controls/TqrCtrlScrollBar.h"
#include "gui/frame/PageQueries.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/framework/PvlWindow.h"
#include "link/root/RemoteSynthImpl.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OfflineRoot.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {
namespace {

class BrowsersWindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 820, kHeight = 500;

  void SetUp() override {
    root.reset(CreateOfflineRoot(&dispatch));
    ASSERT_NE(root, nullptr);
    dispatch.PumpAll();
    window.SetEditorContext(&context);  // as the editor hands its context to its window
    ASSERT_TRUE(window.Create("browsers", 0, 0, kWidth, kHeight, CPvlWindow::kCaption, nullptr, nullptr));
  }
  void TearDown() override {
    window.Destroy();
    root.reset();
  }

  // A list row of the program being edited with at least 10 values and a converter.
  int ListProgramRow(ParamInfo* out) {
    for (int id = 0; id < 0x2000; ++id) {
      ISection* section = ResolveSectionKind(root.get(), SK_PROGEDIT, id);
      ParamInfo row{};
      if (section == nullptr || !section->GetParamInfoByID(id, &row)) continue;
      if (row.type != PT_LIST || row.converter == nullptr || row.flags != 0) continue;
      if (row.maxValue - row.minValue < 10 || row.minValue != 0) continue;
      *out = row;
      return id;
    }
    return -1;
  }
  void Open(CTabPageLayer* page, const char* background) {
    CPvlBmp* picture = context.Bitmap(background);
    ASSERT_NE(picture, nullptr) << background;
    ASSERT_TRUE(page->CreateAsTabPage(TabPageDescription{0, 0, picture}, &window));
    page->Show(false);
    page->Tick(16);
  }
  void Click(int x, int y) {
    guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, x, y);
  }
  // The centre of row r of a one-column picker list at (12, top), 350 or 322 high.
  static int RowY(int top, int height, int rows, int r) { return top + height * r / rows + height / rows / 2; }
  void Close(CPvlWindowLayer* layer) {
    window.RemoveLayer(layer, false);
    layer->Destroy();
  }

  ScopedVirtualClock clock;
  CManualDispatch dispatch;
  std::unique_ptr<CRemoteSynthImpl> root;
  CEditorContext context;  // the skin caches, held while the fixture lives
  guitest::RecordingWindow window;
};

TEST_F(BrowsersWindowTest, ParamPickerPicksByClicksOkKeepsCancelRestores) {
  ParamInfo row{};
  const int id = ListProgramRow(&row);
  ASSERT_NE(id, -1);
  ISection* section = ResolveSectionKind(root.get(), SK_PROGEDIT, id);
  section->SetValue(id, 0);
  const int start = section->GetValue(id);

  struct Case {
    const char* name;
    int finish;  // 0 OK, 1 Cancel, 2 Escape, 3 closed from outside
    bool keeps;
  } cases[] = {{"OK", 0, true}, {"Cancel", 1, false}, {"Escape", 2, false}, {"outside", 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    section->SetValue(id, start);
    ParamBrowser picker(root.get(), SK_PROGEDIT, id, "Select Parameter");
    Open(&picker, "Background_ParamBrowser");
    ASSERT_EQ(picker.List()->GetItemCount(), row.maxValue - row.minValue + 1);
    EXPECT_EQ(picker.Session().Selected(), start - row.minValue);
    EXPECT_FALSE(root->IsAuditioning());

    Click(60, RowY(21, 350, 25, 3));
    EXPECT_TRUE(root->IsAuditioning()) << "a pick auditions";
    EXPECT_EQ(section->GetValue(id), 3);
    EXPECT_TRUE(picker.OkSwitch()->IsEnabled());
    Click(60, RowY(21, 350, 25, 5));
    EXPECT_EQ(section->GetValue(id), 5);

    switch (c.finish) {
      case 0:
        Click(150, 392);
        break;
      case 1:
        Click(60, 392);
        break;
      case 2:
        picker.HandleEscape();
        break;
      default:
        break;
    }
    Close(&picker);
    EXPECT_FALSE(root->IsAuditioning());
    EXPECT_EQ(section->GetValue(id), c.keeps ? 5 : start);
  }
}

TEST_F(BrowsersWindowTest, ProgramPickerFiltersByCategoryAndBank) {
  IBankList* banks = root->GetBankList(SK_PROGPLAY);
  ASSERT_NE(banks, nullptr);
  int programs = 0;
  for (int b = 0; b < banks->GetCount(); ++b) programs += banks->GetBank(b)->GetCount();
  ParamInfo row{};
  const int id = ListProgramRow(&row);
  ASSERT_NE(id, -1);

  LoadProgramBrowser picker(root.get(), SK_PROGEDIT, id, "Select Program", false);
  Open(&picker, "Background_RedBrowser");
  EXPECT_EQ(picker.List()->GetItemCount(), programs);
  ASSERT_NE(picker.CategoryDropdown(), nullptr);
  ASSERT_NE(picker.BankDropdown(), nullptr);
  EXPECT_EQ(picker.CategoryDropdown()->GetItemCount(), 19);
  EXPECT_EQ(picker.BankDropdown()->GetItemCount(), banks->GetCount() + 1);
  EXPECT_EQ(picker.Rows(), 23);
  // The wheel: a step towards the user moves three rows down, one away three up; the bar follows.
  const int top = picker.List()->GetTopRow();
  picker.RouteMouseWheel(nullptr, 60, 100, 0, -120, 0);
  EXPECT_EQ(picker.List()->GetTopRow(), top + 3);
  EXPECT_EQ(picker.ScrollBar()->GetValue(), top + 3);
  picker.RouteMouseWheel(nullptr, 60, 100, 0, 120, 0);
  EXPECT_EQ(picker.List()->GetTopRow(), top);
  // A bank chosen in the drop-down: the list is refilled on the next tick.
  picker.OnControlValueChanged(picker.BankDropdown(), 1);
  EXPECT_TRUE(picker.RefillRequested());
  picker.Tick(16);
  EXPECT_EQ(picker.List()->GetItemCount(), banks->GetBank(1)->GetCount());
  EXPECT_EQ(picker.List()->GetItem(0)->userValue, 128);
  picker.Paint();
  guitest::SavePng(*picker.GetBuffer()->GetBuffer(), "program_picker.png");
  Close(&picker);

  // The drum programs: category 15, neither drop-down can change.
  LoadProgramBrowser drums(root.get(), SK_PROGEDIT, id, "Select Drum Program", true);
  Open(&drums, "Background_RedBrowser");
  EXPECT_EQ(drums.CategoryDropdown()->GetValue(), 15);
  EXPECT_FALSE(drums.CategoryDropdown()->IsEnabled());
  EXPECT_FALSE(drums.BankDropdown()->IsEnabled());
  for (int i = 0; i < drums.List()->GetItemCount(); ++i) {
    int value = drums.List()->GetItem(i)->userValue;
    if (value < 0) continue;
    EXPECT_EQ(GetSoundCategory(root.get(), SK_PROGPLAY, value / 128, value % 128), 15) << value;
  }
  Close(&drums);
}

TEST_F(BrowsersWindowTest, OpenersMakeEachPickerWithItsTitle) {
  ParamInfo row{};
  const int id = ListProgramRow(&row);
  ASSERT_NE(id, -1);
  const struct {
    int type;
    bool drumKit;
    const char* title;
  } select[] = {
      {0, false, "Select Program"},       {1, false, "Select Effect"},       {2, false, "Select Multisample"},
      {2, true, "Select Drumkit"},        {3, false, "Select Drumsample"},   {4, false, "Select Drum Kit"},
      {5, false, "Load ArpeggioPattern"}, {6, false, "Select Drum Program"}, {7, false, "Select Drum Pattern"},
      {9, false, "Select Preset"},        {10, false, "Select Preset"},      {11, false, "Select Parameter"}};
  for (const auto& c : select) {
    std::unique_ptr<RedBrowserBase> picker(CreateSelectBrowser(root.get(), c.type, SK_PROGEDIT, id, c.drumKit));
    ASSERT_NE(picker, nullptr) << c.type;
    EXPECT_EQ(picker->Title(), c.title) << c.type;
  }
  EXPECT_EQ(CreateSelectBrowser(root.get(), 8, SK_PROGEDIT, id, false), nullptr);
  const struct {
    int type;
    int kind;
    const char* title;
    int audition;
  } params[] = {{12, SK_GLOBAL, "Global Parameter", 0},
                {12, SK_ARPPATTERN, "User Arpeggio Parameter", 4},
                {12, SK_PROGEDIT, "Select Parameter", 2},
                {13, SK_PROGEDIT, "Select AMS Source", 2},
                {14, SK_PROGEDIT, "Select Target", 2}};
  for (const auto& c : params) {
    std::unique_ptr<ParamBrowserBase> picker(CreateParamBrowser(root.get(), c.type, c.kind, id));
    ASSERT_NE(picker, nullptr) << c.type;
    EXPECT_EQ(picker->Title(), c.title) << c.type;
    EXPECT_EQ(picker->GetAuditionKind(), c.audition) << c.type;
  }
  EXPECT_EQ(CreateParamBrowser(root.get(), 15, SK_PROGEDIT, id), nullptr);
}

TEST_F(BrowsersWindowTest, EasyEditTargetPickerHasNoCancelAndEscapeKeepsThePick) {
  ParamInfo row{};
  const int id = ListProgramRow(&row);
  ASSERT_NE(id, -1);
  ISection* section = ResolveSectionKind(root.get(), SK_PROGEDIT, id);
  section->SetValue(id, 0);
  ParamBrowserForEasyEditPID picker(root.get(), SK_PROGEDIT, id, "Select Target");
  Open(&picker, "Background_ParamBrowser");
  EXPECT_FALSE(picker.CancelSwitch()->IsVisible());
  Click(60, RowY(21, 350, 25, 2));
  ASSERT_TRUE(root->IsAuditioning());
  EXPECT_EQ(section->GetValue(id), 2);
  picker.HandleEscape();
  EXPECT_FALSE(root->IsAuditioning()) << "no audition outlives the picker";
  EXPECT_EQ(section->GetValue(id), 2);
  Close(&picker);
}

// The easy-edit target picker, a green parameter picker: a target another slot uses takes no row
// (the next target moves up), and a reserved, greyed target is drawn legibly: its text stands out
// from the list at least half as much as a choosable target's.
TEST_F(BrowsersWindowTest, EasyEditTargetPickerShowsNoEmptyRowAndLegibleGreyedRows) {
  const int slot = static_cast<int>(kEasyEditSlotTargetBase);
  ISection* slots = root->GetHighLevelParamSection();
  ASSERT_NE(slots, nullptr);
  slots->SetValue(slot, 0);
  slots->SetValue(slot + 1, 3);  // the second slot uses target 3
  ASSERT_EQ(slots->GetValue(slot + 1), 3);
  ParamBrowserForEasyEditPID picker(root.get(), SK_PROGEDIT, slot, "Select Target");
  Open(&picker, "Background_ParamBrowser");
  CTqrCtrlList* list = picker.List();
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->GetItemCount(), 4);
  for (int i = 0; i < list->GetItemCount(); ++i) {
    EXPECT_TRUE(list->GetItem(i)->shown) << "row " << i << " is empty";
    EXPECT_NE(list->GetItem(i)->userValue, 3) << "the used target is listed";
  }
  EXPECT_EQ(list->GetItem(3)->userValue, 4);

  // Target 1 is reserved (greyed), target 2 can be chosen; both are on the first page.
  ASSERT_FALSE(list->GetItem(1)->selectable);
  ASSERT_TRUE(list->GetItem(2)->selectable);
  picker.Tick(16);
  auto contrast = [&](int index) {
    const PvlListGrid& grid = list->Grid();
    int column = 0, row = 0;
    grid.IndexToCell(grid.ItemToCell(index), &column, &row);
    const PvlRect& r = list->GetBounds();
    const int left = r.left + int(grid.cellWidth * float(column)), top = r.top + int(grid.cellHeight * float(row));
    int lowest = 255, highest = 0;
    for (int y = top + 2; y < top + int(grid.cellHeight) - 2; ++y) {
      for (int x = left + 2; x < left + int(grid.cellWidth) - 2; ++x) {
        const uint32_t p = guitest::BufferPixel(picker.GetBuffer(), x, y);
        const int luminance = int(((p >> 16) & 0xFF) * 299 + ((p >> 8) & 0xFF) * 587 + (p & 0xFF) * 114) / 1000;
        lowest = std::min(lowest, luminance);
        highest = std::max(highest, luminance);
      }
    }
    return highest - lowest;
  };
  const int choosable = contrast(2), greyed = contrast(1);
  ASSERT_GT(choosable, 40);
  EXPECT_GE(greyed * 2, choosable) << "greyed " << greyed << " against " << choosable;
  EXPECT_LT(greyed, choosable) << "a greyed row looks like a choosable one";
  Close(&picker);
}

TEST_F(BrowsersWindowTest, DrumSamplePickerFiltersTheRomByCategory) {
  const int sample = (36 << 8) | 15;  // key C2, layer 1: the bank row is the one before
  ISection* kit = ResolveSectionKind(root.get(), SK_DRUMKIT, sample);
  ASSERT_NE(kit, nullptr);
  kit->SetValue(sample - 1, 0);  // the ROM's mono bank
  DrumSampleBrowser picker(root.get(), SK_DRUMKIT, sample, "Select Drumsample");
  Open(&picker, "Background_RedBrowser");
  ASSERT_NE(picker.CategoryDropdown(), nullptr);
  EXPECT_EQ(picker.CategoryDropdown()->GetItemCount(), 18);
  EXPECT_EQ(picker.Session().AuditionKind(), 3);
  picker.OnControlValueChanged(picker.CategoryDropdown(), 1);  // "BD Dance"
  picker.Tick(16);
  ASSERT_EQ(picker.List()->GetItemCount(), 135);
  EXPECT_EQ(picker.List()->GetItem(0)->userValue, 25);
  EXPECT_NE(std::string(picker.List()->GetItem(0)->Text()).find("BD Dance 1"), std::string::npos)
      << picker.List()->GetItem(0)->Text();
  EXPECT_EQ(picker.List()->GetItem(134)->userValue, 159);
  Close(&picker);
}

TEST_F(BrowsersWindowTest, SoundBrowserPicksAProgramAndKeepsItWithOk) {
  BlueBrowserData data(root.get());
  BigBlueBrowserLayer page(root.get(), &data, "Browser");
  data.AddPage(&page);
  Open(&page, "Background_BlueBrowser_Large");
  ASSERT_NE(page.CategorySwitch(0), nullptr);
  ASSERT_NE(page.BankSwitch(24), nullptr);
  EXPECT_STREQ(page.CategorySwitch(0)->GetText(), "ALL");
  ASSERT_GT(page.List()->GetItemCount(), 0);
  EXPECT_EQ(page.List()->GetItemCount(), static_cast<int>(page.Model().Items().size()));
  EXPECT_FALSE(page.OkSwitch()->IsEnabled());

  // The first cell of the list: program A000.
  Click(235 + 561 / 6, 20 + 353 / 46);
  EXPECT_EQ(data.GetSelection(), (SoundDesignation{0, 0}));
  EXPECT_TRUE(root->IsAuditioning());
  EXPECT_TRUE(page.OkSwitch()->IsEnabled());
  for (int i = 0; i < page.List()->GetItemCount(); ++i) page.List()->GetItem(i)->needsRedraw = true;
  page.Paint();
  guitest::SavePng(*page.GetBuffer()->GetBuffer(), "sound_browser.png");

  Click(150, 392);  // OK
  EXPECT_FALSE(root->IsAuditioning());
  EXPECT_TRUE(page.Model().Closed());
  SoundDesignation current{};
  root->GetCurrentSound(&current, 0);
  EXPECT_EQ(current, (SoundDesignation{0, 0}));
  data.ClearPages();
  Close(&page);
}

// The sound list shows each name whole, as the top bar does: with the General MIDI bank chosen,
// every cell in sight draws its text out to the width the whole text needs in the list's font
// ("GM004 Honky-tonk Piano", "GM018 Percussive Organ" and the like, longer than 20 characters).
TEST_F(BrowsersWindowTest, SoundBrowserListShowsWholeNames) {
  BlueBrowserData data(root.get());
  BigBlueBrowserLayer page(root.get(), &data, "Browser");
  data.AddPage(&page);
  Open(&page, "Background_BlueBrowser_Large");
  CPvlCtrlTextSwitch* gm = page.BankSwitch(7);
  ASSERT_NE(gm, nullptr);
  ASSERT_STREQ(gm->GetText(), "GM");
  const PvlRect& at = gm->GetBounds();
  Click((at.left + at.right) / 2, (at.top + at.bottom) / 2);
  for (int tick = 0; tick < 10 && page.List()->GetItemCount() != 128; ++tick) {
    clock.Advance(50);
    page.Tick(16);
  }
  CTqrCtrlList* list = page.List();
  ASSERT_EQ(list->GetItemCount(), 128);
  for (int i = 0; i < list->GetItemCount(); ++i) list->GetItem(i)->needsRedraw = true;
  page.Paint();
  guitest::SavePng(*page.GetBuffer()->GetBuffer(), "sound_browser_gm.png");
  const BitmapFont* font = list->Params().font;
  ASSERT_NE(font, nullptr);
  const PvlListGrid& grid = list->Grid();
  const PvlRect& bounds = list->GetBounds();
  int longNames = 0;
  for (int i = 0; i < grid.CellCount(); ++i) {
    std::string text = list->GetItem(i)->Text();
    text.erase(text.find_last_not_of(' ') + 1);  // blanks leave no ink
    longNames += text.size() > 20;
    int column = 0, row = 0;
    grid.IndexToCell(grid.ItemToCell(i), &column, &row);
    const int left = bounds.left + int(grid.cellWidth * float(column)),
              top = bounds.top + int(grid.cellHeight * float(row));
    int inked = -1;  // the rightmost column of the cell with a light (text) pixel
    for (int x = left; x < left + int(grid.cellWidth); ++x) {
      for (int y = top; y < top + int(grid.cellHeight); ++y) {
        const uint32_t p = guitest::BufferPixel(page.GetBuffer(), x, y);
        const int luminance = int(((p >> 16) & 0xFF) * 299 + ((p >> 8) & 0xFF) * 587 + (p & 0xFF) * 114) / 1000;
        if (luminance > 160) inked = x;
      }
    }
    // The last glyph inks within the last few columns of its advance.
    const int end = left + list->Params().textX + PvlMeasureText(font, text.c_str());
    EXPECT_GE(inked, end - 4) << "\"" << text << "\" ends at " << inked - left << " of the " << end - left
                              << " pixels it needs";
  }
  EXPECT_GE(longNames, 5);
  data.ClearPages();
  Close(&page);
}

// A field of the page below that holds the window's keys loses them when a picker or the sound
// browser opens, and nobody holds them afterwards.
TEST_F(BrowsersWindowTest, OpeningAPickerOrTheBrowserEndsTheKeysOfTheFieldBelow) {
  struct Field : CPvlKeyFocusListener {
    int kills = 0;
    void OnKillFocus(CPvlKeyFocus*) override { ++kills; }
  } field;
  ParamInfo row{};
  const int id = ListProgramRow(&row);
  ASSERT_NE(id, -1);

  ASSERT_TRUE(window.SetKeyFocus(&field));
  ParamBrowser picker(root.get(), SK_PROGEDIT, id, "Select Parameter");
  Open(&picker, "Background_ParamBrowser");
  EXPECT_EQ(field.kills, 1);
  EXPECT_FALSE(window.GetKeyFocus()->HasFocus());
  Close(&picker);

  ASSERT_TRUE(window.SetKeyFocus(&field));
  BlueBrowserData data(root.get());
  BigBlueBrowserLayer browser(root.get(), &data, "Browser");
  data.AddPage(&browser);
  Open(&browser, "Background_BlueBrowser_Large");
  EXPECT_EQ(field.kills, 2);
  EXPECT_FALSE(window.GetKeyFocus()->HasFocus());
  data.ClearPages();
  Close(&browser);
}

}  // namespace
}  // namespace N58237
