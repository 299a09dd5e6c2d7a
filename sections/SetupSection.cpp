/*
 * Moves the editor's settings between the block given to Init and the preferences store by walking
 * the row table, so a row of a handled kind is loaded and saved without code of its own. Row reads
 * pass through GetParamInfo, which adds write protection worked out from the current switches;
 * OnParamChanged therefore announces the whole section when a switch changes. GetProjectSelection
 * condenses the same switches into bytes. Init must run before anything else, and the preferences
 * store is called outside the model lock.
 */
#include "sections/SetupSection.h"

#include <cstring>
#include <string>

#include "link/interfaces/RemoteSynth.h"
#include "model/SettingsRecords.h"
#include "platform/Preferences.h"
#include "teska_tables/Tables.h"

namespace N58237 {
namespace {

// Field widths in the block, without a terminator. Text buffers are sized from the larger one plus
// one, so a port name must not become wider than a file name.
constexpr size_t kFileNameChars = 256;
constexpr size_t kPortNameChars = 32;

// Tests a span of count whole strides, not exact switch ids: a row lying between two switches
// matches too. An id of -1 turns into a huge unsigned number and fails the upper bound.
bool InRange(int id, int first, int count) {
  return uint32_t(id) >= uint32_t(first) &&
         uint32_t(id) < uint32_t(first) + uint32_t(CSetupSectionImpl::kSwitchStride) * uint32_t(count);
}

}  // namespace

void CSetupSectionImpl::Init(IHostProxy* owner, uint8_t* block, IRemoteSynth* synth, ISetupPlugIn* plugIn) {
  InitSection(owner, &SetupTable, 0, PC_NOTRANSMIT, block, int(kSetupBlockSize), SetupFactoryBlock());
  m_synth = synth;
  m_plugIn = plugIn;
}

bool CSetupSectionImpl::LoadFromRegistry() {
  CPvlPreferences preferences;
  if (!preferences.Open(kRegistryKey)) return false;
  const uint8_t* factory = SetupFactoryBlock();
  for (int i = 0; i < GetParamCount(); ++i) {
    ParamInfo row;
    if (!GetParamInfo(i, &row) || row.buffer == nullptr) continue;
    if (row.kind == AK_STRV256 || row.kind == AK_STRVZ32) {
      size_t chars = row.kind == AK_STRV256 ? kFileNameChars : kPortNameChars;
      // The length is explicit because a full field has no terminating zero.
      std::string fallback(reinterpret_cast<const char*>(factory + row.offset), chars);
      char text[kFileNameChars + 1] = {};
      preferences.GetString(row.name, text, uint32_t(chars + 1), fallback.c_str());
      text[chars] = '\0';  // whatever the store did, the text ends inside its buffer
      size_t length = std::strlen(text);
      CPvlScopedLock lock(ModelLock());
      // Blank-padded like the factory text; a port name is zero-padded.
      std::memset(row.buffer + row.offset, row.kind == AK_STRV256 ? ' ' : 0, chars);
      // An empty text counts as missing, so a name saved as all blanks comes back as the factory
      // text on the next load.
      if (length == 0) {
        std::memcpy(row.buffer + row.offset, factory + row.offset, chars);
      } else {
        std::memcpy(row.buffer + row.offset, text, length);
      }
    } else if (IsValueType(row.type)) {
      auto* accessor = dynamic_cast<const IAccessorI*>(row.accessor);
      if (accessor == nullptr) continue;
      int value = preferences.GetInt(row.name, accessor->GetRaw(factory, row.offset));
      CPvlScopedLock lock(ModelLock());
      accessor->SetRaw(row.buffer, row.offset, value);
    }
  }
  PostSectionChanged();
  return true;
}

void CSetupSectionImpl::WriteRegistryValue(CPvlPreferences& preferences, const ParamInfo& row) {
  if (row.buffer == nullptr) return;
  if (row.kind == AK_STRV256 || row.kind == AK_STRVZ32) {
    size_t chars = row.kind == AK_STRV256 ? kFileNameChars : kPortNameChars;
    char text[kFileNameChars + 1] = {};
    {
      CPvlScopedLock lock(ModelLock());
      std::memcpy(text, row.buffer + row.offset, chars);
    }
    // Trims from the end: a port name of 6 characters and 26 zeros goes from 32 to 6, and an
    // all-blank file name to 0. With nothing to trim, end equals chars, which text still has room
    // for.
    size_t end = chars;
    while (end > 0 && (text[end - 1] == ' ' || (row.kind == AK_STRVZ32 && text[end - 1] == '\0'))) --end;
    text[end] = '\0';
    preferences.SetString(row.name, text);
  } else if (IsValueType(row.type)) {
    int value = 0;
    // If the row cannot be read, the stored value stays as it was.
    if (ReadRowValue(row, &value)) preferences.SetInt(row.name, value);
  }
}

bool CSetupSectionImpl::SaveToRegistry() {
  CPvlPreferences preferences;
  if (!preferences.Open(kRegistryKey)) return false;
  for (int i = 0; i < GetParamCount(); ++i) {
    ParamInfo row;
    if (GetParamInfo(i, &row)) WriteRegistryValue(preferences, row);
  }
  return true;
}

// True means that the row exists and the store opened, not that a value was written.
bool CSetupSectionImpl::SaveParamToRegistry(int id) {
  ParamInfo row;
  if (!GetParamInfoByID(id, &row)) return false;
  CPvlPreferences preferences;
  if (!preferences.Open(kRegistryKey)) return false;
  WriteRegistryValue(preferences, row);
  return true;
}

// Needs room for 12 bytes in out. Bank switches fill bits from 0 up and All adds bit 7 without
// setting the bank bits: with program banks A and C on, out[5] is 0x05, or 0x85 with All.
bool CSetupSectionImpl::GetProjectSelection(uint8_t* out) {
  const bool all = Switch(kAllSw);
  int programs = 0, combis = 0;
  for (int b = 0; b < 6; ++b) programs |= Switch(kProgASw + kSwitchStride * b) ? 1 << b : 0;
  for (int b = 0; b < 4; ++b) combis |= Switch(kCombiASw + kSwitchStride * b) ? 1 << b : 0;
  const uint8_t on = 0x80;
  out[0] = uint8_t(all ? combis | on : combis);
  out[1] = all ? on : 0;
  out[2] = all || Switch(kCombiSw) ? on : 0;
  out[3] = 0xFF;
  out[4] = all || Switch(kMultiSw) ? on : 0;
  out[5] = uint8_t(all ? programs | on : programs);
  out[6] = all ? on : 0;
  out[7] = all || Switch(kProgSw) ? on : 0;
  out[8] = all || Switch(kDrumkitSw) ? 0x30 : 0;
  out[9] = all || Switch(kArpPatSw) ? 0xFF : 0;
  out[10] = 0;
  out[11] = 0;
  return true;
}

// A row is protected when All overrides it or when its group's own switch is off. The flag is only
// added, so protection set by the table stays.
bool CSetupSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  const int id = out->id;
  if (id == -1 || out->type == PT_LABEL) return true;
  const bool all = Switch(kAllSw);
  bool readOnly = false;
  if (InRange(id, kProgASw, 6) || id == kProgNum) {
    readOnly = all || !Switch(kProgSw);
  } else if (InRange(id, kCombiASw, 4) || id == kCombiNum) {
    readOnly = all || !Switch(kCombiSw);
  } else if (id == kMultiNum) {
    readOnly = all || !Switch(kMultiSw);
  } else if (id == kDrumkitNum) {
    readOnly = all || !Switch(kDrumkitSw);
  } else if (id == kArpPatNum) {
    readOnly = all || !Switch(kArpPatSw);
  } else if (id == kProgSw || id == kCombiSw || id == kMultiSw || id == kDrumkitSw || id == kArpPatSw ||
             id == kAutoLoadData) {
    readOnly = all;
  } else if (id == kPlugInMIDIOut) {
    // Without a plug-in object the option stays writable.
    readOnly = m_plugIn != nullptr &&
               (m_plugIn->IsStandaloneHost() || m_plugIn->IsReservedHostKind() || m_plugIn->IsRTASHost());
  }
  if (readOnly) out->flags |= PF_PROTECTED;
  return true;
}

void CSetupSectionImpl::OnParamChanged(int id, int /*extra*/) {
  const bool filterSwitch = id == kAllSw || id == kProgSw || InRange(id, kProgASw, 6) || id == kCombiSw ||
                            InRange(id, kCombiASw, 4) || id == kMultiSw || id == kDrumkitSw || id == kArpPatSw;
  if (filterSwitch || id == kAutoLoadData || id == kAutoLoadFileName || id == kMIDIInName || id == kMIDIOutName) {
    // The pages re-read the whole block: their enable states depend on each other.
    PostSectionChanged();
    return;
  }
  // The value is read back from the block, so it must already be stored when this hook runs.
  if (id == kPlugInMIDIOut && m_synth != nullptr) m_synth->SetPlugInMIDIOut(GetStoredValue(id) != 0);
  if (id == kPrgChgToGUI && m_synth != nullptr) m_synth->SetPrgChgToGUI(GetStoredValue(id) != 0);
  PostParamChanged(id);
}

}  // namespace N58237
