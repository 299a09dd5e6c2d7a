#pragma once
// Our base of a VST 2 plug-in: owns the AEffect record the host sees, turns the host's calls into
// virtual calls, and offers the plug-in its calls to the host. Host threads: the dispatcher runs
// on the host's GUI thread, process and parameters may come from the audio thread.
#include <cstdint>

#include "platform/vst/AEffEditor.h"
#include "platform/vst/VstAbi.h"

class AudioEffect {
 public:
  AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams);
  virtual ~AudioEffect();  // deletes the editor
  AudioEffect(const AudioEffect&) = delete;
  AudioEffect& operator=(const AudioEffect&) = delete;

  AEffect* getAeffect() { return &m_effect; }
  // The editor. A plug-in that makes it late (makeEditor) makes it at the first of these calls,
  // or at the host's first effEditGetRect or effEditOpen. Null when there is none.
  AEffEditor* getEditor();
  // The editor when it has been made; never makes it.
  AEffEditor* madeEditor() const { return editor; }
  void setEditor(AEffEditor* e);

  // The host's entry into the object; the base handles the VST 1 opcodes.
  virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

  virtual void open() {}
  virtual void close() {}
  // effClose came while a call of the plug-in's own still runs below it (a host that closes from
  // inside a modal loop the plug-in runs). True: the object deletes itself once that call has
  // returned; false (the default): the close deletes it at once.
  virtual bool deleteLater() { return false; }
  virtual void suspend() {}
  virtual void resume() {}
  virtual void setSampleRate(float sampleRate) { m_sampleRate = sampleRate; }
  virtual void setBlockSize(int32_t blockSize) { m_blockSize = blockSize; }
  virtual void setProgram(int32_t program) { m_curProgram = program; }
  virtual int32_t getProgram() { return m_curProgram; }
  virtual void setProgramName(const char* /*name*/) {}
  virtual void getProgramName(char* name) { name[0] = '\0'; }
  virtual void getParameterLabel(int32_t /*index*/, char* label) { label[0] = '\0'; }
  virtual void getParameterDisplay(int32_t /*index*/, char* text) { text[0] = '\0'; }
  virtual void getParameterName(int32_t /*index*/, char* text) { text[0] = '\0'; }
  virtual void setParameter(int32_t /*index*/, float /*value*/) {}
  virtual float getParameter(int32_t /*index*/) { return 0.0f; }
  virtual int32_t getChunk(void** data, bool /*isPreset*/) {
    *data = nullptr;
    return 0;
  }
  virtual int32_t setChunk(void* /*data*/, int32_t /*byteSize*/, bool /*isPreset*/) { return 0; }
  virtual void process(float** /*inputs*/, float** /*outputs*/, int32_t /*sampleFrames*/) {}
  virtual void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) = 0;

  // Properties of the AEffect record.
  void setUniqueID(int32_t id) { m_effect.uniqueID = id; }
  void setNumInputs(int32_t n) { m_effect.numInputs = n; }
  void setNumOutputs(int32_t n) { m_effect.numOutputs = n; }
  void canProcessReplacing(bool state = true) { SetFlag(effFlagsCanReplacing, state); }
  void programsAreChunks(bool state = true) { SetFlag(effFlagsProgramChunks, state); }
  void hasEditor(bool state = true) { SetFlag(effFlagsHasEditor, state); }
  void canMono(bool state = true) { SetFlag(effFlagsCanMono, state); }
  void setInitialDelay(int32_t delay) { m_effect.initialDelay = delay; }

  // The host's effClose (after close()): no call reaches the host from now on, since the host has
  // let go of the AEffect. True when the object is to be deleted now.
  bool closedByHost() {
    m_hostClosed = true;
    return !deleteLater();
  }
  bool hostClosed() const { return m_hostClosed; }

  // Calls to the host; 0 once the host has closed the plug-in.
  intptr_t callHost(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);
  int32_t getMasterVersion();
  void setParameterAutomated(int32_t index, float value);

  static AudioEffect* FromAEffect(AEffect* e) { return e ? static_cast<AudioEffect*>(e->object) : nullptr; }

 protected:
  // A plug-in that says it has an editor (hasEditor) without setting one makes it here, once,
  // when it is first needed: hosts load every plug-in when they scan, and most loads never show
  // an editor. Null (asked once) when it cannot be made.
  virtual AEffEditor* makeEditor() { return nullptr; }
  void SetFlag(int32_t flag, bool state) {
    m_effect.flags = state ? (m_effect.flags | flag) : (m_effect.flags & ~flag);
  }

  // The editor; deleted by this destructor, after the derived object has gone.
  AEffEditor* editor = nullptr;
  audioMasterCallback m_audioMaster;
  AEffect m_effect{};
  float m_sampleRate = 44100.0f;
  int32_t m_blockSize = 1024;
  int32_t m_numPrograms;
  int32_t m_numParams;
  int32_t m_curProgram = 0;
  bool m_hostClosed = false;
  bool m_editorAsked = false;  // makeEditor was called
};
