// The connection part: opening the instrument, the handshake, local control and the
// synchronisation of a connect.
#include "link/root/Connection.h"

#include <cstring>
#include <string>

#include "link/root/DeferredCalls.h"
#include "link/root/RemoteSynthImpl.h"
#include "link/root/SampleNames.h"
#include "link/root/StateStreams.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Trace.h"

namespace N58237 {

namespace {
constexpr size_t kLocalControlByte = 17336;  // bit 0: the instrument's local-control switch
// MIDI controller 122 is Local Control: value 0 detaches the keyboard from the instrument's own
// sound engine and 127 attaches it again.
constexpr uint8_t kLocalControlCC = 122;

constexpr const char* kNotFoundQuestion = "TESKA Hardware not found.\nRescan all the MIDI devices?";
constexpr const char* kDriverWarning =
    "The YOVI USB-MIDI Driver is not installed,\nso certain functions may not work correctly.\nWe recommend that you "
    "install the YOVI USB-MIDI Driver.";
}  // namespace

// A null port, or an id that yields no device index, counts as foreign, and so does a device whose
// driver ids can't be read.
bool CConnection::IsVendorDriverPort(const MIDIPortDesc* port, bool isInput) {
  uint32_t index = 0;
  if (port == nullptr || !MIDIPortIndexFromId(port->id, &index)) return false;
  // The maker's driver reports manufacturer 55, product 5 for an input and 6 for an output.
  uint16_t manufacturer = 0, product = 0;
  if (!MIDIDeviceDriverIds(index, isInput, &manufacturer, &product)) return false;
  return manufacturer == 55 && product == (isInput ? 5 : 6);
}

const char* CConnection::EditorCaption() const { return m_standalone ? "TESKA Editor" : "TESKA Plug-In Editor"; }

// Callers compare the answer with 1, the OK button; any other answer counts as a refusal.
int CConnection::AskUser(const char* text, int buttonKind, int iconKind) {
  // While the progress window is shown the box belongs to it; the platform box finds its owner.
  return PvlMessageBox(text, EditorCaption(), nullptr, buttonKind, iconKind);
}

// Sends a Control Change on the instrument's global channel: channel 2 with value 127 gives the
// bytes B2 7A 7F. Without a link it does nothing, so callers need not check first.
void CConnection::SendLocalControl(int value) {
  if (m_context.link == nullptr) return;
  const uint8_t bytes[3] = {static_cast<uint8_t>(0xB0 + (m_context.link->GetGlobalChannel() & 0x0F)), kLocalControlCC,
                            static_cast<uint8_t>(value)};
  m_context.link->SendShortTimed(PvlClockMs() * 1000, bytes, 3);
}

// Reads the Global in the image and asks the instrument nothing, so the answer is only as fresh as
// the last Global copied there. The lock keeps a dump arriving on another thread from changing the
// image during the read.
bool CConnection::LocalControlSwitchOn() {
  CPvlScopedLock hold(&m_context.lock);
  return (m_context.image.Global()[kLocalControlByte] & 1) != 0;
}

// Runs in a fixed order: ports, handshake, local control, synchronisation, sample names, and the
// notice to the listeners last. Only a missing link or unopened ports make it return false; a
// failed synchronisation or name transfer leaves the connection up.
bool CConnection::Connect(bool standalone, bool synchronise) {
  if (m_connected) {
    // A second call only repeats the notice. Bit 8 carries the announced flag and bit 0 the
    // connected flag, so an announced connection posts 0x101.
    m_context.calls.Post(AM_CONNECTION, ((m_announced ? 1 : 0) << 8) + 1);
    return true;
  }
  if (m_context.link == nullptr) return false;
  TracePrintf("RemoteSynth: SetConnected(%s)\n", "FALSE");
  m_connected = false;
  // Remembers whether this call opened the progress window, so that a window opened by a caller
  // stays open when Connect returns.
  const bool opened = m_context.OpenProgressIfClosed();
  // Set before the work starts: CDeferredCalls::OnTimer finds the announcement already made and
  // posts none of its own, leaving the notice to this method.
  m_announced = true;
  m_standalone = standalone;

  // Data restored or marked dirty must survive until the synchronisation can send it, so the
  // default image is built only when neither holds.
  if (!m_context.synth.IsAutoRestored() && !m_context.synth.IsDirty()) {
    CPvlScopedLock hold(&m_context.lock);
    CRemoteSynthImpl::BuildDefaultImage(m_context.image);
  }

  // Both names are copied before opening, because KeepOpenedPortNames later compares them with the
  // ports actually opened.
  const std::string inName = m_context.setup.GetValueText(CSetupSectionImpl::kMIDIInName).Long();
  const std::string outName = m_context.setup.GetValueText(CSetupSectionImpl::kMIDIOutName).Long();
  if (!OpenPorts(standalone, inName, outName)) {
    TracePrintf("RemoteSynth: SetConnected(%s)\n", "FALSE");
    m_connected = false;
    m_context.link->SendModeChange(m_context.image.ModeByte());
    if (opened) m_context.CloseProgress();
    // The search listed the ports anew: the listeners hear that the connection stays closed, so
    // what shows the ports (the Setup page's lists) shows the ones found.
    m_context.calls.Post(AM_CONNECTION, ((m_announced ? 1 : 0) << 8) + 0);
    return false;
  }

  m_connecting = true;
  SetConnected(true);
  m_context.synth.SetPlugInMIDIOut(m_context.setup.GetValue(CSetupSectionImpl::kPlugInMIDIOut) != 0);
  m_context.synth.SetPrgChgToGUI(m_context.setup.GetValue(CSetupSectionImpl::kPrgChgToGUI) != 0);
  KeepOpenedPortNames(inName, outName);
  RunHandshake();

  const bool autoLocal = m_context.setup.GetValue(CSetupSectionImpl::kAutoLocalCtrl) != 0;
  // Read after the handshake, whose Global request may have replaced the switch in the image.
  const bool localOn = LocalControlSwitchOn();
  // Standalone needs the keyboard to play the instrument, so a switch that is off is turned on and
  // 1 is noted. A plug-in turns it off when the setup allows it and notes 2.
  // RestoreLocalControlAndClose undoes whichever was noted.
  if (standalone && !localOn) {
    m_localControlRestore = 1;
    SendLocalControl(127);
  } else if (!standalone && localOn && autoLocal) {
    m_localControlRestore = 2;
    SendLocalControl(0);
  }
  // The order of the conditions matters: the synchronisation runs for a standalone connect too,
  // and the later terms decide only about local control. The switch is read again because a
  // received Global may have turned it on since the first check.
  if (synchronise && SynchroniseOnConnect() && !standalone && LocalControlSwitchOn() && autoLocal) {
    m_localControlRestore = 2;
    SendLocalControl(0);
  }

  if (m_context.synth.CanRequestSampleInfo() && RemoteFailed(m_context.parts.sampleNames->Receive()))
    TracePrintf("RemoteSynth: Connect(), HandleReceivePCMSampleNames() failed\n");

  m_context.arpPattern.SyncWithGlobal();
  if (m_context.dispatcher != nullptr && m_context.calls.TimerId() != 0)
    m_context.dispatcher->SetTimerPeriod(m_context.calls.TimerId(), CRemoteSynthImpl::kConnectionTimerMs);
  m_context.calls.Post(AM_CONNECTION, ((m_announced ? 1 : 0) << 8) + (m_connected ? 1 : 0));
  m_context.calls.OnTimer(m_context.calls.TimerId());
  // A host chunk that arrived during the connect is applied as the window closes, as the host
  // meant it.
  if (opened) m_context.CloseProgress();
  return true;
}

// Tries the saved names first. With no saved input name the search starts without a question; with
// one, the user must agree to it, and a refusal returns false with nothing opened.
bool CConnection::OpenPorts(bool standalone, const std::string& inName, const std::string& outName) {
  bool open = false;
  if (!inName.empty())
    open = m_context.link->ConnectByNames(m_context.synth.Receiver(), standalone, inName.c_str(), outName.c_str());
  if (!open) {
    bool search = true;
    if (!inName.empty()) search = AskUser(kNotFoundQuestion, kPvlMBOkCancel, kPvlMBIconAsk) == 1;
    if (search) open = m_context.link->ConnectAutoSearch(m_context.synth.Receiver(), standalone);
  }
  return open;
}

// Names that already match are left alone, so the registry is written only when the search found
// other ports or a saved name was out of date.
void CConnection::KeepOpenedPortNames(const std::string& inName, const std::string& outName) {
  MIDIPortDesc output, input;
  uint8_t identity[16] = {};
  uint8_t modeData[16] = {};
  m_context.link->GetPortInfo(&output, &input, identity, modeData);
  if (input.name != inName) {
    m_context.setup.SetValueTextEx(CSetupSectionImpl::kMIDIInName, input.name.c_str(), SVF_ALL, 0);
    m_context.setup.SaveParamToRegistry(CSetupSectionImpl::kMIDIInName);
  }
  if (output.name != outName) {
    m_context.setup.SetValueTextEx(CSetupSectionImpl::kMIDIOutName, output.name.c_str(), SVF_ALL, 0);
    m_context.setup.SaveParamToRegistry(CSetupSectionImpl::kMIDIOutName);
  }

  // One foreign port is enough for the warning, and the connect goes on whatever the user answers.
  if (!IsVendorDriverPort(&output, false) || !IsVendorDriverPort(&input, true))
    AskUser(kDriverWarning, kPvlMBOk, kPvlMBIconWarning);
}

// The dirty flag picks the direction: marked data is sent to the instrument, otherwise the
// instrument's memory is received into the image.
bool CConnection::SynchroniseOnConnect() {
  if (m_context.synth.IsDirty()) {
    const RemoteResult r = m_context.synth.SendAll_withSelected(&m_context.image, "Transmitting...", false);
    const bool synced = !RemoteFailed(r);
    if (synced && m_context.image.ModeByte() != MODE_MULTI)
      m_context.rtc.SetKnobState(m_streams.LoadedKnobState(), 255);
    // A failed transmission keeps the host's data marked, so the next Connect sends it again
    // rather than rebuilding the default image over it.
    if (synced) m_context.synth.SetDirty(false);
    return synced;
  }
  int position = 0;
  RemoteResult r = m_context.synth.ReceiveAll("Synchronizing...", &position, true);
  // There is no limit on attempts: the loop ends on success, on a cancelled transfer, which asks
  // no question, or when the user declines to retry.
  while (RemoteFailed(r)) {
    if (m_context.link->IsCancelled()) break;
    if (AskUser(kRetryQuestion, kPvlMBOkCancel, kPvlMBIconWarning) != 1) break;
    r = m_context.synth.ReceiveAll("Synchronizing...", &position, true);
  }
  return !RemoteFailed(r);
}

// Selects the image's sound in each of the three modes, then returns to the image's mode. The
// pauses alone add up to 3400 ms, and the calling thread waits through them.
void CConnection::RunHandshake() {
  // Must be matched by the release near the end; a return added in between would leave the
  // protection on.
  m_context.synth.SetDumpProgramProgramChangeProtect(true);
  uint8_t program[2], combi[2], multi[2];
  {
    // The selections are copied before the first message goes out, so a change to the image during
    // the long exchange can't alter what is sent. The lock is dropped before the link is used.
    CPvlScopedLock hold(&m_context.lock);
    std::memcpy(program, m_context.image.ProgramSelection(), 2);
    std::memcpy(combi, m_context.image.CombiSelection(), 2);
    std::memcpy(multi, m_context.image.MultiSelection(), 2);
  }
  const bool haveGlobal = !RemoteFailed(m_context.link->RequestGlobal());
  PvlSleepMs(100);
  m_context.link->SendModeChange(MODE_MULTI);
  PvlSleepMs(2000);
  m_context.link->SendProgramChange(multi[0], multi[1]);
  PvlSleepMs(100);
  m_context.link->SendModeChange(MODE_PROGPLAY);
  PvlSleepMs(200);
  m_context.link->SendProgramChange(program[0], program[1]);
  PvlSleepMs(500);
  m_context.link->SendModeChange(MODE_COMBIPLAY);
  PvlSleepMs(200);
  m_context.link->SendProgramChange(combi[0], combi[1]);
  PvlSleepMs(100);
  // Without the instrument's Global the image holds the editor's default, which must not replace
  // the instrument's own settings.
  if (haveGlobal) m_context.link->SendGlobal(m_context.image.Global(), SynthMemoryImage::kGlobalSize);
  // The last mode sent was Combination play, so the instrument has to be brought back to the mode
  // the image holds.
  m_context.link->SendModeChange(m_context.image.ModeByte());
  PvlSleepMs(200);
  m_context.synth.SetDumpProgramProgramChangeProtect(false);
  m_connecting = false;
}

// Local control has to be sent while the ports are still open. The noted setting is not cleared
// here but by MarkDisconnected, which therefore has to come afterwards.
void CConnection::RestoreLocalControlAndClose() {
  if (m_localControlRestore == 2) {
    TracePrintf("RemoteSynth: turn local control ON\n");
    SendLocalControl(127);
  } else if (m_localControlRestore == 1) {
    TracePrintf("RemoteSynth: turn local control OFF\n");
    SendLocalControl(0);
  }
  if (m_context.link != nullptr) m_context.link->Close();
}

// Clearing the announced flag lets the connection timer announce the state once more.
bool CConnection::MarkDisconnected() {
  const bool wasConnected = m_connected;
  m_connected = false;
  m_announced = false;
  m_standalone = false;
  m_localControlRestore = 0;
  return wasConnected;
}

// Changes and traces the flag only; telling the listeners is left to the caller, as Connect does
// with AM_CONNECTION.
void CConnection::SetConnected(bool connected) {
  TracePrintf("RemoteSynth: SetConnected(%s)\n", connected ? "TRUE" : "FALSE");
  m_connected = connected;
}

}  // namespace N58237
