#pragma once
// The rules of the Combination and Multi Common and timbre/track parameter pages that need no
// control: the Common page's ParamID of each control type and its two drum-track zones (keys and
// velocities, each kept in order, each drawn by one bar), the scale box's ids, the timbre/track
// grid's layout pages and which of the Multi sub-pages re-read their controls when the sequencer
// starts or stops. Kind 0 is the Combination page, kind 4 the Multi page. Pure functions; any
// thread.
#include <optional>

#include "gui/pages/PageIds.h"
#include "gui/pages/ZoneRules.h"

namespace N58237 {

// ---- Common page --------------------------------------------------------------------------------

constexpr int kCommonControlTypeCount = 22;
// The ParamID of control type 0-21 of the Common page; -1 for another type or kind, and for the
// "MIDI In Ch." row (type 7) of the Combination page, which has none.
int CommonParamId(int kind, int type);
// The control type of a ParamID of the page; -1 when it is none.
int CommonControlTypeOf(int kind, int paramId);

enum CommonType {
  kCommonTopKey = 0,
  kCommonBottomKey = 1,
  kCommonTopVelocity = 2,
  kCommonBottomVelocity = 3,
  kCommonMidiInChannel = 7,
  kCommonTriggerMode = 9,
};

// The zone bars of the drum track: 0 the keyboard zone, 1 the velocity zone.
constexpr int kCommonKeyBarId = page_ids::CombiMultiCommonPage::kKeyBar;
constexpr int kCommonVelocityBarId = page_ids::CombiMultiCommonPage::kVelocityBar;
// The bar that shows a ParamID and whether the id is its bottom; -1 when none does.
int CommonZoneBarOf(int kind, int paramId, bool* isBottom = nullptr);
// The ParamID a handle of bar `bar` edits: 0 the bottom, 1 the top; -1 for a fade handle.
int CommonZoneParamOfHandle(int kind, int bar, int handle);
// The ordered write of a zone end: a bottom no higher than its top, a top no lower than its
// bottom; none for any other id.
std::optional<int> ClampZoneValue(int kind, int paramId, int value, const std::function<int(int id)>& current);
// The bars follow the trigger mode: "Start Immediately" (0) greys both.
constexpr bool CommonZoneBarsEnabled(int triggerMode) { return triggerMode != 0; }

// ---- Timbre and track parameter pages -----------------------------------------------------------

// The scale box's ParamIDs: 0 scale type, 1 key, 2 random; -1 for another type or kind.
int ScaleParamId(int kind, int type);
// The layout page of grid sub-page 0-3; -1 otherwise.
int TrackParamLayoutPage(int kind, int subPage);
// Whether grid sub-page 0-3 re-reads its controls when the sequencer starts or stops: the Multi
// page's first, third and fourth.
bool TrackParamSubPageFollowsSequencer(int kind, int subPage);

}  // namespace N58237
