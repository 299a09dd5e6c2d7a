// The model root's connection: finding and opening the instrument, the handshake, local control,
// and the whole-memory transfers that bring the instrument and the image into agreement in either
// direction, with the expansion sample names read afterwards.
#include <cstring>
#include <string>

#include "link/root/MemoryTransfer.h"
#include "link/root/RemoteSynthImpl.h"
#include "link/root/RootContext.h"
#include "link/root/SampleNames.h"
#include "link/root/StateStreams.h"
#include "model/FactoryRecords.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Trace.h"

namespace N58237 {

namespace {
constexpr size_t kLocalControlByte = 17336;  // bit 0: the instrument's local-control switch
constexpr uint8_t kLocalControlCC = 122;

constexpr const char* kNotFoundQuestion = "TESKA Hardware not found.\nRescan all the MIDI devices?";
constexpr const char* kDriverWarning =
    "The YOVI USB-MIDI Driver is not installed,\nso certain functions may not work correctly.\nWe recommend that you "
    "install the YOVI USB-MIDI Driver.";
}  // namespace

const char* const CRemoteSynthImpl::kRetryQuestion =
    "If you lose data syncronization with the TESKA when \nstarting-up the editor, please check the following "
    "points.\n\n- If you're using a USB hub, try connecting the TESKA \ndirectly to a USB port on the computer itself "
    "to see whether it \nwill work.\n\n- Don't touch the keyboard or the mouse of your computer while \ndata is being "
    "sent or received.\n\nWhen you lose data synchronization, please perform the \"Receive \nAll\" function in the "
    "Editor's \"Utility\" menu in order to \nsynchronize the data between the editor and the \nhardware.\n\nRetry?";

bool CRemoteSynthImpl::IsVendorDriverPort(const MIDIPortDesc* port, bool isInput) {
  uint32_t index = 0;
  if (port == nullptr || !MIDIPortIndexFromId(port->id, &index)) return false;
  // The maker's driver reports manufacturer 55, product 5 for an input and 6 for an output.
  uint16_t manufacturer = 0, product = 0;
  if (!MIDIDeviceDriverIds(index, isInput, &manufacturer, &product)) return false;
  return manufacturer == 55 && product == (isInput ? 5 : 6);
}

const char* CRemoteSynthImpl::EditorCaption() const { return m_standalone ? "TESKA Editor" : "TESKA Plug-In Editor"; }

int CRemoteSynthImpl::AskUser(const char* text, int buttonKind, int iconKind) {
  // While the progress window is shown the box belongs to it; the platform box finds its owner.
  return PvlMessageBox(text, EditorCaption(), nullptr, buttonKind, iconKind);
}

void CRemoteSynthImpl::SendLocalControl(int value) {
  if (m_link == nullptr) return;
  const uint8_t bytes[3] = {static_cast<uint8_t>(0xB0 + (m_link->GetGlobalChannel() & 0x0F)), kLocalControlCC,
                            static_cast<uint8_t>(value)};
  m_link->SendShortTimed(PvlClockMs() * 1000, bytes, 3);
}

bool CRemoteSynthImpl::LocalControlSwitchOn() {
  CPvlScopedLock hold(&m_modelLock);
  return (m_image.Global()[kLocalControlByte] & 1) != 0;
}

bool CRemoteSynthImpl::OpenProgressIfClosed() { return m_context->OpenProgressIfClosed(); }

// ---- Connect and Disconnect ----

bool CRemoteSynthImpl::Connect(bool standalone, bool synchronise) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_connected) {
    Post(AM_CONNECTION, ((m_announced ? 1 : 0) << 8) + 1);
    return true;
  }
  if (m_link == nullptr) return false;
  TracePrintf("RemoteSynth: SetConnected(%s)\n", "FALSE");
  m_connected = false;
  const bool opened = OpenProgressIfClosed();
  m_announced = true;
  m_standalone = standalone;

  if (!m_autoRestored && !m_dirty) {
    CPvlScopedLock hold(&m_modelLock);
    BuildDefaultImage(m_image);
  }

  const std::string inName = m_setup.GetValueText(CSetupSectionImpl::kMIDIInName).Long();
  const std::string outName = m_setup.GetValueText(CSetupSectionImpl::kMIDIOutName).Long();
  if (!OpenPorts(standalone, inName, outName)) {
    TracePrintf("RemoteSynth: SetConnected(%s)\n", "FALSE");
    m_connected = false;
    m_link->SendModeChange(m_image.ModeByte());
    if (opened) m_link->CloseProgress();
    // The search listed the ports anew: the listeners hear that the connection stays closed, so
    // what shows the ports (the Setup page's lists) shows the ones found.
    Post(AM_CONNECTION, ((m_announced ? 1 : 0) << 8) + 0);
    return false;
  }

  m_connecting = true;
  SetConnected(true);
  SetPlugInMIDIOut(m_setup.GetValue(CSetupSectionImpl::kPlugInMIDIOut) != 0);
  SetPrgChgToGUI(m_setup.GetValue(CSetupSectionImpl::kPrgChgToGUI) != 0);
  KeepOpenedPortNames(inName, outName);
  RunHandshake();

  const bool autoLocal = m_setup.GetValue(CSetupSectionImpl::kAutoLocalCtrl) != 0;
  const bool localOn = LocalControlSwitchOn();
  if (standalone && !localOn) {
    m_localControlRestore = 1;
    SendLocalControl(127);
  } else if (!standalone && localOn && autoLocal) {
    m_localControlRestore = 2;
    SendLocalControl(0);
  }
  if (synchronise && SynchroniseOnConnect() && !standalone && LocalControlSwitchOn() && autoLocal) {
    m_localControlRestore = 2;
    SendLocalControl(0);
  }

  if (CanRequestSampleInfo() && RemoteFailed(SendLocalSampleInfoReq()))
    TracePrintf("RemoteSynth: Connect(), HandleReceivePCMSampleNames() failed\n");

  m_arpPattern.SyncWithGlobal();
  if (m_dispatcher != nullptr && m_connectionTimer != 0)
    m_dispatcher->SetTimerPeriod(m_connectionTimer, kConnectionTimerMs);
  Post(AM_CONNECTION, ((m_announced ? 1 : 0) << 8) + (m_connected ? 1 : 0));
  OnTimer(m_connectionTimer);
  if (opened) m_link->CloseProgress();
  // A host chunk that arrived during the connect is applied now, as the host meant it.
  ApplyPendingChunk();
  return true;
}

bool CRemoteSynthImpl::OpenPorts(bool standalone, const std::string& inName, const std::string& outName) {
  bool open = false;
  if (!inName.empty()) open = m_link->ConnectByNames(this, standalone, inName.c_str(), outName.c_str());
  if (!open) {
    bool search = true;
    if (!inName.empty()) search = AskUser(kNotFoundQuestion, kPvlMBOkCancel, kPvlMBIconAsk) == 1;
    if (search) open = m_link->ConnectAutoSearch(this, standalone);
  }
  return open;
}

void CRemoteSynthImpl::KeepOpenedPortNames(const std::string& inName, const std::string& outName) {
  MIDIPortDesc output, input;
  uint8_t identity[16] = {};
  uint8_t modeData[16] = {};
  m_link->GetPortInfo(&output, &input, identity, modeData);
  if (input.name != inName) {
    m_setup.SetValueTextEx(CSetupSectionImpl::kMIDIInName, input.name.c_str(), SVF_ALL, 0);
    m_setup.SaveParamToRegistry(CSetupSectionImpl::kMIDIInName);
  }
  if (output.name != outName) {
    m_setup.SetValueTextEx(CSetupSectionImpl::kMIDIOutName, output.name.c_str(), SVF_ALL, 0);
    m_setup.SaveParamToRegistry(CSetupSectionImpl::kMIDIOutName);
  }

  if (!IsVendorDriverPort(&output, false) || !IsVendorDriverPort(&input, true))
    AskUser(kDriverWarning, kPvlMBOk, kPvlMBIconWarning);
}

bool CRemoteSynthImpl::SynchroniseOnConnect() {
  if (m_dirty) {
    const RemoteResult r = SendAll_withSelected(&m_image, "Transmitting...", false);
    const bool synced = !RemoteFailed(r);
    if (synced && m_image.ModeByte() != MODE_MULTI) m_rtc.SetKnobState(m_streams->LoadedKnobState(), 255);
    // A failed transmission keeps the host's data marked, so the next Connect sends it again
    // rather than rebuilding the default image over it.
    if (synced) m_dirty = false;
    return synced;
  }
  int position = 0;
  RemoteResult r = ReceiveAll("Synchronizing...", &position, true);
  while (RemoteFailed(r)) {
    if (m_link->IsCancelled()) break;
    if (AskUser(kRetryQuestion, kPvlMBOkCancel, kPvlMBIconWarning) != 1) break;
    r = ReceiveAll("Synchronizing...", &position, true);
  }
  return !RemoteFailed(r);
}

void CRemoteSynthImpl::RunHandshake() {
  SetDumpProgramProgramChangeProtect(true);
  uint8_t program[2], combi[2], multi[2];
  {
    CPvlScopedLock hold(&m_modelLock);
    std::memcpy(program, m_image.ProgramSelection(), 2);
    std::memcpy(combi, m_image.CombiSelection(), 2);
    std::memcpy(multi, m_image.MultiSelection(), 2);
  }
  const bool haveGlobal = !RemoteFailed(m_link->RequestGlobal());
  PvlSleepMs(100);
  m_link->SendModeChange(MODE_MULTI);
  PvlSleepMs(2000);
  m_link->SendProgramChange(multi[0], multi[1]);
  PvlSleepMs(100);
  m_link->SendModeChange(MODE_PROGPLAY);
  PvlSleepMs(200);
  m_link->SendProgramChange(program[0], program[1]);
  PvlSleepMs(500);
  m_link->SendModeChange(MODE_COMBIPLAY);
  PvlSleepMs(200);
  m_link->SendProgramChange(combi[0], combi[1]);
  PvlSleepMs(100);
  // Without the instrument's Global the image holds the editor's default, which must not replace
  // the instrument's own settings.
  if (haveGlobal) m_link->SendGlobal(m_image.Global(), SynthMemoryImage::kGlobalSize);
  m_link->SendModeChange(m_image.ModeByte());
  PvlSleepMs(200);
  SetDumpProgramProgramChangeProtect(false);
  m_connecting = false;
}

void CRemoteSynthImpl::Disconnect() {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_localControlRestore == 2) {
    TracePrintf("RemoteSynth: turn local control ON\n");
    SendLocalControl(127);
  } else if (m_localControlRestore == 1) {
    TracePrintf("RemoteSynth: turn local control OFF\n");
    SendLocalControl(0);
  }
  if (m_link != nullptr) m_link->Close();
  const int mode = m_image.ModeByte();
  if (mode != MODE_GLOBAL) {
    const int group = ModeToObjectKind(mode);
    m_lastSoundMode = static_cast<uint8_t>(mode);
    m_modeGroup = static_cast<uint8_t>(group);
  }
  const bool wasConnected = m_connected;
  m_connected = false;
  m_announced = false;
  m_standalone = false;
  std::memset(m_clockState, 0, sizeof m_clockState);
  m_localControlRestore = 0;
  if (wasConnected) TracePrintf("RemoteSynth: SetConnected(%s)\n", "FALSE");
  Post(AM_CONNECTION, IsConnected() ? 1 : 0);
}

void CRemoteSynthImpl::CancelTransfer() {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_link != nullptr) m_link->CancelTransfer();
}

// ---- The whole memory (the transfer part) ----

RemoteResult CRemoteSynthImpl::SendAll(SynthMemoryImage* image, const char* caption, bool store, bool skipSongs) {
  return m_transfer->SendAll(image, caption, store, skipSongs);
}

RemoteResult CRemoteSynthImpl::SendAll_withSelected(SynthMemoryImage* image, const char* caption, bool store) {
  return m_transfer->SendSelected(image, caption, store);
}

RemoteResult CRemoteSynthImpl::ReceiveAll(const char* caption, int* position, bool selected) {
  return m_transfer->ReceiveAll(caption, position, selected);
}

// ---- Expansion sample names (the sample-names part) ----

RemoteResult CRemoteSynthImpl::SendLocalSampleInfoReq() { return m_sampleNames->Receive(); }
void CRemoteSynthImpl::NotifyOscSampleParams(bool withBanks) { m_sampleNames->NotifyOscSampleParams(withBanks); }
void CRemoteSynthImpl::NotifyToneAdjustSampleParams() { m_sampleNames->NotifyToneAdjustSampleParams(); }

}  // namespace N58237
