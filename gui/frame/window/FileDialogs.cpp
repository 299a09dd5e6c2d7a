/*
 * Catches the explorer dialog's init notification to keep the handles of the dialog, its name box
 * and its type box. A later type change reads the type box, stores the index and tells the
 * listener, and both overrides then hand on to the base class.
 */
#include "gui/frame/window/FileDialogs.h"

namespace N58237 {

LRESULT ZuSaveFileDialog::OnWin32Notify(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* notify = reinterpret_cast<OFNOTIFYA*>(lParam);
  if (notify != nullptr && int(notify->hdr.code) == kInitDone) {
    // The explorer dialog is the hook dialog's parent.
    m_dialog = notify->hdr.hwndFrom != nullptr ? notify->hdr.hwndFrom : ::GetParent(dialog);
    m_nameBox = m_dialog != nullptr ? ::GetDlgItem(m_dialog, kFileNameBoxId) : nullptr;
    m_typeBox = m_dialog != nullptr ? ::GetDlgItem(m_dialog, kTypeBoxId) : nullptr;
  }
  return CPvlSaveFileDialog::OnWin32Notify(dialog, message, wParam, lParam);
}

void ZuSaveFileDialog::OnTypeChange(HWND dialog) {
  if (CPvlFileDialogListener* listener = GetListener()) {
    // CB_GETCURSEL counts from 0 and gives -1 without a selection; the -1 is passed on as it is.
    const int32_t index = m_typeBox != nullptr ? int32_t(::SendMessageA(m_typeBox, CB_GETCURSEL, 0, 0)) : 0;
    SetFilterIndex(index);
    listener->OnFileDialogFilterChanged(this, index);
  }
  CPvlSaveFileDialog::OnTypeChange(dialog);
}

}  // namespace N58237
