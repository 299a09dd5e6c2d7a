#pragma once
// Receives drags from a window's drop target. GUI thread only. The token is the OLE data object
// of the drag; effect receives the drop effect the receiver offers.
#include <cstdint>

struct PvlDropData;

class CPvlDragListener {
 public:
  virtual ~CPvlDragListener() = default;

  virtual bool OnDragEnter(void*, PvlDropData*, int32_t, int32_t, int32_t, uint32_t*) { return false; }
  virtual bool OnDragOver(void*, PvlDropData*, int32_t, int32_t, int32_t, uint32_t*) { return false; }
  virtual bool OnDragLeave(void*) { return false; }
  virtual bool OnDrop(void*, PvlDropData*, int32_t, int32_t, int32_t, uint32_t*) { return false; }
  virtual bool OnScreenDragEnter(void*, PvlDropData*, int32_t, int32_t, int32_t, uint32_t*) { return false; }
  virtual bool OnScreenDragOver(void*, PvlDropData*, int32_t, int32_t, int32_t, uint32_t*) { return false; }
  virtual bool OnScreenDragLeave(void*) { return false; }
  virtual bool OnScreenDrop(void*, PvlDropData*, int32_t, int32_t, int32_t, uint32_t*) { return false; }
};
