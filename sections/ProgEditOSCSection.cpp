/*
 * Keeps a program's oscillator rows consistent with one another. OnParamChanged handles the
 * consequences of a changed value: it announces dependent rows, carries the value into a tone
 * adjust slot and resets or restores sample fields. GetParamInfo is the other half, working out
 * ranges, name lists and the protected and hidden flags from the current values whenever a row is
 * described, so a dependency added there needs its announcement in OnParamChanged. The last sample
 * numbers and start offsets are kept in members so that a change of oscillator mode can bring them
 * back. Init binds the record, and Refresh takes the remembered values from it again.
 */
#include "sections/ProgEditOSCSection.h"

#include "model/CodedAccessors.h"
#include "model/ExBankAccessors.h"
#include "platform/Clock.h"
#include "platform/Trace.h"
#include "sections/ProgPlaySection.h"
#include "sections/ProgramRecord.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"

namespace N58237 {

namespace {
namespace row = ids::ProgOSC;

constexpr int kHidden = PF_HIDDEN;
constexpr int kProtected = PF_PROTECTED;
constexpr int kGone = PF_PROTECTED | PF_HIDDEN;

// OSC2's rows are OSC1's at this distance; its pages run from the zones to the second AMS mixer.
constexpr int kOsc2 = row::kOsc2Zone0Switch - row::kOsc1Zone0Switch;
constexpr int PageOf(int id) { return (id >> 8) & 0xFF; }
constexpr bool IsOsc2Page(int page) {
  return page >= PageOf(row::kOsc2Zone0Switch) && page <= PageOf(row::kOsc2Ams2Type);
}
// Pins the far end of the AMS pages to the same distance as the first zone. The rules subtract
// kOsc2 from an OSC2 id and then test it as an OSC1 id, which works only while both layouts match.
static_assert(row::kOsc2Ams2GateAboveSource - row::kOsc1Ams2GateAboveSource == kOsc2);

// A zone is six rows: switch, bank, number, level, start offset, reverse.
constexpr int kZoneRows = row::kOsc1Zone1Switch - row::kOsc1Zone0Switch;
constexpr int kZoneBank = row::kOsc1Zone0Bank - row::kOsc1Zone0Switch;
constexpr int kZoneNumber = row::kOsc1Zone0Number - row::kOsc1Zone0Switch;
constexpr int kZoneStartOffset = row::kOsc1Zone0StartOffset - row::kOsc1Zone0Switch;
constexpr int kZoneReverse = row::kOsc1Zone0Reverse - row::kOsc1Zone0Switch;
// ZoneRules and OnParamChanged find zone and field by dividing by six, so the eight zones must be
// 48 rows without a gap.
static_assert(kZoneRows == 6 && kZoneReverse == 5 &&
              row::kOsc1Zone7Reverse - row::kOsc1Zone0Switch == 8 * kZoneRows - 1);

// The rows of an LFO page and of a key track, relative to the page's first row.
constexpr int kLfoStartPhase = row::kOsc1Lfo1StartPhase - row::kOsc1Lfo1Wave;
constexpr int kLfoShape = row::kOsc1Lfo1Shape - row::kOsc1Lfo1Wave;
constexpr int kBottomSlope = row::kKeyTrack1BottomSlope - row::kKeyTrack1LowKey;
constexpr int kLowSlope = row::kKeyTrack1LowSlope - row::kKeyTrack1LowKey;
constexpr int kHighSlope = row::kKeyTrack1HighSlope - row::kKeyTrack1LowKey;
constexpr int kTopSlope = row::kKeyTrack1TopSlope - row::kKeyTrack1LowKey;
constexpr bool IsKeyTrackPage(int page) {
  for (int first : {row::kOsc1FilterKeyTrackLowKey, row::kOsc1AmpKeyTrackLowKey, row::kKeyTrack1LowKey,
                    row::kOsc2FilterKeyTrackLowKey, row::kOsc2AmpKeyTrackLowKey, row::kKeyTrack2LowKey}) {
    if (page == PageOf(first)) return true;
  }
  return false;
}

// The rows of an AMS mixer, relative to its type row.
constexpr int Ams(int id) { return id - row::kOsc1Ams1Type; }
// Expects a page already shifted down to OSC1's, so that two comparisons serve the mixers of both
// oscillators.
constexpr bool IsAmsMixerPage(int localPage) {
  return localPage == PageOf(row::kOsc1Ams1Type) || localPage == PageOf(row::kOsc1Ams2Type);
}

// The program play section's rows these rules read or announce: the program's output bus and
// drum-kit routing switch, the drum track's output and OSC2's picture.
constexpr int kPlayOutputBus = ids::ProgPlay::kProgramBusSelect;
constexpr int kPlayDrumKitRouting = ids::ProgPlay::kUseDrumKitBusSetting;
constexpr int kPlayOsc2Picture = ids::ProgPlay::kOsc2Picture;
constexpr int kPlayDrumTrackBus = ids::ProgPlay::kDrumTrackBus;

// The program EQ: its six rows here mirror the program play section's six EQ rows (the same
// bytes), which are the ids the instrument knows them by.
constexpr bool IsEqRow(int id) { return id >= row::kEqTrim && id <= row::kEqHighGain; }
constexpr int PlayEqRow(int id) { return id - row::kEqTrim + ids::ProgPlay::kEqTrim; }
static_assert(row::kEqHighGain - row::kEqTrim == 5 && ids::ProgPlay::kEqHighGain - ids::ProgPlay::kEqTrim == 5);
static_assert(PlayEqRow(row::kEqMidFrequency) == ids::ProgPlay::kEqMidFrequency &&
              PlayEqRow(row::kEqLowGain) == ids::ProgPlay::kEqLowGain &&
              PlayEqRow(row::kEqSwitch) == ids::ProgPlay::kEqSwitch);
}  // namespace

void CProgEditOSCSectionImpl::Init(IHostProxy* owner, int partCode, CProgPlaySectionImpl* progPlay,
                                   uint8_t* programRecord) {
  m_romMono.Init(false);
  m_romStereo.Init(false);
  m_xlMono.Init(false);
  m_xlStereo.Init(false);
  m_progPlay = progPlay;
  m_record = programRecord;
  // The mode is noted before binding, so that UpdateOSCType binds again only when the mode differs
  // from this one. m_record keeps the whole program for reading the mode, while the section is
  // bound to the oscillator part at kProgOSCOffset.
  m_boundMode = GetOSCModeOfRecord(programRecord);
  InitSection(owner, &ProgOSCTable, 0, partCode, programRecord != nullptr ? programRecord + kProgOSCOffset : nullptr,
              kProgOSCSize, InitProgramRecord() + kProgOSCOffset);
}

DisplayText CProgEditOSCSectionImpl::GetValueText(int id) {
  DisplayText text = CSectionImplBaseT::GetValueText(id);
  if (!text.Long().empty()) return text;
  // A stored number beyond its name list (a sample number from a file or another model).
  ParamInfo row;
  if (GetParamInfoByID(id, &row) && IsValueType(row.type) && row.converter != nullptr) return DisplayText("----");
  return text;
}

void CProgEditOSCSectionImpl::SetExBankRegistry(CExBankRegistry* registry) {
  m_registry = registry;
  m_bankList.SetSource(registry);
  BindExBankRegistry(registry);  // the section's own copies of its bank and sample accessors
}

// Turns a stored bank number into a registry index. A number outside FIRST_EXBANK to 5 or a
// missing registry gives null, and callers must expect null, because a program can name a bank
// that is not there.
const CExBankInfo* CProgEditOSCSectionImpl::OptionalBank(int bank) const {
  if (bank < FIRST_EXBANK || bank > 5 || m_registry == nullptr) return nullptr;
  return m_registry->GetBankAt(bank - FIRST_EXBANK);
}

int CProgEditOSCSectionImpl::GetOSCMode() {
  CPvlScopedLock lock(ModelLock());
  // Reads the record under the model lock and not through GetValue, so that GetParamInfo can ask
  // for the mode while it is describing the mode row.
  return GetOSCModeOfRecord(m_record);
}

// Binds the section again when the mode has changed and, with remember set, takes the present
// sample numbers as those to return to, clearing the other family's. Say a refresh finds
// multisample 37 on OSC1: m_lastms1 is 37 and m_lastds1 is 0, so a switch to a drum mode asks for
// kit 0 and the switch back asks for 37.
void CProgEditOSCSectionImpl::UpdateOSCType(int type, bool remember) {
  if (type != m_boundMode) {
    m_boundMode = type;
    InitSection(Owner(), &ProgOSCTable, 0, GetPartCode(), Record(), kProgOSCSize, InitProgramRecord() + kProgOSCOffset);
  }
  m_lastType = type;
  if (!remember) return;
  if (IsDrumMode(type)) {
    m_lastds1 = GetValue(row::kOsc1Zone0Number);
    m_lastds2 = GetValue(row::kOsc2Zone0Number);
    m_lastms1 = m_lastms2 = 0;
  } else {
    m_lastms1 = GetValue(row::kOsc1Zone0Number);
    m_lastms2 = GetValue(row::kOsc2Zone0Number);
    m_lastOffset1 = GetValue(row::kOsc1Zone0StartOffset);
    m_lastOffset2 = GetValue(row::kOsc2Zone0StartOffset);
    m_lastds1 = m_lastds2 = 0;
  }
}

void CProgEditOSCSectionImpl::Refresh(const ModeTransition*) {
  // -1 stands for no remembered offset. In a drum mode UpdateOSCType leaves it so, and a later
  // change to a multisample mode then writes no start offset.
  m_lastOffset1 = m_lastOffset2 = -1;
  UpdateOSCType(GetOSCMode(), true);
  PostSectionChanged();
}

void CProgEditOSCSectionImpl::SendParamChange(const ParamInfo& info) {
  if (GetPartCode() == PC_NOTRANSMIT || Owner() == nullptr) return;
  if (info.id < 0 || info.type == PT_LABEL || info.type == PT_STRING) return;
  int value = 0;
  if (!ReadRowRaw(info, &value)) return;
  int m = GetValue(row::kOscMode);
  if ((info.id == row::kOsc1Zone0Number && IsDrumMode(m)) || (info.id == row::kOsc2Zone0Number && m == 3)) {
    // Kit numbers from 48 up travel with 96 added: stored kit 50 is sent as 146, while 47 goes as
    // it is. OSC2's number counts as a kit only in mode 3.
    if (value >= 48) value += 96;
  } else if (info.id == row::kOscMode && value > 2) {
    // Stored mode 3 is sent as 5; OnRcvParamChange turns what arrives above 2 back into 3.
    value = 5;
  }
  IRemoteMIDI* link = Owner()->GetRemoteMIDI();
  if (link == nullptr) return;
  // The instrument knows the EQ by the program play rows, so the part code changes together with
  // the id.
  if (IsEqRow(info.id)) {
    link->SendParamChange(PC_PROGPLAY, PlayEqRow(info.id), value);
    return;
  }
  link->SendParamChange(GetPartCode() & 0xFF, info.id, value);
}

void CProgEditOSCSectionImpl::OnRcvParamChange(int id, int value, int extra) {
  // The EQ arrives as the program play section's rows; these ids are the editor's own.
  if (IsEqRow(id)) return;
  ParamInfo info;
  if (!GetParamInfoByID(id, &info)) return;
  // A row protected at this moment ignores received values, so the order in which rows arrive
  // matters: the mode or switch that opens a row has to come before the row.
  if (IsProtectedRow(info) || info.type == PT_LABEL || info.type == PT_STRING) return;
  int m = GetValue(row::kOscMode);
  if ((id == row::kOsc1Zone0Number && IsDrumMode(m)) || (id == row::kOsc2Zone0Number && m == 3)) {
    // Undoes the shift made when sending: 146 becomes 50. The numbers from 48 to 143 are folded
    // into 32 to 47 by their low four bits, so 53 (0x35) becomes 37 (0x25).
    if (value >= 144) {
      value -= 96;
    } else if (value >= 48) {
      value = (value & 0x0F) | 0x20;
    }
  } else if (id == row::kOscMode && value > 2) {
    value = 3;
  }
  int stored = 0;
  // A failed write ends here, so listeners are not told of a value that was not stored.
  if (!WriteRowValue(info, value, &stored)) return;
  OnParamChanged(id, extra);
}

int CProgEditOSCSectionImpl::EqRowOfPlayRow(int playId) {
  if (playId < ids::ProgPlay::kEqTrim || playId > ids::ProgPlay::kEqHighGain) return -1;
  return playId - ids::ProgPlay::kEqTrim + row::kEqTrim;
}

// Returns the offset of the first slot assigned to the code, not the slot's index;
// GetToneAdjustSlotIndex converts it. -1 means no slot or no tone adjust section.
int CProgEditOSCSectionImpl::FindToneAdjustSlot(int code) {
  ISection* tone = ProgramToneAdjust();
  if (tone == nullptr) return -1;
  CProgToneAdjustSectionImpl& ids = m_progPlay->ToneAdjust();
  for (int slot = 0; slot < kToneAdjustSlotCount; ++slot) {
    int offset = GetToneAdjustSlotOffset(slot);
    if (tone->GetValue(ids.MakeParamID(offset)) == code) return offset;
  }
  return -1;
}

// Looks the section up by id on each call and keeps no pointer. Null leaves the tone adjust
// untouched in UpdateToneAdjustKnob.
ISection* CProgEditOSCSectionImpl::ProgramToneAdjust() {
  if (m_progPlay == nullptr) return nullptr;
  ISection* tone = nullptr;
  if (!m_progPlay->GetSubSection(m_progPlay->ToneAdjust().MakeParamID(0), &tone)) return nullptr;
  return tone;
}

// Carries an edited parameter into the tone adjust slot assigned to it, if there is one. Code 0
// means that the id is not a tone adjust target.
void CProgEditOSCSectionImpl::UpdateToneAdjustKnob(int id, int extra) {
  int code = GetToneAdjustTargetCode(id, GetOSCMode());
  if (code == 0) return;
  int offset = FindToneAdjustSlot(code);
  ISection* tone = offset >= 0 ? ProgramToneAdjust() : nullptr;
  if (tone == nullptr) return;
  // A slot's assignment is followed by its value (knobs) or by its on/off and on-value (switches).
  int second = m_progPlay->ToneAdjust().MakeParamID(offset + 1);
  int third = m_progPlay->ToneAdjust().MakeParamID(offset + 2);
  int v = GetValue(id);
  // Slots from index 8 up hold one value after the assignment. Below 8 come an on/off and an
  // on-value: a linked target takes the new value in both, and a switch that is on takes it as its
  // on-value.
  if (GetToneAdjustSlotIndex(offset) >= 8) {
    tone->SetValueEx(second, v, SVF_FORCE, extra);
  } else if (IsToneAdjustLinkedTarget(code)) {
    tone->SetValueEx(second, v, SVF_FORCE, extra);
    tone->SetValueEx(third, v, SVF_FORCE, extra);
  } else if (tone->GetValue(second) == 1) {
    tone->SetValueEx(third, v, SVF_FORCE, extra);
  } else {
    // The switch is off, so the edit becomes the value to return to and the slot stays as it is:
    // with slot 3 off, setting the parameter to 40 puts 40 into ToneAdjustOffValues[3].
    ToneAdjustOffValues[GetToneAdjustSlotIndex(offset) & 7] = static_cast<int16_t>(v);
  }
}

void CProgEditOSCSectionImpl::PostPageInfoChanged(int first) {
  // Every id from the page's first row up to its highest row (the pages have no gaps).
  int last = first;
  CParamTable* table = Table();
  for (uint32_t i = 0; table != nullptr && i < table->GetCount(); ++i) {
    const std::optional<ParamInfo> r = table->GetRow(i);
    if (r && r->id >= 0 && PageOf(r->id) == PageOf(first) && r->id > last) last = r->id;
  }
  for (int x = first; x <= last; ++x) PostParamInfoChanged(x);
}

// Announces the changed row, then the rows whose description depends on it. Dependent sample
// fields are written only if extra is not kExtraReceived; a received change just announces them.
// The tone adjust slot is updated in both cases, with extra passed on.
void CProgEditOSCSectionImpl::OnParamChanged(int id, int extra) {
  PostParamChanged(id);
  if (IsEqRow(id)) {
    // Both sections look at the same EQ bytes, so the play section needs no write, only the news.
    if (m_progPlay != nullptr) m_progPlay->PostParamChanged(PlayEqRow(id));
    return;
  }
  UpdateToneAdjustKnob(id, extra);
  int m = GetValue(row::kOscMode);
  auto info = [this](int x) { PostParamInfoChanged(x); };
  // osc is what must be taken off to get the matching OSC1 id and added back to reach this
  // oscillator's rows. The sign test comes first because the page mask would turn a negative id
  // into a page.
  int osc = id >= 0 && IsOsc2Page(PageOf(id)) ? kOsc2 : 0;
  int local = id - osc;
  if (id == row::kOscMode) {
    if (m_progPlay != nullptr) {
      m_progPlay->PostParamInfoChanged(kPlayDrumTrackBus);
      m_progPlay->PostParamInfoChanged(kPlayDrumKitRouting);
      m_progPlay->PostParamInfoChanged(kPlayOsc2Picture);
    }
    for (int x : {row::kOsc1UseDrumKitPan, row::kOsc2UseDrumKitPan, row::kOsc2KeyBottom, row::kOsc2KeyTop,
                  row::kOsc2Delay, row::kOsc2DelayMode}) {
      info(x);
    }
    if (m_highLevel != nullptr) m_highLevel->OnParamInfoChanged(PID_HILEVEL_PRESET);
    if (extra != kExtraReceived) {
      if (IsDrumMode(m)) {
        TracePrintf("OnParamChanged-oscmode: %d (--> Drum), lastds1 -> %d, lastds2 -> %d\n", m, m_lastds1, m_lastds2);
        // Copied before writing: the nested SetValueEx calls can come back into this method, which
        // updates the same members.
        int ds1 = m_lastds1, ds2 = m_lastds2;
        SetValueEx(row::kOsc1Zone0Number, ds1, SVF_ALL, 0);
        SetValueEx(row::kOsc2Zone0Number, ds2, SVF_ALL, 0);
      } else {
        TracePrintf("OnParamChanged-oscmode: %d (--> PCM), lastms1 = %d, lastms2 -> %d\n", m, m_lastms1, m_lastms2);
        int ms1 = m_lastms1, ms2 = m_lastms2;
        int ofs1 = m_lastOffset1, ofs2 = m_lastOffset2;
        // kExtraFollowUp keeps the number rule below from setting the remembered start offset to
        // 0.
        SetValueEx(row::kOsc1Zone0Number, ms1, SVF_ALL, kExtraFollowUp);
        SetValueEx(row::kOsc2Zone0Number, ms2, SVF_ALL, kExtraFollowUp);
        // Holds the calling thread for 250 ms between the sample numbers and the offsets. The
        // offsets have to come last, because a change of number resets the start offset of its
        // zone.
        PvlSleepMs(250);
        if (ofs1 >= 0) SetValueEx(row::kOsc1Zone0StartOffset, ofs1, SVF_ALL, 0);
        if (ofs2 >= 0) SetValueEx(row::kOsc2Zone0StartOffset, ofs2, SVF_ALL, 0);
      }
    }
    // Comes after the restoring, and with remember false, so that the numbers of the mode family
    // just left are not cleared.
    UpdateOSCType(m, false);
    if (extra == kExtraReceived) {
      // Every zone row of both oscillators, then the whole of OSC2, page by page.
      for (int x = row::kOsc1Zone0Switch; x <= row::kOsc1VelocityTop; ++x) info(x);
      for (int x = row::kOsc2Zone0Switch; x <= row::kOsc2VelocityTop; ++x) info(x);
      for (int first : {row::kOsc2Octave, row::kOsc2FilterRouting, row::kOsc2Filter1Type, row::kOsc2Filter2Type,
                        row::kOsc2FilterEgStartLevel, row::kOsc2FilterKeyTrackLowKey, row::kOsc2Lfo1Wave,
                        row::kOsc2Lfo2Wave, row::kOsc2Level, row::kOsc2AmpEgStartLevel, row::kOsc2AmpKeyTrackLowKey,
                        row::kOsc2Pan, row::kOsc2Ams1Type, row::kOsc2Ams2Type, row::kKeyTrack2LowKey}) {
        PostPageInfoChanged(first);
      }
    }
    return;
  }
  if (id == row::kVoiceAssign) {
    // These are the rows that GetParamInfo opens or protects by the voice assign value; the two
    // places have to be kept in step.
    for (int x : {row::kMonoLegato, row::kMonoLegatoMode, row::kPriority, row::kUnison, row::kUnisonVoices,
                  row::kDetune, row::kThickness, row::kLegato, row::kSingleTrigger}) {
      info(x);
    }
    return;
  }
  if (id == row::kMonoLegato) return info(row::kMonoLegatoMode);
  if (id == row::kLfoWave) {
    info(row::kLfoStartPhase);
    info(row::kLfoShape);
    return;
  }
  if (local == row::kOsc1Lfo1Wave || local == row::kOsc1Lfo2Wave) {
    info(id + kLfoStartPhase);
    info(id + kLfoShape);
    return;
  }
  if (local >= row::kOsc1Zone0Switch && local <= row::kOsc1Zone7Reverse) {
    // A row 13 past the first zone switch is field 1, the bank, of zone 2, and its switch is at id
    // - 1.
    int field = (local - row::kOsc1Zone0Switch) % kZoneRows;
    int zoneSwitch = id - field;
    if (field == 0) {
      for (int n = 1; n < kZoneRows; ++n) info(id + n);
    } else if (field == kZoneBank) {
      info(zoneSwitch + kZoneNumber);
      info(zoneSwitch + kZoneReverse);
      info(zoneSwitch + kZoneStartOffset);
      if (extra != kExtraReceived) {
        // A sample number means nothing in another bank, so it goes back to 0. Extra 0 makes this
        // count as a fresh choice, which for zone 0 also clears the remembered offset.
        SetValueEx(zoneSwitch + kZoneNumber, 0, SVF_ALL, 0);
        // A new sample plays from its start: the reset writes through the protected row of a
        // multisample without start offsets.
        SetValueEx(zoneSwitch + kZoneStartOffset, 0, SVF_NOTIFY | SVF_FORCE, kExtraFollowUp);
        SetValueEx(zoneSwitch + kZoneReverse, 0, SVF_NOTIFY, kExtraFollowUp);
      }
    } else if (field == kZoneNumber) {
      // Only zone 0 is remembered across mode changes. In a multisample mode a newly chosen number
      // also forgets the old start offset, unless the change was received or is a follow-up of
      // another edit.
      if (local == row::kOsc1Zone0Number) {
        int& lastms = osc == 0 ? m_lastms1 : m_lastms2;
        int& lastds = osc == 0 ? m_lastds1 : m_lastds2;
        int& lastOffset = osc == 0 ? m_lastOffset1 : m_lastOffset2;
        if (IsDrumMode(m)) {
          lastds = GetValue(id);
        } else {
          lastms = GetValue(id);
          if (extra != kExtraReceived && extra != kExtraFollowUp) lastOffset = 0;
        }
      }
      info(zoneSwitch + kZoneReverse);
      info(zoneSwitch + kZoneStartOffset);
      if (extra != kExtraReceived) SetValueEx(zoneSwitch + kZoneStartOffset, 0, SVF_NOTIFY | SVF_FORCE, kExtraFollowUp);
    } else if (local == row::kOsc1Zone0StartOffset) {
      // Follow-up writes are left out, or the automatic reset to 0 would replace the offset the
      // user had set.
      if (extra != kExtraReceived && extra != kExtraFollowUp) (osc == 0 ? m_lastOffset1 : m_lastOffset2) = GetValue(id);
    }
    return;
  }
  // Each velocity limit bounds the other, so moving one changes the other's range.
  if (local == row::kOsc1VelocityBottom) return info(id + (row::kOsc1VelocityTop - row::kOsc1VelocityBottom));
  if (local == row::kOsc1VelocityTop) return info(id - (row::kOsc1VelocityTop - row::kOsc1VelocityBottom));
  if (local == row::kOsc1FilterRouting) {
    // Filter B's rows after its type, in the order the pages read them again.
    static constexpr int kOrder[] = {1,  6,  2,  7,  8,  9,  3,  4,  5,  15, 16, 23, 11,
                                     12, 13, 14, 17, 20, 24, 18, 21, 25, 19, 22, 26, 10};
    // The order list names rows 1 to 26 once each. A row added to the page belongs here too,
    // because GetParamInfo protects the page by the routing.
    for (int n : kOrder) info(osc + row::kOsc1Filter2Type + n);
    return;
  }
  if (IsKeyTrackPage(PageOf(id))) {
    // n is the row within its page. The inner slopes decide whether the outer ones are open: low
    // governs bottom, and high governs top.
    int n = id - (id & ~0xFF);
    if (n == kLowSlope) info(id - kLowSlope + kBottomSlope);
    if (n == kHighSlope) info(id - kHighSlope + kTopSlope);
    return;
  }
  if (local == row::kOsc1UseDrumKitPan) return info(osc + row::kOsc1Pan);
  if (local == row::kOsc1Ams1Type || local == row::kOsc1Ams2Type) {
    // The type decides which of the mixer's rows are shown. id is the type row itself here, so
    // adding the relative position reaches the same row in any of the four mixers.
    for (int n : {row::kOsc1Ams1SourceA,          row::kOsc1Ams1AmountA,
                  row::kOsc1Ams1SourceB,          row::kOsc1Ams1AmountB,
                  row::kOsc1Ams1OffsetAmount,     row::kOsc1Ams1OffsetValue,
                  row::kOsc1Ams1SmoothingAttack,  row::kOsc1Ams1SmoothingRelease,
                  row::kOsc1Ams1ShapeCurve,       row::kOsc1Ams1ShapeAmount,
                  row::kOsc1Ams1QuantizeSteps,    row::kOsc1Ams1GateBelowUseSource,
                  row::kOsc1Ams1GateBelowValue,   row::kOsc1Ams1GateAboveUseSource,
                  row::kOsc1Ams1GateAboveValue,   row::kOsc1Ams1GateSource,
                  row::kOsc1Ams1GateAtNoteOnOnly, row::kOsc1Ams1GateThreshold,
                  row::kOsc1Ams1GateBelowSource,  row::kOsc1Ams1GateAboveSource}) {
      info(id + Ams(n));
    }
    return;
  }
  if (IsAmsMixerPage(PageOf(local))) {
    int type = id & ~0xFF;  // the mixer's type row starts its page
    if (id - type == Ams(row::kOsc1Ams1GateBelowUseSource)) {
      info(type + Ams(row::kOsc1Ams1GateBelowValue));
      info(type + Ams(row::kOsc1Ams1GateBelowSource));
    } else if (id - type == Ams(row::kOsc1Ams1GateAboveUseSource)) {
      info(type + Ams(row::kOsc1Ams1GateAboveValue));
      info(type + Ams(row::kOsc1Ams1GateAboveSource));
    }
  }
}

// Turns a number row into a list of the bank's sample names and takes its range from that list.
// For an optional bank that is absent it returns before touching the row, which stays a plain
// number.
void CProgEditOSCSectionImpl::SampleList(ParamInfo* out, int bank) {
  const IStringConverter* list = nullptr;
  switch (bank) {
    case 0:
      list = &m_romMono;
      break;
    case 1:
      list = &m_romStereo;
      break;
    case 2:
      list = &m_xlMono;
      break;
    case 3:
      list = &m_xlStereo;
      break;
    default: {
      const CExBankInfo* info = OptionalBank(bank);
      list = info != nullptr ? info->GetNameConverter() : nullptr;
      if (list == nullptr) return;  // a missing optional bank, or a value above 5: as stored
      break;
    }
  }
  // The shared sample-number accessor maps stored numbers to positions of an optional bank.
  if (auto* link = dynamic_cast<CExBankSampleLink*>(out->accessor)) link->SetBank(bank);
  out->type = PT_LIST;
  out->converter = const_cast<IStringConverter*>(list);
  ValueRange range = list->GetRange();
  out->minValue = range.min;
  out->maxValue = range.max;
  // An empty list would leave a maximum below the minimum. With a range of 0 to -1 the row becomes
  // 0 to 0 and is protected.
  if (range.max < range.min) {
    out->maxValue = range.min;
    out->flags |= kProtected;
  }
}

// rel is the distance from the oscillator's first zone switch, so a zone's other rows are found by
// small steps back: from the start offset the bank is at id - 3 and the number at id - 2, from
// reverse they are at id - 4 and id - 3.
void CProgEditOSCSectionImpl::ZoneRules(ParamInfo* out, int rel, int m) {
  int id = out->id;
  int z = rel / 6;
  int field = rel % 6;
  int switchId = id - field;
  bool drums = IsDrumMode(m);
  // The switch is exempt, since a zone that protected its own switch could not be turned on again.
  bool off = field != 0 && GetValue(switchId) == 0;
  switch (field) {
    case 0:
      if (drums) out->flags |= kGone;
      break;
    case 1:
      if (drums) {
        out->flags |= kHidden;
      } else if (off) {
        out->flags |= kProtected;
      }
      // Banks 0 to 3 are built in and registered ones follow: with one registered bank the maximum
      // is 4.
      out->maxValue = 3 + (m_registry != nullptr ? m_registry->GetBankCount() : 0);
      out->converter = &m_bankList;
      break;
    case 2:
      if (z == 0) {
        bool kits = drums;
        // Zone 0's number is a drum kit in the drum modes and a sample otherwise, so the accessor
        // is told which before the row is used. Without kit names the row keeps the range from its
        // table.
        if (auto* dkit = dynamic_cast<CAcccessorU16LSampleNumWithDKIT*>(out->accessor)) dkit->SetDKIT(kits);
        if (kits) {
          if (m_drumKitNames != nullptr) {
            out->type = PT_LIST;
            out->converter = m_drumKitNames;
            ValueRange range = m_drumKitNames->GetRange();
            out->minValue = range.min;
            out->maxValue = range.max;
          }
        } else {
          SampleList(out, GetValue(id - 1));
          if (off) out->flags |= kProtected;
        }
      } else if (drums) {
        out->flags |= kHidden;
      } else {
        SampleList(out, GetValue(id - 1));
        if (off) out->flags |= kProtected;
      }
      break;
    default: {
      // For banks 0 and 1 the limit depends on the chosen sample, which is why a new number
      // announces this row again. A count of 3 lets the offset go up to 3.
      if (field == 4 && !drums) {
        int bank = GetValue(id - 3);
        if (bank == 0 || bank == 1) {
          int n = GetValue(id - 2);
          int count = bank == 1 ? m_romStereo.GetStartOffsetCount(n) : m_romMono.GetStartOffsetCount(n);
          // A multisample without start offsets plays from its start whatever the field holds:
          // the row is protected, and reading it leaves the record as it is.
          if (count != 0) {
            out->maxValue = count;
          } else {
            out->flags |= kProtected;
          }
        } else if (bank == 2 || bank == 3) {
          out->flags |= kProtected;
        } else if (bank <= 5) {
          const CExBankInfo* info = OptionalBank(bank);
          const CExBankSample* first = info != nullptr ? info->GetSample(0) : nullptr;
          if (first == nullptr) {
            out->flags |= kProtected;
          } else if (first->startOffsetCount != 0) {
            out->maxValue = first->startOffsetCount;
          } else {
            out->flags |= kProtected;
          }
        }
      }
      if (field == 5 && !drums) {
        int bank = GetValue(id - 4);
        int n = GetValue(id - 3);
        bool closed = (bank == 1 && m_romStereo.IsReverseDisabled(n)) ||
                      (bank == 0 && m_romMono.IsReverseDisabled(n)) || bank == 2 || bank == 3;
        if (bank == 4 || bank == 5) {
          const CExBankInfo* info = OptionalBank(bank);
          const CExBankSample* first = info != nullptr ? info->GetSample(0) : nullptr;
          closed = first == nullptr || first->reverseDisabled != 0;
        }
        if (closed) out->flags |= kProtected;
      }
      // The level row has no rule of its own and gets just these two: protected while its zone is
      // off, hidden in the drum modes.
      if (off) out->flags |= kProtected;
      if (drums) out->flags |= kHidden;
      break;
    }
  }
}

// Takes the table's description and narrows it by the current values. The rules add flags and
// never remove any, so several can apply to one row and their order does not undo a protection.
bool CProgEditOSCSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  int id = out->id;
  if (id < 0) return true;
  // The mode straight from the record: the mode row's own description must not ask for itself.
  int m = GetOSCMode();
  bool drums = IsDrumMode(m);
  bool dbl = IsDoubleMode(m);
  int page = PageOf(id);
  int osc = IsOsc2Page(page) ? kOsc2 : 0;
  int local = id - osc;
  auto reads = [this](int x) { return GetValue(x); };
  // For pairs that limit each other. GetValue needs the other row's description, which would ask
  // for this one in turn, so the limits come from the stored value.
  auto stored = [this](int x) { return GetStoredValue(x); };
  int velocityGap = row::kOsc1VelocityTop - row::kOsc1VelocityBottom;

  if (local >= row::kOsc1Zone0Switch && local <= row::kOsc1Zone7Reverse) {
    ZoneRules(out, local - row::kOsc1Zone0Switch, m);
  } else if (local >= row::kOsc1Split0Velocity && local <= row::kOsc1Split6Curve) {
    if (drums) out->flags |= kGone;
  } else if (local == row::kOsc1VelocityBottom) {
    // With bottom 20 and top 90, the bottom may rise to 90 and the top may fall to 20, so the two
    // can meet but not cross.
    out->maxValue = stored(id + velocityGap);
  } else if (local == row::kOsc1VelocityTop) {
    out->minValue = stored(id - velocityGap);
  }
  if (osc != 0 && (local == row::kOsc1Delay || local == row::kOsc1DelayMode) && !dbl) out->flags |= kProtected;

  // Full ids are compared here, as these rows either exist once or, like the key limits, differ
  // between the oscillators: OSC2's are also protected outside the double modes.
  switch (id) {
    case row::kSingleTrigger:
    case row::kLegato:
      if (reads(row::kVoiceAssign) == 1) out->flags |= kProtected;
      break;
    case row::kPriority:
    case row::kMonoLegato:
    case row::kUnisonVoices:
    case row::kUnison:
    case row::kDetune:
    case row::kThickness:
      if (reads(row::kVoiceAssign) == 0) out->flags |= kProtected;
      break;
    // Needs both conditions, so a change of either voice assign or mono legato announces this row.
    case row::kMonoLegatoMode:
      if (reads(row::kVoiceAssign) == 0 || reads(row::kMonoLegato) == 0) out->flags |= kProtected;
      break;
    case row::kHoldZoneBottom:
      out->maxValue = stored(row::kHoldZoneTop);
      break;
    case row::kHoldZoneTop:
      out->minValue = stored(row::kHoldZoneBottom);
      break;
    case row::kOsc1KeyBottom:
      out->maxValue = stored(row::kOsc1KeyTop);
      break;
    case row::kOsc1KeyTop:
      out->minValue = stored(row::kOsc1KeyBottom);
      break;
    case row::kOsc2KeyBottom:
      out->maxValue = stored(row::kOsc2KeyTop);
      if (!dbl) out->flags |= kProtected;
      break;
    case row::kOsc2KeyTop:
      out->minValue = stored(row::kOsc2KeyBottom);
      if (!dbl) out->flags |= kProtected;
      break;
    case row::kLfoStartPhase:
      if (reads(row::kLfoWave) >= 12) out->flags |= kProtected;
      break;
    case row::kLfoShape:
      if (reads(row::kLfoWave) == 2 || reads(row::kLfoWave) == 14) out->flags |= kProtected;
      break;
    default:
      break;
  }
  // Stepping back by the row's own distance finds the wave of the same LFO on either oscillator.
  // Wave 14 closes both rows, wave 12 only the start phase and wave 2 only the shape.
  if (local == row::kOsc1Lfo1StartPhase || local == row::kOsc1Lfo2StartPhase) {
    if (reads(id - kLfoStartPhase) >= 12) out->flags |= kProtected;
  } else if (local == row::kOsc1Lfo1Shape || local == row::kOsc1Lfo2Shape) {
    int w = reads(id - kLfoShape);
    if (w == 2 || w == 14) out->flags |= kProtected;
  }
  // Routings 0 and 3 close filter B's page except for its type row.
  if (PageOf(local) == PageOf(row::kOsc1Filter2Type) && local != row::kOsc1Filter2Type) {
    int routing = reads(osc + row::kOsc1FilterRouting);
    if (routing == 0 || routing == 3) out->flags |= kProtected;
  }
  if (IsKeyTrackPage(page)) {
    int n = id & 0xFF;
    // An inner slope beyond 99 either way closes the outer one: a low slope of 99 leaves the
    // bottom slope open, 100 or -100 protects it.
    if (n == kBottomSlope) {
      int s = reads(id - kBottomSlope + kLowSlope);
      if (s > 99 || s < -99) out->flags |= kProtected;
    } else if (n == kTopSlope) {
      int s = reads(id - kTopSlope + kHighSlope);
      if (s > 99 || s < -99) out->flags |= kProtected;
    }
  }
  if (local == row::kOsc1Pan && drums && reads(osc + row::kOsc1UseDrumKitPan) != 0) out->flags |= kProtected;
  if (local == row::kOsc1UseDrumKitPan && !drums) out->flags |= kProtected;
  if (local == row::kOsc1SendToMfx1 || local == row::kOsc1SendToMfx2) {
    // The effect sends are open only with output bus 0 or 6, and in a drum mode only if the kit's
    // own routing is not used. Without a play section both values count as 0, which leaves the
    // sends open.
    int bus = m_progPlay != nullptr ? m_progPlay->GetValue(kPlayOutputBus) : 0;
    int routing = m_progPlay != nullptr ? m_progPlay->GetValue(kPlayDrumKitRouting) : 0;
    if ((bus != 0 && bus != 6) || (drums && routing != 0)) out->flags |= kProtected;
  }
  if (IsAmsMixerPage(PageOf(local)) && (local & 0xFF) != 0) {
    int type = id & ~0xFF;  // the mixer's type row starts its page
    int n = id - type;
    int t = reads(type);
    // Decides by mixer type which rows are shown; a row that no test names stays visible. With
    // type 4, source A and the two shape rows remain, while the amounts, offset, smoothing,
    // quantize and gate rows are hidden.
    bool hide = false;
    if (n == Ams(row::kOsc1Ams1SourceA)) hide = t == 6;
    if (n >= Ams(row::kOsc1Ams1AmountA) && n <= Ams(row::kOsc1Ams1AmountB)) hide = t >= 2;
    if (n == Ams(row::kOsc1Ams1OffsetValue) || n == Ams(row::kOsc1Ams1OffsetAmount)) hide = t != 2;
    if (n == Ams(row::kOsc1Ams1SmoothingAttack) || n == Ams(row::kOsc1Ams1SmoothingRelease)) hide = t != 3;
    if (n == Ams(row::kOsc1Ams1ShapeCurve) || n == Ams(row::kOsc1Ams1ShapeAmount)) hide = t != 4;
    if (n == Ams(row::kOsc1Ams1QuantizeSteps)) hide = t != 5;
    if (n >= Ams(row::kOsc1Ams1GateSource) && n <= Ams(row::kOsc1Ams1GateAboveSource)) hide = t != 6;
    auto off = [&](int useSource) { return reads(type + Ams(useSource)); };
    // A hidden row needs no protection as well. For a visible gate, a use-source switch of 1
    // closes the fixed value and 0 closes the source, so one of the two is open.
    if (hide) {
      out->flags |= kHidden;
    } else if ((n == Ams(row::kOsc1Ams1GateBelowValue) && off(row::kOsc1Ams1GateBelowUseSource) == 1) ||
               (n == Ams(row::kOsc1Ams1GateAboveValue) && off(row::kOsc1Ams1GateAboveUseSource) == 1) ||
               (n == Ams(row::kOsc1Ams1GateBelowSource) && off(row::kOsc1Ams1GateBelowUseSource) == 0) ||
               (n == Ams(row::kOsc1Ams1GateAboveSource) && off(row::kOsc1Ams1GateAboveUseSource) == 0)) {
      out->flags |= kProtected;
    }
  }
  // OSC2 rests outside the double modes, but its two AMS mixer types stay open: the AMS page lets
  // them be chosen in any mode.
  if (IsOsc2Page(page) && !dbl && id != row::kOsc2Ams1Type && id != row::kOsc2Ams2Type) out->flags |= kProtected;
  return true;
}

}  // namespace N58237
