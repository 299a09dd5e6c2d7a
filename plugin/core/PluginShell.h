#pragma once
// The plug-in object's portable heart: it owns the model root, the GUI-thread dispatcher, the MIDI
// router with its FIFOs, the plug-in MIDI thread and the host state, and answers the model's
// callbacks. The VST layer (N58237Vst) builds on it and adds the host calls and the editor.
//
// Start, StopLinks and the editor's MIDI calls run on the host thread that loaded the plug-in (its GUI
// thread, checked), where the dispatcher is made and delivers the deferred connection.
#include <cstdint>
#include <functional>

#include "link/interfaces/RemoteSynth.h"
#include "platform/AsyncDispatch.h"
#include "platform/Event.h"
#include "platform/ThreadCheck.h"
#include "platform/XThread.h"
#include "plugin/core/HostMidi.h"
#include "plugin/core/HostState.h"

namespace N58237 {

class ISetupPlugIn;

// What the shell needs of the plug-in object around it.
class IShellHost {
 public:
  virtual ~IShellHost() = default;
  // Examines the host once; later calls return at once.
  virtual void CheckHost() = 0;
  virtual bool IsStandaloneHost() = 0;
  // The host redraws its view of programs and parameters.
  virtual void UpdateHostDisplay() = 0;
  // The host closed the plug-in while a call of the plug-in's own ran (the deferred connection, a
  // message of the editor window), and the last such call has now returned: the plug-in object
  // deletes itself (and this shell with it). Nothing of the shell is touched after this call.
  virtual void ReleaseClosed() = 0;
};

struct ShellFactories {
  // The root borrows the shell's dispatcher, which outlives it.
  std::function<IRemoteSynth*(ISetupPlugIn*, IAsyncDispatch*)> createRoot;
  std::function<IAsyncDispatch*()> createDispatch;
};

class CPluginShell : public IXThreadProc, public IRemoteSynthSink, public IRTMIDISink, public IAsyncDispatchHandler {
 public:
  static constexpr uintptr_t kDeferredConnect = 1;

  explicit CPluginShell(IShellHost* host) : m_host(host) {}
  ~CPluginShell() override;

  // Makes the dispatcher, then the model root with it (and registers as its sinks). The MIDI
  // thread waits for the editor (StartMidiThread). False, with nothing made, when the dispatcher
  // cannot be made.
  bool Start(ISetupPlugIn* owner, const ShellFactories& factories);
  // Posts the deferred connection, which runs from the GUI thread's message loop once the host
  // has finished loading. False without a dispatcher, and after StopLinks.
  bool PostConnect();
  // The first half of teardown: the model disconnected and unhooked, the MIDI thread stopped, the
  // shell's own queued calls dropped. The editor is terminated after this.
  void StopLinks();
  // The second half: the model root deleted, then the dispatcher it borrowed (with any call still
  // queued), queued MIDI dropped.
  void ReleaseModel();
  // The host closes the plug-in. While a call of the plug-in's own runs below this one (a host
  // that closes from inside the synchronisation's modal loop, or from inside a transfer that the
  // editor started), the running transfer is cancelled as the progress window's Cancel would, and
  // the answer is true: the calls unwind, and once the last has returned the shell calls
  // IShellHost::ReleaseClosed. False when no such call runs: the caller deletes the plug-in now.
  bool RequestClose();
  // A call of the plug-in's own on the GUI thread (the editor window handling a message) begins
  // and ends. The end of the last one after a close request releases the plug-in: nothing of the
  // shell is touched after LeaveCall then.
  void EnterCall() { ++m_busy; }
  void LeaveCall();
  bool CloseRequested() const { return m_closeRequested; }

  IRemoteSynth* Root() const { return m_root; }
  IAsyncDispatch* Dispatcher() const { return m_dispatch; }
  bool ThreadRunning() const { return m_thread.IsStarted(); }
  CHostMidiRouter& Router() { return m_router; }
  CHostState& State() { return m_state; }
  int GetPrgChgToGUI() const { return m_prgChgToGUI; }

  // The editor's MIDI thread: started when the editor first opens (or by its first message), not
  // at load; never after StopLinks. Later calls do nothing. GUI thread.
  void StartMidiThread();
  // The editor's keyboard and controllers (GUI thread): queued and the MIDI thread woken (started
  // when it was not).
  void PushMidiFromEditor(uint8_t status, uint8_t data1, uint8_t data2);

  // IXThreadProc: the plug-in MIDI thread.
  uint32_t ThreadProc() override;

  // IAsyncDispatchHandler.
  intptr_t OnAsyncDispatch(uintptr_t data, int argument) override;

  // IRemoteSynthSink.
  void OnConnectionChanged(IRemoteSynth*, bool, bool) override {}
  void OnAsyncMessage5(IRemoteSynth*, const uint8_t*) override {}
  void OnMasterVolumeChanged(IRemoteSynth*, int) override {}
  void OnModeChanged(IRemoteSynth* synth, int mode) override;
  void OnCurrentSoundChanged(IRemoteSynth* synth, SoundDesignation sound) override;
  void OnSoundDataChanged(IRemoteSynth* synth, int mode, SoundDesignation sound) override;
  void OnAuditionChanged(IRemoteSynth*, bool) override {}
  void OnAsyncMessage12(IRemoteSynth* synth, int value) override;
  void OnCommandBegin(IRemoteSynth*) override {}
  void OnCommandEnd(IRemoteSynth*, bool) override {}
  void OnSequencerRunChanged(IRemoteSynth*, bool) override {}

  // IRTMIDISink (the model's MIDI receiving thread).
  void OnRealtimeMIDI(uint32_t timeLow, uint32_t timeHigh, const uint8_t* bytes, int length) override;
  void SetPlugInMIDIOut(bool on) override { m_router.SetPlugInMIDIOut(on); }
  void SetPrgChgToGUI(bool on) override { m_prgChgToGUI = on ? 1 : 0; }

 private:
  CThreadCheck m_guiThread;  // the thread that made the shell (the host's GUI thread)
  IShellHost* m_host;
  IRemoteSynth* m_root = nullptr;
  IAsyncDispatch* m_dispatch = nullptr;
  CHostMidiRouter m_router;
  CHostState m_state;
  CPvlEvent m_wake;  // auto-reset
  CXThread m_thread;
  std::atomic<bool> m_run{false};
  int m_prgChgToGUI = 0;
  int m_busy = 0;  // the plug-in's own calls on the stack: the connection, editor messages (GUI thread)
  bool m_closeRequested = false;
};

}  // namespace N58237
