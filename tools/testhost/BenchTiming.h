#pragma once
// The benchmarks' clock and summary (loadbench, pagebench): milliseconds from the performance
// counter, and the median of a run's rounds.
#include <windows.h>

#include <algorithm>
#include <vector>

inline double BenchNowMs() {
  LARGE_INTEGER frequency, count;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  return double(count.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// The middle value (the upper of the two middle ones for an even count); 0 for none.
inline double BenchMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}
