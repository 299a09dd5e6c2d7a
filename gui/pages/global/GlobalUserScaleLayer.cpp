/*
 * Two sets of twelve fields serve all the tunings: choosing a scale or an octave rebinds the same
 * controls to other parameters and refreshes them. Both choosers are handled on this page, which
 * passes other value changes to the base class. Creation loads the skins, builds the boxes and
 * then shows scale 0 and octave 0, and each of these steps relies on the one before.
 */
#include "gui/pages/global/GlobalUserScaleLayer.h"

#include "gui/frame/UtilityMenuItems.h"

#include <cstdio>
#include <string>

#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/PageQueries.h"
#include "gui/framework/PvlBmp.h"

namespace N58237 {

namespace gp = globalpages;

GlobalUserScaleLayer::GlobalUserScaleLayer(IRemoteSynth* synth) : GlobalPageLayerBase(synth, true) {}

bool GlobalUserScaleLayer::OnCreate() {
  // The skins must be loaded before BuildBoxes, which recognises the octave box by comparing its
  // background with m_octaveSkin.
  m_octaveSkin = Skin(kOctaveSkin);
  m_octave10Skin = Skin(kOctave10Skin);
  BuildBoxes();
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

// Expects a scale of 0-15. Fields are looked up by the ids of scale 0, whatever they are bound to
// at the time. Scale 3, note 4 binds to 0x81000000 + 36 + 4 = 0x81000028.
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

// Without the selector nothing is changed. For octave 10 the first eight fields show notes
// 120-127, the last bound to 0x81000100 + 127 = 0x8100017F, and the other four are hidden with
// their labels.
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
    // The box takes the size of its new picture; without a skin it keeps the old size.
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
  // Typed text arrives here instead of as a value; TypedOctaveScale turns it into a scale before
  // the fields are rebound.
  if (control != nullptr && control->GetBindingId() == kScaleListId && data != nullptr)
    ShowOctaveScale(gp::TypedOctaveScale(static_cast<const char*>(data)));
  ZuSynthLayer::OnControlDataChanged(control, data);
}

void GlobalUserScaleLayer::BuildBoxes() {
  std::vector<ZuControlContainer*> boxes;
  BuildPanel("GlobalUserScale", &boxes);
  if (auto* list = dynamic_cast<ZuDropdownList*>(FindControl(kScaleListId, 0))) {
    char text[32];
    for (int s = 0; s <= gp::kLastOctaveScale; ++s) {
      std::snprintf(text, sizeof text, "User Octave Scale %02d", s);
      list->AddItem(text, false);
    }
    list->SetMin(0);
    list->SetMax(gp::kLastOctaveScale);
  }
  // The all-notes octave is the last keyboard box; the selector lies on the last box.
  for (ZuControlContainer* box : boxes) {
    // There is no break, so when several boxes have this background the last one wins.
    if (box->background != nullptr && box->background == m_octaveSkin) m_octaveBox = box;
  }
  ZuControlContainer* box = boxes.empty() ? nullptr : boxes.back();
  if (box == nullptr) return;
  auto* selector = new ZuOctaveSelector();
  // The position is given twice, once as 119, 358 and once relative to the box: a box at x = 100
  // gives an offset of 19. If creation fails the selector is still owned here and must be deleted.
  if (!selector->Create(GetEditorContext(), 119, 358, box->background, 119 - box->x, 358 - box->y, kOctaveSelectorId)) {
    delete selector;
    return;
  }
  selector->SetMin(0);
  selector->SetMax(gp::kLastOctave);
  AddValueControl(selector, 0, -1, box);
}

}  // namespace N58237
