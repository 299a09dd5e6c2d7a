#pragma once
// Accessors read and write one parameter value inside a record buffer at a byte position the
// caller supplies. They hold no record of their own: one pooled accessor serves every row with the
// same storage description (see AccessorPool.h).
//
// Two value domains: the raw value (GetRaw/SetRaw) is the field's bits after the class's own code
// remapping; the logical value (Get/Set) is what ranges, converters and pages count with. They
// differ only for the list and sparse wrappers and the expansion-bank classes.
//
// Thread contract: any thread. Accessors keep no state between calls except the settable fields of
// the expansion-bank and drum-kit classes. Those settings belong to one model instance, so a pooled
// accessor of such a class is never set: each section works on its own copy (InstanceAccessors.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace N58237 {

class IAccessor {
 public:
  virtual ~IAccessor() = default;
  // True for the classes with settings of one model instance (a registry, a bank, a kit flag).
  virtual bool KeepsSettings() const { return false; }
  // For those classes, a copy of the same storage description with its settings cleared; null for
  // every other class, which is shared as it is.
  virtual std::unique_ptr<IAccessor> MakeInstanceCopy() const { return nullptr; }
};

// A numeric field. Bits that do not fit the field are dropped on writes; nothing is clamped.
class IAccessorI : public IAccessor {
 public:
  // The raw value of the field at b + p.
  virtual int GetRaw(const uint8_t* b, uint32_t p) const = 0;
  // Writes v into the field's bits only (other bits of the touched bytes keep their values) and
  // returns GetRaw of the result.
  virtual int SetRaw(uint8_t* b, uint32_t p, int v) const = 0;
  // The logical value; by default the raw value.
  virtual int Get(const uint8_t* b, uint32_t p) const { return GetRaw(b, p); }
  // Stores logical value v and returns a value read back (see each class); by default SetRaw.
  virtual int Set(uint8_t* b, uint32_t p, int v) const { return SetRaw(b, p, v); }
};

// A text field. Both operations return the field's text as plain bytes; where a caller needs a
// display text its long and short forms are both this text.
class IAccessorS : public IAccessor {
 public:
  virtual std::string GetString(const uint8_t* b, uint32_t p) const = 0;
  // Writes the text into the field and returns the text now stored.
  virtual std::string SetString(uint8_t* b, uint32_t p, std::string_view text) const = 0;
};

}  // namespace N58237
