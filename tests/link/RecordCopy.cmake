# Tests of the record copies and conversions.
teska_add_gtest(test_link
  SOURCES
    RecordOpsTest.cpp
    RecordCopyTest.cpp
  LIBS teska_records
)
