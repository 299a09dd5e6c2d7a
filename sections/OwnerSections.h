#pragma once
// What a section reaches through its owner beyond IHostProxy: a model root is also the
// IRemoteSynth that hands out its other sections, so a section asks that side for them.
// Threads: as the caller's section.
#include "link/interfaces/HostProxy.h"
#include "link/interfaces/RemoteSynth.h"

namespace N58237 {

// The owner's high-level parameter section; null when the owner is no IRemoteSynth or offers none.
inline ISection* OwnerHighLevelParamSection(IHostProxy* owner) {
  auto* synth = dynamic_cast<IRemoteSynth*>(owner);
  return synth != nullptr ? synth->GetHighLevelParamSection() : nullptr;
}

}  // namespace N58237
