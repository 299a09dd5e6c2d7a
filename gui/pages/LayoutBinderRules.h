#pragma once
// The binder rules of a layout graph row: the parameter ids the layout builder reads for the row's
// graph id (LayoutDatabase.h), arranged as the binders' lists and bound with the page's section
// kind. Pure values; any thread.
#include <array>

#include "gui/frame/LayoutDatabase.h"
#include "gui/pages/BinderRules.h"

namespace N58237 {

// Keys, intensities and the common value (-1 none).
KeyTrackRules KeyTrackRulesFromLayout(const KeyTrackBinderIds& ids, int sectionKind);
// List 1 the eight zones, lists 2-4 the seven splits each, singles 5 and 6 and the oscillator
// mode as single 7 (-1 none).
VeloZoneRules VeloZoneRulesFromLayout(const VelocityZoneBinderIds& ids, int sectionKind);
// The picture (program play) and the oscillator mode (program edit).
OscImageRules OscImageRulesFromLayout(int pictureId, int modeId);
ArpPatternRules ArpPatternRulesFromLayout(int paramId, int sectionKind);
// The sixteen ids, cut at a -1.
ArpAssignRules ArpAssignRulesFromLayout(const std::array<int, 16>& ids, int sectionKind);

}  // namespace N58237
