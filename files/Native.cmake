# Native editor files, their plug-in-wrapped form, the FileIO entry points and the LZH codec.
teska_add_sources(teska_files Crc16.cpp LzhEncode.cpp LzhDecode.cpp NativeFile.cpp VstWrapper.cpp
                  FileIO.cpp)
target_link_libraries(teska_files PUBLIC teska_image teska_platform)
