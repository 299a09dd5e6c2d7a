#pragma once
// A model root as sections see it: a dispatcher pumped by hand (built on, and owned by, the thread
// that builds the proxy, which plays the GUI thread), a recording link, the parameter-model id,
// the mode fields and one model lock. Tests set the public fields directly before sections use
// them. Record getters answer null unless a test hands in an image.
#include <cstdint>
#include <memory>

#include "link/interfaces/HostProxy.h"
#include "tests/support/FakeRemoteMIDI.h"
#include "tests/support/ManualDispatch.h"

namespace N58237 {

class CFakeHostProxy : public IHostProxy {
 public:
  explicit CFakeHostProxy(uint8_t pmid = 0);

  CManualDispatch& Dispatch() { return *m_dispatch; }
  CFakeRemoteMIDI& Link() { return m_link; }
  // Teardown as the model root does it: the dispatcher goes (with its queued calls) before the
  // sections, and GetAsyncDispatch answers null from then on.
  void DeleteDispatcher() { m_dispatch.reset(); }

  IAsyncDispatch* GetAsyncDispatch() override { return m_dispatch.get(); }
  uint8_t GetSaveOptionByte() override { return pmid; }
  int GetCurrentModeByte() override { return modeByte; }
  int GetLastSoundMode() override { return lastSoundMode; }
  int GetSoundModeGroup() override { return modeGroup; }
  int GetCurrentTempo() override { return tempo; }
  IRemoteMIDI* GetRemoteMIDI() override { return &m_link; }
  SynthMemoryImage* GetImageBase() override { return image; }
  GMProgramBanks* GetGMProgramBanks() override { return nullptr; }
  void SetClockState(int value) override { clockState = value; }
  void SetBankMapMode(int value) override { m_link.SetBankMapMode(value); }
  void PublishGlobalChannel(int channel) override { globalChannel = channel; }
  bool IsStandaloneHost() override { return standalone; }
  uint8_t* GetProgramRecordOfBank(int) override { return nullptr; }
  uint8_t* GetProgramRecord(int, int) override { return nullptr; }
  bool PutProgramRecord(int, int, const uint8_t*) override { return false; }
  uint8_t* GetProgramRecordIn(SynthMemoryImage*, int, int) override { return nullptr; }
  void CopyProgramFixReference(uint8_t*, const uint8_t*) override {}
  CPvlCriticalSection* GetModelLock() override { return &m_modelLock; }

  uint8_t pmid;
  int modeByte = 2;
  int lastSoundMode = 2;
  int modeGroup = 2;
  int tempo = 12000;
  bool standalone = false;
  int clockState = 0;
  int globalChannel = 0;
  SynthMemoryImage* image = nullptr;

 private:
  std::unique_ptr<CManualDispatch> m_dispatch;
  CFakeRemoteMIDI m_link;
  CPvlCriticalSection m_modelLock;
};

}  // namespace N58237
