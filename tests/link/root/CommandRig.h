#pragma once
// The model root on the real link engine over the loopback ports, connected to the simulated
// TESKA, for the command tests: what a command sends is what the instrument hears, byte for byte.
// The trace is captured so that tests can read what the root wrote to it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "link/interfaces/RemoteMIDI.h"
#include "link/root/RemoteSynthImpl.h"
#include "platform/Trace.h"
#include "tests/support/FreshPools.h"
#include "tests/support/RootRig.h"

namespace N58237 {

// A copy of `size` bytes at `data`, for comparing record contents.
inline std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) { return {data, data + size}; }

inline std::string& CapturedTrace() {
  static std::string text;
  return text;
}

class CommandRig : public FreshPools, protected RootRig<> {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    ASSERT_TRUE(BuildRoot());
    link = root->GetRemoteMIDI();
    ASSERT_TRUE(OpenLink());
    teska.ClearTranscript();
    ui.ClearUpdates();
    CapturedTrace().clear();
    m_traceLevel = TraceLevel;
    TraceLevel = 2;
    TraceSetSinkForTest([](const char* text) { CapturedTrace() += text; });
  }
  void TearDown() override {
    TraceSetSinkForTest(nullptr);
    TraceLevel = m_traceLevel;
    if (link != nullptr) link->Close();
    EndRoot();
    FreshPools::TearDown();
  }

  SynthMemoryImage& Image() { return *root->GetMemoryImage(); }
  bool Run(int code, int a = 0, int b = 0, int c = 0, int flags = 0, int* out = nullptr) {
    const bool ok = root->ExecuteCommand(code, a, b, c, flags, out);
    dispatch.Pump();
    return ok;
  }
  // The SysEx function byte (after F0 42 3g 00 01 15) of every message the instrument received.
  std::vector<int> Functions() {
    std::vector<int> functions;
    for (const CSimulatedTeska::Entry& entry : teska.Transcript()) {
      if (entry.isLong && entry.bytes.size() > 6) functions.push_back(entry.bytes[6]);
    }
    return functions;
  }
  // The progress texts shown: caption, a line break and the label.
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (const CFakeProgressUI::Update& update : ui.Updates()) captions.push_back(update.text);
    return captions;
  }

  IRemoteMIDI* link = nullptr;

 private:
  int m_traceLevel = 0;
};

}  // namespace N58237
