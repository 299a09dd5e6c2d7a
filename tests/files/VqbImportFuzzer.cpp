// libFuzzer target: arbitrary bytes as a bank file, recognised and imported into one image.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "model/LoadChangeFlags.h"
#include "files/VqbImporter.h"
#include "model/SynthMemoryImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto image = std::make_unique<N58237::SynthMemoryImage>();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::istringstream in(bytes);
    int code = -1;
    N58237::getVqbStreamInfoEx(in, code);
  }
  std::istringstream in(bytes);
  N58237::LoadChangeFlags flags;
  N58237::CVqbImporter importer(image.get(), flags);
  importer.Import(in);
  return 0;
}
