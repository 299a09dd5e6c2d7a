/*
 * Builds the world the shared-settings tests run in: fresh pools, a memory image filled from the
 * built-in records, and sections initialised over that image with a log attached to hear their
 * notices.
 */
#include "tests/sections/SettingsFixture.h"

#include <cstring>

namespace N58237 {

const ParamTableDesc* CFakeArpSource::Table() {
  static const std::vector<ParamInfo> rows = [] {
    std::vector<ParamInfo> r;
    uint32_t offset = 0;
    // Five groups of ten 16-bit rows take offsets 0 to 98, so 100 bytes must fit the 128-byte
    // record.
    for (int group : {0x0600, 0x0700, 0x0800, 0x0900, 0x0A00}) {
      for (int p = 0; p < 10; ++p) {
        r.push_back(ParamInfo{" ", "", group + p, PT_NUMBER, AK_UBF16L, offset, 0, 15, 0, 0, 30000, 0, 0, "%.0f,v",
                              nullptr, nullptr, nullptr});
        offset += 2;
      }
    }
    return r;
  }();
  static const ParamTableDesc desc = {rows.data(), uint32_t(rows.size())};
  return &desc;
}

void SettingsFixture::SetUp() {
  FreshPools::SetUp();
  std::memcpy(image->Global(), GlobalDefaultRecord(), SynthMemoryImage::kGlobalSize);
  for (int p = 0; p < SynthMemoryImage::kArpPatternCount; ++p) {
    std::memcpy(image->ArpPattern(p), ArpPatternInitRecord(), SynthMemoryImage::kArpPatternSize);
  }
  host.image = image.get();
  for (CFakeArpSource* s : {&progPlay, &combiPlay, &multi}) s->Init(&host);
  global.Init(&host, &rtc, &arp, &progPlay, &progPlay, &combiPlay, &combiPlay, &multi, image.get());
  arp.Init(&host, image->ArpPattern(0), &global);
  global.AddSink(&log);
  arp.AddSink(&log);
}

void SettingsFixture::TearDown() {
  // The log is declared last and destroyed first, so the sections let go of it here.
  global.RemoveSink(&log);
  arp.RemoveSink(&log);
  FreshPools::TearDown();
}

void SettingsFixture::SetMode(int mode) {
  host.modeByte = mode;
  host.lastSoundMode = mode;
  // Modes 0-1 give group 0, 2-3 give 2, and 4 gives 4.
  host.modeGroup = mode <= 1 ? 0 : (mode <= 3 ? 2 : 4);
}

}  // namespace N58237
