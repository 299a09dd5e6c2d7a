// The edit commands of the Global record, the drum kits and the arpeggio patterns: scales,
// controller assignments, kit and key copies, pattern and step copies, and the no-op restore.
#include <cstring>

#include "link/RecordCopy.h"
#include "link/RecordOps.h"
#include "link/interfaces/RemoteMIDI.h"
#include "link/root/CommandExecutor.h"
#include "link/root/RemoteSynthImpl.h"

namespace N58237 {
namespace {

constexpr int kStepCount = 48;
constexpr size_t kStepBase = 40;
constexpr size_t kStepSize = 8;
constexpr size_t kStepCountOffset = 25;  // the pattern's step count (1-48)
constexpr int kFirstUser = SynthMemoryImage::kArpPresetCount;
constexpr int kLastPattern = kFirstUser + SynthMemoryImage::kArpPatternCount - 1;
constexpr int kCCAssignRows[] = {static_cast<int>(0x8000051Du), static_cast<int>(0x8000051Eu),
                                 static_cast<int>(0x8000051Fu), static_cast<int>(0x80000520u),
                                 static_cast<int>(0x80000521u)};
constexpr int kCCAssignDefaults[] = {14, 22, 23, 24, 25};

bool IsUserPattern(int p) { return p >= kFirstUser && p <= kLastPattern; }

// The current kit d (0-47) of the drum kit section, -1 when it names no kit of the image.
int CurrentKit(CRemoteSynthImpl& root) {
  const int kit = CommandAccess::DrumKit(root).GetCurrentIndex();
  return kit >= 0 && kit < SynthMemoryImage::kDrumKitCount ? kit : -1;
}

// Sends kit d as it stands in the image and tells the section on success.
bool SendKit(CRemoteSynthImpl& root, int kit) {
  IRemoteMIDI* link = CommandAccess::Link(root);
  if (link == nullptr) return false;
  const int intKits = SynthMemoryImage::kIntDrumKitCount;
  const bool ok =
      !RemoteFailed(link->SendDrumKit(kit < intKits ? 0 : 1, kit < intKits ? kit : kit - intKits,
                                      CommandAccess::Image(root).DrumKit(kit), SynthMemoryImage::kDrumKitSize, false));
  if (ok) CommandAccess::DrumKit(root).PostSectionChanged();
  return ok;
}

// The current pattern p (5-1032) of the arpeggio pattern section, -1 for a preset pattern.
int CurrentUserPattern(CRemoteSynthImpl& root) {
  const int p = CommandAccess::ArpPattern(root).GetCurrentIndex();
  return IsUserPattern(p) ? p : -1;
}

uint8_t* Step(uint8_t* pattern, int step) { return pattern + kStepBase + kStepSize * static_cast<size_t>(step); }

// Sends user pattern p without the store flag and re-syncs the section on success.
bool SendPattern(CRemoteSynthImpl& root, int p) {
  IRemoteMIDI* link = CommandAccess::Link(root);
  if (link == nullptr) return false;
  const bool ok = !RemoteFailed(link->SendArpPattern(
      p - kFirstUser, CommandAccess::Image(root).ArpPattern(p - kFirstUser), SynthMemoryImage::kArpPatternSize, false));
  if (ok) CommandAccess::ArpPattern(root).SyncWithGlobal();
  return ok;
}

}  // namespace

bool CmdCopyScale(CRemoteSynthImpl& root, const CommandArgs& args, int*) {
  if (args.a < 0 || args.a >= records::kScaleSourceCount || args.b < 0 || args.b >= records::kScaleKeyCount ||
      args.c < 0 || args.c > records::kScaleAllNotesDestination) {
    return false;
  }
  if (args.a - records::kScaleUserOctave0 == args.c) return true;
  bool ok;
  {
    CPvlScopedLock hold(&CommandAccess::Lock(root));
    ok = records::CopyUserScale(CommandAccess::Image(root), args.a, args.b, args.c);
  }
  if (ok) CommandAccess::Global(root).RefreshAll(nullptr);
  return ok;
}

bool CmdResetCCAssign(CRemoteSynthImpl& root, const CommandArgs& args, int*) {
  CGlobalSectionImpl& global = CommandAccess::Global(root);
  for (size_t i = 0; i < std::size(kCCAssignRows); ++i) {
    global.SetValueEx(kCCAssignRows[i], args.a == 0 ? -1 : kCCAssignDefaults[i], SVF_NOTIFY | SVF_TRANSMIT, 0);
  }
  global.RefreshAll(nullptr);
  return true;
}

bool CmdCopyDrumKit(CRemoteSynthImpl& root, const CommandArgs& args, int*) {
  const int kit = CurrentKit(root);
  if (kit < 0 || args.a < 0 || args.a >= records::kDrumKitLimit) return false;
  {
    CPvlScopedLock hold(&CommandAccess::Lock(root));
    if (!records::CopyDrumKit(CommandAccess::Image(root), args.a, kit, CommandAccess::BuiltIn(root))) return false;
  }
  return SendKit(root, kit);
}

bool CmdCopyKeySetup(CRemoteSynthImpl& root, const CommandArgs& args, int*) {
  const int kit = CurrentKit(root);
  const int keys = 128;
  if (kit < 0 || args.a < 0 || args.a >= keys || args.b < 0 || args.b >= keys || args.c < 0 || args.c >= keys) {
    return false;
  }
  if (args.a == args.c || args.a > args.b) return true;
  {
    CPvlScopedLock hold(&CommandAccess::Lock(root));
    if (!records::CopyDrumKitKeys(CommandAccess::Image(root), kit, args.a, args.b, args.c)) return false;
  }
  return SendKit(root, kit);
}

bool CmdSwapKeySetup(CRemoteSynthImpl& root, const CommandArgs& args, int*) {
  const int kit = CurrentKit(root);
  if (kit < 0 || args.a < 0 || args.a >= 128 || args.b < 0 || args.b >= 128) return false;
  if (args.a == args.b) return true;
  {
    CPvlScopedLock hold(&CommandAccess::Lock(root));
    if (!records::SwapDrumKitKeys(CommandAccess::Image(root), kit, args.a, args.b)) return false;
  }
  return SendKit(root, kit);
}

bool CmdCopyArpPattern(CRemoteSynthImpl& root, const CommandArgs& args, int*) {
  const int p = CurrentUserPattern(root);
  if (p < 0 || !IsUserPattern(args.a) || args.a == p) return false;
  {
    CPvlScopedLock hold(&CommandAccess::Lock(root));
    SynthMemoryImage& image = CommandAccess::Image(root);
    std::memcpy(image.ArpPattern(p - kFirstUser), image.ArpPattern(args.a - kFirstUser),
                SynthMemoryImage::kArpPatternSize);
  }
  return SendPattern(root, p);
}

bool CmdInitSteps(CRemoteSynthImpl& root, const CommandArgs& args, int*) {
  const int p = CurrentUserPattern(root);
  if (p < 0) return false;
  {
    CPvlScopedLock hold(&CommandAccess::Lock(root));
    if (!records::InitArpSteps(CommandAccess::Image(root), p, args.a)) return false;
  }
  return SendPattern(root, p);
}

bool CmdCopyStep(CRemoteSynthImpl& root, const CommandArgs& args, int*) {
  const int p = CurrentUserPattern(root);
  if (p < 0 || args.a < 0 || args.b >= kStepCount || args.c < 0 || args.c >= kStepCount) return false;
  if (args.a == args.c || args.a > args.b) return false;
  {
    CPvlScopedLock hold(&CommandAccess::Lock(root));
    if (!records::CopyArpSteps(CommandAccess::Image(root), p, args.a, args.b, args.c)) return false;
  }
  return SendPattern(root, p);
}

bool CmdDeleteStep(CRemoteSynthImpl& root, const CommandArgs& args, int*) {
  if (!IsUserPattern(args.a)) return false;
  const int cursor = CommandAccess::ArpPattern(root).GetCursor();
  if (cursor < 0 || cursor >= kStepCount) return false;
  {
    CPvlScopedLock hold(&CommandAccess::Lock(root));
    uint8_t* pattern = CommandAccess::Image(root).ArpPattern(args.a - kFirstUser);
    std::memmove(Step(pattern, cursor), Step(pattern, cursor + 1), kStepSize * (kStepCount - 1 - cursor));
  }
  return SendPattern(root, args.a);
}

bool CmdInsertStep(CRemoteSynthImpl& root, const CommandArgs& args, int*) {
  if (!IsUserPattern(args.a)) return false;
  const int cursor = CommandAccess::ArpPattern(root).GetCursor();
  if (cursor < 0 || cursor >= kStepCount) return false;
  {
    CPvlScopedLock hold(&CommandAccess::Lock(root));
    uint8_t* pattern = CommandAccess::Image(root).ArpPattern(args.a - kFirstUser);
    std::memmove(Step(pattern, cursor + 1), Step(pattern, cursor), kStepSize * (kStepCount - 1 - cursor));
    records::InitArpStep(Step(pattern, cursor), 0);
  }
  return SendPattern(root, args.a);
}

bool CmdRotateStep(CRemoteSynthImpl& root, const CommandArgs& args, int*) {
  const int p = CurrentUserPattern(root);
  if (p < 0) return false;
  {
    CPvlScopedLock hold(&CommandAccess::Lock(root));
    uint8_t* pattern = CommandAccess::Image(root).ArpPattern(p - kFirstUser);
    int n = pattern[kStepCountOffset];
    if (n > kStepCount) n = kStepCount;
    if (n <= 1) return true;  // nothing to rotate
    uint8_t held[kStepSize];
    if (args.a == 0) {
      std::memcpy(held, Step(pattern, n - 1), kStepSize);
      std::memmove(Step(pattern, 1), Step(pattern, 0), kStepSize * (n - 1));
      std::memcpy(Step(pattern, 0), held, kStepSize);
    } else {
      std::memcpy(held, Step(pattern, 0), kStepSize);
      std::memmove(Step(pattern, 0), Step(pattern, 1), kStepSize * (n - 1));
      std::memcpy(Step(pattern, n - 1), held, kStepSize);
    }
  }
  return SendPattern(root, p);
}

bool CmdRestoreData(CRemoteSynthImpl&, const CommandArgs&, int*) { return true; }

}  // namespace N58237
