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
};
// Reads data/assets/skins.txt, fonts.txt and data/controls/factory.ctl under the source folder;
// empty on a missing file.
LayoutManifest ReadLayoutManifest(const std::string& sourceDir);

// The faults of one page. `origin` holds the rows as the tables define them (for the messages'
// file:line) when `page` is a changed copy; null means the page's own rows.
std::vector<std::string> CheckLayoutPage(const LayoutRecord& page, const LayoutPageInfo& info, IRemoteSynth* synth,
                                         const LayoutManifest& manifest, const LayoutRecord* origin = nullptr);

}  // namespace N58237
