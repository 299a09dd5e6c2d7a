// The transfer part: the whole memory sent step by step, and received step by step.
#include "link/root/MemoryTransfer.h"

#include <cstring>

#include "link/root/RemoteSynthImpl.h"
#include "link/root/StateStreams.h"
#include "model/FactoryRecords.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

namespace N58237 {

namespace {
// Moves the whole synth memory over the link in a fixed order, in either direction. The three send
// calls differ only in the TransmitPlan they fill; Transmit runs it, passing a TransmitRun through
// its steps so that a later step knows the starting selections, the mode group and whether the
// songs failed. ReceiveAll instead numbers its requests and runs them through ReceiveRun::Step,
// which skips those before the resume point and records the one that failed. Both directions block
// with waits between messages, and close the progress display only if they opened it.
constexpr size_t kModeDataCopyByte = 17340;  // takes byte 3 of the link's mode data

// The trailing space lets the caption be appended directly: bank 0 with the caption "X" shows
// "PROGRAM A X".
const char* const kProgramBankLabels[6] = {"PROGRAM A ", "PROGRAM B ", "PROGRAM C ",
                                           "PROGRAM D ", "PROGRAM E ", "PROGRAM F "};
const char* const kCombiBankLabels[4] = {"COMBI A ", "COMBI B ", "COMBI C ", "COMBI D "};
const char* const kDrumKitBankLabels[2] = {"DRUMKIT INT ", "DRUMKIT USER "};
}  // namespace

// The plan's defaults switch every part on, so only the two options are filled in. Leaving
// selected false also picks the progress figures of a full run and lets the current program follow
// a failed song transmission.
RemoteResult CMemoryTransfer::SendAll(SynthMemoryImage* image, const char* caption, bool store, bool skipSongs) {
  TransmitPlan plan;
  plan.store = store;
  plan.skipSongs = skipSongs;
  return Transmit(image, caption, plan);
}

RemoteResult CMemoryTransfer::SendSelected(SynthMemoryImage* image, const char* caption, bool store) {
  // With the All switch on the other filters are not read, and the songs are included.
  if (m_context.setup.GetValue(CSetupSectionImpl::kAllSw) != 0) return SendAll(image, caption, store, false);
  TransmitPlan plan;
  plan.selected = true;
  plan.store = store;
  plan.programs = m_context.setup.GetValue(CSetupSectionImpl::kProgSw) != 0;
  plan.currentProgram = plan.programs;
  // The bank number is added to the switch id from bit 8 upward: bank 2 is read as kProgASw + 512.
  for (int b = 0; b < 6; ++b)
    plan.programBank[b] = m_context.setup.GetValue(CSetupSectionImpl::kProgASw + (b << 8)) != 0;
  plan.combis = m_context.setup.GetValue(CSetupSectionImpl::kCombiSw) != 0;
  plan.currentCombi = plan.combis;
  for (int b = 0; b < 4; ++b)
    plan.combiBank[b] = m_context.setup.GetValue(CSetupSectionImpl::kCombiASw + (b << 8)) != 0;
  // The switch says send and the plan says skip, hence the inverted test. The plan's global flag
  // is not touched, so the Global goes out whatever the filters say.
  plan.skipSongs = m_context.setup.GetValue(CSetupSectionImpl::kMultiSw) == 0;
  plan.drumKits = m_context.setup.GetValue(CSetupSectionImpl::kDrumkitSw) != 0;
  plan.arpPatterns = m_context.setup.GetValue(CSetupSectionImpl::kArpPatSw) != 0;
  return Transmit(image, caption, plan);
}

// What one whole-memory transmission carries from step to step.
struct CMemoryTransfer::TransmitRun {
  IRemoteMIDI* link = nullptr;
  SynthMemoryImage* image = nullptr;
  const TransmitPlan* plan = nullptr;
  std::string text;
  // Bank and number of the selected program and combination as they stood when the run began.
  uint8_t program[2] = {};
  uint8_t combi[2] = {};
  RemoteResult r = RSR_OK;
  // Kept apart from r because the edit buffer steps write r too, and they must still know that the
  // songs failed.
  bool songFailed = false;
  // The mode group read in the song step; it sets the length of later pauses.
  int group = 0;
};

// Runs a plan from start to end. Without a link or an image it fails before anything is changed or
// sent. Past that point the steps report failure through run.r and a bool instead of leaving this
// method, so the closing mode change, the protect flag and the progress display are handled on
// every path.
RemoteResult CMemoryTransfer::Transmit(SynthMemoryImage* image, const char* caption, const TransmitPlan& plan) {
  if (m_context.link == nullptr || image == nullptr) return RSR_FAILED;
  TransmitRun run;
  run.link = m_context.link.get();
  run.image = image;
  run.plan = &plan;
  run.text = caption != nullptr ? caption : "";
  IRemoteMIDI* link = run.link;
  // Set before the first message and cleared after the last one, so it covers every mode and
  // program change of the run.
  m_context.synth.SetDumpProgramProgramChangeProtect(true);
  const bool opened = m_context.OpenProgressIfClosed();
  link->RequestMode();
  // TransmitEditBuffers sends its program changes from these copies, not from the image, so the
  // mode changes in between cannot affect which sounds it selects.
  std::memcpy(run.program, image->ProgramSelection(), 2);
  std::memcpy(run.combi, image->CombiSelection(), 2);
  link->WaitWithProgress(10);
  // Done before the Global is sent. When the link has no mode data the image keeps the byte it
  // had.
  if (const uint8_t* modeData = link->GetModeData()) image->Global()[kModeDataCopyByte] = modeData[3];

  // Each step stops the run when it fails; the song step records a failure and lets the edit
  // buffers follow.
  if (TransmitGlobalAndBanks(run)) {
    TransmitSongs(run);
    if (TransmitEditBuffers(run)) TransmitKitsAndPatterns(run);
  }

  PvlSleepMs(200);
  // The steps leave the instrument in whichever mode they needed last; this puts it in the image's
  // mode, after a failure as well.
  link->SendModeChange(image->ModeByte());
  PvlSleepMs(300);
  if (RemoteFailed(run.r))
    TracePrintf(plan.selected ? "RemoteSynth: SendAll_withSelected failed\n" : "RemoteSynth: SendAll failed\n");
  m_context.synth.SetDumpProgramProgramChangeProtect(false);
  if (opened) m_context.CloseProgress();
  return run.r;
}

// Sends the Global and the banks, stopping at the first failure with its code in run.r. The two
// mode changes are made even when the plan holds no bank, so the steps that follow start from
// combination play.
bool CMemoryTransfer::TransmitGlobalAndBanks(TransmitRun& run) {
  IRemoteMIDI* link = run.link;
  SynthMemoryImage* image = run.image;
  const TransmitPlan& plan = *run.plan;
  const std::string& text = run.text;
  // The Global, always.
  if (plan.selected) {
    link->BeginProgress(text.c_str(), 1000, 50, 0);
    link->UpdateProgress(50, 0, "GLOBAL");
  } else {
    link->BeginProgress(text.c_str(), 1000, 1000, 0);
    link->UpdateProgress(50, 50, "GLOBAL");
  }
  // SendChanges is the one caller that can clear this flag.
  if (plan.global) {
    run.r = link->SendGlobal(image->Global(), SynthMemoryImage::kGlobalSize);
    if (RemoteFailed(run.r)) return false;
    if (plan.selected) link->WaitWithProgress(1000);
  }

  // Program banks.
  link->WaitWithProgress(100);
  link->SendModeChange(MODE_PROGPLAY);
  link->WaitWithProgress(100);
  if (plan.programs) {
    for (int b = 0; b < 6; ++b) {
      if (!plan.programBank[b]) continue;
      link->BeginProgress((std::string(kProgramBankLabels[b]) + text).c_str(), 1000, 1000, 0);
      link->UpdateProgress(200, 200, kProgramBankLabels[b]);
      // The number -1 goes with the size of a whole bank: one call carries the bank, and store
      // applies to all of it.
      run.r = link->SendProgram(b, -1, image->ProgramBank(b), SynthMemoryImage::kProgramBankSize, plan.store);
      if (RemoteFailed(run.r)) return false;
      link->WaitWithProgress(50);
    }
  }

  // Combination banks.
  link->SendModeChange(MODE_COMBIPLAY);
  link->WaitWithProgress(100);
  if (plan.combis) {
    for (int b = 0; b < 4; ++b) {
      if (!plan.combiBank[b]) continue;
      link->UpdateProgress(plan.selected ? 200 : 400, plan.selected ? 200 : 400, kCombiBankLabels[b]);
      // As for the programs, one call per bank; a failure here keeps the songs and everything
      // after them from being sent.
      run.r = link->SendCombi(b, -1, image->CombiBank(b), SynthMemoryImage::kCombiBankSize, plan.store);
      if (RemoteFailed(run.r)) return false;
      link->WaitWithProgress(50);
    }
  }
  return true;
}

// Sends all songs in one transmission, then selects the current one and has the instrument store
// its timbre set. It returns nothing because a failure must not stop the edit buffers; the failure
// travels in run.songFailed and run.r.
void CMemoryTransfer::TransmitSongs(TransmitRun& run) {
  IRemoteMIDI* link = run.link;
  SynthMemoryImage* image = run.image;
  const TransmitPlan& plan = *run.plan;
  // Read ahead of the skip test, since TransmitEditBuffers chooses a pause by it even when no song
  // is sent.
  run.group = m_context.synth.GetSoundModeGroup();
  if (plan.skipSongs) return;
  const int group = run.group;
  // The low seven bits are the song number: 0x83 gives song 3.
  const int current = image->MultiSelection()[1] & 0x7F;
  // The edited timbre set is copied over its slot first, so that the block sent below includes the
  // edits. This writes to the caller's image.
  std::memcpy(image->Song(current), image->CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
  // Read after the copy above, so the value is that of the edited song; a byte of 0x35 gives 5.
  m_context.SetMultiSongCtrl(image->Song(current)[SynthMemoryImage::kSongCtrlOffset] & 0x0F, SVF_ALL);
  link->SendModeChange(MODE_MULTI);
  if (plan.selected) {
    link->BeginProgress(("SEQ " + run.text).c_str(), 1000, 100, 670);
    link->UpdateProgress(100, 100, "SONG");
  } else {
    link->BeginProgress(("SEQ " + run.text).c_str(), 1000, 1000, 0);
    link->UpdateProgress(100, 100, "SEQ");
  }
  // The pause is 1000 ms by default and 200 ms when the plan comes from SendChanges.
  PvlSleepMs(plan.songPauseMs);
  uint8_t control[kSongCtrlSize];
  std::memcpy(control, m_context.songCtrl, sizeof control);
  const RemoteResult song = link->SendSong(-1, image->Song(0), SynthMemoryImage::kSongTimbreSize, control,
                                           sizeof control, SongEventDefault(), 24, false);
  if (plan.selected) PvlSleepMs(100);
  // The store request acts on the song that is current on the instrument, so the song is selected
  // first. The mode is still the multi here, where the program change selects a song.
  if (!RemoteFailed(song)) {
    PvlSleepMs(100);
    link->SendProgramChange(0, current);
    PvlSleepMs(100);
    link->StoreCurrentSongTimbre();
    PvlSleepMs(100);
  } else {
    run.songFailed = true;
    // The failed song transmission is the result, whatever follows.
    run.r = song;
  }
  // Goes back to the group found at the start of this step, after a failed transmission too. A
  // return to the multi is given 1000 ms, any other mode 200 ms.
  link->SendModeChange(group);
  PvlSleepMs(group == MODE_MULTI ? 1000 : 200);
}

// Sends the current program and the current combination, each in its own play mode: mode change,
// pause, selection, then the edit buffer. A failure of either ends the run, so the drum kits and
// patterns are not sent.
bool CMemoryTransfer::TransmitEditBuffers(TransmitRun& run) {
  IRemoteMIDI* link = run.link;
  SynthMemoryImage* image = run.image;
  const TransmitPlan& plan = *run.plan;
  const char* text = run.text.c_str();
  // After a failed song transmission a full run still sends the current program, while a filtered
  // or change-driven run leaves it out. The current combination below is sent in both cases.
  const bool currentProgram = plan.currentProgram && (!plan.selected || !run.songFailed);
  if (currentProgram) {
    link->SendModeChange(MODE_PROGPLAY);
    PvlSleepMs(run.group == MODE_MULTI ? 1500 : 1000);
    // The selection goes before the buffer, so that the buffer sent below is the last word on the
    // current program.
    link->SendProgramChange(run.program[0], run.program[1]);
    link->BeginProgress(text, 100, 100, 0);
    link->UpdateProgress(10, 10, "CURRENT PROGRAM");
    link->WaitWithProgress(200);
    const RemoteResult p = link->SendCurrentProgram(image->CurrentProgram(), SynthMemoryImage::kProgramSize);
    PvlSleepMs(100);
    if (RemoteFailed(p)) {
      run.r = p;
      return false;
    }
    // A success here must not hide a failed song transmission, so r then stays as the song step
    // left it.
    if (!run.songFailed) run.r = p;
  }
  if (plan.currentCombi) {
    link->SendModeChange(MODE_COMBIPLAY);
    if (plan.selected) {
      // Read again after the mode change, so this pause follows the present group and not the one
      // from the song step.
      run.group = m_context.synth.GetSoundModeGroup();
      PvlSleepMs(run.group == MODE_MULTI ? 1500 : 200);
    } else {
      PvlSleepMs(200);
    }
    link->SendProgramChange(run.combi[0], run.combi[1]);
    if (plan.selected)
      link->BeginProgress(text, 1000, 10, 660);
    else
      link->BeginProgress(text, 1000, 1000, 0);
    link->UpdateProgress(10, 10, "CURRENT COMBINATION");
    link->WaitWithProgress(300);
    const RemoteResult c = link->SendCurrentCombi(image->CurrentCombi(), SynthMemoryImage::kCombiSize);
    if (plan.selected) PvlSleepMs(100);
    if (RemoteFailed(c)) {
      run.r = c;
      return false;
    }
    if (!run.songFailed) run.r = c;
  }
  return true;
}

void CMemoryTransfer::TransmitKitsAndPatterns(TransmitRun& run) {
  IRemoteMIDI* link = run.link;
  SynthMemoryImage* image = run.image;
  const TransmitPlan& plan = *run.plan;
  // Drum kits and user arpeggio patterns, never after a failed song transmission.
  PvlSleepMs(100);
  if (run.songFailed) return;
  if (plan.drumKits) {
    for (int b = 0; b < 2; ++b) {
      link->UpdateProgress(200, 200, kDrumKitBankLabels[b]);
      // Bank 0 holds the internal kits and bank 1 the remainder of the kit count, so the two sizes
      // together cover all kits once.
      const size_t kits = b == 0 ? SynthMemoryImage::kIntDrumKitCount
                                 : SynthMemoryImage::kDrumKitCount - SynthMemoryImage::kIntDrumKitCount;
      // Success overwrites r without a test, which is possible because a failed song transmission
      // has already returned above.
      run.r = link->SendDrumKit(b, -1, image->DrumKitInBank(b, 0), kits * SynthMemoryImage::kDrumKitSize, plan.store);
      if (RemoteFailed(run.r)) return;
      link->WaitWithProgress(100);
    }
  }
  if (plan.arpPatterns) {
    link->UpdateProgress(200, 200, "USER ARPEGGIO");
    run.r = link->SendArpPattern(-1, image->ArpPattern(0), SynthMemoryImage::kArpPatternsSize, plan.store);
    if (!RemoteFailed(run.r) || plan.selected) link->WaitWithProgress(100);
  }
}

// ---- Receiving the whole memory ----

// What one whole-memory receive carries from step to step: the result, the step that failed and
// the first step to run.
struct CMemoryTransfer::ReceiveRun {
  IRemoteMIDI* link = nullptr;
  std::string text;
  // Steps with a lower number are skipped; 0 runs them all.
  int start = 0;
  // Has a meaning only while r is a failure.
  int failedAt = 0;
  RemoteResult r = RSR_OK;
  // Runs one numbered request unless it lies before the start; false when it failed.
  template <typename Request>
  bool Step(int number, Request request) {
    // A skipped step counts as a success, so the caller moves on: with a start of 8, steps 0 to 7
    // return here without a request.
    if (number < start) return true;
    r = request();
    if (RemoteFailed(r)) {
      failedAt = number;
      return false;
    }
    link->WaitWithProgress(100);
    return true;
  }
};

// Asks for the Global, then for the parts in step order, and stops at the first failure. The data
// itself is not handled here: the requests answer with a result code alone.
RemoteResult CMemoryTransfer::ReceiveAll(const char* caption, int* position, bool selected) {
  if (m_context.link == nullptr) return RSR_FAILED;
  ReceiveRun run;
  run.link = m_context.link.get();
  run.text = caption != nullptr ? caption : "";
  IRemoteMIDI* link = run.link;
  // The All switch overrides the caller's wish for a filtered receive.
  if (m_context.setup.GetValue(CSetupSectionImpl::kAllSw) != 0) selected = false;
  // Answers true for every switch when the receive is not filtered, so the steps need no second
  // test.
  auto on = [&](int id) { return !selected || m_context.setup.GetValue(id) != 0; };
  // Steps before the stored position were received by the call that failed; the failed step and
  // every one after it run again.
  run.start = position != nullptr && *position > 0 && *position <= kLastTransferStep ? *position : 0;
  const bool opened = m_context.OpenProgressIfClosed();
  link->WaitWithProgress(200);

  link->BeginProgress(run.text.c_str(), 1000, 1000, 0);
  link->UpdateProgress(50, 50, "GLOBAL");
  run.r = link->RequestGlobal();
  if (!RemoteFailed(run.r)) {
    link->WaitWithProgress(100);
    // A part that is filtered out counts as passed. The && chain stops at the first part that
    // fails, so nothing after it is requested.
    const bool going = (!on(CSetupSectionImpl::kProgSw) || ReceivePrograms(run, on)) &&
                       (!on(CSetupSectionImpl::kCombiSw) || ReceiveCombis(run, on)) &&
                       (!on(CSetupSectionImpl::kMultiSw) || ReceiveSongs(run));
    if (going && on(CSetupSectionImpl::kDrumkitSw)) {
      for (int b = 0; b < 2; ++b) {
        // The loop is left on failure without changing going, which is why the pattern step below
        // tests run.r as well.
        if (!run.Step(14 + b, [&] {
              link->UpdateProgress(200, 200, kDrumKitBankLabels[b]);
              return link->RequestDrumKit(b, -1);
            }))
          break;
      }
    }
    if (!RemoteFailed(run.r) && going && on(CSetupSectionImpl::kArpPatSw)) {
      run.Step(16, [&] {
        link->BeginProgress(("USER ARPEGGIO " + run.text).c_str(), 1000, 1000, 0);
        link->UpdateProgress(10, 10, "USER ARPEGGIO");
        return link->RequestArpPattern(-1);
      });
    }
  }

  // 0 is stored after a success and also when the Global or step 0 failed; the returned result
  // tells these apart.
  if (position != nullptr) *position = RemoteFailed(run.r) ? run.failedAt : 0;
  if (RemoteFailed(run.r)) TracePrintf("RemoteSynth: ReceiveAll failed\n");
  if (opened) m_context.CloseProgress();
  return run.r;
}

// The step number is the bank number. A bank that is filtered out uses up its number without a
// request, so a stored position means the same bank under any filter. The current program follows
// whichever banks were chosen.
bool CMemoryTransfer::ReceivePrograms(ReceiveRun& run, const std::function<bool(int)>& on) {
  IRemoteMIDI* link = run.link;
  for (int b = 0; b < 6; ++b) {
    if (!on(CSetupSectionImpl::kProgASw + (b << 8))) continue;
    if (!run.Step(b, [&] {
          link->BeginProgress((std::string(kProgramBankLabels[b]) + run.text).c_str(), 1000, 1000, 0);
          link->UpdateProgress(200, 200, kProgramBankLabels[b]);
          return link->RequestProgram(b, -1);
        }))
      return false;
  }
  return run.Step(6, [&] {
    link->BeginProgress(run.text.c_str(), 1000, 1000, 0);
    link->UpdateProgress(100, 100, "CURRENT PROGRAM");
    return link->RequestCurrentProgram();
  });
}

// Works like ReceivePrograms, with the banks shifted by 7: bank 2 is step 9.
bool CMemoryTransfer::ReceiveCombis(ReceiveRun& run, const std::function<bool(int)>& on) {
  IRemoteMIDI* link = run.link;
  for (int b = 0; b < 4; ++b) {
    if (!on(CSetupSectionImpl::kCombiASw + (b << 8))) continue;
    if (!run.Step(7 + b, [&] {
          link->UpdateProgress(200, 200, kCombiBankLabels[b]);
          return link->RequestCombi(b, -1);
        }))
      return false;
  }
  return run.Step(11, [&] {
    link->UpdateProgress(100, 100, "CURRENT COMBINATION");
    return link->RequestCurrentCombi();
  });
}

bool CMemoryTransfer::ReceiveSongs(ReceiveRun& run) {
  IRemoteMIDI* link = run.link;
  // The songs are deleted inside the step, not before it, so that a receive resumed at step 13
  // keeps the songs already received.
  if (!run.Step(12, [&] {
        link->BeginProgress(("SEQ " + run.text).c_str(), 1000, 1000, 0);
        link->UpdateProgress(100, 100, "SEQ");
        // Songs the instrument does not return stay empty.
        m_context.synth.DeleteSong(-1);
        return link->RequestSong(-1);
      }))
    return false;
  return run.Step(13, [&] {
    link->UpdateProgress(10, 10, "CURRENT SONG");
    return link->RequestCurrentSongTimbre();
  });
}

// Turns the change flags into a plan. It counts as selected, so it takes the pauses, progress
// figures and failure rules of a filtered run, though the Setup switches are not read.
RemoteResult CMemoryTransfer::SendChanges(SynthMemoryImage* copy, const char* caption, bool store,
                                          const LoadChangeFlags* flags) {
  if (copy == nullptr || flags == nullptr) return RSR_FAILED;
  TransmitPlan plan;
  plan.selected = true;
  plan.store = store;
  plan.global = flags->globalChanged;
  plan.programs = true;
  // The flag list may be shorter than the number of banks: with three entries, banks 3 to 5 count
  // as unchanged. The programs flag above can stay true because these entries decide.
  for (int b = 0; b < 6; ++b) plan.programBank[b] = b < int(flags->programBanks.size()) && flags->programBanks[b];
  plan.combis = true;
  for (int b = 0; b < 4; ++b) plan.combiBank[b] = b < int(flags->combiBanks.size()) && flags->combiBanks[b];
  // One transmission carries all songs, so the first entry decides for them; an empty list means
  // no songs.
  plan.skipSongs = flags->multiBanks.empty() || !flags->multiBanks[0];
  // One flag covers both edit buffers, so they are sent or left out together.
  plan.currentProgram = flags->otherChanged;
  plan.currentCombi = flags->otherChanged;
  plan.drumKits = flags->drumKitsChanged;
  plan.arpPatterns = flags->arpPatternsChanged;
  plan.songPauseMs = 200;
  return Transmit(copy, caption, plan);
}

}  // namespace N58237
