/*
 * Maps between control types, parameter ids and zone bars for section kinds 0 (Combination) and 4
 * (Multi); another kind gets -1, false or no value. One table per kind, indexed by control type,
 * is the source for the common controls: CommonParamId reads it forwards, CommonControlTypeOf
 * searches it backwards, and the zone functions build on these two. Nothing here holds changing
 * state, so ClampZoneValue is given the current values through a callback.
 */
#include "gui/pages/CombiMultiCommonRules.h"

#include <array>

namespace N58237 {

namespace {

using CommonIds = std::array<int, kCommonControlTypeCount>;

// The place in a table is the control type, so both lists must keep the order of the kCommon
// constants. Type 7, the drum MIDI input channel, exists only for Multi and is -1 for Combination.
const CommonIds* CommonIdsOf(int kind) {
  namespace c = ids::CombiPlay;
  namespace m = ids::Multi;
  static const CommonIds combi{c::kDrumTopKey,         c::kDrumBottomKey,   c::kDrumTopVelocity, c::kDrumBottomVelocity,
                               c::kDrumBank,           c::kDrumPattern,     c::kDrumShift,       -1,
                               c::kDrumMidiOutChannel, c::kDrumTriggerMode, c::kDrumSync,        c::kDrumLatch,
                               c::kSw1State,           c::kSw1Function,     c::kSw1Mode,         c::kSw2State,
                               c::kSw2Function,        c::kSw2Mode,         c::kKnob5Function,   c::kKnob6Function,
                               c::kKnob7Function,      c::kKnob8Function};
  static const CommonIds multi{m::kDrumTopKey,         m::kDrumBottomKey,   m::kDrumTopVelocity, m::kDrumBottomVelocity,
                               m::kDrumBank,           m::kDrumPattern,     m::kDrumShift,       m::kDrumMidiInChannel,
                               m::kDrumMidiOutChannel, m::kDrumTriggerMode, m::kDrumSync,        m::kDrumLatch,
                               m::kSw1State,           m::kSw1Function,     m::kSw1Mode,         m::kSw2State,
                               m::kSw2Function,        m::kSw2Mode,         m::kKnob5Function,   m::kKnob6Function,
                               m::kKnob7Function,      m::kKnob8Function};
  if (kind == 0) return &combi;
  if (kind == 4) return &multi;
  return nullptr;
}

}  // namespace

int CommonParamId(int kind, int type) {
  const CommonIds* table = CommonIdsOf(kind);
  if (table == nullptr || type < 0 || type >= kCommonControlTypeCount) return -1;
  return (*table)[type];
}

int CommonControlTypeOf(int kind, int paramId) {
  // Without this test -1 would match the empty type 7 of Combination, or type 0 of an unknown
  // kind.
  if (paramId < 0) return -1;
  for (int type = 0; type < kCommonControlTypeCount; ++type)
    if (CommonParamId(kind, type) == paramId) return type;
  return -1;
}

int CommonZoneBarOf(int kind, int paramId, bool* isBottom) {
  const int type = CommonControlTypeOf(kind, paramId);
  // Relies on the four zone types being numbered in a row, key ends before velocity ends. isBottom
  // is left untouched when the answer is -1. The bottom velocity, for example, gives bar 1 with
  // isBottom true.
  if (type < kCommonTopKey || type > kCommonBottomVelocity) return -1;
  if (isBottom != nullptr) *isBottom = type == kCommonBottomKey || type == kCommonBottomVelocity;
  return type >= kCommonTopVelocity ? 1 : 0;
}

// The reverse of CommonZoneBarOf: bar 1 with handle 0 gives the bottom velocity id, which that
// function maps back to bar 1.
int CommonZoneParamOfHandle(int kind, int bar, int handle) {
  if (bar < 0 || bar > 1 || handle < 0 || handle > 1) return -1;
  const int bottom = bar == 0 ? kCommonBottomKey : kCommonBottomVelocity;
  const int top = bar == 0 ? kCommonTopKey : kCommonTopVelocity;
  return CommonParamId(kind, handle == 0 ? bottom : top);
}

std::optional<int> ClampZoneValue(int kind, int paramId, int value, const std::function<int(int id)>& current) {
  // For an unknown kind all four ids below would be -1, and a paramId of -1 could be taken for a
  // zone end.
  if (CommonIdsOf(kind) == nullptr) return std::nullopt;
  const ZoneEnds zones[2] = {{CommonParamId(kind, kCommonTopKey), CommonParamId(kind, kCommonBottomKey)},
                             {CommonParamId(kind, kCommonTopVelocity), CommonParamId(kind, kCommonBottomVelocity)}};
  return OrderZoneEnd(zones, 2, paramId, value, current);
}

// Both lists keep the order type, key, random, because the same index is used for either kind.
int ScaleParamId(int kind, int type) {
  static constexpr int kCombi[3] = {ids::CombiPlay::kScaleType, ids::CombiPlay::kScaleKey,
                                    ids::CombiPlay::kScaleRandom};
  static constexpr int kMulti[3] = {ids::Multi::kScaleType, ids::Multi::kScaleKey, ids::Multi::kScaleRandom};
  if (type < 0 || type > 2) return -1;
  if (kind == 0) return kCombi[type];
  if (kind == 4) return kMulti[type];
  return -1;
}

// Each kind has four consecutive numbers: sub-page 2 is 1087 for Combination and 1102 for Multi.
int TrackParamLayoutPage(int kind, int subPage) {
  if (subPage < 0 || subPage > 3) return -1;
  if (kind == 0) return 1085 + subPage;
  if (kind == 4) return 1100 + subPage;
  return -1;
}

// Sub-page 1 of Multi and every sub-page of Combination give false, as does a number outside 0-3.
bool TrackParamSubPageFollowsSequencer(int kind, int subPage) {
  return kind == 4 && (subPage == 0 || subPage == 2 || subPage == 3);
}

}  // namespace N58237
