#pragma once
// The common base of the name-list converters (sample names, drum kits, arpeggio and drum
// patterns, high-level presets, MIDI channels, sample banks): a list of items over data that no
// value-format text can hold. The class supplies GetCount, GetItemText and GetRange; the base
// turns them into ToString and FromString. These converters are owned by the model root and the
// sections, not pooled.
// Threads: bind (Init / SetSource) on the owner's thread before use; then any thread.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/StringConverter.h"
#include "model/StringConverterEnum.h"

namespace N58237 {

// Derived: the converter class. Source: what SetSource binds (void when the class binds nothing
// that way).
template <typename Derived, typename Source = void>
class CStringConverterEnumImplBaseT : public IStringConverter {
 public:
  // Item text for 0 <= value < count, else the DisplayText of "".
  DisplayText ToString(int value) const override {
    if (value < 0 || value >= Self().GetCount()) return DisplayText();
    return Self().GetItemText(value);
  }

  // The first item whose text scores highest above 0 under MatchText; 0 when none scores.
  int FromString(const char* text) const override {
    int best = 0;
    int bestScore = 0;
    int count = Self().GetCount();
    for (int i = 0; i < count; ++i) {
      int score = CStringConverterEnum::MatchText(text, Self().GetItemText(i).Long().c_str());
      if (score > bestScore) {
        bestScore = score;
        best = i;
      }
    }
    return best;
  }

  // The item CStringConverterEnum::MatchTyped finds among the item texts.
  bool TryFromString(const char* text, int* value) const override {
    const int item = CStringConverterEnum::MatchTyped(text, Self().GetCount(),
                                                      [this](int i) { return Self().GetItemText(i).Long(); });
    if (item < 0) return false;
    *value = item;
    return true;
  }

  // Binds the converter's source (a registry, a bank or a label, as the class says).
  void SetSource(const Source* source) { m_source = source; }
  const Source* GetSource() const { return m_source; }

 protected:
  const Source* m_source = nullptr;

 private:
  const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

// The name of a fixed-width record field: its leading characters with codes 32-127, at most max.
inline std::string RecordName(const uint8_t* field, size_t max) {
  std::string name;
  if (field == nullptr) return name;
  for (size_t i = 0; i < max && field[i] >= 32 && field[i] <= 127; ++i) name.push_back(static_cast<char>(field[i]));
  return name;
}

}  // namespace N58237
