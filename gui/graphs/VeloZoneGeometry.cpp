/*
 * Turns velocity zones into pixel spans and then into a list of coloured lines for the caller to
 * draw. Configure sets the scale and creates the zones, SetZone fills them, ComputeSpans stacks
 * them and Plan reads the result, so ComputeSpans must run again after zone changes and before
 * Plan. Zone 0 also carries the mode and both markers for the whole graph.
 */
#include "gui/graphs/VeloZoneGeometry.h"

#include <algorithm>

namespace pvlgraph {

const uint32_t VeloZoneGeometry::kBlue[8] = {0xFF102080, 0xFF0060C0, 0xFF3080D0, 0xFF70B0E0,
                                             0xFF3080D0, 0xFF0060C0, 0xFF102080, 0xFF000000};
const uint32_t VeloZoneGeometry::kGrey[8] = {0xFF959FAA, 0xFFB5BBC0, 0xFFC8CED5, 0xFFD3DAE2,
                                             0xFFC8CED5, 0xFFB5BBC0, 0xFF959FAA, 0xFF808E9F};

bool VeloZoneGeometry::Configure(int32_t height, int32_t zoneAreaWidth, int32_t count, int32_t minimum,
                                 int32_t maximum) {
  // These checks come before any member changes, so a refused call keeps the old setup. Range() is
  // therefore at least 1 and can be used as a divisor.
  if (height <= 0 || maximum < minimum || count > 64) return false;
  minimum_ = minimum;
  maximum_ = maximum;
  zoneAreaWidth_ = zoneAreaWidth;
  bottom_ = height - 4;
  right_ = zoneAreaWidth - 6;
  // An area 170 wide with 16 zones gives (170 - 10) / 16 = 10 pixels per zone.
  step_ = count > 0 ? (zoneAreaWidth - 10) / count : 2;
  zones_.assign(static_cast<size_t>(std::max(count, 0)), VeloZone{});
  for (int32_t i = 0; i < Count(); ++i) {
    VeloZone& z = zones_[static_cast<size_t>(i)];
    z.index = i;
    z.value = 1;
    z.curve = i == Count() - 1 ? 2 : 0;
    z.x0 = kLeftMargin + i * step_;
  }
  if (!zones_.empty()) {
    zones_[0].upperMarker = 127;
    zones_[0].lowerMarker = 0;
  }
  return true;
}

int32_t VeloZoneGeometry::Y(int32_t v) const {
  const int32_t c = std::clamp(v, minimum_, maximum_);
  // For values 0..127 and bottom_ 96, 127 gives 96 - 88 = 8, 63 gives 96 - 44 = 52, and 0 gives 95
  // because the height is at least 1.
  return bottom_ - std::max(1, (2 * (c - minimum_ + 1) * (bottom_ - kTopMargin) + 1) / (2 * Range()));
}

// The zone keeps its own index, x0 and span; those fields of the input are ignored.
bool VeloZoneGeometry::SetZone(int32_t index, const VeloZone& in) {
  if (index < 0 || index >= Count()) return false;
  VeloZone& z = zones_[static_cast<size_t>(index)];
  z.on = in.on;
  z.value = in.value;
  z.slope = in.slope;
  z.curve = in.curve;
  z.mode = in.mode;
  z.upperMarker = in.upperMarker;
  z.lowerMarker = in.lowerMarker;
  return true;
}

bool VeloZoneGeometry::GetZone(VeloZone* out, int32_t index) const {
  if (!out || index < 0 || index >= Count()) return false;
  const VeloZone& z = zones_[static_cast<size_t>(index)];
  out->index = index;
  out->on = z.on;
  out->value = z.value;
  out->slope = z.slope;
  out->curve = z.curve;
  // Mode and markers come from zone 0 whichever zone is asked for, while x0, y0 and y1 of the
  // output are not written.
  out->mode = zones_[0].mode;
  out->upperMarker = zones_[0].upperMarker;
  out->lowerMarker = zones_[0].lowerMarker;
  return true;
}

bool VeloZoneGeometry::SingleZoneMode() const {
  return !zones_.empty() && (zones_[0].mode == 2 || zones_[0].mode == 3);
}

void VeloZoneGeometry::ComputeSpans() {
  if (zones_.empty()) return;
  int32_t prev = Y(zones_[0].upperMarker);
  const int32_t cap = Y(zones_[0].lowerMarker) + 1;
  const bool single = SingleZoneMode();
  for (VeloZone& z : zones_) {
    const int32_t v = single ? 1 : z.value;
    const int32_t y = std::min(Y(v) + 1, cap);
    // y grows downwards, so a zone must end at or below the previous one. With bottom_ 96 and
    // markers 127 and 0, the values 63, 100, 0 give 8..53, a collapsed zone at 96, then 53..96:
    // the collapsed zone leaves prev untouched.
    if (y >= prev) {
      z.y0 = prev;
      z.y1 = y;
      prev = y;
    } else {
      z.y0 = z.y1 = bottom_;
    }
  }
}

std::vector<GraphLine> VeloZoneGeometry::Plan(int32_t left, int32_t top, bool markersShown, bool stackLine) const {
  std::vector<GraphLine> lines;
  if (zones_.empty()) return lines;
  const VeloZone& z0 = zones_[0];
  const bool single = SingleZoneMode();
  if (markersShown) {
    const int32_t xa = left + kLeftMargin, xb = left + right_ - 1;
    if (z0.upperMarker != 127) {
      const int32_t y = Y(z0.upperMarker) + top - 1;
      lines.push_back({xa, y, xb, y, kMarkerColour, 1});
    }
    const int32_t lastY1 = zones_.back().y1;
    for (const VeloZone& z : zones_) {
      // Capping at the end of the last zone keeps the lines of collapsed zones from lying below
      // the stack.
      const int32_t y = top + std::min(lastY1, z.y1) - 1;
      lines.push_back({xa, y, xb, y, kMarkerColour, 1});
    }
    if (stackLine) {
      const int32_t x = left + kLeftMargin + zoneAreaWidth_;
      lines.push_back({x, Y(z0.upperMarker) + top - 1, x, Y(z0.lowerMarker) + top, kStackColour, 3});
    }
  }
  const int32_t range = Range();
  const int32_t h = bottom_ - 8;
  const int32_t shown = single ? 1 : Count();
  for (int32_t i = 0; i < shown; ++i) {
    const VeloZone& z = zones_[static_cast<size_t>(i)];
    const int32_t slope = single ? 0 : z.slope;
    const int32_t b = z.y1 - 9;
    // The slope in pixels: slope 32, range 128 and h 88 give t = 22.
    const int32_t t = (2 * h * slope + 1) / (2 * range);
    int32_t end[8], wedge[8];
    if (z.curve == 0 || z.curve == 1) {
      // Four offsets are mirrored to eight columns, largest at the outer edges. For that same
      // slope, curve 0 gives 22, 14, 7, 0 and curve 1 gives 12, 5, 1, 0.
      for (int32_t k = 0; k < 4; ++k) {
        int32_t q;
        if (z.curve == 0) {
          q = (h * slope * (6 - 2 * k) + 1) / (6 * range);
        } else {
          const int32_t kk = 3 - k;
          q = (2 * h * slope * kk * kk + 1) / (32 * range);
        }
        end[k] = end[7 - k] = b - q;
        wedge[k] = wedge[7 - k] = q - t + b + 1;
      }
    } else {
      for (int32_t j = 0; j < 8; ++j) {
        end[j] = b;
        wedge[j] = b - t + 1;
      }
    }
    const bool blue = z.on != 0 || (single && i == 0);
    for (int32_t j = 0; j < 8; ++j) {
      // The limit keeps a steep slope from ending the column above its own top.
      const int32_t e = std::max(end[j], z.y0 - 8);
      const int32_t x = left + z.x0 + j;
      lines.push_back({x, top + z.y0, x, top + e + 8, blue ? kBlue[j] : kGrey[j], 1});
    }
    if (single) continue;
    // The wedge lies in the column of the next zone that is on.
    int32_t n = -1;
    for (int32_t k = i + 1; k < Count(); ++k) {
      if (zones_[static_cast<size_t>(k)].on) {
        n = k;
        break;
      }
    }
    if (n < 0) continue;
    // Zones skipped on the way to n are off, so the wedge is blue only when zone i is on and n
    // directly follows it.
    const bool wedgeBlue = zones_[static_cast<size_t>(n - 1)].on != 0;
    for (int32_t j = 0; j < 8; ++j) {
      if (wedge[j] >= bottom_) continue;
      const int32_t w = std::max({wedge[j], z.y0 - 8, 1});
      const int32_t x = left + z.x0 + step_ * (n - i) + j;
      lines.push_back({x, top + w + 7, x, top + b + 8, wedgeBlue ? kBlue[j] : kGrey[j], 1});
    }
  }
  return lines;
}

}  // namespace pvlgraph
