// The link's receive path and its parameter-change send path. Link*Bank/receive_* feed a whole
// dump (as the instrument sends it) in 2,048-byte input buffers through the receiver: reassembly,
// recognition, 7-bit decoding and the copy into the model's buffer; MB/s count the bytes of the
// message. Link*Bank/baseline_unpack7bit decode the same message's packed payload with a bare
// 7-bit decoder, the figure receive is held to; Link*BankCopy/memcpy copy as many bytes.
// LinkParamChange/send runs SendParamChange of a connected engine until the message is handed to
// the output device; "to_port_us" is the mean time from the call to that hand-over.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <vector>

#include "link/RemoteMIDIImpl.h"
#include "link/SysExReceiver.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/RecordingCallback.h"

namespace {

using namespace N58237;
using Clock = std::chrono::steady_clock;

std::vector<uint8_t> Payload(size_t n) {
  std::vector<uint8_t> v(n);
  uint32_t x = 12345;
  for (auto& b : v) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(x >> 16);
  }
  return v;
}

class NoInput : public IMIDIIn {
 public:
  void enumPorts(MIDIPortList&) override {}
  bool open(const MIDIPortDesc*, IMIDIInCallback*, int, int) override { return true; }
  void close() override {}
  bool isOpen() override { return true; }
};

void Receive(benchmark::State& state, const std::vector<uint8_t>& message) {
  CManualDispatch dispatch;
  CFakeProgressUI ui;
  TransferSession session(new ProgressWithUI(&dispatch, &ui, false));
  LinkState link;
  RecordingCallback callback;
  NoInput input;
  CSysExReceiver receiver(&link, &session, nullptr, nullptr);
  receiver.SetCallback(&callback);
  receiver.SetInput(&input);
  receiver.Assembler().Reserve(kRawReserve, kDecodedReserve);
  for (auto _ : state) {
    for (size_t i = 0; i < message.size(); i += 2048)
      receiver.OnMIDILong(&input, 0, message.data() + i, static_cast<int>(std::min<size_t>(2048, message.size() - i)));
    benchmark::DoNotOptimize(callback.LastPayload().size());
    callback.Clear();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.size()));
}

const std::vector<uint8_t>& KitBank() {
  static const std::vector<uint8_t> payload = Payload(kDrumKitBank0Bytes);
  static const std::vector<uint8_t> m =
      MakeObjectDump(0, DK_DRUMKIT_BANK, 0x00, 0, 0, 0, payload.data(), payload.size());
  return m;
}

const std::vector<uint8_t>& ProgramBank() {
  static const std::vector<uint8_t> payload = Payload(kProgramBankBytes);
  static const std::vector<uint8_t> m = MakeObjectDump(0, DK_PROGRAM_BANK, 1, 0, 0, 0, payload.data(), payload.size());
  return m;
}

void Copy(benchmark::State& state, const std::vector<uint8_t>& message) {
  std::vector<uint8_t> out(message.size());
  for (auto _ : state) {
    std::memcpy(out.data(), message.data(), message.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.size()));
}

// The bare 7-bit decoder: the packed payload of the same message (after its header, before its F7)
// decoded group by group into a buffer made beforehand, with nothing else of the receive path.
void Unpack(benchmark::State& state, const std::vector<uint8_t>& message, size_t payloadSize) {
  const size_t packed = PackedSize(payloadSize);
  const uint8_t* in = message.data() + message.size() - 1 - packed;
  std::vector<uint8_t> out(payloadSize + 7);
  for (auto _ : state) {
    uint8_t* o = out.data();
    for (size_t g = 0; g < packed; g += 8) {
      const uint8_t top = in[g];
      const size_t k = std::min<size_t>(7, packed - g - 1);
      for (size_t i = 0; i < k; ++i) *o++ = static_cast<uint8_t>(in[g + 1 + i] | (((top >> i) & 1) << 7));
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.size()));
}

void receive_kit_bank_918395(benchmark::State& state) { Receive(state, KitBank()); }
void baseline_unpack_kit_bank(benchmark::State& state) { Unpack(state, KitBank(), kDrumKitBank0Bytes); }
void baseline_unpack_program_bank(benchmark::State& state) { Unpack(state, ProgramBank(), kProgramBankBytes); }
void baseline_memcpy_kit_bank(benchmark::State& state) { Copy(state, KitBank()); }
void receive_program_bank_275616(benchmark::State& state) { Receive(state, ProgramBank()); }
void baseline_memcpy_program_bank(benchmark::State& state) { Copy(state, ProgramBank()); }

// Devices of an instrument that answers the device inquiry and the mode request at once and
// otherwise takes every message.
class AnsweringInput : public IMIDIIn {
 public:
  void enumPorts(MIDIPortList& ports) override { ports = {Port()}; }
  bool open(const MIDIPortDesc*, IMIDIInCallback* callback, int, int) override {
    s_callback = callback;
    s_device = this;
    return true;
  }
  void close() override { s_callback = nullptr; }
  bool isOpen() override { return s_callback != nullptr; }
  static MIDIPortDesc Port() {
    const std::vector<uint8_t> id = MIDIPortIdFromIndex(0);
    return MIDIPortDesc(kMIDIPortKindWinMM, "Bench", id.data(), id.size());
  }
  static inline std::atomic<IMIDIInCallback*> s_callback{nullptr};
  static inline IMIDIIn* s_device = nullptr;
};

class AnsweringOutput : public IMIDIOut {
 public:
  void enumPorts(MIDIPortList& ports) override { ports = {AnsweringInput::Port()}; }
  bool open(const MIDIPortDesc*, int, int) override { return m_open = true; }
  void close() override { m_open = false; }
  bool isOpen() override { return m_open; }
  bool sendShort(const uint8_t*, int) override { return true; }
  bool sendSysEx(const uint8_t* bytes, int length, uint32_t) override {
    s_handedAt.store(Clock::now().time_since_epoch().count());
    IMIDIInCallback* cb = AnsweringInput::s_callback.load();
    if (!cb || length < 6) return true;
    if (bytes[1] == 0x7E && bytes[3] == 0x06) {
      const uint8_t reply[15] = {0xF0, 0x7E, 0x00, 0x06, 0x02, 0x42, 0x15, 0x01, 0, 0, 1, 0, 0, 0, 0xF7};
      cb->OnMIDILong(AnsweringInput::s_device, 0, reply, 15);
    } else if (bytes[6] == SXF_MODE_REQUEST) {
      const uint8_t reply[13] = {0xF0, 0x42, 0x30, 0x00, 0x01, 0x15, 0x42, 0x02, 0, 0, 0, 0, 0xF7};
      cb->OnMIDILong(AnsweringInput::s_device, 0, reply, 13);
    }
    return true;
  }
  static inline std::atomic<Clock::rep> s_handedAt{0};

 private:
  bool m_open = false;
};

void param_change(benchmark::State& state) {
  CManualDispatch dispatch;
  CFakeProgressUI ui;
  ui.SetFailOpen(true);
  RecordingCallback callback;
  RemoteMIDIEnvironment env;
  env.dispatcher = &dispatch;
  env.progressUI = &ui;
  env.createInput = [] { return new AnsweringInput; };
  env.createOutput = [] { return new AnsweringOutput; };
  CRemoteMIDIImpl engine(env);
  if (!engine.ConnectAutoSearch(&callback, true)) {
    state.SkipWithError("connect failed");
    return;
  }
  double toPort = 0;
  int value = 0;
  for (auto _ : state) {
    const Clock::rep start = Clock::now().time_since_epoch().count();
    if (RemoteFailed(engine.SendParamChange(0x01, 0x0102, ++value & 0x7F))) state.SkipWithError("send failed");
    toPort += double(AnsweringOutput::s_handedAt.load() - start);
  }
  engine.Close();
  state.counters["to_port_us"] =
      toPort / double(state.iterations()) * double(Clock::period::num) / double(Clock::period::den) * 1e6;
}

}  // namespace

BENCHMARK(receive_kit_bank_918395)->Name("LinkKitBank/receive_918395");
BENCHMARK(baseline_unpack_kit_bank)->Name("LinkKitBank/baseline_unpack7bit");
BENCHMARK(baseline_memcpy_kit_bank)->Name("LinkKitBankCopy/memcpy");
BENCHMARK(receive_program_bank_275616)->Name("LinkProgramBank/receive_275616");
BENCHMARK(baseline_unpack_program_bank)->Name("LinkProgramBank/baseline_unpack7bit");
BENCHMARK(baseline_memcpy_program_bank)->Name("LinkProgramBankCopy/memcpy");
BENCHMARK(param_change)->Name("LinkParamChange/send");

BENCHMARK_MAIN();
