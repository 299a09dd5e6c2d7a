// The state part: saving the image to streams and files, and loading them back.
#include "link/root/StateStreams.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "files/FileIO.h"
#include "files/NativeFile.h"
#include "link/root/CurrentSound.h"
#include "link/root/DeferredCalls.h"
#include "link/root/MemoryTransfer.h"
#include "link/root/PartApplier.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/FactoryRecords.h"
#include "platform/Trace.h"

namespace N58237 {

namespace {
using namespace rootrows;

// A stream shorter than this holds no file: the host's empty chunk.
constexpr std::streamoff kEmptyStreamBytes = 4;

// A file of one bank, kit or pattern goes where the caller's index says: an index outside the
// image is refused before anything is read, and the trace says why.
bool IndexFitsFile(std::istream& stream, int index) {
  int kind = 0;
  if (!FileIO::Probe(stream, &kind, nullptr)) return true;  // the load itself reports the format
  const char* what = nullptr;
  int first = 0, last = 0;
  switch (kind) {
    case FT_PROGBANK:
      what = "program bank", last = SynthMemoryImage::kProgramBankCount - 1;
      break;
    case FT_COMBIBANK:
      what = "combination bank", last = SynthMemoryImage::kCombiBankCount - 1;
      break;
    case FT_DRUMKIT:
      what = "drum kit", last = SynthMemoryImage::kDrumKitCount - 1;
      break;
    case FT_ARP:
      what = "arpeggio pattern", first = SynthMemoryImage::kArpPresetCount;
      last = first + SynthMemoryImage::kArpPatternCount - 1;
      break;
    default:
      return true;
  }
  if (index >= first && index <= last) return true;
  TracePrintf("LoadStream: %s %d does not exist (%d-%d), nothing loaded\n", what, index, first, last);
  return false;
}

// Whether a loaded kind is a whole image, which a load applies over the whole image (the others
// are parts of it: banks, kits, patterns or one sound).
bool IsWholeImageKind(int type) {
  return type == FT_ALL || type == FT_PROJECT || type == FT_VSTBANK || type == FT_VQB || type == FT_VQB_T26;
}

// A loaded whole image never leaves the editor in an edit mode: Program Edit and Combination Edit
// become their play modes.
void LeaveEditMode(SynthMemoryImage& image) {
  uint8_t& mode = image.ModeByte();
  if (mode == MODE_PROGEDIT) mode = MODE_PROGPLAY;
  if (mode == MODE_COMBIEDIT) mode = MODE_COMBIPLAY;
}
}  // namespace

// ---- Saving ----

// A copy of the image as a save writes it: the receiving threads may write the image meanwhile,
// and the live mode byte is never touched.
std::unique_ptr<SynthMemoryImage> CStateStreams::SavedImage() {
  auto snapshot = std::make_unique<SynthMemoryImage>();
  {
    CPvlScopedLock hold(&m_context.lock);
    std::memcpy(snapshot->Data(), m_context.image.Data(), SynthMemoryImage::kSize);
  }
  snapshot->ModeByte() = static_cast<uint8_t>(m_context.synth.GetLastSoundMode());
  return snapshot;
}

void CStateStreams::TransferBegins() {
  m_beforeTransfer = SavedImage();
  m_context.rtc.GetKnobState(m_knobsBeforeTransfer);
}

bool CStateStreams::SaveStream(std::ostream* stream, int type, int index) {
  if (stream == nullptr) return false;
  if (!m_pendingChunk.empty()) return SaveHeldChunk(*stream, type, index);
  const std::unique_ptr<SynthMemoryImage> snapshot = SavedImage();
  FileIORequest request;
  request.type = type;
  request.index = index;
  request.image = snapshot.get();
  m_context.setup.GetProjectSelection(request.selection.bytes);
  m_context.rtc.GetKnobState(request.rtcKnobs);
  return FileIO::Save(*stream, m_context.synth.GetSaveOptionByte(), &request);
}

// The host's chunk has not been applied yet: the state is the image as it stood before the
// transfer began, with the chunk applied as it will be once the transfer ends, saved in the kind
// asked for. A chunk of that kind is the answer byte for byte.
bool CStateStreams::SaveHeldChunk(std::ostream& stream, int type, int index) {
  if (type == m_pendingKind && !m_pendingWrapped) {
    stream.write(reinterpret_cast<const char*>(m_pendingChunk.data()),
                 static_cast<std::streamsize>(m_pendingChunk.size()));
    return static_cast<bool>(stream);
  }
  FileIORequest loaded;
  const std::unique_ptr<SynthMemoryImage> state = ImageWithChunk(m_pendingChunk, &loaded, m_beforeTransfer.get());
  if (state == nullptr) return false;
  FileIORequest request;
  request.type = type;
  request.index = index;
  request.image = state.get();
  // A project saved from a project holds the banks that one held.
  if (m_pendingKind == FT_PROJECT) {
    request.selection = loaded.selection;
  } else {
    m_context.setup.GetProjectSelection(request.selection.bytes);
  }
  // The knobs follow a whole image except in MULTI, where the section keeps its own; a sound
  // leaves them as they were.
  if (!IsWholeImageKind(loaded.type)) {
    std::memcpy(request.rtcKnobs, m_knobsBeforeTransfer, sizeof request.rtcKnobs);
  } else if (state->ModeByte() == MODE_MULTI) {
    m_context.rtc.GetKnobState(request.rtcKnobs);
  } else {
    std::memcpy(request.rtcKnobs, loaded.rtcKnobs, sizeof request.rtcKnobs);
  }
  return FileIO::Save(stream, m_context.synth.GetSaveOptionByte(), &request);
}

// A whole image is loaded over a copy of the base as a load applies it; a sound is stored into
// the base where its selections point, as applying that part stores it. A chunk of any other
// kind gives no state.
std::unique_ptr<SynthMemoryImage> CStateStreams::ImageWithChunk(const std::vector<uint8_t>& bytes,
                                                                FileIORequest* loaded, const SynthMemoryImage* base) {
  auto copy = std::make_unique<SynthMemoryImage>();
  {
    CPvlScopedLock hold(&m_context.lock);
    std::memcpy(copy->Data(), (base != nullptr ? *base : m_context.image).Data(), SynthMemoryImage::kSize);
  }
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  if (!IndexFitsFile(in, 0)) return nullptr;
  in.clear();
  in.seekg(0);
  *loaded = FileIORequest();
  loaded->image = copy.get();
  m_context.rtc.GetKnobState(loaded->rtcKnobs);
  LoadChangeFlags flags;
  if (!FileIO::LoadChunk(in, m_context.synth.GetSaveOptionByte(), loaded, &flags)) return nullptr;
  if (base != nullptr && !IsWholeImageKind(loaded->type)) {
    auto state = std::make_unique<SynthMemoryImage>();
    std::memcpy(state->Data(), base->Data(), SynthMemoryImage::kSize);
    if (!CPartApplier::StoreSoundPart(*state, *copy, loaded->type, CPartApplier::SelectionsOf(*state))) {
      TracePrintf("RemoteSynth: the host chunk held (kind %d) is neither a whole image nor a sound: no state to save\n",
                  loaded->type);
      return nullptr;
    }
    return state;
  }
  CPartApplier::CheckSelections(*copy, true);
  LeaveEditMode(*copy);
  return copy;
}

bool CStateStreams::SaveStateFile(const char* path, int type, int index) {
  if (path == nullptr) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  const bool saved = SaveStream(&file, type, index);
  file.close();
  return saved && !file.fail();
}

// ---- Loading ----

bool CStateStreams::LoadStateFile(const char* path, int index) {
  if (path == nullptr) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  LoadChangeFlags flags;
  return LoadStream(&file, index, false, false, &flags);
}

bool CStateStreams::SetAutoLoadPath(const char* path) {
  m_context.setup.SetValueTextEx(CSetupSectionImpl::kAutoLoadFileName, path != nullptr ? path : "", SVF_ALL, 0);
  return true;
}

bool CStateStreams::LoadAutoLoadFile(const char* path) {
  if (path == nullptr) return false;
  TracePrintf("RemoteSynth: LoadAutoLoadFile(%s)\n", path);
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  LoadChangeFlags flags;
  if (!LoadStream(&file, 0, true, false, &flags)) return false;
  int songCtrl = 0;
  {
    CPvlScopedLock hold(&m_context.lock);
    std::memset(m_context.image.ProgramSelection(), 0, SynthMemoryImage::kModeSelectionSize);
    std::memset(m_context.image.CombiSelection(), 0, SynthMemoryImage::kModeSelectionSize);
    std::memset(m_context.image.MultiSelection(), 0, SynthMemoryImage::kModeSelectionSize);
    std::memcpy(m_context.image.CurrentProgram(), m_context.image.Program(0, 0), SynthMemoryImage::kProgramSize);
    std::memcpy(m_context.image.CurrentCombi(), m_context.image.Combi(0, 0), SynthMemoryImage::kCombiSize);
    std::memcpy(m_context.image.CurrentSongTimbre(), m_context.image.Song(0), SynthMemoryImage::kSongTimbreSize);
    m_context.image.ModeByte() = MODE_PROGPLAY;
    songCtrl = m_context.image.Song(0)[SynthMemoryImage::kSongCtrlOffset] & 0x0F;
  }
  m_context.SetMultiSongCtrl(songCtrl, SVF_ALL);
  m_context.parts.sound->SetSoundModes(MODE_PROGPLAY, MODE_PROGPLAY);
  RefreshAfterLoad();
  return true;
}

bool CStateStreams::TakeHostChunk(std::istream* stream, bool noDirty, bool compare) {
  if (stream == nullptr) return false;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>()};
  if (m_context.link != nullptr && m_context.link->IsProgressOpen()) {
    // The host re-entered during a transfer: the chunk waits until the transfer has ended, and
    // replaces one held before. It is checked whole now, while the host can still be told.
    int kind = 0;
    bool wrapped = false;
    if (bytes.size() > static_cast<size_t>(kEmptyStreamBytes)) {
      FileIORequest loaded;
      if (ImageWithChunk(bytes, &loaded) == nullptr) {
        TracePrintf("RemoteSynth: host chunk of %u bytes refused during a transfer\n",
                    static_cast<unsigned>(bytes.size()));
        return false;
      }
      std::istringstream probe(std::string(bytes.begin(), bytes.end()));
      FileIO::Probe(probe, nullptr, nullptr, &wrapped);
      kind = loaded.type;
      // A transfer the model root did not begin kept no image of before it: the image as it is
      // when the first chunk arrives stands in.
      if (m_beforeTransfer == nullptr) TransferBegins();
    }
    // An empty chunk loads nothing: it leaves no chunk held.
    m_pendingChunk = kind != 0 ? bytes : std::vector<uint8_t>();
    m_pendingKind = kind;
    m_pendingWrapped = wrapped;
    m_pendingNoDirty = noDirty;
    m_pendingCompare = compare;
    TracePrintf("RemoteSynth: host chunk of %u bytes kept until the transfer ends\n",
                static_cast<unsigned>(bytes.size()));
    return true;
  }
  return ApplyHostChunk(bytes, noDirty, compare);
}

bool CStateStreams::ApplyHostChunk(const std::vector<uint8_t>& bytes, bool noDirty, bool compare) {
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  LoadChangeFlags flags;
  const bool loaded = LoadStream(&in, 0, false, true, &flags);
  // Only a chunk that loaded something marks the image for the next Connect: an empty or
  // damaged chunk must not send the default image over the instrument's memory.
  if (loaded && !noDirty && (!m_context.synth.IsConnected() || m_context.synth.IsConnecting()) &&
      (!compare || flags.AnyChanged()) && bytes.size() > static_cast<size_t>(kEmptyStreamBytes))
    m_context.synth.SetDirty(true);
  return loaded;
}

void CStateStreams::TransferEnds() {
  if (m_pendingChunk.empty())
    m_beforeTransfer.reset();
  else
    ApplyPendingChunk();
}

// Counts a load or a chunk's application while it runs.
struct CStateStreams::BusyScope {
  explicit BusyScope(int& busy) : count(busy) { ++count; }
  ~BusyScope() { --count; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  int& count;
};

void CStateStreams::ApplyPendingChunk() {
  // Inside a load the chunk waits for the load's end, so that what the load stores afterwards
  // does not overwrite the host's state. A chunk held during a transfer that applying a chunk
  // ran is applied after that one.
  if (m_busy > 0) return;
  BusyScope busy(m_busy);
  while (!m_pendingChunk.empty() && (m_context.link == nullptr || !m_context.link->IsProgressOpen())) {
    const std::vector<uint8_t> bytes = std::move(m_pendingChunk);
    m_pendingChunk.clear();
    m_beforeTransfer.reset();
    m_pendingKind = 0;
    m_pendingWrapped = false;
    ApplyHostChunk(bytes, m_pendingNoDirty, m_pendingCompare);
  }
}

bool CStateStreams::LoadStream(std::istream* stream, int index, bool loadOnly, bool hostLoad,
                               LoadChangeFlags* changeFlags) {
  bool loaded = false;
  {
    BusyScope busy(m_busy);
    loaded = LoadStreamNow(stream, index, loadOnly, hostLoad, changeFlags);
  }
  // A host chunk held during a transfer of this load is applied now that the load has landed.
  ApplyPendingChunk();
  return loaded;
}

bool CStateStreams::LoadStreamNow(std::istream* stream, int index, bool loadOnly, bool hostLoad,
                                  LoadChangeFlags* changeFlags) {
  TracePrintf("LoadStream() : m_connected = %d, index = %d, bLoadOnly = %d\n", m_context.synth.IsConnected() ? 1 : 0,
              index, loadOnly ? 1 : 0);
  if (stream == nullptr) return false;
  const std::streampos start = stream->tellg();
  stream->seekg(0, std::ios::end);
  const std::streampos end = stream->tellg();
  if (start < 0 || end < 0) return false;
  if (end - start <= kEmptyStreamBytes) return true;
  stream->seekg(start);
  if (!IndexFitsFile(*stream, index)) return false;
  stream->clear();
  stream->seekg(start);

  auto copy = std::make_unique<SynthMemoryImage>();
  {
    CPvlScopedLock hold(&m_context.lock);
    std::memcpy(copy->Data(), m_context.image.Data(), SynthMemoryImage::kSize);
  }
  FileIORequest request;
  request.index = index;
  request.image = copy.get();
  m_context.rtc.GetKnobState(request.rtcKnobs);
  LoadChangeFlags ownFlags;
  LoadChangeFlags* flags = changeFlags != nullptr ? changeFlags : &ownFlags;
  // A host chunk is one file exactly: cut, grown or with a changed size field it is refused.
  const bool read = hostLoad ? FileIO::LoadChunk(*stream, m_context.synth.GetSaveOptionByte(), &request, flags)
                             : FileIO::Load(*stream, m_context.synth.GetSaveOptionByte(), &request, flags);
  if (!read) return false;
  if (hostLoad && flags->AnyChanged()) TracePrintf("LoadStream ****Dirty****\n");

  const bool transmit = m_context.synth.IsConnected() && !loadOnly && m_context.link != nullptr;
  SynthMemoryImage& c = *copy;
  const int type = request.type;
  switch (type) {
    case FT_ALL:
    case FT_VQB:
    case FT_VQB_T26:
    case FT_PROJECT:
    case FT_VSTBANK: {
      CPartApplier::CheckSelections(c, true);
      // The copy leaves an edit mode before it is sent: the transmission ends by putting the
      // instrument in the copy's mode, and the editor takes the same mode when the copy is applied.
      LeaveEditMode(c);
      if (type == FT_VQB || type == FT_VQB_T26) {
        const uint8_t* program = c.ProgramSelection();
        const uint8_t* source = program[0] < SynthMemoryImage::kProgramBankCount
                                    ? c.Program(program[0], program[1])
                                    : m_context.gmBanks.Program(program[0], program[1]);
        if (source != nullptr) std::memmove(c.CurrentProgram(), source, SynthMemoryImage::kProgramSize);
        std::memmove(c.CurrentCombi(), c.Combi(c.CombiSelection()[0], c.CombiSelection()[1]),
                     SynthMemoryImage::kCombiSize);
      }
      RemoteResult r = RSR_OK;
      if (type == FT_PROJECT || type == FT_VSTBANK) {
        if (transmit && !m_context.synth.IsConnecting())
          r = m_context.synth.SendAll_withSelected(&c, "Transmitting...", false);
      } else if (transmit) {
        r = m_context.parts.transfer->SendChanges(&c, "Transmitting...", true, flags);
      }
      if (RemoteFailed(r)) {
        if (!hostLoad) return false;
        // The host's data is applied all the same and sent at the next Connect.
        m_context.synth.SetDirty(true);
      }
      ApplyWholeCopy(c, request.rtcKnobs, transmit && !RemoteFailed(r));
      return true;
    }
    default:
      break;
  }
  if (!m_parts.Apply(c, type, index, transmit, hostLoad)) return false;
  return true;
}

void CStateStreams::ApplyWholeCopy(SynthMemoryImage& copy, const uint8_t* knobs, bool transmitted) {
  const uint8_t mode = copy.ModeByte();
  {
    CPvlScopedLock hold(&m_context.lock);
    std::memcpy(m_context.image.Data(), copy.Data(), SynthMemoryImage::kSize);
  }
  m_context.parts.sound->SetSoundModes(mode, static_cast<uint8_t>(ModeToObjectKind(mode)));
  RefreshAfterLoad();
  if (m_context.synth.GetLastSoundMode() != MODE_MULTI) m_context.rtc.SetKnobState(knobs, 255);
  if (!transmitted) std::memcpy(m_loadedKnobState, knobs, sizeof m_loadedKnobState);
}

void CStateStreams::RefreshAfterLoad() {
  m_context.progPlay.ClearEditorByte();
  m_context.progPlay.ReapplyToneAdjust();
  m_context.combiPlay.ClearTimbreEditorBytes();
  m_context.global.RefreshAll(nullptr);
  m_context.PostSectionChanged(&m_context.drumKit);
  m_context.arpPattern.SyncWithGlobal();
  m_context.progPlay.RefreshAll(nullptr);
  m_context.progEdit.RefreshAll(nullptr);
  m_context.combiPlay.RefreshAll(nullptr);
  m_context.combiEdit.RefreshAll(nullptr);
  m_context.multi.RefreshAll(nullptr);
  m_context.calls.Post(AM_SOUNDDATA, 0x2FFFF);
  m_context.calls.Post(AM_SOUNDDATA, 0xFFFF);
  m_context.calls.Post(AM_SOUNDDATA, 0x4FFFF);
  m_context.calls.Post(AM_MODE, m_context.image.ModeByte());
  SoundDesignation sound{};
  m_context.synth.GetCurrentSound(&sound, 0);
  m_context.calls.NotifyCurrentSoundChanged(sound);
  if (m_context.link != nullptr) m_context.link->ResetTrackBanks();
}

}  // namespace N58237
