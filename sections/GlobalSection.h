#pragma once
// CGlobalSectionImpl: the instrument's Global area (the first 17,344 bytes of the memory image):
// tuning, controllers, MIDI, clock, memory protection, the user scales and the category names.
// It pushes the settings the link itself needs (clock source, bank-select map, global channel) to
// the model root and the link, and answers the arpeggiator rows (kArpPattern .. kArpOn) from the current
// sound mode's own record (program; combination or multi arpeggiator A or B), so that one
// arpeggiator panel serves every mode. Row kCategorySet, the category-set selector of the category
// page, lives in this object.
//
// Stored Global settings (ids with bit 31 set) are never sent one by one: the record goes to the
// instrument as a whole Global dump. The arpeggiator rows are sent as Global parameter changes.
//
// Threads: the GUI thread for edits, the link's receiving thread for received changes and dumps
// (see model/Section.h).
#include <atomic>
#include <cstdint>

#include "link/interfaces/RemoteSynth.h"
#include "model/SectionImplBase.h"
#include "model/StringConverterEnumRecordNames.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

class CArpPatSectionImpl;
struct SynthMemoryImage;

// What the Global section asks of the real-time-control section: to refresh itself after the
// Global settings or the mode changed.
class IRTCRefresh {
 public:
  virtual ~IRTCRefresh() = default;
  virtual void RefreshAll(const ModeTransition* transition) = 0;
};

class CGlobalSectionImpl : public CSectionImplBaseT<CGlobalSectionImpl, ISection> {
 public:
  static constexpr int kArpPatternId = ids::Global::kArpPattern;
  static constexpr int kTempoId = ids::Global::kArpTempo;
  static constexpr int kGlobalChannelId = ids::Global::kMidiChannel;
  static constexpr int kClockSourceId = ids::Global::kMidiClock;
  static constexpr int kBankMapId = ids::Global::kBankMap;
  static constexpr int kCategorySetId = ids::Global::kCategorySet;
  static constexpr size_t kGlobalChannelOffset = 17334;
  static constexpr size_t kMIDISettingsOffset = 17336;  // local control, clock, bank map ...

  CGlobalSectionImpl() = default;

  // The sections the arpeggiator rows are answered from, the real-time-control section refreshed
  // with the Global settings, and the memory image (record at offset 0, user patterns listed by
  // the pattern row).
  void Init(IHostProxy* owner, IRTCRefresh* rtc, CArpPatSectionImpl* arpPattern, ISection* progPlay, ISection* progEdit,
            ISection* combiPlay, ISection* combiEdit, ISection* multi, SynthMemoryImage* image);

  // Announces the section, refreshes the real-time-control section and pushes clock source, bank
  // map and global channel to the model root and the link. transition may be null.
  void RefreshAll(const ModeTransition* transition);
  // A Global change the instrument reported: stored through the row's accessor (never sent back),
  // then the notify hook.
  void OnRcvParamChange(int id, int value, int extra);

  // The category set the category page shows: 0 program, 1 combination names.
  int GetCategorySet() const { return m_categorySet; }

  bool GetParamInfo(int index, ParamInfo* out) override;
  void OnParamChanged(int id, int extra);
  void RefreshAfterWrite() { RefreshAll(nullptr); }

  // The tempo row of the current mode group's play section (combination, multi or program).
  int GetTempoParamId();

 private:
  // The redirected row of an arpeggiator id in the current mode; false where there is none.
  bool RedirectArpRow(int id, ParamInfo* out);
  int MIDISettings();

  IRTCRefresh* m_rtc = nullptr;
  CArpPatSectionImpl* m_arpPattern = nullptr;
  ISection* m_progPlay = nullptr;
  ISection* m_progEdit = nullptr;
  ISection* m_combiPlay = nullptr;
  ISection* m_combiEdit = nullptr;
  ISection* m_multi = nullptr;
  CStringConverterEnumArppat m_patterns;
  uint8_t m_categorySet = 0;  // read and written through row kCategorySet's accessor
};

}  // namespace N58237
