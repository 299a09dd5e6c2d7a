#include "plugin/core/PluginShell.h"

#include <cstdio>

#include "link/interfaces/SynthMode.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

namespace N58237 {

CPluginShell::~CPluginShell() {
  StopLinks();
  ReleaseModel();
}

bool CPluginShell::Start(ISetupPlugIn* owner, const ShellFactories& factories) {
  TESKA_THREAD_CHECK(m_guiThread);
  m_router.OnModeChanged(MODE_MULTI);  // every bank-select entry: none received
  // One dispatcher (one hidden window) for the shell and the root: the root borrows it.
  if (factories.createDispatch) m_dispatch = factories.createDispatch();
  TraceStep("main.dispatcher");
  // Without a dispatcher the connection could never start.
  if (!m_dispatch) return false;
  if (factories.createRoot) m_root = factories.createRoot(owner, m_dispatch);
  TraceStep("main.root");
  if (m_root) {
    m_root->AddSink(this);
    m_root->SetRTMIDISink(this);
  }
  m_router.SetSynth(m_root);
  // The MIDI thread starts with the editor's first message.
  m_wake.Reset();
  m_run.store(true);
  return true;
}

bool CPluginShell::PostConnect() {
  if (!m_dispatch || !m_run.load()) return false;
  m_dispatch->Dispatch(this, kDeferredConnect, 0, true);
  return true;
}

void CPluginShell::StopLinks() {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_root) {
    m_root->Disconnect();
    m_root->SetRTMIDISink(nullptr);
    m_root->RemoveSink(this);
  }
  m_run.store(false);
  m_wake.Set();
  m_thread.Join();
  // The dispatcher stays for the root, which borrows it; this shell's own calls go now.
  if (m_dispatch) m_dispatch->DropCalls(this);
}

void CPluginShell::ReleaseModel() {
  m_router.SetSynth(nullptr);
  m_router.SetDisplay(nullptr);
  if (m_root) {
    delete m_root;
    m_root = nullptr;
    TraceStep("close.root");
  }
  // After the root, which borrowed it: every call still queued goes with it.
  delete m_dispatch;
  m_dispatch = nullptr;
  while (m_router.HostToSynth().Pop(nullptr)) {
  }
  while (m_router.EditorToSynth().Pop(nullptr)) {
  }
  while (m_router.SynthToHost().Pop(nullptr)) {
  }
}

void CPluginShell::StartMidiThread() {
  TESKA_THREAD_CHECK(m_guiThread);
  // Most loads (a host's scan, a session that never opens the editor) send nothing from the
  // editor, so the thread waits for it; after StopLinks it never starts.
  if (m_thread.IsStarted() || !m_run.load()) return;
  if (!m_thread.Start(this, ThreadPriority::TimeCritical)) TracePrintf("PluginShell: no MIDI thread\n");
}

void CPluginShell::PushMidiFromEditor(uint8_t status, uint8_t data1, uint8_t data2) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (!m_router.PushFromEditor(status, data1, data2)) return;
  StartMidiThread();
  m_wake.Set();
}

uint32_t CPluginShell::ThreadProc() {
  while (m_run.load()) {
    m_wake.Wait();
    if (!m_run.load()) return 0;
    m_router.FromEditor(m_router.EditorToSynth(), -1, PvlClockMs() * 1000);
  }
  return 0;
}

bool CPluginShell::RequestClose() {
  if (m_busy == 0) return false;
  if (!m_closeRequested) {
    m_closeRequested = true;
    if (m_root) m_root->CancelTransfer();
  }
  return true;
}

intptr_t CPluginShell::OnAsyncDispatch(uintptr_t data, int) {
  if (data != kDeferredConnect || !m_root || m_closeRequested) return 0;
  EnterCall();
  try {
    if (m_host) m_host->CheckHost();
    m_root->Connect(m_host ? m_host->IsStandaloneHost() : false, true);
  } catch (...) {
    std::printf("Exception at RemoteSynth::Connection()\n");
  }
  LeaveCall();
  return 0;
}

void CPluginShell::LeaveCall() {
  // A close that came while a call ran was put off until now, when nothing of the plug-in is left
  // on the stack below: the plug-in goes, and this shell with it.
  if (--m_busy == 0 && m_closeRequested && m_host) m_host->ReleaseClosed();
}

void CPluginShell::OnModeChanged(IRemoteSynth*, int mode) {
  m_router.OnModeChanged(mode);
  if (m_host) m_host->UpdateHostDisplay();
}

void CPluginShell::OnCurrentSoundChanged(IRemoteSynth*, SoundDesignation) {
  if (m_host) m_host->UpdateHostDisplay();
}

void CPluginShell::OnSoundDataChanged(IRemoteSynth*, int, SoundDesignation) {
  if (m_host) m_host->UpdateHostDisplay();
}

void CPluginShell::OnAsyncMessage12(IRemoteSynth*, int) {
  if (m_host) m_host->UpdateHostDisplay();
}

void CPluginShell::OnRealtimeMIDI(uint32_t, uint32_t, const uint8_t* bytes, int length) {
  m_router.OnRealtimeMIDI(bytes, length);
}

}  // namespace N58237
