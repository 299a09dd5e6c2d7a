#include "platform/Boundary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/support/BoundaryCapture.h"

namespace {

// Whatever the body throws, the boundary stops it, reports the entry with the message (or "?"
// for an exception that carries none) and answers the failure value.
TEST(Boundary, StopsReportsAndAnswersTheFailure) {
  struct Case {
    const char* name;
    void (*thrower)();
    const char* report;
  };
  const Case cases[] = {
      {"runtime_error", [] { throw std::runtime_error("broken row"); }, "entry: broken row"},
      {"bad_alloc", [] { throw std::bad_alloc(); }, "entry: std::bad_alloc"},
      {"int", [] { throw 7; }, "entry: ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoundaryCapture capture;
    EXPECT_FALSE(PvlCallAtBoundary("entry", c.thrower));
    EXPECT_EQ(PvlAnswerAtBoundary("entry", -1,
                                  [&] {
                                    c.thrower();
                                    return 5;
                                  }),
              -1);
    EXPECT_EQ(capture.Reports(), (std::vector<std::string>{c.report, c.report}));
  }
}

TEST(Boundary, PassesTheAnswerOfABodyThatReturns) {
  BoundaryCapture capture;
  int runs = 0;
  EXPECT_TRUE(PvlCallAtBoundary("entry", [&] { ++runs; }));
  EXPECT_EQ(PvlAnswerAtBoundary("entry", 0, [&] { return ++runs; }), 2);
  EXPECT_TRUE(capture.Reports().empty());
}

}  // namespace
