/*
 * Stands in for a sound section so that tests can see what other sections write to it. The setters
 * that take a number end in SetValueEx, which logs the call, stores the value and then sends it if
 * the flags ask and a link was given. Tests seed values directly, run the code under test, then
 * read the values back or take the log. Nothing is limited to a range and no sink is told of a
 * change. The link and the parts belong to the test and must outlive their use here.
 */
#pragma once
// A sound section as the real-time control and automation sections reach it: values by id (0 for
// ids never set), every write recorded with its flags and extra, a part list of further fakes, a
// receive filter, and on a transmitting write the parameter change the real section would send.
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "model/Section.h"
#include "sections/CCReceiveFilter.h"
#include "tests/support/FakeRemoteMIDI.h"

namespace N58237 {

struct FakeWrite {
  int id, value, flags, extra;
  // Lets a test compare a whole vector of writes with the expected one in a single check.
  bool operator==(const FakeWrite&) const = default;
};

// GoogleTest finds this through the type's namespace and uses it in failure messages; ids and
// flags appear in hex.
inline void PrintTo(const FakeWrite& w, std::ostream* out) {
  *out << "{0x" << std::hex << w.id << std::dec << ", " << w.value << ", 0x" << std::hex << w.flags << std::dec << ", "
       << w.extra << "}";
}

class CFakeSoundSection : public ISoundSection, public ICCReceiveFilter, public ISectionList {
 public:
  CFakeSoundSection(CFakeRemoteMIDI* link = nullptr, int partCode = 0) : m_link(link), m_partCode(partCode) {}

  // Filling this directly sets up a value without logging a write.
  std::map<int, int> values;
  std::vector<FakeWrite> writes;
  std::vector<CFakeSoundSection*> parts;
  std::set<int> refusedCC;

  std::vector<FakeWrite> TakeWrites() {
    std::vector<FakeWrite> out;
    // The swap leaves the log empty, so each call returns only the writes since the last one.
    out.swap(writes);
    return out;
  }

  // ISection
  bool AddSink(ISectionSink*) override { return true; }
  bool RemoveSink(ISectionSink*) override { return true; }
  int GetParamCount() override { return static_cast<int>(values.size()); }
  int GetParamID(int) override { return -1; }
  int GetParamIndex(int) override { return -1; }
  bool GetParamInfo(int, ParamInfo*) override { return false; }
  bool GetParamInfoByID(int id, ParamInfo* out) override {
    // An id has a row only once it has a value, and the reported range of -128 to 127 is not
    // enforced on writes.
    if (values.count(id) == 0 || out == nullptr) return false;
    *out =
        ParamInfo{"fake", "", id, PT_NUMBER, AK_UBF8, 0, 0, 7, 0, -128, 127, 0, 0, "%.0f,v", nullptr, nullptr, nullptr};
    return true;
  }
  int GetValue(int id) override {
    // find is used because operator[] would insert the id, making a mere read raise the count and
    // give the id a row.
    auto it = values.find(id);
    return it == values.end() ? 0 : it->second;
  }
  int GetStoredValue(int id) override { return GetValue(id); }
  int SetValue(int id, int value) override { return SetValueEx(id, value, SVF_ALL, 0); }
  int SetValueEx(int id, int value, int flags, int extra) override {
    // Logged before it is sent, and with the value as asked; an id not seen before is accepted.
    writes.push_back({id, value, flags, extra});
    values[id] = value;
    if (m_link != nullptr && (flags & SVF_TRANSMIT) != 0) m_link->SendParamChange(m_partCode, id, value);
    return value;
  }
  DisplayText GetValueText(int id) override { return DisplayText(std::to_string(GetValue(id))); }
  DisplayText SetValueText(int, const char*) override { return DisplayText(); }
  DisplayText SetValueTextEx(int, const char*, int, int) override { return DisplayText(); }
  int GetSize() override { return 0; }
  int Read(void*, int, int) override { return 0; }
  int Write(const void*, int, int) override { return 0; }
  int GetOSCMode() override { return 0; }

  // ISoundSection
  bool GetSubSection(int, ISection** out) override {
    // The fake is its own sub-section for every index, so writes made through one land in the same
    // log.
    if (out != nullptr) *out = this;
    return true;
  }
  ISection* GetIFX1() override { return nullptr; }
  ISection* GetIFX2() override { return nullptr; }
  ISection* GetIFX3() override { return nullptr; }
  ISection* GetIFX4() override { return nullptr; }
  ISection* GetIFX5() override { return nullptr; }
  ISection* GetMFX1() override { return nullptr; }
  ISection* GetMFX2() override { return nullptr; }
  ISection* GetTFX() override { return nullptr; }
  ISection* GetOSCSection() override { return nullptr; }
  // Without parts there is no list at all, not an empty one.
  ISectionList* GetPartList() override { return parts.empty() ? nullptr : this; }
  int GetSoundOSCMode() override { return -1; }

  // ISectionList
  int GetCount() override { return static_cast<int>(parts.size()); }
  ISection* GetAt(int index) override {
    // An index outside the list gives null.
    return index >= 0 && index < static_cast<int>(parts.size()) ? parts[index] : nullptr;
  }

  // ICCReceiveFilter
  bool IsCCReceived(int cc) override { return refusedCC.count(cc) == 0; }

 private:
  CFakeRemoteMIDI* m_link;
  int m_partCode;
};

}  // namespace N58237
