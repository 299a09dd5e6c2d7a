#pragma once
// The sample-name lists of the built-in memories: ROM and XL, stereo and mono, each bound to its
// drum-sample or its multisample table. Items are "NNNN:" and the sample's name. The sections
// also ask them for a sample's start-offset count and whether it may play in reverse.
// Threads: Init on the owner's thread before use; then any thread.
#include <cstdint>

#include "model/NameTables.h"
#include "model/StringConverterEnumImplBase.h"

namespace N58237 {

// Stereo lists over StereoSampleRecord tables.
template <typename Derived>
class CStringConverterEnumMSDSStereoT : public CStringConverterEnumImplBaseT<Derived> {
 public:
  int GetCount() const { return m_table ? static_cast<int>(m_table->count) : 0; }
  DisplayText GetItemText(int index) const;
  ValueRange GetRange() const override { return {0, GetCount() - 1}; }
  // The record's start-offset count; 0 when index is outside the table.
  int GetStartOffsetCount(int index) const;
  // The record's reverse byte; true (no reverse) when index is outside the table.
  bool IsReverseDisabled(int index) const;

 protected:
  const StereoSampleTable* m_table = nullptr;
};

// Mono lists over the 28-byte records with their count word, the multisamples' index list and
// the memory's sample attributes.
template <typename Derived>
class CStringConverterEnumMSDSMonoT : public CStringConverterEnumImplBaseT<Derived> {
 public:
  int GetCount() const;
  DisplayText GetItemText(int index) const;
  ValueRange GetRange() const override { return {0, GetCount() - 1}; }
  // The record's start-offset count; 0 when index is outside the table.
  int GetStartOffsetCount(int index) const;
  // Drum samples: the attribute of the record's sample (false without a sample). Multisamples:
  // whether any sample of its index list (up to its entry count and before a negative sample
  // number) has reverse disabled. False without tables; true for an index outside the table.
  // Sample numbers and list positions beyond their tables are never read.
  bool IsReverseDisabled(int index) const;

 protected:
  void Bind(bool drumSamples, const MonoSampleTable<MonoDrumSampleRecord>* drums,
            const MonoSampleTable<MonoMultisampleRecord>* multis, const SampleIndexList* indexList,
            const SampleAttributeTable* attributes);

 private:
  bool SampleReverseDisabled(int sampleNumber) const;

  bool m_drumSamples = false;
  const MonoSampleTable<MonoDrumSampleRecord>* m_drums = nullptr;
  const MonoSampleTable<MonoMultisampleRecord>* m_multis = nullptr;
  const SampleIndexList* m_indexList = nullptr;
  const SampleAttributeTable* m_attributes = nullptr;
};

class CStringConverterEnumMSDSROMStereo : public CStringConverterEnumMSDSStereoT<CStringConverterEnumMSDSROMStereo> {
 public:
  // true: the ROM stereo drum samples; false: the ROM stereo multisamples.
  void Init(bool drumSamples);
};

class CStringConverterEnumMSDSXLStereo : public CStringConverterEnumMSDSStereoT<CStringConverterEnumMSDSXLStereo> {
 public:
  // true: the XL stereo drum samples; false: the XL stereo multisamples.
  void Init(bool drumSamples);
};

class CStringConverterEnumMSDSROMMono : public CStringConverterEnumMSDSMonoT<CStringConverterEnumMSDSROMMono> {
 public:
  // true: the ROM mono drum samples; false: the ROM mono multisamples with their index list.
  void Init(bool drumSamples);
};

class CStringConverterEnumMSDSXLMono : public CStringConverterEnumMSDSMonoT<CStringConverterEnumMSDSXLMono> {
 public:
  // true: the XL mono drum samples; false: the XL mono multisamples with their index list.
  void Init(bool drumSamples);
};

extern template class CStringConverterEnumMSDSStereoT<CStringConverterEnumMSDSROMStereo>;
extern template class CStringConverterEnumMSDSStereoT<CStringConverterEnumMSDSXLStereo>;
extern template class CStringConverterEnumMSDSMonoT<CStringConverterEnumMSDSROMMono>;
extern template class CStringConverterEnumMSDSMonoT<CStringConverterEnumMSDSXLMono>;

}  // namespace N58237
