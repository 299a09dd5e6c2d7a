// Structure-aware fuzzing of the SysEx receiver. Most inputs describe one dump message: the first
// nine bytes choose the kind (0), channel, asked or not, foreign channel and fault (1), address
// (2-4), input buffer size (5), a size change or cut position (6-7), more fault bits and whole
// size for large kinds (8); the rest seeds the payload, which is 7-bit packed into a well-formed F0..F7
// message, so the fuzzer's effort goes into what the receiver does with dumps rather than into
// finding a valid header. Unasked large dumps take the receive-progress path through the
// dispatcher, as from the instrument.
//
// Oracle: a delivered dump carries the payload the message said (all of it when the message was
// whole, a prefix when it was cut short); a dump on another channel, or one the receiver refused,
// changes nothing; an asked-for whole dump on the link's channel ends its session with OK when it
// was delivered and with a failure when it was refused.
//
// Every object lives for one input only. An input whose first byte is 0xFF is a raw byte stream
// (and short messages) instead.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "link/SysExReceiver.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/RecordingCallback.h"
#include "tests/support/VirtualClock.h"

using namespace N58237;

namespace {

class NoDevice : public IMIDIIn {
 public:
  void enumPorts(MIDIPortList&) override {}
  bool open(const MIDIPortDesc*, IMIDIInCallback*, int, int) override { return true; }
  void close() override {}
  bool isOpen() override { return true; }
};

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "oracle: %s\n", what);
  std::abort();
}

struct KindChoice {
  uint8_t kind;
  bool current;  // a current object dump
};
constexpr KindChoice kKinds[] = {
    {DK_PROGRAM, false},
    {DK_COMBI, false},
    {DK_SONG_TIMBRE, false},
    {DK_GLOBAL, false},
    {DK_DRUMKIT, false},
    {DK_SONG_CTRL, false},
    {DK_SONG_EVENT, false},
    {DK_ARPPATTERN, false},
    {DK_PCM_BANK_LIST, false},
    {DK_SAMPLE_NAME_LIST, false},
    {DK_OPTION_PCM_INFO, false},
    {DK_PROGRAM, true},
    {DK_COMBI, true},
    {DK_SONG_TIMBRE, true},
    {DK_PROGRAM_BANK, false},
    {DK_COMBI_BANK, false},
    {DK_DRUMKIT_BANK, false},
    {DK_ARPPATTERN_ALL, false},
};
constexpr size_t kKindCount = sizeof kKinds / sizeof kKinds[0];

constexpr size_t kLargePayload = 4096;
constexpr uint8_t kFullSizeMark = 0x2D;

enum Fault : uint8_t { kWhole, kShorter, kLonger, kCutByF7, kJunkByte };

// The session side lives for the whole run: its sender thread would cost more to start under the
// sanitizers than the rest of an input. It keeps nothing from one input to the next: every input
// ends with no transfer, no window and no cancel left (checked), and its data goes with the
// transfer object.
struct SessionSide {
  CManualDispatch dispatch;
  CFakeProgressUI ui;
  TransferSession session{new ProgressWithUI(&dispatch, &ui, false)};
  SessionSide() { session.StartSender(); }
};

SessionSide& Side() {
  static SessionSide* side = new SessionSide;  // never destroyed: its thread runs until exit
  return *side;
}

// One input's world: fresh objects on a fresh virtual clock, the fuzzer's thread as the GUI
// thread. The receiver's parameter-change thread is not started; changes stay in its ring.
struct World {
  ScopedVirtualClock clock{1000};
  NoDevice input;
  SessionSide& side = Side();
  CManualDispatch& dispatch = side.dispatch;
  CFakeProgressUI& ui = side.ui;
  TransferSession& session = side.session;
  LinkState state;
  RecordingCallback callback;
  CSysExReceiver receiver{&state, &session, &dispatch, nullptr};

  World() {
    // As the engine does at connect; also keeps the decoder from growing byte by byte.
    receiver.Assembler().Reserve(kRawReserve, 2 * kLargePayload);
    receiver.SetCallback(&callback);
    receiver.SetInput(&input);
    session.SetAbortHook([this] { receiver.Assembler().SetAbort(); });
  }
  ~World() {
    session.SetAbortHook(nullptr);
    ui.SetOnModalStart(nullptr);
    ui.SetOnModalIdle(nullptr);
    ui.ClearUpdates();
    dispatch.DropCalls(&receiver);
    Check(!session.IsActive() && !session.IsProgressOpen() && !session.IsCancelled(), "a session outlived its input");
  }
};

struct Feeder {
  World* world;
  const SysExBytes* message;
  size_t buffer;
  size_t fed = 0;
  void FeedTo(size_t end) {
    while (fed < end) {
      const size_t n = std::min(buffer, end - fed);
      world->receiver.OnMIDILong(&world->input, 0, message->data() + fed, static_cast<int>(n));
      fed += n;
    }
  }
  void FeedAll() { FeedTo(message->size()); }
};

void RawStream(const uint8_t* data, size_t size) {
  if (size < 3) return;
  World w;
  w.state.mode = data[1] % 10;
  w.state.globalChannel = (data[1] >> 4) & 0x0F;
  w.state.sequencerRunning = data[1] & 0x40;
  w.state.pcmInfo.step = (data[1] & 0x80) ? 20 : 21;
  w.state.pcmInfo.count = 300;
  const size_t buffer = 1 + data[2] * 8;
  const uint8_t* stream = data + 3;
  const size_t length = size - 3;
  for (size_t i = 0; i < length; i += buffer)
    w.receiver.OnMIDILong(&w.input, 0, stream + i, static_cast<int>(length - i < buffer ? length - i : buffer));
  if (data[1] & 1) {
    for (size_t i = 0; i + 3 <= length; i += 3) w.receiver.OnMIDIShort(&w.input, 0, stream + i, 3);
  }
}

bool IsDumpCall(const std::string& call) {
  return call.find("Dump") != std::string::npos || call.rfind("BankList", 0) == 0 ||
         call.rfind("SampleNameList", 0) == 0 || call.rfind("OptionPCMInfo", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  if (data[0] == 0xFF) {
    RawStream(data, size);
    return 0;
  }
  const KindChoice choice = kKinds[data[0] % kKindCount];
  const uint8_t channel = data[1] & 0x0F;
  const bool asked = data[1] & 0x10;
  const bool otherChannel = (data[1] & 0x60) == 0x60;
  const Fault fault = static_cast<Fault>((data[1] >> 7) | ((data[8] & 3) << 1)) <= kJunkByte
                          ? static_cast<Fault>((data[1] >> 7) | ((data[8] & 3) << 1))
                          : kWhole;
  const uint8_t bank = data[2] & 0x7F, hi = data[3] & 0x7F, lo = data[4] & 0x7F;
  const size_t buffer = 64 + static_cast<size_t>(data[5]) * 32;
  const size_t delta = (static_cast<size_t>(data[6]) << 8 | data[7]) & 0x3FFF;
  const uint8_t* seed = data + 9;
  const size_t seedLength = size - 9;

  // The payload: the kind's size, or one the input gives where the kind has none.
  const DumpKindInfo* info = FindDumpKind(choice.kind);
  size_t length = info->payload >= 0 ? static_cast<size_t>(info->payload) : delta % 4096;
  if (choice.kind == DK_DRUMKIT_BANK) length = DrumKitBankPayload(bank);
  if (choice.kind == DK_OPTION_PCM_INFO) length = 0;
  // Large kinds come whole only when the input asks for it: the receiver takes a dump the same way
  // whatever its length (the kind sets the expected size), and a whole bank costs a hundred times
  // the work of an input.
  const bool fullSize = (data[8] >> 2) == kFullSizeMark;
  if (length > kLargePayload && !fullSize) length = 512 + delta % (kLargePayload - 512);
  if (fault == kShorter) length -= std::min(length, 1 + delta % 1024);
  if (fault == kLonger) length += 1 + delta % 1024;
  std::vector<uint8_t> payload(length);
  // The seed repeated, each repetition XORed with its number (a chunk at a time: no division per byte).
  if (seedLength)
    for (size_t start = 0, round = 0; start < length; start += seedLength, ++round)
      for (size_t i = start, end = std::min(length, start + seedLength); i < end; ++i)
        payload[i] = seed[i - start] ^ uint8_t(round);

  const uint8_t sent = otherChannel ? (channel + 1) & 0x0F : channel;
  const uint8_t format = info->format >= 0 ? static_cast<uint8_t>(info->format) : 0;
  SysExBytes message;
  if (choice.kind == DK_OPTION_PCM_INFO) {
    message = MakeSysExHeaderSub(DK_OPTION_PCM_INFO, SXF_OBJECT_DUMP, sent);
    message.insert(message.end(), {bank, hi, lo, format, static_cast<uint8_t>(seedLength ? seed[0] & 0x7F : 3), 0xF7});
  } else if (choice.current) {
    message = MakeCurrentDump(sent, choice.kind, format, payload.data(), payload.size());
  } else {
    message = MakeObjectDump(sent, choice.kind, bank, hi, lo, format, payload.data(), payload.size());
  }
  const size_t header = choice.current ? kCurrentHeaderLength : kObjectHeaderLength;
  bool whole = fault == kWhole || fault == kShorter || fault == kLonger;
  if ((fault == kCutByF7 || fault == kJunkByte) && message.size() > header + 2) {
    const size_t at = header + delta % (message.size() - header - 1);
    if (fault == kCutByF7) {
      message.resize(at + 1);
      message[at] = kSysExEnd;
    } else {
      message[at] = seedLength ? seed[delta % seedLength] : 0x55;
      whole = message[at] < 0x80;  // a data byte keeps the frame, though not the payload
    }
  }

  World w;
  w.state.globalChannel = channel;
  w.state.connected = true;
  // The expansion lists are taken only at their step of the exchange, with the message's size.
  w.state.pcmInfo.step = choice.kind == DK_PCM_BANK_LIST ? 20 : 21;
  w.state.pcmInfo.count = static_cast<int>(message.size());
  const uint8_t modeBefore = w.state.mode.load();
  uint8_t identityBefore[kIdentityBytes], identityAfter[kIdentityBytes];
  w.state.GetIdentity(identityBefore);

  Feeder feeder{&w, &message, buffer};
  // The rest of the message arrives while the session's window runs its modal loop; a session
  // still waiting after that is cancelled, as the user would.
  w.ui.SetOnModalStart([&](CFakeProgressUI&) { feeder.FeedAll(); });
  w.ui.SetOnModalIdle([&](CFakeProgressUI& ui) { ui.Cancel(); });
  RemoteResult result = RSR_OK;
  if (asked) {
    TransferRequest request =
        choice.current ? TransferRequest::Receive(static_cast<unsigned>(message.size()),
                                                  MakeSysExHeaderSub(choice.kind, SXF_CURRENT_OBJECT_DUMP, channel))
                       : TransferRequest::Receive(static_cast<unsigned>(message.size()),
                                                  MakeSysExHeaderSub(0xFF, SXF_OBJECT_DUMP, channel));
    request.error = MakeSysExHeader(SXF_RESULT_REPORT, channel);
    result = w.session.RunSession(std::move(request));
  } else {
    feeder.FeedTo(std::min(message.size(), buffer));
    w.dispatch.Pump();  // an unasked large dump starts its receive-progress session here
    feeder.FeedAll();
  }

  const auto calls = w.callback.Calls();
  static const bool trace = std::getenv("TESKA_FUZZ_TRACE") != nullptr;
  if (trace)
    std::fprintf(stderr, "kind %02X asked %d fault %d: result %08X, modal runs %d, calls %s\n", choice.kind, asked,
                 fault, static_cast<unsigned>(result), w.ui.ModalRuns(), calls.empty() ? "-" : calls[0].c_str());
  size_t dumps = 0;
  for (const auto& c : calls) dumps += IsDumpCall(c);
  Check(dumps <= 1, "one message gave more than one dump");
  w.state.GetIdentity(identityAfter);
  const bool stateKept = w.state.mode.load() == modeBefore && w.state.globalChannel.load() == channel &&
                         std::equal(identityBefore, identityBefore + kIdentityBytes, identityAfter);
  if (otherChannel || dumps == 0) {
    Check(calls.empty(), "a refused or foreign dump reached the model");
    Check(stateKept, "a refused or foreign dump changed the link state");
  }
  if (dumps == 1 && choice.kind != DK_OPTION_PCM_INFO) {
    const std::vector<uint8_t> got = w.callback.LastPayload();
    const bool exact = fault == kWhole || fault == kShorter || (fault == kJunkByte && whole);
    if (fault != kJunkByte) {
      Check(got.size() <= payload.size() && std::equal(got.begin(), got.end(), payload.begin()),
            "a delivered dump differs from what the message carried");
    }
    if (exact && fault != kJunkByte) Check(got.size() == payload.size(), "a whole dump was delivered in part");
  }
  if (asked && !otherChannel && fault == kWhole && choice.kind != DK_OPTION_PCM_INFO) {
    Check((dumps == 1 && result == RSR_OK) || (dumps == 0 && result == RSR_FAILED),
          "an asked-for dump ended its session with the wrong result");
  }
  return 0;
}
