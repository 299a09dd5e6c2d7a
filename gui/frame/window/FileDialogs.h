#pragma once
// The main window's file dialogs: ZuFileSelectDialog chooses the auto-load file; ZuSaveFileDialog
// keeps its file-name and type boxes once the system dialog is ready, so the name can follow a
// change of type. GUI thread only.
#include "gui/framework/PvlFileDialog.h"

namespace N58237 {

class ZuFileSelectDialog : public CPvlOpenFileDialog {
 public:
  ~ZuFileSelectDialog() override = default;
};

class ZuSaveFileDialog : public CPvlSaveFileDialog {
 public:
  static constexpr int kFileNameBoxId = 1148;
  static constexpr int kTypeBoxId = 1136;
  static constexpr int kInitDone = -601;

  LRESULT OnWin32Notify(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Reads the chosen type (0 without the box), tells the listener, then filters the list again.
  void OnTypeChange(HWND dialog) override;

  HWND GetDialogWindow() const { return m_dialog; }
  HWND GetFileNameBox() const { return m_nameBox; }
  HWND GetTypeBox() const { return m_typeBox; }

 private:
  HWND m_dialog = nullptr;
  HWND m_nameBox = nullptr;
  HWND m_typeBox = nullptr;
};

}  // namespace N58237
