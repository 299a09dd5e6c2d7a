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
#include "teska_tables/RowIds.h"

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

  static constexpr int kAllSw = ids::Setup::kAllSw;
  static constexpr int kProgSw = ids::Setup::kProgSw;
  static constexpr int kProgASw = ids::Setup::kProgASw;  // B .. F follow a page apart
  static constexpr int kProgNum = ids::Setup::kProgNum;
  static constexpr int kCombiSw = ids::Setup::kCombiSw;
  static constexpr int kCombiASw = ids::Setup::kCombiASw;  // B .. D follow a page apart
  static constexpr int kCombiNum = ids::Setup::kCombiNum;
  static constexpr int kMultiSw = ids::Setup::kMultiSw;
  static constexpr int kMultiNum = ids::Setup::kMultiNum;
  static constexpr int kDrumkitSw = ids::Setup::kDrumkitSw;
  static constexpr int kDrumkitNum = ids::Setup::kDrumkitNum;
  static constexpr int kArpPatSw = ids::Setup::kArpPatSw;
  static constexpr int kArpPatNum = ids::Setup::kArpPatNum;
  static constexpr int kGlobalSw = ids::Setup::kGlobalSw;
  static constexpr int kAutoLocalCtrl = ids::Setup::kAutoLocalCtrl;
  static constexpr int kAutoLoadData = ids::Setup::kAutoLoadData;
  static constexpr int kAutoLoadFileName = ids::Setup::kAutoLoadFileName;
  static constexpr int kMIDIInName = ids::Setup::kMidiInName;
  static constexpr int kMIDIOutName = ids::Setup::kMidiOutName;
  static constexpr int kPlugInMIDIOut = ids::Setup::kPlugInMidiOut;
  static constexpr int kPrgChgToGUI = ids::Setup::kPrgChgToGui;
  static constexpr int kSwitchStride = ids::Setup::kProgBSw - ids::Setup::kProgASw;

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
