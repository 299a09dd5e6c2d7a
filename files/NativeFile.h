#pragma once
// The steps behind FileIO: the native header, the body layouts of the fourteen native kinds,
// the compressed blocks of the project kind and the plug-in preset wrapper. Used by FileIO.cpp
// and by the tests; callers outside files/ use FileIO.h.
//
// Thread contract: any thread; the steps keep no state between calls.
#include <cstdint>
#include <istream>
#include <ostream>

#include "files/FileIO.h"

namespace N58237::FileIO {

// One row of the native kind table. A file is told by its header, never by its name: the file
// extensions are the file dialogs' own.
struct NativeKind {
  int type;
  char fourcc[5];
  int version;      // written
  int32_t minSize;  // the size field accepted at least; -1: no minimum
};

// The row of a native kind 1..14, or null.
const NativeKind* FindNativeKind(int type);

// The native kind written for a request type: itself for 1..14, the inner kind for 15..18
// (FT_PROJECT, FT_PROG, FT_COMBI, FT_SEQ); 0 otherwise.
int InnerNativeKind(int type);

constexpr size_t kNativeHeaderSize = 32;
constexpr size_t kNativeTrailerSize = 4;
constexpr size_t kVstBankHeaderSize = 160;
constexpr size_t kVstProgHeaderSize = 60;
constexpr size_t kAllDataV1ExtraPatterns = 52576;  // 124 patterns a version-1 "tra " file carries

uint32_t ByteSwap32(uint32_t v);

// Reads and checks the 32-byte header: "YTSK" magic, a known FourCC, the size field at least
// the kind's minimum. False (nothing decided) otherwise. Never throws.
bool ReadNativeHeader(std::istream& in, int* kind, int* version, uint8_t* product);

// Reads the body of `request.type` (its image, index, selection and knob bytes) and marks the
// flags. False on a short body, a bad index or selection, or a block that does not restore to
// its length; the image is written only once the whole body has been read, so it is untouched
// then (the request's selection, knob bytes and the flags may have been written). Never throws
// but for memory exhaustion. With `end` at or above 0, the file must end there: the body ends
// where its trailer begins, and the trailer is read and must be zero; otherwise the trailer is
// not read (a file may end without it).
bool ReadNativeBody(std::istream& in, int version, FileIORequest& request, LoadChangeFlags& flags,
                    std::streamoff end = -1);

// Checks a save request of a native or wrapped kind without writing: the kind, the bank the
// image's selection names, the kit or pattern index, the project selection.
bool CheckNativeSave(const FileIORequest& request);

// Write the header and the body of the native kind of `request.type` (inner kind for 15..18).
// False when the request is refused; stream failures raise the stream's exception when its
// mask asks for it.
bool WriteNativeHeader(std::ostream& out, const FileIORequest& request);
bool WriteNativeBody(std::ostream& out, const FileIORequest& request);

// Recognises a plug-in preset wrapper and leaves the stream at the native file inside it.
bool SkipVstHeader(std::istream& in);
// Writes the 160-byte bank wrapper (15) or the 60-byte program wrapper (16..18).
bool WriteVstHeader(std::ostream& out, int option, const FileIORequest& request);

// Asks the bank-file reader whether the stream holds a bank file; sets the request's type and
// the product byte.
bool ProbeVqb(std::istream& in, uint8_t* product, FileIORequest& request);

}  // namespace N58237::FileIO
