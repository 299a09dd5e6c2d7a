#include "plugin/N97VstEditor.h"

#include <algorithm>

#include "gui/frame/LayerBase.h"
#include "gui/frame/PageQueries.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "gui/framework/PvlOle.h"
#include "gui/framework/PvlWindowLayer.h"
#include "platform/Clock.h"
#include "plugin/core/PluginShell.h"
#include "plugin/vst/AudioEffect.h"
#include "plugin/vst/AudioEffectX.h"

N97VstEditor::N97VstEditor(AudioEffect* plugin, N58237::IRemoteSynth* root)
    : m_plugin(plugin), m_root(root), m_lastTickTime(uint32_t(PvlClockMs())) {}

N97VstEditor::~N97VstEditor() {
  // The window's teardown needs this class's part, so it happens before it goes.
  if (GetHandle() != nullptr || HasIdleThread()) close();
  delete m_midi.exchange(nullptr);
}

bool N97VstEditor::Init() {
  TESKA_THREAD_CHECK(GuiThread());
  SetDirtyRectMode(CPvlDirtyRects::kList);
  // The editor rectangle comes from the background skin when the host first asks for it, and OLE
  // starts when the window first opens: hosts load every plug-in when they scan, and both would
  // cost each scan.
  if (m_midi.load() == nullptr) m_midi.store(new CMidiFifo(CMidiFifo::kDefaultCapacity));
  if (m_root != nullptr) m_root->AddSink(&m_sink);
  if (m_plugin != nullptr) m_plugin->setEditor(this);
  return true;
}

void N97VstEditor::EnsureEditorRect() {
  if (m_sized) return;
  int width = 0, height = 0;
  GetSize(&width, &height);
  SetEditorRect(0, 0, width, height);
  m_sized = true;
}

bool N97VstEditor::getRect(ERect** rect) {
  TESKA_THREAD_CHECK(GuiThread());
  EnsureEditorRect();
  return CPvlVstEditor::getRect(rect);
}

bool N97VstEditor::open(void* parentWindow) {
  TESKA_THREAD_CHECK(GuiThread());
  EnsureEditorRect();
  if (!m_oleStarted) m_oleStarted = PvlOleInitialize() || PvlOleToken() != nullptr;
  // The keyboard and controllers of the open editor send through the plug-in's MIDI thread.
  if (m_shell != nullptr) m_shell->StartMidiThread();
  return CPvlVstEditor::open(parentWindow);
}

bool N97VstEditor::Terminate() {
  TESKA_THREAD_CHECK(GuiThread());
  if (m_root != nullptr) m_root->RemoveSink(&m_sink);
  delete m_midi.exchange(nullptr);
  if (!m_oleStarted) return true;
  m_oleStarted = false;
  return PvlOleUninitialize();
}

void N97VstEditor::GetSize(int* width, int* height) {
  CPvlBmp* bmp = Context().Bitmap(kBackgroundSkin);
  if (width != nullptr) *width = bmp != nullptr ? bmp->GetWidth() : 0;
  if (height != nullptr) *height = bmp != nullptr ? bmp->GetHeight() : 0;
}

bool N97VstEditor::OnCreate() {
  TESKA_THREAD_CHECK(GuiThread());
  if (!CPvlVstEditor::CreateRootLayer()) return true;
  CPvlWindowLayer* base = GetRootLayer();
  CPvlBmp* bmp = Context().Bitmap(kBackgroundSkin);
  if (bmp != nullptr && base->GetBuffer() != nullptr) {
    base->GetBuffer()->DrawBmp(0, 0, bmp->GetWidth(), bmp->GetHeight(), bmp, 0, 0);
  }
  base->Show(false);
  // The main window: created, shown without a redraw and marked for the next tick's repaint.
  N58237::BackgroundLayer* main = N58237::CreateMainWindow(this, m_host, m_root);
  m_rootLayer = main;
  // The next tick puts the whole picture on the screen.
  PvlRect all{0, 0, m_editorRect.Width(), m_editorRect.Height()};
  AddDirtyRect(&all);
  if (main != nullptr) {
    main->SetHost(m_host);
    AddParameterListener(main);
  }
  return true;
}

void N97VstEditor::OnDestroy() {
  TESKA_THREAD_CHECK(GuiThread());
  if (m_rootLayer != nullptr) {
    RemoveParameterListener(m_rootLayer);
    N58237::DestroyMainWindow(this, m_rootLayer);
    m_rootLayer = nullptr;
  }
  RemoveAllLayers(false);
  CPvlVstEditor::OnDestroyWindow();
}

void N97VstEditor::OnCloseDeferred() {
  if (m_root != nullptr) m_root->CancelTransfer();
}

void N97VstEditor::OnHandlerEnter() {
  if (m_shell != nullptr) m_shell->EnterCall();
}

void N97VstEditor::OnHandlerLeave() {
  if (m_shell != nullptr) m_shell->LeaveCall();
}

void N97VstEditor::NotifyParameter(int index) {
  TESKA_THREAD_CHECK(GuiThread());
  if (m_plugin == nullptr) return;
  const float value = m_plugin->getParameter(index);
  for (CParamListener* listener : std::vector<CParamListener*>(m_listeners)) listener->OnParamChanged(index, value);
}

void N97VstEditor::AddParameterListener(CParamListener* listener) {
  TESKA_THREAD_CHECK(GuiThread());
  if (listener != nullptr) m_listeners.push_back(listener);
}

void N97VstEditor::RemoveParameterListener(CParamListener* listener) {
  TESKA_THREAD_CHECK(GuiThread());
  if (listener == nullptr) return;
  auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
  if (it != m_listeners.end()) m_listeners.erase(it);
}

bool N97VstEditor::PushMidiEvent(uint8_t status, uint8_t data1, uint8_t data2) {
  CMidiFifo* fifo = m_midi.load();
  return fifo != nullptr && fifo->Push(status, data1, data2, 0);
}

void N97VstEditor::Tick() {
  TESKA_THREAD_CHECK(GuiThread());
  // The events there when the tick begins go to the root layer's keyboard; while no root layer
  // shows one they are dropped.
  if (CMidiFifo* fifo = m_midi.load()) {
    IMIDIReceiver* receiver = dynamic_cast<IMIDIReceiver*>(m_rootLayer);
    MidiFifoEvent e{};
    for (int n = fifo->Count(); n > 0 && fifo->Pop(&e); --n) {
      if (receiver != nullptr) receiver->OnMIDI(e.status, e.data1, e.data2);
    }
  }
  const uint32_t now = uint32_t(PvlClockMs());
  const uint32_t elapsed = now - m_lastTickTime;
  for (int i = 0; i < GetLayerCount(); ++i) {
    CPvlWindowLayer* layer = GetLayer(i);
    if (layer == nullptr || layer == GetRootLayer() || !layer->IsVisible()) continue;
    if (auto* product = dynamic_cast<N58237::ZuLayerBase*>(layer)) product->Tick(elapsed);
  }
  m_lastTickTime = now;
  FlushDirtyRects();
}
