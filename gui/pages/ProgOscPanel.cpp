#include "gui/pages/ProgOscPanel.h"

#include <string>

#include "gui/controls/TabControl.h"
#include "gui/frame/ControlContainer.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/pages/LayoutBinderMaker.h"

namespace N58237 {

int PictureWidth(const CEditorContext* context, const char* name, int fallback) {
  CPvlBmp* bmp = ContextBitmap(context, name);
  return bmp != nullptr ? bmp->GetWidth() : fallback;
}

int PictureHeight(const CEditorContext* context, const char* name, int fallback) {
  CPvlBmp* bmp = ContextBitmap(context, name);
  return bmp != nullptr ? bmp->GetHeight() : fallback;
}

ZuControlContainer* AddPanelBox(ZuSynthLayer* page, const char* picture, int x, int y, int width, int height) {
  return page->AddPictureBox(picture, x, y, width, height);
}

CPvlControl* AddPanelControl(ZuSynthLayer* page, CPvlControl* control, ZuControlContainer* box, int kind, int id) {
  if (control == nullptr) return nullptr;
  page->AddControl(control, false);
  if (box != nullptr) box->AddChild(control);
  control->Show(false);
  if (id == -1) return control;
  control->SetOwner(page);
  page->Bind(control, kind, id);
  page->RefreshControl(control, true);
  return control;
}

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
      delete sub;
      continue;
    }
    bar->AddPage(page->GetWindow(), sub);
  }
}

}  // namespace N58237
