#pragma once
// One-byte fields whose stored codes differ from the values the editor counts with (combination
// status, effect buses, foot controllers, clock source, oscillator mode, tone-adjust sample bank),
// the two-byte bank/program number and the drum-kit coding of sample numbers. The remap is part of
// GetRaw/SetRaw; codes outside a remap read as the values its table gives.
//
// Thread contract: any thread. CAcccessorU16LSampleNumWithDKIT's flag is written only by the
// section that owns the row; it is atomic and read once per call, so a call made while another
// thread sets it works wholly with the old or wholly with the new setting.
#include <atomic>
#include <memory>

#include "model/BitFieldAccessor.h"

namespace N58237 {

// Base of the one-byte remapping classes: Code() reads the field, Store() writes it; subclasses
// supply the two maps.
class CAccessorRemap8 : public CAccessorUBF8 {
 public:
  using CAccessorUBF8::CAccessorUBF8;
  int GetRaw(const uint8_t* b, uint32_t p) const override { return b ? Decode(CAccessorUBF8::GetRaw(b, p)) : 0; }
  int SetRaw(uint8_t* b, uint32_t p, int v) const override {
    CAccessorUBF8::SetRaw(b, p, Encode(v));
    return GetRaw(b, p);
  }

 protected:
  virtual int Decode(int code) const = 0;
  virtual int Encode(int value) const = 0;
};

// Combination status: code 2 is never written; codes 2 and 3 both read 2.
class CAccessorCMBSTS : public CAccessorRemap8 {
 public:
  using CAccessorRemap8::CAccessorRemap8;

 protected:
  int Decode(int r) const override { return r >= 3 ? r - 1 : r; }
  int Encode(int v) const override { return v >= 2 ? v + 1 : v; }
};

// Effect bus, on/off: Off stored as 7.
class CAccessorUBF8FXBUS1 : public CAccessorRemap8 {
 public:
  using CAccessorRemap8::CAccessorRemap8;

 protected:
  int Decode(int r) const override { return r != 0 ? 1 : 0; }
  int Encode(int v) const override { return v != 0 ? 7 : 0; }
};

// Effect bus L/R, IFX1-5, Off: Off stored as 12.
class CAccessorUBF8FXBUS2 : public CAccessorRemap8 {
 public:
  using CAccessorRemap8::CAccessorRemap8;

 protected:
  int Decode(int r) const override { return r > 5 ? 6 : r; }
  int Encode(int v) const override { return v > 5 ? 12 : v; }
};

// Effect bus with one more target: Off stored as 13.
class CAccessorUBF8FXBUS3 : public CAccessorRemap8 {
 public:
  using CAccessorRemap8::CAccessorRemap8;

 protected:
  int Decode(int r) const override { return r > 6 ? 7 : r; }
  int Encode(int v) const override { return v > 6 ? 13 : v; }
};

// Foot-switch assignment: logical 0-14, 15, 16-33, 34-37 are stored as 0-14, 17, 20-37, 50-53.
class CAccessorUBF8FOOTSW : public CAccessorRemap8 {
 public:
  using CAccessorRemap8::CAccessorRemap8;

 protected:
  int Decode(int r) const override;
  int Encode(int v) const override;
};

// Foot-pedal assignment: codes 28 and up read 0; values are written as they are.
class CAccessorUBF8FOOTPEDAL : public CAccessorRemap8 {
 public:
  using CAccessorRemap8::CAccessorRemap8;

 protected:
  int Decode(int r) const override { return r < 28 ? r : 0; }
  int Encode(int v) const override { return v; }
};

// Clock source: Internal, External MIDI, External USB, Auto; Auto stored as 4.
class CAccessorUBF8CLKSRC : public CAccessorRemap8 {
 public:
  using CAccessorRemap8::CAccessorRemap8;

 protected:
  int Decode(int r) const override { return r < 3 ? r : 3; }
  int Encode(int v) const override { return v >= 3 ? 4 : v; }
};

// Oscillator mode: Single, Double, Drums, Double Drums; Double Drums stored as 5.
class CAccessorUBF8OSCMODE : public CAccessorRemap8 {
 public:
  using CAccessorRemap8::CAccessorRemap8;

 protected:
  int Decode(int r) const override { return r > 2 ? 3 : r; }
  int Encode(int v) const override { return v > 2 ? 5 : v; }
};

// Tone-adjust sample bank: logical 0-34 stored as 0-34, 35-57 as 48-70, 58-134 as 0x80 | (v - 7).
// The value is merged into the field first, then the whole byte is recoded.
class CAccessorUBF8TAdjPCM : public CAccessorUBF8 {
 public:
  using CAccessorUBF8::CAccessorUBF8;
  int GetRaw(const uint8_t* b, uint32_t p) const override;
  int SetRaw(uint8_t* b, uint32_t p, int v) const override;
};

// A bank/program number in two bytes: the low 7 bits in the first, the rest in the second (all 8
// bits read). Start and end bits are not used.
class CAccessorBNKPGM : public IAccessorI {
 public:
  CAccessorBNKPGM(PMID /*pmid*/, unsigned /*startBit*/, unsigned /*endBit*/) {}
  int GetRaw(const uint8_t* b, uint32_t p) const override;
  int SetRaw(uint8_t* b, uint32_t p, int v) const override;
  int Set(uint8_t* b, uint32_t p, int v) const override {
    SetRaw(b, p, v);
    return Get(b, p);
  }
};

// A 16-bit LE sample number that, while the oscillator plays a drum kit, holds a kit number: kits
// 0-47 keep their numbers, 48 and up (the preset kits) are stored from 144 up.
class CAcccessorU16LSampleNumWithDKIT : public CAccessorUBF16L {
 public:
  using CAccessorUBF16L::CAccessorUBF16L;
  // A copy starts with the flag off: its owner sets its own.
  CAcccessorU16LSampleNumWithDKIT(const CAcccessorU16LSampleNumWithDKIT& other) : CAccessorUBF16L(other) {}
  CAcccessorU16LSampleNumWithDKIT& operator=(const CAcccessorU16LSampleNumWithDKIT&) = delete;
  int GetRaw(const uint8_t* b, uint32_t p) const override;
  int SetRaw(uint8_t* b, uint32_t p, int v) const override;
  bool KeepsSettings() const override { return true; }
  std::unique_ptr<IAccessor> MakeInstanceCopy() const override {
    return std::make_unique<CAcccessorU16LSampleNumWithDKIT>(*this);
  }

  // Set by the program oscillator section from the oscillator mode, on its own copy; shared by the
  // section's rows of that copy. Stored unchecked.
  void SetDKIT(bool drumKit) { m_drumKit.store(drumKit, std::memory_order_release); }
  bool GetDKIT() const { return m_drumKit.load(std::memory_order_acquire); }

 private:
  static int Decode(int stored, bool drumKit);

  std::atomic<bool> m_drumKit{false};
};

}  // namespace N58237
