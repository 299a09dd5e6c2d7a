/*
 * Repacks the ids read from a layout row into the rule values the graph binders work with, adding
 * the page's section kind where the rules take one. Nothing is checked here; ids pass through as
 * they come.
 */
#include "gui/pages/LayoutBinderRules.h"

namespace N58237 {

KeyTrackRules KeyTrackRulesFromLayout(const KeyTrackBinderIds& ids, int sectionKind) {
  return KeyTrackRules{ids.points, ids.slopes, ids.extra, sectionKind};
}

VeloZoneRules VeloZoneRulesFromLayout(const VelocityZoneBinderIds& ids, int sectionKind) {
  VeloZoneRules rules{};
  rules.sectionKind = sectionKind;
  rules.lists[0].assign(ids.zones.begin(), ids.zones.end());
  // Index 0 is taken by the zones, so split list n lands at n + 1.
  for (int n = 0; n < 3; ++n) rules.lists[n + 1].assign(ids.lists[n].begin(), ids.lists[n].end());
  rules.singles[0] = ids.singles[0];
  rules.singles[1] = ids.singles[1];
  rules.singles[2] = ids.last;
  return rules;
}

OscImageRules OscImageRulesFromLayout(int pictureId, int modeId) { return OscImageRules{pictureId, modeId}; }

ArpPatternRules ArpPatternRulesFromLayout(int paramId, int sectionKind) {
  return ArpPatternRules{paramId, sectionKind};
}

ArpAssignRules ArpAssignRulesFromLayout(const std::array<int, 16>& ids, int sectionKind) {
  // Make gets a pointer without a length; the array type is what guarantees sixteen ids.
  return ArpAssignRules::Make(ids.data(), sectionKind);
}

}  // namespace N58237
