#pragma once
// A model root with no instrument behind it, as a plug-in that found none: the fake link (which
// connects to nothing) and the caller's dispatcher. The tests of pages, layouts, labels and host
// state build their editor on it. The caller owns the root and pumps the dispatcher.
#include "link/interfaces/RemoteMIDI.h"
#include "link/root/RemoteSynthImpl.h"
#include "tests/support/FakeRemoteMIDI.h"

namespace N58237 {

inline CRemoteSynthImpl* CreateOfflineRoot(IAsyncDispatch* dispatcher) {
  RemoteSynthEnvironment env;
  env.dispatcher = dispatcher;
  env.createLink = [](IAsyncDispatch*) { return static_cast<IRemoteMIDI*>(new CFakeRemoteMIDI); };
  return CreateRemoteSynth(nullptr, env);
}

}  // namespace N58237
