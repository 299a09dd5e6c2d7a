// The model root's connection: finding and opening the instrument, the handshake, local control,
// and the whole-memory transfers that bring the instrument and the image into agreement in either
// direction, with the expansion sample names read afterwards.
#include <cstring>
#include <string>

#include "link/root/Connection.h"
#include "link/root/CurrentSound.h"
#include "link/root/DeferredCalls.h"
#include "link/root/MemoryTransfer.h"
#include "link/root/RemoteSynthImpl.h"
#include "link/root/RootContext.h"
#include "link/root/SampleNames.h"
#include "link/root/StateStreams.h"
#include "model/FactoryRecords.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Trace.h"

namespace N58237 {

// ---- Connect and Disconnect (the connection part) ----

void CRemoteSynthImpl::SetConnected(bool connected) { m_connection->SetConnected(connected); }
bool CRemoteSynthImpl::IsConnected() { return m_connection->IsConnected(); }
bool CRemoteSynthImpl::IsConnecting() { return m_connection->IsConnecting(); }
void CRemoteSynthImpl::SetConnecting(bool connecting) { m_connection->SetConnecting(connecting); }
bool CRemoteSynthImpl::IsStandaloneHost() { return m_connection->IsStandalone(); }
int CRemoteSynthImpl::GetLocalControlRestore() const { return m_connection->GetLocalControlRestore(); }

bool CRemoteSynthImpl::Connect(bool standalone, bool synchronise) {
  TESKA_THREAD_CHECK(m_guiThread);
  return m_connection->Connect(standalone, synchronise);
}

void CRemoteSynthImpl::Disconnect() {
  TESKA_THREAD_CHECK(m_guiThread);
  m_connection->RestoreLocalControlAndClose();
  const int mode = m_model.image.ModeByte();
  if (mode != MODE_GLOBAL) {
    const int group = ModeToObjectKind(mode);
    m_sound->SetSoundModes(static_cast<uint8_t>(mode), static_cast<uint8_t>(group));
  }
  const bool wasConnected = m_connection->MarkDisconnected();
  std::memset(m_clockState, 0, sizeof m_clockState);
  if (wasConnected) TracePrintf("RemoteSynth: SetConnected(%s)\n", "FALSE");
  m_calls->Post(AM_CONNECTION, IsConnected() ? 1 : 0);
}

void CRemoteSynthImpl::CancelTransfer() {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_link != nullptr) m_link->CancelTransfer();
}

// ---- The whole memory (the transfer part) ----

RemoteResult CRemoteSynthImpl::SendAll(SynthMemoryImage* image, const char* caption, bool store, bool skipSongs) {
  return m_transfer->SendAll(image, caption, store, skipSongs);
}

RemoteResult CRemoteSynthImpl::SendAll_withSelected(SynthMemoryImage* image, const char* caption, bool store) {
  return m_transfer->SendSelected(image, caption, store);
}

RemoteResult CRemoteSynthImpl::ReceiveAll(const char* caption, int* position, bool selected) {
  return m_transfer->ReceiveAll(caption, position, selected);
}

}  // namespace N58237
