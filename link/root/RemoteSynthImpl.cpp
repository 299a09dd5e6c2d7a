// The model root: construction and teardown, the listener lists, and the plain IRemoteSynth and
// IHostProxy operations. The sound, mode, audition and song operations (RemoteSynthSounds.cpp)
// live beside it; received data goes to InstrumentReceiver.cpp, notices and deferred calls to
// DeferredCalls.cpp.
#include "link/root/RemoteSynthImpl.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "link/RemoteMIDIImpl.h"
#include "link/root/Audition.h"
#include "link/root/CommandExecutor.h"
#include "link/root/Connection.h"
#include "link/root/CurrentSound.h"
#include "link/root/DeferredCalls.h"
#include "link/root/DumpReceiver.h"
#include "link/root/InstrumentReceiver.h"
#include "link/root/Listeners.h"
#include "link/root/MemoryTransfer.h"
#include "link/root/PartApplier.h"
#include "link/root/ProgramRecords.h"
#include "link/root/SampleNames.h"
#include "link/root/SelectionFollower.h"
#include "link/root/SongRecords.h"
#include "link/root/StateStreams.h"
#include "link/root/ValueRouter.h"
#include "model/DefaultImage.h"
#include "model/FactoryRecords.h"
#include "model/StringConverterEnumCombiMIDICh.h"
#include "platform/MessageBox.h"
#include "platform/Trace.h"

namespace N58237 {

namespace {
using namespace rootrows;
}  // namespace

// ---- Construction and teardown ----

CRemoteSynthImpl::CRemoteSynthImpl(ISetupPlugIn* owner, RemoteSynthEnvironment environment) {
  // 2. The image, the presets, the song control default, the GM banks.
  m_model.BuildImage();
  TraceStep("root.image");

  // 4. The dispatcher with its timer, then the link.
  if (environment.dispatcher != nullptr) {
    m_dispatcher = environment.dispatcher;
  } else {
    m_ownDispatcher.reset(CreateAsyncDispatch());
    m_dispatcher = m_ownDispatcher.get();
  }
  m_calls =
      std::make_unique<CDeferredCalls>(*this, m_dispatcher, m_guiThread, m_listeners,
                                       CDeferredCalls::Parts{m_connection, m_selections, m_values, m_sampleNames});
  m_calls->MakeTimer();
  if (environment.createLink) {
    m_link.reset(environment.createLink(m_dispatcher));
  } else {
    RemoteMIDIEnvironment linkEnvironment;
    linkEnvironment.dispatcher = m_dispatcher;
    linkEnvironment.progressUI = environment.progressUI;
    linkEnvironment.createInput = environment.createInput;
    linkEnvironment.createOutput = environment.createOutput;
    m_link = std::make_unique<CRemoteMIDIImpl>(linkEnvironment);
  }
  TraceStep("root.link");

  // What the parts share, then the parts. They send the song control default whole.
  m_context = std::make_unique<RootContext>(
      m_model.Context(*this, m_link, m_dispatcher, *m_calls, m_modelLock,
                      RootContext::Parts{m_sound, m_streams, m_transfer, m_sampleNames, m_programs, m_selections}));
  m_commands = std::make_unique<CCommandExecutor>(*m_context);
  m_parts = std::make_unique<CPartApplier>(*m_context);
  m_auditions = std::make_unique<CAuditioner>(*m_context);  // no audition
  m_transfer = std::make_unique<CMemoryTransfer>(*m_context);
  m_dumps = std::make_unique<CDumpReceiver>(*m_context);
  m_streams = std::make_unique<CStateStreams>(*m_context, *m_parts);
  m_sampleNames = std::make_unique<CSampleNames>(*m_context);
  m_connection = std::make_unique<CConnection>(*m_context, *m_streams);
  m_selections = std::make_unique<CSelectionFollower>(*m_context);
  m_songs = std::make_unique<CSongRecords>(*m_context);
  m_programs = std::make_unique<CProgramRecords>(*m_context);
  m_sound = std::make_unique<CCurrentSound>(*m_context, m_model.progStorage);
  m_values = std::make_unique<CValueRouter>(*m_context);
  m_receiver =
      std::make_unique<CInstrumentReceiver>(*m_context, *m_connection, m_listeners, *m_dumps, *m_selections, *m_values);

  // 5. The connection state.
  TracePrintf("RemoteSynth: SetConnected(%s)\n", "FALSE");
  int mode = m_model.image.ModeByte();
  m_sound->Reset(mode);
  TraceStep("root.parts");

  // 6. The shared name lists. 7. The bank lists.
  m_model.FillNameLists();
  TraceStep("root.names");

  // 8. The sections with their partners.
  m_model.WireSections(this, this, owner);
  TraceStep("root.sections");

  // 9. The editor settings.
  m_model.setup.LoadFromRegistry();
  TraceStep("root.settings");

  // 10. The auto-load gate.
  m_autoRestored = false;
  if (m_model.setup.GetValue(CSetupSectionImpl::kAllSw) == 0 &&
      m_model.setup.GetValue(CSetupSectionImpl::kAutoLoadData) != 0) {
    std::string path = m_model.setup.GetValueText(CSetupSectionImpl::kAutoLoadFileName).Long();
    if (!path.empty()) m_autoRestored = LoadAutoLoadFile(path.c_str());
  }
}

CRemoteSynthImpl::~CRemoteSynthImpl() {
  // Listeners hear of a disconnection only when there was a connection to end.
  if (m_connection->IsConnected())
    Disconnect();
  else if (m_link != nullptr)
    m_link->Close();
  m_calls->DeleteTimer();
  m_link.reset();
  // The root's own calls still waiting go; each section drops its own as it is destroyed, through
  // the dispatcher while one outlives the root (a borrowed one). A dispatcher of the root's own is
  // deleted here with whatever waits in it, and the sections see none from then on.
  if (m_dispatcher != nullptr) m_dispatcher->DropCalls(m_calls.get());
  if (m_ownDispatcher != nullptr) {
    m_ownDispatcher.reset();
    m_dispatcher = nullptr;
  }
  // The rest goes in reverse order of declaration: the parts, the listener lists, then the model
  // (name lists, storage sections, registries, bank lists, the sections from Multi back to Setup).
}

CRemoteSynthImpl* CreateRemoteSynth(ISetupPlugIn* owner, RemoteSynthEnvironment environment) {
  return new (std::nothrow) CRemoteSynthImpl(owner, std::move(environment));
}

IRemoteSynth* CreateRemoteSynth(ISetupPlugIn* owner) { return CreateRemoteSynth(owner, RemoteSynthEnvironment{}); }

SynthMemoryImage& CRemoteSynthImpl::BuildDefaultImage(SynthMemoryImage& image) {
  return N58237::BuildDefaultImage(image);
}

// ---- Listeners (the listener part) ----

bool CRemoteSynthImpl::AddSink(IRemoteSynthSink* sink) {
  TESKA_THREAD_CHECK(m_guiThread);
  return m_listeners.AddSink(sink);
}
bool CRemoteSynthImpl::RemoveSink(IRemoteSynthSink* sink) {
  TESKA_THREAD_CHECK(m_guiThread);
  return m_listeners.RemoveSink(sink);
}
bool CRemoteSynthImpl::AddMIDISink(IRemoteSynthMIDISink* sink) {
  TESKA_THREAD_CHECK(m_guiThread);
  return m_listeners.AddMIDISink(sink);
}
bool CRemoteSynthImpl::RemoveMIDISink(IRemoteSynthMIDISink* sink) {
  TESKA_THREAD_CHECK(m_guiThread);
  return m_listeners.RemoveMIDISink(sink);
}
bool CRemoteSynthImpl::SetRTMIDISink(IRTMIDISink* sink) {
  m_listeners.SetRTSink(sink);
  return true;
}
// ---- Deferred calls ----

IAsyncDispatchHandler* CRemoteSynthImpl::Handler() { return m_calls.get(); }
int CRemoteSynthImpl::ConnectionTimerId() const { return m_calls->TimerId(); }
void CRemoteSynthImpl::NotifyCommandBegin() { m_calls->Post(AM_COMMANDBEGIN, 0); }
void CRemoteSynthImpl::NotifyCommandEnd(int flag) { m_calls->Post(AM_COMMANDEND, flag & 0xFF); }

bool CRemoteSynthImpl::ExecuteCommand(int code, int a, int b, int c, int flags, int* result) {
  TESKA_THREAD_CHECK(m_guiThread);
  return m_commands->Execute(code, a, b, c, flags, result);
}

bool CRemoteSynthImpl::GetConnectionInfo(MIDIPortDesc* output, MIDIPortDesc* input, uint8_t* identity,
                                         uint8_t* modeData, bool* announced) {
  if (m_link != nullptr) m_link->GetPortInfo(output, input, identity, modeData);
  if (announced != nullptr) *announced = m_connection->IsAnnounced();
  return m_connection->IsConnected();
}

int CRemoteSynthImpl::GetGlobalChannel() { return m_link != nullptr ? m_link->GetGlobalChannel() : 0; }

uint8_t* CRemoteSynthImpl::GetClockState(uint8_t* buffer) {
  if (buffer != nullptr) std::memcpy(buffer, m_clockState, sizeof m_clockState);
  return buffer;
}

void CRemoteSynthImpl::SetClockState(int value) {
  m_clockState[0] = 0;
  m_clockState[1] = 0;
  m_clockState[2] = static_cast<uint8_t>(value);
}

// ---- The model's parts ----

IRemoteMIDICallback* CRemoteSynthImpl::Receiver() { return m_receiver.get(); }
int CRemoteSynthImpl::GetMasterVolume() { return m_receiver->MasterVolume(); }

IBankList* CRemoteSynthImpl::GetBankList(int mode) { return m_model.BankList(mode); }
ISoundSection* CRemoteSynthImpl::GetSoundSection(int mode) { return m_model.SoundSection(mode); }
ISoundSection* CRemoteSynthImpl::GetPlaySection(int mode) { return m_model.PlaySection(mode); }

int CRemoteSynthImpl::GetBankMapMode() { return m_link != nullptr ? m_link->GetBankMapMode() : 0; }
int CRemoteSynthImpl::GetSynthVersion() { return m_link != nullptr ? m_link->GetVersion() : 0; }
bool CRemoteSynthImpl::CanRequestSampleInfo() {
  GetSynthVersion();
  return true;
}

const MIDIPortList* CRemoteSynthImpl::GetInputPortList() {
  return m_link != nullptr ? m_link->GetInputPortList() : nullptr;
}
const MIDIPortList* CRemoteSynthImpl::GetOutputPortList() {
  return m_link != nullptr ? m_link->GetOutputPortList() : nullptr;
}

void CRemoteSynthImpl::SetPlugInMIDIOut(bool on) {
  IRTMIDISink* sink = m_listeners.RTSink();
  if (sink != nullptr) sink->SetPlugInMIDIOut(on);
}

void CRemoteSynthImpl::SetPrgChgToGUI(bool on) {
  if (m_link != nullptr) m_link->SetPrgChgToGUI(on);
}

void CRemoteSynthImpl::SetRTMIDISinkPrgChgToGUI(bool on) {
  IRTMIDISink* sink = m_listeners.RTSink();
  if (sink != nullptr) sink->SetPrgChgToGUI(on);
}

bool CRemoteSynthImpl::GetRemoteBusyFlag() { return m_link != nullptr && m_link->GetBusyFlag(); }

void CRemoteSynthImpl::SetParentWindow(CPvlWindow* window) {
  TESKA_THREAD_CHECK(m_guiThread);
  m_parentWindow = window;
  // The window crosses into the link as an opaque owner of its progress dialog.
  if (auto* engine = dynamic_cast<CRemoteMIDIImpl*>(m_link.get())) engine->ParentWindow = window;
  TracePrintf("***** [CRemoteSynth::SetParentWindow] BackgroundLayer --> parentWindow (0x%08X)\n",
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(window)));
}

// ---- IHostProxy ----

int CRemoteSynthImpl::GetCurrentModeByte() {
  CPvlScopedLock hold(&m_modelLock);
  return m_model.image.ModeByte();
}

int CRemoteSynthImpl::GetMode() { return GetCurrentModeByte(); }

int CRemoteSynthImpl::GetCurrentTempo() { return m_sound->CurrentTempo(); }

void CRemoteSynthImpl::SetBankMapMode(int value) {
  if (m_link != nullptr) m_link->SetBankMapMode(value);
}

void CRemoteSynthImpl::PublishGlobalChannel(int channel) { CStringConverterEnumCombiMIDICh::SetGlobalChannel(channel); }

}  // namespace N58237
