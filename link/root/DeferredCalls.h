#pragma once
// CDeferredCalls: the model root's handler of its dispatcher. Every notice for the listeners is
// posted through it and delivered on the GUI thread; it runs the calls the other parts defer to
// the GUI thread (the refreshes after a selection, a mode change or an edit-buffer dump, an
// audition ended by the instrument, the question after an expansion-bank change) and the
// connection timer's announcement. The root passes its IRemoteSynth face to the listeners and
// takes the GUI-thread operations an aborted audition needs from it.
//
// Threads: Post and the Notify* calls come from any thread; OnTimer, OnAsyncDispatch and
// OnAsyncNotice run on the GUI thread, which owns the dispatcher. No lock of its own: the
// listener part snapshots its lists.
#include <cstdint>
#include <memory>

#include "link/interfaces/RemoteSynth.h"
#include "platform/AsyncDispatch.h"
#include "platform/ThreadCheck.h"

namespace N58237 {

class CRemoteSynthImpl;
class CListeners;
class CConnection;
class CSelectionFollower;
class CValueRouter;
class CSampleNames;

class CDeferredCalls : public IAsyncDispatchHandler {
 public:
  // The parts are held by their owners' pointers: they are made after this part and the timer.
  // The dispatcher too is the root's pointer, which the root clears when it deletes its own.
  struct Parts {
    const std::unique_ptr<CConnection>& connection;
    const std::unique_ptr<CSelectionFollower>& selections;
    const std::unique_ptr<CValueRouter>& values;
    const std::unique_ptr<CSampleNames>& sampleNames;
  };

  CDeferredCalls(CRemoteSynthImpl& root, IAsyncDispatch* const& dispatcher, const CThreadCheck& guiThread,
                 CListeners& listeners, Parts parts)
      : m_root(root), m_dispatcher(dispatcher), m_guiThread(guiThread), m_listeners(listeners), m_parts(parts) {}
  CDeferredCalls(const CDeferredCalls&) = delete;
  CDeferredCalls& operator=(const CDeferredCalls&) = delete;

  // Posts an AsyncMessage: at once on the GUI thread, queued from any other. Sound-data notices
  // from another thread merge with a waiting one of the same target.
  void Post(int message, int argument);
  void NotifyCurrentSoundChanged(SoundDesignation sound);
  void NotifySoundDataChanged(int mode, SoundDesignation sound);
  void NotifyMIDISinks(const uint8_t* bytes, int length);
  // The section refresh after an edit-buffer dump (AM_REFRESHPROG, AM_REFRESHCOMBI,
  // AM_REFRESHSONG): at once on the GUI thread, else posted to it. Refreshing switches section
  // tables, which only the GUI thread may do.
  void PostEditBufferRefresh(int message);
  // The connection timer, made on the dispatcher for this handler (0 when there is none).
  void MakeTimer();
  void DeleteTimer();
  int TimerId() const { return m_timerId; }

  void OnTimer(int id) override;
  intptr_t OnAsyncDispatch(uintptr_t data, int argument) override;
  void OnAsyncNotice(const AsyncNotice& notice) override;

 private:
  // argument: (ABORTAUD_* << 16) | the mode, or the sound's (bank << 8) | number.
  void AbortAudition(int argument);
  void AskForSampleInfo();
  void RefreshEditBuffer(int message);
  bool IsGUIThread() const { return m_guiThread.IsOwner(); }

  CRemoteSynthImpl& m_root;
  IAsyncDispatch* const& m_dispatcher;
  const CThreadCheck& m_guiThread;
  CListeners& m_listeners;
  Parts m_parts;
  int m_timerId = 0;
};

}  // namespace N58237
