#pragma once
// The layout checks: every rule a page of the layout tables must keep, applied to one page row
// against a model root and the skin and font manifests. Each fault is one message naming the
// row's definition (file:line), the page and the rule. Used by the layout validator's tests and,
// through `ctest -R LayoutValidator`, by whoever edits data/layouts.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gui/frame/LayoutRecord.h"

namespace N58237 {

class IRemoteSynth;

struct LayoutManifest {
  std::map<std::string, std::pair<int, int>> pictures;  // name -> one frame's size (0, 0 unknown)
  std::set<std::string> fonts;
  std::set<int> valueBarWidths;             // the widths the control factory makes value bars of
  std::set<std::pair<int, int>> editSizes;  // the sizes it makes edit fields of
  // The pictures the factory makes its controls of: value bars by requested width (their back
  // picture), drop-down lists and selectors by type, and the edit fields that take their
  // picture's width instead of the one asked for.
  std::map<int, std::string> valueBarBacks, dropdownSkins, selectorSkins;
  std::map<std::pair<int, int>, std::string> editFromPicture;
};

// The rectangle the control of a row takes on its page, as the factory makes it: the row's own
// place and size where the factory follows it, else the size of the control's picture or the
// fixed size of the control. A "text" row's box; {0, 0, 0, 0} for a row that makes nothing.
struct LayoutRowRect {
  int x, y, w, h;
};
LayoutRowRect LayoutRowExtent(const LayoutRecord& row, const LayoutManifest& manifest);
// Reads data/assets/skins.txt, fonts.txt and data/controls/factory.ctl under the source folder;
// empty on a missing file.
LayoutManifest ReadLayoutManifest(const std::string& sourceDir);

// The faults of one page. `origin` holds the rows as the tables define them (for the messages'
// file:line) when `page` is a changed copy; null means the page's own rows. An info.pageId below 0
// marks a panel, whose texts may show a parameter's text.
std::vector<std::string> CheckLayoutPage(const LayoutRecord& page, const LayoutPageInfo& info, IRemoteSynth* synth,
                                         const LayoutManifest& manifest, const LayoutRecord* origin = nullptr);

}  // namespace N58237
