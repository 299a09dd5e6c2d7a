/*
 * Holds the picking state and drives the synth's audition from it. Open and Refill replace the
 * list, Pick writes a value inside an audition, and Ok or Cancel ends that audition and sets the
 * closed flag, after which Pick, Ok and Cancel do nothing. The selection is an index into the list
 * without its hidden items, so it is looked up again by id whenever the list changes.
 */
#include "gui/browsers/PickerSession.h"

#include "gui/browsers/PickerFills.h"

namespace N58237 {

CPickerSession::CPickerSession(IRemoteSynth* synth, int kind, int paramId, int auditionKind)
    : m_synth(synth),
      m_kind(kind),
      m_paramId(paramId),
      m_auditionKind(auditionKind),
      m_initialValue(PickerGetValue(synth, kind, paramId)) {
  m_apply = [this](int value) { PickerSetValue(m_synth, m_kind, m_paramId, value); };
}

namespace {
BrowserItems ShownOnly(BrowserItems items) {
  std::erase_if(items, [](const BrowserItem& item) { return !item.visible; });
  return items;
}
}  // namespace

void CPickerSession::Open(BrowserItems items) {
  m_items = ShownOnly(std::move(items));
  m_selected = FindBrowserItem(m_items, m_initialValue);
  // A greyed current value counts as not picked, so Ok refuses until another item is chosen.
  if (m_selected >= 0 && !m_items[m_selected].selectable) m_selected = -1;
}

void CPickerSession::Refill(BrowserItems items) {
  // Taken before the list is replaced, since the old index means nothing in the new one. If the id
  // is found again and selectable, a running audition simply goes on.
  int id = SelectedId();
  m_items = ShownOnly(std::move(items));
  m_selected = FindBrowserItem(m_items, id);
  if (m_selected >= 0 && !m_items[m_selected].selectable) m_selected = -1;
  if (m_selected < 0) {
    m_okEnabled = false;
    m_cancelEnabled = false;
    if (m_synth != nullptr && m_synth->IsAuditioning()) m_synth->EndAudition(false);
    m_cancelEnabled = true;
  }
}

bool CPickerSession::Pick(int index) {
  if (m_closed || index < 0 || index >= static_cast<int>(m_items.size())) return false;
  const BrowserItem& item = m_items[index];
  if (!item.visible || !item.selectable || item.id == -1) return false;
  m_selected = index;
  m_okEnabled = true;
  // Begun before the write, so that ending without keeping can bring back the old value.
  if (m_synth != nullptr && !m_synth->IsAuditioning()) m_synth->BeginAudition(m_auditionKind);
  m_apply(item.id);
  return true;
}

bool CPickerSession::Ok() {
  if (m_closed) return false;
  m_okPressed = true;
  if (m_selected < 0) return false;
  if (m_synth != nullptr) m_synth->EndAudition(true);
  m_closed = true;
  return true;
}

void CPickerSession::Cancel() {
  if (m_closed) return;
  m_cancelPressed = true;
  if (m_synth != nullptr && m_synth->IsAuditioning()) m_synth->EndAudition(m_cancelRule == PickerCancel::Keep);
  m_closed = true;
}

void CPickerSession::Destroy() {
  if (!m_okPressed && !m_cancelPressed) Cancel();
  m_closed = true;
}

}  // namespace N58237
