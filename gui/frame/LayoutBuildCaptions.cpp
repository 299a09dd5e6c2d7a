#include "gui/frame/LayoutBuildCaptions.h"

#include <cstring>

namespace N58237 {

int CaptionedRowOf(const LayoutRecord& page, int index) {
  if (page.children == nullptr || index < 0 || index + 1 >= page.childCount) return -1;
  const LayoutRecord& caption = page.children[index];
  const LayoutRecord& next = page.children[index + 1];
  if (caption.kind == nullptr || std::strcmp(caption.kind, "text") != 0) return -1;
  if (caption.group != kLayoutGroupLabel || caption.paramId != -1 || next.paramId == -1) return -1;
  if (next.kind == nullptr || std::strcmp(next.kind, "text") == 0) return -1;
  const int end = caption.x + caption.width;
  if (next.y != caption.y || next.x < end || next.x - end > kLayoutCaptionGap) return -1;
  return index + 1;
}

}  // namespace N58237
