// The listener part: the lists, and each notice delivered to a snapshot of them.
#include "link/root/Listeners.h"

#include <algorithm>

#include "link/root/RemoteSynthImpl.h"

namespace N58237 {

namespace {
// Keeps two lists of listener pointers under one lock and hands each accepted notice to the
// listeners registered for it. The three templates hold the locking and searching, so both kinds
// of listener follow the same rules. Deliver first splits MIDI from the other notices, then copies
// the matching list, asks IsListed again before each callback, and unpacks the integer argument as
// the message requires.
template <class T>
bool AddListener(CPvlCriticalSection& lock, std::vector<T*>& list, T* listener) {
  // A null pointer is refused before the lock is taken, so the lists never hold one and Deliver
  // can call through its entries unchecked.
  if (listener == nullptr) return false;
  CPvlScopedLock hold(&lock);
  if (std::find(list.begin(), list.end(), listener) != list.end()) return false;
  list.push_back(listener);
  return true;
}
template <class T>
bool RemoveListener(CPvlCriticalSection& lock, std::vector<T*>& list, T* listener) {
  // Search and erase share one hold of the lock, so the iterator cannot be invalidated between
  // them.
  CPvlScopedLock hold(&lock);
  auto it = std::find(list.begin(), list.end(), listener);
  if (listener == nullptr || it == list.end()) return false;
  list.erase(it);
  return true;
}
template <class T>
bool IsListed(CPvlCriticalSection& lock, std::vector<T*>& list, T* listener) {
  // The lock is released on return, before the caller acts on the answer; that lets the callback
  // change the lists.
  CPvlScopedLock hold(&lock);
  return std::find(list.begin(), list.end(), listener) != list.end();
}
}  // namespace

bool CListeners::AddSink(IRemoteSynthSink* sink) { return AddListener(m_lock, m_sinks, sink); }
bool CListeners::RemoveSink(IRemoteSynthSink* sink) { return RemoveListener(m_lock, m_sinks, sink); }
bool CListeners::AddMIDISink(IRemoteSynthMIDISink* sink) { return AddListener(m_lock, m_midiSinks, sink); }
bool CListeners::RemoveMIDISink(IRemoteSynthMIDISink* sink) { return RemoveListener(m_lock, m_midiSinks, sink); }

void CListeners::Deliver(IRemoteSynth* from, int message, int argument) {
  if (message == AM_MIDI) {
    std::vector<IRemoteSynthMIDISink*> snapshot;
    {
      CPvlScopedLock hold(&m_lock);
      snapshot = m_midiSinks;
    }
    // The argument packs the message lowest byte first: 0x03643C90 gives the bytes 90, 3C, 64 and
    // the length 3.
    uint8_t bytes[3] = {static_cast<uint8_t>(argument & 0xFF), static_cast<uint8_t>((argument >> 8) & 0xFF),
                        static_cast<uint8_t>((argument >> 16) & 0xFF)};
    int length = (argument >> 24) & 0xFF;
    for (IRemoteSynthMIDISink* sink : snapshot) {
      if (IsListed(m_lock, m_midiSinks, sink)) sink->OnMIDIMessage(from, bytes, length);
    }
    return;
  }
  // Numbers outside the range, and the two gaps 5 and 12 within it, are dropped before the list is
  // copied.
  if (message < AM_CONNECTION || message > AM_SEQRUN || message == 5 || message == 12 || message == AM_MIDI) return;
  std::vector<IRemoteSynthSink*> snapshot;
  {
    CPvlScopedLock hold(&m_lock);
    snapshot = m_sinks;
  }
  for (IRemoteSynthSink* sink : snapshot) {
    // A listener removed by an earlier one's callback hears nothing more.
    if (!IsListed(m_lock, m_sinks, sink)) continue;
    switch (message) {
      case AM_CONNECTION:
        // Two flags in one integer: 0x001 gives true and false, 0x101 gives true and true, 0x100
        // gives false and true.
        sink->OnConnectionChanged(from, (argument & 0xFF) != 0, argument > 255);
        break;
      case AM_MASTERVOLUME:
        sink->OnMasterVolumeChanged(from, argument);
        break;
      case AM_MODE:
        sink->OnModeChanged(from, argument);
        break;
      case AM_CURSOUND:
        sink->OnCurrentSoundChanged(from, SoundDesignation{static_cast<uint8_t>((argument >> 8) & 0xFF),
                                                           static_cast<uint8_t>(argument & 0xFF)});
        break;
      case AM_SOUNDDATA:
        // Three bytes from the top down: 0x010203 arrives as 1 with the sound {2, 3}.
        sink->OnSoundDataChanged(
            from, (argument >> 16) & 0xFF,
            SoundDesignation{static_cast<uint8_t>((argument >> 8) & 0xFF), static_cast<uint8_t>(argument & 0xFF)});
        break;
      case AM_AUDITION:
        sink->OnAuditionChanged(from, argument != 0);
        break;
      case AM_COMMANDBEGIN:
        sink->OnCommandBegin(from);
        break;
      case AM_COMMANDEND:
        sink->OnCommandEnd(from, argument != 0);
        break;
      case AM_SEQRUN:
        sink->OnSequencerRunChanged(from, argument != 0);
        break;
      default:
        break;
    }
  }
}

}  // namespace N58237
