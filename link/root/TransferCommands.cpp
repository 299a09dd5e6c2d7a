// The transfer commands: send, receive, write and store programs, combinations, songs, the
// Global record, drum kits and arpeggio patterns, and the editor setup's save.
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "link/interfaces/RemoteMIDI.h"
#include "link/root/CommandExecutor.h"
#include "link/root/DeferredCalls.h"
#include "link/root/ProgramRecords.h"
#include "link/root/RemoteSynthImpl.h"
#include "link/root/SampleNames.h"
#include "model/FactoryRecords.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "platform/Trace.h"
#include "sections/HiLvlStorageSection.h"

namespace N58237 {
namespace {

// Moves programs, combinations, songs, the Global record, drum kits and arpeggio patterns between
// the editor's image and the instrument, and saves the editor's setup and presets. Commands that
// use the link directly refuse a missing link or an out-of-range number first, then hand the link
// blocks taken straight from the image. For sending and receiving sounds, flag bits choose between
// the edit buffer and the stored objects, and a negative bank or number asks for all of them.
// CmdWrite goes the other way round: it needs one exact place, and copies the edit buffer into the
// image's own record once the instrument has accepted the write.
constexpr int kProgNameRow = ids::ProgPlay::kName;
// The drum track's trigger row: 0 asks for the drum track's switch row to be cleared before a write.
constexpr int kProgWriteGuardRow = ids::ProgPlay::kDrumTriggerMode;
constexpr int kProgWriteClearRow = ids::ProgPlay::kDrumTrackOn;
// The same pair for a combination: when the trigger row reads 0, CmdWrite sets the switch row to 0
// before it sends the edit buffer, so the cleared switch is part of what gets written.
constexpr int kCombiWriteGuardRow = ids::CombiPlay::kDrumTriggerMode;
constexpr int kCombiWriteClearRow = ids::CombiPlay::kDrumSwitch4;
constexpr int kMultiWriteGuardRow = ids::Multi::kDrumTriggerMode;
constexpr int kMultiWriteClearRow = ids::Multi::kDrumSwitch4;
constexpr int kMultiCurrentTrackRow = ids::Multi::kCurrentTrack;
// Despite its name this also limits the program and combination numbers within a bank.
constexpr int kSongsPerBank = SynthMemoryImage::kSoundsPerBank;
constexpr char kBankLetters[] = "ABCDEF";
constexpr const char* kBlankLabel = " ";

const char* Action(bool send) { return send ? "Transmitting..." : "Receiving..."; }

// The bank indexes kBankLetters, so it must be 0 to 5: object "PROGRAM" with bank 2 and send true
// gives "PROGRAM C Transmitting...".
std::string BankCaption(const char* object, int bank, bool send) {
  return std::string(object) + " " + kBankLetters[bank] + " " + Action(send);
}

// Bank loop result: the first failing bank's result, else the last bank's.
void Accumulate(RemoteResult& total, RemoteResult step, bool first) {
  // The first step replaces whatever total held before the loop. With steps OK, failed, OK, the
  // total becomes the failure at the second step and the third cannot overwrite it.
  if (first || !RemoteFailed(total)) total = step;
}

// ---- Code 3 ----

bool TransmitPrograms(RootContext& root, IRemoteMIDI* link, CProgressScope& progress, const CommandArgs& args,
                      int* out) {
  // Flags is a bit set: 1 sends the edit buffer, 2 sends stored programs, 4 writes. A value of 5
  // sends the edit buffer and then has the instrument write it to b, c.
  const bool current = (args.flags & 1) != 0, stored = (args.flags & 2) != 0, write = (args.flags & 4) != 0;
  const int b = args.b, c = args.c;
  if (stored && (b >= SynthMemoryImage::kProgramBankCount || c >= kSongsPerBank)) return false;
  const bool one = b >= 0 && c >= 0;
  // A write without the stored bit passes the check above and StoredArgsValid unchecked, so its
  // target needs this check of its own. It must stay ahead of SaveToneAdjust: a return after that
  // point would skip the restore at the end.
  if (write && one && (b >= SynthMemoryImage::kProgramBankCount || c >= kSongsPerBank)) return false;
  SynthMemoryImage& image = root.Image();
  uint8_t savedToneAdjust[64];
  root.parts.programs->SaveToneAdjust(savedToneAdjust);
  RemoteResult result = RSR_OK;
  if (stored) {
    // Either index being negative selects whole banks: b = -1 runs over every bank whatever c is,
    // while b = 2 with c = -1 sends bank C alone. Here the write bit travels with each bank; a
    // single program is sent with false, and its write is left to WriteProgram below.
    if (b < 0 || c < 0) {
      const int first = b < 0 ? 0 : b, last = b < 0 ? SynthMemoryImage::kProgramBankCount - 1 : b;
      for (int bank = first; bank <= last; ++bank) {
        progress.Step(BankCaption("PROGRAM", bank, true).c_str(), "PROGRAM BANK");
        Accumulate(result,
                   link->SendProgram(bank, -1, image.ProgramBank(bank), SynthMemoryImage::kProgramBankSize, write),
                   bank == first);
      }
    } else {
      result = link->SendProgram(b, c, image.Program(b, c), SynthMemoryImage::kProgramSize, false);
    }
  }
  // Held in an optional because the guard is wanted only when the edit buffer is sent, yet has to
  // outlive that block and cover the write that follows.
  std::optional<CKnobStateGuard> knobs;
  if (current && !RemoteFailed(result)) {
    progress.Step((std::string("Current Program ") + Action(true)).c_str(), kBlankLabel);
    knobs.emplace(root);
    result = link->SendCurrentProgram(image.CurrentProgram(), SynthMemoryImage::kProgramSize);
  }
  if (write && one && !RemoteFailed(result)) {
    // The instrument writes first. A refused write leaves the image's stored program as it was.
    result = link->WriteProgram(b, c);
    if (!RemoteFailed(result)) root.synth.PutProgramRecord(b, c, image.CurrentProgram());
  }
  // The guard ends here rather than at the closing brace, so that its destructor has run before
  // the tone adjust values are put back.
  knobs.reset();
  root.parts.programs->RestoreToneAdjust(savedToneAdjust, true, true);
  return Report(result, out);
}

// Follows the same order as TransmitPrograms (stored banks, edit buffer, write), each stage
// skipped once an earlier one has failed. There is no tone adjust to save, and the image's record
// is copied here directly.
bool TransmitCombis(RootContext& root, IRemoteMIDI* link, CProgressScope& progress, const CommandArgs& args, int* out) {
  const bool current = (args.flags & 1) != 0, stored = (args.flags & 2) != 0, write = (args.flags & 4) != 0;
  const int b = args.b, c = args.c;
  if (stored && (b >= SynthMemoryImage::kCombiBankCount || c >= kSongsPerBank)) return false;
  const bool one = b >= 0 && c >= 0;
  if (write && one && (b >= SynthMemoryImage::kCombiBankCount || c >= kSongsPerBank)) return false;
  SynthMemoryImage& image = root.Image();
  RemoteResult result = RSR_OK;
  if (stored) {
    if (b < 0 || c < 0) {
      const int first = b < 0 ? 0 : b, last = b < 0 ? SynthMemoryImage::kCombiBankCount - 1 : b;
      for (int bank = first; bank <= last; ++bank) {
        progress.Step(BankCaption("COMBI", bank, true).c_str(), "COMBI BANK");
        Accumulate(result, link->SendCombi(bank, -1, image.CombiBank(bank), SynthMemoryImage::kCombiBankSize, write),
                   bank == first);
      }
    } else {
      result = link->SendCombi(b, c, image.Combi(b, c), SynthMemoryImage::kCombiSize, false);
    }
  }
  std::optional<CKnobStateGuard> knobs;
  if (current && !RemoteFailed(result)) {
    progress.Step((std::string("Current Combi ") + Action(true)).c_str(), kBlankLabel);
    knobs.emplace(root);
    result = link->SendCurrentCombi(image.CurrentCombi(), SynthMemoryImage::kCombiSize);
  }
  if (write && one && !RemoteFailed(result)) {
    result = link->WriteCombi(b, c);
    if (!RemoteFailed(result)) {
      // The lock covers the copy alone and is taken after the link call has returned, so other
      // users of the image do not wait for the instrument.
      CPvlScopedLock hold(&root.Lock());
      std::memcpy(image.Combi(b, c), image.CurrentCombi(), SynthMemoryImage::kCombiSize);
    }
  }
  return Report(result, out);
}

// Songs have no banks, so only c counts: negative means all songs. The flag bits are those of the
// other two, except that 4 stores the current song timbre on the instrument and takes no target
// number.
bool TransmitSongs(RootContext& root, IRemoteMIDI* link, CProgressScope& progress, const CommandArgs& args, int* out) {
  const bool current = (args.flags & 1) != 0, stored = (args.flags & 2) != 0, store = (args.flags & 4) != 0;
  const int c = args.c;
  if (stored && c >= SynthMemoryImage::kSongCount) return false;
  SynthMemoryImage& image = root.Image();
  std::optional<CKnobStateGuard> knobs;
  RemoteResult result = RSR_OK;
  if (stored) {
    // The edit buffer is first put into the slot of the current song, which need not be song c, so
    // that sending all songs carries the latest edits.
    const int song = root.CurrentSong();
    const int track = root.Multi().GetValue(kMultiCurrentTrackRow) & 0x0F;
    {
      CPvlScopedLock hold(&root.Lock());
      std::memcpy(image.Song(song), image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
      // Set after the copy so that the current track stands in this byte whatever the copy
      // brought. The value is 0 to 15, and LoadAutoLoadFile reads the same low four bits back.
      image.Song(song)[SynthMemoryImage::kSongCtrlOffset] = static_cast<uint8_t>(track);
    }
    if (c < 0) {
      progress.Step((std::string("All SEQ ") + Action(true)).c_str(), "SEQ");
      result = link->SendSong(-1, image.Song(0), SynthMemoryImage::kSongsSize, root.SongCtrl(), kSongCtrlSize,
                              SongEventDefault(), kSongEventSize, false);
    } else {
      knobs.emplace(root);
      progress.Step(Action(true), "SEQ");
      result = link->SendSong(c, image.Song(c), SynthMemoryImage::kSongTimbreSize, root.SongCtrl(), kSongCtrlSize,
                              SongEventDefault(), kSongEventSize, false);
    }
  }
  if (current && !RemoteFailed(result)) {
    // The single-song branch may already have made the guard. Calling emplace again would destroy
    // that one in the middle of the command and build another from the state at this moment.
    if (!knobs) knobs.emplace(root);
    result = link->SendCurrentSongTimbre(image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
  }
  if (store && !RemoteFailed(result)) {
    // The pause comes before every store, also when flags is 4 alone and nothing was sent in this
    // call.
    PvlSleepMs(100);
    result = link->StoreCurrentSongTimbre();
  }
  return Report(result, out);
}

// ---- Code 4 ----

// Requests stored objects of a bank kind: all banks, one bank or one object. Every bank is tried;
// the result is the first failing bank's.
template <class Request>
RemoteResult RequestBanks(CProgressScope& progress, const char* object, const char* label, int banks, int b, int c,
                          Request request) {
  // A single object is requested without a progress step; the caller's window stays as it was
  // opened.
  if (b >= 0 && c >= 0) return request(b, c);
  RemoteResult result = RSR_OK;
  // With b = 2 both ends are 2 and the loop makes one pass, asking for (2, -1), the whole of bank
  // C.
  const int first = b < 0 ? 0 : b, last = b < 0 ? banks - 1 : b;
  for (int bank = first; bank <= last; ++bank) {
    progress.Step(BankCaption(object, bank, false).c_str(), label);
    Accumulate(result, request(bank, -1), bank == first);
  }
  return result;
}

// The stored-object arguments of codes 3 and 4, checked before the progress window opens.
bool StoredArgsValid(const CommandArgs& args) {
  // Without the stored bit b and c are not used to pick stored objects for sending or receiving,
  // so they are not judged here.
  if ((args.flags & 2) == 0) return true;
  switch (args.a) {
    case 0:
    case 1:
      // Only upper limits are tested, because negative values are valid and mean all.
      return args.b < SynthMemoryImage::kCombiBankCount && args.c < kSongsPerBank;
    case 2:
    case 3:
      return args.b < SynthMemoryImage::kProgramBankCount && args.c < kSongsPerBank;
    case 4:
      return args.c < SynthMemoryImage::kSongCount;
    default:
      // An unknown kind passes, so that the command's own switch can answer it with
      // RSR_BADMODEGROUP instead of a bare false.
      return true;
  }
}

}  // namespace

// Kinds 0 and 1 are combinations, 2 and 3 programs, 4 songs. Arguments refused up front return
// false without a result in out, and without a progress window having opened.
bool CmdTransmit(RootContext& root, const CommandArgs& args, int* out) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr || !StoredArgsValid(args)) return false;
  CProgressScope progress(root);
  switch (args.a) {
    case 0:
    case 1:
      return TransmitCombis(root, link, progress, args, out);
    case 2:
    case 3:
      return TransmitPrograms(root, link, progress, args, out);
    case 4:
      return TransmitSongs(root, link, progress, args, out);
    default:
      return Report(RSR_BADMODEGROUP, out);
  }
}

// Asks for the stored objects first and the edit buffer second, using the same kinds and flag bits
// as CmdTransmit. With neither bit set nothing is requested and RSR_OK is reported.
bool CmdReceive(RootContext& root, const CommandArgs& args, int* out) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr) return false;
  const bool current = (args.flags & 1) != 0, stored = (args.flags & 2) != 0;
  const int b = args.b, c = args.c;
  if (!StoredArgsValid(args)) return false;
  CProgressScope progress(root);
  RemoteResult result = RSR_OK;
  switch (args.a) {
    case 0:
    case 1:
    case 2:
    case 3: {
      const bool programs = args.a >= 2;
      const int banks = programs ? SynthMemoryImage::kProgramBankCount : SynthMemoryImage::kCombiBankCount;
      if (stored) {
        if (b >= banks || c >= kSongsPerBank) return false;
        result = programs ? RequestBanks(progress, "PROGRAM", "PROGRAM BANK", banks, b, c,
                                         [link](int bank, int n) { return link->RequestProgram(bank, n); })
                          : RequestBanks(progress, "COMBI", "COMBI BANK", banks, b, c,
                                         [link](int bank, int n) { return link->RequestCombi(bank, n); });
        // A failed stored request ends the command here: the edit buffer is not asked for, and out
        // does not get the code because Report is bypassed.
        if (RemoteFailed(result)) return false;
        PvlSleepMs(100);
      }
      if (current) {
        progress.Step((std::string(programs ? "Current Program " : "Current Combi ") + Action(false)).c_str(),
                      kBlankLabel);
        // Overwriting result loses nothing, since a stored request that failed has already
        // returned.
        result = programs ? link->RequestCurrentProgram() : link->RequestCurrentCombi();
      }
      break;
    }
    case 4:
      if (stored) {
        if (c >= SynthMemoryImage::kSongCount) return false;
        // Any negative c is turned into -1, the value used for all songs both here and in the
        // request below.
        root.synth.DeleteSong(c < 0 ? -1 : c);
        progress.Step((std::string(c < 0 ? "SEQ " : "1 SEQ ") + Action(false)).c_str(), "SEQ");
        result = link->RequestSong(c < 0 ? -1 : c);
        if (RemoteFailed(result)) return false;
        PvlSleepMs(100);
      }
      if (current) result = link->RequestCurrentSongTimbre();
      break;
    default:
      result = RSR_BADMODEGROUP;
      break;
  }
  return Report(result, out);
}

// ---- Code 5 ----

bool CmdWrite(RootContext& root, const CommandArgs& args, int* out) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr) return false;
  SynthMemoryImage& image = root.Image();
  const int b = args.b, c = args.c;
  // A write needs one exact target, so a negative number is refused here, where sending and
  // receiving would take it as all.
  const bool numberOk = c >= 0 && c < kSongsPerBank;
  RemoteResult result = RSR_OK;
  if (args.a == 2 || args.a == 3) {
    if (b < 0 || b >= SynthMemoryImage::kProgramBankCount || !numberOk) return false;
    CProgPlaySectionImpl& play = root.ProgPlay();
    // A program is written in two passes. Name, category and knob state are read before the first
    // one, because the edit buffer is requested back from the instrument in between and these
    // values are then put onto it again.
    const std::string name = play.GetValueText(kProgNameRow).Long();
    const int category = play.GetValue(ids::ProgPlay::kCategory);
    uint8_t knobs[kKnobStateBytes];
    root.RTC().GetKnobState(knobs);
    // Has to come before the first write, so that the cleared drum track switch is in the program
    // the instrument writes.
    if (play.GetValue(kProgWriteGuardRow) == 0) play.SetValue(kProgWriteClearRow, 0);
    result = link->WriteProgram(b, c);
    if (!RemoteFailed(result)) {
      link->RequestCurrentProgram();
      play.SetValueTextEx(kProgNameRow, name.c_str(), 0, 0);
      play.SetValueEx(ids::ProgPlay::kCategory, category, 0, 0);
      // The edit buffer, with name and category restored, goes back to the instrument, which the
      // second write then takes it from.
      result = link->SendCurrentProgram(image.CurrentProgram(), SynthMemoryImage::kProgramSize);
    }
    if (!RemoteFailed(result)) {
      // The knob state goes back after the send and before the second write.
      root.RTC().SetKnobState(knobs, 0);
      result = link->WriteProgram(b, c);
    }
    if (!RemoteFailed(result)) {
      link->RequestCurrentProgram();
      // The image's stored program is replaced only after both writes have succeeded, from the
      // edit buffer requested just above. The change notice comes last, when the record already
      // holds the new program.
      root.synth.PutProgramRecord(b, c, image.CurrentProgram());
      root.RTC().ResetKnobs();
      play.ReapplyToneAdjust();
      root.calls.NotifySoundDataChanged(MODE_PROGPLAY, {static_cast<uint8_t>(b), static_cast<uint8_t>(c)});
    }
  } else if (args.a == 0 || args.a == 1) {
    if (b < 0 || b >= SynthMemoryImage::kCombiBankCount || !numberOk) return false;
    CCombiPlaySectionImpl& play = root.CombiPlay();
    if (play.GetValue(kCombiWriteGuardRow) == 0) play.SetValue(kCombiWriteClearRow, 0);
    // The instrument writes its own edit buffer: without the editor's there is nothing to write.
    result = link->SendCurrentCombi(image.CurrentCombi(), SynthMemoryImage::kCombiSize);
    if (!RemoteFailed(result)) result = link->WriteCombi(b, c);
    if (!RemoteFailed(result)) {
      link->RequestCurrentCombi();
      {
        CPvlScopedLock hold(&root.Lock());
        // Copied after the edit buffer has been requested again. The image's slot changes only on
        // this success path, so a failed send or write leaves the stored combination alone.
        std::memcpy(image.Combi(b, c), image.CurrentCombi(), SynthMemoryImage::kCombiSize);
      }
      root.RTC().ResetKnobs();
      root.calls.NotifySoundDataChanged(MODE_COMBIPLAY, {static_cast<uint8_t>(b), static_cast<uint8_t>(c)});
    }
  } else if (args.a == 4) {
    // Songs form a single bank, so b must be 0; the notice below uses bank 0 for the same reason.
    if (b != 0 || !numberOk) return false;
    CMultiSectionImpl& multi = root.Multi();
    TracePrintf("RemoteSynth: writing MULTI(%u), \"%s\"\n", static_cast<unsigned>(c),
                multi.GetValueText(ids::Multi::kName).Long().c_str());
    if (multi.GetValue(kMultiWriteGuardRow) == 0) multi.SetValue(kMultiWriteClearRow, 0);
    result = link->SendCurrentSongTimbre(image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
    // The store call carries no number: c selects the image's slot and goes into the notice.
    if (!RemoteFailed(result)) result = link->StoreCurrentSongTimbre();
    if (!RemoteFailed(result)) {
      {
        CPvlScopedLock hold(&root.Lock());
        std::memcpy(image.Song(c), image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
      }
      root.RTC().ResetKnobs();
      root.calls.NotifySoundDataChanged(MODE_MULTI, {0, static_cast<uint8_t>(c)});
      multi.PostSectionChanged();
    }
  }
  return Report(result, out);
}

// ---- Global, drum kits, arpeggio patterns, setup ----

// The whole image to the instrument, stored there, songs included.
bool CmdTransmitAll(RootContext& root, const CommandArgs&, int* out) {
  return Report(root.synth.SendAll(&root.Image(), "Transmitting...", true, false), out);
}

// The instrument's whole memory into the image, from the first step.
bool CmdReceiveAll(RootContext& root, const CommandArgs&, int* out) {
  int position = 0;
  return Report(root.synth.ReceiveAll("Receiving...", &position, false), out);
}

// The expansion banks' sample information read again.
bool CmdSyncExBanks(RootContext& root, const CommandArgs&, int* out) {
  return Report(root.parts.sampleNames->Receive(), out);
}

// Success is told by the return value alone; out is left untouched, as in CmdReceiveGlobal.
bool CmdTransmitGlobal(RootContext& root, const CommandArgs&, int*) {
  IRemoteMIDI* link = root.Link();
  return link != nullptr && !RemoteFailed(link->SendGlobal(root.Image().Global(), SynthMemoryImage::kGlobalSize));
}

bool CmdReceiveGlobal(RootContext& root, const CommandArgs&, int*) {
  IRemoteMIDI* link = root.Link();
  return link != nullptr && !RemoteFailed(link->RequestGlobal());
}

namespace {

// A negative kit sends all kits as one block that starts at kit 0, which relies on the kits lying
// one after another in the image. The upper limit is the caller's to check.
RemoteResult SendKits(RootContext& root, IRemoteMIDI* link, int kit, bool store) {
  SynthMemoryImage& image = root.Image();
  if (kit < 0) return link->SendDrumKit(-1, -1, image.DrumKit(0), SynthMemoryImage::kDrumKitsSize, store);
  return link->SendDrumKit(-1, kit, image.DrumKit(kit), SynthMemoryImage::kDrumKitSize, store);
}

}  // namespace

bool CmdWriteDrumKit(RootContext& root, const CommandArgs& args, int*) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr || args.a >= SynthMemoryImage::kDrumKitCount) return false;
  // The kits are sent with store false, and the separate StoreDrumKitBank call then makes the
  // instrument keep them. It is skipped when the send failed.
  RemoteResult result = SendKits(root, link, args.a, false);
  if (!RemoteFailed(result)) result = link->StoreDrumKitBank();
  return !RemoteFailed(result);
}

bool CmdTransmitDrumKit(RootContext& root, const CommandArgs& args, int* out) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr || args.a >= SynthMemoryImage::kDrumKitCount) return false;
  // Bit 4 of b asks for the store as part of the send itself, so b = 4 stores and b = 0 only
  // transmits.
  return Report(SendKits(root, link, args.a, (args.b & 4) != 0), out);
}

// One kit is requested directly; a negative number asks for all kits and is the case that opens a
// progress window.
bool CmdReceiveDrumKit(RootContext& root, const CommandArgs& args, int* out) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr || args.a >= SynthMemoryImage::kDrumKitCount) return false;
  if (args.a >= 0) return Report(link->RequestDrumKit(-1, args.a), out);
  CProgressScope progress(root);
  progress.Step((std::string("All Drumkit ") + Action(false)).c_str(), "DRUMKIT");
  return Report(link->RequestDrumKit(-1, -1), out);
}

namespace {

constexpr int kFirstUserPattern = SynthMemoryImage::kArpPresetCount;                      // 5
// Pattern numbers run through the presets first: 0 to 4 are presets and 5 to 1032 are the user
// patterns held in the image.
constexpr int kLastPattern = kFirstUserPattern + SynthMemoryImage::kArpPatternCount - 1;  // 1032

// Codes 38 and 39 send the same messages; only what they write to out differs.
bool SendArpPatterns(RootContext& root, const CommandArgs& args, int* out, bool reportAll) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr || args.a > kLastPattern) return false;
  // Presets have no slot in the image's pattern area, so there is nothing to send for them. The
  // refusal is reported in out for both commands.
  if (args.a >= 0 && args.a < kFirstUserPattern) return Report(RSR_PRESETPATTERN, out);
  SynthMemoryImage& image = root.Image();
  if (args.a < 0) {
    const RemoteResult result = link->SendArpPattern(-1, image.ArpPattern(0), SynthMemoryImage::kArpPatternsSize, true);
    // The one place where the two commands differ: with reportAll false, sending all patterns
    // leaves out unwritten.
    return reportAll ? Report(result, out) : !RemoteFailed(result);
  }
  // The image and the link count user patterns from 0, so number 5 becomes 0 and 1032 becomes
  // 1027.
  const int user = args.a - kFirstUserPattern;
  return Report(link->SendArpPattern(user, image.ArpPattern(user), SynthMemoryImage::kArpPatternSize, true), out);
}

}  // namespace

bool CmdWriteArpPattern(RootContext& root, const CommandArgs& args, int* out) {
  return SendArpPatterns(root, args, out, false);
}

bool CmdTransmitArpPattern(RootContext& root, const CommandArgs& args, int* out) {
  return SendArpPatterns(root, args, out, true);
}

// Uses the numbering of SendArpPatterns: a preset is refused, a user pattern is requested by its
// number less 5, and a negative number requests all patterns under a progress window.
bool CmdReceiveArpPattern(RootContext& root, const CommandArgs& args, int* out) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr || args.a > kLastPattern) return false;
  if (args.a >= 0 && args.a < kFirstUserPattern) return Report(RSR_PRESETPATTERN, out);
  if (args.a >= 0) return Report(link->RequestArpPattern(args.a - kFirstUserPattern), out);
  CProgressScope progress(root);
  progress.Step((std::string("All Arpeggio Pattern ") + Action(false)).c_str(), "ARP Pattern");
  return Report(link->RequestArpPattern(-1), out);
}

bool CmdSaveAsDefault(RootContext& root, const CommandArgs&, int*) { return root.Setup().SaveToRegistry(); }

// Gives an empty string when there is no user data folder. Callers must test for that before using
// the path.
std::string HiLvlPresetFilePath() {
  const std::string folder = PvlUserDataFolder();
  return folder.empty() ? std::string() : (std::filesystem::path(folder) / kHiLvlPresetFileName).string();
}

// A preset file that does not exist yet gives false without a load being tried.
bool LoadSavedHiLvlPresets() {
  const std::string path = HiLvlPresetFilePath();
  return !path.empty() && std::filesystem::exists(path) && LoadHiLvlPresetTable(path.c_str());
}

bool CmdSavePreset(RootContext&, const CommandArgs&, int*) {
  const std::string path = HiLvlPresetFilePath();
  if (path.empty()) return false;
  // Written beside the old file and renamed over it: a failed write keeps the previous presets.
  const std::string temporary = path + ".tmp";
  std::error_code error;
  if (!SaveHiLvlPresetTable(temporary.c_str())) {
    // A failed save may have left part of a file behind, so it is removed; the presets under the
    // real name have not been touched.
    std::filesystem::remove(temporary, error);
    return false;
  }
  // The temporary file lies in the same folder, so the rename stays within one directory, and it
  // replaces an existing target. The error_code form reports failure through error instead of
  // throwing.
  std::filesystem::rename(temporary, path, error);
  if (!error) return true;
  // The rename failed: the old file stays, the temporary one goes, and the failure is reported
  // (the clean-up must not overwrite the rename's error).
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  return false;
}

}  // namespace N58237
