#pragma once
// CArpPatSectionImpl: the arpeggio patterns. Pattern numbers 0-4 are the instrument's five preset
// patterns (known here only by name, read-only), 5-1032 the user patterns of the memory image
// (user pattern n - 5). The section shows one pattern (the selection), which follows the pattern of
// the current sound (the Global section's arpeggio pattern row), sends each edit as an arpeggio-pattern
// parameter change, keeps the pattern editor's step cursor and lists all 1,033 patterns as the
// bank "Arp.Patterns". Row kSelector is the A/B selector: which of the current sound's two arpeggiators
// the edits go to; it lives in this object.
//
// Threads: edits on the GUI thread, received changes on the link's receiving thread (see
// model/Section.h). The selection, selector and cursor are atomics read and written whole.
#include <atomic>
#include <cstdint>

#include "model/Bank.h"
#include "model/RecordSizes.h"
#include "model/SectionImplBase.h"
#include "sections/ProgLinks.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

class CGlobalSectionImpl;

class CArpPatSectionImpl : public CSectionImplBaseT<CArpPatSectionImpl, IGlobalArraySection>, public IArpPatternSync {
 public:
  static constexpr int kPresetCount = kArpPresetCount;
  static constexpr int kUserCount = kArpPatternCount;
  static constexpr int kLastPattern = kLastUserArpPattern;  // 1032
  static constexpr int kStepCount = 48;
  static constexpr int kSelectorId = ids::ArpPattern::kSelector;
  static constexpr int kToneModeId = ids::ArpPattern::kArpeggioToneMode;
  static constexpr int kFixedNoteModeId = ids::ArpPattern::kFixedNoteMode;
  static constexpr int kProgramModeGroup = 2;  // the program modes: one arpeggiator only

  CArpPatSectionImpl() = default;

  // firstUserPattern: user pattern 0 of the memory image; global: the Global section, whose row
  // Global kArpPattern holds the current sound's pattern.
  void Init(IHostProxy* owner, uint8_t* firstUserPattern, CGlobalSectionImpl* global);

  // index read as unsigned and clamped to 0..1032; sub is ignored. Sends the pattern as the
  // current sound's (Global kArpPattern, transmitted only) and announces the section.
  ArraySelection Select(int index, int sub) override;
  ArraySelection GetSelection() override { return {m_index.load(), 0}; }
  int GetCurrentIndex() override { return m_index.load(); }
  IBank* GetBank() override { return &m_bank; }
  int GetCursor() override { return m_cursor.load(); }
  // Clamped to 0..47; nothing is announced.
  void SetCursor(int step);
  // User pattern n (5..1032) in the memory image; null for the presets and out of range.
  uint8_t* GetPatternRecord(int number);
  const uint8_t* GetRecord(int number) override { return GetPatternRecord(number); }

  // Selects the pattern the Global section's kArpPattern reads now (negative or too large: 1032).
  void SyncWithGlobal() override;
  // A change the instrument reported for pattern number `pattern` (user pattern + 5).
  void OnRcvParamChange(int id, int pattern, int value, int extra);

  // Row 22 addresses the selector byte; the other rows the selected pattern (presets protected);
  // the Fixed Note rows are protected while Arpeggio Tone Mode is Normal.
  bool GetParamInfo(int index, ParamInfo* out) override;
  void SendParamChange(const ParamInfo& row);
  void OnParamChanged(int id, int extra);

 private:
  std::atomic<int> m_cursor{0};
  std::atomic<int> m_index{0};
  CGlobalSectionImpl* m_global = nullptr;
  CBankImpl m_bank;
  uint8_t m_selector = 0;  // read and written through row 22's accessor
};

}  // namespace N58237
