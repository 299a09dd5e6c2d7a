// Every label the editor draws from its data keeps its whole text: measured with its font's
// advances, each text fits the cell its control gives it, and the cell is as tall as the font's.
// Over every layout page, panel and dialog, every one of the 194 effect pages (as the effect
// section gives their rows), and the sound browser's list of the built-in sounds.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/browsers/BlueBrowserData.h"
#include "gui/browsers/BrowserRules.h"
#include "gui/browsers/SoundBrowserModel.h"
#include "gui/controls/ControlTables.h"
#include "gui/controls/ListGrid.h"
#include "gui/controls/SelectorMath.h"
#include "gui/frame/LayoutBuildCaptions.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/framework/BitmapFont.h"
#include "gui/pages/EffectPagePlan.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/RecordSizes.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OfflineRootTest.h"

namespace N58237 {
namespace {

const BitmapFont* FontNamed(const char* name) {
  for (int i = 0; i < PvlBitmapFontCount(); ++i) {
    if (name != nullptr && std::strcmp(PvlBitmapFontName(i), name) == 0) return PvlBitmapFontRecord(i);
  }
  return nullptr;
}

// The font a static text of a style draws in (the control factory's text styles).
const char* StyleFont(int style) {
  const TextStyleRow* row = zuctl::FindTextStyleRow(style);
  return row != nullptr ? row->font : nullptr;
}

// One text as its control shows it: the font it draws in, its box and its alignment (0 left,
// 1 centred).
struct Label {
  std::string where;
  std::string text;
  const char* font;
  int width, height, align;
};

// A text fits when its advances add up to no more than the room its control leaves it, the
// last glyph's spacing column included: a text that fills its cell to the last pixel stands
// against whatever follows (a "]" against a value bar's frame reads as part of the frame).
std::string LabelFault(const Label& label) {
  const BitmapFont* font = FontNamed(label.font);
  const std::string named = label.where + " \"" + label.text + "\" in " + (label.font ? label.font : "(none)");
  if (font == nullptr) return named + ": no such font";
  std::string fault;
  const int needed = PvlMeasureText(font, label.text.c_str());
  int room = 0;
  zuctl::StaticTextX(label.align, label.width, 0, needed, &room);
  if (needed > room)
    fault = named + ": needs " + std::to_string(needed) + " px, its cell gives " + std::to_string(room);
  const int height = label.height != 0 ? label.height : font->cellHeight;
  if (height < font->cellHeight) {
    fault += (fault.empty() ? named : std::string()) + ": " + std::to_string(height) + " px tall, its font's cell " +
             std::to_string(font->cellHeight);
  }
  return fault;
}

// The text of a page or panel row in the font it draws in (the rows the page builder and the
// caption check read as texts).
bool RowLabel(const LayoutRecord& row, const std::string& where, Label* out) {
  LayoutText text{};
  if (!GetLayoutText(row, &text)) return false;
  *out = {where + " " + LayoutRowSourceFile(&row) + ":" + std::to_string(LayoutRowSourceLine(&row)),
          text.text,
          text.style >= 0 ? StyleFont(text.style) : text.font,
          row.width,
          row.height,
          text.align};
  return true;
}

TEST(LabelFit, EveryLayoutLabelKeepsItsText) {
  std::vector<std::string> faults;
  int labels = 0;
  auto check = [&](const Label& label) {
    ++labels;
    if (std::string fault = LabelFault(label); !fault.empty()) faults.push_back(fault);
  };
  for (const PageLayoutTable* table : {&LayoutPages(), &LayoutPanels()}) {
    for (int p = 0; p < table->count; ++p) {
      const LayoutRecord& page = table->pages[p];
      const std::string where = table == &LayoutPages() ? "page " + std::to_string(page.group) : page.caption;
      for (int r = 0; r < page.childCount; ++r) {
        Label label;
        if (RowLabel(page.children[r], where, &label)) check(label);
      }
    }
  }
  const LayoutDialogTable& dialogs = LayoutDialogs();
  for (int d = 0; d < dialogs.count; ++d) {
    const LayoutDialog& dialog = dialogs.dialogs[d];
    for (int r = 0; r < dialog.rowCount; ++r) {
      const LayoutDialogRow& row = dialog.rows[r];
      if (row.keyword != kLayoutDlgLabel || row.caption == nullptr || row.caption[0] == '\0') continue;
      check({std::string("dialog ") + dialog.name + " " + dialog.file + ":" + std::to_string(row.line), row.caption,
             row.skin, row.width, row.height, 0});
    }
  }
  EXPECT_GT(labels, 1500);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// A model root without an instrument: its sections give the rows the pages show.
using LabelFitOnRoot = OfflineRootTest;

TEST_F(LabelFitOnRoot, EveryEffectPageKeepsItsLabels) {
  ISoundSection* program = root->GetSoundSection(SK_PROGPLAY);
  ASSERT_NE(program, nullptr);
  ISection* slot = program->GetIFX1();
  ASSERT_NE(slot, nullptr);
  std::vector<std::string> faults;
  auto checkPage = [&](const std::string& where) {
    std::vector<ParamInfo> rows;
    for (int i = 0; i < slot->GetParamCount(); ++i) {
      ParamInfo row{};
      if (!slot->GetParamInfo(i, &row)) continue;
      row.id = slot->GetParamID(i);
      rows.push_back(row);
    }
    for (const EffectPlanItem& item : PlanEffectPage(rows)) {
      if (item.text.empty() || (item.kind != EffectPlanKind::kCaption && item.kind != EffectPlanKind::kTitle)) continue;
      const Label label{
          where + " row " + std::to_string(item.row), item.text, StyleFont(item.style), item.width, item.height, 0};
      if (std::string fault = LabelFault(label); !fault.empty()) faults.push_back(fault);
    }
  };
  for (int type = 0; type < kEffectTypeCount; ++type) {
    program->SetValue(ids::ProgPlay::kIfx1Type, type);
    dispatch.PumpAll();
    ASSERT_EQ(static_cast<uint32_t>(slot->GetParamCount()), FxTypeTables[type].count) << type;
    checkPage("effect type " + std::to_string(type));
    if (type != 8) continue;
    // The graphic EQ names its bands by its Type.
    int eqType = -1;
    for (int i = 0; i < slot->GetParamCount(); ++i) {
      ParamInfo row{};
      if (slot->GetParamInfo(i, &row) && row.type == PT_LIST && (row.id & 0xFF) == ids::Fx008::kEqType)
        eqType = slot->GetParamID(i);
    }
    ASSERT_NE(eqType, -1);
    for (int set = 1; set < 12; ++set) {
      slot->SetValue(eqType, set);
      dispatch.PumpAll();
      checkPage("effect type 8, Type " + std::to_string(set + 1));
    }
  }
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// The sound browser's list cells, 187 pixels wide, show each sound's bank, number and name whole,
// as the top bar shows the name: in every mode, every sound the model holds without an
// instrument (the General MIDI banks and their variations hold the factory's longest names).
TEST_F(LabelFitOnRoot, SoundBrowserShowsEveryNameWhole) {
  // The factory's lists draw in FontGeneva9ForControls (a strip of 9-pixel cells) from 1 pixel
  // into a cell without insets.
  const char* const kListFont = "FontGeneva9ForControls";
  constexpr int kListGlyphWidth = 9, kListTextX = 1;
  const BitmapFont* font = FontNamed(kListFont);
  ASSERT_NE(font, nullptr);
  const int cell = kSoundListWidth / kSoundListColumns;
  int named = 0;
  for (int mode : {MODE_COMBIPLAY, MODE_PROGPLAY, MODE_MULTI}) {
    root->SetMode(mode);
    dispatch.PumpAll();
    ASSERT_EQ(root->GetSoundModeGroup(), mode);
    BlueBrowserData data(root.get());
    CSoundBrowserModel page(&data);
    page.Build();
    ASSERT_FALSE(page.Items().empty()) << "mode " << mode;
    for (const BrowserItem& item : page.Items()) {
      named += item.selectable;
      const PvlListCellText shown = PvlListItemText(item.text.c_str(), font, kListGlyphWidth, cell, kListTextX);
      EXPECT_EQ(shown.length, static_cast<int>(item.text.size())) << "mode " << mode << " \"" << item.text << "\"";
      const Label label{"sound browser, mode " + std::to_string(mode), item.text, kListFont, shown.room, 0, 0};
      if (std::string fault = LabelFault(label); !fault.empty()) ADD_FAILURE() << fault;
    }
  }
  EXPECT_GT(named, 1000);
}

}  // namespace
}  // namespace N58237
