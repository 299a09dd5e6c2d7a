/*
 * Checks how a message box answer is folded into the result 0, 1 or 2, and what the scripted
 * answerer records of each box. The answerer takes the place of a real box while it lives, so
 * nothing is shown and no test waits for a user.
 */
#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "tests/support/ScriptedMessageBoxes.h"

TEST(MessageBox, EachAnswerMapsToOneZeroOrTwo) {
  using A = PvlMessageBoxAnswer;
  const struct {
    A answer;
    // Agreement gives 1 and refusal gives 2, which also covers Help and a box that failed; the
    // remaining answers give 0.
    int result;
  } cases[] = {{A::Ok, 1},       {A::Yes, 1},    {A::Abort, 0}, {A::Retry, 0}, {A::Ignore, 0}, {A::TryAgain, 0},
               {A::Continue, 0}, {A::Cancel, 2}, {A::No, 2},    {A::Close, 2}, {A::Help, 2},   {A::Failed, 2}};
  CScriptedMessageBoxes boxes;
  for (const auto& c : cases) {
    boxes.Script({c.answer});
    EXPECT_EQ(PvlMessageBox("text", "caption", nullptr, kPvlMBOkCancel, kPvlMBIconWarning), c.result) << int(c.answer);
  }
}

TEST(MessageBox, ScriptedAnswererRecordsEveryBoxAndFallsBack) {
  // No is the answer once the script runs out: the first box takes the scripted Yes (1), the
  // second falls back to No (2).
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::No);
  int owner = 0;
  boxes.Script({PvlMessageBoxAnswer::Yes});
  EXPECT_EQ(PvlMessageBox("Rescan?", "TESKA", &owner, kPvlMBYesNo, kPvlMBIconAsk), 1);
  EXPECT_EQ(PvlMessageBoxNoOwner("Mouse=0", "error", kPvlMBOk, kPvlMBIconError), 2);
  auto asked = boxes.Asked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].text, "Rescan?");
  EXPECT_EQ(asked[0].caption, "TESKA");
  EXPECT_EQ(asked[0].ownerWindow, &owner);
  EXPECT_EQ(asked[0].buttonKind, kPvlMBYesNo);
  EXPECT_EQ(asked[0].iconKind, kPvlMBIconAsk);
  EXPECT_EQ(asked[1].ownerWindow, nullptr);
  EXPECT_EQ(boxes.Unscripted(), 1);
}

#ifndef _WIN32
// Natively nothing can answer without the hook: the text goes to standard error and the result is
// a refusal, as for a box that could not be shown.
TEST(MessageBox, NativelyWithoutAnAnswererTheBoxIsARefusal) {
  EXPECT_EQ(PvlMessageBoxNoOwner("No answerer", "caption", kPvlMBYesNo, kPvlMBIconAsk), 2);
}
#endif
