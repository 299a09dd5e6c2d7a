# The memory image: the byte layout of the instrument's memory mirror.
teska_add_sources(teska_image SynthMemoryImage.cpp)
target_link_libraries(teska_image PUBLIC teska_platform)
