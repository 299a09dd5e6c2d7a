# The planted-fault fuzzer: proves that the fuzz build stops at the first undefined-behaviour
# report (scripts/test runs it and expects the run to fail).
teska_add_fuzzer(fuzz_planted_fault PROBE SOURCES fuzz/PlantedFaultFuzzer.cpp)
