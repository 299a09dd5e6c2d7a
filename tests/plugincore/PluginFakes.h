/*
 * Gives the plug-in tests a scriptable model root and a display that keeps what it is shown.
 * Queries are answered from public fields, while actions append to vectors that the tests compare
 * afterwards. Selecting a sound also changes the current one, so later queries see it. Chunks pass
 * through standard streams, with saveResult and takeChunk deciding the outcome.
 */
#pragma once
// A model root for the plug-in's host paths: modes, channels and the current sound are set by
// the test; every send, selection, track program and chunk call is recorded.
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "link/interfaces/SynthMode.h"
#include "model/Bank.h"
#include "model/Section.h"
#include "model/Sound.h"
#include "plugin/core/HostMidi.h"
#include "tests/support/StubRemoteSynth.h"

namespace N58237 {

// The defaulted comparison covers time, bytes and origin, so whole vectors of sends can be
// compared.
struct SentMIDI {
  uint64_t timeUs;
  std::vector<uint8_t> bytes;
  int origin;
  bool operator==(const SentMIDI&) const = default;
};

class CPluginFakeRoot : public CStubRemoteSynth {
 public:
  int mode = MODE_PROGPLAY;
  int modeGroup = MODE_PROGPLAY;
  int globalChannel = 0;
  int bankMapMode = 0;
  bool busy = false;
  std::map<int, int> trackChannels;  // track -> channel; others channel 15
  SoundDesignation current{0, 0};
  std::vector<SentMIDI> sent;
  std::vector<SoundDesignation> selected;
  std::vector<std::string> trackCalls;
  // Borrowed, like bankList: the test keeps the object alive, and null stands for a model without
  // one.
  ISection* automation = nullptr;
  IBankList* bankList = nullptr;
  std::string saveData = "trx data";
  bool saveResult = true;
  std::vector<int> savedTypes;
  std::vector<std::string> loaded;

  int GetMode() override { return mode; }
  int GetSoundModeGroup() override { return modeGroup; }
  int GetGlobalChannel() override { return globalChannel; }
  int GetBankMapMode() override { return bankMapMode; }
  bool GetRemoteBusyFlag() override { return busy; }
  bool IsValidBank(int m, int bank) override {
    // The program modes have banks 0 to 16; other modes accept any number.
    if (m == MODE_PROGPLAY || m == MODE_PROGEDIT) return bank >= 0 && bank < 17;
    return true;
  }
  int GetTrackChannel(int, int track) override {
    auto it = trackChannels.find(track);
    return it == trackChannels.end() ? 15 : it->second;
  }
  SoundDesignation* GetCurrentSound(SoundDesignation* out, int) override {
    *out = current;
    return out;
  }
  SoundDesignation* PutCurSound(SoundDesignation* out, const SoundDesignation* in) override {
    selected.push_back(*in);
    current = *in;
    *out = *in;
    return out;
  }
  void SetTrackProgram(int, int track, SoundDesignation s) override {
    // Track 3 with bank 4 and number 12 is logged as "T3=4:12"; the call with a number alone gives
    // "N3=12".
    trackCalls.push_back("T" + std::to_string(track) + "=" + std::to_string(s.bank) + ":" + std::to_string(s.number));
  }
  void SetTrackProgramNumber(int, int track, int number) override {
    trackCalls.push_back("N" + std::to_string(track) + "=" + std::to_string(number));
  }
  bool SendMIDI(uint64_t timeUs, const uint8_t* bytes, int length, int origin) override {
    // Copies the bytes, since the caller's buffer may not outlive the call.
    sent.push_back(SentMIDI{timeUs, std::vector<uint8_t>(bytes, bytes + length), origin});
    return true;
  }
  ISection* GetAutomationSection() override { return automation; }
  IBankList* GetBankList(int) override { return bankList; }
  bool SaveStream(std::ostream* stream, int type, int) override {
    // Noted before the result is decided, so a failed save leaves its type here too.
    savedTypes.push_back(type);
    if (!saveResult) return false;
    stream->write(saveData.data(), static_cast<std::streamsize>(saveData.size()));
    return true;
  }
  bool LoadHostChunk(std::istream* stream, bool, bool) override {
    std::ostringstream all;
    // Copies the whole buffer, NUL bytes included; an empty stream yields an empty string.
    all << stream->rdbuf();
    loaded.push_back(all.str());
    return takeChunk;
  }
  bool takeChunk = true;
};

// Accepts every event, so it never makes the sender see a full display.
class CRecordingDisplay : public IMidiDisplay {
 public:
  std::vector<std::vector<uint8_t>> shown;
  bool PushMidiEvent(uint8_t s, uint8_t d1, uint8_t d2) override {
    shown.push_back({s, d1, d2});
    return true;
  }
};

}  // namespace N58237
