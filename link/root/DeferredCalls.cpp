// The model root's deferred calls: notices posted from any thread and delivered to the listeners
// on the GUI thread, the calls the parts hand to the GUI thread, and the connection timer.
#include "link/root/DeferredCalls.h"

#include <algorithm>
#include <string>

#include "link/root/Connection.h"
#include "link/root/Listeners.h"
#include "link/root/RemoteSynthImpl.h"
#include "link/root/SampleNames.h"
#include "link/root/SelectionFollower.h"
#include "link/root/ValueRouter.h"
#include "platform/MessageBox.h"
#include "platform/Trace.h"

namespace N58237 {

namespace {
// Sound-data notices posted from a receiving thread merge per target: one notice kind each.
constexpr int kSoundDataNoticeBase = 0x10000000;
}  // namespace

void CDeferredCalls::MakeTimer() {
  // The connection timer only: a second timer would never be started.
  if (m_dispatcher != nullptr) m_dispatcher->CreateTimer(this, &m_timerId);
}

// Zeroing the id makes OnTimer ignore a tick that still arrives, and makes a second call harmless.
void CDeferredCalls::DeleteTimer() {
  if (m_dispatcher != nullptr && m_timerId != 0) m_dispatcher->DeleteTimer(m_timerId);
  m_timerId = 0;
}

// Without a dispatcher the message is dropped. From another thread, sound-data arguments become
// part of the notice kind: 0x20105 gives kind 0x10020105, so repeated dumps of one sound merge
// while different sounds stay apart.
void CDeferredCalls::Post(int message, int argument) {
  if (m_dispatcher == nullptr) return;
  if (message == AM_SOUNDDATA && !IsGUIThread()) {
    m_dispatcher->PostNotice(this, kSoundDataNoticeBase + (argument & 0xFFFFFF), argument);
    return;
  }
  m_dispatcher->Dispatch(this, static_cast<uintptr_t>(message), argument, false);
}

void CDeferredCalls::NotifyCurrentSoundChanged(SoundDesignation sound) {
  Post(AM_CURSOUND, (sound.bank << 8) + sound.number);
}

// The mode sits in bits 16 to 23, the bank in 8 to 15 and the number in 0 to 7. The dump receiver
// passes number 255 for a whole bank.
void CDeferredCalls::NotifySoundDataChanged(int mode, SoundDesignation sound) {
  Post(AM_SOUNDDATA, ((mode & 0xFF) << 16) + (sound.bank << 8) + sound.number);
}

// Packs the message into one integer, first byte lowest and the length on top: B0 7A 00 becomes
// 0x03007AB0. Of a longer message only the first three bytes travel, and the length is capped at
// 255.
void CDeferredCalls::NotifyMIDISinks(const uint8_t* bytes, int length) {
  if (bytes == nullptr || length <= 0) return;
  int argument = 0;
  for (int i = 0; i < std::min(length, 3); ++i) argument |= bytes[i] << (8 * i);
  argument |= (std::min(length, 255) & 0xFF) << 24;
  Post(AM_MIDI, argument);
}

void CDeferredCalls::PostEditBufferRefresh(int message) {
  if (m_dispatcher == nullptr || IsGUIThread()) {
    RefreshEditBuffer(message);
    return;
  }
  // The message itself is the notice kind, which OnAsyncNotice recognises by its range; refreshes
  // of the same kind therefore share one key.
  m_dispatcher->PostNotice(this, message, 0);
}

void CDeferredCalls::RefreshEditBuffer(int message) { m_parts.values->RefreshEditBuffer(message); }

void CDeferredCalls::OnAsyncNotice(const AsyncNotice& notice) {
  if (notice.kind >= kSoundDataNoticeBase) m_listeners.Deliver(&m_root, AM_SOUNDDATA, static_cast<int>(notice.value));
  if (notice.kind >= AM_REFRESHPROG && notice.kind <= AM_REFRESHSONG) RefreshEditBuffer(notice.kind);
}

// The four cases are work for the model's own parts and never reach the listeners; every other
// message is delivered to them unchanged.
intptr_t CDeferredCalls::OnAsyncDispatch(uintptr_t data, int argument) {
  int message = static_cast<int>(data);
  switch (message) {
    case AM_ABORTAUDITION:
      AbortAudition(argument);
      return 0;
    case AM_SOUNDSELECTED:
      m_parts.selections->RefreshAfterSelection(argument);
      return 0;
    case AM_MODEREFRESH:
      m_parts.selections->RefreshAfterModeChange(argument);
      return 0;
    case AM_EXBANKCHANGED:
      AskForSampleInfo();
      return 0;
    default:
      m_listeners.Deliver(&m_root, message, argument);
      return 0;
  }
}

// An abort that arrives after the audition has ended does nothing. The audition is ended first,
// because SetMode and PutCurSound are meant to act on the normal state: Select takes a different
// path during a sound audition.
void CDeferredCalls::AbortAudition(int argument) {
  if (!m_root.IsAuditioning()) return;
  m_root.EndAudition(false);
  int code = (argument >> 16) & 0xFF;
  if (code == ABORTAUD_BYMODE) {
    TracePrintf("RemoteSynth: AM_ABORTAUDITION(ABORTAUD_BYMODE)\n");
    m_root.SetMode(argument & 0xFF);
  } else if (code == ABORTAUD_BYSOUND) {
    TracePrintf("RemoteSynth: AM_ABORTAUDITION(ABORTAUD_BYSOUND)\n");
    SoundDesignation sound{static_cast<uint8_t>((argument >> 8) & 0xFF), static_cast<uint8_t>(argument & 0xFF)};
    SoundDesignation out{};
    m_root.PutCurSound(&out, &sound);
  }
}

// Only OK, answer 1, starts the transfer; otherwise the sample names stay as they are.
void CDeferredCalls::AskForSampleInfo() {
  const char* caption = m_parts.connection->EditorCaption();
  std::string text = std::string("QV-LNK Bank was changed.\n") + "Sync QV-LNK Bank infomations to " + caption + "?";
  if (PvlMessageBox(text.c_str(), caption, nullptr, kPvlMBOkCancel, kPvlMBIconAsk) == 1) {
    m_parts.sampleNames->Receive();
  }
}

void CDeferredCalls::OnTimer(int id) {
  if (id != m_timerId || id == 0) return;
  // Announce sets the flag and returns its old value in one step, so the notice goes out once
  // until a disconnect clears the flag. It uses Connect's layout: 0x101 when connected, 0x100 when
  // not.
  if (!m_parts.connection->Announce()) Post(AM_CONNECTION, (m_root.IsConnected() ? 1 : 0) + 0x100);
}

}  // namespace N58237
