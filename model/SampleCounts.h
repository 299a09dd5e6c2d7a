#pragma once
// How many multisamples and drum samples each sample memory of the instrument holds: the one
// place for these counts in the code. The name lists and the sibling model's conversion take them
// from here; the generated name tables are tied to them by static_asserts (tools/namegen).
// Constants: any thread.
#include <cstdint>

namespace N58237 {

// Sample memories in the order records number them in their bank fields.
enum SampleBank : int {
  kSampleBankRomMono = 0,
  kSampleBankRomStereo = 1,
  kSampleBankXlMono = 2,
  kSampleBankXlStereo = 3,
  kSampleBankCount = 4,
};

constexpr uint32_t kRomMonoMultisampleCount = 541;
constexpr uint32_t kRomMonoDrumSampleCount = 1172;
constexpr uint32_t kRomStereoMultisampleCount = 3;
constexpr uint32_t kRomStereoDrumSampleCount = 104;
constexpr uint32_t kXlMonoMultisampleCount = 42;
constexpr uint32_t kXlMonoDrumSampleCount = 908;
constexpr uint32_t kXlStereoMultisampleCount = 9;
constexpr uint32_t kXlStereoDrumSampleCount = 370;

// The counts by sample bank.
constexpr uint32_t kMultisampleCounts[kSampleBankCount] = {kRomMonoMultisampleCount, kRomStereoMultisampleCount,
                                                           kXlMonoMultisampleCount, kXlStereoMultisampleCount};
constexpr uint32_t kDrumSampleCounts[kSampleBankCount] = {kRomMonoDrumSampleCount, kRomStereoDrumSampleCount,
                                                          kXlMonoDrumSampleCount, kXlStereoDrumSampleCount};

}  // namespace N58237
