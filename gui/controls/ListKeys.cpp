/*
 * Decides what a key does to a list's selection without touching the list: the caller passes a
 * model and the selection and carries out the returned action. A key is judged first by whether
 * anything is selected, then as Enter, then as a move among highlighted items or through the grid.
 */
#include "gui/controls/ListKeys.h"

#include <algorithm>

#include "gui/framework/PvlKeyCodes.h"

namespace zuctl {

namespace {

// Relies on the four arrow codes being consecutive, with left first and down last.
bool IsArrow(int32_t code) { return code >= kPvlKeyLeft && code <= kPvlKeyDown; }

// A model without the predicate counts as true for each item.
bool Test(const std::function<bool(int32_t)>& f, int32_t i) { return f ? f(i) : true; }

int32_t NextHighlighted(const ListKeyModel& m, int32_t from, int32_t step) {
  for (int32_t i = from + step; i >= 0 && i < m.count; i += step) {
    if (Test(m.highlighted, i)) return i;
  }
  return -1;
}

ListKeyResult Unused(int32_t selected) { return {ListKeyResult::kUnusedKey, selected, false}; }

ListKeyResult MoveTo(int32_t selected, int32_t target) {
  // A move that finds no other item is still consumed, so the key does not go on to the owner.
  if (target < 0 || target == selected) return {ListKeyResult::kConsumed, selected, false};
  return {ListKeyResult::kMove, target, false};
}

}  // namespace

ListKeyResult ListKeyStep(const ListKeyModel& m, int32_t s, int32_t code) {
  const bool vertical = code == kPvlKeyUp || code == kPvlKeyDown;
  if (s < 0 || s >= m.count) {
    if (m.highlightedOnly) {
      if (!vertical) return Unused(-1);
      // Without a selection, up and down both search forward; starting at -1 includes item 0.
      return MoveTo(-1, NextHighlighted(m, -1, 1));
    }
    if (!IsArrow(code)) return Unused(-1);
    return MoveTo(-1, m.count > 0 ? 0 : -1);
  }
  // Tested before the highlighted-only mode, so Enter works in both modes.
  if (code == kPvlKeyEnter) return {ListKeyResult::kActivate, s, Test(m.selectable, s)};
  if (m.highlightedOnly) {
    if (!vertical) return Unused(s);
    return MoveTo(s, NextHighlighted(m, s, code == kPvlKeyDown ? 1 : -1));
  }
  if (!IsArrow(code)) return Unused(s);
  int32_t step = 0;
  bool clampToEnds = false;
  if (m.columnOrder) {
    if (code == kPvlKeyLeft) step = -m.rows;
    if (code == kPvlKeyRight) step = m.rows;
    if (vertical) {
      step = code == kPvlKeyUp ? -1 : 1;
      clampToEnds = true;
    }
  } else {
    if (code == kPvlKeyLeft) step = -1;
    if (code == kPvlKeyRight) step = 1;
    if (vertical) step = code == kPvlKeyUp ? -m.columns : m.columns;
  }
  auto stepFrom = [&](int32_t i) {
    const int32_t next = i + step;
    if (clampToEnds) return std::clamp(next, 0, m.count - 1);
    // A step that leaves the list stays where it is: with 4 columns and 10 items, down from 7
    // would be 11 and so remains 7.
    return next >= 0 && next < m.count ? next : i;
  };
  int32_t target = stepFrom(s);
  if (vertical) {
    // Up and down pass over items that cannot be selected.
    while (target != s && !Test(m.selectable, target)) {
      const int32_t next = stepFrom(target);
      // At the end of the list stepFrom returns its argument, and without this exit the loop would
      // never finish.
      if (next == target) break;
      target = next;
    }
  }
  return MoveTo(s, target);
}

}  // namespace zuctl
