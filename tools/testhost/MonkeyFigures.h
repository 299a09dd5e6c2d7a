#pragma once
// The monkey's resource count: the process's handles, GDI and USER objects, threads and private
// bytes at one moment, and the growth allowed between two counts of a run.
#include <windows.h>

// The process's resources at one moment.
struct Figures {
  DWORD handles = 0, gdi = 0, user = 0, threads = 0;
  SIZE_T privateBytes = 0;
};

// Counts them now (by walking where the system does not count, as under Wine).
Figures Count();
// Prints "[T s] figures WHEN: handles ..., private bytes ..."; T is Elapsed().
void PrintFigures(const char* when, const Figures& f);

// Growth allowed between the count after the tour and the count at the end. The tour has loaded
// every bitmap, font and page once; what may still move is the heap's own bookkeeping and
// Wine's per-window caches, a few objects and a few megabytes. A leak of one window, bitmap or
// page per cycle exceeds these within the script's 200 cycles.
struct Allowance {
  long handles = 32, gdi = 32, user = 32, threads = 0;
  long long privateBytes = 16LL << 20;
};

// Prints the growth of each figure ("LEAK" beside one beyond its allowance); true when none is.
bool Compare(const Figures& before, const Figures& after, const Allowance& allow);

// Seconds since the monkey started, for its output's time stamps.
double Elapsed();
