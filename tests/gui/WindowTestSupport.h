#pragma once
// Helpers of the window, layer, control and editor tests: a message pump, a window that records
// what it shows, layers and controls that record the events they receive, and pixel access to
// layer buffers.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "gui/framework/PvlControl.h"
#include "gui/framework/PvlMouse.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "gui/framework/PvlWindow.h"
#include "gui/framework/PvlWindowLayer.h"
#include "tests/gui/GuiTestSupport.h"

namespace guitest {

// Dispatches every queued message of this thread.
void PumpMessages();
// Posts a message with a client point to the window and pumps. Before a button press the pointer
// is put where the press is, so a mouse move the window system makes up of its own while a
// control holds the capture repeats the press's place instead of dragging the control from
// wherever the pointer happened to rest.
void PostAt(HWND window, UINT message, int x, int y, WPARAM keys = 0);
// Pumps until done() or about two seconds have passed (real time: windows need their messages).
template <typename Done>
bool PumpUntil(Done done) {
  for (int i = 0; i < 400 && !done(); ++i) {
    PumpMessages();
    ::Sleep(5);
  }
  return done();
}

// A framework window that records the rectangles it is asked to show.
class RecordingWindow : public CPvlWindow {
 public:
  void InvalidateRect(const PvlRect* rect) override {
    if (rect != nullptr) shown.push_back(*rect);
    CPvlWindow::InvalidateRect(rect);
  }
  std::vector<PvlRect> shown;
};

// A layer that answers its own presses as told and records them.
class RecordingLayer : public CPvlWindowLayer {
 public:
  explicit RecordingLayer(std::vector<std::string>* log, std::string name, bool answer = true)
      : m_log(log), m_name(std::move(name)), m_answer(answer) {}
  bool OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t) override {
    m_log->push_back(m_name + " down " + std::to_string(x) + "," + std::to_string(y));
    return m_answer;
  }
  bool OnDragEnter(void*, PvlDropData*, int32_t, int32_t, int32_t, uint32_t*) override {
    m_log->push_back(m_name + " enter");
    return false;
  }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
  bool m_answer;
};

// A control that records presses, drags and keys and answers as told.
class RecordingControl : public CPvlControl {
 public:
  explicit RecordingControl(std::vector<std::string>* log, std::string name, bool answer = true)
      : m_log(log), m_name(std::move(name)), m_answer(answer) {}
  bool OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t) override {
    m_log->push_back(m_name + " down " + std::to_string(x) + "," + std::to_string(y));
    return m_answer;
  }
  bool OnDragEnter(void*, PvlDropData*, int32_t, int32_t, int32_t, uint32_t*) override {
    m_log->push_back(m_name + " enter");
    return true;
  }
  bool OnDragOver(void*, PvlDropData*, int32_t, int32_t, int32_t, uint32_t*) override {
    m_log->push_back(m_name + " over");
    return true;
  }
  bool OnDragLeave(void*) override {
    m_log->push_back(m_name + " leave");
    return true;
  }
  bool HandleKeyDown(int32_t code, int32_t, int32_t) override {
    m_log->push_back(m_name + " key " + std::to_string(code));
    return true;
  }
  void Draw(CPvlDrawContext*) override { m_log->push_back(m_name + " draw"); }
  void Erase(CPvlDrawContext*) override { m_log->push_back(m_name + " erase"); }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
  bool m_answer;
};

uint32_t BufferPixel(CPvlOffscreenContext* context, int x, int y);
// Fills a layer's whole buffer with one colour.
void FillLayer(CPvlWindowLayer* layer, uint32_t argb);

}  // namespace guitest
