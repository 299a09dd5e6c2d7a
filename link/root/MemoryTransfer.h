#pragma once
// CMemoryTransfer: the model root's part that moves the whole memory between the editor and the
// instrument. A transmission sends the Global, the program and combination banks, the songs, the
// two edit buffers, the drum kits and the user arpeggio patterns, with the mode changes and pauses
// the instrument needs between them; what it sends follows a plan (everything, what the Setup
// filters select, or what a loaded file changed). A receive asks for the same parts in turn and
// can resume at the step that failed.
//
// Threads: the GUI thread; the transfers block it, the pauses are sleeps on it. The image a
// transmission sends is the caller's (the live image or a working copy).
#include <cstdint>
#include <functional>
#include <string>

#include "link/interfaces/RemoteResult.h"
#include "link/root/RootContext.h"
#include "model/LoadChangeFlags.h"

namespace N58237 {

class CMemoryTransfer {
 public:
  // The last step of a receive: 0-5 program banks, 6 current program, 7-10 combination banks,
  // 11 current combination, 12 songs, 13 current song, 14-15 drum kit banks, 16 user patterns.
  static constexpr int kLastTransferStep = 16;

  explicit CMemoryTransfer(RootContext& context) : m_context(context) {}
  CMemoryTransfer(const CMemoryTransfer&) = delete;
  CMemoryTransfer& operator=(const CMemoryTransfer&) = delete;

  // Everything (the songs unless skipSongs); store asks the instrument to write each bank.
  RemoteResult SendAll(SynthMemoryImage* image, const char* caption, bool store, bool skipSongs);
  // What the Setup page's filters select (everything when its All switch is on).
  RemoteResult SendSelected(SynthMemoryImage* image, const char* caption, bool store);
  // What a loaded file changed, as its change flags tell.
  RemoteResult SendChanges(SynthMemoryImage* copy, const char* caption, bool store, const LoadChangeFlags* flags);
  // Resumable: a failure stores its step in position, and a call with that position repeats the
  // Global, then that step and everything after it.
  RemoteResult ReceiveAll(const char* caption, int* position, bool selected);

 private:
  // What a whole-memory transmission sends; everything unless the Setup filters select.
  struct TransmitPlan {
    bool selected = false;
    bool store = false;
    bool skipSongs = false;
    bool programs = true;
    bool programBank[6] = {true, true, true, true, true, true};
    bool combis = true;
    bool combiBank[4] = {true, true, true, true};
    bool drumKits = true;
    bool arpPatterns = true;
    bool global = true;
    bool currentProgram = true;
    bool currentCombi = true;
    uint32_t songPauseMs = 1000;  // before the song transmission
  };
  RemoteResult Transmit(SynthMemoryImage* image, const char* caption, const TransmitPlan& plan);
  // The steps of Transmit; a step that answers false ends the run.
  struct TransmitRun;
  bool TransmitGlobalAndBanks(TransmitRun& run);
  void TransmitSongs(TransmitRun& run);
  bool TransmitEditBuffers(TransmitRun& run);
  void TransmitKitsAndPatterns(TransmitRun& run);
  // The steps of ReceiveAll; a step that answers false ends the run.
  struct ReceiveRun;
  bool ReceivePrograms(ReceiveRun& run, const std::function<bool(int)>& on);
  bool ReceiveCombis(ReceiveRun& run, const std::function<bool(int)>& on);
  bool ReceiveSongs(ReceiveRun& run);

  RootContext& m_context;
};

}  // namespace N58237
