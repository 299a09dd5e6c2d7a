#pragma once
// The editor-file types the main window's file dialogs offer, the lists each dialog shows, and
// what the window does with a chosen file: narrowing the folder's list to the chosen type, the
// save dialog's name following a type change, and saving, loading or remembering the auto-load
// file through the model with its messages. No window: GUI thread, tested natively.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace N58237 {

class IRemoteSynth;

struct FileTypeEntry {
  int fileType;             // FileIOType, or kFileTypeAnyBankFile
  const char* description;  // shown in the dialog's type list
  const char* pattern;      // the dialog's filter; without its "*" the file extension
};

// The Import dialog's one type: any bank file, of this synthesizer or of its sibling. It is no
// FileIOType: a loaded file tells its own kind.
constexpr int kFileTypeAnyBankFile = 19;

constexpr int kFileTypeCount = 15;
extern const FileTypeEntry FileTypeTable[kFileTypeCount];

namespace mainwin {

// The dialogs' path buffers, the terminating zero included.
constexpr size_t kFilePathSize = 260;

// Global page kinds for the Load and Save lists.
constexpr int kGlobalPageOther = -1;
constexpr int kGlobalPageDrumKit = 0;
constexpr int kGlobalPageArpPattern = 1;

// FT_ALL; in Global mode FT_ALLDRUMKIT and FT_DRUMKIT on the drum-kit page, FT_ALLARP (and
// FT_ARP for a user pattern, index 5 or more) on the arpeggio-pattern page; then the mode group's:
// FT_ALLCOMBI, FT_COMBIBANK, FT_COMBI; FT_ALLPROG and, outside the General MIDI banks,
// FT_PROGBANK, FT_PROG; FT_ALLSEQ, FT_SEQ.
void BuildLoadSaveTypeList(std::vector<FileTypeEntry>& list, IRemoteSynth* synth, int globalPageKind);
// kFileTypeAnyBankFile for Import, FT_VQB for Export.
void BuildBankFileTypeList(std::vector<FileTypeEntry>& list, bool import);
// FT_ALL and FT_VQB.
void BuildAutoLoadTypeList(std::vector<FileTypeEntry>& list);

// The list entry at a dialog's filter index; null unless 0 <= index < size (the type box gives
// -1 without a selection).
const FileTypeEntry* FileTypeAt(const std::vector<FileTypeEntry>& list, int index);
// The extension of a pattern ("*.TSKcm" gives ".TSKcm").
std::string PatternExtension(const char* pattern);

// The save dialog's first name: "Untitled" and the extension of the list's first type.
std::string DefaultSaveName(const std::vector<FileTypeEntry>& list);

// Tells a file's kind and product the way FileIO::ProbeFile does.
using FileProbe = std::function<bool(const char* path, int* kind, uint8_t* product)>;

// Whether an item stays in the dialog's list: folders always; a file only with an extension equal
// (in any letter case) to that of the list entry at the filter index, and recognised by the probe.
bool ShouldShowFile(const std::vector<FileTypeEntry>& list, int filterIndex, const std::string& path, bool isFolder,
                    const FileProbe& probe);

// The save dialog's name after a type change: the extension replaced by that of the entry at the
// index (the name kept when the index is outside the list). At most 259 characters are kept.
std::string FollowTypeChange(const std::string& name, const std::vector<FileTypeEntry>& list, int index);

enum class FileDialogKind { kLoad, kSave, kAutoLoad };

// The index argument the model takes with a type: the current bank for banks (FT_PROGBANK,
// FT_COMBIBANK), the selected drum kit (FT_DRUMKIT) or arpeggio pattern (FT_ARP), 0 otherwise.
int FileIndexArgument(IRemoteSynth* synth, int fileType);

// What the messages need: the caption (the product string) and the owner window.
struct MessageTarget {
  // Always made with both: a box without its caption and owner window is a fault (it opens
  // captionless, and may open behind the host's window).
  MessageTarget(std::string caption_, void* owner_) : caption(std::move(caption_)), owner(owner_) {}
  std::string caption;
  void* owner = nullptr;
};

// The chosen file of an OK press: saves, loads or remembers it as the auto-load file, asking and
// reporting through PvlMessageBox. Nothing happens for an empty path or an index outside the
// list. True when the model took the file.
bool HandleFileDialogOk(IRemoteSynth* synth, FileDialogKind kind, const std::string& path, int filterIndex,
                        const std::vector<FileTypeEntry>& list, const FileProbe& probe, const MessageTarget& target);

}  // namespace mainwin
}  // namespace N58237
