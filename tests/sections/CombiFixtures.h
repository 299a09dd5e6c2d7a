#pragma once
// Fakes and a memory image shared by the combination and song section tests.
#include <cstring>
#include <memory>
#include <vector>

#include "model/SynthMemoryImage.h"
#include "sections/CombiLinks.h"
#include "sections/ProgramRecord.h"
#include "tests/support/FakeHostProxy.h"
#include "tests/support/FreshPools.h"
#include "tests/support/StubRemoteSynth.h"

namespace N58237 {

struct FakeSlot : IProgEffectSlot {
  ISection* Section() override { return nullptr; }
  void SetEffectType(int t) override { type = t; }
  void Refresh(const ModeTransition*) override { ++refreshes; }
  void OnRcvParamChange(int, int, int) override {}
  void GetDefaultParams(int t, uint8_t* params) override { std::memset(params, t & 0xFF, 64); }
  int type = 0;
  int refreshes = 0;
};

struct FakeRTC : ICombiRTCLink {
  void RefreshAll(const ModeTransition*) override { ++refreshes; }
  void ResetKnob(int, int, int) override {}
  void ResetKnobs() override { ++resets; }
  ISection* GetGlobalSection() override { return nullptr; }
  std::vector<uint8_t> GetKnobState() override { return {1, 2, 3}; }
  void SetKnobState(const std::vector<uint8_t>& state, int flags) override {
    restored = state;
    restoreFlags = flags;
  }
  int refreshes = 0;
  int resets = 0;
  std::vector<uint8_t> restored;
  int restoreFlags = -1;
};

struct CombiNotice {
  ISection* section;
  int code;
  int id;
};

class CSink : public ISectionSink {
 public:
  void OnSectionChanged(ISection* s) override { log.push_back({s, SM_SECTIONCHANGED, 0}); }
  void OnParamInfoChanged(ISection* s, int id) override { log.push_back({s, SM_PARAMINFOCHANGED, id}); }
  void OnParamChanged(ISection* s, int id) override { log.push_back({s, SM_PARAMCHANGED, id}); }
  std::vector<CombiNotice> log;
};

// A model root whose program records are the image's user programs (banks 0-5).
class CImageHost : public CFakeHostProxy {
 public:
  uint8_t* GetProgramRecord(int bank, int number) override {
    return image != nullptr && bank < 6 ? image->Program(bank, number & 0x7F) : nullptr;
  }
};

class CBusySynth : public CStubRemoteSynth {
 public:
  bool GetRemoteBusyFlag() override { return busy; }
  int SetSongCtrlNibble(int value) override {
    nibbles.push_back(value);
    return value & 0xF;
  }
  void SetSongTempo(int tempo) override { tempi.push_back(tempo); }
  bool busy = false;
  std::vector<int> nibbles;
  std::vector<int> tempi;  // what the song's record was given
};

// A drum program in user program (bank, number) whose OSC1 kit is `kit`.
inline void MakeDrumProgram(SynthMemoryImage* image, int bank, int number, int kit) {
  uint8_t* p = image->Program(bank, number);
  std::memcpy(p, InitProgramRecord(), kProgramRecordSize);
  p[kProgOSCOffset] = static_cast<uint8_t>((p[kProgOSCOffset] & ~7) | 2);
  p[kProgOSCOffset + 170] = static_cast<uint8_t>(kit);
  p[kProgOSCOffset + 171] = 0;
}

// Key `key` of drum kit `kit` routes to drum-kit bus `bus` (1-5).
inline void RouteKitKey(SynthMemoryImage* image, int kit, int key, int bus) {
  image->DrumKit(kit)[24 + 196 * key + 189] = static_cast<uint8_t>(bus);
}

}  // namespace N58237
