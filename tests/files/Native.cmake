# Tests of the memory image layout, the LZH codec, native and wrapped files and FileIO.
teska_add_gtest(test_files SOURCES LzhCodecTest.cpp LIBS teska_files teska_defaults)
teska_add_gtest(test_files SOURCES NativeFileTest.cpp LIBS teska_files)
teska_add_fuzzer(fuzz_lzh_decode SOURCES LzhDecodeFuzzer.cpp LIBS teska_files)
teska_add_fuzzer(fuzz_native_load SOURCES NativeLoadFuzzer.cpp LIBS teska_files)
