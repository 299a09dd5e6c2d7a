// The dump receiver: each dump checked, copied into the image and announced.
#include "link/root/DumpReceiver.h"

#include <cstring>
#include <string>

#include "link/root/DeferredCalls.h"
#include "link/root/ProgramRecords.h"
#include "link/root/RemoteSynthImpl.h"
#include "link/root/SelectionFollower.h"
#include "model/FactoryRecords.h"
#include "model/RecordSizes.h"
#include "platform/ByteOrder.h"
#include "platform/Trace.h"

namespace N58237 {

using namespace byteorder;

namespace {
using namespace rootrows;
// One bank entry: id in byte 0, a 4-character short name from byte 2, a 32-character long name
// from byte 6 and the sample count in bytes 38 and 39.
constexpr size_t kBankEntrySize = 40;
// One sample entry: number in bytes 0 and 1, a 24-character name from byte 2, then two bytes of
// flags.
constexpr size_t kSampleEntrySize = 28;
constexpr size_t kIntKitBankSize = SynthMemoryImage::kDrumKitSize * SynthMemoryImage::kIntDrumKitCount;
constexpr size_t kUserKitBankSize =
    SynthMemoryImage::kDrumKitSize * (SynthMemoryImage::kDrumKitCount - SynthMemoryImage::kIntDrumKitCount);

// Only an exact match passes. The handlers copy the expected length, so this check is what keeps a
// short dump from being read past its end.
bool DumpSizeIs(const char* what, size_t expected, size_t actual) {
  if (expected == actual) return true;
  TracePrintf("RemoteSynth: %s size incorrect, expected=%u actual=%u\n", what, static_cast<unsigned>(expected),
              static_cast<unsigned>(actual));
  return false;
}
}  // namespace

RemoteResult CDumpReceiver::OnRcvCurrentProgDump(IRemoteMIDI*, const uint8_t* data, size_t size) {
  // During an audition or while protection is held the dump is dropped but answered with RSR_OK,
  // so the edit buffer keeps its contents and the sender sees no failure.
  if (m_context.synth.IsAuditioning() || m_context.synth.GetProtectCount() > 0) return RSR_OK;
  if (data == nullptr || !DumpSizeIs("PROG", SynthMemoryImage::kProgramSize, size)) return RSR_FAILED;
  // The copy replaces the whole program record, so the tone-adjust data is saved before it and put
  // back after it.
  uint8_t saved[kToneAdjustSize];
  m_context.parts.programs->SaveToneAdjust(saved);
  {
    CPvlScopedLock hold(&m_context.lock);
    std::memcpy(m_context.image.CurrentProgram(), data, SynthMemoryImage::kProgramSize);
  }
  m_context.parts.programs->RestoreToneAdjust(saved, true, false);
  // Posted after the lock is released and the tone adjust is back, so the refreshed pages read the
  // finished record.
  m_context.calls.PostEditBufferRefresh(AM_REFRESHPROG);
  return RSR_OK;
}

RemoteResult CDumpReceiver::OnRcvCurrentCombiDump(IRemoteMIDI*, const uint8_t* data, size_t size) {
  if (m_context.synth.IsAuditioning() || m_context.synth.GetProtectCount() > 0) return RSR_OK;
  if (data == nullptr || !DumpSizeIs("COMBI", SynthMemoryImage::kCombiSize, size)) return RSR_FAILED;
  {
    CPvlScopedLock hold(&m_context.lock);
    std::memcpy(m_context.image.CurrentCombi(), data, SynthMemoryImage::kCombiSize);
  }
  // Has to follow the copy: clearing the timbres' editor bytes earlier would let the dump fill
  // them again.
  m_context.combiPlay.ClearTimbreEditorBytes();
  m_context.calls.PostEditBufferRefresh(AM_REFRESHCOMBI);
  return RSR_OK;
}

RemoteResult CDumpReceiver::OnRcvCurrentSongTimbreDump(IRemoteMIDI*, const uint8_t* data, size_t size) {
  if (m_context.synth.IsAuditioning() || m_context.synth.GetProtectCount() > 0) return RSR_OK;
  if (data == nullptr || !DumpSizeIs("SONG TIMBRE", SynthMemoryImage::kSongTimbreSize, size)) return RSR_FAILED;
  // The tempo is taken from the model before the copy and written back over the dump's own value,
  // so the current tempo outlives the new timbre data. A tempo of 12000 is stored as E0 2E.
  int tempo = m_context.multi.GetValue(kMultiTempoId);
  {
    CPvlScopedLock hold(&m_context.lock);
    std::memcpy(m_context.image.CurrentSongTimbre(), data, SynthMemoryImage::kSongTimbreSize);
    PutLE16(m_context.image.CurrentSongTimbre() + kSongTempoOffset, static_cast<uint16_t>(tempo));
  }
  m_context.calls.PostEditBufferRefresh(AM_REFRESHSONG);
  return RSR_OK;
}

// ---- Banks ----

RemoteResult CDumpReceiver::OnRcvProgDump(IRemoteMIDI*, int bank, int number, const uint8_t* data, size_t size) {
  // A negative bank means all programs, a negative number one whole bank, and otherwise the dump
  // is a single program. Each form has its own exact size.
  if (data == nullptr) return RSR_FAILED;
  if (bank < 0) {
    if (!DumpSizeIs("PROG", SynthMemoryImage::kProgramsSize, size)) return RSR_FAILED;
    {
      CPvlScopedLock hold(&m_context.lock);
      std::memcpy(m_context.image.ProgramBank(0), data, SynthMemoryImage::kProgramsSize);
    }
    // Mode 2 with bank and number both 255 tells the listeners that every program may have
    // changed.
    m_context.calls.Post(AM_SOUNDDATA, 0x2FFFF);
    return RSR_OK;
  }
  // Only the upper limits need checking: a negative bank was handled above, and a negative number
  // is valid here.
  if (bank >= SynthMemoryImage::kProgramBankCount || number >= SynthMemoryImage::kSoundsPerBank) return RSR_FAILED;
  size_t expected = number < 0 ? SynthMemoryImage::kProgramBankSize : SynthMemoryImage::kProgramSize;
  if (!DumpSizeIs("PROG", expected, size)) return RSR_FAILED;
  {
    // The target is chosen and filled under one lock, which is released before the notice is
    // posted.
    CPvlScopedLock hold(&m_context.lock);
    uint8_t* target = number < 0 ? m_context.image.ProgramBank(bank) : m_context.image.Program(bank, number);
    std::memcpy(target, data, expected);
  }
  m_context.calls.NotifySoundDataChanged(MODE_PROGPLAY,
                                         {static_cast<uint8_t>(bank), static_cast<uint8_t>(number < 0 ? 255 : number)});
  return RSR_OK;
}

// Follows the same three forms as the program dump: all combinations, one bank or one record.
RemoteResult CDumpReceiver::OnRcvCombiDump(IRemoteMIDI*, int bank, int number, const uint8_t* data, size_t size) {
  if (data == nullptr) return RSR_FAILED;
  if (bank < 0) {
    if (!DumpSizeIs("COMBI", SynthMemoryImage::kCombisSize, size)) return RSR_FAILED;
    {
      CPvlScopedLock hold(&m_context.lock);
      std::memcpy(m_context.image.CombiBank(0), data, SynthMemoryImage::kCombisSize);
    }
    // Mode 0 with bank and number 255, meaning all combinations.
    m_context.calls.Post(AM_SOUNDDATA, 0xFFFF);
    return RSR_OK;
  }
  if (bank >= SynthMemoryImage::kCombiBankCount || number >= SynthMemoryImage::kSoundsPerBank) return RSR_FAILED;
  size_t expected = number < 0 ? SynthMemoryImage::kCombiBankSize : SynthMemoryImage::kCombiSize;
  if (!DumpSizeIs("COMBI", expected, size)) return RSR_FAILED;
  {
    CPvlScopedLock hold(&m_context.lock);
    uint8_t* target = number < 0 ? m_context.image.CombiBank(bank) : m_context.image.Combi(bank, number);
    std::memcpy(target, data, expected);
  }
  m_context.calls.NotifySoundDataChanged(MODE_COMBIPLAY,
                                         {static_cast<uint8_t>(bank), static_cast<uint8_t>(number < 0 ? 255 : number)});
  return RSR_OK;
}

// ---- Songs ----

RemoteResult CDumpReceiver::OnRcvSongTimbreDump(IRemoteMIDI*, int song, const uint8_t* data, size_t size) {
  if (data == nullptr) return RSR_FAILED;
  // A negative song means the records of all songs in one block.
  if (song < 0) {
    if (!DumpSizeIs("SONG TIMBRE", SynthMemoryImage::kSongsSize, size)) return RSR_FAILED;
    {
      CPvlScopedLock hold(&m_context.lock);
      std::memcpy(m_context.image.Song(0), data, SynthMemoryImage::kSongsSize);
    }
    m_context.calls.Post(AM_SOUNDDATA, 0x4FFFF);
    return RSR_OK;
  }
  // Index and size are refused together here, so the trace can name a size although the song
  // number was the reason.
  if (song >= SynthMemoryImage::kSongCount || size != SynthMemoryImage::kSongTimbreSize) {
    TracePrintf("RemoteSynth: SONG %d TIMBRE size incorrect, expected=%u actual=%u\n", song,
                static_cast<unsigned>(SynthMemoryImage::kSongTimbreSize), static_cast<unsigned>(size));
    return RSR_FAILED;
  }
  {
    CPvlScopedLock hold(&m_context.lock);
    std::memcpy(m_context.image.Song(song), data, SynthMemoryImage::kSongTimbreSize);
  }
  m_context.synth.MarkSongUsed(song);
  // Songs have no bank, so the low byte alone names the song: song 5 posts 0x40005.
  m_context.calls.Post(AM_SOUNDDATA, 0x40000 + song);
  TracePrintf("RemoteSynth: OnRcvSongTimbreDump(), pv=%08X cv=%08X\n", 2628u, static_cast<unsigned>(size));
  return RSR_OK;
}

// Song control data is merged into the song's record field by field, as it covers only the control
// nibble and the tempo. It works on one song; a negative index is refused rather than taken as all
// songs.
RemoteResult CDumpReceiver::OnRcvSongCtrlDump(IRemoteMIDI* link, int song, const uint8_t* data, size_t size) {
  if (data == nullptr || song < 0 || song >= SynthMemoryImage::kSongCount) return RSR_FAILED;
  if (!DumpSizeIs("SONG CTRL", kSongCtrlSize, size)) return RSR_FAILED;
  int ctrl = data[1] & 0xF;
  // The tempo arrives lowest byte first: E0 2E gives 12000, which is 120.00.
  int tempo = data[4] | data[5] << 8;
  bool current = false;
  {
    CPvlScopedLock hold(&m_context.lock);
    uint8_t* record = m_context.image.Song(song);
    uint8_t& byte = record[SynthMemoryImage::kSongCtrlOffset];
    // Only the low four bits belong to the control value; the upper four are kept. A stored 0x35
    // with a new control of 2 becomes 0x32.
    byte = static_cast<uint8_t>((byte & 0xF0) | ctrl);
    PutLE16(record + kSongTempoOffset, static_cast<uint16_t>(tempo));
    // Decided under the same lock as the write, so the comparison and the updated record belong
    // together.
    current = m_context.image.MultiSelection()[1] == song;
  }
  // The selected song also has live values in the Multi section, which are set with a notification
  // so the pages follow. For another song, a selection that was waiting for this dump is carried
  // out now that its tempo and control value are in the image.
  if (current) {
    m_context.multi.SetValueEx(kMultiTempoId, tempo, SVF_NOTIFY, 0);
    m_context.multi.SetValueEx(kMultiSongCtrlId, ctrl, SVF_NOTIFY, 0);
  } else if (m_context.parts.selections->TakePendingSong(song)) {
    m_context.synth.Receiver()->OnRcvProgramChange(link, 0, song);
  }
  return RSR_OK;
}

// Event data is acknowledged without being stored, so a transfer that includes it does not fail
// here.
RemoteResult CDumpReceiver::OnRcvSongEventDump(IRemoteMIDI*, int, const uint8_t*, size_t) { return RSR_OK; }

// ---- Settings ----

RemoteResult CDumpReceiver::OnRcvGlobalDump(IRemoteMIDI*, const uint8_t* data, size_t size) {
  if (data == nullptr || !DumpSizeIs("GLOBAL", SynthMemoryImage::kGlobalSize, size)) return RSR_FAILED;
  {
    CPvlScopedLock hold(&m_context.lock);
    // This copy also replaces the local-control switch that CConnection reads when it decides what
    // to send on a connect.
    std::memcpy(m_context.image.Global(), data, SynthMemoryImage::kGlobalSize);
  }
  // The refresh runs after the lock is released, so whatever it triggers doesn't run with the
  // model locked.
  m_context.global.RefreshAll(nullptr);
  return RSR_OK;
}

// First works out where the dump belongs and how large it must be, then checks and copies once for
// all forms: all kits, one bank of kits or a single kit.
RemoteResult CDumpReceiver::OnRcvDrumKitDump(IRemoteMIDI*, int bank, int kit, const uint8_t* data, size_t size) {
  if (data == nullptr) return RSR_FAILED;
  uint8_t* target = nullptr;
  size_t expected = 0;
  if (bank < 0) {
    target = m_context.image.DrumKit(0);
    expected = SynthMemoryImage::kDrumKitsSize;
  } else if (kit < 0) {
    // The two banks differ in size, so each has its own expected length. Any other bank leaves the
    // target null and is refused below.
    if (bank == 0) {
      target = m_context.image.DrumKit(0);
      expected = kIntKitBankSize;
    } else if (bank == 1) {
      target = m_context.image.DrumKit(SynthMemoryImage::kIntDrumKitCount);
      expected = kUserKitBankSize;
    }
  } else {
    // Bank 0 holds kits 0-31, bank 1 kits 0-15 (image kits 32-47); nothing else is a kit.
    target = m_context.image.DrumKitInBank(bank, kit);
    expected = SynthMemoryImage::kDrumKitSize;
  }
  // Tested before the size, because an unknown bank has no expected size to compare with.
  if (target == nullptr) {
    TracePrintf("RemoteSynth: DRUMKIT bank %d kit %d out of range\n", bank, kit);
    return RSR_FAILED;
  }
  if (!DumpSizeIs("DRUMKIT", expected, size)) return RSR_FAILED;
  {
    CPvlScopedLock hold(&m_context.lock);
    std::memcpy(target, data, expected);
  }
  m_context.drumKit.PostSectionChanged();
  return RSR_OK;
}

RemoteResult CDumpReceiver::OnRcvArpPatternDump(IRemoteMIDI*, int pattern, const uint8_t* data, size_t size) {
  if (data == nullptr || pattern >= SynthMemoryImage::kArpPatternCount) return RSR_FAILED;
  // A negative pattern stands for the whole set, which is copied from pattern 0 onwards.
  size_t expected = pattern < 0 ? SynthMemoryImage::kArpPatternsSize : SynthMemoryImage::kArpPatternSize;
  if (!DumpSizeIs("ARPPATTERN", expected, size)) return RSR_FAILED;
  {
    CPvlScopedLock hold(&m_context.lock);
    std::memcpy(m_context.image.ArpPattern(pattern < 0 ? 0 : pattern), data, expected);
  }
  m_context.arpPattern.SyncWithGlobal();
  return RSR_OK;
}

// ---- Expansion banks ----

RemoteResult CDumpReceiver::OnRcvOptionPCMInfo(IRemoteMIDI*, int info, PCMInfoState* state) {
  TracePrintf("Option Bank is \"%s\"\n", info == 3 ? "Exist" : "None");
  // Only info 3 reports an expansion bank; for any other value the caller's state is left
  // untouched.
  if (info != 3) return 1;
  if (state != nullptr) {
    state->step = 20;
    state->count = 276;
  }
  return RSR_OK;
}

RemoteResult CDumpReceiver::OnRcvPCMBankInfoBankListDump(IRemoteMIDI*, bool multisample, PCMInfoState*,
                                                         const uint8_t* data, size_t size) {
  const char* kind = multisample ? "MS" : "DS";
  TracePrintf("OnRcvPCMBankInfoBankListDump() Option Bank List(%s)\n", kind);
  // The registry is asked for with the flag inverted: false for multisamples, true for drum
  // samples.
  CExBankRegistry* registry = m_context.registries.Get(!multisample);
  if (registry == nullptr) {
    TracePrintf("NumSmplList---**!!! Failed !!!***---\n");
    return RSR_FAILED;
  }
  // An empty list with a null pointer is accepted and adds nothing. Otherwise the size must be a
  // multiple of 40: 80 bytes are two entries, 81 are refused.
  if ((data == nullptr && size != 0) || size % kBankEntrySize != 0) {
    TracePrintf("RemoteSynth: %s bank list size %u is not a whole number of entries\n", kind,
                static_cast<unsigned>(size));
    return RSR_FAILED;
  }
  TracePrintf("%s Bank Info -------------------\n", kind);
  TracePrintf("#: Bank, Smpl, S_ID, Long Name  \n");
  size_t entries = size / kBankEntrySize;
  for (size_t i = 0; i < entries; ++i) {
    const uint8_t* entry = data + i * kBankEntrySize;
    int id = entry[0];
    // The count is stored highest byte first, so 01 00 means 256 samples.
    int count = GetBE16(entry + 38);
    char shortId[5];
    char longName[33];
    // The name fields need not end in a zero byte, so each is first copied with its fixed length;
    // the short one is then padded to four characters.
    std::snprintf(shortId, sizeof shortId, "%-4.4s", std::string(reinterpret_cast<const char*>(entry + 2), 4).c_str());
    std::snprintf(longName, sizeof longName, "%-.32s",
                  std::string(reinterpret_cast<const char*>(entry + 6), 32).c_str());
    TracePrintf("%d: %4d, %4d, %-4.4s, %-32.32s", static_cast<int>(i), id, count, shortId, longName);
    // Ids 0 to 3 and banks without samples are not registered, which matches the name dump below:
    // it skips banks under 4.
    if (id > 3 && count != 0) {
      // The bank is registered inside the argument of the trace call, so removing the trace would
      // stop banks from being added. A false answer means the bank was already known.
      TracePrintf(registry->AddBank(id, shortId, longName, count) ? "...Added" : "....Already Exist");
    }
    TracePrintf("\n");
  }
  TracePrintf("------------------------%s Bank Info\n", kind);
  return RSR_OK;
}

RemoteResult CDumpReceiver::OnRcvPCMBankInfoSampleNameListDump(IRemoteMIDI*, bool multisample, int bank, PCMInfoState*,
                                                               const uint8_t* data, size_t size) {
  const char* kind = multisample ? "MS" : "DS";
  TracePrintf("OnRcvPCMBankInfoSampleNameListDump(%s, Bank=%d) \n", kind, bank);
  // Banks below 4 are never registered by the bank list, so their names are passed over without an
  // error.
  if (bank < 4) return RSR_OK;
  CExBankRegistry* registry = m_context.registries.Get(!multisample);
  CExBankInfo* info = registry != nullptr ? registry->FindBank(bank) : nullptr;
  // The bank list has to arrive first: names for a bank that is not registered yet are refused.
  if (info == nullptr) return RSR_FAILED;
  size_t count = static_cast<size_t>(info->GetSampleCount() > 0 ? info->GetSampleCount() : 0);
  // The registered sample count fixes the size: 10 samples need exactly 280 bytes. A negative
  // count was turned into 0 above, so it accepts only an empty dump.
  if ((data == nullptr && size != 0) || size != count * kSampleEntrySize) {
    TracePrintf("RemoteSynth: %s bank %d sample names size incorrect, expected=%u actual=%u\n", kind, bank,
                static_cast<unsigned>(count * kSampleEntrySize), static_cast<unsigned>(size));
    return RSR_FAILED;
  }
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = data + i * kSampleEntrySize;
    const char* raw = reinterpret_cast<const char*>(entry + 2);
    bool visible = false;
    for (int c = 0; c < 24 && raw[c] != '\0'; ++c) {
      // The unsigned cast makes bytes from 0x80 up count as visible; as signed characters they
      // would compare below a space.
      if (static_cast<uint8_t>(raw[c]) > ' ') visible = true;
    }
    char name[25];
    if (visible) {
      // The length is bounded at 24 because the name may fill its field without a zero byte.
      // Shorter names are padded with spaces, and a blank one becomes four dashes.
      std::snprintf(name, sizeof name, "%-24.24s", std::string(raw, strnlen(raw, 24)).c_str());
    } else {
      std::snprintf(name, sizeof name, "----");
    }
    // Bit 0 of byte 26 is passed inverted: a clear bit gives true. Of byte 27 only the low three
    // bits are used, a value from 0 to 7.
    info->AddSample(GetBE16(entry), entry[27] & 0x07, (entry[26] & 0x01) == 0, name);
  }
  return RSR_OK;
}

// Answers as soon as the message is posted, so the link does not wait for the user's decision.
RemoteResult CDumpReceiver::OnExBankChanged(IRemoteMIDI*) {
  // The question is a message box: it belongs on the GUI thread, never on the receiving one.
  m_context.calls.Post(AM_EXBANKCHANGED, 0);
  return RSR_OK;
}

}  // namespace N58237
