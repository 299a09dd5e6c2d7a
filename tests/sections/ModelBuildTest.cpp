// What a new plug-in process builds for its first model (every generated table, the built-in
// records, the default image, the General MIDI banks and the effects' default records) constructs
// each run-time table once: every table built is the pooled one that the sections use too.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "model/DefaultImage.h"
#include "model/GMProgramBanks.h"
#include "model/ImageBankLists.h"
#include "model/ParamTable.h"
#include "model/ParamTablePool.h"
#include "model/TableRegistry.h"
#include "sections/FXTypes.h"

namespace N58237 {
namespace {

// Runs in a child process started afresh, so no table or built-in record exists yet.
[[maybe_unused]] void BuildWholeModelAndCount() {
  for (const TableRegistryEntry& entry : GeneratedTables()) CParamTablePool::Get(entry.desc, 0);
  auto image = std::make_unique<SynthMemoryImage>();
  BuildDefaultImage(*image);
  auto gm = std::make_unique<GMProgramBanks>();
  gm->Build();
  ImageBankLists lists;
  lists.Fill(*image, *gm);
  for (int type = 0; type < GetEffectTypeCount(); ++type) GetEffectDefaultRecord(type);
  const size_t built = CParamTable::ConstructedCount();
  const size_t pooled = CParamTablePool::Count();
  std::fprintf(stderr, "%zu run-time tables built, %zu pooled\n", built, pooled);
  if (built != pooled || pooled < GeneratedTables().size()) std::exit(1);
  std::fprintf(stderr, "each table built once\n");
  std::exit(0);
}

// The check needs a process of its own (a death test started afresh); the native build runs it,
// the Windows tests under Wine leave it out.
#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
TEST(ModelBuild, EachTableIsBuiltOncePerProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(BuildWholeModelAndCount(), ::testing::ExitedWithCode(0), "each table built once");
}
#endif

}  // namespace
}  // namespace N58237
