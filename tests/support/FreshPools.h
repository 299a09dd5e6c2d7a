#pragma once
// A test fixture that runs each test with empty parameter-table, converter and accessor pools, so
// that what a test asserts about sharing and counts does not depend on the tests before it.
#include <gtest/gtest.h>

#include "model/ParamTablePool.h"

namespace N58237 {

class FreshPools : public ::testing::Test {
 protected:
  void SetUp() override { ResetModelPoolsForTest(); }
  void TearDown() override { ResetModelPoolsForTest(); }
};

}  // namespace N58237
