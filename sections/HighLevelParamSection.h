#pragma once
// CHighLevelParamSectionImpl: the easy-edit section of the program being edited. Its block (one
// per process, 14,608 bytes, never sent) holds four knob values and, per knob, sixteen
// sub-assignments: a target (an index into the target list of program parameters) and a chain of
// up to eight curve elements (Translate, OPT1..OPT6, CHAIN). Beside it, per model root, the preset
// selector, the preset chosen per knob (KNOB 1..4) and four target rows per knob (PIDs).
//
// In PROGEDIT every change of a row rebuilds the matching knob member of the engine
// (sections/HighLevelParameter.h), and a knob value moves the program parameters it drives: from
// their value in the stored program (program storage section) into the program being edited
// (program edit section). Choosing a preset (the preset selector) gives knob 1 the preset's
// assignments and writes no program value: the program being edited keeps the user's edits until
// a knob moves. Outside PROGEDIT the rows are stored and announced, and nothing else happens.
//
// Threads: as every section; the notify hook and the engine run on the writing thread (the GUI).
#include <cstdint>

#include "link/interfaces/RemoteSynth.h"
#include "model/SectionImplBase.h"
#include "sections/HighLevelIds.h"
#include "sections/HighLevelParameter.h"
#include "sections/ProgLinks.h"

namespace N58237 {

namespace hilvl {
// Ids are fields of the row's number: knob K at K * kKnobStride (its sixteen sub-assignments
// beside it), element j at j * kElementStride, and the element's row groups one kGroupStride apart.
constexpr uint32_t kKnobStride =
    static_cast<uint32_t>(ids::HighLevelParam::kKnob2Preset - ids::HighLevelParam::kKnob1Preset);
constexpr uint32_t kElementStride = 0x100u;
constexpr uint32_t kGroupStride = 0x800u;
// Distances of an element's rows from its Translate row.
constexpr int kOpt1 = kGroupStride;
constexpr int kOpt2 = 2 * kGroupStride;
constexpr int kChain = 3 * kGroupStride;
constexpr int kOpt3 = 4 * kGroupStride;
constexpr int kOpt4 = 5 * kGroupStride;
constexpr int kOpt5 = 6 * kGroupStride;
constexpr int kOpt6 = 7 * kGroupStride;
constexpr int kElements = 8;
constexpr int kBlockBytes = 14608;

constexpr int ToID(uint32_t id) { return static_cast<int>(id); }
// Knob K = 1..4, sub-assignment s = 0..15, element j = 1..8, PID n = 1..4.
constexpr int KnobValueID(int K) { return ids::HighLevelParam::kKnob1Value + K - 1; }
constexpr int SubTargetID(int K, int s) { return ToID(kBlockBase + kKnobStride * K + s); }
constexpr int ElementID(int j, int K, int s) { return ToID(kBlockBase + kElementStride * j + kKnobStride * K + s); }
constexpr int PresetSelectorID() { return ids::HighLevelParam::kPresetSelector; }
constexpr int KnobPresetID(int K) { return ids::HighLevelParam::kKnob1Preset + ToID(kKnobStride) * (K - 1); }
constexpr int KnobPIDID(int K, int n) { return KnobPresetID(K) + n; }

// What an id names.
enum class Row {
  None,
  KnobValue,
  SubTarget,
  Translate,
  Opt1,
  Opt2,
  Chain,
  Opt3,
  Opt4,
  Opt5,
  Opt6,
  Selector,
  KnobPreset,
  PID
};
struct RowRef {
  Row row = Row::None;
  int knob = 0;     // 1..4
  int sub = 0;      // 0..15, or the PID's n 1..4
  int element = 0;  // 1..8
};
RowRef Decode(int id);
}  // namespace hilvl

// The target list (value texts of the sub-target rows, "Off" first) and the target map (target
// index -> program parameter id; entry 0 is -1), generated from the oscillator table.
extern const char kHiLvlTargetList[];
extern const int32_t kHiLvlTargetMap[];
extern const int kHiLvlTargetCount;
// The parameter id of a target index; -1 outside 1..764.
int HiLvlTargetParamID(int target);

// The process's block and the constant record it starts from (OPT2 127, OPT3 10, the rest 0).
uint8_t* HighLevelBlock();
const uint8_t* HighLevelInitRecord();

class CHighLevelParamSectionImpl : public CSectionImplBaseT<CHighLevelParamSectionImpl>, public IProgHighLevelLink {
 public:
  CHighLevelParamSectionImpl() = default;
  ~CHighLevelParamSectionImpl() override;

  // owner is the model root; its IRemoteSynth half is found by cast unless given. Converters: the
  // preset lists of "Single" and "Double", then the same with "Off".
  void Init(IHostProxy* owner, ISection* progPlay, ISection* progEdit, ISection* progStorage, IStringConverter* single,
            IStringConverter* dbl, IStringConverter* singleOff, IStringConverter* dblOff,
            IRemoteSynth* synth = nullptr);

  // ---- ISection ----
  bool GetParamInfo(int index, ParamInfo* out) override;
  // Rows kept outside the block (preset selector, KNOB, PIDs) and the sub targets read through
  // their own buffers and accessors.
  int GetStoredValue(int id) override;
  int SetValueEx(int id, int value, int flags, int extra) override;
  DisplayText SetValueTextEx(int id, const char* text, int flags, int extra) override;

  // ---- Hooks and IProgHighLevelLink ----
  ISection* Section() override { return this; }
  void OnParamChanged(int id, int extra) override;
  void OnParamInfoChanged(int id) override { PostParamInfoChanged(id); }
  void RefreshAll(const ModeTransition* transition) override;
  void RefreshAfterWrite() { RefreshAll(nullptr); }

  // A translator of the curve type with min, max and raw step read from the three rows.
  ValueTranslator* CreateTranslator(int type, ValueTranslator* next, int minID, int maxID, int stepID);
  // Knob K (1..4); null otherwise.
  HighLevelParameter* GetKnob(int K) { return K >= 1 && K <= 4 ? m_knobs[K - 1] : nullptr; }
  IRemoteSynth* Synth() const { return m_synth; }

 private:
  bool InProgEdit();
  bool IsDoubleRow();
  bool IsDoubleSound();
  uint8_t* BankRecords();
  int Stored(int id) { return CSectionImplBaseT::GetStoredValue(id); }
  // The sub target of (K, s) as stored in the block (the row override is not run).
  int StoredTarget(int K, int s);
  ValueTranslator* BuildChain(int K, int s, int parameter);
  void ReapplyKnob(int K);
  // Steps 8 and 9 of a chain change: the member of (K, s) rebuilt; true when it was added again.
  bool RebuildMember(int K, int s);
  void OnChainChanged(const hilvl::RowRef& ref);

  ISection* m_progPlay = nullptr;
  ISection* m_progEdit = nullptr;
  ISection* m_progStorage = nullptr;
  IHostProxy* m_owner2 = nullptr;
  IRemoteSynth* m_synth = nullptr;
  IStringConverter* m_converters[4] = {};
  IStringConverter* m_targetList = nullptr;
  IAccessor* m_targetAccessor = nullptr;
  HighLevelParameter* m_knobs[8] = {};
  int m_lastID = -1;
  int m_lastOld = 0;
  // While a preset selection loads knob 1's assignments, no knob writes its members.
  bool m_knobsHeld = false;
  uint8_t m_slots[5] = {};
  uint8_t m_pids[32] = {};
};

// Writes KNOB 1..4, knob 1's PIDs and sub targets 5..16, the PIDs of knobs 2..4 and the knob values
// to 0, in that order, with every flag.
void ResetHiLvlParams(IRemoteSynth* synth);

}  // namespace N58237
