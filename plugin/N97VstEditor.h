#pragma once
// The plug-in's editor as the host sees it: the framework's editor window sized from the
// "Background_Base" skin, whose root layer shows that skin, and the periodic tick that puts the
// collected dirty rectangles on the screen. The pages join the root layer as they are built.
// Host GUI thread only.
#include "gui/framework/PvlVstEditor.h"

class AudioEffect;

class N97VstEditor : public CPvlVstEditor {
 public:
  static constexpr const char* kBackgroundSkin = "Background_Base";

  explicit N97VstEditor(AudioEffect* plugin);
  // Closes the window when the host left it open.
  ~N97VstEditor() override;

  // Starts OLE, selects the list form of dirty rectangles, takes the editor rectangle from the
  // background skin and hands the editor to the plug-in object. Always true.
  virtual bool Init();
  // Stops OLE again.
  virtual bool Terminate();
  // The size of the background skin; 0 x 0 when it cannot be loaded.
  virtual void GetSize(int* width, int* height);

  // The framework tick: recomposes and shows the collected dirty rectangles.
  void Tick() override;
  // The window's root-layer creation and teardown: OnCreate makes the root layer painted with
  // the background skin, OnDestroy takes every layer down.
  bool CreateRootLayer() override { return OnCreate(); }
  void OnDestroyWindow() override { OnDestroy(); }
  bool OnCreate();
  void OnDestroy();

  uint32_t GetLastTickTime() const { return m_lastTickTime; }

 private:
  AudioEffect* m_plugin;
  uint32_t m_lastTickTime;
  bool m_oleStarted = false;
};
