/*
 * Applies the rules of one timbre block, chiefly those that depend on the program the timbre
 * plays. A received change enters at OnRcvParamChange: the program row goes on to
 * OnProgramChanged, other rows to OnParamChanged, which announces dependent rows and rebuilds the
 * receive filter. GetParamInfo protects rows according to the block's other values and asks the
 * scratch record for the oscillator mode and the drum kits. The scratch belongs to the owner, so
 * its guard is held from Load to the last read. The combination timbre adds its controllers, the
 * EX2 rows and the hand-over of a new program to the tone adjust and the EQ.
 */
#include "sections/TimbreStdSection.h"

#include "model/Accessor.h"
#include "model/SynthMemoryImage.h"
#include "sections/CombiToneAdjustSection.h"
#include "sections/ProgramRecord.h"
#include "sections/RTCSection.h"
#include "sections/TimbreSetIds.h"

namespace N58237 {

namespace {
// The key blocks of a kit record follow its first 24 bytes. The bus byte of key 2 is at 24 + 196 *
// 2 + 189 = 605, and its low four bits hold the bus number.
constexpr int kDrumKitKeyBytes = 196;
constexpr int kDrumKitKeyBusByte = 189;

// The rows of a timbre block, relative to the timbre's page. The combination's timbres and tracks
// and the song's tracks define them through the same macros; the status rows are checked here.
namespace ctimbre = ids::CombiTimbre;
static_assert(ids::MultiTrack::kStatus == ctimbre::kStatus && ids::CombiTrack::kStatus == ctimbre::kStatus);
static_assert(ids::MultiTrack::kBusSelect == ctimbre::kBusSelect &&
              ids::CombiTrack::kDrumIfx5Bus == ctimbre::kDrumIfx5Bus);
static_assert(ctimbre::kEqHighGain == ctimbre::kEqInputTrim + 5, "the six follow values (the EQ) are consecutive rows");

constexpr int kStatusEX2 = 3;  // the combination timbre's status that uses the two EX2 values

// Global's two assignable controller rows, received by switch kReceiveFootSwPedal.
constexpr int kGlobalAssignable[2] = {static_cast<int>(0x8000010Cu), static_cast<int>(0x8000010Bu)};
}  // namespace

int KnobFunctionToCC(int function) {
  int cc = RTCKnobFunctionCC(function);
  return cc >= 0 && cc <= 127 ? cc : -1;  // Off and Master Volume send no controller
}

void CTimbreStdSectionImpl::Init(IHostProxy* owner, const ParamTableDesc* desc, int partCode, int idBase,
                                 uint8_t* block, int size, const uint8_t* initBlock, CTimbreProgramScratch* scratch,
                                 ICombiRTCLink* rtc, int index) {
  // Both pointers may be null: without a scratch the oscillator mode reads as 0 and no drum bus
  // row is ruled out, without rtc a channel change resets no knobs.
  m_scratch = scratch;
  m_rtc = rtc;
  m_index = index;
  m_editorByte = 0;
  InitSection(owner, desc, idBase, partCode, block, size, initBlock);
}

int CTimbreStdSectionImpl::GetOSCModeOf(int soundIndex) {
  if (m_scratch == nullptr) return 0;
  // The guard spans Load and OSCMode, because another Load in between would replace the record
  // that the mode is read from.
  auto guard = m_scratch->Guard();
  return m_scratch->Load(soundIndex) ? m_scratch->OSCMode() : 0;
}

// Clearing the low byte leads from a row of the timbre's page to row 0, which holds the program.
int CTimbreStdSectionImpl::GetOSCModeOfParam(int id) { return GetOSCModeOf(GetStoredValue(id & ~0xFF)); }

// A stored bus of 0 (DKit) reads as 1 while the program is not a drum program. The block keeps its
// 0, so the setting returns with the next drum program. The mode lookup uses GetStoredValue and
// therefore does not come back here.
int CTimbreStdSectionImpl::GetValue(int id) {
  int value = CSectionImplBaseT::GetValue(id);
  if (Rel(id) == ctimbre::kBusSelect && value == 0 && !IsDrumMode(GetOSCModeOfParam(id))) value = 1;
  return value;
}

bool CTimbreStdSectionImpl::IsCCReceived(int cc) {
  // CC 74 is bit 10 of word 2. Controllers above 95 are refused here even where the fourth word
  // has their bit set.
  return cc >= 0 && cc <= 95 && (m_filter[cc >> 5] >> (cc & 31) & 1) != 0;
}

int CTimbreStdSectionImpl::SwitchFunctionToCC(int function, int n) {
  // Function 1 gives the two switches different controllers, function 2 gives both the same one;
  // -1 means the switch sends none.
  if (function == 1) return n == 0 ? 80 : (n == 1 ? 81 : -1);
  if (function == 2) return 65;
  return -1;
}

// Builds two bit sets: m marks the controllers that have a receive switch of their own, s those
// with such a switch turned on. Where two switches govern one controller, either being on lets it
// pass, because the bits are only ever added.
void CTimbreStdSectionImpl::UpdateReceiveFilter(int id) {
  uint32_t s[4] = {};
  uint32_t m[4] = {};
  auto enabled = [&](int rel) { return GetValue(PageId(id, rel)) == 1; };
  auto govern = [&](int c, int rel) {
    // Knobs, switches and assignable controllers without a controller number arrive as -1 and must
    // not reach the shifts below.
    if (c < 0 || c > 127) return;
    m[c >> 5] |= 1u << (c & 31);
    if (enabled(rel)) s[c >> 5] |= 1u << (c & 31);
  };
  // The eight knobs' switches lie in a row, from the cutoff knob's.
  for (int k = 0; k < 8; ++k) govern(GetKnobCC(k), ctimbre::kReceiveRtcCutoff + k);
  for (int n = 0; n < 2; ++n) govern(GetSwitchCC(n), ctimbre::kReceiveSw1 + n);
  // Both assignable controllers depend on the one pedal switch.
  for (int global : kGlobalAssignable) govern(GetOwnerValue(global), ctimbre::kReceiveFootSwPedal);
  govern(64, ctimbre::kReceiveDamper);
  govern(65, ctimbre::kReceivePortamentoSw);
  govern(1, ctimbre::kReceiveJsPlusY);
  govern(2, ctimbre::kReceiveJsMinusY);
  govern(16, ctimbre::kReceiveRibbon);
  bool others = enabled(ctimbre::kReceiveOtherControlChange);
  // The last switch decides just for the controllers outside m. With CC 74 governed and off, its
  // bit is clear in s and in ~m, so it stays blocked even when the others are on.
  for (int w = 0; w < 4; ++w) m_filter[w] = others ? (s[w] | ~m[w]) : s[w];
}

void CTimbreStdSectionImpl::Refresh() {
  PostSectionChanged();
  UpdateReceiveFilter(IdBase());
}

void CTimbreStdSectionImpl::SendParamChange(const ParamInfo& row) {
  if (GetPartCode() == PC_NOTRANSMIT || Owner() == nullptr || row.id < 0) return;
  if (row.type == PT_LABEL || row.type == PT_STRING) return;
  int value = 0;
  if (!ReadRowValue(row, &value)) return;
  IRemoteMIDI* link = Owner()->GetRemoteMIDI();
  // The value is read afresh from the row, and bus rows are converted to their wire form;
  // OnRcvParamChange does the reverse.
  if (link != nullptr) link->SendParamChange(GetPartCode() & 0xFF, row.id, WireEncodeBus(row.flags, value));
}

void CTimbreStdSectionImpl::OnRcvParamChange(int id, int value, int extra) {
  ParamInfo row;
  if (!GetParamInfoByID(id, &row) || IsProtectedRow(row) || row.type == PT_LABEL || row.type == PT_STRING) return;
  if (IsProgramRow(Rel(id))) {
    // The old program has to be read before the write, since OnProgramChanged passes it on to the
    // tone adjust.
    int old = GetStoredValue(id);
    int stored = 0;
    auto* accessor = dynamic_cast<const IAccessorI*>(row.accessor);
    if (accessor == nullptr || row.buffer == nullptr) return;
    {
      // The lock ends with this block, before the program rules run and load the new program into
      // the scratch.
      CPvlScopedLock lock(ModelLock());
      accessor->SetRaw(row.buffer, row.offset, value);
    }
    (void)stored;
    OnProgramChanged(id, value, old, extra);
    return;
  }
  int stored = 0;
  WriteRowValue(row, WireDecodeBus(row.flags, value), &stored);
  OnParamChanged(id, extra);
}

// Announces the changed row first, then the rows whose protection GetParamInfo derives from it, so
// that listeners fetch their descriptions again.
void CTimbreStdSectionImpl::OnParamChanged(int id, int extra) {
  (void)extra;
  PostParamChanged(id);
  int r = Rel(id);
  if (r == ctimbre::kMidiChannel && m_rtc != nullptr) m_rtc->ResetKnobs();
  if (r == ctimbre::kDelayTempoSync) {
    PostParamInfoChanged(PageId(id, ctimbre::kDelayTime));
    PostParamInfoChanged(PageId(id, ctimbre::kDelayNoteLength));
    PostParamInfoChanged(PageId(id, ctimbre::kDelayTimes));
  }
  // The filter is a cached copy of the switches and goes stale unless it is rebuilt here.
  if (r >= ctimbre::kReceiveProgramChange && r <= ctimbre::kReceiveOtherControlChange) UpdateReceiveFilter(id);
  if (r == ctimbre::kBusSelect) {
    for (int x = ctimbre::kFxCtrlBus; x <= ctimbre::kDrumIfx5Bus; ++x) PostParamInfoChanged(PageId(id, x));
  }
}

bool CTimbreStdSectionImpl::KitRoutesTo(int kit, int r) {
  SynthMemoryImage* image = Owner() != nullptr ? Owner()->GetImageBase() : nullptr;
  if (image == nullptr) return false;
  const uint8_t* kitRecord = image->DrumKit(kit);  // the built-in GM kits (48-56) are not in the image
  if (kitRecord == nullptr) return false;
  // Held over the whole scan, so the keys are compared in one consistent state of the kit.
  CPvlScopedLock lock(ModelLock());
  for (int key = 0; key < 128; ++key) {
    // Bus number n (1-5) of a key is row kDrumIfx<n>Bus.
    if ((kitRecord[24 + kDrumKitKeyBytes * key + kDrumKitKeyBusByte] & 0x0F) + ctimbre::kDrumIfx1Bus - 1 == r)
      return true;
  }
  return false;
}

// Answers true whenever nothing can be ruled out: no scratch, no record, or a program that is not
// a drum program. The second kit counts in mode 3 alone, where the second oscillator plays too.
bool CTimbreStdSectionImpl::KitUsesBus(int id, int r) {
  if (m_scratch == nullptr) return true;
  // The scratch guard is taken before the model lock that KitRoutesTo needs. Taking them in the
  // opposite order elsewhere could deadlock.
  auto guard = m_scratch->Guard();
  if (!m_scratch->Load(GetStoredValue(id & ~0xFF))) return true;  // no record: nothing disabled
  int mode = m_scratch->OSCMode();
  if (!IsDrumMode(mode)) return true;
  int kit1 = DrumKitOfRecord(m_scratch->Record(), 0);
  int kit2 = DrumKitOfRecord(m_scratch->Record(), 1);
  return KitRoutesTo(kit1, r) || (mode == 3 && KitRoutesTo(kit2, r));
}

bool CTimbreStdSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  if ((out->flags & PF_SECTION_VALUE) != 0) out->buffer = &m_editorByte;
  int id = out->id;
  if (id < 0) return true;
  int r = Rel(id);
  auto reads = [&](int rel) { return GetValue(PageId(id, rel)); };
  // Tempo sync chooses between the time row and the two note rows; the side not in use is
  // protected.
  if (r == ctimbre::kDelayTime && reads(ctimbre::kDelayTempoSync) == 1) out->flags |= PF_PROTECTED;
  if ((r == ctimbre::kDelayNoteLength || r == ctimbre::kDelayTimes) && reads(ctimbre::kDelayTempoSync) == 0) {
    out->flags |= PF_PROTECTED;
  }
  if (r == ctimbre::kFxCtrlBus && reads(ctimbre::kBusSelect) == 0) out->flags |= PF_PROTECTED;  // DKit
  if (r == ctimbre::kSend1 || r == ctimbre::kSend2) {
    int bus = reads(ctimbre::kBusSelect);
    if (bus >= 2 && bus <= 6) out->flags |= PF_PROTECTED;  // an insert effect
  }
  // The drum bus rows are open while the timbre's bus is DKit and a key of the kit uses that bus.
  // The reading goes through GetValue, so a program without drums closes them.
  if (r >= ctimbre::kDrumIfx1Bus && r <= ctimbre::kDrumIfx5Bus) {
    if (reads(ctimbre::kBusSelect) != 0 || !KitUsesBus(id, r)) out->flags |= PF_PROTECTED;
  }
  return true;
}

// ---- CCombiTimbreSectionImpl ----

void CCombiTimbreSectionImpl::Init(IHostProxy* owner, const ParamTableDesc* desc, int partCode, int idBase,
                                   uint8_t* block, int size, const uint8_t* initBlock,
                                   CCombiToneAdjustSectionImpl* toneAdjust, CTimbreProgramScratch* scratch,
                                   ICombiRTCLink* rtc, ISoundSection* combi, int index) {
  m_toneAdjust = toneAdjust;
  m_combi = combi;
  static const char kLabel[] = "Gch";
  m_channelNames.SetSource(kLabel);
  CTimbreStdSectionImpl::Init(owner, desc, partCode, idBase, block, size, initBlock, scratch, rtc, index);
}

int CCombiTimbreSectionImpl::GetKnobCC(int knob) {
  static const int kFixed[] = {74, 71, 79, 72};
  // Knobs 0 to 3 have fixed controllers. Knobs 4 to 7 follow the combination's knob functions, so
  // knob 5 reads knobFunction[1].
  if (knob >= 0 && knob < 4) return kFixed[knob];
  if (knob < 4 || knob > 7 || m_combi == nullptr) return -1;
  return KnobFunctionToCC(m_combi->GetValue(kCombiPlayIds.knobFunction[knob - 4]));
}

int CCombiTimbreSectionImpl::GetSwitchCC(int n) {
  if (m_combi == nullptr || n < 0 || n > 1) return -1;
  return SwitchFunctionToCC(m_combi->GetValue(kCombiPlayIds.swFunction[n]), n);
}

int CCombiTimbreSectionImpl::GetOwnerValue(int id) {
  ISection* sub = nullptr;
  // The id may lie in another part of the combination, so the owning section is looked up first;
  // -1 makes the receive filter skip the controller.
  if (m_combi == nullptr || !m_combi->GetSubSection(id, &sub) || sub == nullptr) return -1;
  return sub->GetValue(id);
}

void CCombiTimbreSectionImpl::NotifyOwnerParamChanged(int id) {
  int page = (id >> 8) & 0xFF;
  ISection* sub = nullptr;
  // Ids outside the sixteen timbre pages are ignored; the others are announced by the timbre that
  // owns the row.
  if (id < 0 || page < m_firstPage || page > m_firstPage + 15 || m_combi == nullptr ||
      !m_combi->GetSubSection(id, &sub)) {
    return;
  }
  auto* timbre = dynamic_cast<CTimbreStdSectionImpl*>(sub);
  if (timbre != nullptr) timbre->PostParamInfoChanged(id);
}

void CCombiTimbreSectionImpl::OnParamChanged(int id, int extra) {
  CTimbreStdSectionImpl::OnParamChanged(id, extra);
  // The EX2 bank rows are protected unless the status is EX2, so a new status changes their
  // description.
  if (Rel(id) == ctimbre::kStatus) {
    PostParamInfoChanged(PageId(id, ctimbre::kEx2BankMsb));
    PostParamInfoChanged(PageId(id, ctimbre::kEx2BankLsb));
  }
}

bool CCombiTimbreSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CTimbreStdSectionImpl::GetParamInfo(index, out)) return false;
  int r = Rel(out->id);
  if (out->id >= 0 && r == ctimbre::kMidiChannel) out->converter = &m_channelNames;
  if (out->id >= 0 && (r == ctimbre::kEx2BankMsb || r == ctimbre::kEx2BankLsb) &&
      GetValue(PageId(out->id, ctimbre::kStatus)) != kStatusEX2) {
    out->flags |= PF_PROTECTED;
  }
  return true;
}

// The program row is written without the notify flag and OnProgramChanged is called here instead,
// because the base call does not know the old program.
int CCombiTimbreSectionImpl::SetValueEx(int id, int value, int flags, int extra) {
  if (!IsProgramRow(Rel(id)) || id < 0) return CTimbreStdSectionImpl::SetValueEx(id, value, flags, extra);
  int old = GetStoredValue(id);
  int result = CTimbreStdSectionImpl::SetValueEx(id, value, flags & ~SVF_NOTIFY, extra);
  if ((flags & SVF_NOTIFY) != 0) OnProgramChanged(id, value, old, extra);
  return result;
}

void CCombiTimbreSectionImpl::CopyFollowValues(int newValue, int extra) {
  if (GetValue(PageId(IdBase(), ctimbre::kFollowProgram)) == 0 || m_scratch == nullptr) return;
  // The values are collected under the guard and written after its release, since SetValueEx
  // notifies and a notification may need the scratch again.
  int values[6];
  {
    auto guard = m_scratch->Guard();
    if (!m_scratch->Load(newValue)) return;
    const uint8_t* p = m_scratch->Record();
    // Byte 856 packs two values: 0xE3 gives 99 for the first row and 1 for the second.
    values[0] = p[856] & 0x7F;
    values[1] = p[856] >> 7;
    values[2] = p[858];
    // The three gains are signed bytes, so 0xFA becomes -6 and not 250.
    values[3] = static_cast<int8_t>(p[859]);
    values[4] = static_cast<int8_t>(p[860]);
    values[5] = static_cast<int8_t>(p[861]);
  }
  for (int i = 0; i < 6; ++i) SetValueEx(PageId(IdBase(), ctimbre::kEqInputTrim + i), values[i], SVF_NOTIFY, extra);
}

void CCombiTimbreSectionImpl::OnProgramChanged(int id, int newValue, int oldValue, int extra) {
  // The tone adjust receives the new program before the EQ rows are overwritten. The page test
  // keeps ids outside the timbre pages away from it.
  CTimbreStdSectionImpl::OnParamChanged(id, extra);
  int page = (id >> 8) & 0xFF;
  if (page >= m_firstPage && page <= m_firstPage + 15 && m_toneAdjust != nullptr) {
    m_toneAdjust->OnProgramChanged(newValue, oldValue);
  }
  CopyFollowValues(newValue, extra);
}

}  // namespace N58237
