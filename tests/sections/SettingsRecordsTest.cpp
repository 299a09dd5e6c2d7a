// The built-in records of the shared settings: the bytes other behaviour relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/SettingsRecords.h"

namespace N58237 {
namespace {

// The explicit length keeps padding and zero bytes in the comparison instead of stopping at a
// terminator.
std::string Text(const uint8_t* at, size_t length) { return std::string(reinterpret_cast<const char*>(at), length); }
// Fills a name with spaces to its field width, so "UP" becomes 2 letters and 22 spaces; longer
// text would be cut.
std::string Padded(const char* text, size_t width = 24) {
  std::string s = text;
  s.resize(width, ' ');
  return s;
}

TEST(SettingsRecords, ArpPatterns) {
  const uint8_t* init = ArpPatternInitRecord();
  EXPECT_EQ(Text(init, 24), Padded("ArpeggioPat000"));
  EXPECT_EQ(init[24], 0);  // Arpeggio Type, Octave Motion, Tone Mode, Fixed Note Mode
  EXPECT_EQ(init[25], 8);  // Length
  EXPECT_EQ(init[26], 0);
  for (int tone = 0; tone < 12; ++tone) EXPECT_EQ(init[28 + tone], 60);
  for (int step = 0; step < 48; ++step) {
    // Steps follow the 24-byte name, 4 parameter bytes and 12 tones; step 47 starts at 416 and
    // ends the 424-byte record.
    const uint8_t* s = init + 40 + 8 * step;
    const uint8_t expected[8] = {0, 50, 64, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(s, expected, 8), 0) << step;
  }
  const char* names[] = {"UP", "DOWN", "ALT1", "ALT2", "RANDOM"};
  for (int p = 0; p < 5; ++p) {
    // Presets lie back to back, and unlike the init pattern they hold zeros after the name, even
    // in length and tones.
    const uint8_t* preset = ArpPatternPresetRecords() + 424 * p;
    EXPECT_EQ(Text(preset, 24), Padded(names[p]));
    for (int i = 24; i < 424; ++i) ASSERT_EQ(preset[i], 0) << p << " " << i;
  }
}

TEST(SettingsRecords, DrumKitInitHasOnlyItsNameAndBottomVelocities) {
  const uint8_t* kit = DrumKitInitRecord();
  EXPECT_EQ(Text(kit, 24), Padded("Drumkit00"));
  int ones = 0;
  for (int key = 0; key < 128; ++key) {
    const uint8_t* k = kit + 24 + 196 * key;
    for (int at : {160, 164, 168, 172, 176, 180, 184}) EXPECT_EQ(k[at], 1) << key << " " << at;
    EXPECT_EQ(k[188], 0);  // pan
  }
  // Any byte other than 0 or 1 fails at once. With the seven ones per key checked above, a total
  // of 896 proves that no others exist.
  for (size_t i = 24; i < 25112; ++i) {
    if (kit[i] == 1)
      ++ones;
    else
      ASSERT_EQ(kit[i], 0) << i;
  }
  EXPECT_EQ(ones, 128 * 7);
}

TEST(SettingsRecords, GlobalDefaults) {
  const uint8_t* g = GlobalDefaultRecord();
  EXPECT_EQ(g[0], 0);  // Master Tune 440 Hz
  EXPECT_EQ(Text(g + 8, 24), Padded("External Set 000"));
  EXPECT_EQ(Text(g + 8 + 72 * 127, 24), Padded("External Set 127"));
  EXPECT_EQ(g[8 + 72 * 3 + 30], 0);         // assignments
  // The byte is unsigned, so 0xFF must be cast to compare as -1.
  EXPECT_EQ(int8_t(g[9225]), -1);           // ARP controllers off
  EXPECT_EQ(g[17334], 0);                   // global channel 1
  EXPECT_EQ(g[17336], 0x01 | 0x40 | 0x80);  // local control, beep, realtime; internal clock; YOVI map
  EXPECT_EQ(g[17337], 0x7F);                // MIDI filters all on
  EXPECT_EQ(g[17340], 0);                   // memory unprotected
  // Each name block holds 18 categories of 24 bytes (432), then 8 sub-names per category (3456).
  // That makes 3888 bytes, so the second block starts at 13446 and ends at 17334, where the global
  // channel is stored.
  for (size_t base : {size_t(9558), size_t(13446)}) {
    EXPECT_EQ(Text(g + base + 24 * 15, 24), Padded("Drums"));
    EXPECT_EQ(Text(g + base + 432 + 24 * (8 * 15 + 2), 24), Padded("Drums Sub 3"));
    // A first character above a space rules out both blank and zero-filled names.
    for (int c = 0; c < 18; ++c) EXPECT_GT(g[base + 24 * c], ' ') << c;
  }
  for (int i = 9238; i < 9558; ++i) ASSERT_EQ(g[i], 0) << i;  // equal-tempered user scales
}

TEST(SettingsRecords, SetupFactoryBlock) {
  const uint8_t* b = SetupFactoryBlock();
  const uint8_t head[18] = {1, 1, 0x3F, 0, 0xFF, 1, 0x0F, 0, 0xFF, 1, 0xFF, 1, 0xFF, 1, 0xFF, 0, 0x01, 0};
  EXPECT_EQ(std::memcmp(b, head, sizeof head), 0);
  // The text fields follow one another: 18 + 256 = 274, then two of 64 bytes reach 338 and 402.
  EXPECT_EQ(Text(b + 18, 256), Padded("(no file. Do \"Select Auto Load File\" menu)", 256));
  EXPECT_EQ(Text(b + 274, 64), std::string(64, ' '));
  EXPECT_EQ(Text(b + 338, 64), std::string(64, ' '));
  EXPECT_EQ(b[402], 0);
  EXPECT_EQ(b[403], 0);
}

}  // namespace
}  // namespace N58237
