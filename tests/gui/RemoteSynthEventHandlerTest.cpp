/*
 * Posts callbacks to one handler through its On and Post methods, drains them with ProcessEvents
 * and compares the Handle calls that result with the expected sequence. A recording subclass turns
 * each Handle call into a flat record, so type, source, values and order are checked in a single
 * comparison. Nothing is recorded until ProcessEvents runs, so a test must post, drain and then
 * compare. Posts may come from several threads, but the list of records has no lock and belongs to
 * the thread that drains.
 */
#include "gui/frame/RemoteSynthEventHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace N58237 {
namespace {

// Records every handler call as (type, source, a, b).
struct Call {
  int type;
  // Untyped because a record may come from a synth or from a section; only the address is
  // compared.
  void* source;
  int a;
  int b;
  bool operator==(const Call&) const = default;
};

class RecordingHandler : public ZuRemoteSynthEventHandler {
 public:
  std::vector<Call> calls;
  // Posted from the first parameter-changed handler, to show a handler's post runs in the drain.
  bool postFromHandler = false;

  void HandleConnectionChanged(IRemoteSynth* s, bool connected, bool ready) override {
    calls.push_back({RSE_CONNECTION, s, connected, ready});
  }
  void HandleAsyncMessage5(IRemoteSynth* s, const uint8_t* r) override {
    calls.push_back({RSE_ASYNCMESSAGE5, s, r[0], r[1]});
  }
  void HandleMasterVolumeChanged(IRemoteSynth* s, int v) override { calls.push_back({RSE_MASTERVOLUME, s, v, 0}); }
  void HandleModeChanged(IRemoteSynth* s, int m) override { calls.push_back({RSE_MODE, s, m, 0}); }
  void HandleEasyEditChanged(IRemoteSynth* s, int v) override { calls.push_back({RSE_EASYEDIT, s, v, 0}); }
  void HandleCurrentSoundChanged(IRemoteSynth* s, const uint8_t* r) override {
    calls.push_back({RSE_CURRENTSOUND, s, r[0], r[1]});
  }
  // The two bytes are packed into b so that both are checked: {16, 127} becomes 16 * 256 + 127 =
  // 4223.
  void HandleSoundDataChanged(IRemoteSynth* s, int mode, const uint8_t* r) override {
    calls.push_back({RSE_SOUNDDATA, s, mode, r[0] * 256 + r[1]});
  }
  void HandleAuditionChanged(IRemoteSynth* s, bool active) override { calls.push_back({RSE_AUDITION, s, active, 0}); }
  void HandleRefresh(void* source) override { calls.push_back({RSE_REFRESH, source, 0, 0}); }
  void HandleSeqRunningChanged(IRemoteSynth* s, bool running) override {
    calls.push_back({RSE_SEQRUNNING, s, running, 0});
  }
  void HandleSectionChanged(ISection* s) override { calls.push_back({RSE_SECTIONCHANGED, s, 0, 0}); }
  void HandleParamInfoChanged(ISection* s, int id) override { calls.push_back({RSE_PARAMINFOCHANGED, s, id, 0}); }
  void HandleParamChanged(ISection* s, int id) override {
    calls.push_back({RSE_PARAMCHANGED, s, id, 0});
    if (postFromHandler) {
      // Cleared before posting, because the posted event comes back to this same handler and would
      // otherwise post again without end.
      postFromHandler = false;
      OnParamChanged(s, id + 1);
    }
  }
};

// Stand-ins whose addresses name the sources; never called.
IRemoteSynth* const kSynth = reinterpret_cast<IRemoteSynth*>(uintptr_t{0x1000});
ISection* const kSectionA = reinterpret_cast<ISection*>(uintptr_t{0x2000});
ISection* const kSectionB = reinterpret_cast<ISection*>(uintptr_t{0x3000});

// For these two types, neighbours in the queue merge even when their sources differ: section A
// gives way to B. The section events between {0, 2} and {3, 4} break the run of sounds, so both of
// those are delivered.
TEST(RemoteSynthEventHandler, RunsOfCurrentSoundAndSectionChangesCollapseToTheirLast) {
  RecordingHandler h;
  h.OnCurrentSoundChanged(kSynth, {0, 1});
  h.OnCurrentSoundChanged(kSynth, {0, 2});
  h.OnSectionChanged(kSectionA);
  h.OnSectionChanged(kSectionB);
  h.OnCurrentSoundChanged(kSynth, {3, 4});
  EXPECT_TRUE(h.calls.empty());  // nothing runs before the drain
  h.ProcessEvents();
  EXPECT_EQ(h.calls, (std::vector<Call>{{RSE_CURRENTSOUND, kSynth, 0, 2},
                                        {RSE_SECTIONCHANGED, kSectionB, 0, 0},
                                        {RSE_CURRENTSOUND, kSynth, 3, 4}}));
  h.calls.clear();
  h.ProcessEvents();  // an empty queue returns at once
  EXPECT_TRUE(h.calls.empty());
}

TEST(RemoteSynthEventHandler, EveryCallbackReachesItsHandlerInOrderAndCommandsReachNone) {
  RecordingHandler h;
  // The first byte is neither 0 nor 1, so that its change shows: 7 reaches the handler as 1, while
  // 0x7F passes unchanged.
  const uint8_t message5[2] = {7, 0x7F};
  h.OnConnectionChanged(kSynth, true, false);
  h.OnAsyncMessage5(kSynth, message5);
  h.OnMasterVolumeChanged(kSynth, 0x3FFF);
  h.OnModeChanged(kSynth, 4);
  h.OnCommandBegin(kSynth);
  h.OnSoundDataChanged(kSynth, 2, {16, 127});
  h.OnAuditionChanged(kSynth, true);
  h.PostRefreshEvent(kSectionA);
  // This message arrives as an easy-edit change, with the 5 as its value.
  h.OnAsyncMessage12(kSynth, 5);
  h.OnCommandEnd(kSynth, true);
  h.OnSequencerRunChanged(kSynth, true);
  h.OnParamInfoChanged(kSectionA, 0x101);
  h.OnParamChanged(kSectionB, 0x102);
  h.PostEvent(99, kSynth, 1, 2, 3);  // an unknown code is dropped
  h.ProcessEvents();
  EXPECT_EQ(h.calls, (std::vector<Call>{{RSE_CONNECTION, kSynth, 1, 0},
                                        {RSE_ASYNCMESSAGE5, kSynth, 1, 0x7F},
                                        {RSE_MASTERVOLUME, kSynth, 0x3FFF, 0},
                                        {RSE_MODE, kSynth, 4, 0},
                                        {RSE_SOUNDDATA, kSynth, 2, 16 * 256 + 127},
                                        {RSE_AUDITION, kSynth, 1, 0},
                                        {RSE_REFRESH, kSectionA, 0, 0},
                                        {RSE_EASYEDIT, kSynth, 5, 0},
                                        {RSE_SEQRUNNING, kSynth, 1, 0},
                                        {RSE_PARAMINFOCHANGED, kSectionA, 0x101, 0},
                                        {RSE_PARAMCHANGED, kSectionB, 0x102, 0}}));
}

// The new post joins the back of the queue: the mode change already waiting runs before 0x11, and
// one ProcessEvents call delivers all three.
TEST(RemoteSynthEventHandler, AHandlersPostRunsInTheSameDrain) {
  RecordingHandler h;
  h.postFromHandler = true;
  h.OnParamChanged(kSectionA, 0x10);
  h.OnModeChanged(kSynth, 2);
  h.ProcessEvents();
  EXPECT_EQ(h.calls, (std::vector<Call>{{RSE_PARAMCHANGED, kSectionA, 0x10, 0},
                                        {RSE_MODE, kSynth, 2, 0},
                                        {RSE_PARAMCHANGED, kSectionA, 0x11, 0}}));
}

// Three threads post 10,000 parameter changes each while the owner drains: every record runs
// once, and each poster's records run in the order it posted them. (Also run under native-tsan.)
TEST(RemoteSynthEventHandler, PostsFromThreadsDuringDrainsArriveOnceAndInOrder) {
  constexpr int kThreads = 3;
  constexpr int kPerThread = 10000;
  // One source per thread, so that a record's source tells which thread posted it.
  ISection* sources[kThreads] = {kSectionA, kSectionB, reinterpret_cast<ISection*>(uintptr_t{0x4000})};
  RecordingHandler h;
  h.calls.reserve(kThreads * kPerThread);
  std::atomic<int> running{kThreads};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) h.OnParamChanged(sources[t], i);
      // Counted down after the thread's last post, so that zero means every record has been
      // queued.
      running.fetch_sub(1);
    });
  }
  while (running.load() > 0) h.ProcessEvents();
  for (std::thread& t : posters) t.join();
  // Posts may arrive after the loop's last drain but before it reads zero from running; this drain
  // picks them up.
  h.ProcessEvents();

  // The exact total also shows that parameter changes, unlike section changes, are not merged when
  // they queue up behind each other.
  ASSERT_EQ(h.calls.size(), size_t{kThreads * kPerThread});
  int next[kThreads] = {};
  for (const Call& c : h.calls) {
    int t = 0;
    while (t < kThreads && sources[t] != c.source) ++t;
    // An unknown source leaves t at kThreads, which would index past the end of next.
    ASSERT_LT(t, kThreads);
    ASSERT_EQ(c.a, next[t]) << "poster " << t;
    ++next[t];
  }
}

}  // namespace
}  // namespace N58237
