// The song commands: create, delete and copy songs, and the General MIDI initialisation of the
// current song.
#include <cstring>
#include <string>

#include "link/RecordOps.h"
#include "link/interfaces/RemoteMIDI.h"
#include "link/root/CommandExecutor.h"
#include "link/root/DeferredCalls.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/FactoryRecords.h"
#include "platform/Clock.h"

namespace N58237 {
namespace {

constexpr size_t kNameSize = 24;
constexpr int kCurrentTrackRow = ids::Multi::kCurrentTrack;  // a song-control value
constexpr size_t kMFX1Params = 404;
constexpr size_t kMFX2Params = 472;
constexpr size_t kTimbreBase = 836;
constexpr size_t kTimbreSize = 112;
constexpr int kTimbres = 16;
constexpr size_t kEffectsBegin = 24;  // the effect slots and their routing, 24-631
constexpr size_t kEffectsEnd = 632;
constexpr size_t kTempoOffset = 792;

// The GM initialisation's Multi settings: (row, value), set with notify and transmit.
namespace mr = ids::Multi;
constexpr int kGMRows[][2] = {{mr::kMfx1Type, 29},
                              {mr::kMfx2Type, 85},
                              {mr::kMfx1On, 1},
                              {mr::kMfx2On, 1},
                              {mr::kMfxLevel1, 127},
                              {mr::kMfxLevel2, 50},
                              {mr::kMfxChainDirection, 0},
                              {mr::kMfxChainLevel, 127},
                              {mr::kTfxLevel, 127}};

// The events sent are the default ones whichever song is named; only the timbre set comes from
// that song's record. newSong is true when CmdCreateSong calls and false for a copy.
RemoteResult SendSongRecord(RootContext& root, IRemoteMIDI* link, int song, bool newSong) {
  return link->SendSong(song, root.Image().Song(song), SynthMemoryImage::kSongTimbreSize, root.SongCtrl(),
                        kSongCtrlSize, SongEventDefault(), kSongEventSize, newSong);
}

int SongsInUse(RootContext& root) {
  int used = 0;
  for (int s = 0; s < SynthMemoryImage::kSongCount; ++s) used += root.synth.IsSongUsed(MODE_MULTI, s) ? 1 : 0;
  return used;
}

}  // namespace

// Writes the first kSongTimbreSize bytes of a song record and nothing beyond them, so the caller
// sets the control byte and the empty flag itself.
void BuildBlankSongTimbreSet(uint8_t* set) {
  std::memcpy(set, InitCombiRecord(), SynthMemoryImage::kSongTimbreSize);
  // Fills the whole name field with spaces, so the eight letters CmdCreateSong writes over it need
  // no terminator and are followed by 16 spaces.
  std::memset(set, ' ', kNameSize);
  for (size_t offset : {89, 165, 241, 317, 393}) set[offset] = 17;  // IFX control channels: all routed
  set[639] = 16;
  set[687] = 224;
  set[688] = 46;
  set[824] = 0;
  for (int t = 0; t < kTimbres; ++t) {
    uint8_t* timbre = set + kTimbreBase + kTimbreSize * t;
    // The status sits in the top three bits and the channel in the low five: timbre 9 gets 73,
    // which is 64 for the status plus channel 9.
    timbre[2] = static_cast<uint8_t>(64 + t);  // status EXT on MIDI channel t
    timbre[6] = 2;
  }
}

// The flags pick the steps, which run in a fixed order: 2 builds and sends a blank song, 1 selects
// it, 4 stores the current timbre set. A failure skips the steps after it, and with no flag set
// the result is RSR_OK.
bool CmdCreateSong(RootContext& root, const CommandArgs& args, int* out) {
  IRemoteMIDI* link = root.Link();
  const int c = args.c;
  if (link == nullptr || c < 0 || c >= SynthMemoryImage::kSongCount) return false;
  SynthMemoryImage& image = root.Image();
  CProgressScope progress(root);
  RemoteResult result = RSR_OK;
  if ((args.flags & 2) != 0) {
    const int track = root.Multi().GetValue(kCurrentTrackRow) & 0x0F;
    uint8_t saved[SynthMemoryImage::kSongSize];
    {
      CPvlScopedLock hold(&root.Lock());
      // Comes before the backup on the next line because c may be the current song: the saved
      // record then already holds the current track, and a restore brings it back too.
      image.Song(root.CurrentSong())[SynthMemoryImage::kSongCtrlOffset] = static_cast<uint8_t>(track);
      std::memcpy(saved, image.Song(c), sizeof saved);
      uint8_t* record = image.Song(c);
      BuildBlankSongTimbreSet(record);
      std::memcpy(record, "NEW SONG", 8);
      record[SynthMemoryImage::kSongCtrlOffset] = 0;
    }
    progress.Step("Transmitting...", "SEQ");
    result = SendSongRecord(root, link, c, true);
    // The lock was released for the transfer, so other threads could reach the image meanwhile; it
    // is taken again to write the outcome. The empty flag is cleared only once the song has been
    // sent successfully.
    CPvlScopedLock hold(&root.Lock());
    if (RemoteFailed(result)) {
      std::memcpy(image.Song(c), saved, sizeof saved);  // the song as it was before
    } else {
      image.Song(c)[SynthMemoryImage::kSongEmptyFlagOffset] = 0;
    }
  }
  if ((args.flags & 1) != 0 && !RemoteFailed(result)) {
    result = link->SendSongSelect(c);
    if (!RemoteFailed(result)) PvlSleepMs(500);
  }
  if ((args.flags & 4) != 0 && !RemoteFailed(result)) result = link->StoreCurrentSongTimbre();
  return Report(result, out);
}

bool CmdDeleteSong(RootContext& root, const CommandArgs&, int*) {
  IRemoteMIDI* link = root.Link();
  // Counted before anything is sent, as the count decides below whether the song may leave the
  // image.
  const int used = SongsInUse(root);
  if (link == nullptr || used == 0) return false;
  const int song = root.CurrentSong();
  // One byte longer than the name field and zeroed, so the name is terminated even when it fills
  // all 24 characters. It is kept for the failure path, which sets it again.
  char name[kNameSize + 1] = {};
  {
    CPvlScopedLock hold(&root.Lock());
    std::memcpy(name, root.Image().Song(song), kNameSize);
  }
  if (RemoteFailed(link->SendEmptySongCtrl(song, root.SongCtrl()))) {
    root.synth.SetSongName(song, name);
    return false;
  }
  PvlSleepMs(350);
  // The last song in use is not removed from the image; the instrument has still been sent the
  // empty song control for it.
  if (used > 1) root.synth.DeleteSong(song);
  root.calls.NotifySoundDataChanged(MODE_MULTI, {0, 255});
  return true;
}

bool CmdCopyFromSong(RootContext& root, const CommandArgs& args, int*) {
  IRemoteMIDI* link = root.Link();
  const int a = args.a;
  if (link == nullptr || a < 0 || a >= SynthMemoryImage::kSongCount) return false;
  const int song = root.CurrentSong();
  // Copying a song onto itself or from an unused song is refused before the image is touched.
  if (a == song || !root.synth.IsSongUsed(MODE_MULTI, a)) return false;
  SynthMemoryImage& image = root.Image();
  int track = 0;
  {
    CPvlScopedLock hold(&root.Lock());
    std::memcpy(image.Song(song), image.Song(a), SynthMemoryImage::kSongSize);
    // The edit buffer needs the copy as well as the record: it is what the Multi section refreshes
    // from and what is sent after the song has been selected.
    std::memcpy(image.CurrentSongTimbre(), image.Song(a), SynthMemoryImage::kSongTimbreSize);
    track = image.Song(a)[SynthMemoryImage::kSongCtrlOffset] & 0x0F;
  }
  if (RemoteFailed(SendSongRecord(root, link, song, false))) return false;
  if (RemoteFailed(link->SendSongSelect(song))) return false;
  PvlSleepMs(100);
  if (RemoteFailed(link->SendCurrentSongTimbre(image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize))) {
    return false;
  }
  CMultiSectionImpl& multi = root.Multi();
  multi.SetValue(kCurrentTrackRow, track);
  // Old and new mode are both Multi, since the sound changes here and the mode doesn't.
  const ModeTransition transition{MODE_MULTI, MODE_MULTI};
  multi.RefreshAll(&transition);
  PvlSleepMs(100);
  return true;
}

bool CmdCopyFromCombi(RootContext& root, const CommandArgs& args, int*) {
  const int bank = args.a, number = args.b;
  if (bank < 0 || bank >= SynthMemoryImage::kCombiBankCount || number < 0 || number > 127) return false;
  SynthMemoryImage& image = root.Image();
  uint8_t sourceFlags[kTimbres] = {};
  {
    CPvlScopedLock hold(&root.Lock());
    const uint8_t* selection = image.CombiSelection();
    // If the requested combination is the selected one, its edit buffer is the source, so edits
    // not yet stored in the bank are copied along.
    const uint8_t* source =
        selection[0] == bank && selection[1] == number ? image.CurrentCombi() : image.Combi(bank, number);
    // The changes are made in a local copy. This leaves the combination as it is and keeps the
    // song's own effects and name readable until the last step.
    uint8_t copy[SynthMemoryImage::kCombiSize];
    std::memcpy(copy, source, sizeof copy);
    uint8_t* set = image.CurrentSongTimbre();
    // With bit 0 of args.c clear, the song keeps its own effects: its 608 bytes from 24 to 631
    // replace those of the combination. With the bit set, the combination's effects come along.
    if ((args.c & 1) == 0) std::memcpy(copy + kEffectsBegin, set + kEffectsBegin, kEffectsEnd - kEffectsBegin);
    uint8_t* control = root.SongCtrl();
    for (int t = 0; t < kTimbres; ++t) {
      uint8_t* timbre = copy + kTimbreBase + kTimbreSize * t;
      // Taken from the untouched source, before the copy's status may be changed below; the flags
      // are applied to the tracks at the end of the command.
      sourceFlags[t] = (source[kTimbreBase + kTimbreSize * t + 27] >> 7) & 1;
      // A channel value of 16 is replaced by the one in the song control, and the status bits
      // stay: 0x50 with a control value of 3 becomes 0x43.
      if ((timbre[2] & 0x1F) == 16) timbre[2] = static_cast<uint8_t>((timbre[2] & 0xE0) | (control[1] & 0x1F));
      if ((timbre[27] & 0x80) != 0) records::SetTimbreStatus(timbre, 0);
    }
    // The song's name goes into the copy first, because the next line overwrites the whole set,
    // name included.
    std::memcpy(copy, set, kNameSize);
    std::memcpy(set, copy, sizeof copy);
    control[4] = copy[kTempoOffset];
    control[5] = copy[kTempoOffset + 1];
  }
  if (!SongEnding(root, true)) return false;
  CMultiSectionImpl& multi = root.Multi();
  // The shift is done before the OR, so each track's page lies above the low byte and the switch
  // row within it.
  for (int t = 0; t < kTimbres; ++t)
    multi.SetValueEx((multi.FirstEXTPage() + t) << 8 | ids::MultiTrackEXT::kSwitch1, sourceFlags[t], SVF_NOTIFY, 0);
  return true;
}

// Sends the settings, then asks for the current timbre set and works on from that, so the fixed
// effect parameters go on top of what the instrument holds.
bool CmdGMInitialize(RootContext& root, const CommandArgs&, int*) {
  IRemoteMIDI* link = root.Link();
  if (link == nullptr || RemoteFailed(link->SendGMSystemOn())) return false;
  CMultiSectionImpl& multi = root.Multi();
  for (const auto& row : kGMRows) multi.SetValueEx(row[0], row[1], SVF_NOTIFY | SVF_TRANSMIT, 0);
  PvlSleepMs(600);
  if (RemoteFailed(link->RequestCurrentSongTimbre())) return false;
  // The lines below read the set from the image, so the reply has to arrive during this pause.
  PvlSleepMs(1000);
  SynthMemoryImage& image = root.Image();
  const int song = root.CurrentSong();
  int track = 0;
  {
    CPvlScopedLock hold(&root.Lock());
    uint8_t* set = image.CurrentSongTimbre();
    // Must follow the reply, which would otherwise overwrite these parameters. The edit buffer is
    // patched first and then copied to the song record, so both sends below carry them.
    std::memcpy(set + kMFX1Params, records::kGMInitMFX1Params.data(), records::kGMInitMFX1Params.size());
    std::memcpy(set + kMFX2Params, records::kGMInitMFX2Params.data(), records::kGMInitMFX2Params.size());
    std::memcpy(image.Song(song), set, SynthMemoryImage::kSongTimbreSize);
    track = image.Song(song)[SynthMemoryImage::kSongCtrlOffset] & 0x0F;
  }
  multi.SetValueEx(kCurrentTrackRow, track, SVF_NOTIFY, 0);
  // Both sends count: the first failure is the result.
  const RemoteResult stored = link->SendSongTimbre(song, image.Song(song), SynthMemoryImage::kSongTimbreSize);
  const RemoteResult current =
      link->SendCurrentSongTimbre(image.CurrentSongTimbre(), SynthMemoryImage::kSongTimbreSize);
  return !RemoteFailed(stored) && !RemoteFailed(current);
}

}  // namespace N58237
