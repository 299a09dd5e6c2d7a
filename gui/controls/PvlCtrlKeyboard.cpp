/*
 * Two mouse-driven controls, a keyboard that plays notes and a filmstrip wheel, share one pattern:
 * a press takes the capture, moves made while it is held report values to the owner, and losing
 * the capture sends what closes the gesture and ends the edit. Dragging does not change either
 * picture directly; that happens when SetValue is called. The keyboard keeps redraw marks per
 * slice in its lights object, so Draw copies just the marked slices and Update invalidates the
 * range they span.
 */
#include "gui/controls/PvlCtrlKeyboard.h"

#include <algorithm>

#include "gui/controls/KnobGeometry.h"
#include "gui/controls/PvlCtrlSupport.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "gui/framework/PvlWindowLayer.h"
#include "platform/Trace.h"

// A failed check calls Destroy, so a keyboard created earlier loses its lights too and plays
// nothing until a Create succeeds.
bool CPvlCtrlKeyboard::Create(const KeyboardParams* params, int32_t bindingId, int32_t bindingSubId) {
  const char* error = nullptr;
  if (params == nullptr) {
    error = "pParam = 0.";
  } else if (params->strip == nullptr) {
    error = "m_pBmpKeys = 0.";
  }
  if (error != nullptr) {
    TracePrintf("CPvlCtrlKeyboard::Create() - %s\n", error);
    Destroy();
    return false;
  }
  m_params = *params;
  if (m_params.width == 0) m_params.width = m_params.strip->GetWidth();
  if (m_params.height == 0) m_params.height = m_params.strip->GetHeight() / kImages;
  m_tables.width = m_params.width;
  m_tables.height = m_params.height;
  // Key numbers travel as uint8_t, so at most 255 notes are kept, with indices 0 to 254. A
  // negative count becomes 0, which leaves no key playable.
  m_tables.noteCount = std::max(0, std::min(m_params.noteCount, 255));
  m_tables.sliceCount = std::max(0, m_params.sliceCount);
  // Slices, notes and hit map are kept as pointers, not copied, so the caller's arrays must
  // outlive the keyboard's use of them.
  m_tables.slices = m_params.slices;
  m_tables.notes = m_params.notes;
  m_tables.hitMap = m_params.hitMap;
  m_tables.baseNote = m_params.baseNote;
  CPvlControl::Create(m_params.x, m_params.y, m_params.width, m_params.height, bindingId);
  m_bindingSubId = bindingSubId;
  m_keyUnder = CPvlKeyboardLights::kNoKey;
  m_gesture = KeyboardGesture{};
  // The lights are given the address of m_tables, so the tables are filled in first.
  m_lights = std::make_unique<CPvlKeyboardLights>(&m_tables);
  m_enabled = true;
  return true;
}

void CPvlCtrlKeyboard::Destroy() {
  CPvlControl::Destroy();
  m_lights.reset();
  m_created = false;
}

void CPvlCtrlKeyboard::SetValue(int32_t value, bool redraw) {
  if (m_lights == nullptr) return;
  // Without redraw the lights still take the note, but m_dirty stays as it was, so an unforced
  // Update may not show it yet.
  if (m_lights->SetNoteValue(value) && redraw) m_dirty = true;
}

void CPvlCtrlKeyboard::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible || m_lights == nullptr) return;
  const int32_t h = m_bounds.Height();
  for (int32_t s = 0; s < m_tables.sliceCount; ++s) {
    if ((m_lights->State(s) & CPvlKeyboardLights::kRedraw) == 0) continue;
    // Drawing uses up the mark: the slice is not copied again until something marks it anew.
    m_lights->ClearMark(s);
    const KeyboardSlice& slice = m_tables.slices[s];
    // Clamping right against left keeps the copied width from going negative. On a keyboard 500
    // wide, a slice from 490 to 510 copies 490 to 500.
    const int32_t left = std::clamp(slice.left, 0, m_bounds.Width());
    const int32_t right = std::clamp(slice.right, left, m_bounds.Width());
    context->DrawBmp(m_bounds.left + left, m_bounds.top, right - left, h, m_params.strip, left, m_lights->Image(s) * h);
    m_changedLeft = std::min(m_changedLeft, left);
    m_changedRight = std::max(m_changedRight, right);
  }
}

void CPvlCtrlKeyboard::Update(bool force, bool redrawNow) {
  // The range starts inverted, so the first slice drawn sets both ends and a Draw without marked
  // slices leaves it empty.
  m_changedLeft = m_bounds.Width();
  m_changedRight = 0;
  // Marking comes before the deferral check, so a forced update that is deferred still leaves
  // every slice marked for the next Draw.
  if (m_lights != nullptr && force) m_lights->MarkAll();
  if (m_parentLayer == nullptr || m_parentLayer->DefersDrawing()) return;
  if (m_visible) {
    if (!force && !m_dirty) return;
    m_dirty = false;
    Draw(m_parentLayer->GetBuffer());
    // One rectangle covers all slices drawn: 10 to 20 and 40 to 50 invalidate 10 to 50.
    if (m_changedLeft < m_changedRight) {
      m_parentLayer->InvalidateRect(
          PvlRect{m_bounds.left + m_changedLeft, m_bounds.top, m_bounds.left + m_changedRight, m_bounds.bottom},
          redrawNow);
    }
  } else if (m_needsErase) {
    m_needsErase = false;
    Erase(m_parentLayer->GetBuffer());
    m_parentLayer->InvalidateRect(m_bounds, redrawNow);
  }
}

uint8_t CPvlCtrlKeyboard::KeyUnder(int32_t x, int32_t y) const {
  if (m_lights == nullptr) return CPvlKeyboardLights::kNoKey;
  const uint8_t key = m_lights->KeyAt(x, y);
  // An index beyond the note table counts as no key, so a hit map with larger numbers cannot reach
  // past the notes.
  return key < m_tables.noteCount ? key : CPvlKeyboardLights::kNoKey;
}

void CPvlCtrlKeyboard::Send(int32_t value) {
  if (m_owner != nullptr) m_owner->OnControlValueChanged(this, value);
}

bool CPvlCtrlKeyboard::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  TakeCapture();
  if (x < 0 || y < 0 || x >= m_bounds.Width() || y >= m_bounds.Height()) return true;
  const uint8_t key = KeyUnder(x, y);
  if (key != CPvlKeyboardLights::kNoKey && m_owner != nullptr) m_owner->OnControlBeginEdit(this);
  // Each press on the keyboard starts without a key carried over from an earlier gesture.
  m_gesture.lastKey = CPvlKeyboardLights::kNoKey;
  m_gesture.MoveTo(key, m_tables.baseNote, [this](int32_t v) { Send(v); });
  m_keyUnder = key;
  return true;
}

bool CPvlCtrlKeyboard::OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  return OnLButtonDown(mouse, x, y, mods);
}

// The closing note value and the end of the edit are sent from OnCaptureReleased, so this only
// gives up the capture.
bool CPvlCtrlKeyboard::OnLButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) { return DropCapture(); }

bool CPvlCtrlKeyboard::OnMouseMove(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlMouseMove(this, x, y, mods)) return true;
  // Hovering plays nothing; keys follow the pointer only while the capture from a press is held.
  if (!HoldsCapture()) return false;
  const uint8_t key = KeyUnder(x, y);
  m_gesture.MoveTo(key, m_tables.baseNote, [this](int32_t v) { Send(v); });
  m_keyUnder = key;
  return true;
}

bool CPvlCtrlKeyboard::OnCaptureReleased(CPvlMouse*) {
  if (m_owner == nullptr) return false;
  // The note that still sounds is the last key played, wherever the pointer is now.
  m_gesture.Release(m_tables.baseNote, [this](int32_t v) { Send(v); });
  m_keyUnder = CPvlKeyboardLights::kNoKey;
  // The edit ends after the release value is sent, so the owner receives that value inside the
  // edit.
  m_owner->OnControlEndEdit(this);
  return true;
}

bool CPvlCtrlWheel::Create(const WheelParams* params, int32_t bindingId, int32_t bindingSubId) {
  if (params == nullptr || params->strip == nullptr) return false;
  m_params = *params;
  // At least one frame is needed, because the default height below divides by this count.
  if (m_params.frames < 1) m_params.frames = 1;
  if (m_params.width == 0) m_params.width = m_params.strip->GetWidth();
  if (m_params.height == 0) m_params.height = m_params.strip->GetHeight() / m_params.frames;
  CPvlControl::Create(m_params.x, m_params.y, m_params.width, m_params.height, bindingId);
  m_bindingSubId = bindingSubId;
  SetMin(m_params.minimum);
  SetMax(m_params.maximum);
  m_dirty = true;
  m_enabled = true;
  return true;
}

void CPvlCtrlWheel::SetValue(int32_t value, bool redraw) {
  // std::clamp needs ordered bounds; if the maximum lies below the minimum, the range shrinks to
  // the minimum alone.
  value = std::clamp(value, m_min, std::max(m_min, m_max));
  if (value != m_value) {
    m_value = value;
    if (redraw) m_dirty = true;
  }
}

int32_t CPvlCtrlWheel::GetFrame() const {
  // Counting both ends keeps the maximum on the last frame: with 0 to 127 and 64 frames, 127 gives
  // 127 * 64 / 128 = 63, where a span of 127 would give 64, one past the end. The 64-bit
  // arithmetic keeps wide ranges from overflowing.
  const int64_t span = static_cast<int64_t>(m_params.maximum) - m_params.minimum + 1;
  if (span <= 0) return 0;
  return static_cast<int32_t>((static_cast<int64_t>(m_value) - m_params.minimum) * m_params.frames / span);
}

void CPvlCtrlWheel::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  context->ClearRect(x, y, w, h);
  if (m_params.background != nullptr) {
    context->DrawBmp(x, y, w, h, m_params.background, m_params.backgroundX, m_params.backgroundY);
  } else {
    // The context's fill colour is shared with whatever draws next, so it is put back after the
    // fill.
    const uint32_t saved = context->GetFillColor();
    context->SetFillColor(0xFF000000u);
    context->FillRect(x, y, w, h);
    context->SetFillColor(saved);
  }
  context->DrawBmp(x, y, w, h, m_params.strip, 0, GetFrame() * h);
}

bool CPvlCtrlWheel::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  DropEditorKeyFocus();
  if (m_owner != nullptr) {
    m_owner->OnControlBeginEdit(this);
    int32_t value = 0;
    // The default goes in before m_running and m_lastReported are read below, so a drag that
    // follows a Ctrl press starts from it.
    if ((mods & kModCtrl) != 0 && m_owner->GetControlDefaultValue(this, &value)) SetValue(value, true);
  }
  m_dragX = x;
  m_dragY = y;
  m_running = m_lastReported = m_value;
  m_pressValueF = m_valueF;
  TakeCapture();
  return true;
}

bool CPvlCtrlWheel::OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  return OnLButtonDown(mouse, x, y, mods);
}

bool CPvlCtrlWheel::OnLButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) { return DropCapture(); }

bool CPvlCtrlWheel::OnMouseMove(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlMouseMove(this, x, y, mods)) return true;
  if (!HoldsCapture()) return false;
  // The drag is rebuilt from the last total and the last y on each move, so pressing or letting go
  // of Shift midway affects only later movement.
  pvlknob::LinearDrag drag{m_running, m_dragY};
  m_running = drag.MoveTo(y, m_params.step, (mods & kModShift) != 0);
  m_dragX = x;
  m_dragY = y;
  // Only the reported copy is clamped; m_running keeps the overshoot. With a maximum of 127 and
  // m_running at 140, the owner gets 127 once and hears nothing more until m_running drops below
  // 127.
  const int32_t value = std::clamp(m_running, m_min, std::max(m_min, m_max));
  if (value != m_lastReported) {
    m_lastReported = value;
    if (m_owner != nullptr) m_owner->OnControlValueChanged(this, value);
  }
  return true;
}

bool CPvlCtrlWheel::OnCaptureReleased(CPvlMouse*) {
  if (m_owner == nullptr) return false;
  // The rest value is sent before the edit ends, so the spring back belongs to the same edit as
  // the drag.
  if (m_params.springBack != 0) m_owner->OnControlValueChanged(this, m_params.restValue);
  m_owner->OnControlEndEdit(this);
  return true;
}

void CPvlCtrlWheel::Destroy() {
  m_created = false;
  CPvlControl::Destroy();
}
