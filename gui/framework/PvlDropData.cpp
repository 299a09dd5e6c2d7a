/*
 * Collects the items of one drag event and owns the image that goes with them. The prepared flag
 * changes together with the image pointer, so a second PrepareImage or Discard does nothing.
 */
#include "gui/framework/PvlDropData.h"

#include <cstdio>

#include "gui/framework/PvlOffscreenContext.h"

PvlDropData::~PvlDropData() { Discard(); }

void PvlDropData::PrepareImage(int width, int height) {
  if (prepared) return;
  items.clear();
  continuing = 0;
  image = new CPvlOffscreenContext(width, height);
  prepared = true;
}

void PvlDropData::Discard() {
  if (!prepared) return;
  items.clear();
  delete image;
  image = nullptr;
  prepared = false;
}

void PvlDropData::AddData(int32_t format, const void* data, int32_t size, int32_t index) {
  PvlDropItem item;
  item.format = format;
  item.data = data;
  // A null pointer forces the size to 0, so no reader of size bytes follows it.
  item.size = data != nullptr ? size : 0;
  item.index = index == -1 ? int32_t(items.size()) : index;
  items.push_back(item);
}

void PvlDropData::AddFile(const char* path, int32_t index) {
  PvlDropItem item;
  item.format = PvlDropItem::kFormatFile;
  std::snprintf(item.path, sizeof item.path, "%s", path != nullptr ? path : "");
  item.index = index == -1 ? int32_t(items.size()) : index;
  items.push_back(item);
}
