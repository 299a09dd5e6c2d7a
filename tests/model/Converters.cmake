# Value formats, string converters and their pool, the expression evaluator, the name lists and
# the expansion bank registry. Run natively and under Wine: float behaviour must match.
teska_add_gtest(test_model
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MathExpTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StringConverterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NameListConverterTest.cpp
  LIBS teska_model)

teska_add_fuzzer(fuzz_value_format
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ValueFormatFuzz.cpp
  LIBS teska_model)
