// The engine on the system's own WinMM devices: enumeration works, and a search over whatever
// ports there are ends without a connection when no instrument answers.
#include <gtest/gtest.h>

#include "link/RemoteMIDIImpl.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/RecordingCallback.h"

namespace N58237 {
namespace {

TEST(RemoteMIDIWinMM, EnumeratesAndFindsNoInstrument) {
  CManualDispatch dispatch;
  CFakeProgressUI ui;
  ui.SetOnModalIdle([&](CFakeProgressUI&) { dispatch.Pump(); });
  RemoteMIDIEnvironment env;
  env.dispatcher = &dispatch;
  env.progressUI = &ui;
  CRemoteMIDIImpl engine(env);
  engine.RefreshPortLists();
  for (const MIDIPortDesc& p : *engine.GetInputPortList()) EXPECT_EQ(p.kind, kMIDIPortKindWinMM);
  for (const MIDIPortDesc& p : *engine.GetOutputPortList()) EXPECT_EQ(p.kind, kMIDIPortKindWinMM);
  RecordingCallback callback;
  EXPECT_FALSE(engine.ConnectAutoSearch(&callback, true));
  MIDIPortDesc out, in;
  EXPECT_FALSE(engine.GetPortInfo(&out, &in, nullptr, nullptr));
  EXPECT_EQ(out.kind, 0);
  EXPECT_EQ(in.kind, 0);
  EXPECT_EQ(engine.GetOutputDevice(), 0);
}

}  // namespace
}  // namespace N58237
