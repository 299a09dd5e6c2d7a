#pragma once
// The text every converter (and most text accessors) hands out: a long form for places with room
// and a short form for narrow ones (drop-down items, small fields). The instrument's own packed
// form is long, NUL, short, NUL; Packed() and FromPacked() convert to and from it, so a reader of
// the packed text as a NUL-terminated string sees the long form.
// Value type: any thread.
#include <string>
#include <string_view>

namespace N58237 {

class DisplayText {
 public:
  enum Form { kLong, kShort };

  // The text of "": both forms empty.
  DisplayText() = default;
  // Both forms the same text.
  explicit DisplayText(std::string_view both) : m_long(both), m_short(both) {}
  // An empty short form means the long form.
  DisplayText(std::string_view longForm, std::string_view shortForm)
      : m_long(longForm), m_short(shortForm.empty() ? longForm : shortForm) {}

  const std::string& Long() const { return m_long; }
  const std::string& Short() const { return m_short; }
  const std::string& Get(Form form) const { return form == kShort ? m_short : m_long; }
  bool Empty() const { return m_long.empty() && m_short.empty(); }

  // long + '\0' + short + '\0'.
  std::string Packed() const {
    std::string packed = m_long;
    packed.push_back('\0');
    packed += m_short;
    packed.push_back('\0');
    return packed;
  }
  // Reads a packed text: the long form ends at the first NUL, the short form at the next one (or
  // at the end of the buffer). A buffer without a NUL is all long form.
  static DisplayText FromPacked(std::string_view packed) {
    size_t end = packed.find('\0');
    if (end == std::string_view::npos) return DisplayText(packed);
    std::string_view rest = packed.substr(end + 1);
    return DisplayText(packed.substr(0, end), rest.substr(0, rest.find('\0')));
  }

  bool operator==(const DisplayText&) const = default;

 private:
  std::string m_long;
  std::string m_short;
};

// Long and short form; a null or empty short form is the long form, a null long form is "".
inline DisplayText MakeDisplayText(const char* longForm, const char* shortForm = nullptr) {
  return DisplayText(longForm ? std::string_view(longForm) : std::string_view(),
                     shortForm ? std::string_view(shortForm) : std::string_view());
}

}  // namespace N58237
