/*
 * Runs the Windows open and save dialogs and prunes their file list through the listener. Init
 * fills the platform record with pointers into the object's own buffers, so title, filters and
 * file name set after it reach the dialog, while those set before it are wiped. Run shows the
 * dialog; meanwhile HookProc receives its messages, finds the object through the window's user
 * data and lets Win32FilterProc delete the rows the listener rejects. When the dialog closes, Run
 * reports to the listener, whose default cancel handler deletes the object, which must then have
 * come from new.
 */
#include "gui/framework/PvlFileDialog.h"

#include <cderr.h>
#include <commctrl.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "gui/framework/PvlFileExtension.h"
#include "gui/framework/PvlWindow.h"
#include "platform/Boundary.h"
#include "platform/Trace.h"
#include "platform/win32/SystemLibrary.h"

namespace {
// Guards g_answerer. CurrentAnswerer copies the hook under the lock and Run calls the copy
// unlocked, so a hook may install or remove a hook without a deadlock.
std::mutex g_hookLock;
PvlFileDialogAnswerer g_answerer;

PvlFileDialogAnswerer CurrentAnswerer() {
  std::lock_guard<std::mutex> lock(g_hookLock);
  return g_answerer;
}

void FilterError(const char* text) { TracePrintf("CPvlFileDialog::Win32FilterProc() - %s\n", text); }

// The dialog's controls: the shell view, its file list and the file-type combo box.
constexpr int kShellViewId = 1121;
constexpr int kTypeComboId = 1136;
}  // namespace

void PvlSetFileDialogAnswererForTest(PvlFileDialogAnswerer answerer) {
  std::lock_guard<std::mutex> lock(g_hookLock);
  g_answerer = std::move(answerer);
}

void CPvlFileDialogListener::OnFileDialogCancel(CPvlFileDialog* dialog, int32_t) {
  if (dialog == nullptr) return;
  dialog->Reset();
  delete dialog;
}

CPvlFileDialog::CPvlFileDialog() = default;

bool CPvlFileDialog::Init(CPvlWindow* owner, CPvlFileDialogListener* listener, int32_t value) {
  m_listener = listener;
  m_value = value;
  m_record = OPENFILENAMEA{};
  std::memset(m_fileName, 0, sizeof m_fileName);
  std::memset(m_fileTitle, 0, sizeof m_fileTitle);
  std::memset(m_filter, 0, sizeof m_filter);
  std::memset(m_title, 0, sizeof m_title);
  m_record.lStructSize = sizeof(OPENFILENAMEA);
  m_record.hwndOwner = owner != nullptr ? owner->GetHandle() : nullptr;
  m_record.lpstrFilter = m_filter;
  // The platform counts filters from 1: an index of 2 is stored as 3, and the default of -1 as 0.
  m_record.nFilterIndex = DWORD(m_filterIndex + 1);
  // Serves both ways: the initial name goes in here and the platform writes the chosen path over
  // it.
  m_record.lpstrFile = m_fileName;
  m_record.nMaxFile = kPathSize;
  m_record.lpstrFileTitle = m_fileTitle;
  m_record.nMaxFileTitle = kPathSize;
  m_record.lpstrInitialDir = nullptr;
  m_record.lpstrTitle = m_title;
  m_record.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_ENABLEHOOK;
  m_record.lpstrDefExt = "*.*";
  // Comes back in the record that WM_INITDIALOG carries, which is how the static hook finds its
  // object.
  m_record.lCustData = reinterpret_cast<LPARAM>(this);
  m_record.lpfnHook = &CPvlFileDialog::HookProc;
  m_filtered = false;
  return true;
}

bool CPvlFileDialog::Reset() {
  m_listener = nullptr;
  return false;
}

bool CPvlFileDialog::SetTitle(const char* text) {
  std::snprintf(m_title, sizeof m_title, "%s", text != nullptr ? text : "");
  return true;
}

bool CPvlFileDialog::AddFilter(const char* description, const char* pattern) {
  return PvlAppendFilterPair(m_filter, sizeof m_filter, description, pattern);
}

bool CPvlFileDialog::SetFileName(const char* path) {
  std::snprintf(m_fileName, sizeof m_fileName, "%s", path != nullptr ? path : "");
  return true;
}

bool CPvlFileDialog::GetFileName(char* buffer, size_t length) const {
  // A null or empty buffer is left alone and still answers true.
  if (buffer == nullptr || length == 0) return true;
  std::snprintf(buffer, length, "%s", m_fileName);
  return true;
}

// Walks zero-terminated strings in pairs until a description is empty. With "Text", "*.txt" and
// the closing zero, i goes from 0 to 5 to 11, where the zero ends the loop.
std::vector<std::pair<std::string, std::string>> CPvlFileDialog::GetFilters() const {
  std::vector<std::pair<std::string, std::string>> out;
  size_t i = 0;
  while (i < sizeof m_filter && m_filter[i] != '\0') {
    std::string description(m_filter + i, strnlen(m_filter + i, sizeof m_filter - i));
    i += description.size() + 1;
    // A description that reaches the end of the array has no pattern and is dropped.
    if (i >= sizeof m_filter) break;
    std::string pattern(m_filter + i, strnlen(m_filter + i, sizeof m_filter - i));
    i += pattern.size() + 1;
    out.emplace_back(std::move(description), std::move(pattern));
  }
  return out;
}

UINT_PTR CALLBACK CPvlFileDialog::HookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // 0: the dialog's default handling, also for a handler that threw.
  return PvlAnswerAtBoundary("CPvlFileDialog::HookProc", UINT_PTR(0),
                             [&] { return HandleHookMessage(dialog, message, wParam, lParam); });
}

UINT_PTR CPvlFileDialog::HandleHookMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* record = reinterpret_cast<OPENFILENAMEA*>(lParam);
    auto* self = record != nullptr ? reinterpret_cast<CPvlFileDialog*>(record->lCustData) : nullptr;
    ::SetWindowLongPtrA(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    return self != nullptr ? UINT_PTR(self->OnWin32InitDialog(dialog, message, wParam, lParam)) : 0;
  }
  if (message == WM_NOTIFY) {
    // Null until WM_INITDIALOG has stored the object, so an earlier notification is ignored.
    auto* self = reinterpret_cast<CPvlFileDialog*>(::GetWindowLongPtrA(dialog, GWLP_USERDATA));
    if (self != nullptr) self->OnWin32Notify(dialog, message, wParam, lParam);
  }
  return 0;
}

LRESULT CPvlFileDialog::OnWin32InitDialog(HWND, UINT, WPARAM, LPARAM) {
  TracePrintf("CPvlFileDialog::OnWin32InitDialog()\n");
  return 1;
}

LRESULT CPvlFileDialog::OnWin32Notify(HWND dialog, UINT, WPARAM, LPARAM lParam) {
  auto* notify = reinterpret_cast<OFNOTIFYA*>(lParam);
  if (notify == nullptr) return 0;
  // The explorer dialog itself is the hook dialog's parent.
  HWND explorer = notify->hdr.hwndFrom != nullptr ? notify->hdr.hwndFrom : ::GetParent(dialog);
  switch (notify->hdr.code) {
    case CDN_TYPECHANGE:
      OnTypeChange(explorer);
      break;
    case CDN_FOLDERCHANGE:
      OnFolderChange(explorer);
      break;
    case CDN_SELCHANGE:
      OnSelChange(explorer);
      break;
    default:
      break;
  }
  return 0;
}

void CPvlFileDialog::OnFolderChange(HWND dialog) {
  // Cleared first, because Win32FilterProc sets the flag again only after a full pass over the
  // rows; an early return leaves it false.
  m_filtered = false;
  Win32FilterProc(dialog);
}

// Leaves m_filtered as it was, so an early return here does not undo the result of an earlier
// pass.
void CPvlFileDialog::OnSelChange(HWND dialog) { Win32FilterProc(dialog); }

void CPvlFileDialog::OnTypeChange(HWND dialog) {
  m_filtered = false;
  Win32FilterProc(dialog);
}

// Rebuilds the path of each row in the shell's list view and deletes the rows the listener does
// not want. The rows belong to the dialog's own windows, so the controls are looked up afresh on
// each call; if one is missing, the reason is traced and the list stays as it is.
void CPvlFileDialog::Win32FilterProc(HWND dialog) {
  if (!m_filterEnabled) return;
  HWND shell = ::GetDlgItem(dialog, kShellViewId);
  if (shell == nullptr) return FilterError("Failed to get HWND of shell.");
  HWND list = ::FindWindowExA(shell, nullptr, "SysListView32", nullptr);
  if (list == nullptr) return FilterError("Failed to get HWND of ListView.");
  HWND combo = ::GetDlgItem(dialog, kTypeComboId);
  if (combo == nullptr) return FilterError("Failed to get HWND of Combo Box");
  // Stored before the rows are visited, so a listener that calls GetFilterIndex from
  // ShouldShowItem sees the type now selected.
  m_filterIndex = int32_t(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
  int count = int(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  if (count <= 0) return;

  char folderPath[MAX_PATH] = {};
  ::SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof folderPath, reinterpret_cast<LPARAM>(folderPath));
  std::string prefix = std::string(folderPath) + "\\";

  // Asked with size 0 and no buffer, the message answers the number of bytes needed; the second
  // call below fetches the list itself.
  int idlSize = int(::SendMessageA(dialog, CDM_GETFOLDERIDLIST, 0, 0));
  if (idlSize < 0) return FilterError("CIDL < 0.");
  // Size 0 still allocates 2 zeroed bytes: an item list that starts with a zero length is empty
  // and stands for the desktop.
  auto* folderIdl = static_cast<LPITEMIDLIST>(::CoTaskMemAlloc(size_t(idlSize > 0 ? idlSize : 2)));
  if (folderIdl == nullptr) return;
  std::memset(folderIdl, 0, size_t(idlSize > 0 ? idlSize : 2));
  if (idlSize > 0) ::SendMessageA(dialog, CDM_GETFOLDERIDLIST, WPARAM(idlSize), reinterpret_cast<LPARAM>(folderIdl));
  IShellFolder* desktop = nullptr;
  if (FAILED(::SHGetDesktopFolder(&desktop)) || desktop == nullptr) {
    ::CoTaskMemFree(folderIdl);
    return FilterError("Failed to get desktop folder.");
  }
  IShellFolder* folder = nullptr;
  if (FAILED(desktop->BindToObject(folderIdl, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder))) ||
      folder == nullptr) {
    // When binding yields no folder, the desktop takes its place. The extra reference is needed
    // because both pointers are released at the end.
    folder = desktop;
    folder->AddRef();
  }
  // Runs from the last row to the first, since a deletion moves up only rows already visited.
  // Deleting row 3 of 0 to 4 turns row 4 into row 3, and the loop goes on with 2.
  for (int i = count - 1; i >= 0; --i) {
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    if (!::SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) || item.lParam == 0) continue;
    auto pidl = reinterpret_cast<LPCITEMIDLIST>(item.lParam);
    // Goes in as the attributes asked for and comes back with those the item has.
    SFGAOF attrs = SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_STREAM;
    if (FAILED(folder->GetAttributesOf(1, &pidl, &attrs))) continue;
    bool isFolder = (attrs & SFGAO_FOLDER) != 0;
    bool stream = (attrs & SFGAO_STREAM) != 0;
    if (isFolder && stream) continue;  // a compressed folder stays
    // What is not a folder must be both a file system object and a stream; otherwise its row goes
    // without the listener being asked.
    if (!isFolder && !((attrs & SFGAO_FILESYSTEM) && stream)) {
      ::SendMessageA(list, LVM_DELETEITEM, WPARAM(i), 0);
      continue;
    }
    STRRET name = {};
    char display[MAX_PATH] = {};
    if (SUCCEEDED(folder->GetDisplayNameOf(pidl, SHGDN_FORPARSING, &name))) {
      using StrRetToBufFn = HRESULT(WINAPI*)(STRRET*, LPCITEMIDLIST, LPSTR, UINT);
      // Static, so the function is looked up once and not for every row.
      static const auto strRetToBuf = PvlSystemProc<StrRetToBufFn>("shlwapi.dll", "StrRetToBufA");
      if (strRetToBuf != nullptr) strRetToBuf(&name, pidl, display, sizeof display);
    }
    // Keeps the part after the last separator: "C:\a\b.txt" gives "b.txt", which is then joined to
    // the dialog's folder. If no name could be read, it stays empty and the listener is asked
    // about the folder path with its trailing backslash.
    const char* last = display;
    for (const char* p = display; *p != '\0'; ++p) {
      if (*p == '\\' || *p == '/') last = p + 1;
    }
    std::string path = (prefix + last).substr(0, kPathSize - 1);
    if (m_listener != nullptr && !m_listener->ShouldShowItem(this, path.c_str(), isFolder, m_value)) {
      ::SendMessageA(list, LVM_DELETEITEM, WPARAM(i), 0);
    }
  }
  folder->Release();
  desktop->Release();
  ::CoTaskMemFree(folderIdl);
  m_filtered = true;
}

// Takes the answer from the installed hook or else from the platform's dialog, then tells the
// listener. On false the listener has heard nothing and the dialog still exists; on true the
// default listener has already deleted it.
bool CPvlFileDialog::Run(bool save) {
  const char* where = save ? "CPvlSaveFileDialog::GetOneFile()" : "CPvlOpenFileDialog::GetOneFile()";
  const char* failure = save ? "Failed to call GetSaveFileName()." : "Failed to call GetOpenFileName().";
  bool chosen = false;
  if (PvlFileDialogAnswerer answerer = CurrentAnswerer()) {
    PvlFileDialogRequest request;
    request.save = save;
    request.title = m_title;
    request.filters = GetFilters();
    // Undoes the + 1 of Init, so the hook sees the 0-based index again.
    request.filterIndex = int32_t(m_record.nFilterIndex) - 1;
    request.fileName = m_fileName;
    request.flags = m_record.Flags;
    // Refers to this dialog, so the hook must not keep it beyond its answer: the listener may
    // delete the dialog right afterwards.
    request.shouldShow = [this](const std::string& path, bool isFolder) {
      return m_listener == nullptr || m_listener->ShouldShowItem(this, path.c_str(), isFolder, m_value);
    };
    PvlFileDialogAnswer answer = answerer(request);
    if (answer.kind == PvlFileDialogAnswer::Kind::Failed) {
      TracePrintf("%s - %s err=%d\n", where, failure, int(answer.error));
      return false;
    }
    if (answer.filterIndex >= 0) m_filterIndex = answer.filterIndex;
    chosen = answer.kind == PvlFileDialogAnswer::Kind::Chosen;
    if (chosen) SetFileName(answer.path.c_str());
  } else {
    using FileNameFn = BOOL(WINAPI*)(LPOPENFILENAMEA);
    using ErrorFn = DWORD(WINAPI*)();
    const auto getFileName = PvlSystemProc<FileNameFn>("comdlg32.dll", save ? "GetSaveFileNameA" : "GetOpenFileNameA");
    const auto extendedError = PvlSystemProc<ErrorFn>("comdlg32.dll", "CommDlgExtendedError");
    BOOL ok = getFileName != nullptr && getFileName(&m_record);
    if (!ok) {
      // Without comdlg32 the dialog cannot run at all: a failure, not a cancel.
      DWORD error = extendedError != nullptr ? extendedError() : DWORD(CDERR_INITIALIZATION);
      // An extended error of 0 means the user cancelled, which is no failure and goes on to the
      // listener.
      if (error != 0) {
        TracePrintf("%s - %s err=%d\n", where, failure, int(error));
        return false;
      }
    }
    chosen = ok != FALSE;
  }
  // Local copies, because OnFileDialogOk may call Reset, which clears m_listener, and the closing
  // call must still go out.
  CPvlFileDialogListener* listener = m_listener;
  int32_t value = m_value;
  if (listener == nullptr) return true;
  if (chosen) listener->OnFileDialogOk(this, 1, value);
  // The default handler deletes the dialog: nothing of it is touched afterwards.
  listener->OnFileDialogCancel(this, value);
  return true;
}

bool CPvlOpenFileDialog::Init(CPvlWindow* owner, CPvlFileDialogListener* listener, int32_t value) {
  CPvlFileDialog::Init(owner, listener, value);
  // Added after the base Init, which overwrites the flags as a whole.
  m_record.Flags |= OFN_FILEMUSTEXIST;
  return true;
}

bool CPvlOpenFileDialog::GetOneFile() { return Run(false); }

bool CPvlSaveFileDialog::Init(CPvlWindow* owner, CPvlFileDialogListener* listener, int32_t value) {
  CPvlFileDialog::Init(owner, listener, value);
  m_record.Flags |= OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  return true;
}

bool CPvlSaveFileDialog::GetOneFile() {
  m_record.Flags |= OFN_OVERWRITEPROMPT;
  return Run(true);
}
