// The model root's state in streams, forwarded to its state part (StateStreams.h), with the
// GUI-thread entries checked here.
#include "link/root/RemoteSynthImpl.h"
#include "link/root/RootContext.h"
#include "link/root/StateStreams.h"

namespace N58237 {

// The caller supplies the stream, and no thread is checked here, unlike in the two state-file
// calls below.
bool CRemoteSynthImpl::SaveStream(std::ostream* stream, int type, int index) {
  return m_streams->SaveStream(stream, type, index);
}

bool CRemoteSynthImpl::SaveStateFile(const char* path, int type, int index) {
  // The check comes before the file is touched.
  TESKA_THREAD_CHECK(m_guiThread);
  return m_streams->SaveStateFile(path, type, index);
}

bool CRemoteSynthImpl::LoadStateFile(const char* path, int index) {
  TESKA_THREAD_CHECK(m_guiThread);
  return m_streams->LoadStateFile(path, index);
}

bool CRemoteSynthImpl::SetAutoLoadPath(const char* path) { return m_streams->SetAutoLoadPath(path); }
bool CRemoteSynthImpl::LoadAutoLoadFile(const char* path) { return m_streams->LoadAutoLoadFile(path); }

// The answer is TakeHostChunk's, so true can also mean that the chunk is only being held.
// RootContext::CloseProgress ends that wait through TransferEnds.
bool CRemoteSynthImpl::LoadHostChunk(std::istream* stream, bool noDirty, bool compare) {
  return TakeHostChunk(stream, noDirty, compare);
}

bool CRemoteSynthImpl::TakeHostChunk(std::istream* stream, bool noDirty, bool compare) {
  return m_streams->TakeHostChunk(stream, noDirty, compare);
}

bool CRemoteSynthImpl::HasPendingChunk() const { return m_streams->HasPendingChunk(); }

// The result and the change flags come straight from the stream part. No thread is checked at this
// entry, so the caller has to be on the right one.
bool CRemoteSynthImpl::LoadStream(std::istream* stream, int index, bool loadOnly, bool hostLoad,
                                  LoadChangeFlags* changeFlags) {
  return m_streams->LoadStream(stream, index, loadOnly, hostLoad, changeFlags);
}

}  // namespace N58237
