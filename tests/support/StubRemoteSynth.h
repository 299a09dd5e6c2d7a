/*
 * Lets code that needs an IRemoteSynth run with no instrument, link or memory behind it. A test
 * assigns its sections to the public fields, and the section getters read those fields at the time
 * of the call, so a field may be changed between calls. The other operations return constants or
 * hand back the caller's own argument, and the setters store nothing, so no setter changes what a
 * getter answers later.
 */
#pragma once
// A model root that does nothing: every IRemoteSynth operation answers false, 0 or null, except
// the section getters, which hand out the sections a test puts into the public fields. For
// tests of what binds to sections (pages, section-kind resolution). GUI thread.
#include <cstdint>

#include "link/interfaces/RemoteSynth.h"

namespace N58237 {

class CStubRemoteSynth : public IRemoteSynth {
 public:
  // Plain pointers that are not deleted here: the test keeps the sections alive while the stub is
  // in use. GetSoundSection indexes the array by mode, GetPlaySection by object kind, and both
  // bound the mode by its length of 5.
  ISoundSection* soundSections[5] = {};
  ISection* globalSection = nullptr;
  IGlobalArraySection* drumKitSection = nullptr;
  IGlobalArraySection* arpPatternSection = nullptr;
  ISection* setupSection = nullptr;
  ISection* highLevelParamSection = nullptr;

  // No sink is kept, so nothing is ever notified from here; a test that needs a notification has
  // to call its sink itself.
  bool AddSink(IRemoteSynthSink*) override { return false; }
  bool RemoveSink(IRemoteSynthSink*) override { return false; }
  bool AddMIDISink(IRemoteSynthMIDISink*) override { return false; }
  bool RemoveMIDISink(IRemoteSynthMIDISink*) override { return false; }
  bool SetRTMIDISink(IRTMIDISink*) override { return true; }
  bool Connect(bool, bool) override { return false; }
  void Disconnect() override {}
  void CancelTransfer() override {}
  // The false comes with none of the output arguments written, so they hold what the caller put
  // there.
  bool GetConnectionInfo(MIDIPortDesc*, MIDIPortDesc*, uint8_t*, uint8_t*, bool*) override { return false; }
  int GetGlobalChannel() override { return 0; }
  // Returns the caller's buffer unwritten; its contents mean something only if the caller filled
  // it first.
  uint8_t* GetClockState(uint8_t* buffer) override { return buffer; }
  bool IsConnected() override { return false; }
  bool IsDirty() override { return false; }
  void SetDirty(bool) override {}
  bool GetModeUserWord(int, int*) override { return false; }
  bool SetModeUserWord(int, const int*) override { return false; }
  // 0x3FFF (16383) is the largest 14-bit value; the setter returns it too, whatever it is given.
  int GetMasterVolume() override { return 0x3FFF; }
  int SetMasterVolume(int) override { return 0x3FFF; }
  // The mode is fixed at program play: SetMode ignores its argument and returns the mode that
  // stays in force, so code under test that follows the returned mode never leaves it.
  int GetMode() override { return MODE_PROGPLAY; }
  int SetMode(int) override { return MODE_PROGPLAY; }
  int GetLastSoundMode() override { return MODE_PROGPLAY; }
  int GetSoundModeGroup() override { return MODE_PROGPLAY; }
  int GetProgramOscMode(int, int) override { return 0; }
  void SetArpPatternStep(int) override {}
  int GetEditOscillator() override { return 1; }
  void SetEditOscillator(int) override {}
  // Both sound calls return `out` as it came in, so a caller that reads it must have initialised
  // it.
  SoundDesignation* GetCurrentSound(SoundDesignation* out, int) override { return out; }
  SoundDesignation* PutCurSound(SoundDesignation* out, const SoundDesignation*) override { return out; }
  bool BeginAudition(int) override { return false; }
  bool EndAudition(bool) override { return false; }
  bool IsAuditioning() override { return false; }
  bool SendMIDINow(const uint8_t*, int) override { return false; }
  bool SendMIDI(uint64_t, const uint8_t*, int, int) override { return false; }
  bool ExecuteCommand(int, int, int, int, int, int*) override { return false; }
  bool LoadHostChunk(std::istream*, bool, bool) override { return true; }
  bool SaveStream(std::ostream*, int, int) override { return false; }
  bool LoadStateFile(const char*, int) override { return false; }
  bool SaveStateFile(const char*, int, int) override { return false; }
  bool SetAutoLoadPath(const char*) override { return true; }
  bool LoadAutoLoadFile(const char*) override { return false; }
  void NotifyCommandBegin() override {}
  void NotifyCommandEnd(int) override {}
  // Null even when sections are set: code under test can reach data only through the sections.
  SynthMemoryImage* GetMemoryImage() override { return nullptr; }
  IBankList* GetBankList(int) override { return nullptr; }
  // A mode outside 0-4 gives null, as does an entry the test has not set.
  ISoundSection* GetSoundSection(int mode) override { return mode >= 0 && mode < 5 ? soundSections[mode] : nullptr; }
  // The range check is on the mode, before the conversion; the resulting kind indexes the array
  // unchecked and so must itself lie in 0-4. A test that wants a play section has to fill the
  // entry of the mode's object kind, which need not be the entry of the mode.
  ISoundSection* GetPlaySection(int mode) override {
    return mode >= 0 && mode < 5 ? soundSections[ModeToObjectKind(mode)] : nullptr;
  }
  ISection* GetRTCSection() override { return nullptr; }
  ISection* GetAutomationSection() override { return nullptr; }
  ISection* GetGlobalSection() override { return globalSection; }
  IGlobalArraySection* GetDrumKitSection() override { return drumKitSection; }
  IGlobalArraySection* GetArpPatternSection() override { return arpPatternSection; }
  ISection* GetSetupSection() override { return setupSection; }
  ISection* GetHighLevelParamSection() override { return highLevelParamSection; }
  IGlobalArraySection* GetHiLvlStorageSection() override { return nullptr; }
  IGlobalArraySection* GetProgStorageSection() override { return nullptr; }
  int GetBankMapMode() override { return 0; }
  int GetSynthVersion() override { return 0; }
  bool CanRequestSampleInfo() override { return true; }
  IStringConverter* GetDrumKitNameConverter() override { return nullptr; }
  ExBankRegistryPair* GetExBankRegistries() override { return nullptr; }
  // Banks, songs and sounds are accepted whatever their numbers, so code that asks first goes on
  // along its normal path.
  bool IsValidBank(int, int) override { return true; }
  bool IsSongUsed(int, int) override { return true; }
  bool IsValidSound(int, int, int) override { return true; }
  void DeleteSong(int) override {}
  void MarkSongUsed(int) override {}
  void SetSongName(int, const char*) override {}
  int GetTrackChannel(int, int) override { return 0; }
  void SetTrackProgram(int, int, SoundDesignation) override {}
  void SetTrackProgramNumber(int, int, int) override {}
  void SaveSongCtrlNibble() override {}
  // Returns the low four bits and keeps nothing: 0x2A gives 0x0A, and -1 gives 15.
  int SetSongCtrlNibble(int value) override { return value & 0xF; }
  void SetSongTempo(int) override {}
  // Stays 12000 after any SetSongTempo.
  int GetSongTempo() override { return 12000; }
  const MIDIPortList* GetInputPortList() override { return nullptr; }
  const MIDIPortList* GetOutputPortList() override { return nullptr; }
  void SetPlugInMIDIOut(bool) override {}
  void SetPrgChgToGUI(bool) override {}
  bool GetRemoteBusyFlag() override { return false; }
  void SetParentWindow(CPvlWindow*) override {}
};

}  // namespace N58237
