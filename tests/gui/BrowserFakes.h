#pragma once
// Model doubles for the browsers' portable tests: a model root that records the audition, sound
// and song calls in order (an audition saves the program-edit values and a discarded one puts them
// back, as the model root does), a converter with texts of its own, and rows to put on sections.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FrameFakes.h"
#include "model/StringConverter.h"

namespace N58237 {

class CTextConverter : public IStringConverter {
 public:
  explicit CTextConverter(std::function<std::string(int)> text) : m_text(std::move(text)) {}
  DisplayText ToString(int value) const override { return DisplayText(m_text(value)); }
  int FromString(const char*) const override { return 0; }
  bool TryFromString(const char*, int*) const override { return false; }
  ValueRange GetRange() const override { return {0, 0}; }

 private:
  std::function<std::string(int)> m_text;
};

inline ParamInfo ListRow(int id, int lo, int hi, IStringConverter* converter) {
  ParamInfo row{};
  row.name = " ";
  row.unit = "";
  row.format = "";
  row.id = id;
  row.type = PT_LIST;
  row.kind = AK_UBF8;
  row.minValue = lo;
  row.maxValue = hi;
  row.converter = converter;
  return row;
}

class CBrowserSynth : public CFakeFrameSynth {
 public:
  std::vector<std::string> calls;
  bool auditioning = false;
  int mode = MODE_PROGPLAY;
  SoundDesignation current{0, 0};
  std::set<int> invalidBanks;            // program banks IsValidBank refuses
  std::set<int> usedSongs;               // IsValidSound(4, ...) holds for these
  int createResult = 0;                  // the result word of RSCMD_CREATESONG
  CFakeFrameSection* audited = nullptr;  // values saved by BeginAudition, put back by EndAudition(false)
  std::map<int, int> saved;

  bool BeginAudition(int kind) override {
    calls.push_back("BeginAudition(" + std::to_string(kind) + ")");
    auditioning = true;
    if (audited != nullptr) saved = audited->values;
    return true;
  }
  bool EndAudition(bool commit) override {
    calls.push_back(std::string("EndAudition(") + (commit ? "true" : "false") + ")");
    if (auditioning && !commit && audited != nullptr) audited->values = saved;
    auditioning = false;
    return true;
  }
  bool IsAuditioning() override { return auditioning; }
  int GetMode() override { return mode; }
  SoundDesignation* GetCurrentSound(SoundDesignation* out, int) override {
    *out = current;
    return out;
  }
  SoundDesignation* PutCurSound(SoundDesignation* out, const SoundDesignation* sound) override {
    calls.push_back("PutCurSound(" + std::to_string(sound->bank) + "," + std::to_string(sound->number) + ")");
    current = *sound;
    *out = *sound;
    return out;
  }
  bool ExecuteCommand(int code, int a, int b, int c, int flags, int* result) override {
    calls.push_back("ExecuteCommand(" + std::to_string(code) + "," + std::to_string(a) + "," + std::to_string(b) + "," +
                    std::to_string(c) + "," + std::to_string(flags) + (result != nullptr ? ",&r)" : ",null)"));
    if (result != nullptr) *result = createResult;
    return createResult >= 0;
  }
  void SetSongName(int song, const char* text) override {
    calls.push_back("SetSongName(" + std::to_string(song) + "," + text + ")");
  }
  void MarkSongUsed(int song) override { calls.push_back("MarkSongUsed(" + std::to_string(song) + ")"); }
  bool IsValidBank(int, int bank) override { return invalidBanks.count(bank) == 0; }
  bool IsValidSound(int m, int, int number) override { return m != SK_MULTI || usedSongs.count(number) != 0; }
};

}  // namespace N58237
