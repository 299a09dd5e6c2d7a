// The shared steps of the model root's parts.
#include "link/root/RootContext.h"

#include <cstring>

#include "link/root/RemoteSynthImpl.h"
#include "link/root/StateStreams.h"

namespace N58237 {

int RootContext::CurrentSong() {
  CPvlScopedLock hold(&lock);
  // The mask keeps seven bits, so a stored 0x85 gives song 5. The lock covers this one read; the
  // selection may change as soon as it returns.
  return image.MultiSelection()[1] & 0x7F;
}

records::BuiltInRecords RootContext::BuiltIn() { return records::BuiltInRecords{gmBanks.Data(), gmDrumKits}; }

bool RootContext::OpenProgressIfClosed() {
  // False covers a missing link, a window already open and a failed opening. Only a caller that
  // got true should call CloseProgress, or it would end another transfer.
  if (link == nullptr || link->IsProgressOpen()) return false;
  if (!link->OpenProgress()) return false;
  // The state part is told only once the window is really open, so a failed opening leaves it
  // unchanged.
  if (parts.streams != nullptr) parts.streams->TransferBegins();
  return true;
}

void RootContext::CloseProgress() {
  // The window closes first, so a held chunk is applied when the transfer is over.
  if (link != nullptr) link->CloseProgress();
  if (parts.streams != nullptr) parts.streams->TransferEnds();
}

int RootContext::MultiSongCtrl() { return multi.GetValue(rootrows::kMultiSongCtrlId) & 0xF; }

uint8_t* RootContext::SongRecord(int song) {
  // The pointer leads into the image and no lock is held for it; the caller takes the lock for its
  // copy.
  return song >= 0 && song < SynthMemoryImage::kSongCount ? image.Song(song) : nullptr;
}

void RootContext::SetMultiSongCtrl(int value, int flags) {
  // The value is cut to four bits as in MultiSongCtrl, so 17 is stored as 1.
  multi.SetValueEx(rootrows::kMultiSongCtrlId, value & 0xF, flags, 0);
}

void RootContext::PostSectionChanged(ISection* section) {
  // A section that is null or handles no dispatched calls gives null here and gets no notice.
  auto* handler = dynamic_cast<IAsyncDispatchHandler*>(section);
  if (handler != nullptr && dispatcher != nullptr) dispatcher->Dispatch(handler, SM_SECTIONCHANGED, 0, false);
}

void RootContext::CopyLocked(uint8_t* to, const uint8_t* from, size_t size) {
  CPvlScopedLock hold(&lock);
  std::memcpy(to, from, size);
}

}  // namespace N58237
