#include "plugin/core/PluginShell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/plugincore/PluginFakes.h"
#include "tests/support/ManualDispatch.h"

namespace N58237 {
namespace {

using Log = std::vector<std::string>;

class CLoggingRoot : public CPluginFakeRoot {
 public:
  explicit CLoggingRoot(Log* log) : m_log(log) {}
  ~CLoggingRoot() override { m_log->push_back("~Root"); }
  bool AddSink(IRemoteSynthSink*) override { return Note("AddSink"); }
  bool RemoveSink(IRemoteSynthSink*) override { return Note("RemoveSink"); }
  bool SetRTMIDISink(IRTMIDISink* sink) override { return Note(sink ? "SetRTMIDISink" : "SetRTMIDISink(null)"); }
  bool Connect(bool standalone, bool flag) override {
    Note("Connect(" + std::to_string(standalone) + "," + std::to_string(flag) + ")");
    if (throwOnConnect) throw std::runtime_error("no port");
    if (duringConnect) {
      duringConnect();
      Note("Connect returns");
    }
    return false;
  }
  void Disconnect() override { Note("Disconnect"); }
  void CancelTransfer() override { Note("CancelTransfer"); }
  bool SendMIDI(uint64_t, const uint8_t*, int, int origin) override {
    std::lock_guard<std::mutex> hold(m_sendLock);
    lastOrigin = origin;
    sends.fetch_add(1);
    return true;
  }
  bool throwOnConnect = false;
  // Runs inside Connect, as the host's calls that arrive in the synchronisation's modal loop.
  std::function<void()> duringConnect;
  std::atomic<int> sends{0};
  int lastOrigin = 0;

 private:
  bool Note(const std::string& what) {
    m_log->push_back(what);
    return true;
  }
  Log* m_log;
  std::mutex m_sendLock;
};

class CLoggingDispatch : public CManualDispatch {
 public:
  explicit CLoggingDispatch(Log* log) : m_log(log) {}
  ~CLoggingDispatch() override { m_log->push_back("~Dispatch"); }
  intptr_t Dispatch(IAsyncDispatchHandler* h, uintptr_t data, int arg, bool force) override {
    m_log->push_back("Dispatch(" + std::to_string(data) + ")");
    return CManualDispatch::Dispatch(h, data, arg, force);
  }
  void DropCalls(IAsyncDispatchHandler* h) override {
    m_log->push_back("DropCalls");
    CManualDispatch::DropCalls(h);
  }

 private:
  Log* m_log;
};

class CLoggingHost : public IShellHost {
 public:
  explicit CLoggingHost(Log* log) : m_log(log) {}
  void CheckHost() override { m_log->push_back("CheckHost"); }
  bool IsStandaloneHost() override { return false; }
  void UpdateHostDisplay() override { m_log->push_back("updateDisplay"); }
  void ReleaseClosed() override {
    m_log->push_back("ReleaseClosed");
    if (release) release();
  }
  std::function<void()> release;

 private:
  Log* m_log;
};

struct Rig {
  Log log;
  CLoggingHost host{&log};
  CLoggingRoot* root = nullptr;
  CLoggingDispatch* dispatch = nullptr;
  IAsyncDispatch* rootsDispatch = nullptr;  // what the root was made with
  ShellFactories factories{[this](ISetupPlugIn*, IAsyncDispatch* d) {
                             rootsDispatch = d;
                             return root = new CLoggingRoot(&log);
                           },
                           [this]() -> IAsyncDispatch* {
                             log.push_back("Dispatch made");
                             return dispatch = new CLoggingDispatch(&log);
                           }};
};

// One dispatcher: the root borrows the shell's, so it goes after the root.
TEST(PluginShell, StartPostsTheConnectionAndTeardownUndoesItInOrder) {
  Rig rig;
  {
    CPluginShell shell(&rig.host);
    ASSERT_TRUE(shell.Start(nullptr, rig.factories));
    EXPECT_EQ(rig.rootsDispatch, rig.dispatch);
    EXPECT_EQ(shell.Dispatcher(), rig.dispatch);
    EXPECT_FALSE(shell.ThreadRunning());  // until the editor's first message
    EXPECT_TRUE(shell.PostConnect());
    EXPECT_EQ(rig.log, (Log{"Dispatch made", "AddSink", "SetRTMIDISink", "Dispatch(1)"}));
    rig.log.clear();
    EXPECT_EQ(rig.dispatch->Pump(), 1);  // the connection waits for the message loop
    EXPECT_EQ(rig.log, (Log{"CheckHost", "Connect(0,1)"}));
    rig.log.clear();

    shell.OnModeChanged(rig.root, MODE_PROGPLAY);
    EXPECT_EQ(rig.log, Log{"updateDisplay"});
    rig.log.clear();

    shell.StopLinks();
    EXPECT_FALSE(shell.ThreadRunning());
    EXPECT_EQ(rig.log, (Log{"Disconnect", "SetRTMIDISink(null)", "RemoveSink", "DropCalls"}));
    EXPECT_FALSE(shell.PostConnect());
    rig.log.clear();
    shell.ReleaseModel();
    EXPECT_EQ(rig.log, (Log{"~Root", "~Dispatch"}));
    rig.log.clear();
  }
  EXPECT_TRUE(rig.log.empty());  // nothing is given back twice
}

TEST(PluginShell, NoDispatcherFailsStartBeforeTheRootIsMade) {
  Rig rig;
  rig.factories.createDispatch = [] { return nullptr; };
  CPluginShell shell(&rig.host);
  EXPECT_FALSE(shell.Start(nullptr, rig.factories));
  EXPECT_FALSE(shell.ThreadRunning());
  EXPECT_EQ(shell.Root(), nullptr);
  EXPECT_FALSE(shell.PostConnect());
  shell.PushMidiFromEditor(0x90, 60, 100);
  EXPECT_FALSE(shell.ThreadRunning());
  EXPECT_TRUE(rig.log.empty());
}

TEST(PluginShell, AConnectionThatThrowsLeavesThePlugInLoaded) {
  Rig rig;
  CPluginShell shell(&rig.host);
  ASSERT_TRUE(shell.Start(nullptr, rig.factories));
  rig.root->throwOnConnect = true;
  shell.PostConnect();
  testing::internal::CaptureStdout();
  rig.dispatch->Pump();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Exception at RemoteSynth::Connection()\n");
  EXPECT_NE(shell.Root(), nullptr);
}

// The host closes the plug-in from a timer of its GUI thread while the synchronisation's modal loop
// runs: the transfer is cancelled, and the shell goes only once the connection has returned.
TEST(PluginShell, ACloseDuringTheConnectionCancelsItAndReleasesTheShellOnlyAfterItReturned) {
  Rig rig;
  auto* shell = new CPluginShell(&rig.host);
  ASSERT_TRUE(shell->Start(nullptr, rig.factories));
  shell->PostConnect();
  std::vector<bool> answers;
  rig.root->duringConnect = [&] {
    answers.push_back(shell->RequestClose());
    answers.push_back(shell->RequestClose());  // a host that closes twice cancels once
    answers.push_back(shell->CloseRequested());
  };
  rig.host.release = [&] { delete shell; };
  rig.log.clear();
  rig.dispatch->Pump();  // the shell deletes this dispatcher from inside the call it delivers
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(rig.log, (Log{"CheckHost", "Connect(0,1)", "CancelTransfer", "Connect returns", "ReleaseClosed",
                          "Disconnect", "SetRTMIDISink(null)", "RemoveSink", "DropCalls", "~Root", "~Dispatch"}));
}

// The host closes the plug-in from inside a transfer that an editor message started (the editor's
// handler below, perhaps itself inside the connection's modal loop): the transfer is cancelled and
// the shell goes only when the outermost of those calls has returned.
TEST(PluginShell, ACloseDuringAnEditorCallIsPutOffUntilTheOutermostCallHasReturned) {
  for (bool insideConnection : {false, true}) {
    SCOPED_TRACE(insideConnection);
    Rig rig;
    auto* shell = new CPluginShell(&rig.host);
    ASSERT_TRUE(shell->Start(nullptr, rig.factories));
    bool released = false;
    rig.host.release = [&] {
      released = true;
      delete shell;
    };
    auto editorMessage = [&] {
      shell->EnterCall();
      shell->EnterCall();  // a message the transfer's modal loop delivers to the same window
      EXPECT_TRUE(shell->RequestClose());
      shell->LeaveCall();
      EXPECT_FALSE(released);
      rig.log.push_back("handler returns");
      shell->LeaveCall();  // the last call of the plug-in's own when there is no connection
    };
    if (insideConnection) {
      shell->PostConnect();
      rig.root->duringConnect = editorMessage;
      rig.log.clear();
      rig.dispatch->Pump();
    } else {
      rig.log.clear();
      editorMessage();
    }
    EXPECT_TRUE(released);
    const std::vector<std::string> order(rig.log.begin(), std::find(rig.log.begin(), rig.log.end(), "Disconnect"));
    EXPECT_EQ(order, insideConnection ? (Log{"CheckHost", "Connect(0,1)", "CancelTransfer", "handler returns",
                                             "Connect returns", "ReleaseClosed"})
                                      : (Log{"CancelTransfer", "handler returns", "ReleaseClosed"}));
  }
}

// Without the connection on the stack a close is not put off: the caller deletes the plug-in.
TEST(PluginShell, ACloseWhileTheConnectionDoesNotRunIsAnsweredAtOnce) {
  Rig rig;
  CPluginShell shell(&rig.host);
  ASSERT_TRUE(shell.Start(nullptr, rig.factories));
  shell.PostConnect();
  EXPECT_FALSE(shell.RequestClose());  // the connection still waits in the queue
  rig.dispatch->Pump();
  EXPECT_FALSE(shell.RequestClose());  // it has returned
  EXPECT_FALSE(shell.CloseRequested());
  EXPECT_EQ(std::count(rig.log.begin(), rig.log.end(), "CancelTransfer"), 0);
  EXPECT_EQ(std::count(rig.log.begin(), rig.log.end(), "ReleaseClosed"), 0);
}

TEST(PluginShell, EditorMessagesAreSentByTheMIDIThreadTheFirstOfThemStarts) {
  Rig rig;
  CPluginShell shell(&rig.host);
  ASSERT_TRUE(shell.Start(nullptr, rig.factories));
  EXPECT_FALSE(shell.ThreadRunning());
  shell.PushMidiFromEditor(0x90, 60, 100);
  EXPECT_TRUE(shell.ThreadRunning());
  for (int i = 0; i < 500 && rig.root->sends.load() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(rig.root->sends.load(), 1);
  shell.StopLinks();
  EXPECT_EQ(rig.root->lastOrigin, CHostMidiRouter::kOriginEditor);
  shell.PushMidiFromEditor(0x80, 60, 0);  // after the teardown's first half: no thread again
  shell.StartMidiThread();
  EXPECT_FALSE(shell.ThreadRunning());
}

TEST(PluginShell, TheEditorsOpenStartsTheMIDIThreadOnce) {
  Rig rig;
  CPluginShell shell(&rig.host);
  ASSERT_TRUE(shell.Start(nullptr, rig.factories));
  shell.StartMidiThread();
  EXPECT_TRUE(shell.ThreadRunning());
  shell.StartMidiThread();  // a second open
  shell.StopLinks();
  EXPECT_FALSE(shell.ThreadRunning());
}

}  // namespace
}  // namespace N58237
