#include "gui/framework/PvlKey.h"

#include "gui/framework/PvlKeyListener.h"
#include "platform/Trace.h"

namespace {
CPvlKey* g_key = nullptr;
int g_keyRefs = 0;
}  // namespace

bool CPvlKey::CreateInstance() {
  if (g_keyRefs == 0 && g_key == nullptr) g_key = new CPvlKey();
  ++g_keyRefs;
  return g_key != nullptr;
}

void CPvlKey::ReleaseInstance() {
  if (g_keyRefs <= 0) return;
  if (--g_keyRefs == 0) {
    delete g_key;
    g_key = nullptr;
  }
}

CPvlKey* CPvlKey::GetInstance() { return g_key; }
int CPvlKey::GetRefCount() { return g_keyRefs; }

CPvlKey::CPvlKey() = default;
CPvlKey::~CPvlKey() = default;

bool CPvlKey::ForwardA(int32_t a, int32_t b) { return m_owner != nullptr && m_owner->OnKeyEventA(this, a, b); }
bool CPvlKey::ForwardB(int32_t a, int32_t b) { return m_owner != nullptr && m_owner->OnKeyEventB(this, a, b); }

bool CPvlKey::KeyInput(int32_t code, intptr_t flags) {
  return m_owner != nullptr && m_owner->OnKeyInput(this, code, flags);
}

void CPvlKey::ReleaseFocus() {
  if (m_owner != nullptr) m_owner->OnKeyFocusLost(this);
  m_owner = nullptr;
  m_window = nullptr;
}

void CPvlKey::SetFocus(CPvlKeyListener* listener, HWND window) {
  if (listener != nullptr && listener == m_owner) {
    TracePrintf("CPvlKey::SetFocus() - already focused.\n");
    return;
  }
  if (m_owner != nullptr) {
    ::SetFocus(nullptr);
    m_owner = nullptr;
  }
  m_owner = listener;
  m_window = window;
  ::SetFocus(window);
  if (m_owner != nullptr) m_owner->OnKeyFocusGained(this);
}

void CPvlKey::ClearFocus() {
  ::SetFocus(nullptr);
  m_owner = nullptr;
  m_window = nullptr;
}
