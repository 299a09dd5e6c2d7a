/*
 * Gathers the areas a window has to repaint: Add folds each new rectangle into the form the
 * current mode selects, and Take hands them out and starts afresh.
 */
#include "gui/framework/PvlDirtyRects.h"

void CPvlDirtyRects::SetMode(int mode) {
  if (mode == kBounding || mode == kList) m_mode = mode;
}

bool CPvlDirtyRects::Contains(const PvlRect& outer, const PvlRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

void CPvlDirtyRects::Add(const PvlRect& rect) {
  if (m_mode == kBounding) {
    if (m_bounding.Width() > 0) {
      PvlRect::Union(m_bounding, m_bounding, rect);
    } else {
      m_bounding = rect;
    }
    return;
  }
  for (const PvlRect& listed : m_list) {
    if (Contains(listed, rect)) return;
  }
  // Only the first match is replaced: with 0,0-10,10 and 20,20-30,30 listed, adding 0,0-40,40
  // overwrites the first and leaves the second listed inside it.
  for (PvlRect& listed : m_list) {
    if (Contains(rect, listed)) {
      listed = rect;
      return;
    }
  }
  m_list.push_back(rect);
}

std::vector<PvlRect> CPvlDirtyRects::Take() {
  std::vector<PvlRect> out;
  if (m_mode == kBounding) {
    PvlRect taken = m_bounding;
    m_bounding = PvlRect{0, 0, 0, 0};
    if (taken.Width() > 0 && taken.Height() > 0) out.push_back(taken);
    // A list left from an earlier mode 1 still goes out once.
  }
  for (const PvlRect& r : m_list) out.push_back(r);
  m_list.clear();
  return out;
}
