#include "gui/frame/window/FileTypes.h"

#include <cctype>

#include "gui/frame/PageQueries.h"
#include "gui/framework/PvlFileExtension.h"
#include "link/interfaces/RemoteSynth.h"
#include "platform/MessageBox.h"

namespace N58237 {

const FileTypeEntry FileTypeTable[kFileTypeCount] = {
    {1, "All Data (*.TSKall)", "*.TSKall"},
    {3, "All Prog (*.TSKapr)", "*.TSKapr"},
    {6, "Bank Program (*.TSKbpr)", "*.TSKbpr"},
    {8, "Program (*.TSKpr)", "*.TSKpr"},
    {4, "All Combi (*.TSKacm)", "*.TSKacm"},
    {7, "Bank Combi (*.TSKbcm)", "*.TSKbcm"},
    {9, "Combi (*.TSKcm)", "*.TSKcm"},
    {5, "All SEQ (*.TSKasq)", "*.TSKasq"},
    {10, "SEQ (*.TSKsq)", "*.TSKsq"},
    {11, "All DrumKit (*.TSKadk)", "*.TSKadk"},
    {13, "DrumKit (*.TSKdk)", "*.TSKdk"},
    {12, "All Arpeggio Pattern (*.TSKaap)", "*.TSKaap"},
    {14, "Arpeggio Pattern (*.TSKap)", "*.TSKap"},
    {19, "All Files (*.VQB)", "*.VQB"},
    {20, "TESKA VQB (*.VQB)", "*.VQB"},
};

namespace mainwin {
namespace {

constexpr int kProductThis = 149;
constexpr int kProductSibling = 133;
constexpr size_t kMaxPath = 260;

void Add(std::vector<FileTypeEntry>& list, std::initializer_list<int> rows) {
  for (int row : rows) list.push_back(FileTypeTable[row]);
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

void Tell(const MessageTarget& target, const std::string& text) {
  PvlMessageBox(text.c_str(), target.caption.c_str(), target.owner, kPvlMBOk, kPvlMBIconError);
}

int SelectedIndex(IGlobalArraySection* section) { return section != nullptr ? section->GetSelection().index : 0; }

}  // namespace

void BuildLoadSaveTypeList(std::vector<FileTypeEntry>& list, IRemoteSynth* synth, int globalPageKind) {
  list.clear();
  Add(list, {0});
  if (synth == nullptr) return;
  if (synth->GetMode() == MODE_GLOBAL) {
    if (globalPageKind == kGlobalPageDrumKit) {
      Add(list, {9, 10});
    } else if (globalPageKind == kGlobalPageArpPattern) {
      Add(list, {11});
      ISection* global = synth->GetGlobalSection();
      if (global != nullptr && global->GetValue(0x7300) >= 5) Add(list, {12});
    }
  }
  switch (synth->GetSoundModeGroup()) {
    case 0:
      Add(list, {4, 5, 6});
      break;
    case 2: {
      Add(list, {1});
      SoundDesignation current{};
      synth->GetCurrentSound(&current, 0);
      if (!IsGMBank(synth, 2, current.bank)) Add(list, {2, 3});
      break;
    }
    case 4:
      Add(list, {7, 8});
      break;
    default:
      break;
  }
}

void BuildBankFileTypeList(std::vector<FileTypeEntry>& list, bool import) {
  list.clear();
  Add(list, {import ? 13 : 14});
}

void BuildAutoLoadTypeList(std::vector<FileTypeEntry>& list) {
  list.clear();
  Add(list, {0, 14});
}

const FileTypeEntry* FileTypeAt(const std::vector<FileTypeEntry>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(index)];
}

std::string PatternExtension(const char* pattern) {
  if (pattern == nullptr) return std::string();
  return pattern[0] == '*' ? std::string(pattern + 1) : std::string(pattern);
}

std::string DefaultSaveName(const std::vector<FileTypeEntry>& list) {
  return "Untitled" + (list.empty() ? std::string() : PatternExtension(list.front().pattern));
}

bool ShouldShowFile(const std::vector<FileTypeEntry>& list, int filterIndex, const std::string& path, bool isFolder,
                    const FileProbe& probe) {
  if (isFolder) return true;
  const FileTypeEntry* entry = FileTypeAt(list, filterIndex);
  if (entry == nullptr) return false;
  char extension[kMaxPath] = {};
  if (!PvlGetFileExtension(path.c_str(), extension, sizeof extension)) return false;
  if (!SameTextIgnoringCase(extension, PatternExtension(entry->pattern))) return false;
  int kind = 0;
  uint8_t product = 0;
  return probe && probe(path.c_str(), &kind, &product);
}

std::string FollowTypeChange(const std::string& name, const std::vector<FileTypeEntry>& list, int index) {
  std::string kept = name.substr(0, kMaxPath - 1);
  const FileTypeEntry* entry = FileTypeAt(list, index);
  if (entry == nullptr) return kept;
  char buffer[kMaxPath] = {};
  kept.copy(buffer, sizeof buffer - 1);
  PvlReplaceExtension(buffer, sizeof buffer, PatternExtension(entry->pattern).c_str());
  return buffer;
}

int FileIndexArgument(IRemoteSynth* synth, int fileType) {
  if (synth == nullptr) return 0;
  switch (fileType) {
    case 6:
    case 7: {
      SoundDesignation current{};
      synth->GetCurrentSound(&current, 0);
      return current.bank;
    }
    case 13:
      return SelectedIndex(synth->GetDrumKitSection());
    case 14:
      return SelectedIndex(synth->GetArpPatternSection());
    default:
      return 0;
  }
}

bool HandleFileDialogOk(IRemoteSynth* synth, FileDialogKind kind, const std::string& path, int filterIndex,
                        const std::vector<FileTypeEntry>& list, const FileProbe& probe, const MessageTarget& target) {
  if (synth == nullptr || path.empty() || path.size() >= kMaxPath) return false;
  const FileTypeEntry* entry = FileTypeAt(list, filterIndex);
  if (entry == nullptr) return false;
  const int index = FileIndexArgument(synth, entry->fileType);
  if (kind == FileDialogKind::kSave) {
    if (entry->fileType == 10) synth->SaveSongCtrlNibble();
    if (synth->SaveStateFile(path.c_str(), entry->fileType, index)) return true;
    Tell(target, "Save Error");
    return false;
  }
  int fileKind = 0;
  uint8_t product = 0;
  if (!probe || !probe(path.c_str(), &fileKind, &product)) {
    Tell(target, "Error: Invalid data file");
    return false;
  }
  if (kind == FileDialogKind::kAutoLoad) {
    if (product == kProductThis && synth->SetAutoLoadPath(path.c_str())) return true;
    Tell(target, "Select file Error");
    return false;
  }
  if (product == kProductSibling && PvlMessageBox("File is T26 data. Are your sure?", target.caption.c_str(),
                                                  target.owner, kPvlMBOkCancel, kPvlMBIconAsk) != 1)
    return false;
  if (synth->LoadStateFile(path.c_str(), index)) return true;
  Tell(target, "Load Error");
  return false;
}

}  // namespace mainwin
}  // namespace N58237
