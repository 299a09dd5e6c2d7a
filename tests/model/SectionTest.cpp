// The section body shared by every section: writes with each flag combination, protection,
// clamping, text and caption rows, what is sent and what is announced, record copies, lookups,
// sink registration, and delivery at once on the GUI thread or later from any other thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "model/Section.h"
#include "model/SectionImplBase.h"
#include "model/SectionListImplBase.h"
#include "tests/support/FakeHostProxy.h"
#include "tests/support/FreshPools.h"
#include "tests/support/StubRemoteSynth.h"

namespace N58237 {
namespace {

// The last row in the table below uses byte 27, which leaves bytes 28-31 free for the raw read and
// write tests.
constexpr int kRecordSize = 32;

// The 8-bit kinds get bits 0 to 7, and other kinds get an end bit of 0. The default comes after
// the flags, so a row that needs one must spell out its flags too.
ParamInfo Row(int32_t id, uint32_t type, uint32_t kind, uint32_t offset, int32_t min, int32_t max, const char* format,
              uint32_t flags = 0, int32_t def = 0) {
  uint16_t end = kind == AK_SBF8 || kind == AK_UBF8 ? 7 : 0;
  return ParamInfo{" ", "", id, type, kind, offset, 0, end, def, min, max, 0, flags, format, nullptr, nullptr, nullptr};
}

constexpr int kPlain = 0x10;      // 0..127 at byte 0
constexpr int kProtected = 0x11;  // 0..127 at byte 1, flags 0x2
constexpr int kMapped = 0x12;     // list Low/Mid/High stored as 10/20/30 at byte 2
constexpr int kText = 0x13;       // 16-byte text at bytes 4-19
constexpr int kCaptioned = 0x15;  // 0..127 at byte 26; the section reports it as a caption on demand
constexpr int kSigned = 0x16;     // -50..50 at byte 27, init value from the default
constexpr int kSettings = static_cast<int>(0x80000020u);  // an editor-settings id, 0..127 at byte 24

// Some tests address rows by position: 3 is the text, 4 the caption, 5 the settings id and 6 the
// row without an id. Add new rows at the end, or those expectations shift.
const ParamInfo kRows[] = {
    Row(kPlain, PT_NUMBER, AK_UBF8, 0, 0, 127, "%.0f,v", 0, 64),
    Row(kProtected, PT_NUMBER, AK_UBF8, 1, 0, 127, "%.0f,v", PF_PROTECTED & 0x2),
    Row(kMapped, PT_LIST, AK_UBF8, 2, 0, 0, "10\tLow\n20\tMid\n30\tHigh"),
    Row(kText, PT_STRING, AK_STR16, 4, 0, 0, ""),
    Row(0x14, PT_LABEL, AK_NONE, 0, 0, 0, ""),
    Row(kSettings, PT_NUMBER, AK_UBF8, 24, 0, 127, "%.0f,v"),
    Row(-1, PT_NUMBER, AK_UBF8, 25, 0, 127, "%.0f,v"),
    Row(kCaptioned, PT_NUMBER, AK_UBF8, 26, 0, 127, "%.0f,v"),
    Row(kSigned, PT_NUMBER, AK_SBF8, 27, -50, 50, "%.0f,v", PF_SECTION_VALUE, -7),
};
const ParamTableDesc kTable = {kRows, sizeof kRows / sizeof kRows[0]};

// The values are chosen to show where an init value came from: byte 0 holds 100 while the default
// of kPlain is 64, and byte 27 is 0 while the default of kSigned is -7. The 30 at byte 2 is a list
// code, not a position.
const uint8_t kInitRecord[kRecordSize] = {100, 0, 30, 0, 'I', 'n', 'i', 't'};

// A section of the smallest kind: the base hooks, plus a row override that turns one row into a
// caption while captionRow is set (as dependency rules do).
class CTestSection : public CSectionImplBaseT<CTestSection> {
 public:
  // The text field starts as 16 spaces, the form in which a stored text is padded, so a test that
  // copies in "17" reads back "17" and 14 spaces.
  CTestSection() {
    std::memset(record, 0, sizeof record);
    std::memset(record + 4, ' ', 16);
  }
  // The section works directly on this object's record, so tests can preset bytes and see the
  // result of a write without going through the section.
  void Init(IHostProxy* owner, int idBase = 0, int partCode = PC_PROGPLAY) {
    InitSection(owner, &kTable, idBase, partCode, record, kRecordSize, kInitRecord);
  }
  // The base call fills the copy first, and by then its id includes the base, hence the comparison
  // with kCaptioned + IdBase(). Changing the type in the copy leaves the shared table row alone.
  bool GetParamInfo(int index, ParamInfo* out) override {
    if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
    if (captionRow && out->id == kCaptioned + IdBase()) out->type = PT_LABEL;
    return true;
  }

  uint8_t record[kRecordSize];
  bool captionRow = false;
};

// Notices in arrival order, tagged with the sink that got them.
struct Notice {
  // The class hooks further down log in the same shape: there the letter names the hook, the
  // second field holds the id and the third the extra word.
  char sink;
  int code;
  int id;
  bool operator==(const Notice&) const = default;
};
// Found by gtest through argument-dependent lookup, so a failed comparison shows the notices in
// readable form instead of raw bytes.
void PrintTo(const Notice& n, std::ostream* out) { *out << n.sink << ":" << n.code << ":" << std::hex << n.id; }

class CRecordingSink : public ISectionSink {
 public:
  // Several sinks can write to one log, which makes the order of delivery between them visible.
  // The log and the section are borrowed and must outlive the notices.
  CRecordingSink(char name, std::vector<Notice>* log, ISection* expected)
      : m_name(name), m_log(log), m_expected(expected) {}
  void OnSectionChanged(ISection* s) override { Log(s, SM_SECTIONCHANGED, 0); }
  void OnParamInfoChanged(ISection* s, int id) override { Log(s, SM_PARAMINFOCHANGED, id); }
  void OnParamChanged(ISection* s, int id) override { Log(s, SM_PARAMCHANGED, id); }

 private:
  // Also checks that the notice names the section the sink was registered with, not some other
  // pointer.
  void Log(ISection* s, int code, int id) {
    EXPECT_EQ(s, m_expected);
    m_log->push_back(Notice{m_name, code, id});
  }
  char m_name;
  std::vector<Notice>* m_log;
  ISection* m_expected;
};

struct Message {
  int code;
  int id;
};

// One edit: how the section is set up, what is done, and everything that must follow.
struct EditCase {
  // Becomes part of the gtest name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  // May be null, which means the section is used as Init leaves it.
  std::function<void(CTestSection&)> setUp;
  std::function<std::string(CTestSection&)> act;
  std::string result;
  // Pairs of record offset and new value. Bytes not listed must stay as they were, since the whole
  // record is compared.
  std::vector<std::pair<int, uint8_t>> changedBytes;
  std::vector<LinkCall> sends;
  // Listed once per notice. The test expands each entry to one delivery for sink A and one for
  // sink B.
  std::vector<Message> messages;
  int partCode = PC_PROGPLAY;
  int idBase = 0;
};

// The closure copies its arguments, because it is kept in the case table and runs long after this
// call has returned. The returned value is turned into text so that numeric and text edits compare
// alike.
std::function<std::string(CTestSection&)> Set(int id, int value, int flags = SVF_ALL, int extra = 0) {
  return [=](CTestSection& s) { return std::to_string(s.SetValueEx(id, value, flags, extra)); };
}
// Copies the pointer and not the characters, so the text must be a string literal or live as long
// as the table.
std::function<std::string(CTestSection&)> SetText(int id, const char* text, int flags = SVF_ALL) {
  return [=](CTestSection& s) { return s.SetValueTextEx(id, text, flags, 0).Long(); };
}
std::function<std::string(CTestSection&)> WriteBytes(int offset, int length) {
  return [=](CTestSection& s) {
    // The buffer has 16 bytes, so a case must not ask for a write that could copy more. The 0xEE
    // filler differs from the zeros, spaces and presets already in the record.
    std::vector<uint8_t> bytes(16, 0xEE);
    return std::to_string(s.Write(bytes.data(), offset, length));
  };
}
// Lists the whole field, padding included: "42" gives '4' at byte 4, '2' at byte 5 and spaces at
// bytes 6 to 19.
std::vector<std::pair<int, uint8_t>> Text16(const char* text) {
  std::vector<std::pair<int, uint8_t>> bytes;
  for (int i = 0; i < 16; ++i) bytes.push_back({4 + i, uint8_t(i < int(std::strlen(text)) ? text[i] : ' ')});
  return bytes;
}
void Preset(CTestSection& s, int offset, uint8_t value) { s.record[offset] = value; }

// In a LinkCall::Param the first number is the part code, then come the id and the value sent.
// Set(kMapped, 1) picks the second entry, Mid: byte 2 becomes 20, 20 is sent, and the call still
// returns position 1. Set(kSigned, -90) is clamped to -50, which is stored as the byte 206.
// WriteBytes(28, 10) has room for 4 bytes, so 28 to 31 change and it returns 4. Cases with an
// empty byte list prove that a refused edit leaves the record untouched.
const EditCase kEditCases[] = {
    {"ClampsAboveTheRangeAndSendsWhatItStored",
     nullptr,
     Set(kPlain, 200),
     "127",
     {{0, 127}},
     {LinkCall::Param(2, kPlain, 127)},
     {{SM_PARAMCHANGED, kPlain}}},
    {"ClampsBelowTheRange",
     nullptr,
     Set(kSigned, -90),
     "-50",
     {{27, uint8_t(-50)}},
     {LinkCall::Param(2, kSigned, -50)},
     {{SM_PARAMCHANGED, kSigned}}},
    {"ProtectedRowRefusesAPlainWrite", nullptr, Set(kProtected, 9), "0", {}, {}, {}},
    {"ProtectedRowRefusesText", nullptr, SetText(kProtected, "9"), "", {}, {}, {}},
    {"ForcedNotifyWritesAProtectedRowWithoutSending",
     nullptr,
     Set(kProtected, 9, 0x8001),
     "9",
     {{1, 9}},
     {},
     {{SM_PARAMCHANGED, kProtected}}},
    {"ForcedWriteWithTransmitSends",
     nullptr,
     Set(kProtected, 9, 0x8003),
     "9",
     {{1, 9}},
     {LinkCall::Param(2, kProtected, 9)},
     {{SM_PARAMCHANGED, kProtected}}},
    {"ForceAloneIsASilentWrite", nullptr, Set(kProtected, 9, SVF_FORCE), "9", {{1, 9}}, {}, {}},
    {"NotifyAloneStoresAndAnnouncesWithoutSending",
     nullptr,
     Set(kPlain, 5, SVF_NOTIFY, kExtraReceived),
     "5",
     {{0, 5}},
     {},
     {{SM_PARAMCHANGED, kPlain}}},
    {"TransmitAloneSendsWithoutNotice",
     nullptr,
     Set(kPlain, 5, SVF_TRANSMIT),
     "5",
     {{0, 5}},
     {LinkCall::Param(2, kPlain, 5)},
     {}},
    {"MappedRowSendsTheStoredCodeNotTheListPosition",
     nullptr,
     Set(kMapped, 1),
     "1",
     {{2, 20}},
     {LinkCall::Param(2, kMapped, 20)},
     {{SM_PARAMCHANGED, kMapped}}},
    {"StringRowStoresTheValueAsTextAndSendsNothing",
     nullptr,
     Set(kText, 42),
     "42",
     Text16("42"),
     {},
     {{SM_PARAMCHANGED, kText}}},
    {"StringRowTakesText",
     nullptr,
     SetText(kText, "Grand Piano"),
     "Grand Piano     ",
     Text16("Grand Piano"),
     {},
     {{SM_PARAMCHANGED, kText}}},
    {"CaptionRowWritesNothingButIsAnnounced",
     [](CTestSection& s) { s.captionRow = true; },
     Set(kCaptioned, 5),
     "0",
     {},
     {},
     {{SM_PARAMCHANGED, kCaptioned}}},
    {"SettingsIdIsStoredAndAnnouncedButNeverSent",
     nullptr,
     Set(kSettings, 7),
     "7",
     {{24, 7}},
     {},
     {{SM_PARAMCHANGED, kSettings}}},
    {"PartCode255IsStoredAndAnnouncedButNeverSent",
     nullptr,
     Set(kPlain, 5),
     "5",
     {{0, 5}},
     {},
     {{SM_PARAMCHANGED, kPlain}},
     PC_NOTRANSMIT},
    {"OnlyTheLowByteOfThePartCodeIsSent",
     nullptr,
     Set(kPlain, 5),
     "5",
     {{0, 5}},
     {LinkCall::Param(0x04, kPlain, 5)},
     {{SM_PARAMCHANGED, kPlain}},
     0x104},
    {"IdBaseIsPartOfTheSentAndAnnouncedId",
     nullptr,
     Set(0x310, 3),
     "3",
     {{0, 3}},
     {LinkCall::Param(2, 0x310, 3)},
     {{SM_PARAMCHANGED, 0x310}},
     PC_PROGPLAY,
     0x300},
    {"IdWithoutTheIdBaseIsUnknown", nullptr, Set(kPlain, 3), "0", {}, {}, {}, PC_PROGPLAY, 0x300},
    {"UnknownIdChangesNothing", nullptr, Set(0x99, 3), "0", {}, {}, {}},
    {"NumericTextIsClampedAndShownAsStored",
     nullptr,
     SetText(kPlain, "300"),
     "127",
     {{0, 127}},
     {LinkCall::Param(2, kPlain, 127)},
     {{SM_PARAMCHANGED, kPlain}}},
    {"ListTextIsMatchedAndTheCodeSent",
     nullptr,
     SetText(kMapped, "High"),
     "High",
     {{2, 30}},
     {LinkCall::Param(2, kMapped, 30)},
     {{SM_PARAMCHANGED, kMapped}}},
    {"WriteIsShortenedToTheRecordAndRefreshesOnce",
     nullptr,
     WriteBytes(kRecordSize - 4, 10),
     "4",
     {{28, 0xEE}, {29, 0xEE}, {30, 0xEE}, {31, 0xEE}},
     {},
     {{SM_SECTIONCHANGED, 0}}},
    {"WriteAtTheEndCopiesNothing", nullptr, WriteBytes(kRecordSize, 10), "0", {}, {}, {}},
    {"WriteAtANegativeOffsetCopiesNothing", nullptr, WriteBytes(-1, 10), "0", {}, {}, {}},
    {"WriteOfANegativeLengthRunsToTheEnd",
     [](CTestSection& s) { Preset(s, 30, 1); },
     WriteBytes(30, -1),
     "2",
     {{30, 0xEE}, {31, 0xEE}},
     {},
     {{SM_SECTIONCHANGED, 0}}},
};

// Points into kEditCases, which lives as long as the program, so a run is cheap to copy.
struct EditRun {
  const EditCase* edit;
  bool fromWorker;
};
void PrintTo(const EditRun& run, std::ostream* out) {
  *out << run.edit->name << (run.fromWorker ? " from a worker" : " on the GUI thread");
}

// WithParamInterface instead of TestWithParam, because FreshPools already brings in the gtest
// fixture base and a second one would be ambiguous.
class SectionEdits : public FreshPools, public ::testing::WithParamInterface<EditRun> {};

// Runs one case with two sinks and compares four things: the returned text, the whole record, the
// calls on the link and the notices. The same expectations hold for both threads; what differs is
// when the notices arrive.
TEST_P(SectionEdits, StoreSendAndAnnounceExactly) {
  const EditCase& c = *GetParam().edit;
  CFakeHostProxy host;
  CTestSection section;
  section.Init(&host, c.idBase, c.partCode);
  if (c.setUp) c.setUp(section);
  std::vector<Notice> log;
  CRecordingSink a('A', &log, &section), b('B', &log, &section);
  ASSERT_TRUE(section.AddSink(&a));
  ASSERT_TRUE(section.AddSink(&b));
  // Taken after setUp, so preset bytes belong to the starting state, and before the edit, so that
  // other changes show up as differences.
  std::vector<uint8_t> expectedRecord(section.record, section.record + kRecordSize);
  for (auto [offset, value] : c.changedBytes) expectedRecord[offset] = value;
  // Both sinks get a notice before the next one is delivered, in the order they were added: A, B,
  // then A, B again.
  std::vector<Notice> expectedLog;
  for (const Message& m : c.messages) {
    expectedLog.push_back({'A', m.code, m.id});
    expectedLog.push_back({'B', m.code, m.id});
  }

  std::string result;
  if (GetParam().fromWorker) {
    std::thread worker([&] { result = c.act(section); });
    // The join makes the result safe to read here and guarantees that whatever the worker queues
    // is in the queue before it is counted.
    worker.join();
    // Nothing reached the sinks yet: the notices wait for the GUI thread.
    EXPECT_TRUE(log.empty());
    // One queue entry per notice, not per sink: the fan-out to A and B happens at delivery.
    EXPECT_EQ(host.Dispatch().QueuedCount(), c.messages.size());
    // The test's own thread stands for the GUI thread, so pumping here delivers the notices to the
    // sinks.
    host.Dispatch().Pump();
  } else {
    result = c.act(section);
    // Delivered before the call returned, without the queue.
    EXPECT_EQ(host.Dispatch().QueuedCount(), 0u);
  }

  EXPECT_EQ(result, c.result);
  EXPECT_EQ(std::vector<uint8_t>(section.record, section.record + kRecordSize), expectedRecord);
  EXPECT_EQ(host.Link().Calls(), c.sends);
  EXPECT_EQ(log, expectedLog);
}

std::vector<EditRun> AllRuns() {
  std::vector<EditRun> runs;
  for (const EditCase& c : kEditCases) {
    runs.push_back({&c, false});
    runs.push_back({&c, true});
  }
  return runs;
}

// The suffix keeps the two runs of a case apart: ClampsBelowTheRange becomes
// ClampsBelowTheRange_OnGuiThread and ClampsBelowTheRange_FromWorker.
INSTANTIATE_TEST_SUITE_P(Cases, SectionEdits, ::testing::ValuesIn(AllRuns()),
                         [](const ::testing::TestParamInfo<EditRun>& info) {
                           return std::string(info.param.edit->name) +
                                  (info.param.fromWorker ? "_FromWorker" : "_OnGuiThread");
                         });

class Sections : public FreshPools {};

TEST_F(Sections, ReadsClampValuesButNotTextsOrStoredValues) {
  CFakeHostProxy host;
  CTestSection section;
  section.Init(&host);
  // Written straight into the record, past the clamping of the setters, to get a stored value
  // outside 0..127. GetValue then gives 127, while the stored value and the text still show 200.
  section.record[0] = 200;
  section.record[2] = 20;
  EXPECT_EQ(section.GetValue(kPlain), 127);
  EXPECT_EQ(section.GetStoredValue(kPlain), 200);
  EXPECT_EQ(section.GetValueText(kPlain).Long(), "200");
  EXPECT_EQ(section.GetValue(kMapped), 1);
  EXPECT_EQ(section.GetValueText(kMapped).Long(), "Mid");
  std::memcpy(section.record + 4, "17", 2);
  // A text row read as a number gives the number its text spells, here 17 despite the trailing
  // spaces.
  EXPECT_EQ(section.GetValue(kText), 17);
  EXPECT_EQ(section.GetValueText(kText).Long(), "17              ");

  // A row the section reports as a caption reads as nothing, though its bytes are there; the
  // stored value goes past the section's own rules.
  section.record[26] = 33;
  section.captionRow = true;
  EXPECT_EQ(section.GetValue(kCaptioned), 0);
  EXPECT_TRUE(section.GetValueText(kCaptioned).Empty());
  EXPECT_EQ(section.GetStoredValue(kCaptioned), 33);

  uint8_t out[8] = {};
  std::memset(section.record + 28, 0x5A, 4);
  // Asks for 8 bytes where 4 are left. The read is shortened to bytes 28-31, and out[4] stays 0
  // because nothing is written past the count returned.
  EXPECT_EQ(section.Read(out, kRecordSize - 4, 8), 4);
  EXPECT_EQ(out[3], 0x5A);
  EXPECT_EQ(out[4], 0);
  EXPECT_EQ(section.Read(out, kRecordSize, 1), 0);
  EXPECT_EQ(section.Read(out, -1, 1), 0);
  EXPECT_EQ(host.Dispatch().ImmediateCalls(), 0);  // reading announces nothing
}

TEST_F(Sections, RowsCarryTheIdBaseTheRecordAndTheInitValue) {
  CFakeHostProxy host;
  CTestSection section;
  // A base other than 0 makes a lookup that forgets to add or take off the base fail below.
  section.Init(&host, 0x200);
  ASSERT_EQ(section.GetParamCount(), int(kTable.count));

  ParamInfo info{};
  ASSERT_TRUE(section.GetParamInfoByID(0x200 + kPlain, &info));
  EXPECT_EQ(info.id, 0x200 + kPlain);
  EXPECT_EQ(info.buffer, section.record);
  EXPECT_EQ(info.initValue, 100);  // from the init record
  ASSERT_TRUE(section.GetParamInfoByID(0x200 + kSigned, &info));
  EXPECT_EQ(info.initValue, -7);  // flags 0x10: the default
  ASSERT_TRUE(section.GetParamInfoByID(0x200 + kMapped, &info));
  EXPECT_EQ(info.initValue, 2);  // code 30 of the init record is the third entry

  EXPECT_EQ(section.GetParamID(0), 0x200 + kPlain);
  EXPECT_EQ(section.GetParamID(4), -1);  // caption
  EXPECT_EQ(section.GetParamID(6), -1);  // row without id keeps -1, whatever the base
  EXPECT_EQ(section.GetParamID(-1), -1);
  EXPECT_EQ(section.GetParamID(int(kTable.count)), -1);
  EXPECT_EQ(section.GetParamIndex(0x200 + kText), 3);
  // The base is added to ids with the high bit set as well: 0x80000020 becomes 0x80000220, still
  // row 5.
  EXPECT_EQ(section.GetParamIndex(kSettings + 0x200), 5);
  // Row 6 has id -1, but -1 means "no id" and must not find it.
  EXPECT_EQ(section.GetParamIndex(-1), -1);
  EXPECT_EQ(section.GetParamIndex(kText), -1);
  EXPECT_FALSE(section.GetParamInfo(-1, &info));
  EXPECT_FALSE(section.GetParamInfo(int(kTable.count), &info));
  EXPECT_FALSE(section.GetParamInfoByID(-1, &info));
  // A caption row is still handed out by index.
  EXPECT_TRUE(section.GetParamInfo(4, &info));
  EXPECT_EQ(info.type, uint32_t(PT_LABEL));
}

TEST_F(Sections, BeforeInitEverythingFailsQuietly) {
  // No Init call, so the section has no owner, table or record yet. Getters must return their
  // neutral values and setters must refuse, without touching any of the three.
  CTestSection section;
  ParamInfo info{};
  EXPECT_EQ(section.GetParamCount(), 0);
  EXPECT_EQ(section.GetParamID(0), -1);
  EXPECT_EQ(section.GetParamIndex(kPlain), -1);
  EXPECT_FALSE(section.GetParamInfo(0, &info));
  EXPECT_EQ(section.GetValue(kPlain), 0);
  EXPECT_EQ(section.SetValue(kPlain, 5), 0);
  EXPECT_TRUE(section.SetValueText(kPlain, "5").Empty());
  EXPECT_TRUE(section.GetValueText(kPlain).Empty());
  EXPECT_EQ(section.GetSize(), 0);
  uint8_t byte = 0;
  EXPECT_EQ(section.Write(&byte, 0, 1), 0);
  // The test class has a buffer, but the section has not been given it, so neither the edits nor
  // the raw write may reach it.
  EXPECT_EQ(section.record[0], 0);
  EXPECT_EQ(section.GetOSCMode(), 0);
}

TEST_F(Sections, SinkRegistrationRefusesNullAndDuplicatesAndRemovalIsFinal) {
  CFakeHostProxy host;
  CTestSection section;
  section.Init(&host);
  std::vector<Notice> log;
  CRecordingSink a('A', &log, &section), b('B', &log, &section);
  EXPECT_FALSE(section.AddSink(nullptr));
  EXPECT_TRUE(section.AddSink(&a));
  EXPECT_FALSE(section.AddSink(&a));
  EXPECT_FALSE(section.RemoveSink(&b));
  EXPECT_FALSE(section.RemoveSink(nullptr));
  EXPECT_TRUE(section.AddSink(&b));

  // Queued from another thread while both listen; A leaves before the GUI thread delivers.
  std::thread([&] { section.SetValue(kPlain, 1); }).join();
  EXPECT_TRUE(section.RemoveSink(&a));
  EXPECT_FALSE(section.RemoveSink(&a));
  host.Dispatch().Pump();
  // Posted from the GUI thread, so B gets it at once without another pump, after the queued notice
  // that was pumped before.
  section.PostParamInfoChanged(kMapped);
  EXPECT_EQ(log, (std::vector<Notice>{{'B', SM_PARAMCHANGED, kPlain}, {'B', SM_PARAMINFOCHANGED, kMapped}}));
  section.RemoveSink(&b);
}

TEST_F(Sections, QueuedNoticesOfADestroyedSectionNeverRun) {
  CFakeHostProxy host;
  std::vector<Notice> log;
  auto section = std::make_unique<CTestSection>();
  section->Init(&host);
  CRecordingSink sink('A', &log, section.get());
  section->AddSink(&sink);
  // A second section on the same dispatcher shows that destroying one section withdraws its own
  // notices and leaves those of others.
  CTestSection survivor;
  survivor.Init(&host);
  CRecordingSink other('B', &log, &survivor);
  survivor.AddSink(&other);

  // The survivor's notice sits between the two of the doomed section, so removal has to pick
  // entries out of the queue and not cut off one end.
  std::thread([&] {
    section->SetValue(kPlain, 1);
    survivor.SetValue(kPlain, 2);
    section->SetValue(kPlain, 3);
  }).join();
  ASSERT_EQ(host.Dispatch().QueuedCount(), 3u);
  section.reset();
  // Of three notices two belonged to the destroyed section, and they go at destruction, before the
  // pump. Delivering them later would reach an object that no longer exists.
  EXPECT_EQ(host.Dispatch().QueuedCount(), 1u);
  host.Dispatch().Pump();
  EXPECT_EQ(log, (std::vector<Notice>{{'B', SM_PARAMCHANGED, kPlain}}));
}

TEST_F(Sections, ASectionOutlivingItsOwnersDispatcherIsDestroyedSafely) {
  CFakeHostProxy host;
  auto section = std::make_unique<CTestSection>();
  section->Init(&host);
  // Leaves a notice in the queue, so the dispatcher is deleted while it still holds work for a
  // living section.
  std::thread([&] { section->SetValue(kPlain, 1); }).join();
  host.DeleteDispatcher();       // the model root's teardown order: dispatcher first, sections last
  section->SetValue(kPlain, 2);  // posts nowhere
  // The edit is still stored: losing the dispatcher stops the announcement, not the write.
  EXPECT_EQ(section->record[0], 2);
  // The destructor normally withdraws queued notices from the dispatcher, so it must cope with one
  // that is already gone.
  section.reset();
}

TEST_F(Sections, EditsFromAnotherThreadRaceSafelyWithReadersAndSinks) {
  CFakeHostProxy host;
  CTestSection section;
  section.Init(&host);
  std::vector<Notice> log;
  CRecordingSink sink('A', &log, &section);
  std::atomic<bool> done{false};
  // Makes 1000 edits, half on a number and half on a text, while the loop below reads, pumps and
  // changes the sink list.
  std::thread receiver([&] {
    for (int i = 0; i < 500; ++i) {
      section.SetValueEx(kPlain, i & 0x7F, SVF_NOTIFY, kExtraReceived);
      section.SetValueText(kText, "Strings");
    }
    done = true;
  });
  int rounds = 0;
  // The order of the two tests matters. The receiver sets done after its last edit, so once done
  // reads true no more notices can be added, and a queue then found empty stays empty. Asking for
  // the queue first could miss notices posted between the two reads.
  while (!done || host.Dispatch().QueuedCount() != 0) {
    // Added and removed in each round, so registration itself overlaps with edits on the other
    // thread. The log is written during delivery on this thread and needs no lock; its length
    // depends on timing and is not checked.
    section.AddSink(&sink);
    EXPECT_LE(section.GetValue(kPlain), 127);
    uint8_t copy[kRecordSize];
    section.Read(copy, 0, kRecordSize);
    host.Dispatch().Pump();
    section.RemoveSink(&sink);
    ++rounds;
  }
  receiver.join();
  // The loop runs at least once even if the receiver finishes first, because its notices are then
  // still queued.
  EXPECT_GT(rounds, 0);
  // The last edit has i = 499, and 499 & 0x7F is 499 - 384 = 115.
  EXPECT_EQ(section.GetValue(kPlain), 499 & 0x7F);
  EXPECT_EQ(section.GetValueText(kText).Long(), "Strings         ");
}

// The array interface's shared bodies.
class CTestArraySection : public CSectionImplBaseT<CTestArraySection, IGlobalArraySection> {
 public:
  // A negative index becomes 0. There is no upper limit, and sub is kept as given.
  ArraySelection Select(int index, int sub) override {
    m_selection = {index < 0 ? 0 : index, sub};
    return m_selection;
  }
  ArraySelection GetSelection() override { return m_selection; }
  int GetCurrentIndex() override { return m_selection.index; }
  IBank* GetBank() override { return nullptr; }

 private:
  ArraySelection m_selection{0, 0};
};

TEST_F(Sections, ArraySectionsShareTheirReservedBodiesAndSelectIndex) {
  CTestArraySection section;
  IGlobalArraySection* array = &section;
  // Makes both fields nonzero first, so the next two checks show that SelectIndex goes through the
  // clamping of Select and also sets sub back to 0.
  section.Select(3, 9);
  EXPECT_EQ(array->SelectIndex(-4), 0);
  EXPECT_EQ(array->GetSelection(), (ArraySelection{0, 0}));
  EXPECT_EQ(array->SelectIndex(5), 5);
  EXPECT_EQ(array->GetReserved1(), 0);
  EXPECT_EQ(array->GetReserved2(), 0);
  EXPECT_EQ(array->GetCursor(), 0);
}

TEST_F(Sections, ASectionListHandsOutItsElementsWithinBounds) {
  CFakeHostProxy host;
  CSectionListImplBaseT<CTestSection> list(3);
  // The bases are 0x100, 0x200 and 0x300, so finding id 0x310 as row 0 of GetAt(2) proves that it
  // is the third element and not another one.
  for (size_t i = 0; i < list.size(); ++i) list[i].Init(&host, int(0x100 * (i + 1)));
  ISectionList* parts = &list;
  EXPECT_EQ(parts->GetCount(), 3);
  EXPECT_EQ(parts->GetAt(-1), nullptr);
  EXPECT_EQ(parts->GetAt(3), nullptr);
  ASSERT_NE(parts->GetAt(2), nullptr);
  EXPECT_EQ(parts->GetAt(2)->GetParamIndex(0x300 + kPlain), 0);
  // The list hands out the address of its own element, not a copy, so the pointer is valid only
  // while the list lives.
  EXPECT_EQ(parts->GetAt(2), static_cast<ISection*>(&list[2]));
}

// A class that replaces the transmit, notify and refresh hooks, with a virtual notify hook that a
// derived class refines.
class CHookedSection : public CSectionImplBaseT<CHookedSection> {
 public:
  void Init(IHostProxy* owner) { InitSection(owner, &kTable, 0, PC_GLOBAL, record, kRecordSize, nullptr); }
  // Not virtual: the base reaches it through its template argument, the class itself. It sends
  // what GetValue returns, so for kMapped the list position 2 goes out, where the default would
  // send the stored code 30.
  void SendParamChange(const ParamInfo& row) {
    Owner()->GetRemoteMIDI()->SendDrumKitParamChange(3, 60, row.id, GetValue(row.id));
  }
  // Virtual because the template argument stops at CHookedSection; without it the override in the
  // class derived from it would not be called.
  virtual void OnParamChanged(int id, int extra) {
    hookLog.push_back({'N', id, extra});
    // A notice of another code for another id, so the sink's log can tell this hook from the
    // default one.
    PostParamInfoChanged(kSigned);
  }
  void RefreshAfterWrite() { hookLog.push_back({'W', 0, 0}); }

  uint8_t record[kRecordSize] = {};
  std::vector<Notice> hookLog;
};
class CRefinedSection : public CHookedSection {
 public:
  void OnParamChanged(int id, int extra) override {
    // Calling the base version first puts 'N' before 'R' in the log, the order the test expects.
    CHookedSection::OnParamChanged(id, extra);
    hookLog.push_back({'R', id, extra});
  }
};

TEST_F(Sections, ClassHooksReplaceTheDefaultsAndReceiveTheExtraWord) {
  CFakeHostProxy host;
  CRefinedSection section;
  section.Init(&host);
  std::vector<Notice> log;
  CRecordingSink sink('A', &log, &section);
  section.AddSink(&sink);

  EXPECT_EQ(section.SetValueEx(kMapped, 2, SVF_ALL, kExtraFollowUp), 2);
  // Transmit without notify: it adds a call on the link but no entry in the hook log.
  EXPECT_EQ(section.SetValueEx(kPlain, 9, SVF_TRANSMIT, 0), 9);
  uint8_t bytes[2] = {1, 2};
  // A raw write runs the refresh hook alone. As that hook posts nothing, the sink does not get the
  // section-changed notice it would get by default.
  EXPECT_EQ(section.Write(bytes, 30, 2), 2);

  EXPECT_EQ(host.Link().Calls(), (std::vector<LinkCall>{LinkCall::DrumKitParam(3, 60, kMapped, 2),
                                                        LinkCall::DrumKitParam(3, 60, kPlain, 9)}));
  EXPECT_EQ(section.hookLog,
            (std::vector<Notice>{{'N', kMapped, kExtraFollowUp}, {'R', kMapped, kExtraFollowUp}, {'W', 0, 0}}));
  // The replaced hooks post only what they choose.
  EXPECT_EQ(log, (std::vector<Notice>{{'A', SM_PARAMINFOCHANGED, kSigned}}));
  section.RemoveSink(&sink);
}

// A sound section whose ids with sub-section byte 1 belong to its one part.
class CTestSoundSection : public CSectionImplBaseT<CTestSoundSection, ISoundSection> {
 public:
  void Init(IHostProxy* owner) {
    InitSection(owner, &kTable, 0, PC_PROGEDIT, m_record, kRecordSize, nullptr);
    // The part has its own record and the id base 0x100, so the same row is 0x10 here and 0x110
    // there.
    part.Init(owner, 0x100, PC_PROGEDIT);
  }
  bool GetSubSection(int id, ISection** out) override {
    // Bits 8 to 15 of the id choose the section: 0x10 gives 0, this section itself; 0x110 gives 1,
    // the part; 0x210 gives 2, which fails and sets the output to null.
    switch (ParamIdSubSection(id)) {
      case 0:
        *out = this;
        return true;
      case 1:
        *out = &part;
        return true;
      default:
        *out = nullptr;
        return false;
    }
  }
  ISection* GetIFX1() override { return nullptr; }
  ISection* GetIFX2() override { return nullptr; }
  ISection* GetIFX3() override { return nullptr; }
  ISection* GetIFX4() override { return nullptr; }
  ISection* GetIFX5() override { return nullptr; }
  ISection* GetMFX1() override { return nullptr; }
  ISection* GetMFX2() override { return nullptr; }
  ISection* GetTFX() override { return nullptr; }
  ISection* GetOSCSection() override { return &part; }
  ISectionList* GetPartList() override { return nullptr; }
  int GetSoundOSCMode() override { return 0; }

  // Public so that a test can compare its address with the section a lookup returns.
  CTestSection part;

 private:
  uint8_t m_record[kRecordSize] = {};
};

TEST_F(Sections, PagesBindByKindThroughSubSectionsOrOnlyToKnownIds) {
  CFakeHostProxy host;
  CTestSoundSection progEdit;
  progEdit.Init(&host);
  CTestSection global, setup;
  global.Init(&host);
  setup.Init(&host, 0, PC_NOTRANSMIT);
  CStubRemoteSynth synth;
  // The synth borrows these sections. The program play and drum kit sections are left unset, which
  // the null results for those kinds below rely on.
  synth.soundSections[MODE_PROGEDIT] = &progEdit;
  synth.globalSection = &global;
  synth.setupSection = &setup;

  // Program edit ids are routed by their sub-section byte, so 0x110 lands in the part. Global and
  // Setup have no such routing here, and for Global an id must belong to one of its rows, which is
  // why 0x99 gives null. Kinds 5, 7 and -1 name no section and must give null as well.
  struct {
    int kind;
    int id;
    ISection* expected;
  } cases[] = {
      {SK_PROGEDIT, kPlain, &progEdit},
      {SK_PROGEDIT, 0x100 + kPlain, &progEdit.part},
      {SK_PROGEDIT, 0x200 + kPlain, nullptr},  // no such sub-section
      {SK_PROGPLAY, kPlain, nullptr},          // no program play section here
      {SK_GLOBAL, kSettings, &global},
      {SK_GLOBAL, 0x99, nullptr},  // the Global section does not know the id
      {SK_SETUP, kText, &setup},
      {SK_DRUMKIT, kPlain, nullptr},  // no section
      {5, kPlain, nullptr},
      {7, kPlain, nullptr},
      {-1, kPlain, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveSectionKind(&synth, c.kind, c.id), c.expected) << "kind " << c.kind << " id " << c.id;
  }
  // Combi, program and multi map to 0, 2 and 4. Modes without a sound object, such as Global, give
  // kModeGroupNone, so a caller must test for it before using the result as a kind.
  EXPECT_EQ(ModeToObjectKind(MODE_COMBIEDIT), 0);
  EXPECT_EQ(ModeToObjectKind(MODE_PROGEDIT), 2);
  EXPECT_EQ(ModeToObjectKind(MODE_MULTI), 4);
  EXPECT_EQ(ModeToObjectKind(5), kModeGroupNone);
  EXPECT_EQ(ModeToObjectKind(MODE_GLOBAL), kModeGroupNone);
}

}  // namespace
}  // namespace N58237
