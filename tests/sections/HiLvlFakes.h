/*
 * Lets a test seed parameter ranges and values, move a knob and look at what was written. Rows are
 * put into FakeProgram with Add; reads and row lookups then answer from that map, while a write is
 * first logged and then clamped into its row's range. FakeRoot returns the section and mode found
 * in its public fields, so a test can change either between two calls.
 */
#pragma once
// Test doubles of the high-level tests: a program section (ids with a range and a value, every
// write recorded), and a model root that hands out the high-level section and reports a mode.
#include <map>
#include <utility>
#include <vector>

#include "link/interfaces/RemoteSynth.h"
#include "model/Section.h"
#include "tests/support/StubRemoteSynth.h"

namespace N58237 {

class FakeProgram : public ISection {
 public:
  struct Param {
    int min;
    int max;
    int value;
  };
  std::map<int, Param> params;
  std::vector<std::pair<int, int>> writes;

  void Add(int id, int min, int max, int value) { params[id] = Param{min, max, value}; }

  bool AddSink(ISectionSink*) override { return false; }
  bool RemoveSink(ISectionSink*) override { return false; }
  int GetParamCount() override { return 0; }
  int GetParamID(int) override { return -1; }
  int GetParamIndex(int) override { return -1; }
  bool GetParamInfo(int, ParamInfo*) override { return false; }
  // The row carries just the id and range; its other fields are reset, so a caller reusing one
  // ParamInfo sees nothing of an earlier row. An unknown id leaves the output untouched.
  bool GetParamInfoByID(int id, ParamInfo* out) override {
    auto it = params.find(id);
    if (it == params.end()) return false;
    *out = ParamInfo{};
    out->id = id;
    out->minValue = it->second.min;
    out->maxValue = it->second.max;
    return true;
  }
  int GetValue(int id) override {
    auto it = params.find(id);
    return it != params.end() ? it->second.value : 0;
  }
  int GetStoredValue(int id) override { return GetValue(id); }
  int SetValue(int id, int value) override { return SetValueEx(id, value, SVF_ALL, 0); }
  int SetValueEx(int id, int value, int, int) override {
    // Logged before lookup and clamping, so the log keeps the requested value and ids that were
    // never added. With a range of 0..127, 200 is logged as 200 but stored and returned as 127.
    writes.emplace_back(id, value);
    auto it = params.find(id);
    if (it == params.end()) return 0;
    it->second.value = value < it->second.min ? it->second.min : value > it->second.max ? it->second.max : value;
    return it->second.value;
  }
  DisplayText GetValueText(int) override { return DisplayText(); }
  DisplayText SetValueText(int, const char*) override { return DisplayText(); }
  DisplayText SetValueTextEx(int, const char*, int, int) override { return DisplayText(); }
  int GetSize() override { return 0; }
  int Read(void*, int, int) override { return 0; }
  int Write(const void*, int, int) override { return 0; }
  int GetOSCMode() override { return 0; }
};

class FakeRoot : public CStubRemoteSynth {
 public:
  int mode = MODE_PROGEDIT;
  ISection* highLevel = nullptr;
  SoundDesignation current{0, 0};

  int GetMode() override { return mode; }
  ISection* GetHighLevelParamSection() override { return highLevel; }
  SoundDesignation* GetCurrentSound(SoundDesignation* out, int) override {
    *out = current;
    return out;
  }
};

}  // namespace N58237
