/*
 * Builds bitmaps with known pixels, and turns pixel data into PNG bytes in memory or a PNG file on
 * disk. Colours travel as 0xAARRGGBB values; bitmap memory holds them as B, G, R, A bytes, while
 * PNG samples are written red first, so each path reorders them. Both PNG writers run the same
 * libpng sequence: create the structs, set the error jump, choose the output, write header, rows
 * and end, then destroy the structs.
 */
#include "tests/gui/GuiTestSupport.h"

#include <png.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace guitest {

std::unique_ptr<CPvlBmp> MakeBmp(int w, int h, uint32_t argb) {
  auto bmp = std::make_unique<CPvlBmp>();
  // Checked with EXPECT because ASSERT returns without a value, which a function returning a
  // pointer cannot do.
  EXPECT_TRUE(bmp->Create(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) SetPixel(*bmp, x, y, argb);
  return bmp;
}

uint32_t GetPixel(CPvlBmp& bmp, int x, int y) {
  uint8_t* bits = bmp.LockBits();
  // The marker is returned in place of a pixel, and with no lock taken there is nothing to unlock.
  if (bits == nullptr) return 0xDEADBEEF;
  // Rows are a stride apart, which may differ from width * 4. Bytes 44 33 22 11 at the pixel read
  // back as 0x11223344. Coordinates are not range-checked.
  const uint8_t* p = bits + y * bmp.GetStride() + x * 4;
  const uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
  bmp.UnlockBits();
  return v;
}

void SetPixel(CPvlBmp& bmp, int x, int y, uint32_t argb) {
  uint8_t* bits = bmp.LockBits();
  // A fatal assertion leaves this function only; the calling test runs on with the failure
  // recorded.
  ASSERT_NE(bits, nullptr);
  uint8_t* p = bits + y * bmp.GetStride() + x * 4;
  p[0] = argb & 0xFF;
  p[1] = (argb >> 8) & 0xFF;
  p[2] = (argb >> 16) & 0xFF;
  p[3] = argb >> 24;
  bmp.UnlockBits();
}

namespace {
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  // libpng hands over its output in pieces, so each one is appended to the vector registered as
  // the io pointer.
  out->insert(out->end(), data, data + length);
}
// Passed explicitly because libpng otherwise installs its own flush, which treats the io pointer
// as a FILE.
void NoFlush(png_structp) {}

void PutSample(std::vector<uint8_t>& row, int bitDepth, uint32_t value8) {
  if (bitDepth == 16) {
    // PNG stores 16-bit samples high byte first, so 0x80 becomes 80 DA: the real value, then a low
    // byte that differs from it.
    row.push_back(static_cast<uint8_t>(value8));
    row.push_back(static_cast<uint8_t>(value8 ^ 0x5A));  // low byte, dropped by the decoder
  } else {
    row.push_back(static_cast<uint8_t>(value8));
  }
}
}  // namespace

std::vector<uint8_t> EncodePng(const PngSpec& spec) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handler given, libpng reports errors by jumping back here; partial output is
  // dropped and an empty vector returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The palette chunks must be set before png_write_info emits them. An entry 0x80FF0000 becomes
  // red FF 00 00 in PLTE and 80 in tRNS.
  if (spec.colourType == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> palette;
    std::vector<png_byte> trns;
    for (uint32_t c : spec.palette) {
      palette.push_back(png_color{png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
      trns.push_back(png_byte(c >> 24));
    }
    png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_set_tRNS(png, info, trns.data(), int(trns.size()), nullptr);
  }
  png_write_info(png, info);
  for (int y = 0; y < spec.height; ++y) {
    std::vector<uint8_t> row;
    for (int x = 0; x < spec.width; ++x) {
      // Requires at least width * height entries in pixels; (1, 1) in a 2-wide image reads entry
      // 3.
      const uint32_t p = spec.pixels[size_t(y) * spec.width + x];
      switch (spec.colourType) {
        case PNG_COLOR_TYPE_PALETTE:
          row.push_back(static_cast<uint8_t>(p));
          break;
        case PNG_COLOR_TYPE_GRAY:
          PutSample(row, spec.bitDepth, (p >> 16) & 0xFF);
          break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
          PutSample(row, spec.bitDepth, (p >> 16) & 0xFF);
          PutSample(row, spec.bitDepth, p >> 24);
          break;
        default:
          PutSample(row, spec.bitDepth, (p >> 16) & 0xFF);
          PutSample(row, spec.bitDepth, (p >> 8) & 0xFF);
          PutSample(row, spec.bitDepth, p & 0xFF);
          if (spec.colourType == PNG_COLOR_TYPE_RGBA) PutSample(row, spec.bitDepth, p >> 24);
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string BesideTheProgram(const std::string& path) {
  const bool relative = !path.empty() && path[0] != '\\' && path[0] != '/' && path.find(':') == std::string::npos;
  if (!relative) return path;
  char module[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, module, MAX_PATH);
  // Zero means failure, and a result equal to the buffer size means a truncated name; either way
  // the path is returned unchanged.
  if (length == 0 || length >= MAX_PATH) return path;
  std::string folder(module, length);
  const size_t slash = folder.find_last_of("\\/");
  // The separator is kept, so C:\t\gui.exe and a.png give C:\t\a.png.
  return slash == std::string::npos ? path : folder.substr(0, slash + 1) + path;
}

bool SavePng(CPvlBmp& bmp, const std::string& path) {
  const int w = bmp.GetWidth(), h = bmp.GetHeight();
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = GetPixel(bmp, x, y);
      uint8_t* o = &rgba[(size_t(y) * w + x) * 4];
      o[0] = uint8_t(p >> 16), o[1] = uint8_t(p >> 8), o[2] = uint8_t(p), o[3] = uint8_t(p >> 24);
    }
  FILE* file = std::fopen(BesideTheProgram(path).c_str(), "wb");
  // fopen creates no folders, so a missing one ends here with false.
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, &rgba[size_t(y) * w * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return true;
}

}  // namespace guitest
