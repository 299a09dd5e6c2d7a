#pragma once
// A browser's list as data: each item's text, the id it stands for (a parameter value or a
// sound's id) and whether it is shown and can be chosen. The pickers fill these from the model;
// the window layers copy them into their list controls.
// Values: any thread.
#include <string>
#include <vector>

namespace N58237 {

struct BrowserItem {
  std::string text;
  int id = -1;
  bool visible = true;
  bool selectable = true;
  bool operator==(const BrowserItem&) const = default;
};
using BrowserItems = std::vector<BrowserItem>;

// The first shown item carrying the id; -1 when there is none (and always for id -1).
inline int FindBrowserItem(const BrowserItems& items, int id) {
  if (id == -1) return -1;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].visible && items[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace N58237
