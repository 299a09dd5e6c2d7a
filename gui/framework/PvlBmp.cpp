/*
 * Holds one 32-bit picture in a GDI+ bitmap and fills it from PNG or BMP resources, PNG files, or
 * a tinted part of another picture. The loaders check the source bytes, then pass through Create,
 * which replaces whatever was held. Pixel access goes through the counted LockBits and UnlockBits
 * pair, and a deferred PNG is decoded by the first lock. Release returns the object to its empty
 * state, dropping the GDI+ bitmap, the pending PNG and the GDI copy made by Win32GetHandle.
 */
#include "gui/framework/PvlBmp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gui/framework/PvlError.h"
#include "platform/ModuleHandle.h"

namespace {

HMODULE PluginModule() { return static_cast<HMODULE>(PvlGetModuleHandle()); }

// Finds and maps a resource of the plug-in module; false when any step gives nothing.
bool MapResource(const char* name, const char* type, const uint8_t** data, size_t* size) {
  HMODULE module = PluginModule();
  HRSRC info = ::FindResourceA(module, name, type);
  if (info == nullptr) return false;
  HGLOBAL handle = ::LoadResource(module, info);
  if (handle == nullptr) return false;
  // Resource memory belongs to the loaded module and is not freed by the caller. That is why a
  // deferred PNG can keep just this pointer until it is decoded.
  const void* bytes = ::LockResource(handle);
  const DWORD length = ::SizeofResource(module, info);
  if (bytes == nullptr || length == 0) return false;
  *data = static_cast<const uint8_t*>(bytes);
  *size = length;
  return true;
}

// Size of a file found by a directory search; false when nothing matches or the match is a folder.
bool PvlGetFileSize(const char* path, uint64_t* size) {
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA(path, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  ::FindClose(search);
  if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  *size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  return true;
}

// Built byte by byte, so the header field needs no particular alignment.
uint32_t ReadLe32(const uint8_t* p) {
  return p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

CPvlBmp::CPvlBmp() = default;

CPvlBmp::~CPvlBmp() { Release(); }

// When it fails, the requested width and height stay set although there is no bitmap, so a size
// alone does not prove that pixels exist; LockBits returning null does.
bool CPvlBmp::Create(int32_t width, int32_t height) {
  Release();
  m_width = width;
  m_height = height;
  if (width <= 0 || height <= 0) return false;
  auto* bitmap = new Gdiplus::Bitmap(width, height, PixelFormat32bppARGB);
  if (bitmap == nullptr) return false;
  if (bitmap->GetLastStatus() != Gdiplus::Ok) {
    delete bitmap;
    return false;
  }
  m_bitmap = bitmap;
  // The platform does not promise cleared memory for a new bitmap.
  Clear();
  return true;
}

bool CPvlBmp::Clear() {
  uint8_t* bits = LockBits();
  if (bits == nullptr) return false;
  const int32_t stride = GetStride();
  for (int32_t row = 0; row < m_height; ++row) std::memset(bits + row * stride, 0, size_t(m_width) * 4);
  UnlockBits();
  return true;
}

// Ends an open lock whatever its count, so pointers obtained from LockBits are invalid afterwards.
void CPvlBmp::Release() {
  if (m_hWin32Bitmap != nullptr) Win32ReleaseHandle();
  if (m_bitmap != nullptr) {
    if (m_lockCount > 0) m_bitmap->UnlockBits(&m_lockData);
    delete m_bitmap;
    m_bitmap = nullptr;
  }
  m_width = 0;
  m_height = 0;
  m_lockCount = 0;
  m_lockData = Gdiplus::BitmapData{};
  m_pendingPng = nullptr;
  m_pendingLength = 0;
}

bool CPvlBmp::Recreate(int32_t width, int32_t height) {
  Release();
  return Create(width, height);
}

// Locks nest: the first call maps the whole bitmap, later ones return the same address and raise
// the count. Each successful call needs one UnlockBits; a null return leaves the count unchanged
// and needs none.
uint8_t* CPvlBmp::LockBits() {
  // Without a bitmap, a pending PNG is decoded now. DecodePng itself calls LockBits, which works
  // because Create has set m_bitmap by then.
  if (m_bitmap == nullptr && (m_pendingPng == nullptr || !DecodePending())) return nullptr;
  if (m_lockCount == 0) {
    Gdiplus::Rect all(0, 0, m_width, m_height);
    if (m_bitmap->LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB,
                           &m_lockData) != Gdiplus::Ok ||
        m_lockData.Scan0 == nullptr) {
      m_lockData = Gdiplus::BitmapData{};
      return nullptr;
    }
  }
  ++m_lockCount;
  return static_cast<uint8_t*>(m_lockData.Scan0);
}

int CPvlBmp::UnlockBits() {
  if (m_lockCount <= 0) return Gdiplus::Ok;
  if (--m_lockCount > 0) return Gdiplus::Ok;
  const Gdiplus::Status status = m_bitmap->UnlockBits(&m_lockData);
  // Resetting the lock data makes GetStride return 0 again, so the stride has to be read while the
  // lock is held.
  m_lockData = Gdiplus::BitmapData{};
  return status;
}

int32_t CPvlBmp::GetStride() const { return m_lockData.Stride; }

// Fills this whole bitmap from the source area whose top left is (x, y), multiplying each channel
// by the matching one of colour. Pixels that fall outside the source become transparent black.
void CPvlBmp::Tint(uint32_t colour, CPvlBmp* source, int32_t x, int32_t y) {
  if (source == nullptr) return;
  uint8_t* dst = LockBits();
  if (dst == nullptr) return;
  const int32_t dstStride = GetStride();
  uint8_t* src = source->LockBits();
  if (src == nullptr) {
    UnlockBits();
    return;
  }
  const int32_t srcStride = source->GetStride();
  // Ordered blue, green, red, alpha to match the bytes of a pixel in memory, with colour read as
  // 0xAARRGGBB.
  const uint32_t factor[4] = {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, colour >> 24};
  for (int32_t row = 0; row < m_height; ++row) {
    uint8_t* out = dst + row * dstStride;
    const int32_t sy = y + row;
    for (int32_t col = 0; col < m_width; ++col) {
      const int32_t sx = x + col;
      if (sy < 0 || sy >= source->m_height || sx < 0 || sx >= source->m_width) {
        std::memset(out + col * 4, 0, 4);
        continue;
      }
      const uint8_t* in = src + sy * srcStride + sx * 4;
      // The shift divides by 256: a channel of 200 with factor 128 gives 25600 >> 8 = 100, and 255
      // with factor 255 gives 254.
      for (int c = 0; c < 4; ++c) out[col * 4 + c] = static_cast<uint8_t>((in[c] * factor[c]) >> 8);
    }
  }
  source->UnlockBits();
  UnlockBits();
}

// Copies an area into a new GDI bitmap that this object owns. One handle can be held at a time, so
// Win32ReleaseHandle or Release must come before the next request. Later changes to the pixels do
// not reach the copy. Failures throw CPvlError.
HBITMAP CPvlBmp::Win32GetHandle(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (m_hWin32Bitmap != nullptr) throw CPvlError("m_hWin32Bitmap is already held.");
  if (width <= 0 || height <= 0) throw CPvlError("Invalid size.");
  HDC memory = ::CreateCompatibleDC(nullptr);
  if (memory == nullptr) throw CPvlError("Failed to call CreateCompatibleDC().");
  BITMAPINFO info = {};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so its rows run in the same order as the copy loop
  // below.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP handle = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (handle == nullptr || pixels == nullptr) {
    if (handle != nullptr) ::DeleteObject(handle);
    ::DeleteDC(memory);
    throw CPvlError("Failed to call CreateDIBSection().");
  }
  m_hWin32Bitmap = handle;
  auto* out = static_cast<uint8_t*>(pixels);
  std::memset(out, 0, size_t(width) * 4 * size_t(height));

  // Clip the requested area against the bitmap; a negative start moves the destination instead.
  int32_t dx = 0, dy = 0, sx = x, sy = y, w = width, h = height;
  // With x = -3 and width 10, dx becomes 3, w 7 and sx 0: source columns 0 to 6 land in columns 3
  // to 9, and the first three stay zero.
  if (sx < 0) {
    dx = -sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    dy = -sy;
    h += sy;
    sy = 0;
  }
  // An area wholly beyond the right or bottom edge makes w or h zero or negative; the copy is then
  // skipped and the handle holds only zeros.
  w = std::min(w, m_width - sx);
  h = std::min(h, m_height - sy);
  if (w > 0 && h > 0) {
    if (uint8_t* in = LockBits()) {
      const int32_t stride = GetStride();
      for (int32_t row = 0; row < h; ++row)
        std::memcpy(out + (size_t(dy + row) * width + dx) * 4, in + (sy + row) * stride + sx * 4, size_t(w) * 4);
      UnlockBits();
    }
  }
  ::DeleteDC(memory);
  return handle;
}

void CPvlBmp::Win32ReleaseHandle() {
  // The errors are caught and traced here, so none of them leaves Release or the destructor that
  // calls it.
  try {
    if (m_hWin32Bitmap == nullptr) throw CPvlError("m_hWin32Bitmap is invalid.");
    if (!::DeleteObject(m_hWin32Bitmap)) throw CPvlError("Failed to call DeleteObject().");
    m_hWin32Bitmap = nullptr;
  } catch (const CPvlError& error) {
    PvlTraceError("CPvlBmp::Win32ReleaseHandle()", error.Text());
  }
}

bool CPvlBmp::LoadPngResource(const char* name, int, int) { return LoadPngResourceImpl(name); }

bool CPvlBmp::LoadPngResourceById(int id) { return LoadPngResourceImpl(MAKEINTRESOURCEA(id)); }

// The name may be a numeric id packed into the pointer by MAKEINTRESOURCEA, so it may only be
// passed on to the resource calls, not read as text. Id 0 becomes null and is refused.
bool CPvlBmp::LoadPngResourceImpl(const char* name) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Release();
  if (name == nullptr) return false;
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (!MapResource(name, "PNG", &data, &size)) return false;
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return false;
  return DecodePng(data, size);
}

bool CPvlBmp::LoadPngResourceDeferred(const char* name) {
  Release();
  if (name == nullptr) return false;
  const uint8_t* data = nullptr;
  size_t size = 0;
  int32_t width = 0, height = 0;
  if (!MapResource(name, "PNG", &data, &size) || !ReadPngSize(data, size, &width, &height)) return false;
  m_width = width;
  m_height = height;
  // From here the size is known but m_bitmap is still null; the bytes stay in the module's
  // resource until LockBits needs them.
  m_pendingPng = data;
  m_pendingLength = size;
  return true;
}

bool CPvlBmp::DecodePending() {
  // Taken into locals first, because DecodePng begins with Release, which clears both the pending
  // fields and the size.
  const uint8_t* bytes = m_pendingPng;
  const size_t length = m_pendingLength;
  const int32_t width = m_width, height = m_height;
  m_pendingPng = nullptr;
  m_pendingLength = 0;
  // A failed decode is not repeated: the pending pointer is gone, so later locks return null at
  // once.
  if (DecodePng(bytes, length) && m_width == width && m_height == height) return true;
  // The controls laid out by the header's size keep it; there are no pixels to draw.
  Release();
  m_width = width;
  m_height = height;
  return false;
}

bool CPvlBmp::LoadBmpResource(const char* name) { return LoadBmpResourceImpl(name); }

bool CPvlBmp::LoadBmpResourceById(int id) {
  Release();
  return LoadBmpResourceImpl(MAKEINTRESOURCEA(id));
}

bool CPvlBmp::LoadBmpResourceImpl(const char* name) {
  Release();
  if (name == nullptr) return false;
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (!MapResource(name, MAKEINTRESOURCEA(2) /* RT_BITMAP */, &data, &size)) return false;
  // The fields read below reach up to byte 35, so a full 40-byte header must be there first.
  if (size < 40) return false;
  const uint32_t headerSize = ReadLe32(data);
  const int32_t width = static_cast<int32_t>(ReadLe32(data + 4));
  const int32_t height = static_cast<int32_t>(ReadLe32(data + 8));
  const uint16_t bits = ReadLe16(data + 14);
  const uint32_t used = ReadLe32(data + 32);
  if (headerSize < 40 || headerSize > size || width <= 0 || height <= 0 || width > 16384 || height > 16384)
    return false;
  const bool bottomUp = true;
  uint32_t paletteEntries = 0;
  // In an 8-bit picture a zero colour count stands for the full 256 entries.
  if (bits == 8) paletteEntries = used != 0 ? used : 256;
  if (paletteEntries > 256) return false;
  const size_t paletteOffset = headerSize;
  const size_t pixelOffset = paletteOffset + size_t(paletteEntries) * 4;
  // BMP rows are padded to a multiple of four bytes: 5 pixels of 24 bits give (120 + 31) / 32 = 4
  // words, so 16 bytes for 15 of data.
  const size_t rowBytes = ((size_t(width) * bits + 31) / 32) * 4;
  // Testing the offset first keeps the subtraction from wrapping below zero.
  if (pixelOffset > size || rowBytes * size_t(height) > size - pixelOffset) return false;
  if (!Create(width, height)) return false;
  uint8_t* out = LockBits();
  if (out == nullptr) return false;
  const int32_t stride = GetStride();
  const bool convert = used == 0 || bits == 8;
  for (int32_t row = 0; row < height && convert; ++row) {
    // The last stored row is the top one: with height 3, output row 0 reads stored row 2. Negative
    // heights were refused above.
    const uint8_t* in = data + pixelOffset + rowBytes * size_t(bottomUp ? height - 1 - row : row);
    uint8_t* px = out + row * stride;
    for (int32_t col = 0; col < width; ++col, px += 4) {
      if (bits == 8) {
        const uint8_t index = in[col];
        if (index < paletteEntries) {
          // Only the three colour bytes of a palette entry are copied; alpha is set to opaque
          // below. An index past the palette gives black.
          std::memcpy(px, data + paletteOffset + size_t(index) * 4, 3);
        } else {
          std::memset(px, 0, 3);
        }
        px[3] = 0xFF;
      } else if (bits == 24) {
        std::memcpy(px, in + col * 3, 3);
        px[3] = 0xFF;
      } else if (bits == 32) {
        std::memcpy(px, in + col * 4, 4);
      }
    }
  }
  UnlockBits();
  return true;
}

// Uses the caller's buffer when the file fits in it, otherwise a temporary one. Decoding writes
// into the bitmap's own memory, so neither buffer is needed after the return. A failure before
// DecodePng leaves the current picture in place.
bool CPvlBmp::LoadFile(const char* path, uint8_t* buffer, uint32_t bufferSize) {
  if (path == nullptr) return false;
  uint64_t size = 0;
  if (!PvlGetFileSize(path, &size)) return false;
  if ((size >> 32) != 0) return false;
  uint8_t* owned = nullptr;
  if (buffer == nullptr || size > bufferSize) {
    // An empty file still asks for one byte, since malloc(0) may return null; DecodePng then
    // refuses the zero length.
    owned = static_cast<uint8_t*>(std::malloc(size != 0 ? size_t(size) : 1));
    if (owned == nullptr) return false;
    buffer = owned;
  }
  bool ok = false;
  if (FILE* file = std::fopen(path, "rb")) {
    if (std::fread(buffer, 1, size_t(size), file) == size_t(size)) ok = DecodePng(buffer, size_t(size));
    std::fclose(file);
  }
  std::free(owned);
  return ok;
}
