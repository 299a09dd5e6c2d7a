#pragma once
// A sink that logs every notice a section delivers, for exact comparisons of what the pages hear.
#include <ostream>
#include <vector>

#include "model/Section.h"

namespace N58237 {

struct SinkNotice {
  ISection* section;
  int code;
  int id;
  bool operator==(const SinkNotice&) const = default;
};

inline void PrintTo(const SinkNotice& n, std::ostream* out) {
  *out << "{" << n.code << ", 0x" << std::hex << n.id << std::dec << "}";
}

class CLoggingSink : public ISectionSink {
 public:
  void OnSectionChanged(ISection* s) override { log.push_back({s, SM_SECTIONCHANGED, 0}); }
  void OnParamInfoChanged(ISection* s, int id) override { log.push_back({s, SM_PARAMINFOCHANGED, id}); }
  void OnParamChanged(ISection* s, int id) override { log.push_back({s, SM_PARAMCHANGED, id}); }
  std::vector<SinkNotice> Take() {
    std::vector<SinkNotice> out;
    out.swap(log);
    return out;
  }
  std::vector<SinkNotice> log;
};

}  // namespace N58237
