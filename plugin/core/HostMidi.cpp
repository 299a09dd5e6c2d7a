/*
 * Carries short MIDI messages over three FIFOs, which later calls drain to the synth or into host
 * records. Host events go through HandleHostEvent, which keeps bank selects in sixteen atomic
 * slots and lets a following program change use them to select a sound; editor events go straight
 * to PassOn. In MODE_MULTI a slot belongs to the track of the same index, while in the other modes
 * slot 0 serves the global channel. Entering a play mode or MODE_MULTI clears the slots it uses,
 * so earlier selects no longer count.
 */
#include "plugin/core/HostMidi.h"

#include "link/interfaces/SynthMode.h"
#include "platform/MIDIPort.h"
#include "platform/Trace.h"

namespace N58237 {

namespace {
constexpr int kProgramBanks = 17;  // banks 0-16 of the program list
constexpr int kCombiBanks = 4;

uint8_t Msb(uint16_t entry) { return static_cast<uint8_t>(entry >> 8); }
uint8_t Lsb(uint16_t entry) { return static_cast<uint8_t>(entry & 0xFF); }
}  // namespace

// The result is not limited to the program list: MSB 0x79 with LSB 10 gives 16, the last bank, but
// LSB 11 gives 17, so callers check the range. MSB 0x78 ignores the LSB. In map mode 1, (63, 3)
// gives 3 and (0, 3) gives -1.
int ProgramBankFromSelect(int msb, int lsb, int bankMapMode) {
  if (msb == 0x78) return 16;
  if (msb == 0x79) return lsb + 6;
  if (msb == (bankMapMode == 1 ? 63 : 0) && lsb <= 5) return lsb;
  return -1;
}

CHostMidiRouter::CHostMidiRouter() {
  // Zeroed slots would read as a complete select of MSB 0, LSB 0; 0xFF marks a half that has not
  // arrived.
  for (auto& entry : m_bankSelect) entry.store(kNoSelect);
}

void CHostMidiRouter::QueueHostEvents(const VstEvents* events) {
  if (!events || m_bypass.load()) return;
  for (int32_t i = 0; i < events->numEvents; ++i) {
    const VstEvent* e = events->events[i];
    // The type is checked before the cast because only MIDI events have the VstMidiEvent layout.
    if (!e || e->type != kVstMidiType) continue;
    const auto* m = reinterpret_cast<const VstMidiEvent*>(e);
    m_hostToSynth.Push(static_cast<uint8_t>(m->midiData[0]), static_cast<uint8_t>(m->midiData[1]),
                       static_cast<uint8_t>(m->midiData[2]), m->deltaFrames);
  }
}

bool CHostMidiRouter::PushFromEditor(uint8_t status, uint8_t data1, uint8_t data2) {
  if (m_bypass.load()) return false;
  return m_editorToSynth.Push(status, data1, data2, 0);
}

void CHostMidiRouter::PassOn(IRemoteSynth* synth, const MidiFifoEvent& e, int channel, uint64_t timeUs, int origin) {
  // System messages carry no channel and keep their status. A channel message takes the chosen
  // one: 0x93 with channel 5 is sent as 0x95, while the display receives the original 0x93.
  const uint8_t status = e.status >= 0xF0 ? e.status : static_cast<uint8_t>((e.status & 0xF0) | (channel & 0x0F));
  const int length = MIDIShortMsgLength(status);
  if (length <= 0) return;  // not a complete short message: never sent with length 0
  const uint8_t message[3] = {status, e.data1, e.data2};
  synth->SendMIDI(timeUs, message, length, origin);
  if (IMidiDisplay* display = m_display.load()) display->PushMidiEvent(e.status, e.data1, e.data2);
}

void CHostMidiRouter::StoreSelect(int entry, int controller, uint8_t value) {
  std::atomic<uint16_t>& slot = m_bankSelect[entry & 15];
  uint16_t old = slot.load();
  uint16_t next;
  // Each controller replaces one half: from 0xFFFF, MSB 63 gives 0x3FFF, then LSB 2 gives 0x3F02.
  // A failed exchange reloads old and rebuilds the value, so a reset by another thread in between
  // is not undone with a stale half.
  do {
    next = controller == 0 ? static_cast<uint16_t>((value << 8) | Lsb(old))
                           : static_cast<uint16_t>((Msb(old) << 8) | value);
  } while (!slot.compare_exchange_weak(old, next));
}

void CHostMidiRouter::SelectGlobalProgram(IRemoteSynth* synth, int mode, uint8_t program) {
  SoundDesignation current{0, 0};
  synth->GetCurrentSound(&current, 1);
  int bank = current.bank;
  const uint16_t entry = m_bankSelect[0].load();
  // With either half still missing, the program is taken from the current bank.
  if (Msb(entry) != 0xFF && Lsb(entry) != 0xFF) {
    int wanted = 0;
    int listSize = 0;
    if (mode == MODE_COMBIPLAY || mode == MODE_COMBIEDIT) {
      // The MSB plays no part for combis. LSBs from 8 up move down by one, but with four banks
      // only 0-3 pass the check below.
      wanted = Lsb(entry) < 8 ? Lsb(entry) : Lsb(entry) - 1;
      listSize = kCombiBanks;
    } else if (mode == MODE_PROGPLAY || mode == MODE_PROGEDIT) {
      wanted = ProgramBankFromSelect(Msb(entry), Lsb(entry), synth->GetBankMapMode());
      // A select that names no bank means bank 0 here; in MODE_MULTI it leads to setting the
      // program number alone.
      if (wanted < 0) wanted = 0;
      listSize = kProgramBanks;
    }
    // A bank the mode's list lacks would select a sound that does not exist: keep the current one.
    if (listSize == 0) {
      // Modes without a list get here with wanted still 0.
      bank = wanted;
    } else if (wanted >= 0 && wanted < listSize && synth->IsValidBank(mode, wanted)) {
      bank = wanted;
    }
  }
  TracePrintf("MidiProcFromMaster: ProgramChange from Host.(%d:%d)\n", bank, program);
  SoundDesignation wanted{static_cast<uint8_t>(bank), program};
  SoundDesignation out{0, 0};
  synth->PutCurSound(&out, &wanted);
}

CHostMidiRouter::Step CHostMidiRouter::HandleHostEvent(IRemoteSynth* synth, const MidiFifoEvent& e, int channelOverride,
                                                       uint64_t timeUs) {
  const int channel = channelOverride >= 0 ? channelOverride : (e.status & 0x0F);
  const int mode = synth->GetMode();
  switch (e.status & 0xF0) {
    case 0x80:
    case 0x90:
    case 0xA0:
    case 0xD0:
    case 0xE0:
      PassOn(synth, e, channel, timeUs, kOriginHost);
      return Step::kNext;
    case 0xB0:
      if (mode == MODE_MULTI) {
        if (e.data1 == 0 || e.data1 == 32) {
          // Several tracks can listen on one channel, so each of them stores the select; the
          // controller is still passed on to the instrument.
          for (int track = 0; track < kEntries; ++track) {
            if (synth->GetTrackChannel(MODE_MULTI, track) == channel) StoreSelect(track, e.data1, e.data2);
          }
        }
      } else if (channel == synth->GetGlobalChannel() && (e.data1 == 0 || e.data1 == 32)) {
        // The controller is kept for the next program change and not sent to the instrument.
        StoreSelect(0, e.data1, e.data2);
        return Step::kEnd;
      }
      PassOn(synth, e, channel, timeUs, kOriginHost);
      return Step::kNext;
    case 0xC0:
      if (mode == MODE_MULTI) {
        for (int track = 0; track < kEntries; ++track) {
          if (synth->GetTrackChannel(MODE_MULTI, track) != channel) continue;
          const uint16_t entry = m_bankSelect[track].load();
          int bank = -1;
          if (Msb(entry) != 0xFF && Lsb(entry) != 0xFF) {
            bank = ProgramBankFromSelect(Msb(entry), Lsb(entry), synth->GetBankMapMode());
          }
          // Covers an incomplete select (-1), an unknown one and a bank past the list, such as 17.
          if (bank < 0 || bank >= kProgramBanks) {
            synth->SetTrackProgramNumber(MODE_MULTI, track, e.data1);
          } else {
            synth->SetTrackProgram(MODE_MULTI, track, SoundDesignation{static_cast<uint8_t>(bank), e.data1});
          }
        }
      } else if (channel == synth->GetGlobalChannel()) {
        SelectGlobalProgram(synth, mode, e.data1);
        return Step::kEnd;
      }
      PassOn(synth, e, channel, timeUs, kOriginHost);
      return Step::kNext;
    default:  // 0xF0-0xFF
      // Song position and transport messages are not for the instrument; they close the block's
      // handling (later events wait for the next block).
      if (e.status == 0xF2 || e.status == 0xFA || e.status == 0xFB || e.status == 0xFC) return Step::kEnd;
      PassOn(synth, e, channel, timeUs, kOriginHost);
      return Step::kNext;
  }
}

void CHostMidiRouter::FromMaster(CMidiFifo& fifo, int channelOverride, uint64_t blockStartUs, double sampleRate,
                                 int32_t blockSize) {
  IRemoteSynth* synth = m_synth.load();
  if (!synth) return;
  const float usPerSample = sampleRate > 0 ? static_cast<float>(1000000.0 / sampleRate) : 0.0f;
  // The count is taken once, so events queued during the loop wait for the next call and the loop
  // stays bounded.
  int n = fifo.Count();
  MidiFifoEvent e{};
  while (n-- > 0 && fifo.Pop(&e)) {
    // The offset is held inside the block: at 44100 Hz a delta of 100 is about 2267 us, but in a
    // block of 64 it becomes 63, about 1428 us. Without a sample rate, events are timed at the
    // block start.
    int32_t delta = e.deltaFrames < 0 ? 0 : e.deltaFrames;
    if (blockSize > 0 && delta >= blockSize) delta = blockSize - 1;
    const uint64_t timeUs = blockStartUs + static_cast<uint64_t>(static_cast<float>(delta) * usPerSample);
    if (HandleHostEvent(synth, e, channelOverride, timeUs) == Step::kEnd) return;
  }
}

void CHostMidiRouter::FromEditor(CMidiFifo& fifo, int channelOverride, uint64_t nowUs) {
  IRemoteSynth* synth = m_synth.load();
  int n = fifo.Count();
  MidiFifoEvent e{};
  while (n-- > 0 && fifo.Pop(&e)) {
    // Without a synth the editor's messages are popped and dropped, whereas FromMaster leaves its
    // queue untouched.
    if (!synth) continue;
    const int channel = channelOverride >= 0 ? channelOverride : (e.status & 0x0F);
    PassOn(synth, e, channel, nowUs, kOriginEditor);
  }
}

void CHostMidiRouter::OnRealtimeMIDI(const uint8_t* bytes, int length) {
  if (!bytes || length <= 0 || m_bypass.load()) return;
  uint8_t m[3] = {0, 0, 0};
  for (int i = 0; i < length && i < 3; ++i) m[i] = bytes[i];
  // System messages skip the host queue but still reach the display.
  if (m[0] < 0xF0 && m_plugInMIDIOut.load()) m_synthToHost.Push(m[0], m[1], m[2], 0);
  if (IMidiDisplay* display = m_display.load()) display->PushMidiEvent(m[0], m[1], m[2]);
}

int CHostMidiRouter::DrainToHost(std::vector<VstMidiEvent>& out) {
  out.clear();
  int n = m_synthToHost.Count();
  if (n < 1) return 0;
  out.reserve(static_cast<size_t>(n));
  MidiFifoEvent e{};
  while (n-- > 0 && m_synthToHost.Pop(&e)) {
    if (e.status >= 0xF0) continue;
    VstMidiEvent r{};
    r.type = kVstMidiType;
    r.byteSize = static_cast<int32_t>(sizeof(VstMidiEvent));
    r.flags = kVstMidiEventIsRealtime;
    r.midiData[0] = static_cast<char>(e.status);
    r.midiData[1] = static_cast<char>(e.data1);
    r.midiData[2] = static_cast<char>(e.data2);
    out.push_back(r);
  }
  return static_cast<int>(out.size());
}

void CHostMidiRouter::OnModeChanged(int mode) {
  // Only slot 0 is used outside MODE_MULTI; switching to an edit mode keeps a stored select.
  if (mode == MODE_COMBIPLAY || mode == MODE_PROGPLAY) {
    m_bankSelect[0].store(kNoSelect);
  } else if (mode == MODE_MULTI) {
    for (auto& entry : m_bankSelect) entry.store(kNoSelect);
  }
}

}  // namespace N58237
