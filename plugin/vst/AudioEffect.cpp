/*
 * The host reaches the plug-in through static thunks placed in the AEffect record; they find the
 * C++ object through the record's object field and make the matching virtual call. The dispatcher
 * sorts opcodes into further virtual calls, so a derived class overrides the small methods rather
 * than the switch. Calls the other way go through callHost, which falls silent once the effClose
 * path has set the closed flag. The editor pointer is shared by the editor opcodes and the
 * destructor, and is filled at the first real need.
 */
#include "plugin/vst/AudioEffect.h"

#include <cstring>

#include "platform/Boundary.h"

namespace {
// No exception may cross into the host: a call that throws is traced and answers 0 (silence for
// the audio calls).
intptr_t VST_CALL DispatchThunk(AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  AudioEffect* fx = AudioEffect::FromAEffect(e);
  if (fx == nullptr) return 0;
  // Taken before the object can be deleted below. For effClose it is dropped: the host gets 1 even
  // when close() threw.
  const intptr_t result =
      PvlAnswerAtBoundary("dispatcher", intptr_t(0), [&] { return fx->dispatcher(opcode, index, value, ptr, opt); });
  if (opcode == effClose) {
    // The host releases the plug-in with effClose: the object goes with it, or, when a call of its
    // own still runs below this one, as soon as that call has returned.
    PvlCallAtBoundary("close", [&] {
      // closedByHost bars calls to the host before the delete, so destructors that still use
      // callHost get 0 instead of reaching it.
      if (fx->closedByHost()) delete fx;
    });
    return 1;
  }
  return result;
}
void VST_CALL ProcessThunk(AEffect* e, float** in, float** out, int32_t frames) {
  PvlCallAtBoundary("process", [&] {
    if (AudioEffect* fx = AudioEffect::FromAEffect(e)) fx->process(in, out, frames);
  });
}
void VST_CALL ProcessReplacingThunk(AEffect* e, float** in, float** out, int32_t frames) {
  PvlCallAtBoundary("processReplacing", [&] {
    if (AudioEffect* fx = AudioEffect::FromAEffect(e)) fx->processReplacing(in, out, frames);
  });
}
void VST_CALL SetParameterThunk(AEffect* e, int32_t index, float value) {
  PvlCallAtBoundary("setParameter", [&] {
    if (AudioEffect* fx = AudioEffect::FromAEffect(e)) fx->setParameter(index, value);
  });
}
float VST_CALL GetParameterThunk(AEffect* e, int32_t index) {
  return PvlAnswerAtBoundary("getParameter", 0.0f, [&] {
    AudioEffect* fx = AudioEffect::FromAEffect(e);
    return fx ? fx->getParameter(index) : 0.0f;
  });
}
}  // namespace

AudioEffect::AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
    : m_audioMaster(audioMaster), m_numPrograms(numPrograms), m_numParams(numParams) {
  // The record starts zeroed, so no flag is set: a derived class declares each ability, such as an
  // editor or chunks, through the setters.
  m_effect.magic = kEffectMagic;
  m_effect.dispatcher = &DispatchThunk;
  m_effect.process = &ProcessThunk;
  m_effect.processReplacing = &ProcessReplacingThunk;
  m_effect.setParameter = &SetParameterThunk;
  m_effect.getParameter = &GetParameterThunk;
  m_effect.numPrograms = numPrograms;
  m_effect.numParams = numParams;
  m_effect.numInputs = 1;
  m_effect.numOutputs = 2;
  m_effect.ioRatio = 1.0f;
  m_effect.object = this;
  m_effect.uniqueID = 0x4E6F5566;  // replaced by every real plug-in through setUniqueID
  m_effect.version = 1;
}

AudioEffect::~AudioEffect() {
  delete editor;
  editor = nullptr;
}

AEffEditor* AudioEffect::getEditor() {
  if (editor == nullptr && !m_editorAsked && (m_effect.flags & effFlagsHasEditor) != 0) {
    // Set before the call, so a makeEditor that fails, throws or comes back into getEditor is not
    // asked again.
    m_editorAsked = true;
    AEffEditor* made = makeEditor();
    // A null result also clears effFlagsHasEditor here, so the record no longer promises an
    // editor.
    if (editor == nullptr) setEditor(made);  // unless makeEditor set it itself
  }
  return editor;
}

void AudioEffect::setEditor(AEffEditor* e) {
  editor = e;
  hasEditor(e != nullptr);
}

intptr_t AudioEffect::callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  return m_audioMaster && !m_hostClosed ? m_audioMaster(&m_effect, opcode, index, value, ptr, opt) : 0;
}

int32_t AudioEffect::getMasterVersion() {
  intptr_t version = callHost(audioMasterVersion);
  // A missing callback, a closed host and a host that answers 0 all count as version 1.
  return version == 0 ? 1 : int32_t(version);
}

void AudioEffect::setParameterAutomated(int32_t index, float value) {
  // The plug-in takes the value first, so a host that reads the parameter back during the callback
  // can already get the new one.
  setParameter(index, value);
  callHost(audioMasterAutomate, index, 0, nullptr, value);
}

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  switch (opcode) {
    case effOpen:
      open();
      return 0;
    case effClose:
      close();
      return 0;
    case effSetProgram:
      // With 16 programs, 0 to 15 pass; -1 and 16 are ignored, and the host gets 0 either way.
      if (value >= 0 && value < m_numPrograms) setProgram(int32_t(value));
      return 0;
    case effGetProgram:
      return getProgram();
    case effSetProgramName:
      if (ptr) setProgramName(static_cast<const char*>(ptr));
      return 0;
    case effGetProgramName:
      if (ptr) getProgramName(static_cast<char*>(ptr));
      return 0;
    case effGetParamLabel:
      if (ptr) getParameterLabel(index, static_cast<char*>(ptr));
      return 0;
    case effGetParamDisplay:
      if (ptr) getParameterDisplay(index, static_cast<char*>(ptr));
      return 0;
    case effGetParamName:
      if (ptr) getParameterName(index, static_cast<char*>(ptr));
      return 0;
    case effSetSampleRate:
      setSampleRate(opt);
      return 0;
    case effSetBlockSize:
      setBlockSize(int32_t(value));
      return 0;
    case effMainsChanged:
      if (value == 0) {
        suspend();
      } else {
        resume();
      }
      return 0;
    case effEditGetRect:
      // After getEditor succeeds the member itself is set, so it can be used directly.
      if (ptr && getEditor()) return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
      return 0;
    case effEditOpen:
      return getEditor() && editor->open(ptr) ? 1 : 0;
    case effEditClose:
      // Close and idle test the bare pointer, so neither makes an editor just to close or idle it.
      if (editor) editor->close();
      return 0;
    case effEditIdle:
      if (editor) editor->idle();
      return 0;
    case effGetChunk:
      // A nonzero index means one preset rather than the bank. Here ptr receives the address of
      // the data and the answer is its size; for effSetChunk ptr is the data and value its size.
      return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
    case effSetChunk:
      return setChunk(ptr, int32_t(value), index != 0);
    default:
      return 0;
  }
}
