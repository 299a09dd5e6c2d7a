// Feeds arbitrary input to the SysEx receiver: the first byte picks the mode, the channel and
// whether the rest also goes in as short messages; the second the input buffer size; the rest is
// the byte stream from the instrument.
#include <cstddef>
#include <cstdint>

#include "link/SysExReceiver.h"
#include "tests/support/RecordingCallback.h"

using namespace N58237;

namespace {
class NoDevice : public IMIDIIn {
 public:
  void enumPorts(MIDIPortList&) override {}
  bool open(const MIDIPortDesc*, IMIDIInCallback*, int, int) override { return true; }
  void close() override {}
  bool isOpen() override { return true; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static NoDevice input;
  static RecordingCallback callback;
  static TransferSession session(new ProgressWithUI(nullptr, nullptr, false));
  static LinkState state;
  static CSysExReceiver receiver(&state, &session, nullptr, nullptr);
  static bool once = [] {
    receiver.SetCallback(&callback);
    receiver.SetInput(&input);
    return true;
  }();
  (void)once;
  callback.Clear();
  receiver.Assembler().Reset();
  state.mode = data[0] % 10;
  state.globalChannel = (data[0] >> 4) & 0x0F;
  state.sequencerRunning = data[0] & 0x40;
  state.pcmInfo.step = (data[0] & 0x80) ? 20 : 21;
  state.pcmInfo.count = 300;
  const size_t buffer = 1 + data[1] * 8;
  const uint8_t* stream = data + 2;
  const size_t length = size - 2;
  for (size_t i = 0; i < length; i += buffer)
    receiver.OnMIDILong(&input, 0, stream + i, static_cast<int>(length - i < buffer ? length - i : buffer));
  if (data[0] & 1) {
    for (size_t i = 0; i + 3 <= length; i += 3) receiver.OnMIDIShort(&input, 0, stream + i, 3);
  }
  return 0;
}
