#pragma once
// RootContext: what the model root's parts share. The root owns the memory image with its lock,
// the General MIDI banks, the link and the sections; its parts (the command executor, the
// loaded-part applier) reach them through this context, which the root fills in once the link is
// made, reach the root's public operations through `synth`, post their notices through `calls`
// and call the parts they work with through `parts`. Every reference stays valid for
// the root's life.
//
// Threads: as the part that uses it. The image is read and written under `lock` only, held for the
// copy alone.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "link/RecordCopy.h"

class CPvlCriticalSection;
class IAsyncDispatch;

namespace N58237 {

class CRemoteSynthImpl;
class CDeferredCalls;
class CCurrentSound;
class CStateStreams;
class CMemoryTransfer;
class CSampleNames;
class CProgramRecords;
class CSelectionFollower;
class IRemoteMIDI;
class ISection;
struct GMProgramBanks;
struct SynthMemoryImage;
class CRTCSectionImpl;
class CProgPlaySectionImpl;
class CProgEditSectionImpl;
class CCombiPlaySectionImpl;
class CCombiEditSectionImpl;
class CMultiSectionImpl;
class CGlobalSectionImpl;
class CDrumKitSectionImpl;
class CArpPatSectionImpl;
class CSetupSectionImpl;
struct ExBankRegistryPair;

struct RootContext {
  CRemoteSynthImpl& synth;
  const std::unique_ptr<IRemoteMIDI>& link;
  IAsyncDispatch* dispatcher;
  CDeferredCalls& calls;  // the notices for the listeners and the calls deferred to the GUI thread
  SynthMemoryImage& image;
  CPvlCriticalSection& lock;
  const GMProgramBanks& gmBanks;
  CRTCSectionImpl& rtc;
  CProgPlaySectionImpl& progPlay;
  CProgEditSectionImpl& progEdit;
  CCombiPlaySectionImpl& combiPlay;
  CCombiEditSectionImpl& combiEdit;
  CMultiSectionImpl& multi;
  CGlobalSectionImpl& global;
  CDrumKitSectionImpl& drumKit;
  CArpPatSectionImpl& arpPattern;
  CSetupSectionImpl& setup;
  ExBankRegistryPair& registries;  // the expansion banks' sample lists
  uint8_t* songCtrl;               // the song control default the transfers send
  const uint8_t* gmDrumKits;       // the General MIDI drum kits beside the image
  // The parts the other parts call: the root's own pointers, filled once every part is made.
  struct Parts {
    const std::unique_ptr<CCurrentSound>& sound;
    const std::unique_ptr<CStateStreams>& streams;
    const std::unique_ptr<CMemoryTransfer>& transfer;
    const std::unique_ptr<CSampleNames>& sampleNames;
    const std::unique_ptr<CProgramRecords>& programs;
    const std::unique_ptr<CSelectionFollower>& selections;
  } parts;

  IRemoteMIDI* Link() { return link.get(); }
  SynthMemoryImage& Image() { return image; }
  CPvlCriticalSection& Lock() { return lock; }
  CRTCSectionImpl& RTC() { return rtc; }
  CProgPlaySectionImpl& ProgPlay() { return progPlay; }
  CProgEditSectionImpl& ProgEdit() { return progEdit; }
  CCombiPlaySectionImpl& CombiPlay() { return combiPlay; }
  CCombiEditSectionImpl& CombiEdit() { return combiEdit; }
  CMultiSectionImpl& Multi() { return multi; }
  CGlobalSectionImpl& Global() { return global; }
  CDrumKitSectionImpl& DrumKit() { return drumKit; }
  CArpPatSectionImpl& ArpPattern() { return arpPattern; }
  CSetupSectionImpl& Setup() { return setup; }
  uint8_t* SongCtrl() { return songCtrl; }
  const uint8_t* GMDrumKits() { return gmDrumKits; }
  // The current song's number (0-127), read under the lock.
  int CurrentSong();
  // The General MIDI programs and kits beside the image, as sources of the record copies.
  records::BuiltInRecords BuiltIn();

  // Shared steps of the parts.
  // Opens the link's progress window unless it is open already; true when this call opened it.
  // The transfer that follows may change the image: the state part keeps the image as it stands.
  bool OpenProgressIfClosed();
  // Closes the progress window that OpenProgressIfClosed opened: that transfer has ended, and a
  // host chunk held during it is applied (the transferred data has landed; the host's state wins).
  void CloseProgress();
  // The song-control value of the current song (0-15).
  int MultiSongCtrl();
  // A song's record; null outside the image.
  uint8_t* SongRecord(int song);
  // The song-control value of the current song (the Multi section's row), with the section's flags.
  void SetMultiSongCtrl(int value, int flags);
  // Tells a section's pages that its data changed (queued to the GUI thread).
  void PostSectionChanged(ISection* section);
  // A copy into the image under the lock.
  void CopyLocked(uint8_t* to, const uint8_t* from, size_t size);
};

}  // namespace N58237
