# Tests of the record copies and conversions.
teska_add_gtest(test_link_records
  SOURCES
    RecordOpsTest.cpp
    RecordCopyTest.cpp
  LIBS teska_records
)
