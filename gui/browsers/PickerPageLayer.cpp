/*
 * Shows a picker session as a window and feeds the user's input back to it. OnCreate builds the
 * controls, opens the session on the filled list and copies its items and button states to them;
 * later picks, OK and Cancel go to the session first and then update or close the window. Row i of
 * the list is item i of the session. A filter change only raises a flag, and OnIdle refills both.
 * The scroll bar takes its position from the list's top row through FollowList.
 */
#include "gui/browsers/PickerPageLayer.h"

#include <algorithm>

#include "gui/browsers/BrowserRules.h"
#include "gui/browsers/PickerFills.h"
#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TqrCtrlList.h"
#include "gui/controls/TqrCtrlScrollBar.h"
#include "gui/framework/PvlKeyCodes.h"

namespace N58237 {
namespace {

// The list ends at x 212, one pixel before the scroll bar at 213. Its bottom is 51 + 322 = 373
// with a filter row and 21 + 350 = 371 without, both above the buttons at 385.
constexpr int kListX = 12, kListWidth = 200, kScrollX = 213;
constexpr int kTopWithFilter = 51, kTopWithout = 21;
constexpr int kHeightWithFilter = 322, kHeightWithout = 350;
constexpr int kOkX = 140, kCancelX = 49, kButtonY = 385;
constexpr int kWheelRows = 3;
constexpr uint32_t kFilterLabelColour = 0xFFBF5941;

int SectionOf(PickerKind kind, int pageKind) {
  int fixed = GetPickerTraits(kind).sectionKind;
  return fixed >= 0 ? fixed : pageKind;
}

void SetLit(CPvlCtrlSwitch* button, bool enabled, bool lit) {
  if (button == nullptr) return;
  button->SetValue(lit ? 1 : 0, true);
  if (enabled) {
    button->Enable(true);
  } else {
    button->Disable(true);
  }
}

}  // namespace

// The section is resolved in the initialiser already, because the session's constructor reads the
// current value from it.
CPickerPageLayer::CPickerPageLayer(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title,
                                   PickerKind kind, int family)
    : CTabPageLayer(synth, title),
      m_kind(kind),
      m_family(family),
      m_title(title),
      m_session(synth, SectionOf(kind, sectionKind), paramId, GetPickerTraits(kind).auditionKind) {
  SetSectionKind(SectionOf(kind, sectionKind));
  m_session.SetCancelRule(GetPickerTraits(kind).cancelRule);
  // Routes each write through the virtual ApplyValue, so an override in a leaf takes effect
  // without the session knowing about it.
  m_session.SetApply([this](int value) { ApplyValue(value); });
}

CPickerPageLayer::~CPickerPageLayer() = default;

BrowserItems CPickerPageLayer::FillList() {
  return FillPicker(m_kind, GetSynth(), m_session.Kind(), m_session.ParamId(), m_categoryFilter, m_bankFilter, nullptr);
}

void CPickerPageLayer::ApplyValue(int value) { SetValue(m_session.Kind(), m_session.ParamId(), value); }

bool CPickerPageLayer::HasFilterRow() { return GetPickerTraits(m_kind).filter != PickerFilter::None; }

// An override has to store its drop-downs in m_categoryList and m_bankList, since
// OnControlValueChanged recognises them by those pointers.
void CPickerPageLayer::BuildFilterRow() {}

void CPickerPageLayer::AddLabel(int x, const char* text) {
  ZuControlCreater factory(GetEditorContext(), GetBackground(), 0, 0);
  if (ZuStaticText* label = factory.CreateStaticTextByFontName(x, 8, 100, 11, text, "FontGeneva10", kFilterLabelColour,
                                                               0, 1, -1, nullptr)) {
    AddShown(label);
  }
}

// The list starts at its minimum. With a minimum of -1 that matches the initial filters, so the
// row agrees with the first, unfiltered fill. Returns null when the control could not be made.
ZuDropdownList* CPickerPageLayer::AddDropdown(int x, int id, const std::vector<std::string>& items, int minimum) {
  ZuControlCreater factory(GetEditorContext(), GetBackground(), 0, 0);
  ZuDropdownList* list = factory.CreateDropdownList(x, 19, 13, id);
  if (list == nullptr) return nullptr;
  for (const std::string& item : items) list->AddItem(item.c_str(), false);
  list->SetMin(minimum);
  list->SetValue(minimum, false);
  list->SetOwner(this);
  AddShown(list);
  return list;
}

bool CPickerPageLayer::OnCreate() {
  TESKA_THREAD_CHECK(GuiThread());
  m_refillRequested = false;
  m_filterRow = HasFilterRow();
  // The row count has to be fixed before the list is created and filled: the list, the scroll
  // maximum and the initial top row all depend on it.
  m_rows = m_filterRow ? kPickerRowsWithFilter : kPickerRowsWithoutFilter;
  if (m_filterRow) BuildFilterRow();
  ZuControlCreater factory(GetEditorContext(), GetBackground(), 0, 0);
  int top = m_filterRow ? kTopWithFilter : kTopWithout;
  int height = m_filterRow ? kHeightWithFilter : kHeightWithout;
  m_list = factory.CreateList(kListX, top, kListWidth, height, m_family, 1, m_rows, false, kListId);
  m_list->SetOwner(this);
  AddShown(m_list);
  m_scroll = factory.CreateScrollBar(kScrollX, top, height, 1, m_family, kScrollId);
  m_scroll->SetOwner(this);
  m_scroll->SetPageSize(kPickerScrollPage, false);
  AddShown(m_scroll);

  m_session.Open(FillList());
  ShowItems();
  // The current value stands near the top third of the list.
  int count = static_cast<int>(m_session.Items().size());
  // Comes after ShowItems, which puts the list and the bar back to row 0.
  m_list->SetTopRow(PickerInitialTopRow(m_session.Selected(), count, m_rows));
  FollowList();

  bool red = m_family == 1;
  m_ok = factory.CreateSwitch(kOkX, kButtonY, red ? "Switch_Red_OK" : "Switch_Param_OK", 2, kOkId, 0);
  m_ok->SetOwner(this);
  AddShown(m_ok);
  m_cancel =
      factory.CreateSwitch(kCancelX, kButtonY, red ? "Switch_Red_Cancel" : "Switch_Param_Cancel", 2, kCancelId, 0);
  m_cancel->SetOwner(this);
  AddShown(m_cancel);
  ShowButtons();
  if (GetPickerTraits(m_kind).cancelHidden) m_cancel->Hide(false);
  // Taking the window's key focus and letting it go ends an entry a field of the page below was
  // in the middle of: keys typed now reach nobody rather than a field the picker covers.
  SetKeyFocus(this);
  KillKeyFocus(nullptr);
  return CTabPageLayer::OnCreate();
}

// Rebuilds the rows from the session. They keep the session's order without gaps, because a row's
// index is later handed to Pick as it is.
void CPickerPageLayer::ShowItems() {
  TESKA_THREAD_CHECK(GuiThread());
  if (m_list == nullptr) return;
  m_list->RemoveAllItems();
  const BrowserItems& items = m_session.Items();
  for (size_t i = 0; i < items.size(); ++i) {
    CPvlCtrlListItem* item = m_list->AddItem();
    if (item == nullptr) break;
    item->SetText(items[i].text.c_str());
    item->userValue = items[i].id;
    item->SetSelectable(items[i].selectable && items[i].id != -1);
    item->SetShown(items[i].visible);
    item->SetSelected(static_cast<int>(i) == m_session.Selected());
  }
  m_scroll->SetMax(PickerScrollMaximum(static_cast<int>(items.size()), m_rows));
  m_scroll->SetValue(0, false);
  m_list->SetTopRow(0);
}

void CPickerPageLayer::ShowButtons() {
  TESKA_THREAD_CHECK(GuiThread());
  SetLit(m_ok, m_session.OkEnabled(), m_session.OkEnabled());
  SetLit(m_cancel, m_session.CancelEnabled(), m_session.CancelEnabled());
  SetRepaint(true);
}

// Copies the row the list actually reached, so after a limited scroll the bar does not claim a
// position the list is not at.
void CPickerPageLayer::FollowList() {
  if (m_scroll != nullptr && m_list != nullptr) m_scroll->SetValue(m_list->GetTopRow(), true);
}

// Pick has already begun the audition and written the value when the marks change. A refused pick
// leaves the marks and the value as they were.
void CPickerPageLayer::OnItemSelected(int index) {
  TESKA_THREAD_CHECK(GuiThread());
  if (!m_session.Pick(index)) return;
  for (int i = 0; i < m_list->GetItemCount(); ++i) m_list->GetItem(i)->SetSelected(i == index);
  ShowButtons();
}

void CPickerPageLayer::OnOk() {
  TESKA_THREAD_CHECK(GuiThread());
  if (m_session.Ok()) CloseModal();
}

// The session is cancelled before the window closes; its pressed flag then keeps OnDestroy from
// cancelling a second time.
void CPickerPageLayer::OnCancel() {
  TESKA_THREAD_CHECK(GuiThread());
  m_session.Cancel();
  CloseModal();
}

bool CPickerPageLayer::HandleEscape() {
  OnCancel();
  return true;
}

bool CPickerPageLayer::OnDestroy() {
  TESKA_THREAD_CHECK(GuiThread());
  // Closed by a click outside the modal layer: as Cancel.
  if (!m_session.OkPressed() && !m_session.CancelPressed()) OnCancel();
  return CTabPageLayer::OnDestroy();
}

void CPickerPageLayer::CloseModal() { CTabPageLayer::CloseModal(); }

// The flag is cleared before filling, and several filter changes between two ticks lead to a
// single refill.
void CPickerPageLayer::OnIdle(uint32_t elapsedMs) {
  TESKA_THREAD_CHECK(GuiThread());
  if (m_refillRequested && m_list != nullptr) {
    m_refillRequested = false;
    m_session.Refill(FillList());
    ShowItems();
    // ShowItems has scrolled to the top, so a selection that survived the filter is brought back
    // into view.
    if (m_session.Selected() >= 0) m_list->EnsureVisible(m_session.Selected(), 0);
    FollowList();
    ShowButtons();
  }
  CTabPageLayer::OnIdle(elapsedMs);
}

bool CPickerPageLayer::RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  // Not the page's routing: a click inside the picker must not end the picker's own audition.
  return CPvlWindowLayer::RouteLButtonDown(mouse, x, y, mods);
}

// Only the sign of delta counts: with the bar at 10, a delta of -120 asks for 13 and 120 asks for
// 7.
bool CPickerPageLayer::RouteMouseWheel(CPvlMouse*, int32_t, int32_t, int32_t, int32_t delta, int32_t) {
  if (m_list == nullptr || m_scroll == nullptr) return false;
  // A step towards the user (a negative delta) moves the scroll bar three rows down, and the list
  // follows the bar: the bar stops where the last page shows the last item, with no empty row
  // after it (the list alone would scroll on until its last item stood at the top).
  m_scroll->ScrollTo(m_scroll->GetValue() + (delta < 0 ? kWheelRows : -kWheelRows));
  return true;
}

bool CPickerPageLayer::OnListEvent(CPvlControl* control, int32_t code, int32_t argument, void* data) {
  if (control != m_list) return false;
  switch (code) {
    case CPvlCtrlList::kSelectRequest: {
      auto* item = static_cast<CPvlCtrlListItem*>(data);
      if (item == nullptr) return true;
      // A request to deselect (argument 0) is ignored on the picked row, so its mark stays in step
      // with the session.
      if (argument != 0) {
        OnItemSelected(item->index);
      } else if (item->index != m_session.Selected()) {
        item->SetSelected(false);
      }
      return true;
    }
    case CPvlCtrlList::kActivate:
      OnOk();
      return true;
    case CPvlCtrlList::kShowIndex:
      m_list->EnsureVisible(argument, 0);
      FollowList();
      return true;
    default:
      return false;
  }
}

void CPickerPageLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  if (control == m_scroll) {
    m_list->SetTopRow(value);
    FollowList();
    return;
  }
  // The null test is needed because an absent drop-down is itself null and would match. The value
  // becomes the filter unchanged, so 3 asks for category or bank 3.
  if (control != nullptr && (control == m_categoryList || control == m_bankList)) {
    control->SetValue(value, true);
    if (control == m_categoryList) m_categoryFilter = value;
    if (control == m_bankList) m_bankFilter = value;
    RequestRefill();
    return;
  }
  CTabPageLayer::OnControlValueChanged(control, value);
}

bool CPickerPageLayer::OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) {
  if (control == m_ok) {
    // A click on a disabled button is swallowed: it does nothing and does not reach the page.
    // Cancel below follows the same rule.
    if (m_ok->IsEnabled()) OnOk();
    return true;
  }
  if (control == m_cancel) {
    if (m_cancel->IsEnabled()) OnCancel();
    return true;
  }
  if (control == m_list || control == m_scroll || control == m_categoryList || control == m_bankList) return false;
  return CTabPageLayer::OnControlLButtonDown(control, x, y, mods);
}

CPvlControl* CPickerPageLayer::GetModalKeyControl() { return m_list; }

bool CPickerPageLayer::OnControlKeyDown(CPvlControl* control, int32_t code, int32_t zero, int32_t mods) {
  if (code == kPvlKeyEscape) return HandleEscape();
  return CTabPageLayer::OnControlKeyDown(control, code, zero, mods);
}

}  // namespace N58237
