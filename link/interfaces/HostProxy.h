#pragma once
// IHostProxy: what a section may ask of the model root that owns it. Every section holds its
// owner through this interface; the framework itself uses only the dispatcher, the link, the
// parameter-model id (the save option byte) and the model lock.
//
// Thread contract: any thread; the getters read fields that the model root sets before it
// initialises its sections (the mode fields are single bytes written by the link's threads).
#include <cstdint>

#include "platform/AsyncDispatch.h"
#include "platform/CriticalSection.h"

namespace N58237 {

class IRemoteMIDI;
struct SynthMemoryImage;
struct GMProgramBanks;

class IHostProxy {
 public:
  virtual ~IHostProxy() = default;

  // The model's dispatcher, through which sections post their notifications to the GUI thread.
  // Null once the model has deleted it during teardown, so sections destroyed afterwards do not
  // reach for it.
  virtual IAsyncDispatch* GetAsyncDispatch() = 0;
  // The model/variant byte: the parameter pools' model id (PMID) and the data files' option.
  virtual uint8_t GetSaveOptionByte() = 0;
  // The image's mode byte.
  virtual int GetCurrentModeByte() = 0;
  // The last mode other than GLOBAL, 0-4.
  virtual int GetLastSoundMode() = 0;
  // 0 combination, 2 program, 4 multi.
  virtual int GetSoundModeGroup() = 0;
  // Tempo x 100 of the mode group's play section; 12000 when the group is above 4.
  virtual int GetCurrentTempo() = 0;
  // The link engine; never null while the model exists.
  virtual IRemoteMIDI* GetRemoteMIDI() = 0;
  virtual SynthMemoryImage* GetImageBase() = 0;
  // The eleven built-in General MIDI program banks (program banks 6-16).
  virtual GMProgramBanks* GetGMProgramBanks() = 0;
  // Clock state becomes (0, 0, value).
  virtual void SetClockState(int value) = 0;
  // Forwards to the link.
  virtual void SetBankMapMode(int value) = 0;
  // Hands the instrument's global channel to the combination MIDI-channel lists.
  virtual void PublishGlobalChannel(int channel) = 0;
  virtual bool IsStandaloneHost() = 0;
  // GetProgramRecord(bank, 0).
  virtual uint8_t* GetProgramRecordOfBank(int bank) = 0;
  // The record of (bank 0-16, number modulo 128); null for a bank above 16.
  virtual uint8_t* GetProgramRecord(int bank, int number) = 0;
  // Copies 1,884 bytes into a user program (banks 0-5); false for a null source or another bank.
  virtual bool PutProgramRecord(int bank, int number, const uint8_t* record) = 0;
  // The record of (bank 0-5, number) inside another image copy; null otherwise.
  virtual uint8_t* GetProgramRecordIn(SynthMemoryImage* base, int bank, int number) = 0;
  // Copies a program record and fixes its references for the destination.
  virtual void CopyProgramFixReference(uint8_t* destination, const uint8_t* source) = 0;

  // The one model lock: records and the image are read and written under it by every thread,
  // held only for a copy in or out, never across a call into the link, a dispatch, a sink or a
  // wait. Re-entrant. Never null.
  virtual CPvlCriticalSection* GetModelLock() = 0;
};

}  // namespace N58237
