#pragma once
// A test fixture holding an offline root (tests/support/OfflineRoot.h), its first messages pumped:
// its sections say which rows the pages show.
#include <gtest/gtest.h>

#include <memory>

#include "link/root/RemoteSynthImpl.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OfflineRoot.h"

namespace N58237 {

class OfflineRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.reset(CreateOfflineRoot(&dispatch));
    ASSERT_NE(root, nullptr);
    dispatch.PumpAll();
  }
  void TearDown() override { root.reset(); }

  CManualDispatch dispatch;
  std::unique_ptr<CRemoteSynthImpl> root;
};

}  // namespace N58237
