#pragma once
// Accessors of sample-bank selectors and sample numbers that reach into the optional banks the
// instrument reports (CExBankRegistry). Logical bank numbers are 0-3 for the built-in banks and
// 4 + i for the i-th registered bank, stored as the bank's own id; a sample of an optional bank is
// counted by its position in the bank and stored as its sample number.
//
// Thread contract: Get/Set on any thread; SetExBank, SetBank and SetDKIT only by the section that
// owns the rows, on its own copy (MakeInstanceCopy), never on the pooled accessor: the registry of
// one model instance must not reach another. Rows of one section that share a copy share its
// settings, so the last setting applies to each of them.
// The settings are atomic and each is read once per call, so a Get or Set that runs while another
// thread changes them sees the old or the new setting, never a torn one.
#include <atomic>
#include <memory>

#include "model/BitFieldAccessor.h"
#include "model/CodedAccessors.h"
#include "model/ExBankRegistry.h"

namespace N58237 {

// The registry link shared by the bank-selector classes.
class CExBankLink {
 public:
  CExBankLink() = default;
  // A copy starts without a registry: its owner binds its own.
  CExBankLink(const CExBankLink&) {}
  CExBankLink& operator=(const CExBankLink&) = delete;

  void SetExBank(CExBankRegistry* registry) { m_registry.store(registry, std::memory_order_release); }
  CExBankRegistry* GetExBank() const { return m_registry.load(std::memory_order_acquire); }

 protected:
  int BankToLogical(int stored) const;
  int LogicalToBank(int logical) const;

  std::atomic<CExBankRegistry*> m_registry{nullptr};
};

// The registry and bank index shared by the sample-number classes; the mapping is active only when
// a registry is set and the bank index names a registered bank.
class CExBankSampleLink : public CExBankLink {
 public:
  CExBankSampleLink() = default;
  CExBankSampleLink(const CExBankSampleLink& other) : CExBankLink(other) {}
  CExBankSampleLink& operator=(const CExBankSampleLink&) = delete;

  void SetBank(int bankIndex) { m_bank.store(bankIndex, std::memory_order_release); }
  int GetBank() const { return m_bank.load(std::memory_order_acquire); }

 protected:
  const CExBankInfo* ActiveBank() const;
  int SampleToLogical(int stored) const;
  int LogicalToSample(int logical) const;

  std::atomic<int> m_bank{0};
};

// One-byte multisample or drum-sample bank selector.
class CAccessorU8ExBank : public CAccessorUBF8, public CExBankLink {
 public:
  using CAccessorUBF8::CAccessorUBF8;
  bool KeepsSettings() const override { return true; }
  std::unique_ptr<IAccessor> MakeInstanceCopy() const override { return std::make_unique<CAccessorU8ExBank>(*this); }
  int Get(const uint8_t* b, uint32_t p) const override { return BankToLogical(GetRaw(b, p)); }
  int Set(uint8_t* b, uint32_t p, int v) const override { return SetRaw(b, p, LogicalToBank(v)); }
};

// Signed 16-bit LE bank selector of tone adjust.
class CAccessorSI16ExBankForToneAdjust : public CAccessorSBF16L, public CExBankLink {
 public:
  using CAccessorSBF16L::CAccessorSBF16L;
  bool KeepsSettings() const override { return true; }
  std::unique_ptr<IAccessor> MakeInstanceCopy() const override {
    return std::make_unique<CAccessorSI16ExBankForToneAdjust>(*this);
  }
  int Get(const uint8_t* b, uint32_t p) const override { return BankToLogical(GetRaw(b, p)); }
  int Set(uint8_t* b, uint32_t p, int v) const override { return SetRaw(b, p, LogicalToBank(v)); }
};

// 16-bit LE multisample or drum-sample number.
class CAcccessorU16ExBankSampleNum : public CAccessorUBF16L, public CExBankSampleLink {
 public:
  using CAccessorUBF16L::CAccessorUBF16L;
  bool KeepsSettings() const override { return true; }
  std::unique_ptr<IAccessor> MakeInstanceCopy() const override {
    return std::make_unique<CAcccessorU16ExBankSampleNum>(*this);
  }
  int Get(const uint8_t* b, uint32_t p) const override { return SampleToLogical(GetRaw(b, p)); }
  int Set(uint8_t* b, uint32_t p, int v) const override { return SetRaw(b, p, LogicalToSample(v)); }
};

// Signed 16-bit LE sample number of tone adjust; negative values pass untouched.
class CAcccessorS16ExBankSampleNumForToneAdjust : public CAccessorSBF16L, public CExBankSampleLink {
 public:
  using CAccessorSBF16L::CAccessorSBF16L;
  bool KeepsSettings() const override { return true; }
  std::unique_ptr<IAccessor> MakeInstanceCopy() const override {
    return std::make_unique<CAcccessorS16ExBankSampleNumForToneAdjust>(*this);
  }
  int Get(const uint8_t* b, uint32_t p) const override;
  int Set(uint8_t* b, uint32_t p, int v) const override;
};

// 16-bit LE sample or drum-kit number with optional-bank positions.
class CAcccessorU16ExBankSampleNumWithDKIT : public CAcccessorU16LSampleNumWithDKIT, public CExBankSampleLink {
 public:
  using CAcccessorU16LSampleNumWithDKIT::CAcccessorU16LSampleNumWithDKIT;
  bool KeepsSettings() const override { return true; }
  std::unique_ptr<IAccessor> MakeInstanceCopy() const override {
    return std::make_unique<CAcccessorU16ExBankSampleNumWithDKIT>(*this);
  }
  int Get(const uint8_t* b, uint32_t p) const override { return SampleToLogical(GetRaw(b, p)); }
  int Set(uint8_t* b, uint32_t p, int v) const override { return SetRaw(b, p, LogicalToSample(v)); }
};

}  // namespace N58237
