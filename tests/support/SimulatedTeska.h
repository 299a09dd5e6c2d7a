#pragma once
// A simulated TESKA on the far side of a loopback MIDI pair. It answers the editor from its own
// memory image (the instrument's region sizes) speaking the SysEx protocol byte for byte: device
// inquiry, mode request, current and object dump requests of every kind, dumps, store and write
// requests with their RESULT REPORTs (a write stores the edit buffer of a program or combination,
// the song store the current song's; a timbre set sent for the current song becomes its edit
// buffer too), mode changes, Song Selects (the song becomes the current one), and parameter
// changes, which it applies to its memory through a settable rule. It keeps the sound each mode
// plays, as the instrument does: the selected program and combination (which a bank select and
// program change choose, through the control rule) and the current song, so that its memory reads
// out with the mode selections of an editor's image. It is written from the protocol alone and
// shares no code with the link. Faults can be switched on: silence, a late reply, truncated
// dumps, replies split into small buffers, a wrong channel, an error result.
//
// Everything it receives is kept in a transcript with the pause before each message, printable
// as text for golden tests. Replies are delivered on the thread that sent the request (the
// link's sender thread), after the configured delay on the installed clock. Any thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/LoopbackMIDI.h"

// The effect slots of a program, combination or multi record: five inserts of 76 bytes, then MFX1,
// MFX2 and TFX, at these record offsets; each slot's first 64 bytes are its type's parameters.
constexpr size_t kEffectSlotOffsets[8] = {24, 100, 176, 252, 328, 404, 472, 544};

class CSimulatedTeska {
 public:
  // Memory regions, in the instrument's record sizes.
  static constexpr size_t kProgramSize = 1884;
  static constexpr size_t kCombiSize = 2628;
  static constexpr size_t kSongTimbreSize = 2628;
  static constexpr size_t kSongCtrlSize = 5924;
  static constexpr size_t kGlobalSize = 17344;
  static constexpr size_t kDrumKitSize = 25112;
  static constexpr size_t kArpPatternSize = 424;
  // The Global byte that names the instrument's MIDI channel (0-15): it follows SetChannel.
  static constexpr size_t kGlobalChannelOffset = 17334;
  static constexpr int kProgramBanks = 6;
  static constexpr int kCombiBanks = 4;
  static constexpr int kSongs = 128;
  static constexpr int kDrumKits = 48;
  static constexpr int kArpPatterns = 1028;

  struct Entry {
    uint64_t timeUs;   // arrival on the installed clock
    uint64_t pauseMs;  // since the previous message arrived
    bool isLong;
    std::vector<uint8_t> bytes;  // a whole SysEx message (F0..F7) or one short message
  };

  // Takes over what editorOut sends (as its sink) and answers into editorIn. Both outlive this.
  CSimulatedTeska(CLoopbackMIDIOut* editorOut, CLoopbackMIDIIn* editorIn);
  ~CSimulatedTeska();
  CSimulatedTeska(const CSimulatedTeska&) = delete;
  CSimulatedTeska& operator=(const CSimulatedTeska&) = delete;

  // Identity and state.
  void SetChannel(uint8_t channel);
  uint8_t Channel();
  void SetFamily(uint8_t lo, uint8_t hi);
  void SetMode(uint8_t mode);
  uint8_t Mode();
  // The sound mode (0-4: combination play and edit, program play and edit, multi) the instrument
  // was last in: the Global mode and the others keep it, as its arpeggiator controls do.
  uint8_t LastSoundMode();
  // Which of a combination's or multi's two arpeggiators (0 A, 1 B) the pattern edits and the
  // Global arpeggiator controls address; an arpeggio-pattern change of the selector sets it.
  void SetArpSelector(uint8_t selector);
  uint8_t ArpSelector();
  void SetProtect(bool on);
  void SetOptionPCM(uint8_t presence);
  void SetSongExists(int song, bool exists);
  bool SongExists(int song);
  // The payloads of the expansion lists (bank list by list kind, sample names by bank).
  void SetBankList(bool multisample, std::vector<uint8_t> payload);
  void SetSampleNames(int bank, std::vector<uint8_t> payload);

  // The memory image (direct access for tests; hold no pointer across requests).
  uint8_t* Program(int bank, int number);
  uint8_t* Combi(int bank, int number);
  uint8_t* SongTimbre(int song);
  uint8_t* SongCtrl(int song);
  std::vector<uint8_t>& SongEvents(int song);
  uint8_t* Global();
  uint8_t* DrumKit(int kit);
  uint8_t* ArpPattern(int pattern);
  uint8_t* CurrentProgram();
  uint8_t* CurrentCombi();
  uint8_t* CurrentSongTimbre();
  // The current song: the last song in use that a Song Select (F3) named, 0 until one arrives. A
  // Song Select of another song in use loads its timbre set into the current one.
  int CurrentSong();
  // Names the current song as a memory load does: the number alone, its edit buffer left as it is
  // (the load brings that too). A song outside 0-127 is not taken.
  void SetCurrentSong(int song);

  // The stored sound each play mode plays, as the instrument records it: the program of program
  // play and edit (bank 0-16: A-F, then the General MIDI banks, the drum programs last) and the
  // combination of combination play and edit (bank 0-3), each chosen by a bank select and program
  // change in its play mode (the control rule names it here as it loads the sound's record into the
  // edit buffer). A multi plays CurrentSong(). Both start at A000.
  struct Selection {
    int bank;
    int number;
  };
  void SetProgramSelection(int bank, int number);
  Selection ProgramSelection();
  void SetCombiSelection(int bank, int number);
  Selection CombiSelection();

  // Parameter changes: every change is kept by (function, section or key, parameter), and the
  // rule (when set) applies it to the memory. The rule's section word is the part code of a
  // parameter change, kit x 128 + key of a drum-kit change, the user pattern of an
  // arpeggio-pattern change; its parameter word is the step (or tone) << 8 | the parameter for
  // an arpeggio-pattern change, else the parameter number.
  using ParamRule = std::function<void(CSimulatedTeska&, uint8_t function, int section, int parameter, int32_t value)>;
  void SetParamRule(ParamRule rule);
  std::map<std::string, int32_t> Params();
  // The drum kit and key its drum kit editor has selected, as the last drum-kit change of the
  // key-selector row (row 2) named them; {-1, -1} before any.
  struct DrumKitKey {
    int kit;
    int key;
  };
  DrumKitKey SelectedDrumKitKey();
  // Changes the rule found no place for (a parameter without a row): the instrument answers them
  // with nothing, as every parameter change, and keeps nothing; the rule counts them here.
  void CountUnknownParam();
  // Control changes the instrument hears or plays (status, controller, value), and program changes
  // (status, program, 0): the rule (when set) applies what the instrument does with them to its
  // memory.
  using ControlRule = std::function<void(CSimulatedTeska&, uint8_t status, uint8_t controller, uint8_t value)>;
  void SetControlRule(ControlRule rule);
  int UnknownParams();
  // The last bank select (CC 0 and CC 32) the instrument heard on its channel, which the next
  // program change takes; the control rule keeps them.
  void SetBankSelect(int msb, int lsb);
  std::pair<int, int> BankSelect();
  // How many parameter changes arrived, by the part they name: "combination play", "combination
  // edit", "program play", "program edit", "multi", "Global" (or "part NN"), "drum kit",
  // "arpeggio pattern".
  std::map<std::string, int> ParamCounts();

  // Faults.
  void SetSilent(bool silent);
  void SetReplyDelayMs(uint32_t ms);
  void SetTruncateDumps(bool truncate);   // dumps lose the second half of their packed payload
  void SetReplyBufferSize(size_t bytes);  // replies go out in buffers of this size (default 2,048)
  void SetWrongChannel(bool wrong);       // replies carry the next channel
  void SetErrorResult(int code);          // every answer is a RESULT REPORT with this code; -1 off
  // Refuses the messages a test names: the rule sees each SysEx message the instrument would
  // answer (not parameter changes) and gives the code of a RESULT REPORT to answer instead,
  // kNoAnswer to leave it unanswered, or -1.
  static constexpr int kNoAnswer = -2;
  using RefuseRule = std::function<int(const std::vector<uint8_t>& message)>;
  void SetRefuseRule(RefuseRule rule);

  // Sends a message of the instrument's own (an unrequested dump, a change made on its panel, or a
  // note, controller, program change or pitch bend it plays: a channel message of up to three
  // bytes goes out as a short message, as its MIDI port delivers one). A controller it plays
  // first goes through the control rule, as one it hears does.
  void SendToEditor(const std::vector<uint8_t>& bytes);
  // A parameter change made on its panel: its memory takes the value through the parameter rule,
  // as from a change it hears, and the change goes to the editor as a PARAMETER CHANGE message.
  void ChangeOnPanel(int part, int parameter, int32_t value);
  // The instrument's dump of a stored object, as it would answer a request.
  std::vector<uint8_t> ObjectDump(uint8_t kind, uint8_t bank, uint8_t hi, uint8_t lo);

  std::vector<Entry> Transcript();
  // One line per message: the pause in ms, then the bytes in hex; messages over 20 bytes show their
  // first 12 bytes and their length.
  std::string TranscriptText();
  void ClearTranscript();
  // Buffers the replies were delivered in, by size.
  std::vector<size_t> ReplyBuffers();

  // The 7-bit packing of the protocol (kept here so that the simulator stands on its own).
  static std::vector<uint8_t> Pack(const uint8_t* data, size_t length);
  static std::vector<uint8_t> Unpack(const uint8_t* packed, size_t length);

 private:
  void OnSent(const LoopbackMessage& message);
  void SelectSong(int song);
  // Gives a control or program change, heard or played, to the control rule.
  void ApplyChannelMessage(const std::vector<uint8_t>& bytes);
  void Record(bool isLong, const std::vector<uint8_t>& bytes, uint64_t timeUs);
  void Handle(const std::vector<uint8_t>& m);
  void HandleObjectDumpRequest(const std::vector<uint8_t>& m);
  void HandleObjectDump(const std::vector<uint8_t>& m);
  void HandleCurrentDump(const std::vector<uint8_t>& m);
  void HandleStore(const std::vector<uint8_t>& m);
  void HandleWrite(const std::vector<uint8_t>& m);
  void HandleParam(const std::vector<uint8_t>& m);
  // Where a kind's object lives: pointer and size, or null when the address names nothing.
  uint8_t* Locate(uint8_t kind, uint8_t bank, uint8_t hi, uint8_t lo, size_t* size);
  std::vector<uint8_t> Header(uint8_t function);
  void Reply(std::vector<uint8_t> message, bool isDump);
  void Report(uint8_t code);

  std::recursive_mutex m_lock;
  CLoopbackMIDIOut* m_out;
  CLoopbackMIDIIn* m_in;
  uint8_t m_channel = 0;
  uint8_t m_family[2] = {0x15, 0x01};
  uint8_t m_mode = 2;
  uint8_t m_lastSoundMode = 2;
  uint8_t m_arpSelector = 0;
  bool m_protect = false;
  uint8_t m_optionPCM = 0;
  int m_song = 0;
  Selection m_programSelection{0, 0}, m_combiSelection{0, 0};
  int m_bankMsb = 0, m_bankLsb = 0;
  std::vector<uint8_t> m_programs, m_combis, m_songTimbres, m_songCtrls, m_global, m_kits, m_arps;
  std::vector<uint8_t> m_currentProgram, m_currentCombi, m_currentSong;
  std::vector<std::vector<uint8_t>> m_songEvents;
  std::vector<bool> m_songExists;
  std::vector<uint8_t> m_bankList[2];
  std::map<int, std::vector<uint8_t>> m_sampleNames;
  ParamRule m_paramRule;
  ControlRule m_controlRule;
  std::map<std::string, int32_t> m_params;
  DrumKitKey m_drumKitKey{-1, -1};
  int m_unknownParams = 0;
  std::map<std::string, int> m_paramCounts;

  bool m_silent = false;
  uint32_t m_delayMs = 0;
  bool m_truncate = false;
  size_t m_bufferSize = 2048;
  bool m_wrongChannel = false;
  int m_errorCode = -1;
  RefuseRule m_refuseRule;

  std::vector<uint8_t> m_assembling;  // a SysEx message arriving in blocks
  bool m_inSysEx = false;
  uint64_t m_startUs = 0;
  std::vector<Entry> m_transcript;
  uint64_t m_lastUs = 0;
  bool m_haveLast = false;
  std::vector<size_t> m_replyBuffers;
};
