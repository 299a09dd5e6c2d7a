/*
 * Runs the expression evaluator mathexp in its float and double forms and checks the helper
 * FindCloseParen. Tables of texts go through both forms: accepted ones must give the expected
 * number, rejected ones must leave the caller's variable as it was. For rejected texts a capture
 * object swaps the global trace level and sink, so that each refusal is tied to its exact message.
 * Further tests cover rounding, division by zero, the nesting limit and the matching of
 * parentheses.
 */
#include "model/MathExp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Trace.h"

namespace N58237 {
namespace {

// Collects everything traced while it lives.
class TraceCapture {
 public:
  // The old level is saved before it is raised, so that the destructor can restore it. The sink
  // lambda has no captures and reaches the text through a static member, so two captures alive at
  // once would clear and mix each other's text.
  TraceCapture() : m_oldLevel(TraceLevel) {
    s_text.clear();
    TraceLevel = 2;
    TraceSetSinkForTest([](const char* text) { s_text += text; });
  }
  ~TraceCapture() {
    TraceSetSinkForTest(nullptr);
    TraceLevel = m_oldLevel;
  }
  const std::string& Text() const { return s_text; }

 private:
  static inline std::string s_text;
  int m_oldLevel;
};

struct Good {
  const char* text;
  float v;
  float expected;
};

// No operator binds tighter than another: 1+2*3 is (1+2)*3 = 9, and brackets are needed to get 14
// from 2+(3*4). For the same reason v>5&v<10 is no range test: with v=20 it runs as
// ((20>5)&20)<10, that is 1<10, and gives 1.
TEST(MathExp, EvaluatesLeftToRightInBothPrecisions) {
  const Good cases[] = {
      {"-v*2+100", 25, 50}, {"-v*2+100", -49, 198}, {"(100+v)", -99, 1},   {"1+2*3", 0, 9},      {"100-v", 30, 70},
      {"v*2+100", -10, 80}, {"2+(3*4)", 0, 14},     {"((v))", 7.5f, 7.5f}, {"!0", 0, 1},         {"!5", 0, 0},
      {"v ", 3, 3},         {" \t v \r\n", 3, 3},   {"v>5&v<10", 7, 1},    {"v>5&v<10", 3, 1},   {"v>5&v<10", 20, 1},
      {"v<=2", 2, 1},       {"v>=3", 2, 0},         {"v=2", 2, 1},         {"v!=2", 2, 0},       {"v|0", 0, 0},
      {"0|v", 4, 1},        {"-(v+1)", 2, -3},      {"!(v-2)", 2, 1},      {".5+1e1", 0, 10.5f}, {"v/4", 10, 2.5f},
      {"10-2-3", 0, 5},     {"8/2/2", 0, 2},        {"v&0", 1, 0},
  };
  for (const Good& c : cases) {
    float f = -1234;
    EXPECT_TRUE(mathexp(c.text, c.v, &f)) << c.text;
    EXPECT_EQ(f, c.expected) << c.text << " v=" << c.v;
    double d = -1234;
    EXPECT_TRUE(mathexp(c.text, static_cast<double>(c.v), &d)) << c.text;
    EXPECT_EQ(d, static_cast<double>(c.expected)) << c.text << " v=" << c.v;
  }
}

TEST(MathExp, SinglePrecisionRoundsEveryStep) {
  // 16777216 + 1 is not a float: the single form loses the 1 at once, the double form keeps it.
  float f = 0;
  ASSERT_TRUE(mathexp("v+1-v", 16777216.0f, &f));
  EXPECT_EQ(f, 0.0f);
  double d = 0;
  ASSERT_TRUE(mathexp("v+1-v", 16777216.0, &d));
  EXPECT_EQ(d, 1.0);
  ASSERT_TRUE(mathexp("1/3", 0.0f, &f));
  EXPECT_EQ(f, 1.0f / 3.0f);
}

TEST(MathExp, DivisionByZeroGivesTheFloatingPointResult) {
  float f = 0;
  // Dividing by zero counts as success: the call returns true and stores infinity, or NaN for 0/0.
  ASSERT_TRUE(mathexp("1/0", 0.0f, &f));
  EXPECT_TRUE(std::isinf(f));
  ASSERT_TRUE(mathexp("0/v", 0.0f, &f));
  EXPECT_TRUE(std::isnan(f));
}

TEST(MathExp, FailuresTraceExactlyAndKeepTheResult) {
  struct Bad {
    const char* text;
    const char* trace;
  };
  const Bad cases[] = {
      {"(v", "mathexp: parenthesis missmatch\n"},
      {"((v)", "mathexp: parenthesis missmatch\n"},
      {"v)", "mathexp: invalid token\n"},
      {"v x", "mathexp: invalid token\n"},
      {"0x10", "mathexp: invalid token\n"},
      {"inf", "mathexp: invalid token\n"},
      {"v==1", "mathexp: invalid token sequence\n"},
      {"3!4", "mathexp: invalid token sequence\n"},
      {"--2", "mathexp: invalid token sequence\n"},
      {"-!2", "mathexp: invalid token sequence\n"},
      {"v v", "mathexp: invalid token sequence\n"},
      {"v+", "mathexp: invalid token sequence\n"},
      {"*2", "mathexp: invalid token sequence\n"},
      {"2+(v x)", "mathexp: invalid token\n"},
      {"", ""},
      {"   ", ""},
      {"()", ""},
  };
  for (const Bad& c : cases) {
    TraceCapture trace;
    float f = 42;
    EXPECT_FALSE(mathexp(c.text, 1.0f, &f)) << c.text;
    EXPECT_EQ(f, 42) << c.text;
    // Compared before the double call, whose own trace would be appended to the same text.
    EXPECT_EQ(trace.Text(), c.trace) << c.text;
    double d = 42;
    EXPECT_FALSE(mathexp(c.text, 1.0, &d)) << c.text;
    EXPECT_EQ(d, 42) << c.text;
  }
  float f = 42;
  EXPECT_FALSE(mathexp(nullptr, 1.0f, &f));
  EXPECT_EQ(f, 42);
}

TEST(MathExp, NestingIsBoundedAndReadInOnePass) {
  // 64 levels evaluate; deeper text (100,000 levels would overflow a recursive reader's stack) is
  // refused with one trace.
  auto nested = [](int depth) { return std::string(size_t(depth), '(') + "v+1" + std::string(size_t(depth), ')'); };
  float f = 0;
  ASSERT_TRUE(mathexp(nested(64).c_str(), 2.0f, &f));
  EXPECT_EQ(f, 3.0f);
  // 65 is the first depth refused, which fixes the limit at exactly 64.
  for (int depth : {65, 100000}) {
    TraceCapture trace;
    double d = 42;
    EXPECT_FALSE(mathexp(nested(depth).c_str(), 1.0, &d));
    EXPECT_EQ(d, 42);
    EXPECT_EQ(trace.Text(), "mathexp: nesting too deep\n");
  }
  // Many groups side by side are not nesting.
  std::string flat = "0";
  for (int i = 0; i < 20000; ++i) flat += "+(v)";
  double d = 0;
  ASSERT_TRUE(mathexp(flat.c_str(), 1.0, &d));
  EXPECT_EQ(d, 20000.0);
  ASSERT_TRUE(mathexp("(1+(2*(3)))-((v))", 4.0, &d));
  EXPECT_EQ(d, 3.0);
}

TEST(MathExp, FindCloseParenCountsNesting) {
  const char* text = "(a(b)c)d";
  // The result points just past the matching parenthesis: the outer one closes at index 6, so text
  // + 7 comes back. Text that does not start with a parenthesis, or never closes it, gives null.
  EXPECT_EQ(FindCloseParen(text), text + 7);
  EXPECT_EQ(FindCloseParen(text + 2), text + 5);
  EXPECT_EQ(FindCloseParen("((x)"), nullptr);
  EXPECT_EQ(FindCloseParen("x"), nullptr);
}

}  // namespace
}  // namespace N58237
