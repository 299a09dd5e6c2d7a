// Feeds arbitrary bytes to the value-format parsers, the evaluator and the typed-text readers:
// the first line is a format, the rest a typed text and an expression.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/MathExp.h"
#include "model/StringConverter.h"
#include "model/StringConverterCont.h"
#include "model/StringConverterEnum.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace N58237;
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('\x01');
  std::string format = input.substr(0, split);
  std::string typed = split == std::string::npos ? std::string() : input.substr(split + 1);

  float f = 0;
  mathexp(typed.c_str(), 3.0f, &f);
  double d = 0;
  mathexp(format.c_str(), 3.0, &d);

  CStringConverterCont cont(1, -100, 100, format.c_str());
  for (int v : {-101, -100, -1, 0, 1, 50, 100, 101}) cont.ToString(v);
  cont.FromString(typed.c_str());
  CStringConverterEnum list(1, 0, 0, format.c_str());
  list.ToString(0);
  list.FromString(typed.c_str());
  return 0;
}
