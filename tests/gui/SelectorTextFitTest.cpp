// Every field that draws a name or a value's text at run time keeps it off the browse mark at its
// right: the text shows whole or is cut at the edge of its text area, which ends a gap before the
// mark its skin carries. Measured with the font's advances over every sound selector of the layout
// pages and panels (program, timbre and track fields, the Play overviews, drum kit, pattern, effect
// and parameter selectors) and over the top bar's sound name, with the widest text each can show,
// in the editor's default image and in the simulated instrument's factory memory (General MIDI
// variations such as "g(1)049: String Ensemble 1 w" and "B077: String Ensemble 1 w").
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "gui/controls/ControlTables.h"
#include "gui/controls/SelectorMath.h"
#include "gui/frame/BindingRules.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/frame/PageQueries.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/BitmapFont.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/SynthMemoryImage.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OfflineRoot.h"
#include "tests/support/SimulatedProgramRule.h"
#include "tests/support/SimulatedTeska.h"

// Its own namespace: the folder's tests are compiled together.
namespace N58237::selector_text_fit {
namespace {

struct ManifestRow {
  const char* name;
  int width, height, frames;
};
const ManifestRow kPictures[] = {
#include "AssetManifest.inc"
};

int PictureWidth(const char* name) {
  for (const ManifestRow& row : kPictures) {
    if (name != nullptr && std::strcmp(row.name, name) == 0) return row.width;
  }
  return 0;
}

const BitmapFont* Font(const char* name) {
  for (int i = 0; i < PvlBitmapFontCount(); ++i) {
    if (std::strcmp(PvlBitmapFontName(i), name) == 0) return PvlBitmapFontRecord(i);
  }
  return nullptr;
}

// A value's long text, as a bound control reads it from its row.
std::string ValueText(const ParamInfo& row, int value) {
  if (row.converter == nullptr) return std::string();
  const std::string text = row.converter->ToString(value).Long();
  return text.substr(0, text.find('\0'));
}

struct Widest {
  std::string text;
  int width = -1;
};

class SelectorTextFit : public ::testing::Test {
 protected:
  void SetUp() override {
    root.reset(CreateOfflineRoot(&dispatch));
    ASSERT_NE(root, nullptr);
    dispatch.PumpAll();
    font = Font("FontGeneva9");
    ASSERT_NE(font, nullptr);
  }
  void TearDown() override { root.reset(); }

  // The root's image holds the simulated instrument's factory memory, as after a synchronisation.
  void LoadFactory() {
    CLoopbackMIDIPair pair;
    CSimulatedTeska teska{&pair.out, &pair.in};
    LoadFactoryMemory(teska);
    const std::vector<uint8_t> image = InstrumentImage(teska);
    ASSERT_EQ(image.size(), size_t(SynthMemoryImage::kSize));
    std::memcpy(root->GetMemoryImage()->Data(), image.data(), image.size());
    widest.clear();
  }

  // The widest text a selector of a look shows for a row of a kind, over the row's whole range, as
  // the page derives it (BindingRules' selector text, then the selector's own flags).
  const Widest& WidestText(int selectorKind, const SelectorRow& look, const ParamInfo& row) {
    const auto key =
        std::make_tuple(selectorKind, look.type, static_cast<const void*>(row.converter), row.minValue, row.maxValue);
    auto found = widest.find(key);
    if (found != widest.end()) return found->second;
    Widest best;
    for (int value = row.minValue; value <= row.maxValue; ++value) {
      std::string text;
      SoundSelectorText(text, root.get(), selectorKind, value, ValueText(row, value));
      text = zuctl::SoundSelectorText(text, look.afterColon != 0, look.afterParen != 0, look.numberPrefix != 0, value);
      text.erase(text.find_last_not_of(' ') + 1);  // blanks leave no ink
      const int width = PvlMeasureText(font, text.c_str());
      if (width > best.width) best = {text, width};
    }
    return widest.emplace(key, best).first->second;
  }

  // The selector's text, whole or cut where the control cuts it, ends inside the inset and at least
  // a column short of the browse mark: "" or the fault.
  std::string Fault(const std::string& where, int selectorType, const Widest& shown) {
    const SelectorRow* look = zuctl::FindSelectorRow(selectorType);
    if (look == nullptr) return where + ": no selector of type " + std::to_string(selectorType);
    const int width = PictureWidth(look->skin);
    if (width == 0) return where + ": no picture " + look->skin;
    const int mark = zuctl::SelectorMarkLeft(look->skin);
    const int room = zuctl::SoundSelectorTextRoom(width, look->textInset, mark);
    const int end = look->textInset + std::min(shown.width, room);
    const int edge = mark > 0 ? std::min(width - look->textInset, mark - 1) : width - look->textInset;
    if (end <= edge) return "";
    return where + ": \"" + shown.text + "\" in " + look->skin + " reaches column " + std::to_string(end) + ", past " +
           std::to_string(edge) + "; its browse mark begins at " + std::to_string(mark);
  }

  // Every sound selector of the layout pages and panels, bound as its page binds it.
  // Each fault once: the rows a loop of a layout file makes share their file and line.
  std::set<std::string> LayoutFaults(int* fields) {
    std::set<std::string> faults;
    for (const PageLayoutTable* table : {&LayoutPages(), &LayoutPanels()}) {
      for (int p = 0; p < table->count; ++p) {
        const LayoutRecord& page = table->pages[p];
        const bool isPage = table == &LayoutPages();
        const LayoutPageInfo* info = isPage ? FindLayoutPageInfo(page.group) : nullptr;
        const int pageKind = isPage ? (info != nullptr ? info->sectionKind : -1) : page.group;
        std::vector<LayoutRowPlan> plan(size_t(std::max(page.childCount, 0)));
        PlanLayoutRows(page, pageKind, plan.data(), page.childCount);
        for (int r = 0; r < page.childCount; ++r) {
          const LayoutRecord& row = page.children[r];
          int selectorKind = 0, type = 0;
          if (!LayoutSelectorOf(plan[size_t(r)].code, &selectorKind, &type)) continue;
          const LayoutPanelBind* bind = FindLayoutPanelBind(&row);
          const int kind = bind != nullptr ? bind->kind : plan[size_t(r)].bindKind;
          const int id = bind != nullptr ? bind->paramId : row.paramId;
          ISection* section = ResolveSectionKind(root.get(), kind, id);
          ParamInfo param{};
          if (section == nullptr || !section->GetParamInfoByID(id, &param)) continue;
          const SelectorRow* look = zuctl::FindSelectorRow(type);
          if (look == nullptr) continue;
          ++*fields;
          const std::string where = (isPage ? "page " + std::to_string(page.group) : std::string(page.caption)) + " " +
                                    LayoutRowSourceFile(&row) + ":" + std::to_string(LayoutRowSourceLine(&row));
          if (std::string fault = Fault(where, type, WidestText(selectorKind, *look, param)); !fault.empty())
            faults.insert(fault);
        }
      }
    }
    return faults;
  }

  CManualDispatch dispatch;
  std::unique_ptr<CRemoteSynthImpl> root;
  const BitmapFont* font = nullptr;
  std::map<std::tuple<int, int, const void*, int, int>, Widest> widest;
};

TEST_F(SelectorTextFit, EveryLayoutSelectorKeepsItsTextOffItsMark) {
  for (const bool factory : {false, true}) {
    SCOPED_TRACE(factory ? "factory memory" : "default image");
    if (factory) LoadFactory();
    int fields = 0;
    for (const std::string& fault : LayoutFaults(&fields)) ADD_FAILURE() << fault;
    EXPECT_GT(fields, 150);
  }
}

// The top bar shows the current sound's name in its own field, which ends left of the arrows that
// step the sound: every name of every mode shows whole there.
TEST_F(SelectorTextFit, TopBarShowsEveryNameWholeLeftOfTheSoundArrows) {
  const BitmapFont* nameFont = Font("FontArialB12");
  ASSERT_NE(nameFont, nullptr);
  EXPECT_LE(mainwin::kSoundNameX + mainwin::kSoundNameWidth, mainwin::kSoundArrowsX);
  for (const bool factory : {false, true}) {
    SCOPED_TRACE(factory ? "factory memory" : "default image");
    if (factory) LoadFactory();
    int names = 0;
    Widest widestName;
    for (const int mode : {SK_COMBIPLAY, SK_PROGPLAY, SK_MULTI}) {
      for (int bank = 0; bank < 64; ++bank) {
        for (int number = 0; number < 128; ++number) {
          std::string name;
          GetSoundDisplayName(name, root.get(), mode, bank, number, false, false);
          if (name == kNoSoundName) continue;
          name.erase(name.find_last_not_of(' ') + 1);
          ++names;
          const int width = PvlMeasureText(nameFont, name.c_str());
          if (width > widestName.width) widestName = {name, width};
        }
      }
    }
    EXPECT_GT(names, 1000);
    EXPECT_LE(widestName.width, mainwin::kSoundNameWidth) << "\"" << widestName.text << "\"";
  }
}

}  // namespace
}  // namespace N58237::selector_text_fit
