# The memory image: the byte layout of the instrument's memory mirror, shared by files, sections and
# the link, with the staging of all-or-nothing changes to it, the flags of what they changed and
# typed views of its records.
teska_add_sources(teska_image SynthMemoryImage.cpp ImageStaging.cpp LoadChangeFlags.cpp ImageRecords.cpp)
target_link_libraries(teska_image PUBLIC teska_platform)
