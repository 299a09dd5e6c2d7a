// The key code and drop effect mappings.
#include <gtest/gtest.h>

#include "gui/framework/PvlKeyCodes.h"

namespace {

// Checks two code lookups against tables; here the arrows and Delete change (37 becomes 28), while
// the other listed keys keep their number.
TEST(KeyCodesTest, VirtualKeysMapToTheFrameworkCodes) {
  struct Case {
    uint32_t vk;
    int32_t code;
  } const cases[] = {{37, 28}, {38, 30}, {39, 29}, {40, 31},   {46, 127}, {8, 8},
                     {13, 13}, {27, 27}, {65, 65}, {112, 112}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(PvlMapKeyCode(c.vk), c.code) << c.vk;
}

// Codes 1 and 2 cross over to OLE's move (2) and copy (1); the listed codes outside 1 to 3 give 0.
TEST(KeyCodesTest, EffectCodesMapToOleDropEffects) {
  struct Case {
    int32_t code;
    uint32_t effect;
  } const cases[] = {{0, 0}, {1, 2}, {2, 1}, {3, 4}, {4, 0}, {-1, 0}, {1000, 0}};
  for (const Case& c : cases) EXPECT_EQ(PvlDropEffectOf(c.code), c.effect) << c.code;
}

}  // namespace
