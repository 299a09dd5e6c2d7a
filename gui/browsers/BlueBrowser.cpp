/*
 * Connects the browser's controls with its model in both directions. Clicks, keys, scrolling and
 * list events become calls on m_model; when the model reports a state change, PageModel calls
 * MirrorState, which copies the state back to the controls. BigBlueBrowserLayer creates the
 * controls in OnCreate and adds the category and bank switches to both paths. While m_building is
 * set nothing is mirrored, so OnCreate has to clear it before it builds the model.
 */
#include "gui/browsers/BlueBrowser.h"

#include <windows.h>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TqrCtrlList.h"
#include "gui/controls/TqrCtrlScrollBar.h"
#include "gui/framework/PvlKeyCodes.h"
#include "gui/framework/PvlWindow.h"

namespace N58237 {
namespace {

constexpr uint32_t kLabelColour = 0xFF6178C2;
constexpr uint32_t kSwitchTextColour = 0xFF000000;
// The switches stand one pixel closer than their frame height (17), so their borders overlap.
constexpr int kSwitchStep = 16;
// With 19 rows the last switch starts at 30 + 18 * 16 = 318 and ends at 335, just above the
// selected sound's text at 344. The second bank column starts at 172 and ends at 224, left of the
// list at 235.
constexpr int kCategoryX = 10, kBankX = 120, kSwitchTop = 30, kBankSwitchWidth = 52, kBankRows = 19;

// Enabled and lit are independent, so a disabled switch can still show as lit. A null control is
// passed over, which lets a page do without that switch.
void SetSwitch(CPvlControl* control, bool enabled, bool lit) {
  if (control == nullptr) return;
  control->SetValue(lit ? 1 : 0, true);
  if (enabled) {
    control->Enable(true);
  } else {
    control->Disable(true);
  }
}

}  // namespace

// Null while the layer is not in a window.
void* BlueBrowserBase::PageModel::OwnerWindow() {
  CPvlWindow* window = m_layer->GetWindow();
  return window != nullptr ? static_cast<void*>(window->GetHandle()) : nullptr;
}

// The model receives a pointer back to this page; as a member of the page it cannot outlive it.
BlueBrowserBase::BlueBrowserBase(IRemoteSynth* synth, BlueBrowserData* data, const std::string& title)
    : CTabPageLayer(synth, title), m_data(data), m_model(data, this) {}

BlueBrowserBase::~BlueBrowserBase() = default;

// This and the forwards below leave the controls alone: the model changes its state, and its
// StateChanged callback leads to MirrorState.
void BlueBrowserBase::OnFilterChanged(bool refillTexts) { m_model.OnFilterChanged(refillTexts); }

void BlueBrowserBase::ShowSelection() { m_model.ShowSelection(); }

void BlueBrowserBase::OnOk() { m_model.OnOk(); }

void BlueBrowserBase::OnCancel() { m_model.OnCancel(); }

void BlueBrowserBase::SetCategoryFilter(int category) { m_model.SetCategoryFilter(category); }

void BlueBrowserBase::SetBankFilter(int bank) { m_model.SetBankFilter(bank); }

void BlueBrowserBase::FillCategoryList() { m_model.FillCategoryList(); }

void BlueBrowserBase::FillBankList() { m_model.FillBankList(); }

void BlueBrowserBase::SelectSoundDelayed(SoundDesignation sound) { m_model.SelectSoundDelayed(sound); }

bool BlueBrowserBase::RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  // Not the page's routing: a click inside the browser must not end the browser's own audition.
  return CPvlWindowLayer::RouteLButtonDown(mouse, x, y, mods);
}

// The model's own closing does not pass through here, because PageModel::CloseModal calls the
// CTabPageLayer version directly.
void BlueBrowserBase::CloseModal() { CTabPageLayer::CloseModal(); }

void BlueBrowserBase::MirrorState() {
  TESKA_THREAD_CHECK(GuiThread());
  // Before OnCreate there is no list, and during it the set of controls is incomplete. Past this
  // test m_scroll is used without a null check, so a page that creates a list must create the
  // scroll bar too.
  if (m_building || m_list == nullptr) return;
  const BrowserItems& items = m_model.Items();
  // The list is refilled only when its items differ from those last shown; a mere change of
  // selection or scroll position keeps the existing entries.
  if (items != m_shownItems) {
    m_list->RemoveAllItems();
    for (const BrowserItem& shown : items) {
      CPvlCtrlListItem* item = m_list->AddItem();
      if (item == nullptr) break;
      item->SetText(shown.text.c_str());
      item->userValue = shown.id;
      // An entry with id -1 stands for no sound and stays unselectable even if the model marks it
      // selectable.
      item->SetSelectable(shown.selectable && shown.id != -1);
      item->SetShown(shown.visible);
    }
    m_shownItems = items;
  }
  for (int i = 0; i < m_list->GetItemCount(); ++i) {
    CPvlCtrlListItem* item = m_list->GetItem(i);
    // Only entries whose state differs are touched, normally the old and the new selection.
    if (item->selected != (i == m_model.SelectedItem())) item->SetSelected(i == m_model.SelectedItem());
  }
  m_list->SetTopRow(m_model.TopColumn());
  if (m_model.ListEnabled()) {
    m_list->Enable(false);
  } else {
    m_list->Disable(false);
  }
  m_scroll->SetMax(m_model.ScrollMaximum());
  // Read back from the list instead of taken from the model, so the bar shows the position the
  // list really adopted.
  m_scroll->SetValue(m_list->GetTopRow(), true);
  SetSwitch(m_ok, m_model.OkEnabled(), m_model.OkLit());
  SetSwitch(m_cancel, m_model.CancelEnabled(), m_model.CancelLit());
  if (m_selectedText != nullptr) m_selectedText->SetText(m_model.SelectedText().c_str(), true);
  if (m_categoryText != nullptr) m_categoryText->SetText(m_model.CategoryText().c_str(), true);
  SetRepaint(true);
}

void BlueBrowserBase::OnControlValueChanged(CPvlControl* control, int32_t value) {
  TESKA_THREAD_CHECK(GuiThread());
  // Scrolling goes through the model, which keeps the top column that MirrorState later applies to
  // the list.
  if (control != nullptr && control == m_scroll) {
    m_model.ScrollTo(value);
    return;
  }
  CTabPageLayer::OnControlValueChanged(control, value);
}

bool BlueBrowserBase::OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control != nullptr && control == m_ok) {
    // A press on a disabled switch is still reported as handled, so it does nothing and does not
    // reach the page. Cancel works the same way.
    if (m_ok->IsEnabled()) OnOk();
    return true;
  }
  if (control != nullptr && control == m_cancel) {
    if (m_cancel->IsEnabled()) OnCancel();
    return true;
  }
  // Presses on the list and the scroll bar are reported as not handled and kept from the page's
  // handler; their effects arrive through OnListEvent and OnControlValueChanged.
  if (control != nullptr && (control == m_list || control == m_scroll)) return false;
  return CTabPageLayer::OnControlLButtonDown(control, x, y, mods);
}

CPvlControl* BlueBrowserBase::GetModalKeyControl() { return m_list; }

bool BlueBrowserBase::OnControlKeyDown(CPvlControl* control, int32_t code, int32_t zero, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  if (code == kPvlKeyEscape) {
    OnCancel();
    return true;
  }
  return CTabPageLayer::OnControlKeyDown(control, code, zero, mods);
}

bool BlueBrowserBase::OnListEvent(CPvlControl* control, int32_t code, int32_t argument, void* data) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr || control != m_list) return false;
  switch (code) {
    case CPvlCtrlList::kSelectRequest: {
      auto* item = static_cast<CPvlCtrlListItem*>(data);
      // A request without an item or with argument 0 picks nothing but still counts as handled.
      if (item != nullptr && argument != 0) m_model.PickItem(item->index);
      return true;
    }
    case CPvlCtrlList::kActivate:
      OnOk();
      return true;
    case CPvlCtrlList::kShowIndex:
      // The list moves first, then the model is told the resulting top row; in the other order it
      // would receive the old position.
      m_list->EnsureVisible(argument, 0);
      m_model.ScrollTo(m_list->GetTopRow());
      return true;
    default:
      return false;
  }
}

BigBlueBrowserLayer::BigBlueBrowserLayer(IRemoteSynth* synth, BlueBrowserData* data, const std::string& title)
    : BlueBrowserBase(synth, data, title) {}

BigBlueBrowserLayer::~BigBlueBrowserLayer() = default;

bool BigBlueBrowserLayer::OnCreate() {
  // Keeps state changes during construction from being mirrored onto a half-built set of controls.
  m_building = true;
  ZuControlCreater factory(GetEditorContext(), GetBackground(), 0, 0);
  const struct {
    int x;
    const char* text;
  } labels[] = {{13, "CATEGORY"}, {123, "BANK"}};
  for (const auto& label : labels) {
    if (ZuStaticText* text = factory.CreateStaticTextByFontName(label.x, 19, 100, 11, label.text, "FontGeneva10",
                                                                kLabelColour, 0, 1, -1, nullptr))
      AddShown(text);
  }
  for (int i = 0; i < kCategorySwitchCount; ++i) {
    // All category switches share one control id, and all bank switches another. A switch is
    // identified by its position in the vector, so it must be appended in the model's index order.
    CPvlCtrlTextSwitch* button =
        factory.CreateTextSwitch(kCategoryX, kSwitchTop + i * kSwitchStep, "Switch_Blue_106X17", 2,
                                 "FontGeneva9ForControls", kSwitchTextColour, kCategorySwitchId, 4, 0, 0);
    button->SetOwner(this);
    AddShown(button);
    m_categorySwitches.push_back(button);
  }
  for (int i = 0; i < kBankSwitchCount; ++i) {
    // Fills column by column: switch 18 is the last of column 0, switch 19 starts column 1, and
    // switch 24 lands in row 5 at x = 172, y = 110.
    int column = i / kBankRows, row = i - kBankRows * column;
    CPvlCtrlTextSwitch* button = factory.CreateTextSwitch(
        kBankX + column * kBankSwitchWidth, kSwitchTop + row * kSwitchStep, "Switch_Blue_52X17", 2,
        "FontGeneva9ForControls", kSwitchTextColour, kBankSwitchId, 4, 0, 0);
    button->SetOwner(this);
    AddShown(button);
    m_bankSwitches.push_back(button);
  }
  m_list = factory.CreateList(235, 20, kSoundListWidth, kSoundListHeight, 0, kSoundListColumns, kSoundListRows, true,
                              kListId);
  m_list->SetOwner(this);
  AddShown(m_list);
  m_scroll = factory.CreateScrollBar(236, 387, kSoundListWidth, 0, 0, kScrollId);
  m_scroll->SetOwner(this);
  // The list scrolls sideways, so the bar counts columns and one page is the number of visible
  // columns.
  m_scroll->SetPageSize(kSoundListColumns, false);
  AddShown(m_scroll);
  m_selectedText = factory.CreateStaticTextByFontName(17, 344, 200, 14, "", "FontHelvB11", kLabelColour, 0, 1,
                                                      kSelectedTextId, nullptr);
  if (m_selectedText != nullptr) AddShown(m_selectedText);
  m_categoryText = factory.CreateStaticTextByFontName(17, 364, 207, 12, "", "FontGeneva9ForControls", kLabelColour, 0,
                                                      1, kCategoryTextId, nullptr);
  if (m_categoryText != nullptr) AddShown(m_categoryText);
  m_ok = factory.CreateSwitch(140, 385, "Switch_Blue_OK", 2, kOkId, 0);
  m_ok->SetOwner(this);
  AddShown(m_ok);
  m_cancel = factory.CreateSwitch(49, 385, "Switch_Blue_Cancel", 2, kCancelId, 0);
  m_cancel->SetOwner(this);
  AddShown(m_cancel);
  // Has to precede Build and MirrorState, since MirrorState returns at once while the flag is set.
  m_building = false;
  m_model.Build();
  MirrorState();
  // As the pickers do: an entry a field of the page below was in ends, and no field keeps the keys.
  SetKeyFocus(this);
  KillKeyFocus(nullptr);
  return CTabPageLayer::OnCreate();
}

bool BigBlueBrowserLayer::OnDestroy() {
  // The model ends its work and the data drops this page before the base class takes the layer
  // down, so neither is left working with a destroyed page.
  m_model.OnDestroy();
  m_data->RemovePage(this);
  return CTabPageLayer::OnDestroy();
}

void BigBlueBrowserLayer::OnIdle(uint32_t elapsedMs) {
  // Work the model has put off, such as a list rebuild, is done on this tick.
  m_model.OnIdle();
  CTabPageLayer::OnIdle(elapsedMs);
}

// Whatever type is passed, the model's single rebuild runs.
void BigBlueBrowserLayer::RebuildList(int /*type*/) { m_model.RebuildList(); }

void BigBlueBrowserLayer::FillSoundList() { m_model.FillSoundList(); }

bool BigBlueBrowserLayer::OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) {
  // The own switches are searched before the base class sees the press. Their enabled state is not
  // tested here; the click goes to the model either way.
  for (int i = 0; i < static_cast<int>(m_categorySwitches.size()); ++i) {
    if (control == m_categorySwitches[i]) {
      m_model.ClickCategory(i);
      return true;
    }
  }
  for (int i = 0; i < static_cast<int>(m_bankSwitches.size()); ++i) {
    if (control == m_bankSwitches[i]) {
      m_model.ClickBank(i);
      return true;
    }
  }
  return BlueBrowserBase::OnControlLButtonDown(control, x, y, mods);
}

void BigBlueBrowserLayer::MirrorState() {
  if (m_building) return;
  for (int i = 0; i < static_cast<int>(m_categorySwitches.size()); ++i) {
    const BrowserSwitchState& state = m_model.CategorySwitch(i);
    // The switches are created without a label, so their text comes from the model along with
    // their state.
    m_categorySwitches[i]->SetText(state.text.c_str(), true);
    SetSwitch(m_categorySwitches[i], state.enabled, state.lit);
  }
  for (int i = 0; i < static_cast<int>(m_bankSwitches.size()); ++i) {
    const BrowserSwitchState& state = m_model.BankSwitch(i);
    m_bankSwitches[i]->SetText(state.text.c_str(), true);
    SetSwitch(m_bankSwitches[i], state.enabled, state.lit);
  }
  // Comes last because the base finishes by requesting the repaint, which then covers the switches
  // as well.
  BlueBrowserBase::MirrorState();
}

}  // namespace N58237
