/*
 * Lets the user rename categories and sub-categories through a fixed set of text fields that are
 * pointed at different rows of the model. The mode and the selected category determine two base
 * ids, and field i of a group is bound to its base plus i. A new mode, from the list or from the
 * model, goes through SwitchMode, while a click on a category field moves just the sub-category
 * base. Typed text is stored through the field's current binding, so bases and bindings have to
 * change together.
 */
#include "gui/pages/global/GlobalCategoryNameLayer.h"

#include "gui/frame/UtilityMenuItems.h"

#include "gui/controls/PvlCtrlCharEditText.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {
constexpr int kModeListId = ids::Global::kCategorySet;
}  // namespace

// The bases start at mode 0, category 0. The ids lie above 0x7FFFFFFF and turn negative as int,
// but they keep their order, so adding an index and comparing ranges still work.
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

// Builds and returns the title; the callers put it on the control. A missing field or null text
// counts as an empty name.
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

// The state is set before anything is shown, since both Show methods read it. The categories come
// first because the sub-category title is read from the text of a category field, which must
// already hold the new mode's name.
void GlobalCategoryNameLayer::SwitchMode(int mode) {
  m_category = 0;
  m_mode = mode;
  m_categoryBase = GetCategoryNameBase(mode);
  m_subCategoryBase = GetSubCategoryNameBase(mode, 0);
  ShowCategoryNames();
  ShowSubCategoryNames();
}

void GlobalCategoryNameLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  // The page switches before the base handles the value, so a notification caused by storing it
  // finds m_mode already equal and does not switch again.
  if (control != nullptr && control->GetBindingId() == kModeListId) SwitchMode(value);
  GlobalPageLayerBase::OnControlValueChanged(control, value);
}

void GlobalCategoryNameLayer::HandleParamChanged(ISection* section, int paramId) {
  CTabPageLayer::HandleParamChanged(section, paramId);
  // The list follows its parameter; the fields must follow it too, or typed names would go to the
  // other mode's rows.
  if (paramId == kModeListId) {
    const int mode = GetValue(GetSectionKind(), kModeListId);
    // Without this comparison a repeated notification would throw the selected category back to 0.
    if (mode != m_mode) SwitchMode(mode);
  }
}

void GlobalCategoryNameLayer::OnControlUpdated(CPvlControl* control, ISection*, int) {
  if (m_title == nullptr || m_category < 0 || m_category >= kCategories) return;
  if (control != m_categoryFields[m_category]) return;
  const std::string title = UpdateSubCategoryTitle();
  const char* shown = m_title->GetText();
  // The title is written when its text differs, so refreshes that leave the name alone do not
  // touch the control.
  if (shown == nullptr || title != shown) m_title->SetText(title.c_str(), true);
}

bool GlobalCategoryNameLayer::OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) {
  if (dynamic_cast<CPvlCtrlCharEditText*>(control) != nullptr) {
    const ParamBinding binding = FindBindingOf(control);
    // The binding, not the control id, tells which category was clicked. In mode 1 a field bound
    // to 0x90000105 gives category 5 and the sub-category base 0x90000148. Sub-category rows start
    // at offset 0x20, beyond the 18 category rows, so clicks on them fail this test.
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
  // The row comes from the binding, so the same field writes to a program or a combination name
  // depending on the mode.
  SetValueText(GetSectionKind(), binding.paramId, stored.c_str());
  if (m_category >= 0 && m_category < kCategories && control == m_categoryFields[m_category] && m_title != nullptr)
    m_title->SetText(UpdateSubCategoryTitle().c_str(), true);
}

void GlobalCategoryNameLayer::BuildCategoryBox() {
  BuildPanel("GlobalCategoryName");
  // The fields keep the ids of the Program names whatever they are bound to.
  for (int i = 0; i < kCategories; ++i)
    m_categoryFields[i] = FindControl(static_cast<int>(globalpages::CategoryNameBase(0)) + i, 0);
  for (int j = 0; j < kSubCategories; ++j)
    m_subCategoryFields[j] = FindControl(static_cast<int>(globalpages::SubCategoryNameBase(0, 0)) + j, 0);
  m_modeLabel = FindControl(globalpages::kCategoryModeNameId, 0);
  m_title = FindControl(globalpages::kSubCategoryTitleId, 0);
  if (m_modeLabel != nullptr) m_modeLabel->SetText(GetModeName(), false);
  // The title reads a category field, so the fields must have been looked up before this point.
  if (m_title != nullptr) m_title->SetText(UpdateSubCategoryTitle().c_str(), false);
}

}  // namespace N58237
