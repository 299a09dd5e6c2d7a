// What the editor shows, checked where it stands: every page of every tab set with each of its
// sub-tabs, and every blue dialog of the Utility menu in each mode, visited through the main window
// on a model root and painted as the window shows them; the placement check (LayerPlacement.h)
// runs on every layer in sight.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "gui/controls/TabControl.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "model/Section.h"
#include "tests/gui/LayerPlacement.h"
#include "tests/gui/window/MainWindowRig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace N58237 {
namespace {

using namespace mainwin;

class PlacementWine : public MainWindowRig {
 protected:
  // Ticks and paints as the window shows the page, then checks every layer in sight.
  std::vector<std::string> CheckShown(const std::string& where) {
    Tick(2);
    std::vector<std::string> faults;
    for (int i = 0; i < window.GetLayerCount(); ++i) {
      auto* each = dynamic_cast<ZuLayerBase*>(window.GetLayer(i));
      if (each == nullptr || !each->IsVisible()) continue;
      each->Paint();
    }
    Tick();
    for (int i = 0; i < window.GetLayerCount(); ++i) {
      auto* each = dynamic_cast<ZuLayerBase*>(window.GetLayer(i));
      if (each == nullptr || !each->IsVisible()) continue;
      const std::string name = where + " " + (each->GetName().empty() ? "layer " + std::to_string(i) : each->GetName());
      for (std::string& fault : CheckLayerPlacement(each, name)) faults.push_back(std::move(fault));
    }
    return faults;
  }
};

TEST_F(PlacementWine, EveryPageShowsItsControlsClearOfEachOther) {
  struct Set {
    const char* name;
    int button, firstMode, otherMode;
  } sets[] = {{"combi", kButtonCombi, MODE_COMBIPLAY, MODE_COMBIEDIT},
              {"seq", kButtonSeq, MODE_MULTI, MODE_MULTI},
              {"prog", kButtonProg, MODE_PROGPLAY, MODE_PROGEDIT},
              {"global", kButtonGlobal, MODE_GLOBAL, MODE_GLOBAL}};
  // The tone adjust pages show the sixth timbre and track, as after a user's choice.
  ASSERT_NE(root->GetPlaySection(0), nullptr);
  ASSERT_NE(root->GetPlaySection(4), nullptr);
  root->GetPlaySection(0)->SetValue(0x0111, 5);
  root->GetPlaySection(4)->SetValue(0x000E, 5);
  std::vector<std::string> faults;
  int pages = 0;
  for (const Set& set : sets) {
    CTabControl* tabs = layer->GetTabControl(set.button);
    ASSERT_NE(tabs, nullptr) << set.name;
    for (int tab = 0; tab < tabs->GetPageCount(); ++tab) {
      auto* page = dynamic_cast<EditTabPageLayerBase*>(tabs->GetPage(tab));
      CTabControl* bar = page != nullptr ? page->GetSubTabControl() : nullptr;
      const int subTabs = bar != nullptr && bar->GetPageCount() > 0 ? bar->GetPageCount() : 1;
      for (int sub = 0; sub < subTabs; ++sub) {
        layer->GoToPage(tab == 0 ? set.firstMode : set.otherMode, tab, bar != nullptr ? sub : -1);
        const std::string where = std::string(set.name) + " tab " + std::to_string(tab) + "." + std::to_string(sub);
        for (std::string& fault : CheckShown(where)) faults.push_back(std::move(fault));
        ++pages;
      }
    }
  }
  EXPECT_GE(pages, 100);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST_F(PlacementWine, EveryDialogFitsItsWindow) {
  const int dialogs[] = {1001, 1003, 1004, 1031, 1032, 1033, 1035, 1037, 1038, 1039, 1040, 1041,
                         1042, 1047, 1058, 1059, 1060, 1063, 1067, 1068, 1071, 1072, 1073, 1079};
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  std::vector<std::string> faults;
  for (int mode : {MODE_PROGPLAY, MODE_COMBIPLAY, MODE_MULTI}) {
    root->SetMode(mode);
    Tick();
    for (int id : dialogs) {
      ASSERT_TRUE(layer->OpenMenuDialog(id)) << id;
      ASSERT_NE(layer->GetModalTabControl(), nullptr);
      auto* dialog = dynamic_cast<ZuLayerBase*>(layer->GetModalTabControl()->GetPage(0));
      ASSERT_NE(dialog, nullptr) << id;
      Tick();
      for (std::string& fault : CheckLayerPlacement(
               dialog, "mode " + std::to_string(mode) + " dialog " + std::to_string(id) + " " + dialog->GetName()))
        faults.push_back(std::move(fault));
      layer->GetModalLayer()->closeRequested = true;
      Tick();
      ASSERT_EQ(layer->GetModalLayer(), nullptr) << id;
    }
  }
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace N58237
