// A whole ReceiveAll of the model root on the loopback ports against the simulated TESKA, its
// pauses on the virtual clock, beside the time the same bytes take on the wire at 31,250 baud
// (the counter wire_ms). The goal is a run well under 1 % of the wire time: a sync with the
// instrument is bound by the wire and the protocol's pauses, not by the editor.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "link/root/RemoteSynthImpl.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/SimulatedTeska.h"
#include "tests/support/VirtualClock.h"

namespace {

using namespace N58237;

MIDIPortList OneUsbPort() {
  const std::vector<uint8_t> id = MIDIPortIdFromIndex(0);
  return {MIDIPortDesc(kMIDIPortKindWinMM, "USB-MIDI", id.data(), id.size())};
}

class OwnedIn : public IMIDIIn, public IMIDIInCallback {
 public:
  explicit OwnedIn(CLoopbackMIDIIn* real) : m_real(real) {}
  ~OwnedIn() override { close(); }
  void enumPorts(MIDIPortList& ports) override { ports = OneUsbPort(); }
  bool open(const MIDIPortDesc*, IMIDIInCallback* callback, int count, int size) override {
    m_callback = callback;
    m_open = m_real->open(&CLoopbackMIDIIn::DefaultPorts()[0], this, count, size);
    return m_open;
  }
  void close() override {
    if (m_open) m_real->close();
    m_open = false;
  }
  bool isOpen() override { return m_open; }
  void OnMIDIShort(IMIDIIn*, uint64_t t, const uint8_t* b, int n) override { m_callback->OnMIDIShort(this, t, b, n); }
  void OnMIDILong(IMIDIIn*, uint64_t t, const uint8_t* b, int n) override { m_callback->OnMIDILong(this, t, b, n); }
  void OnMIAddBuffer(IMIDIIn*, uintptr_t h, void* header) override { m_callback->OnMIAddBuffer(this, h, header); }

 private:
  CLoopbackMIDIIn* m_real;
  IMIDIInCallback* m_callback = nullptr;
  bool m_open = false;
};

class OwnedOut : public IMIDIOut {
 public:
  explicit OwnedOut(CLoopbackMIDIOut* real) : m_real(real) {}
  void enumPorts(MIDIPortList& ports) override { ports = OneUsbPort(); }
  bool open(const MIDIPortDesc*, int count, int size) override {
    m_open = m_real->open(&CLoopbackMIDIIn::DefaultPorts()[0], count, size);
    return m_open;
  }
  void close() override { m_open = false; }
  bool isOpen() override { return m_open; }
  bool sendShort(const uint8_t* b, int n) override { return m_real->sendShort(b, n); }
  bool sendSysEx(const uint8_t* b, int n, uint32_t t) override { return m_real->sendSysEx(b, n, t); }

 private:
  CLoopbackMIDIOut* m_real;
  bool m_open = false;
};

void Sync_receive_all(benchmark::State& state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "teska-sync-bench";
  std::filesystem::create_directories(folder);
  setenv("TESKA_PREFS_DIR", folder.c_str(), 1);
  {
    ScopedVirtualClock clock;
    CLoopbackMIDIPair pair;
    CSimulatedTeska teska{&pair.out, &pair.in};
    teska.Global()[17334] = teska.Channel();
    for (int s = 0; s < 128; ++s) teska.SetSongExists(s, true);
    CManualDispatch dispatch;
    CFakeProgressUI ui;
    ui.SetOnModalIdle([&](CFakeProgressUI&) {
      clock.Advance(1);
      dispatch.Pump();
    });
    RemoteSynthEnvironment env;
    env.dispatcher = &dispatch;
    env.progressUI = &ui;
    env.createInput = [&] { return static_cast<IMIDIIn*>(new OwnedIn(&pair.in)); };
    env.createOutput = [&] { return static_cast<IMIDIOut*>(new OwnedOut(&pair.out)); };
    std::unique_ptr<CRemoteSynthImpl> root(CreateRemoteSynth(nullptr, env));
    root->GetRemoteMIDI()->ConnectAutoSearch(root.get(), true);
    root->SetConnected(true);
    for (auto _ : state) {
      int position = 0;
      if (RemoteFailed(root->ReceiveAll("Synchronizing...", &position, false))) {
        state.SkipWithError("the receive failed");
        break;
      }
    }
    root->GetRemoteMIDI()->Close();
  }
  // Everything received, 7-bit packed (8 bytes for 7), ten bits a byte at 31,250 baud.
  const double packed = double(SynthMemoryImage::kSize) * 8.0 / 7.0;
  state.counters["wire_ms"] = packed * 10.0 / 31250.0 * 1000.0;
  unsetenv("TESKA_PREFS_DIR");
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(Sync_receive_all)->Name("Sync/receive_all")->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
