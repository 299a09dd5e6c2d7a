#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "gui/frame/PageQueries.h"
#include "gui/framework/EditorContext.h"
#include "plugin/N58237Vst.h"
#include "tests/support/BoundaryCapture.h"

namespace {
// The host the tests pretend to be: its product and vendor strings, which it writes whole whatever
// their length, as careless hosts do, and its vendor version.
std::string g_hostName;
std::string g_hostVendor = "Vendor";
int32_t g_hostVersion = 0;
int g_wantEvents = 0;
// Whether every text buffer the plug-in handed over was zeroed over kHostTextBufferLen bytes.
bool g_textBuffersZeroed = true;

void WriteWhole(void* ptr, const std::string& text) {
  const char* buffer = static_cast<const char*>(ptr);
  for (int i = 0; i < kHostTextBufferLen; ++i) g_textBuffersZeroed = g_textBuffersZeroed && buffer[i] == 0;
  std::memcpy(ptr, text.c_str(), text.size() + 1);
}

int g_hostCalls = 0;

intptr_t VST_CALL FakeHost(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
  ++g_hostCalls;
  switch (opcode) {
    case audioMasterVersion:
      return 2400;
    case audioMasterGetProductString:
      WriteWhole(ptr, g_hostName);
      return 1;
    case audioMasterGetVendorString:
      WriteWhole(ptr, g_hostVendor);
      return 1;
    case audioMasterGetVendorVersion:
      return g_hostVersion;
    case audioMasterWantMidi:
      ++g_wantEvents;
      return 1;
    default:
      return 0;
  }
}

std::unique_ptr<N58237Vst> MakePlugin(const char* host, int32_t version = 1) {
  g_hostName = host;
  g_hostVersion = version;
  auto p = std::make_unique<N58237Vst>(&FakeHost);
  EXPECT_TRUE(p->Init());
  return p;
}
}  // namespace

TEST(N58237Vst, HostChunkQuirksFollowTheTable) {
  struct Case {
    const char* host;
    int32_t version;
    int set, get;
  } const cases[] = {
      {"Cubase VST", 0x2007, 1, 0},   {"Cubase VST 5", 0x2008, 2, 0}, {"Ableton Live 8", 0, 2, 0},
      {"Cakewalk VST Host", 0, 1, 1}, {"Reaper", 0x7FFFFFFF, 0, 0},   {"Cubase VST", -1, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(N58237Vst::CheckHostSetChunkBaseCount(c.host, c.version), c.set) << c.host;
    EXPECT_EQ(N58237Vst::CheckHostGetChunkBaseCount(c.host, c.version), c.get) << c.host;
  }
  EXPECT_EQ(N58237Vst::CheckHostSetChunkBaseCount(nullptr, 0), 0);
  EXPECT_EQ(N58237Vst::CheckHostGetChunkBaseCount(nullptr, 0), 0);
}

TEST(N58237Vst, StandaloneHostIsDetectedAndSkipsTheQuirks) {
  auto p = MakePlugin("TESKA Editor", 0x2008);
  EXPECT_TRUE(p->IsStandaloneHost());
  EXPECT_FALSE(p->IsRTASHost());
  EXPECT_FALSE(p->IsReservedHostKind());
  char text[64];
  EXPECT_TRUE(p->getProductString(text));
  EXPECT_STREQ(text, "TESKA Editor");
  std::string caption;  // the message boxes' caption
  N58237::GetProductName(caption);
  EXPECT_EQ(caption, "TESKA Editor");
  EXPECT_EQ(p->SetChunkBaseCount(), 0);
  EXPECT_EQ(p->GetChunkBaseCount(), 0);
}

TEST(N58237Vst, OtherHostsGetTheirQuirksAndTheEffectNameAsProduct) {
  auto p = MakePlugin("TESKA Editor 2 Cakewalk VST", 5);
  EXPECT_FALSE(p->IsStandaloneHost());
  EXPECT_EQ(p->SetChunkBaseCount(), 1);
  EXPECT_EQ(p->GetChunkBaseCount(), 1);
  char text[64];
  p->getProductString(text);
  EXPECT_STREQ(text, "TESKA Plug-In Editor");
  std::string caption;
  N58237::GetProductName(caption);
  EXPECT_EQ(caption, "TESKA Plug-In Editor");
  p.reset();
  EXPECT_TRUE(MakePlugin("Pro Tools RTAS")->IsRTASHost());
}

TEST(N58237Vst, HostTextsLongerThanTheLimitAreCutTo63Characters) {
  const std::string pad(200, '.');
  struct Case {
    std::string host;
    int set, get;
    bool rtas;
  } const cases[] = {
      {"Cakewalk VST" + pad, 1, 1, false},
      {pad.substr(0, 60) + "Cakewalk VST", 0, 0, false},  // the name only starts inside the cut
      {pad.substr(0, 100) + " RTAS", 0, 0, false},        // its end is cut away
  };
  for (const Case& c : cases) {
    g_textBuffersZeroed = true;
    auto p = MakePlugin(c.host.c_str(), 1);
    EXPECT_TRUE(g_textBuffersZeroed);
    EXPECT_EQ(p->SetChunkBaseCount(), c.set) << c.host;
    EXPECT_EQ(p->GetChunkBaseCount(), c.get) << c.host;
    EXPECT_EQ(p->IsRTASHost(), c.rtas) << c.host;
    char text[64];
    EXPECT_TRUE(p->getProductString(text));
    EXPECT_STREQ(text, "TESKA Plug-In Editor");

    g_hostVendor = "V" + pad;
    std::memset(text, 'x', sizeof text);
    EXPECT_TRUE(p->getHostVendorString(text));
    EXPECT_EQ(std::string(text), g_hostVendor.substr(0, 63));
    EXPECT_TRUE(g_textBuffersZeroed);
    g_hostVendor = "Vendor";
  }
}

// A host that writes its product string far past the room it was given (4,096 bytes) is noticed
// in the guard band after it, and the plug-in refuses to start rather than run on a heap the host
// may have written over. Texts inside the room are still served.
TEST(N58237Vst, AHostWritingPastItsTextRoomIsRefused) {
  for (size_t length : {size_t(kHostTextBufferLen) - 1, size_t(kHostTextBufferLen), size_t(5000)}) {
    SCOPED_TRACE(length);
    g_hostName = "Cubase VST" + std::string(length - 10, '.');
    N58237Vst p(&FakeHost);
    const bool fits = length < size_t(kHostTextBufferLen);  // with its terminator
    EXPECT_EQ(p.Init(), fits);
    EXPECT_EQ(p.hostTextOverrun(), !fits);
    if (fits) {
      EXPECT_EQ(p.SetChunkBaseCount(), 1);
    }
  }
}

TEST(N58237Vst, IdentityAndCanDo) {
  auto p = MakePlugin("Host");
  AEffect* e = p->getAeffect();
  EXPECT_EQ(e->magic, kEffectMagic);
  EXPECT_EQ(e->uniqueID, 0x5954534B);
  EXPECT_EQ(e->numParams, 16);
  EXPECT_EQ(e->numPrograms, 128);
  EXPECT_EQ(e->numInputs, 0);
  EXPECT_EQ(e->numOutputs, 2);
  // Synth, chunks, replacing and mono (0x138), and the editor.
  EXPECT_EQ(e->flags, 0x138 | effFlagsHasEditor);
  EXPECT_EQ(p->getPlugCategory(), 2);
  EXPECT_EQ(p->getVendorVersion(), 0x1000000);
  char name[32];
  std::memset(name, 'x', sizeof name);
  EXPECT_TRUE(p->getEffectName(name));
  EXPECT_STREQ(name, "TESKA Plug-In Editor");

  for (const char* yes : {"N58237", "sendVstEvents", "sendVstMidiEvent", "receiveVstEvents", "receiveVstMidiEvent",
                          "receiveVstTimeInfo"}) {
    EXPECT_EQ(p->canDo(yes), 1) << yes;
  }
  for (const char* no : {"", "sendVstEvents ", "SendVstEvents", "offline"}) EXPECT_EQ(p->canDo(no), 0) << no;
  EXPECT_EQ(p->canDo(nullptr), 0);

  VstPinProperties pin{};
  EXPECT_FALSE(p->getInputProperties(0, &pin));
  EXPECT_FALSE(p->getOutputProperties(-1, &pin));
  EXPECT_FALSE(p->getOutputProperties(2, &pin));
  ASSERT_TRUE(p->getOutputProperties(1, &pin));
  EXPECT_STREQ(pin.label, "TESKA Plug-In Editor");
  EXPECT_EQ(pin.flags, 3);

  g_wantEvents = 0;
  e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.0f);
  EXPECT_EQ(g_wantEvents, 1);
  EXPECT_FALSE(p->setBypass(true));
  EXPECT_TRUE(p->IsBypassed());
}

// A host's scan loads the plug-in and closes it again: the editor, its skin caches and GDI+ are
// made only by the first call that needs them (the host's rectangle or open, getEditor; idle and
// close do not), and go with the plug-in.
TEST(N58237Vst, TheEditorIsMadeAtTheFirstCallThatNeedsIt) {
  for (bool byHost : {true, false}) {
    SCOPED_TRACE(byHost);
    auto p = MakePlugin("Host");
    AEffect* e = p->getAeffect();
    EXPECT_NE(e->flags & effFlagsHasEditor, 0);
    e->dispatcher(e, effEditIdle, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, effEditClose, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(p->madeEditor(), nullptr);
    EXPECT_EQ(CEditorContext::CacheHolderCount(), 0);
    ERect* rect = nullptr;
    if (byHost) {
      EXPECT_EQ(e->dispatcher(e, effEditGetRect, 0, 0, &rect, 0.0f), 1);
      ASSERT_NE(rect, nullptr);
      EXPECT_EQ(rect->right - rect->left, 822);
    } else {
      EXPECT_NE(p->getEditor(), nullptr);
    }
    ASSERT_NE(p->madeEditor(), nullptr);
    EXPECT_EQ(p->getEditor(), p->madeEditor());  // made once
    EXPECT_EQ(CEditorContext::CacheHolderCount(), 1);
    p.reset();
    EXPECT_EQ(CEditorContext::CacheHolderCount(), 0);
  }
}

TEST(N58237Vst, ASecondInstanceIsRefusedUntilTheFirstIsGone) {
  auto first = MakePlugin("Host");
  {
    N58237Vst second(&FakeHost);
    EXPECT_FALSE(second.Init());
  }
  first.reset();
  N58237Vst third(&FakeHost);
  EXPECT_TRUE(third.Init());
}

TEST(N58237Vst, OutputsAreSilent) {
  auto p = MakePlugin("Host");
  float left[4] = {1, 1, 1, 1}, right[4] = {2, 2, 2, 2};
  float* outs[2] = {left, right};
  p->processReplacing(nullptr, outs, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(left[i] + right[i], 0.0f);
}

// A plug-in whose calls throw: nothing of it may reach the host; each is traced with its call.
class ThrowingPlugin : public N58237Vst {
 public:
  using N58237Vst::N58237Vst;
  float getParameter(int32_t) override { throw std::runtime_error("parameter"); }
  int32_t getChunk(void**, bool) override { throw std::runtime_error("chunk"); }
  void processReplacing(float**, float**, int32_t) override { throw std::runtime_error("audio"); }
};

TEST(N58237Vst, NoExceptionReachesTheHost) {
  g_hostName = "Host";
  ThrowingPlugin p(&FakeHost);
  ASSERT_TRUE(p.Init());
  BoundaryCapture capture;
  AEffect* e = p.getAeffect();
  EXPECT_EQ(e->getParameter(e, 0), 0.0f);
  void* data = nullptr;
  EXPECT_EQ(e->dispatcher(e, effGetChunk, 0, 0, &data, 0.0f), 0);
  float left[4], right[4];
  float* outs[2] = {left, right};
  e->processReplacing(e, nullptr, outs, 4);
  EXPECT_EQ(capture.Reports(),
            (std::vector<std::string>{"getParameter: parameter", "dispatcher: chunk", "processReplacing: audio"}));
}

// A plug-in that may still run a call of its own (the connection's modal loop) when the host closes
// it from inside that call.
class ClosingEffect : public AudioEffect {
 public:
  ClosingEffect(bool busy, bool* deleted) : AudioEffect(&FakeHost, 1, 1), m_busy(busy), m_deleted(deleted) {}
  ~ClosingEffect() override { *m_deleted = true; }
  bool deleteLater() override { return m_busy; }
  void processReplacing(float**, float**, int32_t) override {}

 private:
  bool m_busy;
  bool* m_deleted;
};

TEST(AudioEffect, ACloseDeletesTheObjectUnlessItPutsItOffAndNoCallReachesTheHostAfterIt) {
  for (bool busy : {false, true}) {
    SCOPED_TRACE(busy);
    bool deleted = false;
    auto* fx = new ClosingEffect(busy, &deleted);
    AEffect* e = fx->getAeffect();
    fx->callHost(audioMasterUpdateDisplay);
    const int heard = g_hostCalls;
    EXPECT_GT(heard, 0);
    EXPECT_EQ(e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f), 1);
    EXPECT_EQ(deleted, !busy);
    if (!busy) continue;
    EXPECT_TRUE(fx->hostClosed());
    fx->callHost(audioMasterUpdateDisplay);
    fx->callHost(audioMasterAutomate, 0, 0, nullptr, 0.5f);
    EXPECT_EQ(g_hostCalls, heard);
    delete fx;  // as the object does once its own call has returned
  }
}

// A bank chunk damaged in the host's project (its size field changed) is refused by a fresh
// instance, which keeps its state; the chunk as it was is taken.
TEST(N58237Vst, ADamagedBankChunkIsRefusedAndChangesNothing) {
  std::string chunk;
  {
    auto p = MakePlugin("Host");
    AEffect* e = p->getAeffect();
    e->dispatcher(e, effSetProgram, 0, 5, nullptr, 0.0f);  // a state the fresh instance has not
    void* data = nullptr;
    const intptr_t size = e->dispatcher(e, effGetChunk, 0, 0, &data, 0.0f);
    ASSERT_GT(size, 8);
    chunk.assign(static_cast<const char*>(data), size_t(size));
  }
  auto p = MakePlugin("Host");
  AEffect* e = p->getAeffect();
  auto bankChunk = [&] {
    void* data = nullptr;
    const intptr_t size = e->dispatcher(e, effGetChunk, 0, 0, &data, 0.0f);
    return std::string(static_cast<const char*>(data), size_t(size));
  };
  const std::string before = bankChunk();
  std::string damaged = chunk;
  damaged[6] = static_cast<char>(damaged[6] ^ 0x01);
  EXPECT_EQ(e->dispatcher(e, effSetChunk, 0, intptr_t(damaged.size()), damaged.data(), 0.0f), 0);
  EXPECT_TRUE(bankChunk() == before);  // (not EXPECT_EQ: a failure would print 48 KB twice)
  EXPECT_EQ(e->dispatcher(e, effSetChunk, 0, intptr_t(chunk.size()), chunk.data(), 0.0f), 1);
  EXPECT_TRUE(bankChunk() == chunk);
}

TEST(N58237Vst, SetChunkRefusesNullDataAndNegativeCounts) {
  auto p = MakePlugin("Host");
  AEffect* e = p->getAeffect();
  EXPECT_EQ(e->dispatcher(e, effSetChunk, 0, 16, nullptr, 0.0f), 0);
  char bytes[4] = {'t', 'r', 'x', ' '};
  EXPECT_EQ(e->dispatcher(e, effSetChunk, 0, -1, bytes, 0.0f), 0);
  EXPECT_EQ(e->dispatcher(e, effSetChunk, 0, 4, bytes, 0.0f), 1);
  EXPECT_EQ(e->dispatcher(e, effProcessEvents, 0, 0, nullptr, 0.0f), 0);  // no block: nothing to take
}
