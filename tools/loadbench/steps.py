#!/usr/bin/env python3
"""The median time of each step of the plug-in's main and effClose, from loadbench's output with
the plug-in's step trace on (its ini file: [TRACE] enable=3 and steps=1). Reads standard input or
the files named; prints the steps in the order they first came, with their medians in ms."""
import statistics
import sys
import fileinput

steps = {}
for line in fileinput.input():
    parts = line.strip().split()
    if len(parts) == 3 and parts[0] == "step":
        try:
            steps.setdefault(parts[1], []).append(float(parts[2]))
        except ValueError:
            pass
    elif line.startswith(("median of", "of the plug-in", "model root,", "plug-in /")):
        print(line.rstrip())
total = 0.0
for name, times in steps.items():
    median = statistics.median(times)
    total += median
    print("%-24s %8.2f ms  (%d rounds, %.2f-%.2f)" % (name, median, len(times), min(times), max(times)))
print("%-24s %8.2f ms" % ("sum of medians", total))
