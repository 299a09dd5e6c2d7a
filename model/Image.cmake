# The memory image: the byte layout of the instrument's memory mirror, shared by files, sections and
# the link.
teska_add_sources(teska_image SynthMemoryImage.cpp)
target_link_libraries(teska_image PUBLIC teska_platform)
