// CPvlBmp: counted locks, tinting, PNG decoding (variants and malformed input), files and the
// GDI handle.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "SkinLimits.inc"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlError.h"
#include "platform/Trace.h"
#include "tests/gui/GuiTestSupport.h"

namespace {
using guitest::EncodePng;
using guitest::GetPixel;
using guitest::MakeBmp;
using guitest::PngSpec;

class BmpTest : public guitest::GdiplusTest {};

// Bytes placed so that they end exactly where a no-access page begins: a read past the end faults.
class GuardedBytes {
 public:
  explicit GuardedBytes(const std::vector<uint8_t>& bytes) : m_size(bytes.size()) {
    const size_t page = 4096, dataPages = (bytes.size() + page - 1) / page + 1;
    m_base = static_cast<uint8_t*>(
        ::VirtualAlloc(nullptr, (dataPages + 1) * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    DWORD old = 0;
    ::VirtualProtect(m_base + dataPages * page, page, PAGE_NOACCESS, &old);
    m_data = m_base + dataPages * page - bytes.size();
    std::copy(bytes.begin(), bytes.end(), m_data);
  }
  ~GuardedBytes() { ::VirtualFree(m_base, 0, MEM_RELEASE); }
  const uint8_t* data() const { return m_data; }
  size_t size() const { return m_size; }

 private:
  uint8_t* m_base;
  uint8_t* m_data;
  size_t m_size;
};

TEST_F(BmpTest, CreateGivesTransparentBlackAndLocksNest) {
  CPvlBmp bmp;
  EXPECT_EQ(bmp.LockBits(), nullptr);  // empty: nothing to lock, no count
  EXPECT_EQ(bmp.GetLockCount(), 0);
  ASSERT_TRUE(bmp.Create(3, 2));
  EXPECT_EQ(GetPixel(bmp, 2, 1), 0u);

  uint8_t* first = bmp.LockBits();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(bmp.GetStride(), 12);
  EXPECT_EQ(bmp.LockBits(), first);
  bmp.UnlockBits();
  EXPECT_EQ(bmp.GetLockCount(), 1);  // still locked
  EXPECT_EQ(bmp.GetStride(), 12);
  bmp.UnlockBits();
  EXPECT_EQ(bmp.GetLockCount(), 0);
  EXPECT_EQ(bmp.GetStride(), 0);  // the lock record is cleared
  bmp.UnlockBits();               // a third unlock does nothing
  EXPECT_EQ(bmp.GetLockCount(), 0);

  ASSERT_TRUE(bmp.Recreate(5, 4));
  EXPECT_EQ(bmp.GetWidth(), 5);
  bmp.Release();
  EXPECT_EQ(bmp.GetWidth(), 0);
  EXPECT_EQ(bmp.GetGdiplusBitmap(), nullptr);
}

TEST_F(BmpTest, TintMultipliesEveryChannelAndShiftsBy8) {
  struct Case {
    uint32_t source, colour, expected;
  };
  const Case cases[] = {
      {0xFFFFFFFF, 0xFFFFFFFF, 0xFEFEFEFE},  // 255 x 255 >> 8 = 254, not 255
      {0xFFFFFFFF, 0xFF000000, 0xFE000000},  // black glyph keeps (nearly) the source alpha
      {0x80FFFFFF, 0xFF000000, 0x7F000000},
      {0xFF804020, 0x80FF8040, 0x7F7F2008},  // each channel with its own colour byte
  };
  for (const Case& c : cases) {
    auto source = MakeBmp(4, 6, c.source);
    CPvlBmp out;
    ASSERT_TRUE(out.Create(4, 3));
    out.Tint(c.colour, source.get(), 0, 3);
    EXPECT_EQ(GetPixel(out, 3, 2), c.expected) << std::hex << c.source << " x " << c.colour;
  }
  // An area reaching past the source leaves the outside transparent.
  auto source = MakeBmp(2, 2, 0xFFFFFFFF);
  CPvlBmp out;
  ASSERT_TRUE(out.Create(2, 2));
  out.Tint(0xFFFFFFFF, source.get(), 1, 1);
  EXPECT_EQ(GetPixel(out, 0, 0), 0xFEFEFEFEu);
  EXPECT_EQ(GetPixel(out, 1, 1), 0u);
}

TEST_F(BmpTest, DecodesEveryColourTypeToBgra) {
  struct Case {
    const char* what;
    int colourType, bitDepth;
    uint32_t pixel, expected;
  };
  const Case cases[] = {
      {"RGB gets alpha 255", PNG_COLOR_TYPE_RGB, 8, 0x00123456, 0xFF123456},
      {"RGBA keeps its alpha", PNG_COLOR_TYPE_RGBA, 8, 0x80123456, 0x80123456},
      {"16-bit reduced to 8", PNG_COLOR_TYPE_RGBA, 16, 0x40A0B0C0, 0x40A0B0C0},
      {"grey to RGB", PNG_COLOR_TYPE_GRAY, 8, 0x00770000, 0xFF777777},
      {"grey with alpha to RGBA", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 0x33990000, 0x33999999},
  };
  for (const Case& c : cases) {
    PngSpec spec;
    spec.width = 3;
    spec.height = 2;
    spec.colourType = c.colourType;
    spec.bitDepth = c.bitDepth;
    spec.pixels.assign(6, c.pixel);
    const auto png = EncodePng(spec);
    ASSERT_FALSE(png.empty()) << c.what;
    CPvlBmp bmp;
    ASSERT_TRUE(bmp.DecodePng(png.data(), png.size())) << c.what;
    EXPECT_EQ(bmp.GetWidth(), 3);
    EXPECT_EQ(bmp.GetHeight(), 2);
    EXPECT_EQ(GetPixel(bmp, 2, 1), c.expected) << c.what;
    EXPECT_EQ(bmp.GetLockCount(), 0) << c.what;
  }

  PngSpec palette;
  palette.colourType = PNG_COLOR_TYPE_PALETTE;
  palette.palette = {0xFF0000FF, 0x00FF0000, 0x80102030};
  palette.pixels = {0, 1, 2, 0};
  const auto png = EncodePng(palette);
  CPvlBmp bmp;
  ASSERT_TRUE(bmp.DecodePng(png.data(), png.size()));
  EXPECT_EQ(GetPixel(bmp, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(GetPixel(bmp, 1, 0), 0x00FF0000u);
  EXPECT_EQ(GetPixel(bmp, 0, 1), 0x80102030u);
}

TEST_F(BmpTest, MalformedPngFailsCleanlyWithoutReadingPastItsEnd) {
  PngSpec spec;
  spec.width = 16;
  spec.height = 16;
  spec.pixels.assign(256, 0xFF336699);
  const auto png = EncodePng(spec);
  ASSERT_GT(png.size(), 60u);

  CPvlBmp bmp;
  // Every truncation fails, and its bytes end at a guard page: reading past them would fault.
  for (size_t cut :
       {size_t(1), size_t(7), size_t(8), size_t(20), size_t(33), png.size() / 2, png.size() - 13, png.size() - 1}) {
    GuardedBytes truncated(std::vector<uint8_t>(png.begin(), png.begin() + cut));
    EXPECT_FALSE(bmp.DecodePng(truncated.data(), truncated.size())) << cut;
    EXPECT_EQ(bmp.GetLockCount(), 0) << cut;
  }
  const char notPng[] = "GIF89a this is not a PNG at all";
  EXPECT_FALSE(bmp.DecodePng(reinterpret_cast<const uint8_t*>(notPng), sizeof notPng));
  EXPECT_FALSE(bmp.DecodePng(nullptr, 100));

  auto corrupt = png;
  corrupt[40] ^= 0xFF;  // damages the image data or its checksum
  EXPECT_FALSE(bmp.DecodePng(corrupt.data(), corrupt.size()));

  // A header that claims an absurd size is refused before anything is allocated.
  PngSpec huge;
  huge.width = 1;
  huge.height = 1;
  huge.pixels = {0};
  auto big = EncodePng(huge);
  big[16] = 0x7F;  // width 0x7F000001, checksum now wrong too
  EXPECT_FALSE(bmp.DecodePng(big.data(), big.size()));

  // The same object still decodes a good image afterwards.
  EXPECT_TRUE(bmp.DecodePng(png.data(), png.size()));
  EXPECT_EQ(GetPixel(bmp, 15, 15), 0xFF336699u);
}

// The decoder takes pictures up to twice the skin set's largest (width, height and pixel count)
// and refuses a header that claims more before it allocates anything for it.
TEST_F(BmpTest, DecodeRefusesPicturesFarLargerThanAnySkin) {
  auto png = [](int width, int height, int colourType) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colourType = colourType;
    spec.pixels.assign(size_t(width) * height, 0xFF808080);
    return EncodePng(spec);
  };
  CPvlBmp bmp;
  const int largestSide = int(kLargestSkinHeight);
  const auto background = png(822, 600, 0);  // the editor's background
  EXPECT_TRUE(bmp.DecodePng(background.data(), background.size()));
  EXPECT_EQ(bmp.GetWidth(), 822);
  const auto strip = png(42, largestSide, 0);  // the tallest filmstrip
  EXPECT_TRUE(bmp.DecodePng(strip.data(), strip.size()));
  // Each limit on its own: too wide, too tall, and within both sides but too many pixels.
  const auto wide = png(int(kSkinDecodeMaxWidth) + 1, 1, 0);
  EXPECT_FALSE(bmp.DecodePng(wide.data(), wide.size()));
  const auto tall = png(1, int(kSkinDecodeMaxHeight) + 1, 0);
  EXPECT_FALSE(bmp.DecodePng(tall.data(), tall.size()));
  const int side = int(kSkinDecodeMaxWidth);
  ASSERT_GT(uint64_t(side) * side, kSkinDecodeMaxPixels);
  const auto square = png(side, side, 0);
  EXPECT_FALSE(bmp.DecodePng(square.data(), square.size()));
  EXPECT_EQ(bmp.GetLockCount(), 0);
}

class BmpFileTest : public BmpTest {
 protected:
  void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
};

TEST_F(BmpFileTest, LoadFileReadsWholeFilesAndRefusesFoldersAndTruncation) {
  PngSpec spec;
  spec.pixels.assign(4, 0xFFABCDEF);
  const auto png = EncodePng(spec);
  Write("bmp_test_good.png", png);
  Write("bmp_test_short.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2));
  Write("bmp_test_text.png", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'});
  ::CreateDirectoryA("bmp_test_folder.png", nullptr);

  CPvlBmp bmp;
  EXPECT_TRUE(bmp.LoadFile("bmp_test_good.png"));
  EXPECT_EQ(GetPixel(bmp, 1, 1), 0xFFABCDEFu);
  uint8_t small[8];
  EXPECT_TRUE(bmp.LoadFile("bmp_test_good.png", small, sizeof small));  // too small: own buffer
  std::vector<uint8_t> large(4096);
  EXPECT_TRUE(bmp.LoadFile("bmp_test_good.png", large.data(), uint32_t(large.size())));

  EXPECT_FALSE(bmp.LoadFile("bmp_test_short.png"));
  EXPECT_FALSE(bmp.LoadFile("bmp_test_text.png"));
  EXPECT_FALSE(bmp.LoadFile("bmp_test_folder.png"));
  EXPECT_FALSE(bmp.LoadFile("bmp_test_missing.png"));
  EXPECT_FALSE(bmp.LoadFile(nullptr));
}

std::string g_trace;
void CaptureTrace(const char* text) { g_trace += text; }

TEST_F(BmpTest, Win32HandleClipsTheAreaAndIsHeldOncePerCopy) {
  auto bmp = MakeBmp(4, 4, 0xFF112233);
  guitest::SetPixel(*bmp, 0, 0, 0xFFFF0000);
  // Area at (-1, -1): the destination starts at (1, 1) and the copy is 1 shorter each way.
  HBITMAP handle = bmp->Win32GetHandle(-1, -1, 3, 3);
  ASSERT_NE(handle, nullptr);
  DIBSECTION dib = {};
  ASSERT_EQ(::GetObject(handle, sizeof dib, &dib), int(sizeof dib));
  EXPECT_EQ(dib.dsBm.bmWidth, 3);
  const auto* px = static_cast<const uint32_t*>(dib.dsBm.bmBits);
  EXPECT_EQ(px[0], 0u);
  EXPECT_EQ(px[1 * 3 + 1], 0xFFFF0000u);
  EXPECT_EQ(px[2 * 3 + 2], 0xFF112233u);

  EXPECT_THROW(bmp->Win32GetHandle(0, 0, 1, 1), CPvlError);  // one handle at a time
  bmp->Win32ReleaseHandle();
  EXPECT_EQ(bmp->GetWin32Handle(), nullptr);

  const int level = TraceLevel;
  TraceLevel = 1;
  TraceSetSinkForTest(CaptureTrace);
  g_trace.clear();
  bmp->Win32ReleaseHandle();
  TraceSetSinkForTest(nullptr);
  TraceLevel = level;
  EXPECT_NE(g_trace.find("CPvlBmp::Win32ReleaseHandle() - m_hWin32Bitmap is invalid."), std::string::npos);
}

TEST_F(BmpTest, BitmapResourcesOfEachDepth) {
  struct Case {
    const char* name;
    int width, height, x, y;
    uint32_t expected;
  };
  const Case cases[] = {
      {"PAL8", 3, 2, 0, 0, 0xFF123456},  // palette colours, opaque, top row first
      {"pal8", 3, 2, 1, 0, 0xFFFF0080},  // names are found in any case
      {"PAL8", 3, 2, 2, 1, 0xFF123456},     {"PAL8USED", 2, 1, 0, 0, 0xFFAABBCC},  // a palette of the count in use
      {"PAL8USED", 2, 1, 1, 0, 0xFF000000},  // an index past it reads no palette memory
      {"RGB24", 3, 2, 2, 0, 0xFF302010},     // padded rows
      {"RGB24", 3, 2, 0, 1, 0xFF123456},    {"ARGB32", 1, 1, 0, 0, 0x80112233},  // copied as stored
  };
  for (const Case& c : cases) {
    CPvlBmp bmp;
    ASSERT_TRUE(bmp.LoadBmpResource(c.name)) << c.name;
    EXPECT_EQ(bmp.GetWidth(), c.width) << c.name;
    EXPECT_EQ(bmp.GetHeight(), c.height) << c.name;
    EXPECT_EQ(GetPixel(bmp, c.x, c.y), c.expected) << c.name << " " << c.x << "," << c.y;
  }
  CPvlBmp byId;
  ASSERT_TRUE(byId.LoadBmpResourceById(4711));
  EXPECT_EQ(GetPixel(byId, 0, 0), 0xFF302010u);
}

TEST_F(BmpTest, ADeferredResourceHasItsSizeAtOnceAndItsPixelsAtTheFirstLock) {
  CPvlBmp eager, deferred;
  ASSERT_TRUE(eager.LoadPngResource("Knob_Meter"));
  ASSERT_TRUE(deferred.LoadPngResourceDeferred("Knob_Meter"));
  EXPECT_TRUE(deferred.IsDecodePending());
  EXPECT_EQ(deferred.GetWidth(), eager.GetWidth());
  EXPECT_EQ(deferred.GetHeight(), eager.GetHeight());
  EXPECT_EQ(deferred.GetGdiplusBitmap(), nullptr);
  for (int y = 0; y < eager.GetHeight(); y += 7)
    for (int x = 0; x < eager.GetWidth(); x += 5)
      ASSERT_EQ(GetPixel(deferred, x, y), GetPixel(eager, x, y)) << x << "," << y;
  EXPECT_FALSE(deferred.IsDecodePending());
  EXPECT_EQ(deferred.GetLockCount(), 0);

  // A tint reads a deferred source as well; a release drops what is pending.
  CPvlBmp source, tinted;
  ASSERT_TRUE(source.LoadPngResourceDeferred("Knob_Meter"));
  ASSERT_TRUE(tinted.Create(eager.GetWidth(), 4));
  tinted.Tint(0xFFFFFFFF, &source, 0, 0);
  EXPECT_EQ(GetPixel(tinted, 3, 2) >> 24, GetPixel(eager, 3, 2) >> 24);
  ASSERT_TRUE(source.LoadPngResourceDeferred("Knob_Meter"));
  source.Release();
  EXPECT_FALSE(source.IsDecodePending());
  EXPECT_EQ(source.LockBits(), nullptr);
  EXPECT_FALSE(source.LoadPngResourceDeferred("NO_SUCH_SKIN"));
  EXPECT_FALSE(source.LoadPngResourceDeferred(nullptr));
  EXPECT_EQ(source.GetWidth(), 0);
}

TEST_F(BmpTest, ResourceLoadersFailForMissingResources) {
  CPvlBmp bmp;
  EXPECT_FALSE(bmp.LoadPngResource("NO_SUCH_SKIN"));
  EXPECT_FALSE(bmp.LoadPngResourceById(4242));
  EXPECT_FALSE(bmp.LoadBmpResource("NO_SUCH_BITMAP"));
  EXPECT_FALSE(bmp.LoadBmpResourceById(4242));
  EXPECT_TRUE(bmp.LoadPngResource("Knob_Meter", 1, 2));
  EXPECT_EQ(bmp.GetWidth(), 36);
}

}  // namespace
