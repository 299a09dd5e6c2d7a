#pragma once
// CSetupSectionImpl: the editor's own settings, not the instrument's: which parts of the memory a
// host project stores and restores (the Filter switches and numbers), the automatic local-control
// and auto-load options, the MIDI port names to connect to, and two plug-in options. The settings
// live in a 404-byte block of the model root, are never sent to the instrument, and persist in the
// registry key "Software\YOVI\TESKA Editor" of the current user, one value per row, named after
// the row.
//
// Threads: GUI thread only (the settings store checks it).
#include <cstdint>

#include "model/SectionImplBase.h"

class CPvlPreferences;

namespace N58237 {

class IRemoteSynth;

// What the setup section asks of the plug-in object: the hosts in which the plug-in's MIDI output
// cannot be switched.
class ISetupPlugIn {
 public:
  virtual ~ISetupPlugIn() = default;
  virtual bool IsStandaloneHost() = 0;
  virtual bool IsReservedHostKind() = 0;
  virtual bool IsRTASHost() = 0;
};

class CSetupSectionImpl : public CSectionImplBaseT<CSetupSectionImpl, ISection> {
 public:
  static constexpr const char* kRegistryKey = "Software\\YOVI\\TESKA Editor";
  static constexpr int kSelectionBytes = 12;

  static constexpr int kAllSw = int(0x80008100u);
  static constexpr int kProgSw = int(0x80008200u);
  static constexpr int kProgASw = int(0x80008300u);  // .. F at 0x80008800
  static constexpr int kProgNum = int(0x80009000u);
  static constexpr int kCombiSw = int(0x80009100u);
  static constexpr int kCombiASw = int(0x80009200u);  // .. D at 0x80009500
  static constexpr int kCombiNum = int(0x8000A000u);
  static constexpr int kMultiSw = int(0x8000A100u);
  static constexpr int kMultiNum = int(0x8000A200u);
  static constexpr int kDrumkitSw = int(0x8000A300u);
  static constexpr int kDrumkitNum = int(0x8000A400u);
  static constexpr int kArpPatSw = int(0x8000A500u);
  static constexpr int kArpPatNum = int(0x8000A600u);
  static constexpr int kGlobalSw = int(0x8000A700u);
  static constexpr int kAutoLocalCtrl = int(0x8000A800u);
  static constexpr int kAutoLoadData = int(0x8000AA00u);
  static constexpr int kAutoLoadFileName = int(0x8000AB00u);
  static constexpr int kMIDIInName = int(0x8000AC00u);
  static constexpr int kMIDIOutName = int(0x8000AD00u);
  static constexpr int kPlugInMIDIOut = int(0x8000B000u);
  static constexpr int kPrgChgToGUI = int(0x8000B200u);

  // block: the model's 404-byte setup block. synth: the model root, told of the two plug-in
  // options (may be null). plugIn: the plug-in object (may be null).
  void Init(IHostProxy* owner, uint8_t* block, IRemoteSynth* synth, ISetupPlugIn* plugIn);

  // Reads every row from the registry (a missing value reads as the factory default) and
  // announces the section. False, and the block unchanged, when the key cannot be opened.
  bool LoadFromRegistry();
  // Writes every row; false when the key cannot be opened.
  bool SaveToRegistry();
  // Writes the row with that id; false when the key cannot be opened or there is no such row.
  bool SaveParamToRegistry(int id);
  // Texts without their trailing blanks (and, for the port names, zeros); numbers as numbers.
  void WriteRegistryValue(CPvlPreferences& preferences, const ParamInfo& row);

  // The 12 bytes of what a host project stores, from the Filter switches. Always true.
  bool GetProjectSelection(uint8_t* out);

  bool GetParamInfo(int index, ParamInfo* out) override;
  void OnParamChanged(int id, int extra);

 private:
  bool Switch(int id) { return GetStoredValue(id) != 0; }

  IRemoteSynth* m_synth = nullptr;
  ISetupPlugIn* m_plugIn = nullptr;
};

}  // namespace N58237
