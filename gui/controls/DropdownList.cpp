/*
 * Keeps pairs of menu label and box text, and turns a click into a popup menu whose answer becomes
 * the new value. A value is the range's minimum plus the item index; CurrentIndex turns it back
 * into an index for the check mark, the drawing and the text place. Adding and clearing items
 * keeps the range in step with the list. Create drops the value, so SetValue belongs after it and
 * after the items are filled in. A choice from the menu is reported to the owner, a value set by
 * code is not.
 */
#include "gui/controls/DropdownList.h"

#include <algorithm>

#include "gui/controls/PvlCtrlSupport.h"
#include "gui/controls/SelectorMath.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlWindow.h"
#include "gui/framework/PvlWindowLayer.h"
#include "platform/win32/PopupMenu.h"

namespace {

unsigned TrackMenu(CPvlPopupMenu* menu, int x, int y, HWND window) { return menu->Track(x, y, window); }

// One tracker serves all lists of the process. SetMenuTracker turns null into the real one, so the
// click handler calls it without a test.
ZuDropdownList::MenuTracker g_tracker = TrackMenu;

}  // namespace

void ZuDropdownList::SetMenuTracker(MenuTracker tracker) { g_tracker = tracker != nullptr ? tracker : TrackMenu; }

ZuDropdownList::ZuDropdownList() {
  m_value = kNoItem;
  m_min = -1;
  m_max = -1;
}

bool ZuDropdownList::Create(const DropdownListParams* params, int32_t bindingId, int32_t bindingSubId) {
  if (params == nullptr) return false;
  // The base runs first because the lines below replace the range and value of a plain switch.
  // They run even if it fails, and its result is returned at the end. The list is left hidden, and
  // Draw paints nothing until it is made visible.
  const bool created = CPvlCtrlTextSwitch::Create(params, bindingId, bindingSubId);
  m_rightMargin = params->rightMargin;
  m_enableFlags = nullptr;
  m_enableCount = 0;
  m_takesFocusOnPress = true;
  m_visible = false;
  // The switch's range is its states; a list starts without items.
  m_min = m_items.empty() ? -1 : 0;
  m_max = int32_t(m_items.size()) - 1;
  m_value = kNoItem;
  return created;
}

void ZuDropdownList::AddItemWithText(const char* label, const char* text, bool redraw) {
  DropdownItem item;
  item.label = label != nullptr ? label : "";
  // Only a null text falls back to the label. An empty string is kept and leaves the closed box
  // blank.
  item.text = text != nullptr ? text : item.label;
  m_items.push_back(std::move(item));
  m_min = 0;
  m_max = int32_t(m_items.size()) - 1;
  if (redraw) m_dirty = true;
}

void ZuDropdownList::ClearItems() {
  m_items.clear();
  // No items: the range is empty again, so no stale range can open a menu.
  m_min = -1;
  m_max = -1;
  // With the minimum also -1, CurrentIndex computes index 0, finds it not below the item count 0
  // and answers -1. Once items are added the minimum is 0 and the value lies below it, so still
  // nothing is chosen.
  m_value = -1;
  m_dirty = true;
}

bool ZuDropdownList::GetItemText(std::string* out, int32_t index) const {
  if (index < 0 || index >= int32_t(m_items.size())) {
    // A bad index empties the output, so the caller does not keep an older text. The output may be
    // null when only the validity of the index matters.
    if (out != nullptr) out->clear();
    return false;
  }
  if (out != nullptr) *out = m_items[size_t(index)].label;
  return true;
}

void ZuDropdownList::SetItemEnableFlags(const uint8_t* flags, int32_t count) {
  // Only the pointer is stored, so the caller's array must outlive its use here, until other flags
  // or null are set.
  m_enableFlags = flags;
  m_enableCount = flags != nullptr ? std::max(0, count) : 0;
}

void ZuDropdownList::SetValue(int32_t value, bool redraw) {
  // The difference is taken in 64 bits because a large value minus a minimum of -1 would overflow
  // 32. With three items from 0, value 2 is kept and 3 becomes kNoItem.
  if (value < m_min || int64_t(value) - m_min >= int64_t(m_items.size())) value = kNoItem;
  m_value = value;
  if (redraw) m_dirty = true;
}

int32_t ZuDropdownList::CurrentIndex() const {
  if (m_value == kNoItem || m_value < m_min) return -1;
  const int64_t index = int64_t(m_value) - m_min;
  return index < int64_t(m_items.size()) ? int32_t(index) : -1;
}

bool ZuDropdownList::OnLButtonDown(CPvlMouse*, int32_t, int32_t, int32_t) {
  FocusOnPress();
  // Only the items that exist: an empty list opens nothing.
  if (m_items.empty()) return true;
  CPvlPopupMenu menu;
  if (!menu.Create(0, false)) return true;
  char escaped[600];
  for (size_t i = 0; i < m_items.size(); ++i) {
    // In a Win32 menu text a single ampersand marks a shortcut letter, so it is escaped to appear
    // as itself.
    CPvlPopupMenu::EscapeAmpersands(m_items[i].label.c_str(), escaped, sizeof escaped);
    unsigned flags = 0;
    // Items beyond the flag count stay enabled, so a short array greys only the items it covers.
    if (m_enableFlags != nullptr && int32_t(i) < m_enableCount && m_enableFlags[i] == 0) {
      flags |= CPvlPopupMenu::kGreyed;
    }
    // Command ids start at 1, because the tracker answers 0 when nothing was chosen.
    menu.InsertItem(int(i), unsigned(i) + 1, escaped, flags);
  }
  const int32_t current = CurrentIndex();
  if (current >= 0) menu.CheckItem(current, true);
  int x = m_bounds.left, y = m_bounds.bottom;
  HWND window = nullptr;
  if (CPvlWindowLayer* layer = GetParentLayer()) {
    // The bounds are relative to the layer. A box at 20 in a layer at 100 opens its menu at 120,
    // at the box's lower left corner.
    x += layer->GetRect().left;
    y += layer->GetRect().top;
    if (layer->GetWindow() != nullptr) window = layer->GetWindow()->GetHandle();
  }
  const unsigned result = g_tracker(&menu, x, y, window);
  if (result < 1 || result > m_items.size()) return true;
  // Id 3 with minimum 0 gives value 2. The value is stored before the owner is called, so an owner
  // that reads it back sees the new one. Picking the current item again is reported too.
  m_value = m_min + int32_t(result) - 1;
  m_dirty = true;
  if (m_owner != nullptr) m_owner->OnControlValueChanged(this, m_value);
  return true;
}

void ZuDropdownList::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible || m_skin == nullptr) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  pvlctrl::PaintTextCell(context, LineCell(), m_bounds, m_background, m_backgroundX, m_backgroundY);
  if (m_enabled) {
    context->DrawBmp(x, y, w, h, m_skin, 0, 0);
  } else if (m_disabledFrame) {
    // The disabled picture lies directly below the normal one: a box 20 high reads from row 20. It
    // is drawn at full strength, while a skin without it is faded instead.
    context->DrawBmpAlpha(x, y, w, h, m_skin, 1.0f, 0, h);
  } else {
    context->DrawBmpAlpha(x, y, w, h, m_skin, m_disabledAlpha, 0, 0);
  }
  DrawItemText(context);
  if (HasFocus()) DrawFocusFrame(context);
}

void ZuDropdownList::DrawItemText(CPvlDrawContext* context) {
  const int32_t index = CurrentIndex();
  if (index < 0 || m_font == nullptr) return;
  // GetItemTextPlace measures the same printable form, so the measured width belongs to the text
  // drawn here.
  const std::string text = zuctl::PrintableText(m_items[size_t(index)].text);
  const PvlTextPlace place = GetItemTextPlace(index);
  const uint32_t colour = m_enabled ? m_textColour : pvlctrl::ScaleAlpha(m_textColour, m_disabledAlpha);
  context->DrawFontText(place.x, place.y, text.c_str(), place.room, m_font, colour, false);
}

int32_t ZuDropdownList::LineTop() const {
  if (m_font == nullptr) return m_bounds.top;
  return m_bounds.top + zuctl::StaticTextY(m_vAlign, m_bounds.Height(), m_font->textHeight, m_vOffset);
}

PvlTextPlace ZuDropdownList::GetItemTextPlace(int32_t index) const {
  PvlTextPlace place;
  if (index < 0 || index >= int32_t(m_items.size()) || m_font == nullptr) return place;
  const std::string text = zuctl::PrintableText(m_items[size_t(index)].text);
  // A box 100 wide with a right margin of 10 leaves 90. Text starting at 4 then has room for 86,
  // while needed holds its full width and may be larger.
  const int32_t room = m_bounds.Width() - m_rightMargin;
  place.needed = PvlMeasureText(m_font, text.c_str());
  const int32_t x = zuctl::DropdownTextX(m_hAlign, room, m_hMargin, place.needed);
  place.x = m_bounds.left + x;
  place.y = LineTop();
  place.room = room - x;
  place.height = m_font->textHeight;
  return place;
}
