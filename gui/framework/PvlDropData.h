#pragma once
// What a drag carries, as the drop target hands it to drag listeners: the dropped files (format
// 15) or the bytes of every format the source offers in global memory. Built afresh for every
// drag event; data pointers are valid only during the listener call. GUI thread only.
#include <cstdint>
#include <vector>

class CPvlOffscreenContext;

struct PvlDropItem {
  static constexpr int kPathSize = 260;
  static constexpr int32_t kFormatFile = 15;  // CF_HDROP

  int32_t format = 0;
  const void* data = nullptr;  // null for a file, or for a format not offered in global memory
  int32_t size = 0;
  int32_t index = 0;  // a file's number within the drop; a data item's lindex or its position
  char path[kPathSize] = {};
};

struct PvlDropData {
  PvlDropData() = default;
  PvlDropData(const PvlDropData&) = delete;
  PvlDropData& operator=(const PvlDropData&) = delete;
  ~PvlDropData();

  // Once per event: empties the items, clears continuing and makes the 32 x 32 image.
  void PrepareImage(int width, int height);
  // Empties the items and deletes the image.
  void Discard();
  // An index of -1 becomes the current item count.
  void AddData(int32_t format, const void* data, int32_t size, int32_t index);
  // A file item: format 15, no data, the path (at most 259 characters kept).
  void AddFile(const char* path, int32_t index);

  CPvlOffscreenContext* image = nullptr;
  int32_t continuing = 0;  // 0 on drag enter, 1 on drag over and drop
  std::vector<PvlDropItem> items;
  bool prepared = false;
};
