#pragma once
// CRootModel: the data the model root holds: the memory image with the General MIDI banks beside
// it, the editor settings block, the song control default, every section with what they are wired
// through, the bank lists, the expansion registries and the shared name lists. It builds them and
// wires the sections to each other and to the root; it does no work of its own after that.
//
// Threads: built, wired and destroyed on the GUI thread. The members follow the rules of their own
// classes; the image is read and written under the root's model lock.
#include <cstdint>

#include "link/interfaces/HostProxy.h"
#include "link/interfaces/RemoteMIDICallback.h"
#include "link/interfaces/RemoteSynth.h"
#include "link/root/RootContext.h"
#include "model/ExBankRegistry.h"
#include "model/GMProgramBanks.h"
#include "model/ImageBankLists.h"
#include "model/SettingsRecords.h"
#include "model/StringConverterEnumRecordNames.h"
#include "model/SynthMemoryImage.h"
#include "sections/ArpPatSection.h"
#include "sections/AutomationSection.h"
#include "sections/CombiEditSection.h"
#include "sections/CombiPlaySection.h"
#include "sections/CombiRTCLink.h"
#include "sections/DrumKitSection.h"
#include "sections/FXSlot.h"
#include "sections/GlobalSection.h"
#include "sections/HiLvlStorageSection.h"
#include "sections/HighLevelParamSection.h"
#include "sections/MultiSection.h"
#include "sections/ProgEditSection.h"
#include "sections/ProgPlaySection.h"
#include "sections/ProgStorageSection.h"
#include "sections/RTCSection.h"
#include "sections/SetupSection.h"

namespace N58237 {

class CRootModel {
 public:
  static constexpr size_t kSongCtrlDefaultSize = 5924;

  CRootModel() = default;
  CRootModel(const CRootModel&) = delete;
  CRootModel& operator=(const CRootModel&) = delete;

  // The settings block, the default image, the high-level presets, the song control default and
  // the General MIDI banks.
  void BuildImage();
  // The shared name lists over the image, then the bank lists.
  void FillNameLists();
  // Wires the sections to each other and to the root (host and synth are its halves).
  void WireSections(IHostProxy* host, IRemoteSynth* synth, ISetupPlugIn* owner);
  // What the root's parts share: this model's image, sections and registries beside the root's
  // link, dispatcher, deferred calls, model lock and parts.
  RootContext Context(CRemoteSynthImpl& root, const std::unique_ptr<IRemoteMIDI>& link, IAsyncDispatch* dispatcher,
                      CDeferredCalls& calls, CPvlCriticalSection& lock, RootContext::Parts parts);

  // The parts handed out by mode (Combination play, edit, Program play, edit, Multi); null for
  // any other mode.
  IBankList* BankList(int mode);
  ISoundSection* SoundSection(int mode);
  ISoundSection* PlaySection(int mode);

 private:
  struct RTCRefresh : IRTCRefresh {
    CRTCSectionImpl* rtc = nullptr;
    void RefreshAll(const ModeTransition* transition) override {
      if (rtc != nullptr) rtc->RefreshAll(transition);
    }
  };

 public:
  // In the order they are built; the sections are destroyed from Multi back to Setup after the
  // storage sections, the registries and the name lists.
  uint8_t setupBlock[kSetupBlockSize] = {};
  SynthMemoryImage image;
  GMProgramBanks gmBanks;
  const uint8_t* gmDrumKits = nullptr;

  RTCRefresh rtcRefresh;
  CCombiRTCLink combiRTC;
  CFXSlot progSlots[CProgPlaySectionImpl::kSlotCount];

  CSetupSectionImpl setup;
  CGlobalSectionImpl global;
  CDrumKitSectionImpl drumKit;
  CArpPatSectionImpl arpPattern;
  CRTCSectionImpl rtc;
  CAutomationSectionImpl automation;
  CHighLevelParamSectionImpl highLevel;
  CProgPlaySectionImpl progPlay;
  CProgEditSectionImpl progEdit;
  CCombiPlaySectionImpl combiPlay;
  CCombiEditSectionImpl combiEdit;
  CMultiSectionImpl multi;

  ImageBankLists bankLists;
  uint8_t songCtrlDefault[kSongCtrlDefaultSize] = {};
  CProgStorageSectionImpl progStorage;
  ExBankRegistryPair registries;
  CHiLvlStorageSectionImpl hiLvlStorage;
  CStringConverterEnumDKit drumKitNames;
  CStringConverterEnumHiLevelParam hiLevelNames[2];
  CStringConverterEnumHiLevelParam2 hiLevelNames2[2];
};

}  // namespace N58237
