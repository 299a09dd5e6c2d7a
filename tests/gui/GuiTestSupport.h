#pragma once
// Helpers of the GUI framework tests: bitmaps filled with known pixels, pixel access, and PNG
// encoding (for decoder inputs and for saving rendered samples).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlGdiplus.h"

namespace guitest {

// Keeps GDI+ running for each test of a suite.
class GdiplusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_gdiplus = std::make_unique<CPvlGdiplusSession>();
    ASSERT_TRUE(m_gdiplus->IsStarted());
  }
  void TearDown() override { m_gdiplus.reset(); }

 private:
  std::unique_ptr<CPvlGdiplusSession> m_gdiplus;
};

// A bitmap of w x h, every pixel argb.
std::unique_ptr<CPvlBmp> MakeBmp(int w, int h, uint32_t argb);
uint32_t GetPixel(CPvlBmp& bmp, int x, int y);
void SetPixel(CPvlBmp& bmp, int x, int y, uint32_t argb);

// A PNG of w x h in the given libpng colour type and bit depth; samples come from pixel(x, y)
// as 0xAARRGGBB (grey takes the red channel; palettes use palette/trns as given).
struct PngSpec {
  int width = 2;
  int height = 2;
  int colourType = 6;  // PNG_COLOR_TYPE_RGBA
  int bitDepth = 8;
  std::vector<uint32_t> pixels;   // row-major ARGB, or palette indices for colour type 3
  std::vector<uint32_t> palette;  // ARGB entries for colour type 3 (alpha goes to tRNS)
};
std::vector<uint8_t> EncodePng(const PngSpec& spec);

// A relative path taken in the folder of the test program (in the build folder), wherever the
// program was started from; other paths as given.
std::string BesideTheProgram(const std::string& path);
// Writes a bitmap as an RGBA PNG (a relative path beside the test program); false on failure.
bool SavePng(CPvlBmp& bmp, const std::string& path);

}  // namespace guitest
