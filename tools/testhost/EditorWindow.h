#pragma once
// The test host's editor window: a top-level frame in which the plug-in opens its editor, the
// host's idle calls while it is shown, and a screenshot of what the screen shows.
#include <windows.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "platform/vst/VstAbi.h"

// A top-level frame with the plug-in's editor open in it, at the size effEditGetRect gives.
struct EditorFrame {
  HWND hwnd = nullptr;
  int width = 0;
  int height = 0;
};
// Makes the frame (hidden) and opens the editor in it; false (nothing left) when either fails.
bool OpenEditorFrame(AEffect* effect, EditorFrame* frame);
// Closes the editor (effEditClose) and destroys the frame.
void CloseEditorFrame(AEffect* effect, EditorFrame* frame);
// Saves what the screen shows of the frame's client area (24-bit BMP); false when it cannot.
bool SaveEditorFrame(const EditorFrame& frame, const char* path);

// Opens the editor in a frame sized from effEditGetRect and keeps it alive with effEditIdle.
// milliseconds > 0: closes after that time; 0: runs until the frame is closed. With a
// screenshot path the editor's area of the screen is saved there (24-bit BMP) before closing.
// Prints "editor: W x H" and "screenshot: PATH"; answers 0, or 1 when the editor did not open.
int RunEditorWindow(AEffect* effect, int milliseconds, const char* screenshotPath);

// Writes the screen's area (left, top, width x height) as a bottom-up 24-bit BMP; false when the
// file cannot be written.
bool SaveScreenArea(int left, int top, int width, int height, const char* path);

// A class's name without its namespaces, for file names ("ProgPlayPage").
std::string ShortClassName(const std::type_info& type);
// Dispatches the messages waiting in this thread's queue, then returns.
void PumpHostMessages();
// Runs the host's message loop for `ms` milliseconds, giving `effect`'s editor its idle call each
// round when `effect` is not null and waiting at most `waitMs` for the next message.
void PumpHost(AEffect* effect, DWORD ms, DWORD waitMs = 10);
// Pumps the host 100 ms at a time until `busy` has answered false ten times in a row (a second of
// quiet) or `limitMs` has passed; true when it settled. The tools wait so for the connection at
// load and the synchronisation after it.
bool PumpUntilSettled(AEffect* effect, DWORD limitMs, const std::function<bool()>& busy);
// Pumps the editor's frame (opened with OpenEditorFrame) until the user closes it.
void PumpUntilFrameClosed(AEffect* effect);

// The in-process tools' answers to the plug-in's host calls: VST 2.4 as the version, `product` as
// the host's product string, 0 for every other call.
intptr_t AnswerToolHostCall(int32_t opcode, void* ptr, const char* product);
