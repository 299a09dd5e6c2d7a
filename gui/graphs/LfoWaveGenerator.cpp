/*
 * Tabulates one cycle of a wave as signed bytes, bends samples through a lookup table and lays the
 * results out as screen polylines. The constructor does all the tabulating: WaveValue fills the
 * samples, then BuildShapeTable runs twice, first for a straight ramp and then for the requested
 * bend. BuildLfoCurves only reads the finished generator, taking each sample through GetSample and
 * then ApplyShape, and applies the phase shift when it places the points.
 */
#include "gui/graphs/LfoWaveGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace pvlgraph {

// The cast drops the fraction, so adding or subtracting 0.5 first turns 2.5 into 3 and -2.5 into
// -3. NaN fails both tests and gives 0.
int32_t RoundHalfAway(double v) {
  if (v > 0) return static_cast<int32_t>(v + 0.5);
  if (v < 0) return static_cast<int32_t>(v - 0.5);
  return 0;
}

namespace {

constexpr double kPi = std::numbers::pi;

// Breakpoint tables of the three continuous random waves.
constexpr uint8_t kRandom4X[] = {0, 10, 20, 30, 40, 50, 60};
// Each x list climbs from 0 to 60 and has as many entries as its y list. WaveValue passes the
// entry count minus one, so a longer table needs a new count there too.
constexpr int8_t kRandom4Y[] = {13, -11, -1, -5, 6, 8, -2};
constexpr uint8_t kRandom5X[] = {0, 5, 10, 25, 33, 37, 43, 50, 54, 60};
constexpr int8_t kRandom5Y[] = {7, 15, -14, 9, 6, -12, 4, -3, 15, -8};
constexpr uint8_t kRandom6X[] = {0, 5, 17, 20, 29, 50, 57, 60};
constexpr int8_t kRandom6Y[] = {15, -15, 15, -15, 15, -15, 15, -15};

// The limits are sixtieths of m, rounded down: with m = 140, b(5) is 11 and b(17) is 39, so sample
// 11 is the first to give -3. The closing -5 is reached only by the extra last sample, i = m.
int32_t Random2Value(int32_t i, int32_t m) {
  auto b = [m](int32_t k) { return m * k / 60; };
  if (i < b(5)) return 7;
  if (i < b(17)) return -3;
  if (i < b(20)) return 15;
  if (i < b(29)) return 6;
  if (i < b(36)) return 10;
  if (i < b(40)) return -10;
  if (i < b(50)) return 10;
  if (i < b(57)) return 3;
  if (i < m) return 15;
  return -5;
}

bool Random3High(int32_t i, int32_t m) {
  auto b = [m](int32_t k) { return m * k / 60; };
  return (i < b(5)) || (i >= b(17) && i < b(20)) || (i >= b(29) && i < b(50)) || (i >= b(57) && i < m);
}

}  // namespace

// Picks the first segment whose right end lies beyond i; past the last breakpoint, k stays at
// count and the last segment is used. With a = 60, c = 140 and the first table, i = 30 falls
// between x 23 and 46, where y runs from -22 to -2, and gives -16.
int32_t LfoWaveGenerator::Breakpoints(int32_t i, int32_t a, int32_t c, int32_t count, const uint8_t* xs,
                                      const int8_t* ys) {
  int32_t k = count;
  for (int32_t j = 1; j <= count; ++j) {
    if (i < c * xs[j] / 60) {
      k = j;
      break;
    }
  }
  const int32_t x0 = c * xs[k - 1] / 60, y0 = a * ys[k - 1] / 30;
  const int32_t x1 = c * xs[k] / 60, y1 = a * ys[k] / 30;
  // With a small c, neighbouring breakpoints can round to the same x, and the division below would
  // then be by zero.
  if (x1 == x0) return y0;
  return y0 + (y1 - y0) * (i - x0) / (x1 - x0);
}

int32_t LfoWaveGenerator::WaveValue(int32_t w, int32_t i, int32_t a, int32_t n) {
  const int32_t half = a >> 1;
  const int32_t m = n - 1;
  switch (w) {
    case 0:
      // The height of this triangle comes from n and not from a: with n = 140 it peaks at 35 and
      // bottoms out at -35.
      if (i < n / 4) return i;
      if (i < 3 * n / 4) return n / 2 - i;
      return i - n;
    case 1:
      return (n - i) * a / n - a / 2;
    case 2:
      return i < n / 2 ? a / 2 : a / -2;
    case 3:
      return RoundHalfAway(std::sin(2 * kPi * i / n) * half);
    case 4: {
      // The squared sine never goes negative, so the wave swells from 0 to half at two thirds of
      // the cycle and returns towards 0.
      const double s = std::sin(kPi * (1 - std::cos(kPi * i / n * 0.5)));
      return RoundHalfAway(s * s * half);
    }
    case 5: {
      const int32_t e = n >> 1;
      const int32_t d = i < e ? i : i - n;
      if (e == 0) return 0;
      // Two circular arcs run from -a/2 at the ends to a peak in the middle. For odd n the middle
      // sample has d one larger than e in size, which would make the root negative without the
      // max: n = 5 gives 4 - 9.
      return RoundHalfAway((e * 0.5 - std::sqrt(std::max(0.0, double(e) * e - double(d) * d))) * a / e);
    }
    case 6:
      return RoundHalfAway((n * 0.5 - std::sqrt(std::max(0.0, double(n) * n - double(i - n) * (i - n)))) * a / n);
    case 7:
      // Using i + 1 makes the last sample exactly the top of the arc, so this wave is case 6 read
      // backwards.
      return RoundHalfAway((n * 0.5 - std::sqrt(std::max(0.0, double(n) * n - double(i + 1) * (i + 1)))) * a / n);
    case 8:
      if (i < (n >> 2)) return -half;
      if (i < (n >> 1)) return 0;
      if (i < ((3 * n) >> 2)) return half;
      return 0;
    case 9:
      if (i < n / 6) return -half;
      if (i < n / 3) return a / -6;
      if (i < (n >> 1)) return a / 6;
      if (i < 2 * n / 3) return half;
      if (i < 5 * n / 6) return a / 6;
      return a / -6;
    case 10:
      if (i < (n >> 2)) return half;
      if (i < (n >> 1)) return a / 6;
      if (i < ((3 * n) >> 2)) return a / -6;
      return -half;
    case 11:
      if (i < n / 6) return half;
      if (i < n / 3) return 3 * a / 10;
      if (i < (n >> 1)) return a / 10;
      if (i < 2 * n / 3) return a / -10;
      if (i < 5 * n / 6) return -3 * a / 10;
      return -half;
    case 12: {
      int32_t v;
      if (i < m / 6)
        v = 7;
      else if (i < m / 3)
        v = 15;
      else if (i < (m >> 1))
        v = -3;
      else if (i < 2 * m / 3)
        v = -10;
      else if (i < 5 * m / 6)
        v = 12;
      else if (i < m)
        v = -15;
      else
        v = 4;
      return a * v / 30;
    }
    case 13:
      return a * Random2Value(i, m) / 30;
    case 14:
      return Random3High(i, m) ? half : -half;
    case 15:
      // The last sample is written directly and repeats the final y of the table (-2 here, -8 and
      // -15 below), so the two must be changed together.
      return i == n - 1 ? a * -2 / 30 : Breakpoints(i, a, m, 6, kRandom4X, kRandom4Y);
    case 16:
      return i == n - 1 ? a * -8 / 30 : Breakpoints(i, a, m, 9, kRandom5X, kRandom5Y);
    case 17:
      return i == n - 1 ? a * -15 / 30 : Breakpoints(i, a, m, 7, kRandom6X, kRandom6Y);
    case 18:
      return i < n / 2 ? a / 2 : 0;
    case 19:
      // Unlike case 0, this triangle scales with a and starts at its lowest point.
      return i < n / 2 ? 2 * a * (i - n / 4) / n : 2 * a * (3 * n / 4 - i) / n;
    default:
      return 0;
  }
}

// Limiting the amplitude to 254 keeps half of it within a signed byte, and a length of at least 1
// keeps the divisions by n valid. The extra sample goes to every waveform above 11, the flat one
// included.
LfoWaveGenerator::LfoWaveGenerator(int32_t waveform, int32_t amplitude, int32_t length, int32_t shape) {
  if (waveform < 0 || waveform > 19) waveform = kFlat;
  amplitude = std::clamp(amplitude, 0, 254);
  length = std::clamp(length, 1, 4096);
  const int32_t n = waveform > 11 ? length + 1 : length;
  samples_.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    int32_t v = WaveValue(waveform, i, amplitude, n);
    // Wave 0 grows with the length and can reach 1024 at length 4096, so samples are held to
    // -127..127 before the narrowing cast.
    if (v > 127) v = 127;
    if (v < -126) v = -127;
    samples_[static_cast<size_t>(i)] = static_cast<int8_t>(v);
  }
  table_.assign(static_cast<size_t>(amplitude + 1), 0);
  // The ramp must come first: for a table of one or two entries the bend returns early and leaves
  // the ramp in place.
  BuildShapeTable(0, 0);
  BuildShapeTable(1, shape);
}

int32_t LfoWaveGenerator::GetSample(int32_t position) const {
  const int32_t n = Length();
  if (n == 0) return 0;
  int32_t p = position % n;
  if (p < 0) p += n;
  return samples_[static_cast<size_t>(p)];
}

int32_t LfoWaveGenerator::ApplyShape(int32_t sample) const {
  const int32_t s = TableSize();
  if (s == 0) return 0;
  // The middle of the table stands for sample 0: with amplitude 100 there are 101 entries, and
  // sample 0 reads entry 50.
  return table_[static_cast<size_t>(std::clamp(sample + s / 2, 0, s - 1))];
}

void LfoWaveGenerator::BuildShapeTable(int32_t mode, int32_t shape) {
  const int32_t s = TableSize();
  if (s == 0) return;
  const int32_t m = s - 1, h = m / 2;
  shape = std::clamp(shape, -99, 99);
  if (mode == 0 || (mode == 1 && shape == 0)) {
    for (int32_t i = 0; i < s; ++i) table_[static_cast<size_t>(i)] = static_cast<int8_t>(i - h);
    return;
  }
  if (mode != 1 || m == 0 || h == 0) return;
  const double r = std::abs(shape);
  for (int32_t i = 0; i < s; ++i) {
    const double di = i;
    // The parabola keeps both ends of the ramp nearly fixed and lifts the middle. With 101 entries
    // and shape 99, entry 50 goes from 0 to 25, while entry 100 stays at 50. Since r is at most
    // 99, the divisor never drops below 99.
    const double v = (198.0 * di - r * (di / h + di * di) / m) / (198.0 - r) - h;
    const int32_t e = std::clamp(RoundHalfAway(v), -128, 127);
    if (shape > 0) {
      table_[static_cast<size_t>(i)] = static_cast<int8_t>(e);
    } else {
      // A negative shape is the positive curve turned about the centre, with index and sign both
      // reversed, so entry 50 becomes -25 in the same example.
      table_[static_cast<size_t>(s - 1 - i)] = static_cast<int8_t>(std::clamp(-e, -128, 127));
    }
  }
}

LfoCurves BuildLfoCurves(const LfoWaveGenerator& gen, int32_t waveform, int32_t startPhase, int32_t left, int32_t top,
                         int32_t bottom) {
  constexpr int32_t n = LfoCurves::kPoints;
  LfoCurves c;
  c.plain.resize(n);
  c.shaped.resize(n);
  for (int32_t k = 0; k < n; ++k) {
    c.plain[k] = static_cast<int8_t>(gen.GetSample(k));
    c.shaped[k] = static_cast<int8_t>(gen.ApplyShape(c.plain[k]));
  }
  const bool periodic = waveform >= 0 && waveform < 12;
  // Only waves 0 to 11 are shifted by the phase. A start phase of 18 gives 35 points, a quarter of
  // the 140.
  const int32_t p = periodic ? LfoPhaseOffset(startPhase) : 0;
  const int32_t x0 = left + 1, mid = (bottom - top) / 2;
  // The second modulo brings negative indexes back into range, as the right trace needs: at t = 0
  // it reads point 130.
  auto wrap = [](int32_t j) { return ((j % n) + n) % n; };
  c.plainLine.resize(n);
  c.modifiedLine.resize(n);
  for (int32_t j = 0; j < n; ++j) {
    // Screen y grows downwards, so positive samples are subtracted from the middle line.
    c.plainLine[j] = {x0 + j, top + mid - c.plain[j]};
    c.modifiedLine[j] = {x0 + j, top + mid - c.shaped[wrap(j + p)]};
  }
  c.twoTraces = startPhase == 37 && periodic;
  if (c.twoTraces) {
    c.traceRight.resize(n);
    c.traceLeft.resize(n);
    for (int32_t t = 0; t < n; ++t) {
      c.traceRight[t] = {x0 + t, top + mid - c.shaped[wrap(t - 10)]};
      c.traceLeft[t] = {x0 + t, top + mid - c.shaped[wrap(t + 10)]};
    }
  }
  return c;
}

}  // namespace pvlgraph
