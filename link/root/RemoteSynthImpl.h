#pragma once
// CRemoteSynthImpl: the root of the editor's data model and the owner of the link to the
// instrument. It holds the memory image, the General MIDI banks, every section, the bank lists,
// the expansion registries and the shared name lists, its own dispatcher with the connection
// timer, the listener lists and the link engine. Pages and the plug-in reach it through
// IRemoteSynth, sections through IHostProxy, the link delivers what the instrument sends through
// the receiving part's IRemoteMIDICallback, and every notice reaches the listeners on the GUI
// thread.
//
// The work is done by parts the root owns, each with its own state, which reach the shared model
// through RootContext: the connection (Connection.h), the whole-memory transfers
// (MemoryTransfer.h), what the instrument sends (InstrumentReceiver.h) with its dumps and its
// program and mode changes (DumpReceiver.h, SelectionFollower.h), the state in streams
// (StateStreams.h, PartApplier.h), the notices and the calls deferred to the GUI thread with the
// connection timer (DeferredCalls.h), the auditions (Audition.h), the song records
// (SongRecords.h), the program records (ProgramRecords.h), the current sound and sound modes
// (CurrentSound.h), the expansion sample names (SampleNames.h), the listener lists (Listeners.h)
// and the commands (CommandExecutor.h). The root implements the interfaces and forwards to them.
//
// Threads: built and destroyed on the GUI thread, which owns its dispatcher. IRemoteSynth runs on
// the GUI thread except SendMIDI (also the plug-in's MIDI thread); the callbacks run on the link's
// receiving threads. The one model lock (GetModelLock) guards every copy into or out of the image;
// it is held only for the copy, never across a call into the link, a wait, a dispatch or a
// listener. The listener lock guards the listener lists only; listeners are called on a snapshot
// of the list with no lock held, so a listener may add or remove listeners from its callback.
// The GUI-thread operations that change the model's course (the listener lists, connect and
// disconnect, commands, mode changes, auditions, state files, the parent window) check their
// thread at entry in every build and report a call from another thread (ThreadCheck.h).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/interfaces/HostProxy.h"
#include "link/interfaces/RemoteMIDICallback.h"
#include "link/interfaces/RemoteSynth.h"
#include "link/root/Connection.h"
#include "link/root/Listeners.h"
#include "link/root/RootModel.h"
#include "link/root/RootTypes.h"
#include "model/LoadChangeFlags.h"
#include "platform/AsyncDispatch.h"
#include "platform/AsyncProgressUI.h"
#include "platform/CriticalSection.h"
#include "platform/MIDIPort.h"
#include "platform/ThreadCheck.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

struct FileIORequest;
class CCommandExecutor;
class CPartApplier;
class CAuditioner;
class CDumpReceiver;
class CStateStreams;
class CSelectionFollower;
class CSongRecords;
class CProgramRecords;
class CCurrentSound;
class CValueRouter;
class CInstrumentReceiver;
class CDeferredCalls;
struct RootContext;

class CRemoteSynthImpl : public IRemoteSynth, public IHostProxy {
 public:
  static constexpr uint32_t kConnectionTimerMs = 2000;

  CRemoteSynthImpl(ISetupPlugIn* owner, RemoteSynthEnvironment environment = {});
  ~CRemoteSynthImpl() override;
  CRemoteSynthImpl(const CRemoteSynthImpl&) = delete;
  CRemoteSynthImpl& operator=(const CRemoteSynthImpl&) = delete;

  // ---- IRemoteSynth ----
  bool AddSink(IRemoteSynthSink* sink) override;
  bool RemoveSink(IRemoteSynthSink* sink) override;
  bool AddMIDISink(IRemoteSynthMIDISink* sink) override;
  bool RemoveMIDISink(IRemoteSynthMIDISink* sink) override;
  bool SetRTMIDISink(IRTMIDISink* sink) override;
  bool Connect(bool standalone, bool synchronise) override;
  void Disconnect() override;
  void CancelTransfer() override;
  bool GetConnectionInfo(MIDIPortDesc* output, MIDIPortDesc* input, uint8_t* identity, uint8_t* modeData,
                         bool* announced) override;
  int GetGlobalChannel() override;
  uint8_t* GetClockState(uint8_t* buffer) override;
  bool IsConnected() override;
  bool IsDirty() override { return m_dirty; }
  void SetDirty(bool dirty) override { m_dirty = dirty; }
  bool GetModeUserWord(int mode, int* word) override;
  bool SetModeUserWord(int mode, const int* word) override;
  int GetMasterVolume() override;
  int SetMasterVolume(int volume) override;
  int GetMode() override;
  int SetMode(int mode) override;
  int GetLastSoundMode() override;
  int GetSoundModeGroup() override;
  int GetProgramOscMode(int bank, int number) override;
  void SetArpPatternStep(int step) override { m_model.arpPattern.SetCursor(step); }
  int GetEditOscillator() override;
  void SetEditOscillator(int oscillator) override;
  SoundDesignation* GetCurrentSound(SoundDesignation* out, int unused) override;
  SoundDesignation* PutCurSound(SoundDesignation* out, const SoundDesignation* sound) override;
  bool BeginAudition(int kind) override;
  bool EndAudition(bool commit) override;
  bool IsAuditioning() override;
  bool SendMIDINow(const uint8_t* bytes, int length) override;
  bool SendMIDI(uint64_t timeUs, const uint8_t* bytes, int length, int source) override;
  bool ExecuteCommand(int code, int a, int b, int c, int flags, int* result) override;
  bool LoadHostChunk(std::istream* stream, bool noDirty, bool compare) override;
  bool SaveStream(std::ostream* stream, int type, int index) override;
  bool LoadStateFile(const char* path, int index) override;
  bool SaveStateFile(const char* path, int type, int index) override;
  bool SetAutoLoadPath(const char* path) override;
  bool LoadAutoLoadFile(const char* path) override;
  void NotifyCommandBegin() override;
  void NotifyCommandEnd(int flag) override;
  SynthMemoryImage* GetMemoryImage() override { return &m_model.image; }
  IBankList* GetBankList(int mode) override;
  ISoundSection* GetSoundSection(int mode) override;
  ISoundSection* GetPlaySection(int mode) override;
  ISection* GetRTCSection() override { return &m_model.rtc; }
  ISection* GetAutomationSection() override { return &m_model.automation; }
  ISection* GetGlobalSection() override { return &m_model.global; }
  IGlobalArraySection* GetDrumKitSection() override { return &m_model.drumKit; }
  IGlobalArraySection* GetArpPatternSection() override { return &m_model.arpPattern; }
  ISection* GetSetupSection() override { return &m_model.setup; }
  ISection* GetHighLevelParamSection() override { return &m_model.highLevel; }
  IGlobalArraySection* GetHiLvlStorageSection() override { return &m_model.hiLvlStorage; }
  IGlobalArraySection* GetProgStorageSection() override { return &m_model.progStorage; }
  int GetBankMapMode() override;
  int GetSynthVersion() override;
  bool CanRequestSampleInfo() override;
  IStringConverter* GetDrumKitNameConverter() override { return &m_model.drumKitNames; }
  ExBankRegistryPair* GetExBankRegistries() override { return &m_model.registries; }
  bool IsValidBank(int mode, int bank) override;
  bool IsSongUsed(int mode, int song) override;
  bool IsValidSound(int mode, int bank, int number) override;
  void DeleteSong(int song) override;
  void MarkSongUsed(int song) override;
  void SetSongName(int song, const char* text) override;
  int GetTrackChannel(int mode, int track) override;
  void SetTrackProgram(int mode, int track, SoundDesignation sound) override;
  void SetTrackProgramNumber(int mode, int track, int number) override;
  void SaveSongCtrlNibble() override;
  int SetSongCtrlNibble(int value) override;
  void SetSongTempo(int tempo) override;
  int GetSongTempo() override;
  const MIDIPortList* GetInputPortList() override;
  const MIDIPortList* GetOutputPortList() override;
  void SetPlugInMIDIOut(bool on) override;
  void SetPrgChgToGUI(bool on) override;
  bool GetRemoteBusyFlag() override;
  void SetParentWindow(CPvlWindow* window) override;

  // ---- The class's own operations: seven more virtual slots after IRemoteSynth's ----
  virtual void SetRTMIDISinkPrgChgToGUI(bool on);
  // The connected flag, traced; set by the connect procedure (and by tests of what follows it).
  void SetConnected(bool connected);
  virtual bool IsConnecting();
  virtual void SetConnecting(bool connecting);
  virtual void SetDumpProgramProgramChangeProtect(bool protect);
  virtual bool LoadStream(std::istream* stream, int index, bool loadOnly, bool hostLoad, LoadChangeFlags* changeFlags);
  virtual IStringConverter* GetHiLevelParamConverter() { return &m_model.hiLevelNames[0]; }
  virtual IStringConverter* GetHiLevelParamConverter2() { return &m_model.hiLevelNames2[0]; }

  // ---- IHostProxy ----
  IAsyncDispatch* GetAsyncDispatch() override { return m_dispatcher; }
  uint8_t GetSaveOptionByte() override { return m_saveOption; }
  int GetCurrentModeByte() override;
  int GetCurrentTempo() override;
  IRemoteMIDI* GetRemoteMIDI() override { return m_link.get(); }
  SynthMemoryImage* GetImageBase() override { return &m_model.image; }
  GMProgramBanks* GetGMProgramBanks() override { return &m_model.gmBanks; }
  void SetClockState(int value) override;
  void SetBankMapMode(int value) override;
  void PublishGlobalChannel(int channel) override;
  bool IsStandaloneHost() override;
  uint8_t* GetProgramRecordOfBank(int bank) override { return GetProgramRecord(bank, 0); }
  uint8_t* GetProgramRecord(int bank, int number) override;
  bool PutProgramRecord(int bank, int number, const uint8_t* record) override;
  uint8_t* GetProgramRecordIn(SynthMemoryImage* base, int bank, int number) override;
  void CopyProgramFixReference(uint8_t* destination, const uint8_t* source) override;
  CPvlCriticalSection* GetModelLock() override { return &m_modelLock; }

  // ---- Model operations the other model parts use ----
  // What the instrument sends goes to this part (InstrumentReceiver.h): the link's callback.
  IRemoteMIDICallback* Receiver();
  // The handler of the root's calls on its dispatcher and of the connection timer (DeferredCalls.h).
  IAsyncDispatchHandler* Handler();
  static SynthMemoryImage& BuildDefaultImage(SynthMemoryImage& image);
  const uint8_t* GetSongCtrlDefault() const { return m_model.songCtrlDefault; }
  int GetProtectCount() const { return m_protect; }
  int GetAuditionKind() const;
  bool IsAutoRestored() const { return m_autoRestored; }
  int ConnectionTimerId() const;

  // ---- Connect and synchronisation (RemoteSynthConnect.cpp) ----
  static constexpr const char* kRetryQuestion = CConnection::kRetryQuestion;
  RemoteResult SendAll(SynthMemoryImage* image, const char* caption, bool store, bool skipSongs);
  RemoteResult SendAll_withSelected(SynthMemoryImage* image, const char* caption, bool store);
  // Resumable: a failure stores its step in position, and a call with that position repeats the
  // Global, then that step and everything after it.
  RemoteResult ReceiveAll(const char* caption, int* position, bool selected);
  int GetLocalControlRestore() const;

  // ---- Streams, state files and the auto-load file (RemoteSynthState.cpp) ----
  // LoadHostChunk's answer: whether the chunk was taken (loaded, or kept until a transfer ends).
  // A chunk the host hands over during a transfer is checked whole at once (refused when it would
  // not load) and held until the transfer ends; a second one replaces the first.
  bool TakeHostChunk(std::istream* stream, bool noDirty, bool compare);
  bool HasPendingChunk() const;

 private:
  CPvlWindow* m_parentWindow = nullptr;
  uint8_t m_saveOption = 0;

  // The dispatcher is declared before the model so that it is still there when the sections drop
  // their waiting calls.
  std::unique_ptr<IAsyncDispatch> m_ownDispatcher;
  IAsyncDispatch* m_dispatcher = nullptr;
  CPvlCriticalSection m_modelLock;
  CThreadCheck m_guiThread;
  CRootModel m_model;

  CListeners m_listeners;
  std::unique_ptr<CDeferredCalls> m_calls;
  std::unique_ptr<IRemoteMIDI> m_link;
  // What the parts share (over the members above), and the parts.
  std::unique_ptr<RootContext> m_context;
  std::unique_ptr<CCommandExecutor> m_commands;
  std::unique_ptr<CPartApplier> m_parts;
  std::unique_ptr<CAuditioner> m_auditions;
  std::unique_ptr<CMemoryTransfer> m_transfer;
  std::unique_ptr<CDumpReceiver> m_dumps;
  std::unique_ptr<CStateStreams> m_streams;
  std::unique_ptr<CSampleNames> m_sampleNames;
  std::unique_ptr<CConnection> m_connection;
  std::unique_ptr<CSelectionFollower> m_selections;
  std::unique_ptr<CSongRecords> m_songs;
  std::unique_ptr<CProgramRecords> m_programs;
  std::unique_ptr<CCurrentSound> m_sound;
  std::unique_ptr<CValueRouter> m_values;
  std::unique_ptr<CInstrumentReceiver> m_receiver;

  bool m_autoRestored = false;
  bool m_dirty = false;
  std::atomic<int> m_protect{0};
  uint8_t m_clockState[3] = {};
};

// The model root for the plug-in object (the Setup section's owner); null when it cannot be made.
IRemoteSynth* CreateRemoteSynth(ISetupPlugIn* owner);
CRemoteSynthImpl* CreateRemoteSynth(ISetupPlugIn* owner, RemoteSynthEnvironment environment);

}  // namespace N58237
