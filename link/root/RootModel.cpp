// The model root's data: building the image and the name lists, and wiring the sections.
#include "link/root/RootModel.h"

#include <cstring>

#include "link/root/CommandExecutor.h"
#include "model/DefaultImage.h"
#include "model/FactoryRecords.h"

namespace N58237 {

namespace {
// The high-level preset table is the process's: filled by the first root only, so a second root
// (a second plug-in instance) keeps the presets the first one edited. The presets the user saved
// replace the initial ones.
void FillPresetTableOnce() {
  // The initialiser of a function-local static runs once per process; a thread that arrives while
  // it runs waits for it. Later calls only pass the finished flag.
  static const bool filled = [] {
    InitHiLvlPresetTable();
    LoadSavedHiLvlPresets();
    return true;
  }();
  (void)filled;
}
}  // namespace

// Has to come before FillNameLists, which passes on gmDrumKits and gmBanks: the pointer is null
// and the banks are unbuilt until the last two lines here have run.
void CRootModel::BuildImage() {
  std::memcpy(setupBlock, SetupFactoryBlock(), kSetupBlockSize);
  N58237::BuildDefaultImage(image);
  FillPresetTableOnce();
  // The header states the array's size as a number of its own (5924), and the copy below takes its
  // length from the array. If the two sizes ever part, the build stops here instead of the copy
  // running with a wrong length.
  static_assert(sizeof songCtrlDefault == kSongCtrlSize);
  std::memcpy(songCtrlDefault, SongCtrlDefault(), sizeof songCtrlDefault);
  gmBanks.Build();
  gmDrumKits = GMDrumKits();
}

void CRootModel::FillNameLists() {
  drumKitNames.Init(image.DrumKit(0), SynthMemoryImage::kDrumKitCount, gmDrumKits);
  hiLevelNames[0].SetPresetTable(HiLvlPresetTable());
  hiLevelNames[1].SetPresetTable(HiLvlPresetTable());
  hiLevelNames2[0].SetPresetTable(HiLvlPresetTable());
  hiLevelNames2[1].SetPresetTable(HiLvlPresetTable());
  // Index 0 of both kinds is initialised with 1 and index 1 with 0. WireSections hands highLevel
  // the index 0 pair first, so a change of these arguments or of that order must be made in both
  // places.
  hiLevelNames[0].Init(1);
  hiLevelNames[1].Init(0);
  hiLevelNames2[0].Init(1);
  hiLevelNames2[1].Init(0);
  bankLists.Fill(image, gmBanks);
}

RootContext CRootModel::Context(CRemoteSynthImpl& root, const std::unique_ptr<IRemoteMIDI>& link,
                                IAsyncDispatch* dispatcher, CDeferredCalls& calls, CPvlCriticalSection& lock,
                                RootContext::Parts parts) {
  // The values are matched by position, so their order must follow the order in which RootContext
  // takes them.
  return RootContext{root,    link,       dispatcher, calls,      image,           lock,       gmBanks,
                     rtc,     progPlay,   progEdit,   combiPlay,  combiEdit,       multi,      global,
                     drumKit, arpPattern, setup,      registries, songCtrlDefault, gmDrumKits, parts};
}

// Sections get each other's addresses here, often before the other one's own Init has run: rtc
// receives progPlay several lines before progPlay is initialised. The addresses hold because all
// of them are members of this model.
void CRootModel::WireSections(IHostProxy* host, IRemoteSynth* synth, ISetupPlugIn* owner) {
  // Until this is set, rtcRefresh ignores a refresh request, so it comes before global receives
  // the object.
  rtcRefresh.rtc = &rtc;
  combiRTC.Init(&rtc, &global);
  IProgEffectSlot* effects[CProgPlaySectionImpl::kSlotCount];
  for (int s = 0; s < CProgPlaySectionImpl::kSlotCount; ++s) {
    // Each slot gets an address inside the current-program buffer. A program change writes the new
    // sound into that same buffer, so the slots need no new wiring afterwards.
    progSlots[s].Init(host, 0, PC_PROGPLAY, CProgPlaySectionImpl::kSlotIdBase[s],
                      image.CurrentProgram() + CProgPlaySectionImpl::kSlotRecordOffset[s]);
    effects[s] = &progSlots[s];
  }

  setup.Init(host, setupBlock, synth, owner);
  rtc.Init(host, &progPlay, &progEdit, &combiPlay, &combiEdit, &multi, &global);
  automation.Init(host, &rtc, &progPlay, &combiPlay, &multi);
  hiLvlStorage.Init(host, &progPlay, &progEdit);
  highLevel.Init(host, &progPlay, &progEdit, &progStorage, &hiLevelNames[0], &hiLevelNames2[0], &hiLevelNames[1],
                 &hiLevelNames2[1], synth);
  global.Init(host, &rtcRefresh, &arpPattern, &progPlay, &progEdit, &combiPlay, &combiEdit, &multi, &image);
  drumKit.Init(host, image.DrumKit(0), &global, registries.drumSamples.get(), &drumKitNames);
  arpPattern.Init(host, image.ArpPattern(0), &global);
  progPlay.Init(host, &rtc, &arpPattern, &progEdit, &image, effects);
  progEdit.Init(host, &rtc, &progPlay, &highLevel, image.CurrentProgram());
  // combiPlay and multi reach the controllers through combiRTC, which was given both rtc and
  // global above; combiEdit takes rtc directly.
  combiPlay.Init(host, &combiRTC, &arpPattern, &image);
  combiEdit.Init(host, &rtc, &image);
  multi.Init(host, synth, &combiRTC, &image);
  progStorage.Init(host, &image, gmBanks.bytes);

  // The name lists and registries the sound sections show samples and kits through.
  progPlay.SetDrumKitNameConverter(&drumKitNames);
  progEdit.SetDrumKitNameConverter(&drumKitNames);
  combiPlay.SetDrumKitNameConverter(&drumKitNames);
  multi.SetDrumKitNameConverter(&drumKitNames);
  progPlay.SetExBankRegistry(registries.multiSamples.get());
  progEdit.SetExBankRegistry(registries.multiSamples.get());
  combiPlay.SetExBankRegistry(registries.multiSamples.get());
  multi.SetExBankRegistry(registries.multiSamples.get());
}

// The pointer leads to a member of this model, so the caller must not delete it or keep it longer
// than the model. Play and edit modes share one list.
IBankList* CRootModel::BankList(int mode) {
  switch (mode) {
    case 0:
    case 1:
      return &bankLists.combinations;
    case 2:
    case 3:
      return &bankLists.programs;
    case 4:
      return &bankLists.songs;
    default:
      return nullptr;
  }
}

ISoundSection* CRootModel::SoundSection(int mode) {
  switch (mode) {
    case 0:
      return &combiPlay;
    case 1:
      return &combiEdit;
    case 2:
      return &progPlay;
    case 3:
      return &progEdit;
    case 4:
      return &multi;
    default:
      return nullptr;
  }
}

// Differs from SoundSection in the edit modes only: mode 3 gives progEdit there and progPlay here,
// and mode 1 gives combiPlay here.
ISoundSection* CRootModel::PlaySection(int mode) {
  switch (mode) {
    case 0:
    case 1:
      return &combiPlay;
    case 2:
    case 3:
      return &progPlay;
    case 4:
      return &multi;
    default:
      return nullptr;
  }
}

}  // namespace N58237
