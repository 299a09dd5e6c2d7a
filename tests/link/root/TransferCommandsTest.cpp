// The transfer commands of the executor against the simulated TESKA: what each sends, what lands
// in the image, the results and `out` words, and the failure paths with the instrument answering
// an error or staying silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "link/SysExProtocol.h"
#include "link/root/CommandExecutor.h"
#include "tests/link/root/CommandRig.h"
#include "tests/link/root/RootFixture.h"
#include "tests/support/TimedWaitTicker.h"

namespace N58237 {
namespace {

// Preloaded into out before a command runs. It is neither 0 nor negative, so it can't be mistaken
// for the success word or a failure code, and finding it afterwards proves that the command left
// out alone.
constexpr int kNotWritten = 0x1234;

TEST(CommandTable, EveryNamedCodeHasItsHandler) {
  // The range runs past both ends of the named codes, so a table that is shifted or one entry too
  // long fails too. Codes 24 and 49 are the two holes inside it.
  for (int code = -1; code <= 53; ++code) {
    const bool named = code >= 1 && code <= 51 && code != 24 && code != 49;
    EXPECT_EQ(FindCommandHandler(code) != nullptr, named) << code;
  }
  // Both swap codes must resolve to the same handler, so that handler has to tell the two
  // oscillators apart by something other than its own address.
  EXPECT_EQ(FindCommandHandler(RSCMD_SWAPLFO_OSC1), FindCommandHandler(RSCMD_SWAPLFO_OSC2));
}

TEST_F(CommandRig, CodesWithoutACommandTraceAndFailWithoutOut) {
  // 24 and 49 are the holes in the table, 0 and 52 lie just outside its ends, and -3 and 1000 are
  // far out, where an unchecked index would read foreign memory.
  for (int code : {0, 24, 49, 52, -3, 1000}) {
    int out = kNotWritten;
    EXPECT_FALSE(Run(code, 0, 0, 0, 0, &out)) << code;
    EXPECT_EQ(out, kNotWritten) << code;
    EXPECT_NE(CapturedTrace().find("RemoteSynth: command not implemented, code=" + std::to_string(code) + "\n"),
              std::string::npos)
        << code;
  }
  EXPECT_TRUE(teska.Transcript().empty());
}

// Code 1 and 2 run the model root's own transfers (their whole paths are the connect tests');
// here: the answer reaches out, and a silent instrument fails the receive without touching the image.
TEST_F(CommandRig, TransmitAllAndReceiveAllAnswerThroughOut) {
  // The byte is changed in the image alone, so finding 0x21 in the instrument afterwards shows
  // that the transfer reached bank 4 and did not stop at the first banks.
  Image().Program(4, 1)[200] = 0x21;
  int out = kNotWritten;
  ASSERT_TRUE(Run(RSCMD_TRANSMITALL, 0, 0, 0, 0, &out));
  EXPECT_EQ(out, 0);
  EXPECT_EQ(teska.Program(4, 1)[200], 0x21);

  const std::vector<uint8_t> before = Bytes(Image().Program(2, 7), SynthMemoryImage::kProgramSize);
  // The XOR makes the two copies differ for certain, whatever the byte held. Without it, a receive
  // that did overwrite the image could go unnoticed.
  teska.Program(2, 7)[100] ^= 0x5A;
  teska.SetSilent(true);
  out = kNotWritten;
  EXPECT_FALSE(Run(RSCMD_RECEIVEALL, 0, 0, 0, 0, &out));
  // The failure codes have their top bit set, as in 0xC0000004, so they are negative once held in
  // an int.
  EXPECT_LT(out, 0);
  EXPECT_EQ(Bytes(Image().Program(2, 7), SynthMemoryImage::kProgramSize), before);
}

TEST_F(CommandRig, ArgumentChecksOfTheTransfers) {
  struct Case {
    int code, a, b, c, flags;
    bool ok;
    int out;  // kNotWritten: left alone
  };
  // Two kinds of refusal must stay apart. An unknown sound kind or a pattern number below 5 puts
  // an error code in out, while a bank or number past its range returns false and leaves out
  // alone. Pattern arguments start 5 above the image index (12 addresses pattern 7), so 1033 would
  // be index 1028, one past the last pattern, 1027. A write of kind 9 is the exception: it
  // succeeds with 0 and does nothing on the link.
  const Case cases[] = {
      {RSCMD_TRANSMIT, 7, 0, 0, 2, false, static_cast<int>(0xC0000004u)},
      {RSCMD_RECEIVE, 5, 0, 0, 2, false, static_cast<int>(0xC0000004u)},
      {RSCMD_TRANSMIT, 2, 6, 0, 2, false, kNotWritten},
      {RSCMD_TRANSMIT, 0, 4, 0, 2, false, kNotWritten},
      {RSCMD_TRANSMIT, 4, 0, 128, 2, false, kNotWritten},
      {RSCMD_RECEIVE, 2, 0, 128, 2, false, kNotWritten},
      {RSCMD_WRITE, 9, 0, 0, 0, true, 0},
      {RSCMD_WRITE, 2, 6, 0, 0, false, kNotWritten},
      {RSCMD_WRITE, 0, 0, 128, 0, false, kNotWritten},
      {RSCMD_WRITE, 4, 1, 0, 0, false, kNotWritten},
      {RSCMD_WRITEARPPATTERN, 3, 0, 0, 0, false, static_cast<int>(0xC0000041u)},
      {RSCMD_TRANSMITARPPATTERN, 0, 0, 0, 0, false, static_cast<int>(0xC0000041u)},
      {RSCMD_RECEIVEARPPATTERN, 4, 0, 0, 0, false, static_cast<int>(0xC0000041u)},
      {RSCMD_WRITEARPPATTERN, 1040, 0, 0, 0, false, kNotWritten},
      {RSCMD_RECEIVEARPPATTERN, 1033, 0, 0, 0, false, kNotWritten},
      {RSCMD_WRITEDRUMKIT, 48, 0, 0, 0, false, kNotWritten},
      {RSCMD_TRANSMITDRUMKIT, 48, 0, 0, 0, false, kNotWritten},
      {RSCMD_RECEIVEDRUMKIT, 48, 0, 0, 0, false, kNotWritten},
  };
  for (const Case& test : cases) {
    int out = kNotWritten;
    EXPECT_EQ(Run(test.code, test.a, test.b, test.c, test.flags, &out), test.ok) << test.code << " a=" << test.a;
    EXPECT_EQ(out, test.out) << test.code << " a=" << test.a;
  }
  // Arguments are checked before anything is sent, so after the whole table the instrument must
  // have heard no function at all. A check moved behind the first send would show here.
  EXPECT_TRUE(Functions().empty()) << teska.TranscriptText();
}

TEST_F(CommandRig, TransmitWriteOfAProgramSendsStoredThenCurrentThenWritesAndStores) {
  // Each text is exactly 24 characters, so it fills the name field and the copy brings no
  // terminating NUL into the record. The two names differ, which lets the checks below tell the
  // stored program from the edited one.
  std::memcpy(Image().Program(2, 5), "Stored C005             ", 24);
  std::memcpy(Image().CurrentProgram(), "Edited sound            ", 24);
  // A copy is needed because the command itself replaces this record in the image.
  const std::vector<uint8_t> stored = Bytes(Image().Program(2, 5), 1884);
  int out = kNotWritten;
  ASSERT_TRUE(Run(RSCMD_TRANSMIT, 2, 2, 5, 7, &out));
  EXPECT_EQ(out, 0);
  const std::vector<CSimulatedTeska::Entry> heard = teska.Transcript();
  // The stored C005 (object dump, kind program, bank 2, number 5), the current program, the write.
  std::vector<int> order;
  for (const auto& entry : heard) {
    // Byte 6 of a long message is its function code, hence the size check before it is read.
    // Parameter changes are left out so that only the dumps and the request count for the order.
    if (entry.isLong && entry.bytes.size() > 6 && entry.bytes[6] != SXF_PARAM_CHANGE) order.push_back(entry.bytes[6]);
  }
  // This has to be an ASSERT, since the next lines index the first three entries. More messages
  // may follow without failing the test.
  ASSERT_GE(order.size(), 3u) << teska.TranscriptText();
  EXPECT_EQ(order[0], SXF_OBJECT_DUMP);
  EXPECT_EQ(order[1], SXF_CURRENT_OBJECT_DUMP);
  EXPECT_EQ(order[2], SXF_WRITE_REQUEST);
  // The instrument stored its edit buffer, the editor's current program, at C005; so did the image.
  EXPECT_EQ(Bytes(teska.Program(2, 5), 24), Bytes(Image().CurrentProgram(), 24));
  EXPECT_EQ(Bytes(Image().Program(2, 5), 1884), Bytes(Image().CurrentProgram(), 1884));
  // Without this check the test would also pass if the stored and the current program had been
  // equal from the start.
  EXPECT_NE(Bytes(Image().Program(2, 5), 1884), stored);
}

TEST_F(CommandRig, TransmitAndReceiveOneStoredSoundCarryItsBytes) {
  // Bank 3, number 127 is the last combination, so an offset that is wrong by one record shows up
  // here.
  std::memcpy(Image().Combi(3, 127), "Combination D127        ", 24);
  ASSERT_TRUE(Run(RSCMD_TRANSMIT, 0, 3, 127, 2));
  EXPECT_EQ(Bytes(teska.Combi(3, 127), 2628), Bytes(Image().Combi(3, 127), 2628));

  // From here the text is planted on the sending side of each transfer, so equal bytes afterwards
  // can only come from a transfer in the right direction.
  std::memcpy(teska.Program(1, 3), "From the instrument B003", 24);
  int out = kNotWritten;
  ASSERT_TRUE(Run(RSCMD_RECEIVE, 2, 1, 3, 2, &out));
  EXPECT_EQ(out, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(Image().Program(1, 3)), 24), "From the instrument B003");

  std::memcpy(Image().Global() + 100, "global bytes", 12);
  EXPECT_TRUE(Run(RSCMD_TRANSMITGLOBAL));
  EXPECT_EQ(Bytes(teska.Global(), 17344), Bytes(Image().Global(), 17344));
  std::memcpy(teska.DrumKit(40), "Kit from the TESKA      ", 24);
  out = kNotWritten;
  EXPECT_TRUE(Run(RSCMD_RECEIVEDRUMKIT, 40, 0, 0, 0, &out));
  EXPECT_EQ(out, 0);
  EXPECT_EQ(Bytes(Image().DrumKit(40), 25112), Bytes(teska.DrumKit(40), 25112));
  // The command counts patterns from 5: argument 12 is pattern 7 in both the image and the
  // instrument.
  std::memcpy(Image().ArpPattern(7), "Pattern 12              ", 24);
  out = kNotWritten;
  EXPECT_TRUE(Run(RSCMD_TRANSMITARPPATTERN, 12, 0, 0, 0, &out));
  EXPECT_EQ(out, 0);
  EXPECT_EQ(Bytes(teska.ArpPattern(7), 424), Bytes(Image().ArpPattern(7), 424));
}

TEST_F(CommandRig, ReceivingAllPatternsOrKitsShowsProgressAndClosesIt) {
  // Looks through every caption shown so far, because the one wanted may have been replaced by
  // later ones before the command returned.
  auto shown = [this](const std::string& text) {
    for (const std::string& caption : Captions()) {
      if (caption == text) return true;
    }
    return false;
  };
  // An argument of -1 asks for all kits in one command. The dialog must be closed again when it
  // returns, or it would stay over the editor.
  EXPECT_TRUE(Run(RSCMD_RECEIVEDRUMKIT, -1));
  EXPECT_TRUE(shown("All Drumkit Receiving...\nDRUMKIT"));
  EXPECT_FALSE(ui.IsOpen());
  // 1027 is the last pattern, so its arrival shows that the receive ran to the end of the list.
  std::memcpy(teska.ArpPattern(1027), "Last user pattern       ", 24);
  EXPECT_TRUE(Run(RSCMD_RECEIVEARPPATTERN, -1));
  EXPECT_TRUE(shown("All Arpeggio Pattern Receiving...\nARP Pattern"));
  EXPECT_FALSE(ui.IsOpen());
  EXPECT_EQ(Bytes(Image().ArpPattern(1027), 24), Bytes(teska.ArpPattern(1027), 24));
  // With -1 as the number the whole bank is sent, and the caption names bank 3 by its letter, D.
  EXPECT_TRUE(Run(RSCMD_TRANSMIT, 2, 3, -1, 2));
  EXPECT_TRUE(shown("PROGRAM D Transmitting...\nPROGRAM BANK"));
  // The song is marked as existing in the simulated instrument before it is requested, and its
  // name is planted at the start of the timbre data, where the image's song record also begins.
  teska.SetSongExists(9, true);
  std::memcpy(teska.SongTimbre(9), "Song nine               ", 24);
  EXPECT_TRUE(Run(RSCMD_RECEIVE, 4, 0, 9, 2));
  EXPECT_EQ(Bytes(Image().Song(9), 24), Bytes(teska.SongTimbre(9), 24));
  EXPECT_TRUE(shown("1 SEQ Receiving...\nSEQ"));
  EXPECT_FALSE(ui.IsOpen());
}

TEST_F(CommandRig, ACombinationWriteWhoseEditBufferSendFailsChangesNothing) {
  std::memcpy(Image().CurrentCombi(), "Editor's combination    ", 24);
  const std::vector<uint8_t> before = Bytes(Image().Combi(1, 9), 2628);
  const std::vector<uint8_t> instrumentBefore = Bytes(teska.Combi(1, 9), 2628);
  // The instrument now answers with an error. The edit buffer goes out before the write request,
  // so the command must stop at that first answer. If it went on, the instrument would store
  // whatever its edit buffer held before.
  teska.SetErrorResult(0x01);
  int out = kNotWritten;
  EXPECT_FALSE(Run(RSCMD_WRITE, 0, 1, 9, 0, &out));
  EXPECT_LT(out, 0);
  EXPECT_EQ(Bytes(Image().Combi(1, 9), 2628), before);
  EXPECT_EQ(Bytes(teska.Combi(1, 9), 2628), instrumentBefore);
  for (int function : Functions()) EXPECT_NE(function, SXF_WRITE_REQUEST);
}

TEST_F(CommandRig, ACombinationWriteStoresTheEditBufferOnBothSides) {
  std::memcpy(Image().CurrentCombi(), "Editor's combination    ", 24);
  int out = kNotWritten;
  // Kind 1 addresses the same combinations as kind 0 in the failing case above.
  ASSERT_TRUE(Run(RSCMD_WRITE, 1, 1, 9, 0, &out));
  EXPECT_EQ(out, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(Image().Combi(1, 9)), 24), "Editor's combination    ");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(teska.Combi(1, 9)), 24), "Editor's combination    ");
}

TEST_F(CommandRig, ASilentInstrumentFailsTheTransfersWithATimeOut) {
  teska.SetSilent(true);
  // Nothing but time ends a wait for a silent instrument: time moves while the GUI thread waits.
  TimedWaitTicker ticking(clock);
  int out = kNotWritten;
  EXPECT_FALSE(Run(RSCMD_TRANSMITDRUMKIT, 3, 0, 0, 0, &out));
  // The transmit hands its time-out to out, whereas the song receive below fails and leaves out as
  // it was. Callers can't rely on out alone and have to look at the returned bool.
  EXPECT_EQ(out, static_cast<int>(RSR_TIMEOUT));
  EXPECT_FALSE(Run(RSCMD_RECEIVEGLOBAL));
  out = kNotWritten;
  EXPECT_FALSE(Run(RSCMD_RECEIVE, 4, 0, 5, 2, &out));
  EXPECT_EQ(out, kNotWritten);
}

// Bank loops over a link that fails one bank: every bank is still tried, and the result is the
// failing bank's.
class FailingBankLink : public CRecordingLink {
 public:
  // Notes the call before it decides the result, so failing calls are counted as well. The record
  // size and the write flag are kept as plain numbers for comparison.
  RemoteResult SendProgram(int bank, int number, const uint8_t*, size_t size, bool write) override {
    Note(LinkCall{"SendProgram", {bank, number, static_cast<int64_t>(size), write}, {}});
    return bank == failBank ? static_cast<RemoteResult>(0xC0000003u) : RSR_OK;
  }
  // Fails with another code than SendProgram, so a result can be traced to its direction.
  RemoteResult RequestProgram(int bank, int number) override {
    Note(LinkCall{"RequestProgram", {bank, number}, {}});
    return bank == failBank ? RSR_TIMEOUT : RSR_OK;
  }
  // A bank in the middle of the six. A loop that stopped at the failure would leave three calls,
  // and one that kept only the last result would report success.
  int failBank = 2;
};

// Runs the commands on a root whose link is the failing one, so the tests can read from its notes
// which banks were tried.
class CommandBankLoop : public RootFixture {
 protected:
  // The root gets the link, and the fixture keeps the same pointer to read its notes.
  CRecordingLink* MakeLink() override { return failing = new FailingBankLink; }
  // Returns copies of the notes for one operation in the order they were made, which lets a test
  // compare them with the bank order.
  std::vector<LinkCall> Calls(const std::string& op) {
    std::vector<LinkCall> calls;
    for (const LinkCall& call : failing->notes) {
      if (call.op == op) calls.push_back(call);
    }
    return calls;
  }
  FailingBankLink* failing = nullptr;  // the root's link
};

TEST_F(CommandBankLoop, TransmitTriesEveryProgramBankAndReportsTheFailingOne) {
  int out = kNotWritten;
  EXPECT_FALSE(root->ExecuteCommand(RSCMD_TRANSMIT, 2, -1, -1, 2, &out));
  // Banks 3 to 5 succeed after the failure, so the error of bank 2 has to survive the rest of the
  // loop.
  EXPECT_EQ(out, static_cast<int>(0xC0000003u));
  const std::vector<LinkCall> sends = Calls("SendProgram");
  ASSERT_EQ(sends.size(), 6u);
  for (int bank = 0; bank < 6; ++bank) {
    // Number -1 stands for the whole bank, and its size is 128 programs of 1884 bytes, 241152. The
    // last 0 is the write flag: the dump is sent without a request to store it.
    EXPECT_EQ(sends[bank].args, (std::vector<int64_t>{bank, -1, 241152, 0}));
  }
}

TEST_F(CommandBankLoop, ReceiveTriesEveryProgramBankThenFailsWithoutOut) {
  int out = kNotWritten;
  EXPECT_FALSE(root->ExecuteCommand(RSCMD_RECEIVE, 3, -1, 0, 3, &out));
  EXPECT_EQ(out, kNotWritten);
  EXPECT_EQ(Calls("RequestProgram").size(), 6u);
  // The current program is not requested once a bank has failed, although all six banks were tried
  // before.
  EXPECT_TRUE(Calls("RequestCurrentProgram").empty());
}

}  // namespace
}  // namespace N58237
