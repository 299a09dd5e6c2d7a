/*
 * Adds a sub-tab bar to a page and fills it with plain pages built from layout ids, each taking
 * the parent's synth and section kind.
 */
#include "gui/pages/ProgOscPanel.h"

#include <string>

#include "gui/controls/TabControl.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/pages/LayoutBinderMaker.h"

namespace N58237 {

void BuildLayoutSubTabs(EditTabPageLayerBase* page, const char* skin, int y, int tabWidth,
                        std::initializer_list<int> layouts, const char* background) {
  if (!page->CreateSubTabControl(skin, y, tabWidth)) return;
  CTabControl* bar = page->GetSubTabControl();
  if (bar == nullptr) return;
  for (int id : layouts) {
    auto* sub = new CTabPageLayer(page->GetSynth(), std::string());
    sub->SetSectionKind(page->GetSectionKind());
    const LayoutRecord* layout = FindLayoutLayer(id);
    if (layout == nullptr || !BuildPageFromLayout(sub, layout, page->GetWindow(), background)) {
      // Until AddPage the sub-page belongs to this function, so one that fails is deleted here and
      // the remaining layouts are still tried.
      delete sub;
      continue;
    }
    bar->AddPage(page->GetWindow(), sub);
  }
}

}  // namespace N58237
