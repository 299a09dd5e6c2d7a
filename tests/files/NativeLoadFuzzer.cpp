// Fuzzes FileIO::Load and FileIO::Probe with arbitrary files: native, project, wrapped and bank
// files all start here. A failed load must leave the image untouched.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "files/FileIO.h"
#include "model/SynthMemoryImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace N58237;
  static auto image = std::make_unique<SynthMemoryImage>();
  static auto pristine = std::make_unique<SynthMemoryImage>();
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  std::istringstream probe(bytes);
  int kind = 0;
  uint8_t product = 0;
  FileIO::Probe(probe, &kind, &product);

  // The first byte picks the index of the request (bank, kit or pattern).
  FileIORequest request;
  request.image = image.get();
  request.index = size ? int(data[0]) * 5 - 40 : 0;
  LoadChangeFlags flags;
  std::istringstream in(bytes);
  if (FileIO::Load(in, 0, &request, &flags)) {
    *image = *pristine;  // start every input from the same image
  } else if (std::memcmp(image->Data(), pristine->Data(), SynthMemoryImage::kSize) != 0 || flags.AnyChanged()) {
    abort();
  }
  return 0;
}
