#pragma once
// What the host sees of the editor's state: 16 automatable parameters (the rows of the model's
// automation section), the 128 programs of the current bank, and bank and preset chunks in the
// editor's own file format. Some hosts call setProgram right after a chunk call and would undo
// the restored state; the ignore counters swallow those calls.
//
// Text answers are cut to the sizes the host interface gives: parameter texts 8 characters,
// program names 24, each with its terminator.
#include <cstdint>
#include <string>

#include "link/interfaces/RemoteSynth.h"

namespace N58237 {

// A host value (0.0-1.0) for an integer of a range of count values starting at min.
float IntToVstParam(int value, int count, int min);
// The integer a host value stands for; every integer survives IntToVstParam and back.
int VstParamToInt(float x, int count, int min);

// The file type of a preset chunk in a mode group; 0 for none.
int PresetChunkFileType(int modeGroup);

class CHostState {
 public:
  static constexpr size_t kParamTextSize = 9;     // 8 characters and the terminator
  static constexpr size_t kProgramNameSize = 25;  // 24 characters and the terminator
  static constexpr size_t kStreamPrealloc = 4795440;

  enum class Text { kName, kLabel, kDisplay };

  void SetBaseCounts(int setCount, int getCount) {
    m_setBase = setCount;
    m_getBase = getCount;
  }
  int PendingSetIgnores() const { return m_setPending; }
  int PendingGetIgnores() const { return m_getPending; }

  void SetParameter(IRemoteSynth* synth, int index, float value);
  float GetParameter(IRemoteSynth* synth, int index);
  // Writes nothing (false) without a row or a buffer.
  bool GetParameterText(IRemoteSynth* synth, int index, Text which, char* text);

  int GetProgram(IRemoteSynth* synth);
  // True when the program was selected (not swallowed by a counter, a busy MULTI or a bad number).
  bool SetProgram(IRemoteSynth* synth, int program);
  // The name of sound index of the current bank (index < 0: the current sound); false, the
  // buffer untouched, when the bank list, bank or sound is missing.
  bool GetProgramName(IRemoteSynth* synth, int index, char* text);

  // The size of the chunk; *data points into the buffer of its kind until the next chunk call
  // of that kind. A chunk that cannot be written has size 0.
  int32_t GetChunk(IRemoteSynth* synth, void** data, bool isPreset);
  // 1 when the model took the chunk, 0 when refused.
  int32_t SetChunk(IRemoteSynth* synth, const void* data, int32_t size, bool isPreset, bool rtasHost);

 private:
  std::string m_presetChunk;
  std::string m_bankChunk;
  int m_setBase = 0;
  int m_getBase = 0;
  int m_setPending = 0;
  int m_getPending = 0;
};

}  // namespace N58237
