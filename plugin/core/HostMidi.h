#pragma once
// The MIDI paths of the plug-in between the host, the editor and the instrument: host events are
// queued by the audio thread and sent with their time stamps; the editor's messages are sent by
// the plug-in's MIDI thread; the instrument's messages are queued for the host. Program changes
// and bank selects from the host select sounds in the model. Everything sent is also shown on
// the editor's keyboard through the display target.
#include <atomic>
#include <cstdint>
#include <vector>

#include "link/interfaces/RemoteSynth.h"
#include "platform/vst/VstAbi.h"
#include "plugin/core/MidiFifo.h"

namespace N58237 {

// Where every message that travels is shown (the editor's keyboard). Any thread.
class IMidiDisplay {
 public:
  virtual ~IMidiDisplay() = default;
  // False when the event could not be kept.
  virtual bool PushMidiEvent(uint8_t status, uint8_t data1, uint8_t data2) = 0;
};

// The bank a bank select (MSB, LSB) names for a program change; -1 when it names none.
int ProgramBankFromSelect(int msb, int lsb, int bankMapMode);

class CHostMidiRouter {
 public:
  static constexpr int kEntries = 16;
  static constexpr uint16_t kNoSelect = 0xFFFF;  // {MSB 0xFF, LSB 0xFF}
  static constexpr int kOriginHost = 6;
  static constexpr int kOriginEditor = 4;

  CHostMidiRouter();

  void SetSynth(IRemoteSynth* synth) { m_synth.store(synth); }
  void SetDisplay(IMidiDisplay* display) { m_display.store(display); }
  void SetBypass(bool on) { m_bypass.store(on); }
  bool IsBypassed() const { return m_bypass.load(); }
  void SetPlugInMIDIOut(bool on) { m_plugInMIDIOut.store(on); }

  CMidiFifo& HostToSynth() { return m_hostToSynth; }
  CMidiFifo& EditorToSynth() { return m_editorToSynth; }
  CMidiFifo& SynthToHost() { return m_synthToHost; }

  // processEvents: queues the MIDI events of a host block (audio thread).
  void QueueHostEvents(const VstEvents* events);
  // The editor's keyboard and controllers; true when queued (the caller then wakes its thread).
  bool PushFromEditor(uint8_t status, uint8_t data1, uint8_t data2);

  // Sends what the host queued, timed from the block start; stops early at a transport message
  // or a bank select / program change the model consumes. blockSize <= 0 leaves late deltas as
  // they are.
  void FromMaster(CMidiFifo& fifo, int channelOverride, uint64_t blockStartUs, double sampleRate, int32_t blockSize);
  // Sends the editor's messages now (plug-in MIDI thread).
  void FromEditor(CMidiFifo& fifo, int channelOverride, uint64_t nowUs);
  // A short message from the instrument (its receiving thread).
  void OnRealtimeMIDI(const uint8_t* bytes, int length);
  // Pops the instrument's messages queued for the host into real-time host records (system
  // messages are dropped); the number of records.
  int DrainToHost(std::vector<VstMidiEvent>& out);

  void OnModeChanged(int mode);
  uint16_t BankSelect(int entry) const { return m_bankSelect[entry & 15].load(); }

 private:
  enum class Step { kNext, kEnd };
  Step HandleHostEvent(IRemoteSynth* synth, const MidiFifoEvent& e, int channelOverride, uint64_t timeUs);
  void PassOn(IRemoteSynth* synth, const MidiFifoEvent& e, int channel, uint64_t timeUs, int origin);
  void StoreSelect(int entry, int controller, uint8_t value);
  void SelectGlobalProgram(IRemoteSynth* synth, int mode, uint8_t program);

  std::atomic<IRemoteSynth*> m_synth{nullptr};
  std::atomic<IMidiDisplay*> m_display{nullptr};
  std::atomic<bool> m_bypass{false};
  std::atomic<bool> m_plugInMIDIOut{false};
  std::atomic<uint16_t> m_bankSelect[kEntries];
  CMidiFifo m_hostToSynth;
  CMidiFifo m_editorToSynth;
  CMidiFifo m_synthToHost;
};

}  // namespace N58237
