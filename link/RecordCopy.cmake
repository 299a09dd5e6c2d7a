# Record copies and conversions between pieces of stored records of the memory image.
teska_add_sources(teska_records
  RecordOps.cpp
  RecordCopy.cpp
)
target_link_libraries(teska_records PUBLIC teska_image)
