/*
 * Draws a knob from a strip of frames stacked downwards, choosing the frame around a pivot value
 * and painting the background first.
 */
#include "gui/frame/window/NonLinearKnob.h"

#include "gui/controls/PvlCtrlSupport.h"
#include "gui/frame/window/MainWindowRules.h"
#include "gui/framework/PvlDrawContext.h"

bool CPvlCtrlNonLinearKnob::Create(const KnobParams* params, int32_t bindingId, int32_t bindingSubId) {
  if (params == nullptr) return false;
  // Draw and GetPivotFrame read this copy, so without it nothing would be drawn. The struct is
  // copied, but the bitmaps its pointers name must outlive the knob.
  m_strip = *params;
  return CPvlCtrlKnob::Create(params, bindingId, bindingSubId);
}

int32_t CPvlCtrlNonLinearKnob::GetPivotFrame() {
  return N58237::mainwin::NonLinearKnobFrame(GetValue(), GetMin(), GetMax(), m_pivot, m_strip.frames, m_steppedFrames);
}

void CPvlCtrlNonLinearKnob::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible || m_strip.strip == nullptr) return;
  const int w = m_bounds.Width(), h = m_bounds.Height();
  pvlctrl::PaintBackground(context, m_bounds.left, m_bounds.top, w, h, m_strip.background, m_strip.backgroundX,
                           m_strip.backgroundY);
  // Frames are as tall as the control: frame 3 at height 40 starts at row 120.
  const int sy = GetPivotFrame() * h;
  if (m_enabled) {
    context->DrawBmp(m_bounds.left, m_bounds.top, w, h, m_strip.strip, 0, sy);
  } else {
    context->DrawBmpAlpha(m_bounds.left, m_bounds.top, w, h, m_strip.strip, m_disabledAlpha, 0, sy);
  }
}
