/*
 * Stands in for the synth model with plain public containers that a test fills before use and
 * inspects afterwards. Reads are looked up in maps, while edits are appended to logs and nothing
 * is announced to the registered sinks, so a test has to trigger any refresh itself. The sound
 * section wraps one plain section and forwards parameter traffic to it, so both faces share the
 * same values and logs. The root hands out whatever pointers were placed in it, and null for those
 * left unset.
 */
#pragma once
// Small model doubles for the page framework's portable tests: a section of a few rows (values,
// value texts, a bank, the sinks it holds), a sound section that owns a set of ids, and a model
// root over them with bank lists, a memory image, port lists and a clock state.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/Bank.h"
#include "model/Section.h"
#include "model/SynthMemoryImage.h"
#include "tests/support/StubRemoteSynth.h"

namespace N58237 {

class CFakeFrameSection : public IGlobalArraySection {
 public:
  // Independent of rows: an id present only here has a value but no parameter info, and one
  // present only in rows reads as -1.
  std::map<int, int> values;                            // the ids it knows, with their values
  std::map<int, std::string> valueTexts;                // GetValueText; the value in decimal otherwise
  std::map<int, ParamInfo> rows;                        // GetParamInfoByID
  // Kept in call order with repeats, so a test can compare the exact sequence of edits.
  std::vector<std::pair<int, int>> writes;              // SetValue calls
  std::vector<std::pair<int, std::string>> textWrites;  // SetValueText calls
  // A set holds a sink once however often it is added, so a single RemoveSink drops it completely.
  std::set<ISectionSink*> sinks;
  IBank* bank = nullptr;

  bool AddSink(ISectionSink* sink) override { return sinks.insert(sink).second; }
  bool RemoveSink(ISectionSink* sink) override { return sinks.erase(sink) != 0; }
  int GetParamCount() override { return static_cast<int>(values.size()); }
  int GetParamID(int) override { return -1; }
  // Index 0 only means that the id is known. It can't be turned back into an id, because the
  // lookups by index refuse every index.
  int GetParamIndex(int id) override { return values.count(id) != 0 ? 0 : -1; }
  bool GetParamInfo(int, ParamInfo*) override { return false; }
  bool GetParamInfoByID(int id, ParamInfo* out) override {
    auto it = rows.find(id);
    // An id without a row leaves *out untouched, so callers must check the result before reading
    // it.
    if (it == rows.end()) return false;
    *out = it->second;
    return true;
  }
  int GetValue(int id) override {
    auto it = values.find(id);
    // An unknown id reads as -1, which looks the same as a stored -1.
    return it == values.end() ? -1 : it->second;
  }
  int GetStoredValue(int id) override { return GetValue(id); }
  // Goes through SetValueEx so that both ways of writing land in the same log, one entry per call.
  int SetValue(int id, int value) override { return SetValueEx(id, value, SVF_ALL, 0); }
  int SetValueEx(int id, int value, int, int) override {
    writes.emplace_back(id, value);
    // Stored as given, with no clamping to the row's range, and an unknown id becomes known.
    // Limits are therefore the caller's work: an entry of 500 in a 0..127 row is logged as 127
    // only if the caller cut it first.
    values[id] = value;
    return value;
  }
  DisplayText GetValueText(int id) override {
    auto it = valueTexts.find(id);
    if (it != valueTexts.end()) return DisplayText::FromPacked(it->second);
    // An id with neither text nor value comes out as "-1".
    return DisplayText(std::to_string(GetValue(id)));
  }
  DisplayText SetValueText(int id, const char* text) override {
    // Only logged: valueTexts keeps its old entry, so a later GetValueText doesn't show the new
    // text. A null pointer is logged as an empty string, since building a std::string from null is
    // undefined.
    textWrites.emplace_back(id, text != nullptr ? text : "");
    return DisplayText();
  }
  DisplayText SetValueTextEx(int id, const char* text, int, int) override { return SetValueText(id, text); }
  int GetSize() override { return 0; }
  int Read(void*, int, int) override { return 0; }
  int Write(const void*, int, int) override { return 0; }
  int GetOSCMode() override { return 0; }
  ArraySelection Select(int, int) override { return ArraySelection{}; }
  ArraySelection GetSelection() override { return ArraySelection{}; }
  int GetCurrentIndex() override { return 0; }
  IBank* GetBank() override { return bank; }
};

// A sound section whose sub-sections own the ids listed in `owners` (the section itself for ids
// listed with null).
class CFakeFrameSoundSection : public ISoundSection {
 public:
  CFakeFrameSection self;
  std::map<int, ISection*> owners;

  bool GetSubSection(int id, ISection** out) override {
    auto it = owners.find(id);
    if (it == owners.end()) return false;
    *out = it->second != nullptr ? it->second : this;
    return true;
  }
  // Sinks are kept in self.sinks, which is where a test has to look for them.
  bool AddSink(ISectionSink* sink) override { return self.AddSink(sink); }
  bool RemoveSink(ISectionSink* sink) override { return self.RemoveSink(sink); }
  int GetParamCount() override { return self.GetParamCount(); }
  int GetParamID(int index) override { return self.GetParamID(index); }
  int GetParamIndex(int id) override { return self.GetParamIndex(id); }
  bool GetParamInfo(int index, ParamInfo* out) override { return self.GetParamInfo(index, out); }
  bool GetParamInfoByID(int id, ParamInfo* out) override { return self.GetParamInfoByID(id, out); }
  int GetValue(int id) override { return self.GetValue(id); }
  int GetStoredValue(int id) override { return self.GetStoredValue(id); }
  int SetValue(int id, int value) override { return self.SetValue(id, value); }
  int SetValueEx(int id, int value, int flags, int extra) override { return self.SetValueEx(id, value, flags, extra); }
  DisplayText GetValueText(int id) override { return self.GetValueText(id); }
  DisplayText SetValueText(int id, const char* text) override { return self.SetValueText(id, text); }
  DisplayText SetValueTextEx(int id, const char* text, int flags, int extra) override {
    return self.SetValueTextEx(id, text, flags, extra);
  }
  int GetSize() override { return 0; }
  int Read(void*, int, int) override { return 0; }
  int Write(const void*, int, int) override { return 0; }
  int GetOSCMode() override { return 0; }
  ISection* GetIFX1() override { return nullptr; }
  ISection* GetIFX2() override { return nullptr; }
  ISection* GetIFX3() override { return nullptr; }
  ISection* GetIFX4() override { return nullptr; }
  ISection* GetIFX5() override { return nullptr; }
  ISection* GetMFX1() override { return nullptr; }
  ISection* GetMFX2() override { return nullptr; }
  ISection* GetTFX() override { return nullptr; }
  ISection* GetOSCSection() override { return nullptr; }
  ISectionList* GetPartList() override { return nullptr; }
  int GetSoundOSCMode() override { return 0; }
};

// The stub model root with what the pages' queries read.
class CFakeFrameSynth : public CStubRemoteSynth {
 public:
  // Raw pointers that are never deleted here, so their targets must outlive their use through this
  // root.
  IBankList* bankLists[5] = {};
  ISoundSection* playSections[5] = {};
  // Owned here, unlike the sections and bank lists; GetMemoryImage lends out the bare pointer,
  // null until a test sets one.
  std::unique_ptr<SynthMemoryImage> image;
  int modeGroup = 2;
  uint8_t clock[3] = {0, 0, 0};
  MIDIPortList inputs;
  MIDIPortList outputs;
  ISection* highLevelSection = nullptr;
  IGlobalArraySection* hiLvlStorage = nullptr;
  std::set<IRemoteSynthSink*> sinks;

  // The null test comes first, so null is refused without entering the set; a repeated sink also
  // returns false.
  bool AddSink(IRemoteSynthSink* sink) override { return sink != nullptr && sinks.insert(sink).second; }
  bool RemoveSink(IRemoteSynthSink* sink) override { return sinks.erase(sink) != 0; }

  // Modes 0 to 4 index the array; -1 or 5 gives null instead of reading outside it.
  IBankList* GetBankList(int mode) override { return mode >= 0 && mode < 5 ? bankLists[mode] : nullptr; }
  ISoundSection* GetPlaySection(int group) override { return group >= 0 && group < 5 ? playSections[group] : nullptr; }
  SynthMemoryImage* GetMemoryImage() override { return image.get(); }
  int GetSoundModeGroup() override { return modeGroup; }
  uint8_t* GetClockState(uint8_t* buffer) override {
    // The caller's buffer needs room for at least three bytes and is not checked for null.
    for (int i = 0; i < 3; ++i) buffer[i] = clock[i];
    return buffer;
  }
  // Points at the live member, so ports a test adds later show through a pointer already fetched.
  const MIDIPortList* GetInputPortList() override { return &inputs; }
  const MIDIPortList* GetOutputPortList() override { return &outputs; }
  ISection* GetHighLevelParamSection() override { return highLevelSection; }
  IGlobalArraySection* GetHiLvlStorageSection() override { return hiLvlStorage; }
};

}  // namespace N58237
