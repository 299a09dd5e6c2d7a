/*
 * Translates host calls into calls on the synth model, which is passed in each time, and back.
 * Parameters go through RowOf to a row of the automation section and are scaled between its
 * integer range and 0.0-1.0. Chunks go through one buffer per kind, and the chunk calls arm the
 * counters that SetProgram uses up before it selects anything. The base counts therefore have to
 * be set before the chunk call they should affect.
 */
#include "plugin/core/HostState.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "files/FileIO.h"
#include "link/interfaces/SynthMode.h"
#include "model/Bank.h"
#include "model/Section.h"
#include "model/Sound.h"
#include "platform/Trace.h"

namespace N58237 {

namespace {

// size includes the terminator and must be at least 1, since size - 1 would wrap at 0. With size
// 9, a 12-character value keeps its first 8.
void CopyCut(char* text, const std::string& value, size_t size) {
  const size_t n = std::min(value.size(), size - 1);
  std::memcpy(text, value.data(), n);
  text[n] = '\0';
}

bool RowOf(IRemoteSynth* synth, int index, ISection** section, ParamInfo* info) {
  if (!synth || index < 0) return false;
  *section = synth->GetAutomationSection();
  return *section && (*section)->GetParamInfo(index, info);
}

// Both ends belong to the range: 0 to 127 counts 128 values.
int CountOf(const ParamInfo& info) { return info.maxValue - info.minValue + 1; }

}  // namespace

float IntToVstParam(int value, int count, int min) {
  if (count <= 1) return 0.0f;
  // Values outside the range are clamped to its ends. For 128 values from 0, 64 becomes 64/127,
  // about 0.504.
  double d = static_cast<double>(value) - min;
  if (d < 0) d = 0;
  if (d >= count) d = count - 1;
  return static_cast<float>(d / (count - 1));
}

int VstParamToInt(float x, int count, int min) {
  if (count <= 1) return min;
  // Splits 0.0-1.0 into count equal steps, shifted slightly so that 1.0 stays below count: with
  // 128 values, 1.0 gives 127.996 and so 127, and 0.504 gives about 64.5 and so 64.
  const double c = static_cast<double>(x) * count - 1.0 / (2.0 * count);
  // Written as a negated comparison because NaN fails every ordered test and would otherwise reach
  // the cast.
  if (!(c >= 0)) return min;  // below 0 and NaN
  if (c >= count) return min + count - 1;
  return min + static_cast<int>(c);
}

int PresetChunkFileType(int modeGroup) {
  switch (modeGroup) {
    case MODE_COMBIPLAY:
    case MODE_COMBIEDIT:
      return FT_COMBI;
    case MODE_PROGPLAY:
    case MODE_PROGEDIT:
      return FT_PROG;
    case MODE_MULTI:
      return FT_SEQ;
    default:
      return 0;
  }
}

void CHostState::SetParameter(IRemoteSynth* synth, int index, float value) {
  ISection* section = nullptr;
  ParamInfo info{};
  if (!RowOf(synth, index, &section, &info)) return;
  const int c = VstParamToInt(value, CountOf(info), info.minValue);
  // Nearby host values often mean the same integer (0.501 and 0.505 are both 64 of 128), so the
  // model is written only on a real change.
  if (c != section->GetValue(info.id)) section->SetValue(info.id, c);
}

float CHostState::GetParameter(IRemoteSynth* synth, int index) {
  ISection* section = nullptr;
  ParamInfo info{};
  if (!RowOf(synth, index, &section, &info)) return 0.0f;
  return IntToVstParam(section->GetValue(info.id), CountOf(info), info.minValue);
}

bool CHostState::GetParameterText(IRemoteSynth* synth, int index, Text which, char* text) {
  ISection* section = nullptr;
  ParamInfo info{};
  if (!text || !RowOf(synth, index, &section, &info)) return false;
  std::string value;
  switch (which) {
    case Text::kName:
      // A row without a name or unit gives an empty text and still answers true.
      if (info.name) value = info.name;
      break;
    case Text::kLabel:
      if (info.unit) value = info.unit;
      break;
    case Text::kDisplay:
      value = section->GetValueText(info.id).Long();
      break;
  }
  CopyCut(text, value, kParamTextSize);
  return true;
}

int CHostState::GetProgram(IRemoteSynth* synth) {
  if (!synth) return 0;
  SoundDesignation current{0, 0};
  synth->GetCurrentSound(&current, 1);
  return current.number;
}

bool CHostState::SetProgram(IRemoteSynth* synth, int program) {
  TracePrintf("setProgram(%d) from Host\n", program);
  // A call uses up one count at most, set counts first: with one of each pending, two calls are
  // swallowed and the third selects. This happens even without a synth.
  if (m_setPending > 0) {
    --m_setPending;
    return false;
  }
  if (m_getPending > 0) {
    --m_getPending;
    return false;
  }
  if (!synth || program < 0 || program > 127) return false;
  if (synth->GetMode() == MODE_MULTI && synth->GetRemoteBusyFlag()) return false;
  SoundDesignation current{0, 0};
  synth->GetCurrentSound(&current, 1);
  // Only the number comes from the host; the bank stays the current one.
  SoundDesignation wanted{current.bank, static_cast<uint8_t>(program)};
  SoundDesignation out{0, 0};
  synth->PutCurSound(&out, &wanted);
  return true;
}

bool CHostState::GetProgramName(IRemoteSynth* synth, int index, char* text) {
  if (!synth || !text) return false;
  IBankList* list = synth->GetBankList(synth->GetSoundModeGroup());
  if (!list) return false;
  SoundDesignation current{0, 0};
  synth->GetCurrentSound(&current, 1);
  if (current.bank >= list->GetCount()) return false;
  IBank* bank = list->GetBank(current.bank);
  const int number = index < 0 ? current.number : index;
  if (!bank || number >= bank->GetCount()) return false;
  ISound* sound = bank->GetSound(number);
  if (!sound) return false;
  CopyCut(text, sound->GetName(), kProgramNameSize);
  return true;
}

int32_t CHostState::GetChunk(IRemoteSynth* synth, void** data, bool isPreset) {
  std::string& buffer = isPreset ? m_presetChunk : m_bankChunk;
  buffer.clear();
  int64_t size = 0;
  // A bank chunk is the whole project; a preset chunk depends on the mode group and stays empty
  // when that has no file type.
  const int type = isPreset ? (synth ? PresetChunkFileType(synth->GetSoundModeGroup()) : 0) : FT_PROJECT;
  if (synth && type != 0) {
    // The stream starts with its full room already allocated and writes from the beginning over
    // the zeros. Its content is therefore longer than what was saved, and the write position gives
    // the real size.
    std::ostringstream stream(std::string(kStreamPrealloc, '\0'), std::ios::out | std::ios::binary);
    const bool saved = synth->SaveStream(&stream, type, 0);
    const std::streamoff end = stream.tellp();
    // A failed save or a stream in error leaves no valid position: the chunk is empty.
    if (saved && stream.good() && end > 0 && end <= INT32_MAX) {
      size = end;
      buffer.assign(stream.view().data(), static_cast<size_t>(size));
    }
  }
  if (data) *data = buffer.data();
  // Armed even when the chunk came out empty.
  m_getPending = m_getBase;
  return static_cast<int32_t>(size);
}

int32_t CHostState::SetChunk(IRemoteSynth* synth, const void* data, int32_t size, bool isPreset, bool rtasHost) {
  if (!synth || size < 0 || (!data && size > 0)) return 0;
  if (synth->GetMode() == MODE_MULTI && synth->GetRemoteBusyFlag()) return 0;
  TracePrintf("SetChunk(%s)\n", isPreset ? "preset" : "bank");
  std::string& buffer = isPreset ? m_presetChunk : m_bankChunk;
  // The empty literal keeps a null pointer, allowed with size 0, out of assign.
  buffer.assign(static_cast<const char*>(data ? data : ""), static_cast<size_t>(size));
  std::istringstream stream(buffer, std::ios::in | std::ios::binary);
  // A chunk the model did not take is refused, so the host does not believe its project restored;
  // the few bytes of an empty chunk are still answered as taken.
  if (!synth->LoadHostChunk(&stream, isPreset, rtasHost) && size > 4) {
    TracePrintf("SetChunk failed\n");
    return 0;
  }
  TracePrintf("ChunkBaseCount = %d\n", m_setBase);
  // Reached only for chunks answered as taken; a refused one leaves the earlier count standing.
  m_setPending = m_setBase;
  return 1;
}

}  // namespace N58237
