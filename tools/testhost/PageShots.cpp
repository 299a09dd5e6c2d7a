// pageshots: a picture of every page of the editor's main window, for a person to look at (not a
// test). Loads the plug-in object in this process as a host would, with the WinMM stand-in's
// simulated TESKA beside the program, opens the editor in a frame window, lets the connection at
// load synchronise, then visits every tab set, tab and sub-tab through the main window's
// GoToPage and saves the editor's area of the screen as one BMP per page:
//   DIR/NN_SET_TT_CLASS[_sSS].bmp
// then the Program mode's Easy-Edit set (SET "easy") and its sub-tabs.
// Every message box is answered Cancel and named. Prints each file, then the folder and the count.
//   pageshots DIR [--sync-ms MS]   (MS: the longest wait for the synchronisation, default 120000)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gui/controls/TabControl.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "link/root/RemoteSynthImpl.h"
#include "platform/MessageBox.h"
#include "plugin/N58237Vst.h"
#include "plugin/N97VstEditor.h"
#include "tools/testhost/EditorWindow.h"

namespace {

intptr_t VST_CALL Host(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
  return AnswerToolHostCall(opcode, ptr, "TESKA Page Shots");
}

// The model's mode that shows tab `tab` of the tab set of mode button `button`.
int ModeOf(int button, int tab) {
  switch (button) {
    case 0:
      return tab == 0 ? 0 : 1;
    case 1:
      return 4;
    case 2:
      return tab == 0 ? 2 : 3;
    default:
      return 6;
  }
}

const char* const kSetNames[4] = {"combi", "seq", "prog", "global"};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::printf("usage: pageshots DIR [--sync-ms MS]\n");
    return 2;
  }
  const std::string dir = argv[1];
  DWORD syncMs = 120000;
  for (int i = 2; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--sync-ms") == 0) syncMs = DWORD(std::strtoul(argv[++i], nullptr, 10));
  }
  PvlSetMessageBoxAnswererForTest([](const PvlMessageBoxRequest& request) {
    std::printf("message box \"%s\": %s -> cancel\n", request.caption.c_str(),
                request.text.substr(0, request.text.find('\n')).c_str());
    return PvlMessageBoxAnswer::Cancel;
  });

  auto* plugin = new N58237Vst(&Host);
  if (!plugin->Init()) {
    std::printf("pageshots: the plug-in did not start\n");
    return 1;
  }
  AEffect* effect = plugin->getAeffect();
  EditorFrame frame;
  if (!OpenEditorFrame(effect, &frame)) {
    std::printf("pageshots: the editor did not open\n");
    return 1;
  }
  ShowWindow(frame.hwnd, SW_SHOWNORMAL);
  UpdateWindow(frame.hwnd);

  // The connection at load runs at the first pumped messages and keeps its progress window open
  // while it synchronises.
  auto* editor = static_cast<N97VstEditor*>(plugin->getEditor());
  auto* root = dynamic_cast<N58237::CRemoteSynthImpl*>(plugin->GetRemoteSynth());
  const DWORD start = GetTickCount();
  const bool synced = PumpUntilSettled(effect, syncMs, [root] {
    return root == nullptr || !root->IsConnected() ||
           (root->GetRemoteMIDI() != nullptr && root->GetRemoteMIDI()->IsProgressOpen());
  });
  std::printf("pageshots: %s after %lu ms\n", synced ? "synchronised" : "not synchronised",
              static_cast<unsigned long>(GetTickCount() - start));

  N58237::BackgroundLayer* main = editor->GetProductRootLayer();
  int count = 0;
  // Saves the editor's area as page `tab` of set `set` (sub-tab `sub`, -1 for a page without).
  auto save = [&](const char* set, int tab, CTabPageBase* page, int sub) {
    char name[160];
    std::snprintf(name, sizeof name, "%02d_%s_%02d_%s", count + 1, set, tab,
                  page != nullptr ? ShortClassName(typeid(*page)).c_str() : "none");
    std::string file = dir + "\\" + name;
    if (sub >= 0) file += "_s" + std::to_string(sub);
    file += ".bmp";
    if (SaveEditorFrame(frame, file.c_str())) {
      ++count;
      std::printf("page: %s\n", file.c_str());
    } else {
      std::printf("page: %s not saved\n", file.c_str());
    }
  };
  auto subTabCount = [](CTabPageBase* page) {
    auto* layer = dynamic_cast<N58237::CTabPageLayer*>(page);
    CTabControl* subTabs = layer != nullptr ? layer->GetSubTabControl() : nullptr;
    return subTabs != nullptr ? subTabs->GetPageCount() : 0;
  };
  for (int button = 0; main != nullptr && button < 4; ++button) {
    CTabControl* tabs = main->GetTabControl(button);
    for (int tab = 0; tabs != nullptr && tab < tabs->GetPageCount(); ++tab) {
      main->GoToPage(ModeOf(button, tab), tab, -1);
      PumpHost(effect, 400);
      CTabPageBase* page = tabs->GetPage(tab);
      const int subCount = subTabCount(page);
      for (int sub = 0; sub < (subCount > 0 ? subCount : 1); ++sub) {
        if (subCount > 0) {
          main->GoToPage(ModeOf(button, tab), tab, sub);
          PumpHost(effect, 300);
        }
        save(kSetNames[button], tab, page, subCount > 0 ? sub : -1);
      }
    }
  }
  // The Easy-Edit set: in Program Play, a second press of the lit PROG button swaps it in; its
  // tabs and sub-tabs are chosen as a click on them chooses them.
  CTabControl* easy = main != nullptr ? main->GetTabControl(N58237::mainwin::kSetProgEasyEdit) : nullptr;
  if (easy != nullptr) {
    main->GoToPage(2, 0, -1);
    PumpHost(effect, 400);
    main->SelectMode(N58237::mainwin::kButtonProg);
    PumpHost(effect, 400);
    if (main->GetShownTabSet() != N58237::mainwin::kSetProgEasyEdit) {
      std::printf("pageshots: the Easy-Edit set did not come\n");
      easy = nullptr;
    }
  }
  for (int tab = 0; easy != nullptr && tab < easy->GetPageCount(); ++tab) {
    main->OnControlValueChanged(easy, tab);
    PumpHost(effect, 400);
    CTabPageBase* page = easy->GetPage(tab);
    const int subCount = subTabCount(page);
    for (int sub = 0; sub < (subCount > 0 ? subCount : 1); ++sub) {
      auto* edit = dynamic_cast<N58237::EditTabPageLayerBase*>(page);
      if (subCount > 0 && edit != nullptr) {
        edit->SelectSubTab(sub, true);
        PumpHost(effect, 300);
      }
      save("easy", tab, page, subCount > 0 ? sub : -1);
    }
  }
  CloseEditorFrame(effect, &frame);
  delete plugin;
  std::printf("pageshots: %d pages in %s\n", count, dir.c_str());
  return count > 0 ? 0 : 1;
}
