#pragma once
// The plug-in's editor as the host sees it: the framework's editor window sized from the
// "Background_Base" skin, whose base layer shows that skin and carries the main window
// (BackgroundLayer) while the host keeps the editor open, the FIFO of MIDI the plug-in saw (for
// the on-screen keyboard), and the periodic tick that drains it into the main window, ticks the
// product's layers and puts the collected dirty rectangles on the screen.
// Host GUI thread unless a method says otherwise.
#include <atomic>
#include <memory>

#include <vector>

#include "gui/frame/MIDIReceiver.h"
#include "gui/frame/ParamListener.h"
#include "gui/framework/PvlVstEditor.h"
#include "link/interfaces/RemoteSynth.h"
#include "plugin/core/HostMidi.h"
#include "plugin/core/MidiFifo.h"

class AudioEffect;
namespace N58237 {
class BackgroundLayer;
class CPluginShell;
class IMainWindowHost;
}  // namespace N58237

class N97VstEditor : public CPvlVstEditor, public N58237::IMidiDisplay {
 public:
  static constexpr const char* kBackgroundSkin = "Background_Base";

  N97VstEditor(AudioEffect* plugin, N58237::IRemoteSynth* root);
  // Closes the window when the host left it open.
  ~N97VstEditor() override;

  // Selects the list form of dirty rectangles, makes the MIDI FIFO, listens to the model and
  // hands the editor to the plug-in object. Always true. (The skin's size is read, and OLE
  // started, when the host first needs them.)
  virtual bool Init();
  // Stops listening to the model, drops the MIDI FIFO and stops OLE when it was started.
  virtual bool Terminate();
  // The size of the background skin; 0 x 0 when it cannot be loaded.
  virtual void GetSize(int* width, int* height);

  // A message shown on the keyboard at the next tick; false when the FIFO is full or gone. Any
  // thread (host audio, plug-in MIDI, the model's MIDI receiving thread).
  bool PushMidiEvent(uint8_t status, uint8_t data1, uint8_t data2) override;

  // The framework tick: drains the MIDI FIFO (dropped while no page shows it), then recomposes
  // and shows the collected dirty rectangles.
  void Tick() override;
  // The window's root-layer creation and teardown: OnCreate paints the window's base layer with
  // the background skin and makes the main window (BackgroundLayer) over it; OnDestroy takes the
  // main window and every other layer down.
  bool CreateRootLayer() override { return OnCreate(); }
  void OnDestroyWindow() override { OnDestroy(); }
  bool OnCreate();
  void OnDestroy();
  // Host parameter changes for the editor: each listener hears the plug-in object's value of
  // parameter index, in list order.
  void NotifyParameter(int index);
  void AddParameterListener(CParamListener* listener);
  // Removes its first occurrence; null does nothing.
  void RemoveParameterListener(CParamListener* listener);
  size_t ParameterListenerCount() const { return m_listeners.size(); }
  // The main window of the open editor (shows the keyboard); null while closed.
  N58237::BackgroundLayer* GetProductRootLayer() const { return m_rootLayer; }
  // The plug-in object's editor MIDI path and automation for the main window (borrowed; set
  // before the window opens).
  void SetMainWindowHost(N58237::IMainWindowHost* host) { m_host = host; }
  // The plug-in's shell (borrowed; null for none): each message the window handles is a call of
  // the plug-in's own on the stack, so a host close from inside one (a transfer's modal loop) is
  // put off until it has returned.
  void SetShell(N58237::CPluginShell* shell) { m_shell = shell; }
  // The editor rectangle (from the background skin, read at the first of these); open also
  // starts OLE once, and the plug-in's MIDI thread.
  bool getRect(ERect** rect) override;
  bool open(void* parentWindow) override;
  // The host's knob mode is not taken: the process-wide mode keeps its initial value.
  bool setKnobMode(int32_t) override { return false; }

  uint32_t GetLastTickTime() const { return m_lastTickTime; }
  int PendingMidi() const {
    CMidiFifo* fifo = m_midi.load();
    return fifo ? fifo->Count() : 0;
  }

 protected:
  // The host closed the editor while a handler runs: the transfer that runs below is cancelled.
  void OnCloseDeferred() override;
  void OnHandlerEnter() override;
  void OnHandlerLeave() override;

 private:
  void EnsureEditorRect();

  // The editor listens to the model (no callback does anything yet).
  class CSink : public N58237::IRemoteSynthSink {
   public:
    void OnConnectionChanged(N58237::IRemoteSynth*, bool, bool) override {}
    void OnAsyncMessage5(N58237::IRemoteSynth*, const uint8_t*) override {}
    void OnMasterVolumeChanged(N58237::IRemoteSynth*, int) override {}
    void OnModeChanged(N58237::IRemoteSynth*, int) override {}
    void OnCurrentSoundChanged(N58237::IRemoteSynth*, N58237::SoundDesignation) override {}
    void OnSoundDataChanged(N58237::IRemoteSynth*, int, N58237::SoundDesignation) override {}
    void OnAuditionChanged(N58237::IRemoteSynth*, bool) override {}
    void OnAsyncMessage12(N58237::IRemoteSynth*, int) override {}
    void OnCommandBegin(N58237::IRemoteSynth*) override {}
    void OnCommandEnd(N58237::IRemoteSynth*, bool) override {}
    void OnSequencerRunChanged(N58237::IRemoteSynth*, bool) override {}
  };

  AudioEffect* m_plugin;
  N58237::IRemoteSynth* m_root;
  CSink m_sink;
  std::vector<CParamListener*> m_listeners;
  N58237::BackgroundLayer* m_rootLayer = nullptr;  // owned while the window is open
  N58237::IMainWindowHost* m_host = nullptr;
  N58237::CPluginShell* m_shell = nullptr;
  uint32_t m_lastTickTime;
  bool m_oleStarted = false;
  bool m_sized = false;
  std::atomic<CMidiFifo*> m_midi{nullptr};
};
