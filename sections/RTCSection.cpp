/*
 * Maps eight knobs, eight switches and a page onto the current sound's rows and onto MIDI
 * controllers. An edit enters at SetValueEx, which passes page-dependent ids to the section that
 * owns the row, or stores a knob, sends its controller and marks it in m_knobState. A received
 * controller enters at OnMIDIIn, which sets the matching knobs without transmitting. Sent and
 * received controllers both go on to ApplyToSounds, which updates arpeggiator, effect and part
 * rows. The knob state is 16 blocks of 8 bytes, picked by MIDI channel in Multi mode; the other
 * modes use block 0.
 */
#include "sections/RTCSection.h"

#include <algorithm>
#include <cstring>

#include "platform/Clock.h"
#include "sections/CCReceiveFilter.h"
#include "sections/SoundModeRows.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"

namespace N58237 {

namespace {

constexpr uint8_t kInitRecord[17] = {1, 64, 64, 64, 64, 64, 64, 64, 64, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int kFixedCC[4] = {74, 71, 79, 72};  // knobs 1-4

// Functions 1-28; 29-124 are CC 0-95 and 125-142 CC 102-119.
constexpr uint8_t kNamedFunctionCC[29] = {255, 17, 19, 20, 21, 254, 5,  7,  8,  10, 11, 12, 13, 74, 71,
                                          79,  73, 75, 70, 72, 76,  77, 78, 80, 81, 82, 83, 93, 91};

// The row a Global CC control n drives: ARP on/off, then the gate, velocity, swing and step controls.
constexpr int ControlTarget(const SoundModeRows& rows, int n) {
  // The four controls after on/off are consecutive rows, so n = 3 lands on arpGateControl + 2.
  return n == 0 ? rows.arpOn : rows.arpGateControl + n - 1;
}

constexpr int kModeCombiPlay = 0;
constexpr int kModeCombiEdit = 1;
constexpr int kModeProgPlay = 2;
constexpr int kModeProgEdit = 3;
constexpr int kModeMulti = 4;
constexpr int kModeGlobal = 6;
constexpr int kModeDrumKit = 8;
constexpr int kNoMode = 255;

// The mode the reset rule remembers, one per process.
std::atomic<int> g_rememberedMode{kNoMode};

bool IsKnobID(int id) { return id >= kRTCKnob1ID && id <= ids::RTC::kKnob8; }

}  // namespace

int RTCKnobFunctionCC(int function) {
  // An out-of-range function reads as no controller, so a bad stored number cannot index past the
  // table.
  if (function < 0 || function >= kKnobFunctionCount) return kKnobCCNone;
  if (function < 29) return kNamedFunctionCC[function];
  if (function <= 124) return function - 29;
  // CC 96-101 have no function, hence the second offset: 124 gives 95, but 125 gives 102.
  return function - 23;
}

int CRTCSectionImpl::DefaultCCValue(int cc) {
  switch (cc) {
    case 7:
    case 11:
    case 92:
    case 94:
    case 95:
      return 127;
    case 8:
    case 10:
    case 16:
    case 17:
    case 19:
    case 20:
    case 21:
    case 118:
    case 119:
      return 64;
    default:
      // The fixed knobs' controllers 74, 71, 79 and 72 all fall in this range, which is why
      // ResetKnobs can fill them with 0x40 without a lookup.
      return cc >= 70 && cc <= 79 ? 64 : 0;
  }
}

// 0x40 is the centre value 64 with bit 7 clear. Bit 7 marks a knob that has been set, and
// SetKnobState replays only marked knobs.
CRTCSectionImpl::CRTCSectionImpl() { std::memset(m_knobState, 0x40, sizeof m_knobState); }

void CRTCSectionImpl::Init(IHostProxy* owner, ISection* progPlay, ISection* progEdit, ISection* combiPlay,
                           ISection* combiEdit, ISection* multi, ISection* global) {
  (void)combiEdit;
  m_progPlay = progPlay;
  m_progEdit = progEdit;
  m_combiPlay = combiPlay;
  // Combi Edit works on the play section's rows, so RedirectParam yields the same section in both
  // combi modes.
  m_combiEditPlay = combiPlay;
  m_multi = multi;
  m_global = global;
  std::memcpy(m_record, kInitRecord, sizeof m_record);
  std::memset(m_knobState, 0x40, sizeof m_knobState);
  InitSection(owner, &RTCTable, 0, 0, m_record, sizeof m_record, kInitRecord);
}

// ---- Modes, channels, functions ----

int CRTCSectionImpl::GlobalChannel() {
  IHostProxy* owner = Owner();
  IRemoteMIDI* link = owner != nullptr ? owner->GetRemoteMIDI() : nullptr;
  return link != nullptr ? (link->GetGlobalChannel() & 0x0F) : 0;
}

// Null comes back for a null sound, for a sound without a part list and for whatever index the
// list answers with null; the part loops below take it as the end of the parts.
ISection* CRTCSectionImpl::PartOf(ISection* sound, int index) {
  auto* soundSection = dynamic_cast<ISoundSection*>(sound);
  ISectionList* parts = soundSection != nullptr ? soundSection->GetPartList() : nullptr;
  return parts != nullptr ? parts->GetAt(index) : nullptr;
}

int CRTCSectionImpl::GetCurrentMultiTrack() {
  IHostProxy* owner = Owner();
  if (owner == nullptr || owner->GetLastSoundMode() != kModeMulti || m_multi == nullptr) return 0;
  // The clamp keeps the result usable as a part index and as a factor in row ids, whatever the row
  // holds.
  return std::clamp(m_multi->GetValue(kMultiCurrentTrackRow), 0, 15);
}

// In Multi mode this is the current track's own channel, otherwise the global one. The result has
// to stay within 0-15, since it is merged into a status byte and picks a block of m_knobState.
int CRTCSectionImpl::GetMIDIChannel() {
  IHostProxy* owner = Owner();
  if (owner != nullptr && owner->GetLastSoundMode() == kModeMulti) {
    int track = GetCurrentMultiTrack();
    ISection* part = PartOf(m_multi, track);
    if (part != nullptr) {
      int channel = part->GetValue(kMultiModeRows.partBase + kPartChannel + kPartStride * track);
      // 16 is the global channel; nothing outside 0..15 may reach a status byte or a block index.
      if (channel >= 0 && channel <= 15) return channel;
    }
  }
  return GlobalChannel();
}

int CRTCSectionImpl::KnobBlock() {
  IHostProxy* owner = Owner();
  // Outside Multi mode the block is 0 even when the global channel is not, so a change of global
  // channel leaves the knob positions where they are.
  return owner != nullptr && owner->GetLastSoundMode() == kModeMulti ? GetMIDIChannel() : 0;
}

// i counts knobs 5-8 from 0. The function is a row of the current sound, not of this section, so
// it can change under a knob whenever another sound is loaded; callers look it up afresh.
int CRTCSectionImpl::GetKnobFunction(int i) {
  IHostProxy* owner = Owner();
  if (owner == nullptr || i < 0 || i > 3) return 0;
  switch (owner->GetSoundModeGroup()) {
    case kModeCombiPlay:
      return m_combiPlay != nullptr ? m_combiPlay->GetValue(kCombiModeRows.knob5Function + i) : 0;
    case kModeProgPlay:
      return m_progPlay != nullptr ? m_progPlay->GetValue(kProgramModeRows.knob5Function + i) : 0;
    case kModeMulti:
      return m_multi != nullptr ? m_multi->GetValue(kMultiModeRows.knob5Function + i) : 0;
    default:
      return 0;
  }
}

int CRTCSectionImpl::DefaultOfFunction(int function) {
  int cc = RTCKnobFunctionCC(function);
  // Master volume has no controller number to look up, so its full-level default is given here.
  return cc == kKnobCCMasterVolume ? 127 : DefaultCCValue(cc);
}

// ---- Pages and redirection ----

ISection* CRTCSectionImpl::PageSection(int* row) {
  IHostProxy* owner = Owner();
  if (owner == nullptr) return nullptr;
  int mode = owner->GetCurrentModeByte();
  // Global mode has no page of its own and shows the page of the sound group behind it.
  if (mode == kModeGlobal) mode = owner->GetSoundModeGroup();
  switch (mode) {
    case kModeCombiPlay:
    case kModeCombiEdit:
      *row = kCombiModeRows.page;
      return m_combiPlay;
    case kModeProgPlay:
    case kModeProgEdit:
      *row = kProgramModeRows.page;
      return m_progPlay;
    case kModeMulti:
      *row = kMultiModeRows.page;
      return m_multi;
    default:
      // In a mode without a sound, GetPage reports 0 and a page write just returns its value.
      return nullptr;
  }
}

int CRTCSectionImpl::GetPage() {
  int row = 0;
  ISection* section = PageSection(&row);
  return section != nullptr ? section->GetValue(row) : 0;
}

// Finds the row behind top control i on a page. A returned section means *out is a row of that
// section. Null with a knob id means the row belongs to this section, and null with -1 means there
// is no row. For a bad page or a missing owner *out is not touched, so callers preset it to the id
// they were asked for.
ISection* CRTCSectionImpl::RedirectParam(int page, int i, int* out, bool knob) {
  IHostProxy* owner = Owner();
  if (page < 0 || page > 2 || owner == nullptr) return nullptr;
  int mode = owner->GetCurrentModeByte();
  bool soundMode = mode <= kModeMulti || mode == kModeGlobal;
  if (!soundMode) {
    *out = -1;
    return nullptr;
  }
  // On pages A and B the knobs are this section's own: page 1 with i = 2 gives kRTCKnob5ID + 2,
  // the seventh knob.
  if (page != 2 && knob) {
    *out = (page == 0 ? kRTCKnob1ID : kRTCKnob5ID) + i;
    return nullptr;
  }
  // Page C is the arpeggiator of the sound group (in Global mode, the group last played); the
  // switches on pages A and B are the effect on/off rows of the current sound.
  int group = page == 2 && mode == kModeGlobal ? owner->GetSoundModeGroup() : mode;
  const SoundModeRows* rows = nullptr;
  ISection* section = nullptr;
  // In Global mode only page C has been given a sound group above; a switch on page A or B falls
  // to the default case and gets -1.
  switch (group) {
    case kModeProgPlay:
    case kModeProgEdit:
      rows = &kProgramModeRows;
      section = m_progPlay;
      break;
    case kModeCombiPlay:
    case kModeCombiEdit:
      rows = &kCombiModeRows;
      section = mode == kModeCombiEdit ? m_combiEditPlay : m_combiPlay;
      break;
    case kModeMulti:
      rows = &kMultiModeRows;
      section = m_multi;
      break;
    default:
      *out = -1;
      return nullptr;
  }
  if (page == 2) {
    *out = rows->arpGateControl + i;
  } else {
    *out = EffectSwitchRow(*rows, i);
  }
  return section;
}

// ---- Rows ----

bool CRTCSectionImpl::PatchParamInfo(int index, ParamInfo* out) {
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  if (IsKnobID(out->id)) {
    int knob = out->id - kRTCKnob1ID;
    // The table places the knobs from byte 1 of the record, while a state block starts with knob 1
    // at byte 0, so the offset drops by one as the buffer is swapped.
    out->offset -= 1;
    out->buffer = m_knobState + 8 * KnobBlock();
    // An assignable knob without a function is marked protected. The test runs on every query
    // because the function depends on the loaded sound.
    if (knob >= 4 && RTCKnobFunctionCC(GetKnobFunction(knob - 4)) == kKnobCCNone) out->flags |= PF_PROTECTED;
  }
  return true;
}

bool CRTCSectionImpl::GetParamInfo(int index, ParamInfo* out) { return PatchParamInfo(index, out); }

bool CRTCSectionImpl::GetParamInfoByID(int id, ParamInfo* out) {
  bool topKnob = id >= kRTCTopKnobID && id < kRTCTopKnobID + 8;
  bool topSwitch = id >= kRTCTopSwitchID && id < kRTCTopSwitchID + 8;
  if (!topKnob && !topSwitch) return CSectionImplBaseT::GetParamInfoByID(id, out);
  int target = id;
  ISection* section = RedirectParam(GetPage(), topKnob ? id - kRTCTopKnobID : id - kRTCTopSwitchID, &target, topKnob);
  if (section != nullptr) return section->GetParamInfoByID(target, out);
  return PatchParamInfo(GetParamIndex(target), out);
}

int CRTCSectionImpl::GetValue(int id) {
  if (id == kRTCPageID) return GetPage();
  bool topKnob = id >= kRTCTopKnobID && id < kRTCTopKnobID + 8;
  bool topSwitch = id >= kRTCTopSwitchID && id < kRTCTopSwitchID + 8;
  if (topKnob || topSwitch) {
    int target = id;
    ISection* section = RedirectParam(GetPage(), topKnob ? id - kRTCTopKnobID : id - kRTCTopSwitchID, &target, topKnob);
    if (section != nullptr) return section->GetValue(target);
    // Without an owning section a knob reads the row that RedirectParam chose, while a switch
    // reads what is stored under its own id.
    return CSectionImplBaseT::GetValue(topKnob ? target : id);
  }
  return CSectionImplBaseT::GetValue(id);
}

// ---- Writes ----

void CRTCSectionImpl::MarkKnob(int knob, int value) {
  CPvlScopedLock lock(ModelLock());
  // Bit 7 records that the knob was set: 100 is stored as 0xE4. In Multi mode the mark goes to the
  // block of the current track's channel.
  m_knobState[8 * KnobBlock() + knob] = static_cast<uint8_t>((value & 0x7F) | 0x80);
}

void CRTCSectionImpl::SendControlChange(int cc, int value) {
  IHostProxy* owner = Owner();
  IRemoteMIDI* link = owner != nullptr ? owner->GetRemoteMIDI() : nullptr;
  // Without a link the method ends here, so the sounds are not updated either.
  if (link == nullptr) return;
  uint8_t message[3] = {static_cast<uint8_t>(0xB0 | GetMIDIChannel()), static_cast<uint8_t>(cc & 0x7F),
                        static_cast<uint8_t>(value & 0x7F)};
  link->SendShortTimed(PvlClockMs() * 1000, message, 3);
  // The instrument acts on the controller as on one from its MIDI input (an arpeggiator control
  // a Global assignment names, an insert effect's pan, a part's pan or send): the sounds here
  // follow it as they follow a controller the instrument sends. The knobs are set already.
  ApplyToSounds(message[0], message[1], message[2], 0);
}

int CRTCSectionImpl::WriteRedirected(int id, int value, int flags, int extra, bool knob) {
  int index = knob ? id - kRTCTopKnobID : id - kRTCTopSwitchID;
  int target = id;
  ISection* section = RedirectParam(GetPage(), index, &target, knob);
  if (section != nullptr) return section->SetValueEx(target, value, flags, extra);
  // With no section to take it, the write goes to the base class under the original top id, not
  // under target.
  return CSectionImplBaseT::SetValueEx(id, value, flags, extra);
}

int CRTCSectionImpl::SetValueEx(int id, int value, int flags, int extra) {
  if (id == kRTCPageID) {
    int row = 0;
    ISection* section = PageSection(&row);
    int result = section != nullptr ? section->SetValueEx(row, value, flags, extra) : value;
    // A new page changes what all sixteen top controls stand for, so the whole section is
    // announced. The null transition keeps the knobs from being reset.
    RefreshAll(nullptr);
    return result;
  }
  if (id >= kRTCTopKnobID && id < kRTCTopKnobID + 8) {
    int i = id - kRTCTopKnobID;
    // Pages A and B call this method again with the real knob id, so the write gets the full knob
    // handling below. Page C writes an arpeggiator row and touches no knob state.
    switch (GetPage()) {
      case 0:
        return SetValueEx(kRTCKnob1ID + i, value, flags, extra);
      case 1:
        return SetValueEx(kRTCKnob5ID + i, value, flags, extra);
      case 2:
        return WriteRedirected(id, value, flags, extra, true);
      default:
        return 0;
    }
  }
  if (id >= kRTCTopSwitchID && id < kRTCTopSwitchID + 8) return WriteRedirected(id, value, flags, extra, false);
  if (!IsKnobID(id)) return CSectionImplBaseT::SetValueEx(id, value, flags, extra);

  int knob = id - kRTCKnob1ID;
  int clamped = std::clamp(value, 0, 127);
  // The transmit flag is removed because a knob goes out as a controller or as master volume, not
  // as a parameter change; the sending follows below.
  int result = CSectionImplBaseT::SetValueEx(id, clamped, flags & ~SVF_TRANSMIT, extra);
  if (knob < 4) {
    if ((flags & SVF_TRANSMIT) != 0) SendControlChange(kFixedCC[knob], clamped);
  } else {
    int function = GetKnobFunction(knob - 4);
    int cc = RTCKnobFunctionCC(function);
    if ((flags & SVF_TRANSMIT) != 0) {
      if (cc == kKnobCCMasterVolume) {
        IHostProxy* owner = Owner();
        IRemoteMIDI* link = owner != nullptr ? owner->GetRemoteMIDI() : nullptr;
        if (link != nullptr) link->SendMasterVolume(clamped);
      } else if (cc != kKnobCCNone) {
        SendControlChange(cc, clamped);
      }
    }
    // Knobs on the same function follow.
    for (int other = 4; other < 8; ++other) {
      if (other != knob && GetKnobFunction(other - 4) == function) {
        // The base class is called directly: going through this class's SetValueEx would run this
        // loop again for each follower, and would mark it as well.
        CSectionImplBaseT::SetValueEx(kRTCKnob1ID + other, clamped, SVF_NOTIFY, 0);
      }
    }
  }
  // Only the knob that was moved is marked. Marking comes last so that bit 7 is set on top of the
  // value written above.
  MarkKnob(knob, clamped);
  return result;
}

DisplayText CRTCSectionImpl::SetValueTextEx(int id, const char* text, int flags, int extra) {
  // The text is first stored with no flags, only to turn it into a number. The second write
  // repeats that number with the caller's flags, so sending, followers and marking work as for a
  // numeric edit.
  DisplayText result = CSectionImplBaseT::SetValueTextEx(id, text, 0, extra);
  SetValueEx(id, GetValue(id), flags, extra);
  return result;
}

void CRTCSectionImpl::SetMasterVolumeKnobs(int value) {
  for (int i = 0; i < 4; ++i) {
    if (RTCKnobFunctionCC(GetKnobFunction(i)) == kKnobCCMasterVolume) {
      // Notify without transmit: the pages follow the volume, but it is not sent out again.
      SetValueEx(kRTCKnob5ID + i, value & 0x7F, SVF_NOTIFY, 0);
    }
  }
}

// ---- Knob state and resets ----

bool CRTCSectionImpl::GetKnobState(uint8_t* out) {
  if (out == nullptr) return false;
  CPvlScopedLock lock(ModelLock());
  std::memcpy(out, m_knobState, sizeof m_knobState);
  return true;
}

bool CRTCSectionImpl::SetKnobState(const uint8_t* state, int flags) {
  if (state == nullptr) return false;
  uint8_t copy[kKnobStateBytes];
  {
    CPvlScopedLock lock(ModelLock());
    std::memcpy(m_knobState, state, sizeof m_knobState);
    // The replay works from this copy because SetValueEx writes into m_knobState, both for the
    // knob and for its followers, and would change bytes still to be read. The lock ends with this
    // scope, before MarkKnob takes it again.
    std::memcpy(copy, state, sizeof copy);
  }
  auto writeBlock = [&](int block, int blockFlags) {
    for (int k = 0; k < 8; ++k) {
      uint8_t byte = copy[8 * block + k];
      if ((byte & 0x80) != 0) SetValueEx(kRTCKnob1ID + k, byte & 0x7F, blockFlags, 0);
    }
  };
  IHostProxy* owner = Owner();
  if (owner == nullptr || owner->GetLastSoundMode() != kModeMulti || m_multi == nullptr) {
    writeBlock(0, flags);
    return true;
  }
  // Each channel's block is written once, through the first track on that channel; only the
  // block of the current track notifies the pages.
  int current = GetCurrentMultiTrack();
  int currentChannel = GetMIDIChannel();
  bool done[16] = {};
  for (int track = 0; track < 16; ++track) {
    // GetMIDIChannel and KnobBlock follow the current-track row, so the row is moved for each
    // track in turn and put back after the loop. Flags 0 ask for neither a notification nor a
    // send.
    m_multi->SetValueEx(kMultiCurrentTrackRow, track, 0, 0);
    int channel = GetMIDIChannel();
    // If tracks 0 and 4 are both on channel 2, block 2 is replayed for track 0 and skipped for
    // track 4; otherwise its controllers would go out twice.
    if (done[channel]) continue;
    done[channel] = true;
    writeBlock(channel, channel == currentChannel ? flags : flags & ~SVF_NOTIFY);
  }
  m_multi->SetValueEx(kMultiCurrentTrackRow, current, 0, 0);
  return true;
}

bool CRTCSectionImpl::ResetKnobs() {
  int defaults[4];
  // The functions are looked up before the lock is taken, since that calls into the sound
  // sections.
  for (int i = 0; i < 4; ++i) defaults[i] = DefaultOfFunction(GetKnobFunction(i));
  CPvlScopedLock lock(ModelLock());
  std::memset(m_knobState, 0x40, sizeof m_knobState);
  for (int block = 0; block < 16; ++block) {
    // Every channel's block gets the same four defaults. They are at most 127, so bit 7 stays
    // clear and the knobs count as not set.
    for (int i = 0; i < 4; ++i) m_knobState[8 * block + 4 + i] = static_cast<uint8_t>(defaults[i]);
  }
  return true;
}

// Unlike ResetKnobs this goes through SetValueEx, so with the transmit flag the default is sent,
// and the knob ends up marked as set.
void CRTCSectionImpl::ResetKnob(int i, int function, int flags) {
  if (i < 0 || i > 3) return;
  SetValueEx(kRTCKnob5ID + i, DefaultOfFunction(function), flags, 0);
}

// Says whether a mode change brings in another kind of sound. Global and drum kit modes are passed
// through without being remembered: from Program Play (2) to Global (6) and back to 2, the
// remembered mode is still 2 and nothing is reset, while going on from Global to Combi Play (0)
// compares 2 with 0 and resets.
bool CRTCSectionImpl::IsKnobResetNeeded(const ModeTransition* transition) {
  if (transition == nullptr) return true;
  int newMode = transition->newMode;
  int old = g_rememberedMode.load();
  // On the first transition nothing is remembered yet, so the mode being left is the starting
  // point.
  if (old == kNoMode) {
    old = transition->oldMode;
    g_rememberedMode.store(old);
  }
  if (old == newMode) {
    if (newMode != kModeGlobal && newMode != kModeDrumKit) g_rememberedMode.store(newMode);
    return false;
  }
  bool sameKind =
      (old == kModeCombiPlay && newMode == kModeCombiEdit) || (old == kModeCombiEdit && newMode == kModeCombiPlay) ||
      (old == kModeProgPlay && newMode == kModeProgEdit) || (old == kModeProgEdit && newMode == kModeProgPlay);
  if (sameKind) {
    g_rememberedMode.store(newMode);
    return false;
  }
  // Returning before the store keeps the last sound mode remembered for the way back.
  if (newMode == kModeGlobal || newMode == kModeDrumKit) return false;
  g_rememberedMode.store(newMode);
  return true;
}

void CRTCSectionImpl::ForgetRememberedModeForTest() { g_rememberedMode.store(kNoMode); }

void CRTCSectionImpl::RefreshAll(const ModeTransition* transition) {
  PostSectionChanged();
  if (transition != nullptr && IsKnobResetNeeded(transition)) ResetKnobs();
}

// ---- Incoming control changes ----

void CRTCSectionImpl::ApplyGlobalCCControl(int n, int value, int source) {
  IHostProxy* owner = Owner();
  if (owner == nullptr || n < 0 || n > 4) return;
  ISection* section = nullptr;
  // Both program modes use these rows and differ only in the section written.
  const SoundModeRows* rows = &kProgramModeRows;
  switch (owner->GetLastSoundMode()) {
    case kModeCombiPlay:
    case kModeCombiEdit:
      section = m_combiPlay;
      rows = &kCombiModeRows;
      break;
    case kModeProgPlay:
      section = m_progPlay;
      break;
    case kModeProgEdit:
      section = m_progEdit;
      break;
    case kModeMulti:
      section = m_multi;
      rows = &kMultiModeRows;
      break;
    default:
      return;
  }
  if (section == nullptr) return;
  // On/off splits at the middle, 63 giving 0 and 64 giving 1. The other controls are centred: 0
  // gives -64, 64 gives 0 and 127 gives 63.
  int written = n == 0 ? value >> 6 : value - 64;
  section->SetValueEx(ControlTarget(*rows, n), written, SVF_NOTIFY, source);
}

void CRTCSectionImpl::ApplyIFXPanCC(int status, int value, ISection* sound, int partBase, int channelRows,
                                    int panRows) {
  if (sound == nullptr) return;
  int channel = status & 0x0F;
  int global = GlobalChannel();
  for (int e = 0; e < 5; ++e) {
    int c = sound->GetValue(channelRows + e);
    if (c == 16) c = global;
    // With 17 an effect listens to the channels of all parts: it takes the controller if at least
    // one part is on that channel. If none is, c stays 17, matches no channel and the pan is left
    // alone.
    if (c == 17) {
      for (int t = 0; t < 16; ++t) {
        ISection* part = PartOf(sound, t);
        if (part == nullptr) break;
        int partChannel = part->GetValue(partBase + kPartChannel + kPartStride * t);
        if (partChannel == 16) partChannel = global;
        if (partChannel == channel) {
          c = channel;
          break;
        }
      }
    }
    if (c == channel) sound->SetValueEx(panRows + e, value, SVF_NOTIFY | SVF_FORCE, 5);
  }
}

void CRTCSectionImpl::ApplyPartCC(int status, int cc, int value, int source, ISection* sound, int partBase,
                                  bool multi) {
  int r = 0;
  switch (cc) {
    case 5:
      r = kPartPortamento;
      break;
    case 7:
      r = kPartVolume;
      break;
    case 10:
      r = kPartPan;
      if (value == 0) value = 1;  // pan 0 means random
      break;
    case 91:
      r = kPartSend2;
      break;
    case 93:
      r = kPartSend1;
      break;
    default:
      return;
  }
  int channel = status & 0x0F;
  for (int t = 0; t < 16; ++t) {
    ISection* part = PartOf(sound, t);
    if (part == nullptr) break;
    int base = partBase + kPartStride * t;
    int partStatus = part->GetValue(base + kPartStatus);
    // A Multi track takes part with status 1 or 2, a combi timbre only with status 1.
    if (multi ? (partStatus != 1 && partStatus != 2) : partStatus != 1) continue;
    // A portamento of -1 is not a time, and a received controller must not replace it with one.
    if (cc == 5 && part->GetValue(base + kPartPortamento) == -1) continue;
    int partChannel = part->GetValue(base + kPartChannel);
    if (!multi && partChannel == 16) partChannel = GlobalChannel();
    if (partChannel != channel) continue;
    auto* filter = dynamic_cast<ICCReceiveFilter*>(part);
    // A part that does not offer the filter interface takes every controller.
    if (filter != nullptr && !filter->IsCCReceived(cc)) continue;
    part->SetValueEx(base + r, value, SVF_NOTIFY, source);
  }
}

void CRTCSectionImpl::OnMIDIIn(int status, int cc, int value, int source) {
  IHostProxy* owner = Owner();
  if (owner == nullptr) return;
  // The knobs show the current channel only. The sounds are updated whatever the channel, since
  // parts and effects compare it with their own.
  if ((status & 0x0F) == GetMIDIChannel()) {
    for (int k = 0; k < 4; ++k) {
      if (cc == kFixedCC[k]) SetValueEx(kRTCKnob1ID + k, value, SVF_NOTIFY, source);
    }
    for (int i = 0; i < 4; ++i) {
      if (RTCKnobFunctionCC(GetKnobFunction(i)) == cc) SetValueEx(kRTCKnob5ID + i, value, SVF_NOTIFY, source);
    }
  }
  ApplyToSounds(status, cc, value, source);
}

void CRTCSectionImpl::ApplyToSounds(int status, int cc, int value, int source) {
  IHostProxy* owner = Owner();
  if (owner == nullptr) return;
  if ((status & 0x0F) == GetMIDIChannel() && m_global != nullptr) {
    for (int n = 0; n < 5; ++n) {
      // Several Global controls may name the same controller; each one that does is applied.
      if (m_global->GetValue(ids::Global::kArpOnOffCc + n) == cc) ApplyGlobalCCControl(n, value, source);
    }
  }
  int mode = owner->GetLastSoundMode();
  if (mode == kModeCombiPlay || mode == kModeCombiEdit) {
    if (cc == 8) {
      ApplyIFXPanCC(status, value, m_combiPlay, kCombiModeRows.partBase, kCombiModeRows.ifx1Channel,
                    kCombiModeRows.ifx1Pan);
    } else if (cc == 5 || cc == 10 || cc == 91 || cc == 93) {
      // CC 7 is not passed on for combis, whereas the Multi branch below includes it.
      ApplyPartCC(status, cc, value, source, m_combiPlay, kCombiModeRows.partBase, false);
    }
  } else if (mode == kModeMulti) {
    if (cc == 8) {
      ApplyIFXPanCC(status, value, m_multi, kMultiModeRows.partBase, kMultiModeRows.ifx1Channel,
                    kMultiModeRows.ifx1Pan);
    } else if (cc == 5 || cc == 7 || cc == 10 || cc == 91 || cc == 93) {
      ApplyPartCC(status, cc, value, source, m_multi, kMultiModeRows.partBase, true);
    }
  }
}

}  // namespace N58237
