#pragma once
// The base of the product's layers: a repaint flag that the next editor tick honours, and the
// tick itself (idle work, then the repaint). Host GUI thread or the editor's tick thread.
#include <cstdint>

#include "gui/framework/PvlWindowLayer.h"

class ZuLayerBase : public CPvlWindowLayer {
 public:
  void SetRepaint(bool on) { m_repaint = on; }
  bool NeedsRepaint() const { return m_repaint; }

  // The layer's idle work, then a repaint when one is pending.
  virtual void Tick(uint32_t elapsedMs) {
    OnIdle(elapsedMs);
    if (m_repaint) {
      m_repaint = false;
      Paint();
    }
  }
  virtual void OnIdle(uint32_t /*elapsedMs*/) {}
  // Redraws the layer; by default the whole layer is invalidated.
  virtual void Paint() { Invalidate(); }

 private:
  bool m_repaint = false;
};
