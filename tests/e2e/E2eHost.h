#pragma once
// The end-to-end fixture: one process plays host and user at once. It loads the plug-in DLL
// through its exported `main` with an audioMaster of its own that records every call, with the
// WinMM stand-in (beside this program) answering "USB-MIDI" from the simulated TESKA. The editor
// is driven only through window messages to the editor's windows (mouse, keys, idle), never
// through the plug-in's internals; what the instrument holds is read from the stand-in.
//
// Message boxes are real: a watcher thread reads each one the plug-in shows (caption and text),
// records it and presses the button a test asked for (Cancel, or No, or OK where that is the only
// button, unless told otherwise).
//
// One plug-in instance at a time in a process (the plug-in allows no more). GUI thread: every
// method but the message-box records, which any thread may read.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "files/FileIO.h"
#include "platform/vst/VstAbi.h"
#include "tools/testhost/EditorWindow.h"
#include "tools/testhost/VstHost.h"

namespace N58237::e2e {

// One call the plug-in made to the host.
struct HostCall {
  int32_t opcode;
  int32_t index;
  intptr_t value;
  float opt;
};

// One message box the plug-in showed and the button pressed on it.
struct ShownBox {
  std::string caption;
  std::string text;
  int pressed;  // IDOK, IDCANCEL, IDYES, IDNO
};

// A short message as the instrument heard it (status, data 1, data 2).
struct Heard {
  uint8_t status, data1, data2;
  bool operator==(const Heard&) const = default;
};

class E2eHost {
 public:
  static constexpr const char* kPort = "USB-MIDI";
  static constexpr size_t kImageSize = 4795102;
  static constexpr int kTickMs = 16;
  // The message the editor's idle thread posts to its window for each tick.
  static constexpr UINT kEditorTickMessage = WM_APP + 0x5A1;

  // Writes the stand-in's ini into a folder of its own (extraIni is appended, e.g. "[teska]\n
  // memory = ..." or fault switches) and points the stand-in at it. Call before the first Load in
  // the process: the stand-in reads its ini once.
  static void ConfigureStandIn(const std::string& extraIni = "");
  // The stand-in's log file (Windows path), for a failure message.
  static std::string StandInLog();

  E2eHost();
  ~E2eHost();
  E2eHost(const E2eHost&) = delete;
  E2eHost& operator=(const E2eHost&) = delete;

  // Loads the DLL (once per process), calls main and effOpen. False with the reason.
  bool Load(std::string* why);
  // Closes the editor and the effect (effClose); the DLL stays loaded for a later Load.
  void Unload();
  AEffect* Effect() const { return m_effect; }

  // Runs the message loop for ms milliseconds, with effEditIdle every tick while the editor is open.
  void Pump(int ms);
  // While the editor is open: pumps until the editor has run that many more ticks (its idle
  // thread posts one tick message at a time to its window, about every 16 ms), then lets the
  // windows paint what the ticks changed. Without the editor: pumps 16 ms a tick.
  void Tick(int ticks = 1);
  // The editor ticks dispatched so far.
  uint64_t Ticks() const { return m_ticks; }
  // Pumps until done() holds or timeoutMs pass; answers done().
  bool PumpUntil(const std::function<bool()>& done, int timeoutMs);
  // Waits for the connection at load and the full synchronisation: the instrument has sent the
  // editor at least the whole image's worth of bytes, the traffic has been still for a second and
  // no progress window is shown. False after timeoutMs.
  bool WaitSynchronised(int timeoutMs);
  // Waits until the traffic between the plug-in and the instrument has been still for stillMs
  // and no progress window is shown: a transfer the plug-in started has sent its last message.
  // False after timeoutMs.
  bool WaitQuiet(int stillMs, int timeoutMs);

  // The editor in a frame of the host's (shown, topmost). Open answers false when the editor did
  // not open.
  bool OpenEditor();
  void CloseEditor();
  bool EditorOpen() const { return m_frame.hwnd != nullptr; }
  HWND Frame() const { return m_frame.hwnd; }
  // The window the plug-in made in the frame.
  HWND EditorWindow() const;
  // The deepest visible window of the editor under a point of the editor's client area, with the
  // point in that window's client coordinates.
  HWND WindowAt(int x, int y, POINT* local) const;
  HWND PressAt(int x, int y, POINT* local);
  // Mouse input at editor coordinates, posted to the window under the point (the cursor is moved
  // there first, as a real press does), then pumped.
  void Click(int x, int y);
  void Drag(int x, int y, int dx, int dy);
  // Two quick clicks, the second reported as a double click.
  void DoubleClick(int x, int y);
  // Characters to the window that has the keyboard focus (or the editor window), as typed: an
  // open field keeps them unconfirmed. Return follows only when asked (pressReturn), for a case
  // about what Return does: a user confirms with Return, or leaves the entry to OK or to a click.
  void Type(const std::string& text, bool pressReturn = false);
  void Key(UINT virtualKey);
  // Saves what the screen shows of the editor (24-bit BMP) under the build's e2e-shots folder.
  bool SaveScreenshot(const std::string& name);
  // The colour of an editor pixel as the screen shows it (0x00BBGGRR).
  COLORREF Pixel(int x, int y) const;
  // What the screen shows of an editor rectangle, row by row (0x00RRGGBB each).
  std::vector<uint32_t> Pixels(int x, int y, int width, int height) const;
  // What the editor has drawn on its window, read from the window itself: the picture the window
  // holds as soon as the editor draws it, before the display server gets round to showing it.
  std::vector<uint32_t> WindowPixels(int x, int y, int width, int height) const;

  // The host's side of the plug-in: every audioMaster call but the version request, in order
  // (Record is the callback's, any thread).
  void Record(const HostCall& call);
  std::vector<HostCall> Calls();
  void ClearCalls();
  // Gives the plug-in one event block of short messages through effProcessEvents and runs one
  // audio block more than there are messages; effProcessEvents's answer.
  intptr_t ProcessEvents(const std::vector<Heard>& messages);
  // Runs one audio block (processReplacing of 512 frames), as a host's audio thread does.
  void RunAudioBlock();
  // The short messages the plug-in gave the host through audioMasterProcessEvents (its MIDI
  // out), in order (RecordMidiOut is the callback's, any thread).
  void RecordMidiOut(const Heard& message);
  std::vector<Heard> MidiOut();
  void ClearMidiOut();
  // effGetChunk (bank or preset): the bytes, empty when the plug-in gave none.
  std::string GetChunk(bool preset);
  intptr_t SetChunk(const std::string& bytes, bool preset);
  // The plug-in's memory image as its bank chunk carries it, decoded (the rest zero), with the
  // chunk's selection of what it carries; empty when it cannot be decoded.
  std::vector<uint8_t> PluginImage(ProjectSelection* selection = nullptr);
  // The current sound as the preset chunk carries it, decoded into an image (its edit buffer and
  // mode selection; the rest zero); empty when it cannot be decoded.
  std::vector<uint8_t> PluginSoundImage();
  // A chunk or file in the editor's formats decoded into an image; empty when it is refused.
  static std::vector<uint8_t> DecodeChunk(const std::string& chunk, ProjectSelection* selection = nullptr);

  // The instrument behind the port.
  std::vector<uint8_t> InstrumentMemory();  // the image layout; empty without the stand-in
  // The instrument sends a message of its own; answers once it has crossed the cable to the
  // plug-in's input (no editor tick runs meanwhile).
  bool SendFromInstrument(const std::vector<uint8_t>& message);
  int InstrumentMode();
  // The last value a parameter change gave ("param SS PPPP", section and parameter in hex).
  bool InstrumentParam(int section, int parameter, int32_t* value);
  std::vector<Heard> HeardShort();
  static uint64_t BytesToEditor();
  static uint64_t BytesFromEditor();

  // Message boxes: the answers for the next boxes (IDOK, IDYES, ...), then the default.
  void AnswerNextBoxes(std::vector<int> answers);
  std::vector<ShownBox> Boxes();
  void ClearBoxes();

 private:
  void WatchBoxes();
  void AnswerBox(HWND dialog);

  PluginModule m_module;
  AEffect* m_effect = nullptr;
  EditorFrame m_frame;
  uint64_t m_ticks = 0;
  std::mutex m_lock;
  std::vector<HostCall> m_calls;
  std::vector<Heard> m_midiOut;
  std::deque<int> m_answers;
  std::vector<ShownBox> m_boxes;
  std::atomic<bool> m_watch{true};
  std::thread m_watcher;
};

// The process's one session: the stand-in configured, the plug-in loaded and, on the first call,
// left to connect and synchronise (the whole sync runs once for every case). Closed when the
// test program ends.
struct Session {
  E2eHost* host = nullptr;
  std::string loadError;         // empty when the plug-in loaded
  uint64_t bytesBeforePump = 0;  // what the instrument heard before the host's message loop ran
  bool synchronised = false;
  double syncSeconds = 0;
};
Session& SharedSession();

}  // namespace N58237::e2e
