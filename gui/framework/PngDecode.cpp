// CPvlBmp::DecodePng: PNG bytes in memory to 32-bit BGRA rows through libpng.
//
// libpng reports errors by calling our error handler, which jumps back to the setjmp point of
// the decode; nothing on the path between holds an object with a destructor. The read callback
// never hands out more bytes than the input has: a read past the end is a libpng error.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdlib>

#include "gui/framework/PvlBmp.h"
#include "platform/Trace.h"

namespace {

// The limits of the skin set (generated with it): twice the widest, the tallest and the largest
// picture. A header that claims more is refused before any memory is asked for it, so a damaged
// resource or file cannot make the decoder allocate hundreds of megabytes.
#include "SkinLimits.inc"

struct PngInput {
  const uint8_t* data;
  size_t length;
  size_t cursor;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
  if (input == nullptr || count > input->length - input->cursor) png_error(png, "read past the end of the data");
  for (png_size_t i = 0; i < count; ++i) out[i] = input->data[input->cursor + i];
  input->cursor += count;
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  TracePrintf("CPvlBmp::DecodePng() - %s\n", message != nullptr ? message : "libpng error");
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool CPvlBmp::ReadPngSize(const uint8_t* bytes, size_t length, int32_t* width, int32_t* height) {
  // The signature, then the header chunk: its length (13), "IHDR", the width and the height.
  if (bytes == nullptr || length < 8 + 8 + 13 + 4 || png_sig_cmp(bytes, 0, 8) != 0) return false;
  auto be32 = [bytes](size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
  };
  if (be32(8) != 13 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return false;
  const uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > kSkinDecodeMaxWidth || h > kSkinDecodeMaxHeight || uint64_t(w) * h > kSkinDecodeMaxPixels)
    return false;
  *width = int32_t(w);
  *height = int32_t(h);
  return true;
}

bool CPvlBmp::DecodePng(const uint8_t* bytes, size_t length) {
  Release();
  if (bytes == nullptr || length < 8 || png_sig_cmp(bytes, 0, 8) != 0) return false;

  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngInput input{bytes, length, 0};
  // Changed after setjmp and read after a jump: volatile, so the jump sees their last values.
  png_bytep* volatile rows = nullptr;
  volatile bool locked = false;

  if (setjmp(png_jmpbuf(png)) != 0) {
    std::free(rows);
    if (locked) UnlockBits();
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }

  png_set_read_fn(png, &input, ReadFromMemory);
  png_set_user_limits(png, kSkinDecodeMaxWidth, kSkinDecodeMaxHeight);
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (uint64_t(width) * height > kSkinDecodeMaxPixels) png_error(png, "picture larger than any skin");
  const int bitDepth = png_get_bit_depth(png, info);
  const int colourType = png_get_color_type(png, info);
  m_width = static_cast<int32_t>(width);
  m_height = static_cast<int32_t>(height);

  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_expand(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_expand(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand(png);
  if (bitDepth > 8) png_set_strip_16(png);
  // Grey with alpha becomes RGB with alpha as well, so that every image ends as four bytes a pixel.
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if ((colourType & PNG_COLOR_MASK_ALPHA) == 0) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  // Interlaced images need every pass; the transformations above are applied to each.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row layout");

  if (!Create(static_cast<int32_t>(width), static_cast<int32_t>(height))) png_error(png, "out of memory");
  uint8_t* first = LockBits();
  if (first == nullptr) png_error(png, "cannot lock the bitmap");
  locked = true;
  const int32_t stride = GetStride();
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (rows == nullptr) png_error(png, "out of memory");
  for (png_uint_32 i = 0; i < height; ++i) rows[i] = first + size_t(i) * stride;
  png_read_image(png, rows);
  png_read_end(png, nullptr);

  std::free(rows);
  rows = nullptr;
  UnlockBits();
  locked = false;
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}
