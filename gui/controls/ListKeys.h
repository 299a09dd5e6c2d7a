#pragma once
// The skinned list's keys as a decision on a model of its items: which item an arrow moves the
// selection to, when Enter activates, and which keys go to the owner. Portable.
#include <cstdint>
#include <functional>

namespace zuctl {

struct ListKeyModel {
  int32_t count = 0;
  int32_t columns = 1, rows = 1;
  bool columnOrder = false;      // items run down the columns
  bool highlightedOnly = false;  // the keys move between highlighted items only
  std::function<bool(int32_t)> selectable;
  std::function<bool(int32_t)> highlighted;
};

struct ListKeyResult {
  enum Action : int32_t {
    kConsumed,   // taken, nothing changes (returns true)
    kMove,       // select `index`, notify (returns true)
    kActivate,   // select `index`; raise event 2 when `activate` (returns true)
    kUnusedKey,  // raise event 7 with the selection (returns false)
  };
  Action action = kConsumed;
  int32_t index = -1;
  bool activate = false;
};

// `selected` is the first selected index or -1; `code` a framework key code.
ListKeyResult ListKeyStep(const ListKeyModel& model, int32_t selected, int32_t code);

}  // namespace zuctl
