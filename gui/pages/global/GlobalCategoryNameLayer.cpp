#include "gui/pages/global/GlobalCategoryNameLayer.h"

#include "gui/frame/UtilityMenuItems.h"

#include <cstdio>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/Selectors.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {
constexpr int kModeListId = ids::Global::kCategorySet;
}  // namespace

GlobalCategoryNameLayer::GlobalCategoryNameLayer(IRemoteSynth* synth)
    : GlobalPageLayerBase(synth, true),
      m_categoryBase(static_cast<int>(globalpages::CategoryNameBase(0))),
      m_subCategoryBase(static_cast<int>(globalpages::SubCategoryNameBase(0, 0))) {}

bool GlobalCategoryNameLayer::OnCreate() {
  BuildCategoryBox();
  CreateGlobalDumpSwitch();
  CTabPageLayer::OnCreate();
  return true;
}

void GlobalCategoryNameLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kGlobalCategoryName, items);
}

int GlobalCategoryNameLayer::GetCategoryNameBase(int mode) {
  return static_cast<int>(globalpages::CategoryNameBase(mode));
}

int GlobalCategoryNameLayer::GetSubCategoryNameBase(int mode, int category) {
  return static_cast<int>(globalpages::SubCategoryNameBase(mode, category));
}

const char* GlobalCategoryNameLayer::GetModeName() { return globalpages::CategoryModeName(m_mode); }

std::string GlobalCategoryNameLayer::UpdateSubCategoryTitle() {
  CPvlControl* field = m_category >= 0 && m_category < kCategories ? m_categoryFields[m_category] : nullptr;
  const char* text = field != nullptr ? field->GetText() : nullptr;
  return globalpages::SubCategoryTitle(m_category, text != nullptr ? text : "");
}

void GlobalCategoryNameLayer::ShowCategoryNames() {
  for (int i = 0; i < kCategories; ++i) {
    if (m_categoryFields[i] == nullptr) continue;
    Rebind(m_categoryFields[i], GetSectionKind(), m_categoryBase + i);
    RefreshControl(m_categoryFields[i], true);
  }
  if (m_modeLabel != nullptr) m_modeLabel->SetText(GetModeName(), true);
}

void GlobalCategoryNameLayer::ShowSubCategoryNames() {
  for (int j = 0; j < kSubCategories; ++j) {
    if (m_subCategoryFields[j] == nullptr) continue;
    Rebind(m_subCategoryFields[j], GetSectionKind(), m_subCategoryBase + j);
    RefreshControl(m_subCategoryFields[j], true);
  }
  if (m_title != nullptr) m_title->SetText(UpdateSubCategoryTitle().c_str(), true);
}

void GlobalCategoryNameLayer::SwitchMode(int mode) {
  m_category = 0;
  m_mode = mode;
  m_categoryBase = GetCategoryNameBase(mode);
  m_subCategoryBase = GetSubCategoryNameBase(mode, 0);
  ShowCategoryNames();
  ShowSubCategoryNames();
}

void GlobalCategoryNameLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  if (control != nullptr && control->GetBindingId() == kModeListId) SwitchMode(value);
  GlobalPageLayerBase::OnControlValueChanged(control, value);
}

void GlobalCategoryNameLayer::HandleParamChanged(ISection* section, int paramId) {
  CTabPageLayer::HandleParamChanged(section, paramId);
  // The list follows its parameter; the fields must follow it too, or typed names would go to the
  // other mode's rows.
  if (paramId == kModeListId) {
    const int mode = GetValue(GetSectionKind(), kModeListId);
    if (mode != m_mode) SwitchMode(mode);
  }
}

void GlobalCategoryNameLayer::OnControlUpdated(CPvlControl* control, ISection*, int) {
  if (m_title == nullptr || m_category < 0 || m_category >= kCategories) return;
  if (control != m_categoryFields[m_category]) return;
  const std::string title = UpdateSubCategoryTitle();
  const char* shown = m_title->GetText();
  if (shown == nullptr || title != shown) m_title->SetText(title.c_str(), true);
}

bool GlobalCategoryNameLayer::OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) {
  if (dynamic_cast<CPvlCtrlCharEditText*>(control) != nullptr) {
    const ParamBinding binding = FindBindingOf(control);
    if (binding.section != nullptr && binding.paramId >= m_categoryBase &&
        binding.paramId < m_categoryBase + kCategories) {
      m_category = binding.paramId - m_categoryBase;
      m_subCategoryBase = GetSubCategoryNameBase(m_mode, m_category);
      ShowSubCategoryNames();
    }
  }
  return EditTabPageLayerBase::OnControlLButtonDown(control, x, y, mods);
}

void GlobalCategoryNameLayer::OnControlDataChanged(CPvlControl* control, const void* data) {
  if (dynamic_cast<CPvlCtrlCharEditText*>(control) == nullptr || data == nullptr) return;
  const std::string stored = globalpages::CategoryNameToStore(static_cast<const char*>(data));
  control->SetText(stored.c_str(), true);
  const ParamBinding binding = FindBindingOf(control);
  if (binding.section == nullptr) return;
  SetValueText(GetSectionKind(), binding.paramId, stored.c_str());
  if (m_category >= 0 && m_category < kCategories && control == m_categoryFields[m_category] && m_title != nullptr)
    m_title->SetText(UpdateSubCategoryTitle().c_str(), true);
}

void GlobalCategoryNameLayer::BuildCategoryBox() {
  const int kind = GetSectionKind();
  {
    ZuControlContainer* bar = AddBox(kTitleBarSkin, 9, 5, 0, 0);
    ZuControlCreater c = BoxCreater(bar);
    AddLabel(c, 5, 5, "Category Name", 120, 1, -1, bar);
  }
  {
    ZuControlContainer* box = AddBox(kBoxSkin, 9, 25, 0, 32);
    ZuControlCreater c = BoxCreater(box);
    AddLabel(c, 10, 9, "Mode", 60, 2, -1, box);
    AddValueControl(c.CreateDropdownList(70, 11, 0, kModeListId), kind, kModeListId, box);
  }
  char number[8];
  {
    ZuControlContainer* box = AddBox(kBoxSkin, 9, 58, 0, 190);
    ZuControlCreater c = BoxCreater(box);
    m_modeLabel = AddLabel(c, 10, 7, GetModeName(), 70, 2, -1, box);
    for (int i = 0; i < kCategories; ++i) {
      const int x = 260 * (i / 6), y = 24 * (i % 6) + 27;
      std::snprintf(number, sizeof number, "%02d", i);
      AddLabel(c, x + 50, y, number, 12, 0, -1, box);
      const int id = static_cast<int>(globalpages::CategoryNameBase(0)) + i;
      m_categoryFields[i] = AddValueControl(c.CreateEditText(x + 70, y, 154, 13, id, false), kind, id, box);
    }
  }
  ZuControlContainer* box = AddBox(kBoxSkin, 9, 249, 0, 145);
  ZuControlCreater c = BoxCreater(box);
  m_title = AddLabel(c, 10, 7, "", 244, 2, -1, box);
  for (int j = 0; j < kSubCategories; ++j) {
    const int x = 260 * (j / 4), y = 24 * (j % 4) + 27;
    std::snprintf(number, sizeof number, "%02d", j);
    AddLabel(c, x + 50, y, number, 12, 0, -1, box);
    const int id = static_cast<int>(globalpages::SubCategoryNameBase(0, 0)) + j;
    m_subCategoryFields[j] = AddValueControl(c.CreateEditText(x + 70, y, 154, 13, id, false), kind, id, box);
  }
  if (m_title != nullptr) m_title->SetText(UpdateSubCategoryTitle().c_str(), false);
}

}  // namespace N58237
