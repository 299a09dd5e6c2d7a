#pragma once
// IRemoteSynth: the model root as the plug-in object, the editor and every page reach it, with
// the listener interfaces it reports through, the mode numbers and mode groups, the numbers by
// which pages name a section (SectionKind) and the command codes of ExecuteCommand.
//
// Thread contract: the GUI thread, unless an operation says otherwise. Listeners of
// IRemoteSynthSink and IRemoteSynthMIDISink are called on the GUI thread; IRTMIDISink on the
// link's receiving thread.
#include <cstdint>
#include <iosfwd>

#include "link/interfaces/SynthMode.h"
#include "model/Section.h"
#include "platform/MIDIPort.h"

class CPvlWindow;

namespace N58237 {

class IRemoteSynth;
class IBankList;
class IStringConverter;
struct SynthMemoryImage;
struct ExBankRegistryPair;

// Mode numbers are SynthMode (MODE_COMBIPLAY .. MODE_GLOBAL). The mode group of a mode: 0 for the
// combination modes, 2 for the program modes, 4 for MULTI, 255 for 5 and above (GLOBAL keeps the
// previous group where the model tracks one).
constexpr int kModeGroupNone = 255;
constexpr int ModeToObjectKind(int mode) {
  if (mode == MODE_COMBIPLAY || mode == MODE_COMBIEDIT) return MODE_COMBIPLAY;
  if (mode == MODE_PROGPLAY || mode == MODE_PROGEDIT) return MODE_PROGPLAY;
  if (mode == MODE_MULTI) return MODE_MULTI;
  return kModeGroupNone;
}

// A mode change as the sections' refreshes see it.
struct ModeTransition {
  int oldMode;
  int newMode;
};

// A sound: program bank 0-16, combination bank 0-3, or bank 0 with the song number in MULTI.
// 255, 255 = none.
struct SoundDesignation {
  uint8_t bank;
  uint8_t number;
  bool operator==(const SoundDesignation&) const = default;
};
constexpr SoundDesignation kNoSound{255, 255};

// The numbers by which pages bind a control to a section.
enum SectionKind : int {
  SK_COMBIPLAY = 0,
  SK_COMBIEDIT = 1,
  SK_PROGPLAY = 2,
  SK_PROGEDIT = 3,
  SK_MULTI = 4,
  SK_GLOBAL = 6,
  SK_DRUMKIT = 8,
  SK_ARPPATTERN = 9,
  SK_SETUP = 11,
};

// The codes of IRemoteSynth::ExecuteCommand. 24 and 49 have no command.
enum RemoteSynthCommand : int {
  RSCMD_TRANSMITALL = 1,
  RSCMD_RECEIVEALL = 2,
  RSCMD_TRANSMIT = 3,
  RSCMD_RECEIVE = 4,
  RSCMD_WRITE = 5,
  RSCMD_COPYOSC = 6,
  RSCMD_SWAPOSC = 7,
  RSCMD_COPYEG = 8,
  RSCMD_COPYLFO = 9,
  RSCMD_SWAPLFO_OSC1 = 10,
  RSCMD_SWAPLFO_OSC2 = 11,
  RSCMD_COPYARP = 12,
  RSCMD_COPYDRUMTRACK = 13,
  RSCMD_COPYTONEADJUST = 14,
  RSCMD_COPYIFX = 15,
  RSCMD_SWAPIFX = 16,
  RSCMD_COPYMFX = 17,
  RSCMD_SWAPMFX = 18,
  RSCMD_COPYFROMCOMBI = 19,
  RSCMD_RESETTONEADJUST = 20,
  RSCMD_INITCOMBI = 21,
  RSCMD_COPYFROMPROG = 22,
  RSCMD_CREATESONG = 23,
  RSCMD_DELETESONG = 25,
  RSCMD_COPYFROMSONG = 26,
  RSCMD_GMINITIALIZE = 27,
  RSCMD_TRANSMITGLOBAL = 28,
  RSCMD_RECEIVEGLOBAL = 29,
  RSCMD_COPYSCALE = 30,
  RSCMD_RESETCCASSIGN = 31,
  RSCMD_WRITEDRUMKIT = 32,
  RSCMD_TRANSMITDRUMKIT = 33,
  RSCMD_RECEIVEDRUMKIT = 34,
  RSCMD_COPYDRUMKIT = 35,
  RSCMD_COPYKEYSETUP = 36,
  RSCMD_SWAPKEYSETUP = 37,
  RSCMD_WRITEARPPATTERN = 38,
  RSCMD_TRANSMITARPPATTERN = 39,
  RSCMD_RECEIVEARPPATTERN = 40,
  RSCMD_COPYARPPATTERN = 41,
  RSCMD_INITSTEPS = 42,
  RSCMD_COPYSTEP = 43,
  RSCMD_DELETESTEP = 44,
  RSCMD_INSERTSTEP = 45,
  RSCMD_ROTATESTEP = 46,
  RSCMD_SAVEASDEFAULT = 47,
  RSCMD_RESTOREDATA = 48,
  RSCMD_SYNCEXBANKS = 50,
  RSCMD_SAVEPRESET = 51,
};

// The listener of the model (the plug-in object, the editor, the pages' event handler). GUI thread.
class IRemoteSynthSink {
 public:
  virtual ~IRemoteSynthSink() = default;
  virtual void OnConnectionChanged(IRemoteSynth* synth, bool connected, bool ready) = 0;
  // Never raised by the model; completes the interface.
  virtual void OnAsyncMessage5(IRemoteSynth* synth, const uint8_t* threeBytes) = 0;
  virtual void OnMasterVolumeChanged(IRemoteSynth* synth, int volume) = 0;
  virtual void OnModeChanged(IRemoteSynth* synth, int mode) = 0;
  virtual void OnCurrentSoundChanged(IRemoteSynth* synth, SoundDesignation sound) = 0;
  // bank or number 255: all.
  virtual void OnSoundDataChanged(IRemoteSynth* synth, int mode, SoundDesignation sound) = 0;
  virtual void OnAuditionChanged(IRemoteSynth* synth, bool auditioning) = 0;
  // Never raised by the model; completes the interface.
  virtual void OnAsyncMessage12(IRemoteSynth* synth, int value) = 0;
  virtual void OnCommandBegin(IRemoteSynth* synth) = 0;
  virtual void OnCommandEnd(IRemoteSynth* synth, bool flag) = 0;
  virtual void OnSequencerRunChanged(IRemoteSynth* synth, bool running) = 0;
};

// Pages that show incoming notes: each short message received from the instrument. GUI thread.
class IRemoteSynthMIDISink {
 public:
  virtual ~IRemoteSynthMIDISink() = default;
  virtual void OnMIDIMessage(IRemoteSynth* synth, const uint8_t* bytes, int length) = 0;
};

// The plug-in object's real-time path.
class IRTMIDISink {
 public:
  virtual ~IRTMIDISink() = default;
  // Each short message received; called on the receiving thread.
  virtual void OnRealtimeMIDI(uint32_t timeLow, uint32_t timeHigh, const uint8_t* bytes, int length) = 0;
  virtual void SetPlugInMIDIOut(bool on) = 0;
  virtual void SetPrgChgToGUI(bool on) = 0;
};

class IRemoteSynth {
 public:
  // Teardown: disconnects, then frees the link, the dispatcher and the sections.
  virtual ~IRemoteSynth() = default;

  // Listener lists: non-null and not yet listed to add; true when the list changed.
  virtual bool AddSink(IRemoteSynthSink* sink) = 0;
  virtual bool RemoveSink(IRemoteSynthSink* sink) = 0;
  virtual bool AddMIDISink(IRemoteSynthMIDISink* sink) = 0;
  virtual bool RemoveMIDISink(IRemoteSynthMIDISink* sink) = 0;
  // Stores the real-time sink (null clears it); true.
  virtual bool SetRTMIDISink(IRTMIDISink* sink) = 0;

  // ---- Connection ----
  virtual bool Connect(bool standalone, bool synchronise) = 0;
  virtual void Disconnect() = 0;
  // Cancels the transfer that runs (a Connect's synchronisation, a Receive All ...) as the
  // progress window's Cancel does: the operation ends without asking to try again. For a close
  // that comes from inside the operation's modal loop. GUI thread.
  virtual void CancelTransfer() = 0;
  // The link's port information; announced (optional) receives the announced flag. Returns the
  // connected flag.
  virtual bool GetConnectionInfo(MIDIPortDesc* output, MIDIPortDesc* input, uint8_t* identity, uint8_t* modeData,
                                 bool* announced) = 0;
  virtual int GetGlobalChannel() = 0;
  // Copies the three clock state bytes into buffer and returns it.
  virtual uint8_t* GetClockState(uint8_t* buffer) = 0;
  virtual bool IsConnected() = 0;
  virtual bool IsDirty() = 0;
  virtual void SetDirty(bool dirty) = 0;

  // ---- Modes, sounds, volume ----
  virtual bool GetModeUserWord(int mode, int* word) = 0;
  virtual bool SetModeUserWord(int mode, const int* word) = 0;
  virtual int GetMasterVolume() = 0;
  virtual int SetMasterVolume(int volume) = 0;
  virtual int GetMode() = 0;
  virtual int SetMode(int mode) = 0;
  virtual int GetLastSoundMode() = 0;
  virtual int GetSoundModeGroup() = 0;
  virtual int GetProgramOscMode(int bank, int number) = 0;
  // The arpeggio pattern section's cursor (0-47, clamped there).
  virtual void SetArpPatternStep(int step) = 0;
  // 1 or 2.
  virtual int GetEditOscillator() = 0;
  virtual void SetEditOscillator(int oscillator) = 0;
  virtual SoundDesignation* GetCurrentSound(SoundDesignation* out, int unused) = 0;
  virtual SoundDesignation* PutCurSound(SoundDesignation* out, const SoundDesignation* sound) = 0;
  virtual bool BeginAudition(int kind) = 0;
  virtual bool EndAudition(bool commit) = 0;
  virtual bool IsAuditioning() = 0;
  virtual bool SendMIDINow(const uint8_t* bytes, int length) = 0;
  virtual bool SendMIDI(uint64_t timeUs, const uint8_t* bytes, int length, int source) = 0;

  // ---- Commands, state and files ----
  // code: RemoteSynthCommand; result (optional) receives a RemoteResult word.
  virtual bool ExecuteCommand(int code, int a, int b, int c, int flags, int* result) = 0;
  // Whether the chunk was taken: loaded, or kept until the running transfer ends.
  virtual bool LoadHostChunk(std::istream* stream, bool noDirty, bool compare) = 0;
  virtual bool SaveStream(std::ostream* stream, int type, int index) = 0;
  virtual bool LoadStateFile(const char* path, int index) = 0;
  virtual bool SaveStateFile(const char* path, int type, int index) = 0;
  virtual bool SetAutoLoadPath(const char* path) = 0;
  virtual bool LoadAutoLoadFile(const char* path) = 0;
  virtual void NotifyCommandBegin() = 0;
  virtual void NotifyCommandEnd(int flag) = 0;

  // ---- The model's parts ----
  virtual SynthMemoryImage* GetMemoryImage() = 0;
  // 0, 1 combinations; 2, 3 programs; 4 songs; else null.
  virtual IBankList* GetBankList(int mode) = 0;
  // 0 combination play, 1 combination edit, 2 program play, 3 program edit, 4 multi; else null.
  virtual ISoundSection* GetSoundSection(int mode) = 0;
  // 0, 1 combination play; 2, 3 program play; 4 multi; else null.
  virtual ISoundSection* GetPlaySection(int mode) = 0;
  virtual ISection* GetRTCSection() = 0;
  virtual ISection* GetAutomationSection() = 0;
  virtual ISection* GetGlobalSection() = 0;
  virtual IGlobalArraySection* GetDrumKitSection() = 0;
  virtual IGlobalArraySection* GetArpPatternSection() = 0;
  virtual ISection* GetSetupSection() = 0;
  virtual ISection* GetHighLevelParamSection() = 0;
  virtual IGlobalArraySection* GetHiLvlStorageSection() = 0;
  virtual IGlobalArraySection* GetProgStorageSection() = 0;
  virtual int GetBankMapMode() = 0;
  virtual int GetSynthVersion() = 0;
  virtual bool CanRequestSampleInfo() = 0;
  virtual IStringConverter* GetDrumKitNameConverter() = 0;
  virtual ExBankRegistryPair* GetExBankRegistries() = 0;

  // ---- Songs and tracks ----
  virtual bool IsValidBank(int mode, int bank) = 0;
  virtual bool IsSongUsed(int mode, int song) = 0;
  virtual bool IsValidSound(int mode, int bank, int number) = 0;
  virtual void DeleteSong(int song) = 0;
  virtual void MarkSongUsed(int song) = 0;
  virtual void SetSongName(int song, const char* text) = 0;
  virtual int GetTrackChannel(int mode, int track) = 0;
  virtual void SetTrackProgram(int mode, int track, SoundDesignation sound) = 0;
  virtual void SetTrackProgramNumber(int mode, int track, int number) = 0;
  virtual void SaveSongCtrlNibble() = 0;
  virtual int SetSongCtrlNibble(int value) = 0;
  virtual void SetSongTempo(int tempo) = 0;
  virtual int GetSongTempo() = 0;

  // ---- Link pass-throughs ----
  virtual const MIDIPortList* GetInputPortList() = 0;
  virtual const MIDIPortList* GetOutputPortList() = 0;
  virtual void SetPlugInMIDIOut(bool on) = 0;
  virtual void SetPrgChgToGUI(bool on) = 0;
  virtual bool GetRemoteBusyFlag() = 0;
  virtual void SetParentWindow(CPvlWindow* window) = 0;
};

// The section a page binds to for a kind and a parameter id: the sound kinds through the sound
// section's GetSubSection; Global, drum kit, arpeggio pattern and setup only when that section
// knows the id. Null for any other kind or an unknown id.
inline ISection* ResolveSectionKind(IRemoteSynth* synth, int kind, int id) {
  if (synth == nullptr) return nullptr;
  ISection* section = nullptr;
  switch (kind) {
    case SK_COMBIPLAY:
    case SK_COMBIEDIT:
    case SK_PROGPLAY:
    case SK_PROGEDIT:
    case SK_MULTI: {
      ISoundSection* sound = synth->GetSoundSection(kind);
      ISection* sub = nullptr;
      if (sound != nullptr && sound->GetSubSection(id, &sub)) return sub;
      return nullptr;
    }
    case SK_GLOBAL:
      section = synth->GetGlobalSection();
      break;
    case SK_DRUMKIT:
      section = synth->GetDrumKitSection();
      break;
    case SK_ARPPATTERN:
      section = synth->GetArpPatternSection();
      break;
    case SK_SETUP:
      section = synth->GetSetupSection();
      break;
    default:
      return nullptr;
  }
  if (section == nullptr || section->GetParamIndex(id) == -1) return nullptr;
  return section;
}

}  // namespace N58237
