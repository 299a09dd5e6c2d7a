/*
 * Holds the table of file types and does the file dialogs' work that needs no window. A list
 * builder copies table rows into a list according to the synth's mode and page. The other
 * functions turn the dialog's filter index back into a row of that list, to filter the folder,
 * name the file and carry out the OK press. The index is only a position, so they must be given
 * the same list the dialog was filled from.
 */
#include "gui/frame/window/FileTypes.h"

#include <cctype>

#include "files/FileIO.h"
#include "gui/frame/PageQueries.h"
#include "gui/framework/PvlFileExtension.h"
#include "link/interfaces/RemoteSynth.h"
#include "model/SynthMemoryImage.h"
#include "platform/MessageBox.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

// Each row names its type, the name the dialog shows and the file extension once; the
// description ("All Data (*.TSKall)") and the dialog's filter ("*.TSKall") are made from them.
#define TESKA_FILE_TYPE(type, name, extension) \
  { type, name " (*" extension ")", "*" extension }
// Adjacent literals are joined, so the FT_COMBI row becomes "Combi (*.TSKcm)" with the pattern
// "*.TSKcm". Two rows share ".VQB" and are told apart by their type alone.
constexpr FileTypeEntry FileTypeTable[kFileTypeCount] = {
    TESKA_FILE_TYPE(FT_ALL, "All Data", ".TSKall"),
    TESKA_FILE_TYPE(FT_ALLPROG, "All Prog", ".TSKapr"),
    TESKA_FILE_TYPE(FT_PROGBANK, "Bank Program", ".TSKbpr"),
    TESKA_FILE_TYPE(FT_PROG, "Program", ".TSKpr"),
    TESKA_FILE_TYPE(FT_ALLCOMBI, "All Combi", ".TSKacm"),
    TESKA_FILE_TYPE(FT_COMBIBANK, "Bank Combi", ".TSKbcm"),
    TESKA_FILE_TYPE(FT_COMBI, "Combi", ".TSKcm"),
    TESKA_FILE_TYPE(FT_ALLSEQ, "All SEQ", ".TSKasq"),
    TESKA_FILE_TYPE(FT_SEQ, "SEQ", ".TSKsq"),
    TESKA_FILE_TYPE(FT_ALLDRUMKIT, "All DrumKit", ".TSKadk"),
    TESKA_FILE_TYPE(FT_DRUMKIT, "DrumKit", ".TSKdk"),
    TESKA_FILE_TYPE(FT_ALLARP, "All Arpeggio Pattern", ".TSKaap"),
    TESKA_FILE_TYPE(FT_ARP, "Arpeggio Pattern", ".TSKap"),
    TESKA_FILE_TYPE(kFileTypeAnyBankFile, "All Files", ".VQB"),
    TESKA_FILE_TYPE(FT_VQB, "TESKA VQB", ".VQB"),
};
#undef TESKA_FILE_TYPE

namespace mainwin {
namespace {

// The row of a type; -1 when the table has none.
constexpr int RowOf(int fileType) {
  // A plain search that also runs at compile time, which the static_asserts below depend on.
  for (int row = 0; row < kFileTypeCount; ++row)
    if (FileTypeTable[row].fileType == fileType) return row;
  return -1;
}

// Every row is filled (kFileTypeCount counts the rows) and names a type no other row names, so a
// list can name its entries by type.
constexpr bool EveryRowHasItsOwnType() {
  // RowOf gives the first row with a type, so the second of two equal types gets a smaller row
  // than its own and the check fails.
  for (int row = 0; row < kFileTypeCount; ++row)
    if (FileTypeTable[row].fileType == FT_NONE || RowOf(FileTypeTable[row].fileType) != row) return false;
  return true;
}
static_assert(EveryRowHasItsOwnType());

// Appends the rows of the types, in the order given; a type without a row fails the build.
template <int... Types>
void Add(std::vector<FileTypeEntry>& list) {
  // Checked for the whole pack before the pushes below, so RowOf's -1 cannot become an index into
  // the table.
  static_assert(((RowOf(Types) >= 0) && ...));
  (list.push_back(FileTypeTable[RowOf(Types)]), ...);
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // std::tolower is undefined for negative values, hence the casts: a path byte above 127 may be
  // negative as a plain char.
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
  // Added before the null test, so the list has an entry even without a synth and DefaultSaveName
  // can give "Untitled.TSKall".
  Add<FT_ALL>(list);
  if (synth == nullptr) return;
  // Global mode does not end the list: the sound mode group's types still follow. On the drum-kit
  // page with a Combi group the order is FT_ALL, FT_ALLDRUMKIT, FT_DRUMKIT, FT_ALLCOMBI,
  // FT_COMBIBANK, FT_COMBI.
  if (synth->GetMode() == MODE_GLOBAL) {
    if (globalPageKind == kGlobalPageDrumKit) {
      Add<FT_ALLDRUMKIT, FT_DRUMKIT>(list);
    } else if (globalPageKind == kGlobalPageArpPattern) {
      Add<FT_ALLARP>(list);
      // A single pattern is loaded and saved only as a user pattern.
      ISection* global = synth->GetGlobalSection();
      if (global != nullptr && global->GetValue(ids::Global::kArpPattern) >= SynthMemoryImage::kArpPresetCount)
        Add<FT_ARP>(list);
    }
  }
  switch (synth->GetSoundModeGroup()) {
    case MODE_COMBIPLAY:
      Add<FT_ALLCOMBI, FT_COMBIBANK, FT_COMBI>(list);
      break;
    case MODE_PROGPLAY: {
      Add<FT_ALLPROG>(list);
      SoundDesignation current{};
      synth->GetCurrentSound(&current, 0);
      if (!IsGMBank(synth, MODE_PROGPLAY, current.bank)) Add<FT_PROGBANK, FT_PROG>(list);
      break;
    }
    case MODE_MULTI:
      Add<FT_ALLSEQ, FT_SEQ>(list);
      break;
    default:
      break;
  }
}

void BuildBankFileTypeList(std::vector<FileTypeEntry>& list, bool import) {
  list.clear();
  if (import)
    Add<kFileTypeAnyBankFile>(list);
  else
    Add<FT_VQB>(list);
}

void BuildAutoLoadTypeList(std::vector<FileTypeEntry>& list) {
  list.clear();
  Add<FT_ALL, FT_VQB>(list);
}

const FileTypeEntry* FileTypeAt(const std::vector<FileTypeEntry>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(index)];
}

std::string PatternExtension(const char* pattern) {
  if (pattern == nullptr) return std::string();
  // Only a leading star is dropped; a pattern without one comes back whole, and null gives an
  // empty string.
  return pattern[0] == '*' ? std::string(pattern + 1) : std::string(pattern);
}

std::string DefaultSaveName(const std::vector<FileTypeEntry>& list) {
  return "Untitled" + (list.empty() ? std::string() : PatternExtension(list.front().pattern));
}

bool ShouldShowFile(const std::vector<FileTypeEntry>& list, int filterIndex, const std::string& path, bool isFolder,
                    const FileProbe& probe) {
  // Decided before the type is looked up, so folders can still be opened when the type box has no
  // selection.
  if (isFolder) return true;
  const FileTypeEntry* entry = FileTypeAt(list, filterIndex);
  if (entry == nullptr) return false;
  char extension[kFilePathSize] = {};
  if (!PvlGetFileExtension(path.c_str(), extension, sizeof extension)) return false;
  // The name is compared before the probe runs, so the probe is asked only about files whose
  // extension already matches.
  if (!SameTextIgnoringCase(extension, PatternExtension(entry->pattern))) return false;
  int kind = 0;
  uint8_t product = 0;
  // An empty probe function hides the file. The kind and product it reports make no difference
  // here; HandleFileDialogOk looks at the product.
  return probe && probe(path.c_str(), &kind, &product);
}

std::string FollowTypeChange(const std::string& name, const std::vector<FileTypeEntry>& list, int index) {
  // Cut to 259 characters to leave room for the terminating zero in the buffer below; the cut also
  // applies when the index is outside the list.
  std::string kept = name.substr(0, kFilePathSize - 1);
  const FileTypeEntry* entry = FileTypeAt(list, index);
  if (entry == nullptr) return kept;
  char buffer[kFilePathSize] = {};
  // std::string::copy writes no terminating zero; the zero-filled buffer, with its last byte left
  // out of the copy, supplies it.
  kept.copy(buffer, sizeof buffer - 1);
  PvlReplaceExtension(buffer, sizeof buffer, PatternExtension(entry->pattern).c_str());
  return buffer;
}

int FileIndexArgument(IRemoteSynth* synth, int fileType) {
  if (synth == nullptr) return 0;
  switch (fileType) {
    case FT_PROGBANK:
    case FT_COMBIBANK: {
      // Both bank types take the bank of the current sound, so saving or loading a bank goes by
      // what is selected when OK is pressed.
      SoundDesignation current{};
      synth->GetCurrentSound(&current, 0);
      return current.bank;
    }
    case FT_DRUMKIT:
      return SelectedIndex(synth->GetDrumKitSection());
    case FT_ARP:
      return SelectedIndex(synth->GetArpPatternSection());
    default:
      return 0;
  }
}

bool HandleFileDialogOk(IRemoteSynth* synth, FileDialogKind kind, const std::string& path, int filterIndex,
                        const std::vector<FileTypeEntry>& list, const FileProbe& probe, const MessageTarget& target) {
  // A path needs room for its terminating zero, so 259 characters pass and 260 are refused,
  // without a message.
  if (synth == nullptr || path.empty() || path.size() >= kFilePathSize) return false;
  const FileTypeEntry* entry = FileTypeAt(list, filterIndex);
  if (entry == nullptr) return false;
  const int index = FileIndexArgument(synth, entry->fileType);
  if (kind == FileDialogKind::kSave) {
    // Done for a single song only, and ahead of the write.
    if (entry->fileType == FT_SEQ) synth->SaveSongCtrlNibble();
    if (synth->SaveStateFile(path.c_str(), entry->fileType, index)) return true;
    Tell(target, "Save Error");
    return false;
  }
  int fileKind = 0;
  uint8_t product = 0;
  // Load and auto-load both need the product, so an unrecognised file stops here, before the model
  // is asked to take it.
  if (!probe || !probe(path.c_str(), &fileKind, &product)) {
    Tell(target, "Error: Invalid data file");
    return false;
  }
  if (kind == FileDialogKind::kAutoLoad) {
    // The product is tested first, so a file of another product does not reach SetAutoLoadPath;
    // both failures give the same message.
    if (product == FileIO::kProductTeska && synth->SetAutoLoadPath(path.c_str())) return true;
    Tell(target, "Select file Error");
    return false;
  }
  // An answer other than 1 counts as a refusal and ends without a further message.
  if (product == FileIO::kProductT26 && PvlMessageBox("File is T26 data. Are your sure?", target.caption.c_str(),
                                                      target.owner, kPvlMBOkCancel, kPvlMBIconAsk) != 1)
    return false;
  // The type itself is not passed on; the chosen entry only decided the index. With FT_DRUMKIT
  // chosen and drum kit 3 selected, the index is 3.
  if (synth->LoadStateFile(path.c_str(), index)) return true;
  Tell(target, "Load Error");
  return false;
}

}  // namespace mainwin
}  // namespace N58237
