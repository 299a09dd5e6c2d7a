// The selection part: program and mode changes from the instrument, and the refreshes after them.
#include "link/root/SelectionFollower.h"

#include <cstring>

#include "link/root/CurrentSound.h"
#include "link/root/DeferredCalls.h"
#include "link/root/RemoteSynthImpl.h"

namespace N58237 {

namespace {
constexpr int kArpSelectorId = CArpPatSectionImpl::kSelectorId;
}  // namespace

// A match clears the number, so one request is answered once. A newer program change to another
// missing song overwrites it, so only the latest one waits.
bool CSelectionFollower::TakePendingSong(int song) {
  if (song != m_pendingSong) return false;
  m_pendingSong = -1;
  return true;
}

// The mode group decides which selection moves. A number out of range fails before anything in the
// image is touched.
RemoteResult CSelectionFollower::OnRcvProgramChange(IRemoteMIDI* link, int bank, int number) {
  if (m_context.synth.IsAuditioning()) {
    // The bit above the two bytes is ABORTAUD_BYSOUND: bank 2, number 5 gives 0x10205.
    // OnRcvModeChange posts the same message with ABORTAUD_BYMODE, which leaves that part 0.
    m_context.calls.Post(AM_ABORTAUDITION, (((0x100 + (bank & 0xFF)) << 8) + (number & 0xFF)));
    return RSR_OK;
  }
  // While the protect count is above zero the change is dropped, yet the caller gets RSR_OK, so it
  // can't tell this from a change that was followed.
  if (m_context.synth.GetProtectCount() > 0) return RSR_OK;
  int refreshed = 0;
  switch (m_context.synth.GetSoundModeGroup()) {
    case 4: {
      if (number < 0 || number >= SynthMemoryImage::kSongCount) return RSR_FAILED;
      // The edit buffer and the selection stay on the old song; only the number is kept, for
      // TakePendingSong.
      if (!m_context.synth.IsSongUsed(MODE_MULTI, number)) {
        m_pendingSong = number;
        return RSR_FAILED;
      }
      int oldCtrl = m_context.MultiSongCtrl();
      int ctrl = 0;
      {
        CPvlScopedLock hold(&m_context.lock);
        uint8_t* selection = m_context.image.MultiSelection();
        selection[0] = 0;
        // If the song is already selected, the edit buffer is not loaded again and keeps its
        // contents. The program and combination cases below always reload theirs.
        if (selection[1] != number) {
          uint8_t* old = m_context.SongRecord(selection[1]);
          if (old != nullptr) {
            uint8_t& byte = old[SynthMemoryImage::kSongCtrlOffset];
            // Gives the song being left its current control value in the low four bits and keeps
            // the upper four: 0x50 with a value of 7 becomes 0x57. This must happen before
            // selection[1] moves on, as that still names the old song.
            byte = static_cast<uint8_t>((byte & 0xF0) | (oldCtrl & 0xF));
          }
          std::memcpy(m_context.image.CurrentSongTimbre(), m_context.SongRecord(number),
                      SynthMemoryImage::kSongTimbreSize);
          selection[1] = static_cast<uint8_t>(number);
        }
        ctrl = m_context.SongRecord(number)[SynthMemoryImage::kSongCtrlOffset] & 0xF;
      }
      m_context.SetMultiSongCtrl(ctrl, 0);
      refreshed = AM_REFRESHSONG;
      if (link != nullptr) link->ResetTrackState();
      break;
    }
    case 2: {
      if (number < 0 || number >= SynthMemoryImage::kSoundsPerBank ||
          !m_context.synth.IsValidBank(MODE_PROGPLAY, bank)) {
        return RSR_FAILED;
      }
      {
        // Selection and edit buffer change under one hold of the lock, so a reader that takes the
        // lock never finds the new number beside the old sound.
        CPvlScopedLock hold(&m_context.lock);
        m_context.image.ProgramSelection()[0] = static_cast<uint8_t>(bank);
        m_context.image.ProgramSelection()[1] = static_cast<uint8_t>(number);
        m_context.synth.CopyProgramFixReference(m_context.image.CurrentProgram(),
                                                m_context.synth.GetProgramRecord(bank, number));
      }
      m_context.progPlay.ClearEditorByte();
      refreshed = AM_REFRESHPROG;
      break;
    }
    case 0: {
      if (bank < 0 || bank >= SynthMemoryImage::kCombiBankCount || number < 0 ||
          number >= SynthMemoryImage::kSoundsPerBank) {
        return RSR_FAILED;
      }
      {
        CPvlScopedLock hold(&m_context.lock);
        m_context.image.CombiSelection()[0] = static_cast<uint8_t>(bank);
        m_context.image.CombiSelection()[1] = static_cast<uint8_t>(number);
        std::memcpy(m_context.image.CurrentCombi(), m_context.image.Combi(bank, number), SynthMemoryImage::kCombiSize);
      }
      m_context.combiPlay.ClearTimbreEditorBytes();
      refreshed = AM_REFRESHCOMBI;
      break;
    }
    // Any other mode group copies nothing and leaves refreshed at 0. RefreshAfterSelection then
    // refreshes no sound section but still resets the knobs and tells the listeners.
    default:
      break;
  }
  // The sections follow on the GUI thread (at once when this runs there), then the listeners hear
  // of the new sound.
  const int argument = (refreshed << 16) | ((bank & 0xFF) << 8) | (number & 0xFF);
  if (m_context.dispatcher == nullptr)
    RefreshAfterSelection(argument);
  else
    m_context.dispatcher->Dispatch(&m_context.calls, AM_SOUNDSELECTED, argument, false);
  return RSR_OK;
}

void CSelectionFollower::RefreshAfterSelection(int argument) {
  // Here the AM_REFRESH* value is only a tag in the upper half, not a posted message: 0x650205 is
  // AM_REFRESHPROG (101) with bank 2 and number 5.
  switch (argument >> 16) {
    case AM_REFRESHSONG:
      m_context.multi.RefreshAll(nullptr);
      break;
    case AM_REFRESHPROG:
      m_context.progPlay.RefreshAll(nullptr);
      m_context.progEdit.RefreshAll(nullptr);
      m_context.progPlay.ReapplyToneAdjust();
      break;
    case AM_REFRESHCOMBI:
      m_context.combiPlay.RefreshAll(nullptr);
      m_context.combiEdit.RefreshAll(nullptr);
      break;
    default:
      break;
  }
  m_context.rtc.ResetKnobs();
  m_context.arpPattern.SyncWithGlobal();
  m_context.calls.NotifyCurrentSoundChanged(
      {static_cast<uint8_t>((argument >> 8) & 0xFF), static_cast<uint8_t>(argument & 0xFF)});
}

// Outside Multi the mode is read back from the link after sending, so the image follows what the
// link reports, which need not be the mode asked for.
void CSelectionFollower::SelectMode(int mode) {
  IRemoteMIDI* link = m_context.Link();
  if (mode == MODE_MULTI) {
    OnRcvModeChange(link, MODE_MULTI);
    link->SendModeChange(MODE_MULTI);
  } else {
    link->SendModeChange(mode);
    OnRcvModeChange(link, link->GetMode());
  }
}

RemoteResult CSelectionFollower::OnRcvModeChange(IRemoteMIDI* link, int mode) {
  if (m_context.synth.IsAuditioning()) {
    m_context.calls.Post(AM_ABORTAUDITION, (ABORTAUD_BYMODE << 16) + (mode & 0xFF));
    return RSR_OK;
  }
  // Negative modes, 5 and those above MODE_GLOBAL are ignored with RSR_OK, and the image keeps its
  // mode.
  if (mode < 0 || mode == 5 || mode > MODE_GLOBAL) return RSR_OK;
  ModeTransition transition{};
  {
    CPvlScopedLock hold(&m_context.lock);
    // The old mode is read and the new one written under the same hold, so the transition pairs
    // the two values that really followed each other. The braces take the old mode first.
    transition = {m_context.image.ModeByte(), mode};
    m_context.image.ModeByte() = static_cast<uint8_t>(mode);
  }
  m_context.parts.sound->ApplyModeGroup(mode);
  // The sections follow on the GUI thread (at once when this runs there).
  const int argument = ((transition.oldMode & 0xFF) << 8) | (mode & 0xFF);
  // The old mode travels in the argument because the image holds only the new one by the time the
  // refresh runs: 0x0204 is a change from mode 2 to mode 4.
  if (m_context.dispatcher == nullptr)
    RefreshAfterModeChange(argument);
  else
    m_context.dispatcher->Dispatch(&m_context.calls, AM_MODEREFRESH, argument, false);
  if (link != nullptr) link->ResetTrackBanks();
  return RSR_OK;
}

void CSelectionFollower::RefreshAfterModeChange(int argument) {
  const int mode = argument & 0xFF;
  ModeTransition transition{(argument >> 8) & 0xFF, mode};
  switch (mode) {
    case MODE_COMBIPLAY:
      m_context.combiPlay.RefreshAll(&transition);
      break;
    case MODE_COMBIEDIT:
      m_context.combiEdit.RefreshAll(&transition);
      break;
    case MODE_PROGPLAY:
      m_context.progPlay.RefreshAll(&transition);
      break;
    case MODE_PROGEDIT:
      m_context.progEdit.RefreshAll(&transition);
      break;
    case MODE_MULTI:
      m_context.multi.RefreshAll(&transition);
      break;
    // Reached by the modes above Multi that OnRcvModeChange lets through.
    default:
      m_context.global.RefreshAll(&transition);
      m_context.drumKit.PostSectionChanged();
      break;
  }
  m_context.arpPattern.SyncWithGlobal();
  // Writes the selector's own value back. Nothing changes; the call is made for the notice that
  // SVF_NOTIFY asks for.
  m_context.arpPattern.SetValueEx(kArpSelectorId, m_context.arpPattern.GetValue(kArpSelectorId), SVF_NOTIFY, 0);
  m_context.calls.Post(AM_MODE, mode);
}

}  // namespace N58237
