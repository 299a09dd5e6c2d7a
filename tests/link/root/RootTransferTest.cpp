// The whole-memory transfers of the model root over a link that records every request and send
// and fails the one a test picks: the resumable receive, the filtered transmission, the results
// they report, the retry loop of the connect procedure and the sample-selection notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "link/root/SampleNames.h"
#include "tests/link/root/RootFixture.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace N58237 {
namespace {

// Names each transfer step as "Op(args)" and fails the one whose name is failOn (every time it
// comes, or only its first time with failOnce).
class CTransferLink : public CRecordingLink {
 public:
  // The name is recorded before the failure is decided, so a failing request or send is still the
  // last entry of steps. The failed flag latches on the first match: with failOnce the same name
  // then passes until a test sets failed back to false.
  RemoteResult Step(const std::string& name) {
    steps.push_back(name);
    if (name == failOn && (!failOnce || !failed)) {
      failed = true;
      return failResult;
    }
    return RSR_OK;
  }
  // Joins the arguments with commas and no spaces, so N("Prog", {0, -1}) gives "Prog(0,-1)".
  // failOn and the expected lists are compared as whole strings and must be spelled exactly like
  // this.
  static std::string N(const char* op, std::initializer_list<int> args = {}) {
    std::string text = std::string(op) + "(";
    bool first = true;
    for (int a : args) {
      text += (first ? "" : ",") + std::to_string(a);
      first = false;
    }
    return text + ")";
  }
  RemoteResult RequestGlobal() override { return Step("Global"); }
  RemoteResult RequestProgram(int b, int n) override { return Step(N("Prog", {b, n})); }
  RemoteResult RequestCurrentProgram() override { return Step("CurProg"); }
  RemoteResult RequestCombi(int b, int n) override { return Step(N("Combi", {b, n})); }
  RemoteResult RequestCurrentCombi() override { return Step("CurCombi"); }
  RemoteResult RequestSong(int s) override { return Step(N("Song", {s})); }
  RemoteResult RequestCurrentSongTimbre() override { return Step("CurSong"); }
  RemoteResult RequestDrumKit(int b, int k) override { return Step(N("Kit", {b, k})); }
  RemoteResult RequestArpPattern(int p) override { return Step(N("Arp", {p})); }

  RemoteResult SendGlobal(const uint8_t*, size_t size) override { return Step(N("SendGlobal", {int(size)})); }
  RemoteResult SendProgram(int b, int n, const uint8_t*, size_t size, bool store) override {
    // The store flag becomes the last number of the name, 1 or 0, so a stored and an unstored send
    // of one bank are different steps to failOn.
    return Step(N("SendProg", {b, n, int(size), store}));
  }
  RemoteResult SendCombi(int b, int n, const uint8_t*, size_t size, bool store) override {
    return Step(N("SendCombi", {b, n, int(size), store}));
  }
  RemoteResult SendSong(int s, uint8_t*, size_t, uint8_t*, size_t, const uint8_t*, size_t eventSize, bool) override {
    // Only the song number and the event size enter the name. The final flag is left out, so a
    // song step reads "SendSong(-1,24)" in stored and unstored transmissions alike.
    return Step(N("SendSong", {s, int(eventSize)}));
  }
  RemoteResult SendCurrentProgram(const uint8_t*, size_t size) override { return Step(N("SendCurProg", {int(size)})); }
  RemoteResult SendCurrentCombi(const uint8_t*, size_t size) override { return Step(N("SendCurCombi", {int(size)})); }
  RemoteResult SendDrumKit(int b, int k, const uint8_t*, size_t size, bool store) override {
    return Step(N("SendKit", {b, k, int(size), store}));
  }
  RemoteResult SendArpPattern(int p, const uint8_t*, size_t size, bool store) override {
    return Step(N("SendArp", {p, int(size), store}));
  }
  // Steps do not look at this flag: a cancelled link still records and answers them. It stays set
  // until the test clears it.
  bool IsCancelled() override { return cancelled; }

  std::vector<std::string> steps;
  std::string failOn;
  bool failOnce = false;
  // Has to be set back to false before failOnce can fail another step.
  bool failed = false;
  bool cancelled = false;
  // The tests expect this same value back from ReceiveAll and SendAll, which shows that a link's
  // failure is passed on unchanged.
  RemoteResult failResult = RSR_TIMEOUT;
};

class RootTransfer : public RootFixture {
 protected:
  // Keeps the pointer with its own type while the root's link is made, so that tests can script
  // failures and read the steps without a cast.
  CRecordingLink* MakeLink() override { return t = new CTransferLink; }
  void SetSetup(int id, int value) { root->GetSetupSection()->SetValue(id, value); }
  // Every Setup filter switch (the bank switches take a value only while their group is on).
  void AllFilters(int value) {
    const int groups[] = {CSetupSectionImpl::kProgSw, CSetupSectionImpl::kCombiSw, CSetupSectionImpl::kMultiSw,
                          CSetupSectionImpl::kDrumkitSw, CSetupSectionImpl::kArpPatSw};
    SetSetup(CSetupSectionImpl::kAllSw, 0);
    // The groups are opened even when value is 0, since their bank switches could not be cleared
    // otherwise. They get their own value only after the banks have theirs.
    for (int id : groups) SetSetup(id, 1);
    // The bank index goes into the second byte of the id: bank 4 is kProgASw + 1024.
    for (int b = 0; b < 6; ++b) SetSetup(CSetupSectionImpl::kProgASw + (b << 8), value);
    for (int b = 0; b < 4; ++b) SetSetup(CSetupSectionImpl::kCombiASw + (b << 8), value);
    for (int id : groups) SetSetup(id, value);
    // AllFilters(1) therefore ends with everything selected. A test that wants the single switches
    // to decide must turn kAllSw off again.
    SetSetup(CSetupSectionImpl::kAllSw, value);
  }

  CTransferLink* t = nullptr;  // the root's link
};

// The order of a full receive, in which each edit buffer follows the banks of its kind. The Global
// stands at index 0 and has no resume position, so position p is found at index p + 1.
const std::vector<std::string> kAllRequests = {"Global",      "Prog(0,-1)",  "Prog(1,-1)", "Prog(2,-1)",  "Prog(3,-1)",
                                               "Prog(4,-1)",  "Prog(5,-1)",  "CurProg",    "Combi(0,-1)", "Combi(1,-1)",
                                               "Combi(2,-1)", "Combi(3,-1)", "CurCombi",   "Song(-1)",    "CurSong",
                                               "Kit(0,-1)",   "Kit(1,-1)",   "Arp(-1)"};

// The requests of a receive resumed at a position: the Global, then the step of that position
// and everything after it.
std::vector<std::string> FromStep(int position) {
  // Steps 0-16 are kAllRequests[1..17].
  std::vector<std::string> out = {"Global"};
  // Position 15 gives "Global", "Kit(1,-1)" and "Arp(-1)"; position 0 gives the whole of
  // kAllRequests.
  for (int s = position; s <= 16; ++s) out.push_back(kAllRequests[static_cast<size_t>(s) + 1]);
  return out;
}

// Each case fails one request once, checks where the receive stopped, then calls again with the
// position it stored. The link then lets the request through, so the second call must run to the
// end.
TEST_F(RootTransfer, AFailedReceiveStoresItsStepAndTheRetryResumesThereAndRunsEveryLaterGroup) {
  AllFilters(1);
  struct Case {
    int position;
    std::string failing;
  };
  // A position is the request's index in kAllRequests less one: "Combi(2,-1)" has index 10 and so
  // position 9. The cases reach into every group, the edit buffers included.
  const std::vector<Case> cases = {{0, "Prog(0,-1)"}, {3, "Prog(3,-1)"}, {6, "CurProg"},  {9, "Combi(2,-1)"},
                                   {11, "CurCombi"},  {12, "Song(-1)"},  {13, "CurSong"}, {14, "Kit(0,-1)"},
                                   {15, "Kit(1,-1)"}, {16, "Arp(-1)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    t->steps.clear();
    t->failOn = c.failing;
    t->failOnce = true;
    // The case before left this set, and the link would let the new failing request pass.
    t->failed = false;
    int position = 0;
    EXPECT_EQ(root->ReceiveAll("Synchronizing...", &position, true), RSR_TIMEOUT);
    EXPECT_EQ(position, c.position);
    // One of the two extra entries is the Global, the other the failing request itself: position 3
    // gives five steps, from "Global" to "Prog(3,-1)".
    std::vector<std::string> first(kAllRequests.begin(), kAllRequests.begin() + c.position + 2);
    EXPECT_EQ(t->steps, first);

    t->steps.clear();
    EXPECT_EQ(root->ReceiveAll("Synchronizing...", &position, true), RSR_OK);
    // A completed receive resets the position, so the next one starts from the first bank again.
    EXPECT_EQ(position, 0);
    EXPECT_EQ(t->steps, FromStep(c.position));
  }
  // A failed Global stores 0, and the retry receives everything.
  t->steps.clear();
  t->failOn = "Global";
  t->failed = false;
  // Starts away from 0, so that the 0 expected below can only come from ReceiveAll. failOnce is
  // still on from the loop, which lets the retry succeed.
  int position = 9;
  EXPECT_EQ(root->ReceiveAll("Synchronizing...", &position, true), RSR_TIMEOUT);
  EXPECT_EQ(position, 0);
  t->steps.clear();
  EXPECT_EQ(root->ReceiveAll("Synchronizing...", &position, true), RSR_OK);
  EXPECT_EQ(t->steps, kAllRequests);
}

TEST_F(RootTransfer, TheFiltersChooseWhatIsReceivedUnlessEverythingIsSelected) {
  AllFilters(0);
  SetSetup(CSetupSectionImpl::kCombiSw, 1);
  SetSetup(CSetupSectionImpl::kCombiASw + (2 << 8), 1);
  // Checks that the bank switch took its value, which it does only while kCombiSw is on. A refused
  // value would otherwise show up merely as a missing request below.
  ASSERT_EQ(root->GetSetupSection()->GetValue(CSetupSectionImpl::kCombiASw + (2 << 8)), 1);
  SetSetup(CSetupSectionImpl::kArpPatSw, 1);
  int position = 0;
  EXPECT_EQ(root->ReceiveAll("x", &position, true), RSR_OK);
  // The Global is requested without any switch of its own, and the current combi comes along with
  // its group although only one bank is selected.
  EXPECT_EQ(t->steps, (std::vector<std::string>{"Global", "Combi(2,-1)", "CurCombi", "Arp(-1)"}));
  t->steps.clear();
  // With false as the last argument the same narrow filters are ignored; further down, true with
  // kAllSw on gives the same full list.
  EXPECT_EQ(root->ReceiveAll("x", &position, false), RSR_OK);
  EXPECT_EQ(t->steps, kAllRequests);
  t->steps.clear();
  SetSetup(CSetupSectionImpl::kAllSw, 1);
  EXPECT_EQ(root->ReceiveAll("x", &position, true), RSR_OK);
  EXPECT_EQ(t->steps, kAllRequests);
}

// The sizes are whole banks: 128 programs of 1884 bytes make 241152, and 128 combis of 2628 bytes
// make 336384. Unlike in the receive, both edit buffers come after the songs. The last number,
// where there is a store flag, is that flag.
const std::vector<std::string> kWholeTransmission = {
    "SendGlobal(17344)",        "SendProg(0,-1,241152,1)",  "SendProg(1,-1,241152,1)",  "SendProg(2,-1,241152,1)",
    "SendProg(3,-1,241152,1)",  "SendProg(4,-1,241152,1)",  "SendProg(5,-1,241152,1)",  "SendCombi(0,-1,336384,1)",
    "SendCombi(1,-1,336384,1)", "SendCombi(2,-1,336384,1)", "SendCombi(3,-1,336384,1)", "SendSong(-1,24)",
    "SendCurProg(1884)",        "SendCurCombi(2628)",       "SendKit(0,-1,803584,1)",   "SendKit(1,-1,401792,1)",
    "SendArp(-1,435872,1)"};

TEST_F(RootTransfer, TransmissionsSendEverythingOrWhatTheFiltersSelect) {
  AllFilters(0);
  SetSetup(CSetupSectionImpl::kAllSw, 1);
  EXPECT_EQ(root->SendAll_withSelected(&Image(), "Transmitting...", true), RSR_OK);
  EXPECT_EQ(t->steps, kWholeTransmission);
  // Whatever protection a transmission raises has to be released by its end; the same is checked
  // after a failed one.
  EXPECT_EQ(root->GetProtectCount(), 0);

  t->steps.clear();
  SetSetup(CSetupSectionImpl::kAllSw, 0);
  EXPECT_EQ(root->SendAll_withSelected(&Image(), "Transmitting...", false), RSR_OK);
  // With no switch on, the Global is still sent.
  EXPECT_EQ(t->steps, (std::vector<std::string>{"SendGlobal(17344)"}));

  t->steps.clear();
  SetSetup(CSetupSectionImpl::kProgSw, 1);
  SetSetup(CSetupSectionImpl::kProgASw + (4 << 8), 1);
  SetSetup(CSetupSectionImpl::kMultiSw, 1);
  SetSetup(CSetupSectionImpl::kDrumkitSw, 1);
  EXPECT_EQ(root->SendAll_withSelected(&Image(), "Transmitting...", false), RSR_OK);
  // Only bank 4 of the programs goes out, together with the current program. The combi group is
  // off, so neither its banks nor the current combi appear, while the one drum kit switch covers
  // both kit banks.
  EXPECT_EQ(t->steps,
            (std::vector<std::string>{"SendGlobal(17344)", "SendProg(4,-1,241152,0)", "SendSong(-1,24)",
                                      "SendCurProg(1884)", "SendKit(0,-1,803584,0)", "SendKit(1,-1,401792,0)"}));
}

// A song failure does not stop the transmission at once: SendAll still sends the two edit buffers,
// then leaves out kits and patterns and returns the song's result. A failed bank, tested at the
// end, stops it on the spot.
TEST_F(RootTransfer, AFailedSongTransmissionIsTheResultAndSkipsKitsAndPatterns) {
  t->failOn = "SendSong(-1,24)";
  EXPECT_EQ(root->SendAll(&Image(), "Transmitting...", false, false), RSR_TIMEOUT);
  EXPECT_EQ(t->steps,
            (std::vector<std::string>{"SendGlobal(17344)", "SendProg(0,-1,241152,0)", "SendProg(1,-1,241152,0)",
                                      "SendProg(2,-1,241152,0)", "SendProg(3,-1,241152,0)", "SendProg(4,-1,241152,0)",
                                      "SendProg(5,-1,241152,0)", "SendCombi(0,-1,336384,0)", "SendCombi(1,-1,336384,0)",
                                      "SendCombi(2,-1,336384,0)", "SendCombi(3,-1,336384,0)", "SendSong(-1,24)",
                                      "SendCurProg(1884)", "SendCurCombi(2628)"}));
  // The filtered form skips the edit buffers after it too.
  AllFilters(1);
  // AllFilters(1) has just turned this on; it goes off so that the single switches decide.
  SetSetup(CSetupSectionImpl::kAllSw, 0);
  t->steps.clear();
  EXPECT_EQ(root->SendAll_withSelected(&Image(), "Transmitting...", false), RSR_TIMEOUT);
  // After the failed songs the filtered form leaves out the current program, and the current combi
  // is the last thing sent.
  EXPECT_EQ(t->steps.back(), "SendCurCombi(2628)");
  EXPECT_EQ(std::count(t->steps.begin(), t->steps.end(), "SendCurProg(1884)"), 0);
  // Skipping the songs transmits everything else.
  t->steps.clear();
  // failOn still names the song step, but with the last argument true that step is never made, so
  // the result is RSR_OK.
  EXPECT_EQ(root->SendAll(&Image(), "Transmitting...", false, true), RSR_OK);
  EXPECT_EQ(t->steps.size(), kWholeTransmission.size() - 1);
  // A failed bank stops at once.
  t->steps.clear();
  t->failOn = "SendCombi(1,-1,336384,0)";
  EXPECT_EQ(root->SendAll(&Image(), "Transmitting...", false, false), RSR_TIMEOUT);
  EXPECT_EQ(t->steps.back(), "SendCombi(1,-1,336384,0)");
  EXPECT_EQ(root->GetProtectCount(), 0);
}

TEST_F(RootTransfer, ACancelEndsTheRetryLoopWithoutTheQuestionAndAnswersDecideOtherwise) {
  t->failOn = "Prog(2,-1)";
  {
    // A retry question would be answered with Ok here, and since the bank fails every time, the
    // loop would go on asking. The cancel has to end it before the question.
    CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
    t->cancelled = true;
    // Connect reports success even though the receive was not completed.
    EXPECT_TRUE(root->Connect(true, true));
    for (const PvlMessageBoxRequest& box : boxes.Asked()) EXPECT_NE(box.text, CRemoteSynthImpl::kRetryQuestion);
    EXPECT_EQ(std::count(t->steps.begin(), t->steps.end(), "Prog(2,-1)"), 1);
    root->Disconnect();
  }

  // Without a cancel: OK retries from the failed bank, Cancel stops.
  t->cancelled = false;
  t->steps.clear();
  CScriptedMessageBoxes answers(PvlMessageBoxAnswer::Cancel);
  // The scripted answers are used up by the warning and the first retry question, so the second
  // question gets the default, Cancel.
  answers.Script({PvlMessageBoxAnswer::Ok, PvlMessageBoxAnswer::Ok});  // the driver warning, one retry
  EXPECT_TRUE(root->Connect(true, true));
  int retries = 0;
  for (const PvlMessageBoxRequest& box : answers.Asked()) {
    if (box.text != CRemoteSynthImpl::kRetryQuestion) continue;
    ++retries;
    EXPECT_EQ(box.caption, "TESKA Editor");
    EXPECT_EQ(box.buttonKind, kPvlMBOkCancel);
    EXPECT_EQ(box.iconKind, kPvlMBIconWarning);
  }
  // Two questions but one retry: Ok repeats the bank, it fails again, and Cancel ends the loop.
  // "Prog(0,-1)" is requested once only, because the retry resumes at the stored position.
  EXPECT_EQ(retries, 2);
  EXPECT_EQ(std::count(t->steps.begin(), t->steps.end(), "Prog(2,-1)"), 2);
  EXPECT_EQ(std::count(t->steps.begin(), t->steps.end(), "Prog(0,-1)"), 1);
}

TEST_F(RootTransfer, AFailedTransmissionAtConnectKeepsTheImageMarkedForTheNextConnect) {
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  root->SetDirty(true);
  t->failOn = "SendProg(3,-1,241152,0)";
  SetSetup(CSetupSectionImpl::kAllSw, 1);
  EXPECT_TRUE(root->Connect(true, true));
  // The mark must outlive a failed transmission, even though Connect returns true, or the next
  // connect would not send the image.
  EXPECT_TRUE(root->IsDirty());
  root->Disconnect();
  t->failOn.clear();
  t->steps.clear();
  EXPECT_TRUE(root->Connect(true, true));
  EXPECT_FALSE(root->IsDirty());
  EXPECT_NE(std::find(t->steps.begin(), t->steps.end(), "SendProg(3,-1,241152,0)"), t->steps.end());
}

TEST_F(RootTransfer, AFailedGlobalRequestAtTheHandshakeLeavesTheInstrumentsGlobalAlone) {
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Cancel);
  t->failOn = "Global";
  EXPECT_TRUE(root->Connect(true, false));
  // After a failed request the image does not hold the instrument's Global, and sending it would
  // overwrite the instrument's settings with other ones.
  EXPECT_EQ(std::count(t->steps.begin(), t->steps.end(), "SendGlobal(17344)"), 0);
  root->Disconnect();
  t->failOn.clear();
  t->steps.clear();
  EXPECT_TRUE(root->Connect(true, false));
  // When the request succeeds, this handshake is just the Global received and sent back.
  EXPECT_EQ(t->steps, (std::vector<std::string>{"Global", "SendGlobal(17344)"}));
}

TEST(RootSampleNotices, TheIdListsCoverEveryOscillatorKeyAndToneAdjustSlot) {
  const auto with = CSampleNames::ParamIds(true);
  const auto without = CSampleNames::ParamIds(false);
  EXPECT_EQ(with.oscillator.size(), 32u);
  EXPECT_EQ(without.oscillator.size(), 16u);
  // 2048 is 16 ids for each of 128 keys; without the first kind of id 8 remain, which gives 1024.
  EXPECT_EQ(with.drumKit.size(), 2048u);
  EXPECT_EQ(without.drumKit.size(), 1024u);
  EXPECT_EQ(with.toneAdjust.size(), 16u);
  // Each id is followed by the one 0x1000 above it. Passing false drops the 0x0301 pair, so that
  // list begins at 0x0302.
  const std::vector<int> banks = {0x0301, 0x1301, 0x0302, 0x1302, 0x0307, 0x1307, 0x0308, 0x1308};
  EXPECT_EQ(std::vector<int>(with.oscillator.begin(), with.oscillator.begin() + 8), banks);
  EXPECT_EQ(with.oscillator.back(), 0x132C);
  EXPECT_EQ(without.oscillator.front(), 0x0302);
  EXPECT_EQ(with.drumKit[0], 14);
  EXPECT_EQ(with.drumKit[1], 15);
  // The key is in the high byte and the parameter in the low one, so the last entry is parameter
  // 155 of key 127.
  EXPECT_EQ(with.drumKit.back(), 127 * 256 + 155);
  EXPECT_EQ(without.drumKit[1], 35);
}

}  // namespace
}  // namespace N58237
