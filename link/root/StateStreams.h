#pragma once
// CStateStreams: the model root's state part: the state in streams (host chunks, state files and
// the auto-load file). A load reads the whole file into a working copy of the image first, checks
// what it selects, transmits it when connected, and only then applies it, so a bad file or a
// refused transmission leaves the image as it was. A host chunk that arrives during a transfer is
// checked at once and held until the transfer ends; a save meanwhile answers from the image as it
// stood before the transfer began, with the held chunk applied.
//
// Threads: the GUI thread (the host's chunk calls come on it too). The image is copied in and out
// under the model lock, held for the copy only.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "link/interfaces/RemoteResult.h"
#include "link/root/RootContext.h"
#include "model/LoadChangeFlags.h"
#include "sections/RTCSection.h"

namespace N58237 {

struct FileIORequest;
class CPartApplier;

class CStateStreams {
 public:
  CStateStreams(RootContext& context, CPartApplier& parts) : m_context(context), m_parts(parts) {}
  CStateStreams(const CStateStreams&) = delete;
  CStateStreams& operator=(const CStateStreams&) = delete;

  bool SaveStream(std::ostream* stream, int type, int index);
  bool SaveStateFile(const char* path, int type, int index);
  bool LoadStateFile(const char* path, int index);
  bool SetAutoLoadPath(const char* path);
  bool LoadAutoLoadFile(const char* path);
  bool LoadStream(std::istream* stream, int index, bool loadOnly, bool hostLoad, LoadChangeFlags* changeFlags);
  // Whether the chunk was taken (loaded, or kept until a transfer ends). A chunk the host hands
  // over during a transfer is checked whole at once (refused when it would not load) and held
  // until the transfer ends; a second one replaces the first.
  bool TakeHostChunk(std::istream* stream, bool noDirty, bool compare);
  bool HasPendingChunk() const { return !m_pendingChunk.empty(); }
  // A transfer that may change the image begins: the image and the knobs as they stand now are
  // what a save answers from while a host chunk waits for the transfer's end.
  void TransferBegins();
  // The transfer has ended: the held chunk is applied once no transfer and no load runs; the
  // image of before the transfer is forgotten unless a held chunk still waits (its saves go on
  // answering from that image until it is applied).
  void TransferEnds();
  void RefreshAfterLoad();
  // The knob state of the last whole image loaded without being sent; sent after the next
  // Connect's transmission.
  const uint8_t* LoadedKnobState() const { return m_loadedKnobState; }

 private:
  struct BusyScope;
  // Applies the held chunk, and one held while it was applied, once no transfer and no load runs.
  void ApplyPendingChunk();
  bool LoadStreamNow(std::istream* stream, int index, bool loadOnly, bool hostLoad, LoadChangeFlags* changeFlags);
  void ApplyWholeCopy(SynthMemoryImage& copy, const uint8_t* knobs, bool transmitted);
  bool ApplyHostChunk(const std::vector<uint8_t>& bytes, bool noDirty, bool compare);
  // A copy of the image (or of `base`) with a host chunk loaded into it as a whole-image load
  // would apply it (selections in range, no edit mode); with a base, a chunk of one sound is
  // stored into the base as applying that part stores it. `loaded` tells what the chunk held.
  // Null when the chunk does not load.
  std::unique_ptr<SynthMemoryImage> ImageWithChunk(const std::vector<uint8_t>& bytes, FileIORequest* loaded,
                                                   const SynthMemoryImage* base = nullptr);
  std::unique_ptr<SynthMemoryImage> SavedImage();
  bool SaveHeldChunk(std::ostream& stream, int type, int index);

  RootContext& m_context;
  CPartApplier& m_parts;
  std::vector<uint8_t> m_pendingChunk;
  int m_pendingKind = 0;  // the native kind the held chunk holds
  bool m_pendingWrapped = false;
  bool m_pendingNoDirty = false;
  bool m_pendingCompare = false;
  int m_busy = 0;  // loads and chunk applications running
  // The image as a save wrote it when the running transfer began, and the knobs then.
  std::unique_ptr<SynthMemoryImage> m_beforeTransfer;
  uint8_t m_knobsBeforeTransfer[kKnobStateBytes] = {};
  uint8_t m_loadedKnobState[kKnobStateBytes] = {};
};

}  // namespace N58237
