#pragma once
// The shared-settings sections over a default memory image, with a recording host, sinks that log
// every notice, and stand-ins for the sound sections the Global arpeggiator rows are answered from
// and for the real-time-control section.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "model/SectionImplBase.h"
#include "model/SettingsRecords.h"
#include "model/SynthMemoryImage.h"
#include "sections/ArpPatSection.h"
#include "sections/GlobalSection.h"
#include "tests/support/FakeHostProxy.h"
#include "tests/support/FreshPools.h"

namespace N58237 {

struct Notice {
  ISection* section;
  int code;
  int id;
  bool operator==(const Notice&) const = default;
};
inline void PrintTo(const Notice& n, std::ostream* out) {
  *out << "{" << n.section << ", " << n.code << ", 0x" << std::hex << n.id << "}";
}

class CNoticeLog : public ISectionSink {
 public:
  void OnSectionChanged(ISection* s) override { notices.push_back({s, SM_SECTIONCHANGED, 0}); }
  void OnParamInfoChanged(ISection* s, int id) override { notices.push_back({s, SM_PARAMINFOCHANGED, id}); }
  void OnParamChanged(ISection* s, int id) override { notices.push_back({s, SM_PARAMCHANGED, id}); }
  bool Saw(ISection* s, int code, int id = 0) const {
    for (const Notice& n : notices) {
      if (n == Notice{s, code, id}) return true;
    }
    return false;
  }
  std::vector<Notice> notices;
};

// The link records the global channel it is given; the host records the bank map it forwards.
class CRecordingLink : public CFakeRemoteMIDI {
 public:
  void SetGlobalChannel(int channel) override { globalChannel = channel; }
  int globalChannel = -1;
};

class CRecordingHost : public CFakeHostProxy {
 public:
  IRemoteMIDI* GetRemoteMIDI() override { return &link; }
  void SetBankMapMode(int value) override { bankMap = value; }
  CRecordingLink link;
  int bankMap = -1;
};

// A sound section with every row the Global arpeggiator rows name (each a 16-bit value of its own).
class CFakeArpSource : public CSectionImplBaseT<CFakeArpSource> {
 public:
  static const ParamTableDesc* Table();
  void Init(IHostProxy* owner) { InitSection(owner, Table(), 0, PC_PROGPLAY, record, sizeof record, nullptr); }
  uint8_t record[128] = {};
};

class CFakeRTC : public IRTCRefresh {
 public:
  void RefreshAll(const ModeTransition*) override { ++refreshes; }
  int refreshes = 0;
};

class SettingsFixture : public FreshPools {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::vector<LinkCall> Sends() { return host.link.TakeCalls(); }
  // Sets the sound mode (0-4) and its group on the host.
  void SetMode(int mode);

  std::unique_ptr<SynthMemoryImage> image = std::make_unique<SynthMemoryImage>();
  CRecordingHost host;
  CFakeArpSource progPlay, combiPlay, multi;
  CFakeRTC rtc;
  CArpPatSectionImpl arp;
  CGlobalSectionImpl global;
  CNoticeLog log;
};

}  // namespace N58237
