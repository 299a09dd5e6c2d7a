/*
 * Turns cutoff, resonance and type into the coefficients of one second-order transfer function,
 * then evaluates its magnitude column by column. The denominator is common to all types and the
 * numerator selects the type. A column's flags depend on the columns to its left, so the loop must
 * run in order.
 */
#include "gui/graphs/FilterResponse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pvlgraph {

std::vector<FilterColumn> FilterResponse(int32_t type, int32_t cutoff, int32_t resonance, int32_t width,
                                         int32_t height) {
  std::vector<FilterColumn> cols;
  // The frequency step divides by width - 1, so a width of 1 can't be plotted.
  if (width < 2 || height < 1) return cols;
  const double pi = std::numbers::pi;
  const double a = std::clamp(cutoff, 0, 99) * 0.010101010101;
  const double b = resonance * 0.010101010101;
  // From cutoff 95 up the product exceeds 1 and is capped, so those settings share one curve.
  const double k = std::min(1.0, std::pow(2.0, 10.0 * (a - 0.3)) * 0.010901041666666667);
  const double d = std::min(1.0, std::sin(k * pi / 2.0) / 0.92);
  const double e = 1.0 - 0.9668 * b;
  const double g = 0.42 * std::pow(1.0 - d * e * e, 2.0) + 0.5;
  const double F = 2.0 * d * g;
  const double Q = 2.0 * g * e * e;
  const double a1 = F * F + F * Q - 2.0, a2 = 1.0 - F * Q;
  double b0 = 0, b1 = 0, b2 = 0;
  switch (type) {
    case 0:
      b0 = F * F;
      break;
    case 1:
      b0 = 1;
      b1 = -2;
      b2 = 1;
      break;
    case 2:
      b0 = F;
      b1 = -F;
      break;
    case 3:
      b0 = 1;
      b1 = F * F - 2;
      b2 = 1;
      break;
    // The numerator stays zero, which makes every column a gap.
    default:
      break;
  }
  cols.resize(static_cast<size_t>(width));
  bool seenVisible = false;
  bool afterGap = false;
  double px = 0, py = 0;
  for (int32_t i = 0; i < width; ++i) {
    FilterColumn& c = cols[static_cast<size_t>(i)];
    const double f = std::pow(1000.0, static_cast<double>(i) / (width - 1)) * 0.0005;
    const double w = 2.0 * pi * f;
    const double nr = b0 + b1 * std::cos(w) + b2 * std::cos(2 * w), ni = b1 * std::sin(w) + b2 * std::sin(2 * w);
    const double dr = 1.0 + a1 * std::cos(w) + a2 * std::cos(2 * w), di = a1 * std::sin(w) + a2 * std::sin(2 * w);
    const double m = (nr * nr + ni * ni) / (dr * dr + di * di);
    c.v = 10.0 * std::log(m);
    // At width 62 the ends land near x 1.8 and 61.8.
    c.x = width > 50 ? (std::log10(width * f) + 1.6) * 20.0 : (std::log10(width * f) + 2.05) * 12.0;
    c.y = 0.6 * height - 0.005 * height * c.v;
    c.gap = !(c.v >= -90.0);  // NaN (a silent type) is a gap too
    if (c.gap) {
      // Only a gap after something visible counts here; seenVisible covers the leading ones.
      afterGap = seenVisible;
      px = c.x;
      py = c.y;
      continue;
    }
    if (!seenVisible || afterGap) {
      // The first visible column, and the first after a gap, join nothing.
      px = c.x;
      py = c.y;
    }
    c.prevX = px;
    c.prevY = py;
    // The first visible column is never drawn; one after a later gap can be, with its previous
    // point equal to itself.
    c.drawn = seenVisible && c.y > 2 && c.y < height + 1 && c.x > 2 && c.x < width - 1;
    seenVisible = true;
    afterGap = false;
    px = c.x;
    py = c.y;
  }
  return cols;
}

}  // namespace pvlgraph
