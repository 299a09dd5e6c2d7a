#include "gui/pages/global/GlobalUserScaleLayer.h"

#include "gui/frame/UtilityMenuItems.h"

#include <string>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/PageQueries.h"
#include "gui/framework/PvlBmp.h"

namespace N58237 {

namespace gp = globalpages;

GlobalUserScaleLayer::GlobalUserScaleLayer(IRemoteSynth* synth) : GlobalPageLayerBase(synth, true) {}

bool GlobalUserScaleLayer::OnCreate() {
  m_octaveSkin = Skin(kOctaveSkin);
  m_octave10Skin = Skin(kOctave10Skin);
  BuildOctaveScaleBox();
  BuildAllNotesBox();
  ShowOctaveScale(0);
  ShowAllNotesOctave(0);
  CreateGlobalDumpSwitch();
  CTabPageLayer::OnCreate();
  return true;
}

bool GlobalUserScaleLayer::RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  return CTabPageLayer::RouteLButtonDown(mouse, x, y, mods);
}

void GlobalUserScaleLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kGlobalUserScale, items);
}

void GlobalUserScaleLayer::BuildNoteRows(ZuControlCreater& creater, int firstParamId, ZuControlContainer* box) {
  const bool octaveScale = static_cast<uint32_t>(firstParamId) == gp::kOctaveScaleBase;
  for (int n = 0; n < 12; ++n) {
    const gp::FieldPos at = gp::NoteFieldPos(n);
    const char* text = octaveScale ? gp::kOctaveScaleLabels[n] : GetNoteName(n);
    AddLabel(creater, at.x, at.y - 18, text, 40, 6, (octaveScale ? kScaleLabelBase : kOctaveLabelBase) + n, box);
    AddValueControl(creater.CreateEditText(at.x, at.y, 40, 13, firstParamId + n, false), GetSectionKind(),
                    firstParamId + n, box);
  }
}

void GlobalUserScaleLayer::ShowOctaveScale(int scale) {
  CPvlControl* list = FindControl(kScaleListId, 0);
  if (list == nullptr) return;
  list->SetValue(scale, true);
  for (int n = 0; n < 12; ++n) {
    CPvlControl* field = FindControl(static_cast<int>(gp::kOctaveScaleBase) + n, 0);
    if (field == nullptr) continue;
    Rebind(field, GetSectionKind(), static_cast<int>(gp::OctaveScaleParam(scale, n)));
    RefreshControl(field, true);
  }
}

void GlobalUserScaleLayer::ShowAllNotesOctave(int octave) {
  CPvlControl* selector = FindControl(kOctaveSelectorId, 0);
  if (selector == nullptr) return;
  selector->SetValue(octave, true);
  const int visible = gp::VisibleNoteFields(octave);
  for (int n = 0; n < 12; ++n) {
    if (CPvlControl* label = FindControl(kOctaveLabelBase + n, 0)) {
      if (n >= visible) {
        label->Hide(true);
      } else {
        label->SetText(GetNoteName(12 * octave + n), false);
        label->Show(true);
      }
    }
    CPvlControl* field = FindControl(static_cast<int>(gp::kAllNotesBase) + n, 0);
    if (field == nullptr) continue;
    // Notes past 127 do not exist: those fields keep their last binding while hidden.
    if (n < visible) {
      Rebind(field, GetSectionKind(), static_cast<int>(gp::AllNotesParam(octave, n)));
      RefreshControl(field, true);
      field->Show(true);
    } else {
      field->Hide(true);
    }
  }
  if (m_octaveBox != nullptr) {
    CPvlBmp* skin = octave == gp::kLastOctave ? m_octave10Skin : m_octaveSkin;
    m_octaveBox->background = skin;
    if (skin != nullptr) {
      m_octaveBox->width = skin->GetWidth();
      m_octaveBox->height = skin->GetHeight();
    }
  }
  RequestRepaint();
}

void GlobalUserScaleLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  const int id = control != nullptr ? control->GetBindingId() : 0;
  if (id == kScaleListId) {
    ShowOctaveScale(value);
  } else if (id == kOctaveSelectorId) {
    ShowAllNotesOctave(value);
  } else {
    GlobalPageLayerBase::OnControlValueChanged(control, value);
  }
}

void GlobalUserScaleLayer::OnControlDataChanged(CPvlControl* control, const void* data) {
  if (control != nullptr && control->GetBindingId() == kScaleListId && data != nullptr)
    ShowOctaveScale(gp::TypedOctaveScale(static_cast<const char*>(data)));
  ZuSynthLayer::OnControlDataChanged(control, data);
}

void GlobalUserScaleLayer::BuildOctaveScaleBox() {
  {
    ZuControlContainer* bar = AddBox(kTitleBarSkin, 9, 5, 0, 0);
    ZuControlCreater c = BoxCreater(bar);
    AddLabel(c, 5, 5, "User Octave Scale", 120, 1, -1, bar);
  }
  {
    ZuControlContainer* box = AddBox(kBoxSkin, 9, 25, 0, 20);
    ZuControlCreater c = BoxCreater(box);
    AddLabel(c, 10, 4, "Octave Scale", 80, 0, -1, box);
    auto* list =
        static_cast<ZuDropdownList*>(AddValueControl(c.CreateDropdownList(100, 4, 2, kScaleListId), 0, -1, box));
    if (list != nullptr) {
      char text[32];
      for (int s = 0; s <= gp::kLastOctaveScale; ++s) {
        std::snprintf(text, sizeof text, "User Octave Scale %02d", s);
        list->AddItem(text, false);
      }
      list->SetMin(0);
      list->SetMax(gp::kLastOctaveScale);
    }
  }
  AddBox(kBoxSkin, 9, 46, 0, 140);
  ZuControlContainer* keys = AddBox(kOctaveSkin, 9 + 170, 46 + 15, 0, 0);
  ZuControlCreater c = BoxCreater(keys);
  BuildNoteRows(c, static_cast<int>(gp::kOctaveScaleBase), keys);
}

void GlobalUserScaleLayer::BuildAllNotesBox() {
  {
    ZuControlContainer* bar = AddBox(kTitleBarSkin, 9, 190, 0, 0);
    ZuControlCreater c = BoxCreater(bar);
    AddLabel(c, 10, 4, "User All Notes Scale", 120, 1, -1, bar);
  }
  AddBox(kBoxSkin, 9, 210, 0, 140);
  m_octaveBox = AddBox(kOctaveSkin, 9 + 170, 210 + 15, 0, 0);
  {
    ZuControlCreater c = BoxCreater(m_octaveBox);
    BuildNoteRows(c, static_cast<int>(gp::kAllNotesBase), nullptr);
  }
  ZuControlContainer* box = AddBox(kBoxSkin, 9, 351, 0, 43);
  auto* selector = new ZuOctaveSelector();
  if (!selector->Create(119, 358, box->background, 119 - box->x, 358 - box->y, kOctaveSelectorId)) {
    delete selector;
    return;
  }
  selector->SetMin(0);
  selector->SetMax(gp::kLastOctave);
  AddValueControl(selector, 0, -1, box);
}

}  // namespace N58237
