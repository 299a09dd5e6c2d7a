#pragma once
// The dirty rectangles a window collects between two flushes, in one of two forms: one bounding
// rectangle (mode 0) or a list of separate rectangles (mode 1). Portable; GUI thread only.
#include <vector>

#include "gui/framework/PvlRect.h"

class CPvlDirtyRects {
 public:
  enum : int { kBounding = 0, kList = 1 };

  // 0 or 1; any other value is ignored.
  void SetMode(int mode);
  int GetMode() const { return m_mode; }

  // Mode 0: the bounding rectangle grows to hold rect, or is replaced by it while it has no
  // width. Mode 1: a rect inside a listed one is dropped; otherwise the first listed one inside
  // rect is replaced by it; otherwise rect is appended. Overlaps are not merged.
  void Add(const PvlRect& rect);
  // The rectangles to recompose, in order, and the collection emptied. Mode 0 gives the bounding
  // rectangle only when it has a positive width and height.
  std::vector<PvlRect> Take();

  const PvlRect& GetBounding() const { return m_bounding; }
  const std::vector<PvlRect>& GetList() const { return m_list; }

  // True when inner lies inside outer (edges may coincide).
  static bool Contains(const PvlRect& outer, const PvlRect& inner);

 private:
  int m_mode = kBounding;
  PvlRect m_bounding{0, 0, 0, 0};
  std::vector<PvlRect> m_list;
};
