/*
 * Checks the lengths of short MIDI messages, the comparison of port descriptors, the packing of a
 * port index into id bytes, and the way returned input buffers find their device. The first tests
 * compare plain values. The last one registers an owner under a handle, returns headers through
 * the free function and counts the returns that reach the owner.
 */
#include <gtest/gtest.h>

#include "platform/MIDIPort.h"

TEST(MIDIPort, ShortMessageLengthTableInFull) {
  // Expected length by status range; every one of the 256 statuses is checked.
  auto expected = [](int s) {
    // Values below 0x80 are data bytes, not statuses, so they start no message and have length 0.
    if (s < 0x80) return 0;
    if (s < 0xC0) return 3;
    // Program change and channel pressure (0xC0 to 0xDF) carry one data byte, which makes 2 with
    // the status.
    if (s < 0xE0) return 2;
    if (s < 0xF0) return 3;
    switch (s) {
      case 0xF2:
        return 3;
      case 0xF3:
        return 2;
      case 0xF6:
      case 0xF8:
      case 0xFA:
      case 0xFB:
      case 0xFC:
      case 0xFE:
      case 0xFF:
        return 1;
      default:  // F0 F1 F4 F5 F7 F9 FD
        return 0;
    }
  };
  for (int s = 0; s < 256; ++s) EXPECT_EQ(MIDIShortMsgLength(uint8_t(s)), expected(s)) << std::hex << s;
}

TEST(MIDIPort, DescriptorsDifferByKindNameOrIdBytes) {
  auto id0 = MIDIPortIdFromIndex(0);
  auto id1 = MIDIPortIdFromIndex(1);
  MIDIPortDesc a(1, "USB-MIDI", id0.data(), id0.size());
  EXPECT_EQ(a.Differs(MIDIPortDesc(1, "USB-MIDI", id0.data(), id0.size())), 0);
  EXPECT_EQ(a.Differs(MIDIPortDesc(2, "USB-MIDI", id0.data(), id0.size())), 1);
  EXPECT_EQ(a.Differs(MIDIPortDesc(1, "usb-midi", id0.data(), id0.size())), 1);
  EXPECT_EQ(a.Differs(MIDIPortDesc(1, "USB-MIDI", id1.data(), id1.size())), 1);
  // The bytes given are equal, but there are only three of them: a different id length counts as a
  // difference too.
  EXPECT_EQ(a.Differs(MIDIPortDesc(1, "USB-MIDI", id0.data(), 3)), 1);
  EXPECT_EQ(MIDIPortDesc(1, nullptr, nullptr, 0).name, "");

  uint32_t index = 0;
  EXPECT_TRUE(MIDIPortIndexFromId(MIDIPortIdFromIndex(0x01020304), &index));
  EXPECT_EQ(index, 0x01020304u);
  // The id holds the index with its lowest byte first, whatever the machine's own byte order.
  EXPECT_EQ(MIDIPortIdFromIndex(0x01020304), (std::vector<uint8_t>{4, 3, 2, 1}));
  EXPECT_FALSE(MIDIPortIndexFromId({1, 2, 3}, &index));
}

namespace {
class CountingOwner : public IMIDIInBufferOwner {
 public:
  bool ReturnInputBuffer(uintptr_t, void* header) override {
    // Counted before the header is compared, so a refused return still shows that the owner was
    // asked.
    ++returned;
    return header == known;
  }
  void* known = nullptr;
  int returned = 0;
};
}  // namespace

TEST(MIDIPort, BufferReturnReachesOnlyAnOpenDeviceThatKnowsTheHeader) {
  CountingOwner owner;
  int header = 0, other = 0;
  owner.known = &header;
  MIDIInRegisterBufferOwner(0x777, &owner);
  EXPECT_TRUE(MIDIInReturnBuffer(0x777, &header));
  EXPECT_FALSE(MIDIInReturnBuffer(0x777, &other));
  EXPECT_FALSE(MIDIInReturnBuffer(0x778, &header));
  EXPECT_FALSE(MIDIInReturnBuffer(0x777, nullptr));
  MIDIInUnregisterBufferOwner(0x777);
  EXPECT_FALSE(MIDIInReturnBuffer(0x777, &header));  // the device was closed meanwhile
  // Only the first two calls got as far as the owner; the unknown handle, the null header and the
  // closed device were turned away before it.
  EXPECT_EQ(owner.returned, 2);
}
