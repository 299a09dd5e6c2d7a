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

// The edits made here follow one path: arguments are checked, the image is changed in an inner
// block that holds the model lock, and the whole record is sent once that block has ended. SendKit
// and SendPattern do the sending for kits and patterns and tell the section only on success, so a
// false result can also mean that the image was edited but not delivered. The scale and controller
// commands go through the Global section instead of these two helpers.
constexpr int kStepCount = 48;
constexpr size_t kStepBase = 40;
constexpr size_t kStepSize = 8;
constexpr size_t kStepCountOffset = 25;  // the pattern's step count (1-48)
// The section numbers patterns with the presets first, while the image holds user patterns only,
// so p - kFirstUser is the image index: the first user pattern is image pattern 0.
constexpr int kFirstUser = SynthMemoryImage::kArpPresetCount;
constexpr int kLastUserPattern = kFirstUser + SynthMemoryImage::kArpPatternCount - 1;
// The rows lie above 0x7FFFFFFF, and brace initialisation of an int array rejects such constants
// without a cast; as int they are negative.
constexpr int kCCAssignRows[] = {static_cast<int>(0x8000051Du), static_cast<int>(0x8000051Eu),
                                 static_cast<int>(0x8000051Fu), static_cast<int>(0x80000520u),
                                 static_cast<int>(0x80000521u)};
// Paired by index with kCCAssignRows: 0x8000051D gets 14 and 0x80000521 gets 25. The loop runs
// over the rows, so a new row needs its default here too.
constexpr int kCCAssignDefaults[] = {14, 22, 23, 24, 25};

// Must hold before kFirstUser is subtracted; a preset number would give a negative image index.
bool IsUserPattern(int p) { return p >= kFirstUser && p <= kLastUserPattern; }

// The current kit d (0-47) of the drum kit section, -1 when it names no kit of the image.
int CurrentKit(RootContext& root) {
  const int kit = root.DrumKit().GetCurrentIndex();
  return kit >= 0 && kit < SynthMemoryImage::kDrumKitCount ? kit : -1;
}

// Sends kit d as it stands in the image and tells the section on success.
bool SendKit(RootContext& root, int kit) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr) return false;
  const int intKits = SynthMemoryImage::kIntDrumKitCount;
  // The link wants a bank and a number within it: kits below kIntDrumKitCount go out as bank 0
  // unchanged, and kit kIntDrumKitCount itself becomes bank 1, kit 0.
  const bool ok = !RemoteFailed(link->SendDrumKit(kit < intKits ? 0 : 1, kit < intKits ? kit : kit - intKits,
                                                  root.Image().DrumKit(kit), SynthMemoryImage::kDrumKitSize, false));
  if (ok) root.DrumKit().PostSectionChanged();
  return ok;
}

// The current pattern p (5-1032) of the arpeggio pattern section, -1 for a preset pattern.
int CurrentUserPattern(RootContext& root) {
  const int p = root.ArpPattern().GetCurrentIndex();
  return IsUserPattern(p) ? p : -1;
}

// Step n starts at byte 40 + 8n, so step 47 takes bytes 416 to 423. There is no range check here;
// callers form Step(pattern, 48) only for a move of zero bytes.
uint8_t* Step(uint8_t* pattern, int step) { return pattern + kStepBase + kStepSize * static_cast<size_t>(step); }

// Sends user pattern p without the store flag and re-syncs the section on success.
bool SendPattern(RootContext& root, int p) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr) return false;
  const bool ok = !RemoteFailed(link->SendArpPattern(p - kFirstUser, root.Image().ArpPattern(p - kFirstUser),
                                                     SynthMemoryImage::kArpPatternSize, false));
  if (ok) root.ArpPattern().SyncWithGlobal();
  return ok;
}

}  // namespace

bool CmdCopyScale(RootContext& root, const CommandArgs& args, int*) {
  // The destination bound is inclusive because kScaleAllNotesDestination is itself a valid
  // destination.
  if (args.a < 0 || args.a >= records::kScaleSourceCount || args.b < 0 || args.b >= records::kScaleKeyCount ||
      args.c < 0 || args.c > records::kScaleAllNotesDestination) {
    return false;
  }
  // The source is the user octave scale that is also the destination, so there is nothing to copy.
  // Sources below kScaleUserOctave0 give a negative difference and never match.
  if (args.a - records::kScaleUserOctave0 == args.c) return true;
  bool ok;
  {
    CPvlScopedLock hold(&root.Lock());
    ok = records::CopyUserScale(root.Image(), args.a, args.b, args.c);
  }
  if (ok) root.Global().RefreshAll(nullptr);
  return ok;
}

// With args.a at 0 each row is set to -1; with another value each gets its entry from
// kCCAssignDefaults. The section both notifies and transmits through the flags, so no separate
// send follows.
bool CmdResetCCAssign(RootContext& root, const CommandArgs& args, int*) {
  CGlobalSectionImpl& global = root.Global();
  for (size_t i = 0; i < std::size(kCCAssignRows); ++i) {
    global.SetValueEx(kCCAssignRows[i], args.a == 0 ? -1 : kCCAssignDefaults[i], SVF_NOTIFY | SVF_TRANSMIT, 0);
  }
  global.RefreshAll(nullptr);
  return true;
}

bool CmdCopyDrumKit(RootContext& root, const CommandArgs& args, int*) {
  const int kit = CurrentKit(root);
  // The source is checked against records::kDrumKitLimit, not the image's kit count that bounds
  // the destination.
  if (kit < 0 || args.a < 0 || args.a >= records::kDrumKitLimit) return false;
  {
    CPvlScopedLock hold(&root.Lock());
    if (!records::CopyDrumKit(root.Image(), args.a, kit, root.BuiltIn())) return false;
  }
  return SendKit(root, kit);
}

bool CmdCopyKeySetup(RootContext& root, const CommandArgs& args, int*) {
  const int kit = CurrentKit(root);
  const int keys = 128;
  if (kit < 0 || args.a < 0 || args.a >= keys || args.b < 0 || args.b >= keys || args.c < 0 || args.c >= keys) {
    return false;
  }
  // Copying a range onto itself or an empty range counts as success, with no lock taken and
  // nothing sent. CmdCopyStep refuses the same two cases.
  if (args.a == args.c || args.a > args.b) return true;
  {
    CPvlScopedLock hold(&root.Lock());
    if (!records::CopyDrumKitKeys(root.Image(), kit, args.a, args.b, args.c)) return false;
  }
  return SendKit(root, kit);
}

bool CmdSwapKeySetup(RootContext& root, const CommandArgs& args, int*) {
  const int kit = CurrentKit(root);
  if (kit < 0 || args.a < 0 || args.a >= 128 || args.b < 0 || args.b >= 128) return false;
  if (args.a == args.b) return true;
  {
    CPvlScopedLock hold(&root.Lock());
    if (!records::SwapDrumKitKeys(root.Image(), kit, args.a, args.b)) return false;
  }
  return SendKit(root, kit);
}

bool CmdCopyArpPattern(RootContext& root, const CommandArgs& args, int*) {
  const int p = CurrentUserPattern(root);
  // Refusing the current pattern as its own source also keeps the memcpy below from being given
  // overlapping memory.
  if (p < 0 || !IsUserPattern(args.a) || args.a == p) return false;
  {
    CPvlScopedLock hold(&root.Lock());
    SynthMemoryImage& image = root.Image();
    std::memcpy(image.ArpPattern(p - kFirstUser), image.ArpPattern(args.a - kFirstUser),
                SynthMemoryImage::kArpPatternSize);
  }
  return SendPattern(root, p);
}

bool CmdInitSteps(RootContext& root, const CommandArgs& args, int*) {
  const int p = CurrentUserPattern(root);
  if (p < 0) return false;
  {
    CPvlScopedLock hold(&root.Lock());
    // The records helpers take the section's number p as it is; only direct ArpPattern access
    // subtracts kFirstUser.
    if (!records::InitArpSteps(root.Image(), p, args.a)) return false;
  }
  return SendPattern(root, p);
}

bool CmdCopyStep(RootContext& root, const CommandArgs& args, int*) {
  const int p = CurrentUserPattern(root);
  if (p < 0 || args.a < 0 || args.b >= kStepCount || args.c < 0 || args.c >= kStepCount) return false;
  // With args.a already known to be 0 or more, refusing args.a > args.b also rules out a negative
  // args.b.
  if (args.a == args.c || args.a > args.b) return false;
  {
    CPvlScopedLock hold(&root.Lock());
    if (!records::CopyArpSteps(root.Image(), p, args.a, args.b, args.c)) return false;
  }
  return SendPattern(root, p);
}

// The pattern comes from args.a but the step from the section's cursor. Later steps move down one
// place and the last slot keeps its bytes: deleting at 45 moves steps 46 and 47 to 45 and 46. At
// cursor 47 the move is empty. The step count byte is left alone.
bool CmdDeleteStep(RootContext& root, const CommandArgs& args, int*) {
  if (!IsUserPattern(args.a)) return false;
  const int cursor = root.ArpPattern().GetCursor();
  if (cursor < 0 || cursor >= kStepCount) return false;
  {
    CPvlScopedLock hold(&root.Lock());
    uint8_t* pattern = root.Image().ArpPattern(args.a - kFirstUser);
    std::memmove(Step(pattern, cursor), Step(pattern, cursor + 1), kStepSize * (kStepCount - 1 - cursor));
  }
  return SendPattern(root, args.a);
}

bool CmdInsertStep(RootContext& root, const CommandArgs& args, int*) {
  if (!IsUserPattern(args.a)) return false;
  const int cursor = root.ArpPattern().GetCursor();
  if (cursor < 0 || cursor >= kStepCount) return false;
  {
    CPvlScopedLock hold(&root.Lock());
    uint8_t* pattern = root.Image().ArpPattern(args.a - kFirstUser);
    // Room is made before the new step is initialised, or the step at the cursor would be lost.
    // Step 47 drops out: at cursor 45, steps 45 and 46 move to 46 and 47.
    std::memmove(Step(pattern, cursor + 1), Step(pattern, cursor), kStepSize * (kStepCount - 1 - cursor));
    records::InitArpStep(Step(pattern, cursor), 0);
  }
  return SendPattern(root, args.a);
}

// Turns only the steps within the pattern's step count; those beyond it stay put. With four steps
// A B C D, args.a at 0 gives D A B C, and another value gives B C D A.
bool CmdRotateStep(RootContext& root, const CommandArgs& args, int*) {
  const int p = CurrentUserPattern(root);
  if (p < 0) return false;
  {
    CPvlScopedLock hold(&root.Lock());
    uint8_t* pattern = root.Image().ArpPattern(p - kFirstUser);
    int n = pattern[kStepCountOffset];
    // The count is a byte and could read up to 255; the cap keeps the moves inside the 48 steps.
    if (n > kStepCount) n = kStepCount;
    if (n <= 1) return true;  // nothing to rotate
    uint8_t held[kStepSize];
    if (args.a == 0) {
      // The step that wraps round is saved first, since the memmove overwrites its slot.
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

bool CmdRestoreData(RootContext&, const CommandArgs&, int*) { return true; }

}  // namespace N58237
