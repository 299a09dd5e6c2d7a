// The plug-in's editor as a host drives it: the rectangle, open, idle and close through the
// dispatcher, what the window shows, and what a long session leaves behind; the DLL's version
// resource.
#include <gtest/gtest.h>
#include <windows.h>

#include <cxxabi.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <typeinfo>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/controls/TabControl.h"
#include "gui/frame/LayerBase.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "platform/MessageBox.h"
#include "platform/ThreadCheck.h"
#include "plugin/N58237Vst.h"
#include "plugin/N97VstEditor.h"

namespace {

std::vector<VstMidiEvent> g_hostEvents;
int g_hostBlocks = 0;
// The automation calls the host heard: "automate 3 0.50", "begin 3", "end 3".
std::vector<std::string> g_automation;

intptr_t VST_CALL Host(AEffect*, int32_t opcode, int32_t index, intptr_t, void* ptr, float opt) {
  switch (opcode) {
    case audioMasterAutomate: {
      char text[48];
      std::snprintf(text, sizeof text, "automate %d %.2f", index, double(opt));
      g_automation.push_back(text);
      return 1;
    }
    case audioMasterBeginEdit:
      g_automation.push_back("begin " + std::to_string(index));
      return 1;
    case audioMasterEndEdit:
      g_automation.push_back("end " + std::to_string(index));
      return 1;
    case audioMasterVersion:
      return 2400;
    case audioMasterGetProductString:
      std::strncpy(static_cast<char*>(ptr), "Foreign Host", 63);
      return 1;
    case audioMasterProcessEvents:
      g_hostEvents.push_back(*reinterpret_cast<VstMidiEvent*>(static_cast<VstEvents*>(ptr)->events[0]));
      g_hostBlocks += static_cast<VstEvents*>(ptr)->numEvents;
      return 1;
    default:
      return 0;
  }
}

// The plug-in connects once its load is over, in the first pumped messages: with no instrument
// (this program has Wine's own WinMM) the connection may ask whether to search the ports again.
// Every box is answered "Cancel" at once and named in the log, so no question stops a test.
class AnswerMessageBoxes : public ::testing::Environment {
 public:
  void SetUp() override {
    PvlSetMessageBoxAnswererForTest([](const PvlMessageBoxRequest& request) {
      std::printf("message box \"%s\": %s -> cancel\n", request.caption.c_str(),
                  request.text.substr(0, request.text.find('\n')).c_str());
      return PvlMessageBoxAnswer::Cancel;
    });
  }
  void TearDown() override { PvlSetMessageBoxAnswererForTest(nullptr); }
};
::testing::Environment* const g_answerMessageBoxes = ::testing::AddGlobalTestEnvironment(new AnswerMessageBoxes);

std::atomic<int> g_threadReports{0};
void CountReport(const char*) { ++g_threadReports; }

void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// Threads of this process that run code of this program (the editor is linked into it), told by
// their start address; Wine's own helper threads start elsewhere and come and go on their own.
int OurThreadCount() {
  using QueryThread = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  auto query = reinterpret_cast<QueryThread>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread")));
  auto* base = reinterpret_cast<const uint8_t*>(::GetModuleHandleA(nullptr));
  auto* nt =
      reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const uint8_t* end = base + nt->OptionalHeader.SizeOfImage;
  HANDLE snap = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL ok = ::Thread32First(snap, &entry); ok; ok = ::Thread32Next(snap, &entry)) {
    if (entry.th32OwnerProcessID != ::GetCurrentProcessId() || query == nullptr) continue;
    HANDLE thread = ::OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
    if (thread == nullptr) continue;
    const uint8_t* start = nullptr;
    if (query(thread, 9 /* ThreadQuerySetWin32StartAddress */, &start, sizeof start, nullptr) == 0 && start >= base &&
        start < end) {
      ++count;
    }
    ::CloseHandle(thread);
  }
  ::CloseHandle(snap);
  return count;
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// The parent's child windows and this thread's top-level windows.
int WindowCount(HWND parent) {
  int count = 0;
  ::EnumChildWindows(parent, &CountWindow, reinterpret_cast<LPARAM>(&count));
  ::EnumThreadWindows(::GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

// Live GDI objects of the process, read from the GDI handle table the process environment block
// points at (64-bit layout: 24-byte entries, the object type in byte 14, 0 for a free entry).
// Wine answers GetGuiResources with 0, so the table is the one count that works here; -1 when
// there is no table.
int GdiObjectCount() {
#if defined(__x86_64__)
  const uint8_t* peb = nullptr;
  asm("mov %%gs:0x60, %0" : "=r"(peb));  // the thread block's pointer to the process block
  auto* table = *reinterpret_cast<const uint8_t* const*>(peb + 0xF8);
  if (table == nullptr) return -1;
  int count = 0;
  for (int i = 0; i < 0x10000; ++i) {
    if (table[size_t(i) * 24 + 14] != 0) ++count;
  }
  return count;
#else
  return -1;
#endif
}

intptr_t Dispatch(AEffect* e, int32_t opcode, intptr_t value = 0, void* ptr = nullptr) {
  return e->dispatcher(e, opcode, 0, value, ptr, 0.0f);
}

class PluginEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plugin = std::make_unique<N58237Vst>(&Host);
    ASSERT_TRUE(plugin->Init());
    effect = plugin->getAeffect();
    // Topmost: windows of other Wine programs sharing the desktop never cover it.
    parent =
        ::CreateWindowExA(WS_EX_TOPMOST, "STATIC", "Foreign Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                          0, 0, 900, 700, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    Pump();
  }
  void TearDown() override {
    plugin.reset();
    ::DestroyWindow(parent);
    Pump();
  }
  // What a foreign host does: rectangle, open on its window, idle calls, close.
  void HostSession(int idles) {
    ERect* rect = nullptr;
    ASSERT_EQ(Dispatch(effect, effEditGetRect, 0, &rect), 1);
    ASSERT_EQ(Dispatch(effect, effEditOpen, 0, parent), 1);
    for (int i = 0; i < idles; ++i) {
      Dispatch(effect, effEditIdle);
      Pump();
    }
    Dispatch(effect, effEditClose);
  }

  std::unique_ptr<N58237Vst> plugin;
  AEffect* effect = nullptr;
  HWND parent = nullptr;
};

// The class name of an object, without its namespace ("ProgPlayLayer").
std::string ClassName(const void* object, const std::type_info& type) {
  if (object == nullptr) return "(none)";
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  std::free(demangled);
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}
std::string PageClass(CTabControl* tabs, int index) {
  CTabPageBase* page = tabs != nullptr ? tabs->GetPage(index) : nullptr;
  return page != nullptr ? ClassName(page, typeid(*page)) : "(none)";
}

// Idles as a host does until the editor has put everything it drew on the screen.
void IdleUntilShown(AEffect* effect, N97VstEditor* editor) {
  for (int i = 0; i < 200 && !editor->GetDirtyRects().GetList().empty(); ++i) {
    Dispatch(effect, effEditIdle);
    Pump();
    ::Sleep(5);
  }
  for (int i = 0; i < 10; ++i) {
    Dispatch(effect, effEditIdle);
    Pump();
    ::Sleep(20);
  }
}

TEST_F(PluginEditorTest, TheEditorOpensOnTheMainWindowShowingProgramPlay) {
  ERect* rect = nullptr;
  ASSERT_EQ(Dispatch(effect, effEditGetRect, 0, &rect), 1);  // makes the editor and its caches
  auto* made = static_cast<N97VstEditor*>(plugin->getEditor());
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->Context().HasCaches());
  CPvlBmp* skin = made->Context().Bitmap(N97VstEditor::kBackgroundSkin);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(rect->right - rect->left, 822);
  EXPECT_EQ(rect->bottom - rect->top, 600);
  EXPECT_EQ(rect->right, skin->GetWidth());
  EXPECT_EQ(rect->bottom, skin->GetHeight());

  EXPECT_FALSE(plugin->Shell().ThreadRunning());  // the MIDI thread waits for the editor
  ASSERT_EQ(Dispatch(effect, effEditOpen, 0, parent), 1);
  EXPECT_TRUE(plugin->Shell().ThreadRunning());
  auto* editor = static_cast<N97VstEditor*>(plugin->getEditor());
  N58237::BackgroundLayer* main = editor->GetProductRootLayer();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetHost(), plugin.get());
  EXPECT_EQ(editor->ParameterListenerCount(), 1u);
  IdleUntilShown(effect, editor);
  ASSERT_TRUE(editor->GetDirtyRects().GetList().empty());

  // Program lit, its tab set shown on Play; the four sets hold the window's pages in their order.
  EXPECT_EQ(main->GetModeButtonIndex(), 2);
  ASSERT_NE(main->GetTabControl(2), nullptr);
  EXPECT_TRUE(main->GetTabControl(2)->IsVisible());
  CTabPageBase* shown = main->GetTabControl(2)->GetSelectedPage();
  EXPECT_EQ(ClassName(shown, typeid(*shown)), "ProgPlayLayer");
  const std::vector<std::string> sets[4] = {
      {"CombiPlayLayer", "CombiEQLayer", "CombiArpLayer", "CombiCommonLayer", "CombiTimbreParamLayer",
       "CombiKeyVelZoneLayer", "CombiInsertFXLayer", "CombiMasterFXLayer"},
      {"MultiPlayLayer", "MultiEQLayer", "MultiArpLayer", "MultiCommonLayer", "MultiTimbreParamLayer",
       "MultiKeyVelZoneLayer", "MultiInsertFXLayer", "MultiMasterFXLayer"},
      {"ProgPlayLayer", "ProgBasicLayer", "ProgPitchLayer", "ProgFilterLayer", "ProgAmpLayer", "ProgLFOsLayer",
       "ProgAMSMixKTrkLayer", "ProgInsertFXLayer", "ProgMasterFXLayer"},
      {"GlobalSoftwareSetupLayer", "GlobalSystemLayer", "GlobalUserScaleLayer", "GlobalCategoryNameLayer",
       "GlobalDrumKitLayer", "GlobalArpeggioPatternLayer"},
  };
  for (int button = 0; button < 4; ++button) {
    CTabControl* tabs = main->GetTabControl(button);
    ASSERT_NE(tabs, nullptr) << button;
    std::vector<std::string> classes;
    for (int i = 0; i < tabs->GetPageCount(); ++i) classes.push_back(PageClass(tabs, i));
    EXPECT_EQ(classes, sets[button]) << "tab set " << button;
    EXPECT_EQ(tabs->IsVisible(), button == 2) << button;
  }

  // What the screen shows outside the tab page area (the top bar and the keyboard row) is the
  // main window's own picture. The tempo LED may blink between the two reads, and a late expose is
  // repainted at the next tick, so the comparison is repeated while the host keeps idling.
  CPvlBmp* picture = main->GetBuffer() != nullptr ? main->GetBuffer()->GetBuffer() : nullptr;
  ASSERT_NE(picture, nullptr);
  auto mismatches = [&](int* compared) {
    HDC screen = ::GetDC(nullptr);
    POINT origin = {0, 0};
    ::ClientToScreen(editor->GetHandle(), &origin);
    uint8_t* bits = picture->LockBits();
    int wrong = 0;
    *compared = 0;
    for (int y = 1; bits != nullptr && y < 600; y += 11) {
      if (y >= 88 && y < N58237::mainwin::kKeyboardTop) continue;
      for (int x = 1; x < 822; x += 13) {
        COLORREF onScreen = ::GetPixel(screen, origin.x + x, origin.y + y);
        const uint8_t* p = bits + y * picture->GetStride() + x * 4;
        ++*compared;
        if (onScreen != RGB(p[2], p[1], p[0])) ++wrong;
      }
    }
    if (bits != nullptr) picture->UnlockBits();
    ::ReleaseDC(nullptr, screen);
    return bits != nullptr ? wrong : -1;
  };
  int compared = 0;
  int wrong = mismatches(&compared);
  for (int attempt = 0; attempt < 40 && wrong > compared / 100; ++attempt) {
    Dispatch(effect, effEditIdle);
    Pump();
    ::Sleep(50);
    wrong = mismatches(&compared);
  }
  EXPECT_LE(wrong, compared / 100) << "of " << compared;
  EXPECT_GT(compared, 900);
  Dispatch(effect, effEditClose);
  EXPECT_EQ(editor->GetProductRootLayer(), nullptr);
  EXPECT_EQ(editor->ParameterListenerCount(), 0u);
}

// A picker asked for through the main window opens on the editor's next tick, in the window's
// modal layer.
TEST_F(PluginEditorTest, ABrowserRequestOpensItsPickerOnTheNextTick) {
  ASSERT_EQ(Dispatch(effect, effEditOpen, 0, parent), 1);
  auto* editor = static_cast<N97VstEditor*>(plugin->getEditor());
  N58237::BackgroundLayer* main = editor->GetProductRootLayer();
  ASSERT_NE(main, nullptr);
  IdleUntilShown(effect, editor);
  main->PostSelectBrowserRequest(1, 2, 0);  // an effect of the program
  EXPECT_EQ(main->GetModalLayer(), nullptr);
  for (int i = 0; i < 3 && main->GetModalLayer() == nullptr; ++i) {
    editor->Tick();
    Pump();
  }
  ASSERT_NE(main->GetModalLayer(), nullptr);
  EXPECT_EQ(PageClass(main->GetModalTabControl(), 0), "EffectBrowser");
  main->CloseModal();
  editor->Tick();
  EXPECT_EQ(main->GetModalLayer(), nullptr);
  Dispatch(effect, effEditClose);
}

TEST_F(PluginEditorTest, FiftyHostSessionsLeaveNoWindowGdiObjectOrThreadBehind) {
  SetThreadCheckHook(&CountReport);
  g_threadReports = 0;
  // What stays for the process is made before counting: the first session's classes and fonts,
  // and the helpers Wine starts once a window of the process is active and the clipboard known.
  ::SetForegroundWindow(parent);
  for (int i = 0; i < 40 && ::GetForegroundWindow() != parent; ++i) {
    Pump();
    ::Sleep(50);
  }
  if (::OpenClipboard(parent)) ::CloseClipboard();
  HostSession(100);
  for (int i = 0; i < 10; ++i) {
    Pump();
    ::Sleep(20);
  }
  const int windows = WindowCount(parent);
  const int gdi = GdiObjectCount();
  const int threads = OurThreadCount();
  ASSERT_GT(gdi, 0);
  HBRUSH probe = ::CreateSolidBrush(RGB(1, 2, 3));  // the count sees a new object
  EXPECT_EQ(GdiObjectCount(), gdi + 1);
  ::DeleteObject(probe);
  // ... and the thread count sees the editor's idle thread and the main window's tempo LED thread
  // while a session runs.
  // A thread starts and ends on its own schedule: the count is read again, pumping, until it
  // reaches what is expected or 5 s have passed. A thread left behind never ends, and one never
  // started never appears, so the wait hides neither fault.
  const auto threadCountSettlesAt = [&](int expected) {
    int now = OurThreadCount();
    for (int attempt = 0; attempt < 100 && now != expected; ++attempt) {
      Pump();
      ::Sleep(50);
      now = OurThreadCount();
    }
    return now;
  };
  ASSERT_EQ(Dispatch(effect, effEditOpen, 0, parent), 1);
  Dispatch(effect, effEditIdle);
  EXPECT_EQ(threadCountSettlesAt(threads + 2), threads + 2);
  Dispatch(effect, effEditClose);
  for (int run = 0; run < 50; ++run) HostSession(100);
  Pump();
  EXPECT_EQ(WindowCount(parent), windows);
  EXPECT_EQ(threadCountSettlesAt(threads), threads);
  // Wine's helper threads of the process hold a few GDI objects of their own and may start at any
  // time; a session that kept even one object would leave 50.
  EXPECT_LT(GdiObjectCount() - gdi, 50);
  EXPECT_EQ(g_threadReports.load(), 0);
  SetThreadCheckHook(nullptr);
  std::printf("before and after 50 sessions: %d windows, %d GDI objects, %d threads\n", windows, gdi, threads);
}

TEST(PluginVersionTest, TheDllCarriesItsVersionAndNames) {
  std::string path = TESKA_PLUGIN_DLL;
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  DWORD handle = 0;
  DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &handle);
  ASSERT_GT(size, 0u) << path;
  std::vector<char> data(size);
  ASSERT_TRUE(::GetFileVersionInfoA(path.c_str(), 0, size, data.data()));
  struct Case {
    const char* key;
    const char* value;
  } const cases[] = {{"FileVersion", "1.0.0.0"},
                     {"ProductName", "TESKA Plug-In Editor"},
                     {"CompanyName", "YOVI"},
                     {"OriginalFilename", "TESKAEditorPlugin.dll"}};
  for (const Case& c : cases) {
    std::string query = std::string("\\StringFileInfo\\040904b0\\") + c.key;
    char* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length)) << c.key;
    EXPECT_STREQ(value, c.value);
  }
}

TEST_F(PluginEditorTest, MidiShownOnTheKeyboardWhileClosedIsDroppedAtTheNextTick) {
  auto* editor = static_cast<N97VstEditor*>(plugin->getEditor());
  N58237::CPluginShell& shell = plugin->Shell();
  const uint8_t note[3] = {0x90, 0x3C, 0x64};
  shell.SetPlugInMIDIOut(true);
  shell.OnRealtimeMIDI(0, 0, note, 3);
  EXPECT_EQ(editor->PendingMidi(), 1);
  editor->Tick();
  EXPECT_EQ(editor->PendingMidi(), 0);
  HostSession(3);
  HostSession(3);  // open, close, open: each session ends closed and drained
  EXPECT_EQ(editor->PendingMidi(), 0);

  // The note was also queued for the host: the next audio block hands it over as one event.
  g_hostEvents.clear();
  g_hostBlocks = 0;
  float left[64], right[64];
  float* outputs[2] = {left, right};
  effect->processReplacing(effect, nullptr, outputs, 64);
  ASSERT_EQ(g_hostBlocks, 1);
  EXPECT_EQ(g_hostEvents[0].byteSize, 32);
  EXPECT_EQ(uint8_t(g_hostEvents[0].midiData[0]), 0x90);
  EXPECT_EQ(g_hostEvents[0].flags, 1);
}

// The main window reaches the host through the plug-in object: knob automation bracketed by begin
// and end, and the editor MIDI path, which the plug-in's MIDI thread hands back to the editor's
// keyboard queue (drained by the next tick).
TEST_F(PluginEditorTest, TheMainWindowsHostIsThePlugInObject) {
  ASSERT_EQ(Dispatch(effect, effEditOpen, 0, parent), 1);
  auto* editor = static_cast<N97VstEditor*>(plugin->getEditor());
  N58237::BackgroundLayer* main = editor->GetProductRootLayer();
  ASSERT_NE(main, nullptr);
  N58237::IMainWindowHost* host = main->GetHost();
  ASSERT_EQ(host, plugin.get());
  g_automation.clear();
  host->BeginEdit(3);
  host->SetParameterAutomated(3, 0.5f);
  host->EndEdit(3);
  host->BeginEdit(16);  // no such host parameter
  host->SetParameterAutomated(-1, 0.5f);
  EXPECT_EQ(g_automation, (std::vector<std::string>{"begin 3", "automate 3 0.50", "end 3"}));

  editor->Tick();
  host->PushMidiFromEditor(0x90, 60, 100);
  for (int i = 0; i < 200 && editor->PendingMidi() == 0; ++i) ::Sleep(5);
  EXPECT_EQ(editor->PendingMidi(), 1);
  editor->Tick();
  EXPECT_EQ(editor->PendingMidi(), 0);
  Dispatch(effect, effEditClose);
}

class CountingLayer : public N58237::ZuLayerBase, public CParamListener {
 public:
  int ticks = 0;
  int changes = 0;
  float lastValue = -1.0f;
  void OnIdle(uint32_t) override { ++ticks; }
  void OnParamChanged(int, float value) override {
    ++changes;
    lastValue = value;
  }
};

TEST_F(PluginEditorTest, TheTickRunsVisibleProductLayersAndListenersHearParameters) {
  auto* editor = static_cast<N97VstEditor*>(plugin->getEditor());
  ASSERT_EQ(Dispatch(effect, effEditOpen, 0, parent), 1);
  CountingLayer shown, hidden;
  ASSERT_TRUE(shown.Create(0, 0, 10, 10, editor));
  ASSERT_TRUE(hidden.Create(20, 0, 10, 10, editor));
  shown.Show(false);
  editor->Tick();
  editor->Tick();
  EXPECT_EQ(shown.ticks, 2);
  EXPECT_EQ(hidden.ticks, 0);

  editor->AddParameterListener(&shown);
  editor->AddParameterListener(&hidden);
  editor->NotifyParameter(0);
  EXPECT_EQ(shown.changes, 1);
  EXPECT_EQ(hidden.changes, 1);
  EXPECT_EQ(shown.lastValue, effect->getParameter(effect, 0));
  editor->RemoveParameterListener(&hidden);
  editor->RemoveParameterListener(nullptr);
  EXPECT_EQ(editor->ParameterListenerCount(), 2u);  // the main window and the shown layer
  editor->RemoveParameterListener(&shown);

  editor->RemoveLayer(&shown, false);
  editor->RemoveLayer(&hidden, false);
  shown.Destroy();
  hidden.Destroy();
  Dispatch(effect, effEditClose);
}

}  // namespace
