#pragma once
// A decoded 32-bit ARGB picture: skins, glyph strips and the back buffers of the drawing contexts.
// Pixels are straight (not premultiplied) 0xAARRGGBB words, blue first in memory, rows top down.
// GUI thread only (plus the plug-in's start and teardown, which fill and empty the caches).
#include <cstddef>
#include <cstdint>

#include "gui/framework/GdiplusHeaders.h"

class CPvlBmp {
 public:
  CPvlBmp();
  CPvlBmp(const CPvlBmp&) = delete;
  CPvlBmp& operator=(const CPvlBmp&) = delete;
  // Releases the GDI handle and the platform bitmap.
  virtual ~CPvlBmp();

  // Replaces the contents with a transparent-black bitmap of the size; true when it exists.
  virtual bool Create(int32_t width, int32_t height);
  // Decodes a bitmap resource of the standard type (8, 24 or 32 bits per pixel).
  virtual bool LoadBmpResource(const char* name);
  virtual bool LoadBmpResourceById(int id);
  // Decodes the resource of type "PNG" with that name from the plug-in module (PvlGetModuleHandle).
  // The two trailing arguments are ignored.
  virtual bool LoadPngResource(const char* name, int reserved1 = 0, int reserved2 = 0);
  virtual bool LoadPngResourceById(int id);
  // Maps the resource of type "PNG" with that name and reads only its size: the pixels are decoded
  // at the first LockBits, so a picture that is never drawn costs nothing. False (and an empty
  // bitmap) when there is no such resource or its header is not a PNG header within the skin
  // limits. A body that fails to decode later leaves the size and no pixels: LockBits gives null.
  bool LoadPngResourceDeferred(const char* name);
  // Whether the pixels still wait for their decode.
  bool IsDecodePending() const { return m_pendingPng != nullptr; }
  // Decodes PNG bytes through libpng. Never reads past bytes + length; every libpng error or
  // malformed input answers false (libpng never aborts the process).
  virtual bool DecodePng(const uint8_t* bytes, size_t length);
  // Reads a whole PNG file and decodes it. Uses the caller's buffer when the file fits in it,
  // otherwise a buffer of its own. A missing file, a folder or a short read answers false.
  virtual bool LoadFile(const char* path, uint8_t* buffer = nullptr, uint32_t bufferSize = 0);
  // Empties the bitmap: GDI handle, platform bitmap, size, lock count and lock record.
  virtual void Release();

  // Counted lock of the pixels for reading and writing in place. The first call locks the
  // platform bitmap (decoding a deferred picture first); later calls only count. Null (and no
  // count) when the lock or the decode fails.
  uint8_t* LockBits();
  // Does nothing at a count of 0; the decrement to 0 unlocks. Answers the GDI+ status (0 = Ok).
  int UnlockBits();
  // Distance between rows of the current lock, in bytes (meaningful only while locked).
  int32_t GetStride() const;
  // Release, then Create: the old pixels are gone.
  bool Recreate(int32_t width, int32_t height);
  // Every pixel to transparent black, as Create leaves them; false when there are no pixels or
  // the lock fails.
  bool Clear();

  // Fills this whole bitmap from the area of source at (x, y) of this bitmap's size, every byte
  // multiplied by the colour's byte of that channel and shifted right by 8. Pixels of the area
  // that lie outside source become transparent black. Nothing when either lock fails.
  void Tint(uint32_t colour, CPvlBmp* source, int32_t x, int32_t y);

  // A 32-bit top-down DIB section of width x height holding the bitmap's area at (x, y), kept in
  // m_hWin32Bitmap until Win32ReleaseHandle. Raises CPvlError when a handle is already held or a
  // GDI step fails.
  HBITMAP Win32GetHandle(int32_t x, int32_t y, int32_t width, int32_t height);
  // Deletes the handle; problems go to the debug trace, never to the caller.
  void Win32ReleaseHandle();

  int32_t GetWidth() const { return m_width; }
  int32_t GetHeight() const { return m_height; }
  int32_t GetLockCount() const { return m_lockCount; }
  Gdiplus::Bitmap* GetGdiplusBitmap() const { return m_bitmap; }
  HBITMAP GetWin32Handle() const { return m_hWin32Bitmap; }

 private:
  bool LoadPngResourceImpl(const char* name);
  bool LoadBmpResourceImpl(const char* name);
  // The size a PNG's header gives, checked against the skin limits; false when the bytes do not
  // begin with a PNG signature and header.
  static bool ReadPngSize(const uint8_t* bytes, size_t length, int32_t* width, int32_t* height);
  bool DecodePending();

  int32_t m_width = 0;
  int32_t m_height = 0;
  int32_t m_lockCount = 0;
  Gdiplus::Bitmap* m_bitmap = nullptr;
  Gdiplus::BitmapData m_lockData = {};
  HBITMAP m_hWin32Bitmap = nullptr;
  // A deferred picture's bytes (a mapped resource of the module, valid while it is loaded).
  const uint8_t* m_pendingPng = nullptr;
  size_t m_pendingLength = 0;
};
