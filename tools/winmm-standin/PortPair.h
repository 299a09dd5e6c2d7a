#pragma once
// One output and one input port of the stand-in, as a USB-MIDI interface offers them, with what
// is at the far end of its cables: the simulated TESKA, nothing, or a cable back to the input.
// What the output plays reaches the instrument on the output's driver thread; the instrument's
// answers reach the input device open at that moment (and are lost when none is open and
// started, as on a real cable).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/MIDIPort.h"
#include "tools/winmm-standin/SilenceFault.h"
#include "tools/winmm-standin/StandInConfig.h"

class CLoopbackMIDIIn;
class CLoopbackMIDIOut;
class CSimulatedTeska;

namespace winmm_standin {

class CInDevice;

class CPortPair : private IMIDIInCallback {
 public:
  CPortPair(const PortPair& port, const Config& config);
  ~CPortPair() override;
  CPortPair(const CPortPair&) = delete;
  CPortPair& operator=(const CPortPair&) = delete;

  const std::string& Name() const { return m_name; }
  // Whether the simulated instrument answers on this pair (it reports the maker's driver ids).
  bool IsInstrument() const { return m_sim != nullptr; }
  // Loads the instrument's memory from a file (MemoryFile.h); before any device opens. False with
  // the reason when there is no instrument or the file is refused (the memory is then unchanged).
  bool LoadMemory(const std::string& path, std::string* why);

  // One client at a time on each side, as USB-MIDI drivers allow.
  bool ClaimOut();
  void ReleaseOut();
  bool ClaimIn();
  void ReleaseIn();
  // The input device that hears the instrument (null: nobody listens).
  void AttachIn(std::shared_ptr<CInDevice> in);

  // A message (or a part of a SysEx message) the editor sent.
  void FromEditor(bool isLong, const uint8_t* bytes, size_t length);
  // Where each short message the instrument hears is named (set before the ports are used).
  void SetShortLog(std::function<void(const std::string&)> log) { m_shortLog = std::move(log); }

  // What a test asks of the instrument (false or empty without one): its whole memory in the
  // editor's image layout (MemoryFile.h), a message it sends of its own (a change on its panel),
  // its mode, the last value a parameter change gave a key ("param SS PPPP", as the simulator
  // names them), and the short messages it heard (status, data 1, data 2 in bits 0-23; the last
  // kShortKept).
  static constexpr size_t kShortKept = 4096;
  bool ReadMemory(uint8_t* out, size_t size);
  bool SendFromInstrument(const uint8_t* bytes, size_t length);
  int Mode();
  bool Param(const std::string& key, int32_t* value);
  // The parameter changes the instrument took, one line per part: "<count> <part>".
  std::string ParamCounts();
  std::vector<uint32_t> ShortMessages();

  // The bytes that crossed the cables since the pair was made, each way.
  uint64_t BytesFromEditor() const { return m_fromEditor.load(); }
  uint64_t BytesToEditor() const { return m_toEditor.load(); }

 private:
  void OnMIDIShort(IMIDIIn*, uint64_t, const uint8_t* bytes, int length) override;
  void OnMIDILong(IMIDIIn*, uint64_t, const uint8_t* bytes, int length) override;
  void OnMIAddBuffer(IMIDIIn*, uintptr_t inputHandle, void* header) override;
  void ToEditor(bool isLong, const uint8_t* bytes, size_t length);

  std::string m_name;
  bool m_loopback = false;
  std::function<void(const std::string&)> m_shortLog;
  std::atomic<uint64_t> m_fromEditor{0};
  std::atomic<uint64_t> m_toEditor{0};
  std::mutex m_lock;
  bool m_outClaimed = false;
  bool m_inClaimed = false;
  std::shared_ptr<CInDevice> m_in;
  CSilenceFault m_silence;  // guarded by m_lock
  std::mutex m_feedLock;    // one message at a time into the instrument
  std::mutex m_shortLock;
  std::vector<uint32_t> m_heard;  // the short messages the instrument heard, oldest first
  std::unique_ptr<CLoopbackMIDIIn> m_simIn;
  std::unique_ptr<CLoopbackMIDIOut> m_simOut;
  std::unique_ptr<CSimulatedTeska> m_sim;
};

}  // namespace winmm_standin
