#pragma once
// CDrumKitSectionImpl: the 48 user drum kits of the memory image. The pages select one kit and one
// key of it; every row then addresses that key of that kit. The section announces the edited key
// to the instrument, decides which layer rows are enabled from the sample bank, sample and layer
// switch, and gives every sample-number row the sample-name list of the bank it points into,
// including the optional banks the instrument reports. Edits go to the instrument as drum-kit
// parameter changes.
//
// Row ids are (key << 8) | n. Per key: n = 1 and 2 the kit and key selectors (kept in this
// object), 3..12 the key's common settings, then eight layers of rows: layer L (1..8) starts at
// n = 13 + 20(L - 1) with its switch; layers 1..7 end with their velocity rows.
//
// Threads: edits on the GUI thread, received changes on the link's receiving thread (see
// model/Section.h).
#include <atomic>
#include <cstdint>

#include "model/Bank.h"
#include "model/ExBankRegistry.h"
#include "model/SectionImplBase.h"
#include "model/StringConverterEnumExBank.h"
#include "model/StringConverterEnumMSDS.h"

namespace N58237 {

class CGlobalSectionImpl;

class CDrumKitSectionImpl : public CSectionImplBaseT<CDrumKitSectionImpl, IGlobalArraySection> {
 public:
  static constexpr int kKitCount = 48;
  static constexpr int kKeyCount = 128;
  static constexpr int kNoneAnnounced = 255;
  static constexpr int kKitSelectorRow = 1;
  static constexpr int kKeySelectorRow = 2;

  CDrumKitSectionImpl() = default;

  // area: kit 0 of the memory image; registry: the drum-sample banks the instrument reported;
  // kitNames: the model's drum-kit name list (shown by the kit-selector rows; may be null).
  void Init(IHostProxy* owner, uint8_t* area, CGlobalSectionImpl* global, CExBankRegistry* registry,
            IStringConverter* kitNames);

  // kit clamped to 0..47 and key to 0..127 (read unsigned: negative values give 47 and 127). A
  // pair other than the last one announced is sent to the instrument as the edited key.
  ArraySelection Select(int kit, int key) override;
  ArraySelection GetSelection() override { return {m_kit.load(), m_key.load()}; }
  int GetCurrentIndex() override { return m_kit.load(); }
  IBank* GetBank() override { return &m_bank; }

  // A change the instrument reported for a kit (0..47); another kit becomes the selected one.
  void OnRcvParamChange(int id, int kit, int value, int extra);

  bool GetParamInfo(int index, ParamInfo* out) override;
  void SendParamChange(const ParamInfo& row);
  void OnParamChanged(int id, int extra);

 private:
  // The layer-relative row number (13..32) of n, and the layer (1..8); false for the key rows.
  static bool LayerRow(int n, int* layer, int* position);
  // After a write of row id: a kit written into the kit-selector row becomes the selected kit.
  void FollowKitRow(int id);
  void ApplyLayerRules(ParamInfo* out, int layer, int position);
  const CExBankInfo* ExBank(int bank) const;

  std::atomic<int> m_kit{0};
  std::atomic<int> m_key{0};
  int m_lastKit = kNoneAnnounced;
  int m_lastKey = kNoneAnnounced;
  CGlobalSectionImpl* m_global = nullptr;
  CStringConverterEnumMSDSROMMono m_romMono;
  CStringConverterEnumMSDSROMStereo m_romStereo;
  CStringConverterEnumMSDSXLMono m_xlMono;
  CStringConverterEnumMSDSXLStereo m_xlStereo;
  IStringConverter* m_kitNames = nullptr;
  CBankImpl m_bank;
  uint8_t m_keySelector = 0;
  uint8_t m_kitSelector = 0;
  CExBankRegistry* m_registry = nullptr;
  CStringConverterEnumBankList m_bankList;
};

}  // namespace N58237
