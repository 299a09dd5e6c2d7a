#pragma once
// Explorer-style open and save dialogs whose file list the dialog's listener filters: every time
// the folder, the file type or the selection changes, each entry of the list is shown to
// CPvlFileDialogListener::ShouldShowItem, which decides whether it stays. Tests answer the dialogs
// through a hook (PvlSetFileDialogAnswererForTest), so no test waits for a window.
// GUI thread only: the dialog runs a modal loop; hook and listener are called on that thread.
#include <windows.h>

#include <commdlg.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CPvlFileDialog;
class CPvlWindow;

class CPvlFileDialogListener {
 public:
  virtual ~CPvlFileDialogListener() = default;
  // A file was chosen.
  virtual void OnFileDialogOk(CPvlFileDialog* /*dialog*/, int /*one*/, int32_t /*value*/) {}
  // The dialog has closed (after OK as well as after Cancel). The default resets and deletes it.
  virtual void OnFileDialogCancel(CPvlFileDialog* dialog, int32_t value);
  virtual void OnFileDialogFilterChanged(CPvlFileDialog* /*dialog*/, int32_t /*filterIndex*/) {}
  // Keep the entry in the dialog's list.
  virtual bool ShouldShowItem(CPvlFileDialog* /*dialog*/, const char* /*path*/, bool /*isFolder*/, int32_t /*value*/) {
    return true;
  }
};

class CPvlFileDialog {
 public:
  static constexpr int kPathSize = 260;
  static constexpr int kFilterSize = 260;
  static constexpr int kTitleSize = 256;

  CPvlFileDialog();
  CPvlFileDialog(const CPvlFileDialog&) = delete;
  CPvlFileDialog& operator=(const CPvlFileDialog&) = delete;
  virtual ~CPvlFileDialog() = default;

  // Stores listener and value and fills the platform record; clears title, filters and names.
  virtual bool Init(CPvlWindow* owner, CPvlFileDialogListener* listener, int32_t value);
  // Forgets the listener.
  virtual bool Reset();
  virtual LRESULT OnWin32InitDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnWin32Notify(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  virtual void OnFolderChange(HWND dialog);
  virtual void OnSelChange(HWND dialog);
  virtual void OnTypeChange(HWND dialog);

  // 0-based; call before Init.
  void SetFilterIndex(int32_t index) { m_filterIndex = index; }
  int32_t GetFilterIndex() const { return m_filterIndex; }
  // At most 255 characters are kept.
  bool SetTitle(const char* text);
  // False, with the list unchanged, when the pair does not fit into the 260-byte list.
  bool AddFilter(const char* description, const char* pattern);
  // The initial name, truncated to the buffer.
  bool SetFileName(const char* path);
  // The chosen path, at most length characters (terminated).
  bool GetFileName(char* buffer, size_t length) const;
  const char* GetFileName() const { return m_fileName; }
  const char* GetTitle() const { return m_title; }
  const char* GetFilterList() const { return m_filter; }
  // Every description/pattern pair of the filter list.
  std::vector<std::pair<std::string, std::string>> GetFilters() const;
  const OPENFILENAMEA& GetRecord() const { return m_record; }
  CPvlFileDialogListener* GetListener() const { return m_listener; }
  int32_t GetCallbackValue() const { return m_value; }
  bool IsFiltered() const { return m_filtered; }
  void EnableFilter(bool enable) { m_filterEnabled = enable; }

  static UINT_PTR CALLBACK HookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  static UINT_PTR HandleHookMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // Runs the dialog (or the test hook) and reports to the listener. save selects the platform
  // call and the failure text.
  bool Run(bool save);
  // Filters the shell list of the dialog through the listener.
  void Win32FilterProc(HWND dialog);

  int32_t m_reserved1 = 0;
  CPvlFileDialogListener* m_listener = nullptr;
  int32_t m_filterIndex = -1;
  int32_t m_reserved2 = 0;
  int32_t m_value = 0;
  OPENFILENAMEA m_record{};
  char m_fileName[kPathSize] = {};
  char m_fileTitle[kPathSize] = {};
  char m_filter[kFilterSize] = {};
  char m_title[kTitleSize] = {};
  bool m_filtered = false;
  bool m_filterEnabled = true;
};

class CPvlOpenFileDialog : public CPvlFileDialog {
 public:
  // Adds OFN_FILEMUSTEXIST.
  bool Init(CPvlWindow* owner, CPvlFileDialogListener* listener, int32_t value) override;
  // Modal; true when chosen or cancelled, false when the platform failed (no listener call).
  bool GetOneFile();
};

class CPvlSaveFileDialog : public CPvlFileDialog {
 public:
  // Adds OFN_PATHMUSTEXIST, OFN_HIDEREADONLY and OFN_OVERWRITEPROMPT.
  bool Init(CPvlWindow* owner, CPvlFileDialogListener* listener, int32_t value) override;
  bool GetOneFile();
};

// The test hook: while installed it answers every file dialog in place of the platform's.
struct PvlFileDialogRequest {
  bool save = false;
  std::string title;
  std::vector<std::pair<std::string, std::string>> filters;
  int32_t filterIndex = 0;  // 0-based
  std::string fileName;
  uint32_t flags = 0;
  // Asks the dialog's listener about an entry of the list, as the shell list would.
  std::function<bool(const std::string& path, bool isFolder)> shouldShow;
};
struct PvlFileDialogAnswer {
  enum class Kind { Chosen, Cancelled, Failed } kind = Kind::Cancelled;
  std::string path;          // the chosen file
  int32_t filterIndex = -1;  // the 0-based file type at the end, -1 to leave it
  uint32_t error = 0;        // the extended error of a failure
};
using PvlFileDialogAnswerer = std::function<PvlFileDialogAnswer(const PvlFileDialogRequest&)>;
// An empty function removes the hook.
void PvlSetFileDialogAnswererForTest(PvlFileDialogAnswerer answerer);
