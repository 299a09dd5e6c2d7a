// The model root's connection: finding and opening the instrument, the handshake, local control,
// and the whole-memory transfers that bring the instrument and the image into agreement in either
// direction, with the expansion sample names read afterwards.
#include <cstring>
#include <string>

#include "link/root/MemoryTransfer.h"
#include "link/root/RemoteSynthImpl.h"
#include "link/root/RootContext.h"
#include "link/root/StateStreams.h"
#include "model/FactoryRecords.h"
#include "model/ToneAdjustAssign.h"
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

// ---- Expansion sample names ----

RemoteResult CRemoteSynthImpl::SendLocalSampleInfoReq() {
  for (bool drum : {false, true})
    if (CExBankRegistry* registry = m_registries.Get(drum)) registry->Clear();
  if (m_link == nullptr || !m_connected) return RSR_OK;
  IRemoteMIDI* link = m_link.get();
  PCMInfoState* state = link->GetPCMInfoState();
  const bool opened = OpenProgressIfClosed();
  link->WaitWithProgress(200);
  RemoteResult r = RSR_OK;
  [&] {
    link->BeginProgress("PCM Option Info..", 1000, 1000, 0);
    link->UpdateProgress(50, 50, "PCM Option Info");
    r = link->RequestOptionPCMInfo();
    if (RemoteFailed(r)) return;
    link->WaitWithProgress(100);
    link->BeginProgress("PCM Bank List..", 1000, 1000, 0);
    link->UpdateProgress(50, 50, "Bank List");
    if (state != nullptr && state->step == 20) {
      for (bool multisample : {true, false}) {
        r = link->RequestPCMBankList(multisample, static_cast<size_t>(state->count.load()));
        if (RemoteFailed(r)) return;
        PvlSleepMs(100);
      }
    }
    if (state != nullptr) state->step = 21;
    link->WaitWithProgress(100);
    for (bool drum : {false, true}) {
      CExBankRegistry* registry = m_registries.Get(drum);
      if (registry == nullptr) continue;
      for (int i = 0; i < registry->GetBankCount(); ++i) {
        CExBankInfo* bank = registry->GetBankAt(i);
        if (bank == nullptr) continue;
        const int samples = bank->GetSampleCount();
        if (samples <= 0 || samples == bank->GetLoadedSampleCount()) continue;
        const std::string label =
            std::string("Synchronize ") + bank->GetLongName() + (drum ? " Drumsample " : " Multisample ") + " Names..";
        link->BeginProgress(label.c_str(), 990, 990, 0);
        link->UpdateProgress(50, 50, "Sample Name List");
        if (state != nullptr) state->count = 33 * samples;
        TracePrintf("id = %d \n", bank->GetId());
        r = link->RequestSampleNameList(!drum, bank->GetId(), static_cast<size_t>(33 * samples));
        if (RemoteFailed(r)) {
          TracePrintf("SendLocalSampleInfoReq() error 0x%08X\n", static_cast<unsigned>(r));
          return;
        }
        PvlSleepMs(200);
        link->WaitWithProgress(100);
      }
      link->WaitWithProgress(100);
    }
  }();
  if (RemoteFailed(r))
    TracePrintf("RemoteSynth: Receive PCM Sample List failed 0x%08X\n", static_cast<unsigned>(r));
  else
    NotifyOscSampleParams(true);
  if (state != nullptr) {
    state->step = 0;
    state->count = 0;
  }
  if (opened) link->CloseProgress();
  return r;
}

// ---- Sample selections shown on the pages ----

CRemoteSynthImpl::OscSampleNoticeIds CRemoteSynthImpl::OscSampleParamIds(bool withBanks) {
  OscSampleNoticeIds ids;
  for (int osc = 0; osc < 8; ++osc) {
    const int bankId = 0x0301 + 6 * osc;
    if (withBanks) {
      ids.oscillator.push_back(bankId);
      ids.oscillator.push_back(bankId + 0x1000);
    }
    ids.oscillator.push_back(bankId + 1);
    ids.oscillator.push_back(bankId + 1 + 0x1000);
  }
  static constexpr int kBankRows[8] = {14, 34, 54, 74, 94, 114, 134, 154};
  for (int key = 0; key < 128; ++key) {
    for (int row : kBankRows) {
      if (withBanks) ids.drumKit.push_back(256 * key + row);
      ids.drumKit.push_back(256 * key + row + 1);
    }
  }
  for (int slot = 0; slot < 8; ++slot) {
    ids.toneAdjust.push_back(GetToneAdjustSlotOffset(slot) + 2);
    ids.toneAdjust.push_back(GetToneAdjustSlotOffset(slot + 8) + 1);
  }
  return ids;
}

void CRemoteSynthImpl::PostParamInfoChanged(ISection* section, int id) {
  auto* handler = dynamic_cast<IAsyncDispatchHandler*>(section);
  if (handler != nullptr && m_dispatcher != nullptr) m_dispatcher->Dispatch(handler, SM_PARAMINFOCHANGED, id, false);
}

void CRemoteSynthImpl::NotifyOscSampleParams(bool withBanks) {
  const OscSampleNoticeIds ids = OscSampleParamIds(withBanks);
  ISection* oscillators = nullptr;
  if (m_progEdit.GetSubSection(0x0301, &oscillators) && oscillators != nullptr)
    for (int id : ids.oscillator) PostParamInfoChanged(oscillators, id);
  for (int id : ids.drumKit) PostParamInfoChanged(&m_drumKit, id);
  NotifyToneAdjustSampleParams();
}

void CRemoteSynthImpl::NotifyToneAdjustSampleParams() {
  const OscSampleNoticeIds ids = OscSampleParamIds(false);
  auto notify = [&](ISoundSection& owner, int base) {
    ISection* toneAdjust = nullptr;
    if (!owner.GetSubSection(base, &toneAdjust) || toneAdjust == nullptr) return;
    for (int offset : ids.toneAdjust) PostParamInfoChanged(toneAdjust, base + offset);
  };
  notify(m_progPlay, 0x0100);
  for (int t = 0; t < 16; ++t) notify(m_combiPlay, 0x1C00 + 256 * t);
  for (int t = 0; t < 16; ++t) notify(m_multi, 0x2B00 + 256 * t);
}

}  // namespace N58237
