# Bank files: export, import and the sibling model's conversion.
teska_add_gtest(test_files SOURCES VqbTest.cpp LIBS teska_files)
teska_add_gtest(test_files SOURCES T26ConvertTest.cpp LIBS teska_files)
teska_add_fuzzer(fuzz_vqb_import SOURCES VqbImportFuzzer.cpp LIBS teska_files)
