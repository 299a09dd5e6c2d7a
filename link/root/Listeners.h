#pragma once
// CListeners: the model root's listener part: the lists of IRemoteSynthSink and
// IRemoteSynthMIDISink listeners and the one real-time sink, and the delivery of a notice to them.
// A notice goes to a snapshot of its list taken under the lock and is delivered with no lock held,
// so a listener may add or remove listeners from its callback; a listener removed meanwhile hears
// nothing more.
//
// Threads: the lists change and notices are delivered on the GUI thread; the real-time sink is
// read on the link's receiving thread.
#include <atomic>
#include <vector>

#include "link/interfaces/RemoteSynth.h"
#include "platform/CriticalSection.h"

namespace N58237 {

class CListeners {
 public:
  CListeners() = default;
  CListeners(const CListeners&) = delete;
  CListeners& operator=(const CListeners&) = delete;

  // Non-null and not yet listed to add; true when the list changed.
  bool AddSink(IRemoteSynthSink* sink);
  bool RemoveSink(IRemoteSynthSink* sink);
  bool AddMIDISink(IRemoteSynthMIDISink* sink);
  bool RemoveMIDISink(IRemoteSynthMIDISink* sink);
  void SetRTSink(IRTMIDISink* sink) { m_rtSink = sink; }
  IRTMIDISink* RTSink() const { return m_rtSink; }
  // Delivers a notice (AsyncMessage and its argument) from `from` to the listeners it concerns.
  void Deliver(IRemoteSynth* from, int message, int argument);

 private:
  std::vector<IRemoteSynthSink*> m_sinks;
  std::vector<IRemoteSynthMIDISink*> m_midiSinks;
  std::atomic<IRTMIDISink*> m_rtSink{nullptr};
  CPvlCriticalSection m_lock;
};

}  // namespace N58237
