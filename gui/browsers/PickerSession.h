#pragma once
// CPickerSession: the window-free half of a list or parameter picker. It keeps the list, the
// picked item, the state of OK and Cancel and how the picker ended, and runs the audition rules:
// the first pick begins an audition (unless one runs) and every pick writes its value at once;
// OK ends the audition keeping the value; Cancel, Escape and a click outside end it restoring
// the old state; a refill that leaves nothing picked ends it too and leaves only Cancel usable.
// The window layers (RedBrowserBase, ParamBrowserBase) own one and mirror it on their controls.
//
// Thread contract: the GUI thread.
#include <functional>

#include "gui/browsers/BrowserItems.h"
#include "link/interfaces/RemoteSynth.h"

namespace N58237 {

// How Cancel (the switch, Escape or a click outside) treats a running audition.
enum class PickerCancel {
  Restore,  // end it without keeping: the value before the picker opened comes back
  Keep,     // end it keeping what was picked (the easy-edit target picker, which has no Cancel)
};

class CPickerSession {
 public:
  // The value written for each pick; by default the picker's (kind, ParamID).
  using ApplyFunction = std::function<void(int value)>;

  // Reads the value current at opening ((kind, ParamID), -1 without a section).
  CPickerSession(IRemoteSynth* synth, int kind, int paramId, int auditionKind);

  void SetApply(ApplyFunction apply) { m_apply = std::move(apply); }
  void SetCancelRule(PickerCancel rule) { m_cancelRule = rule; }

  // The first fill: the item of the current value is picked (without audition or write). Hidden
  // items are left out of the list (here and in Refill), so they take no row of the picker.
  void Open(BrowserItems items);
  // A later fill (a filter changed): the picked id is looked up again; when it is gone, OK and
  // Cancel go off, a running audition ends without keeping, and Cancel comes back on.
  void Refill(BrowserItems items);

  // A click on an item (select request). Items that are hidden, greyed or without id are refused.
  // false when nothing was picked.
  bool Pick(int index);
  // OK (the switch, a double click, Enter): with a picked item the audition ends keeping it and the
  // picker closes; with none nothing happens. true when it closed.
  bool Ok();
  // Cancel, Escape: the audition (if any) ends as the cancel rule says and the picker closes.
  void Cancel();
  // The modal layer closed by a click outside: Cancel unless OK or Cancel closed the picker.
  void Destroy();

  const BrowserItems& Items() const { return m_items; }
  int Selected() const { return m_selected; }
  int SelectedId() const { return m_selected >= 0 ? m_items[m_selected].id : -1; }
  int InitialValue() const { return m_initialValue; }
  bool OkEnabled() const { return m_okEnabled; }
  bool CancelEnabled() const { return m_cancelEnabled; }
  bool Closed() const { return m_closed; }
  bool OkPressed() const { return m_okPressed; }
  bool CancelPressed() const { return m_cancelPressed; }
  int AuditionKind() const { return m_auditionKind; }
  int Kind() const { return m_kind; }
  int ParamId() const { return m_paramId; }
  IRemoteSynth* Synth() const { return m_synth; }

 private:
  IRemoteSynth* m_synth;
  int m_kind;
  int m_paramId;
  int m_auditionKind;
  int m_initialValue;
  ApplyFunction m_apply;
  PickerCancel m_cancelRule = PickerCancel::Restore;
  BrowserItems m_items;
  int m_selected = -1;
  bool m_okEnabled = true;
  bool m_cancelEnabled = true;
  bool m_okPressed = false;
  bool m_cancelPressed = false;
  bool m_closed = false;
};

}  // namespace N58237
