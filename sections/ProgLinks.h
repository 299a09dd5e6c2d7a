#pragma once
// What the program sections need of their neighbours that live elsewhere: the real-time control
// section (knob resets and refreshes) and the effect slots of the program record. The model root
// hands the real objects in; tests use small fakes.
#include <cstdint>

#include "link/interfaces/RemoteSynth.h"
#include "model/Section.h"

namespace N58237 {

class IProgRTCLink {
 public:
  virtual ~IProgRTCLink() = default;
  virtual void RefreshAll(const ModeTransition* transition) = 0;
  // Knob 5 + knob takes the default value of its new function.
  virtual void ResetKnob(int knob, int function, int flags) = 0;
};

// One effect slot of the program record (IFX1-5, MFX1, MFX2, TFX).
class IProgEffectSlot {
 public:
  virtual ~IProgEffectSlot() = default;
  virtual ISection* Section() = 0;
  virtual void SetEffectType(int type) = 0;
  virtual void Refresh(const ModeTransition* transition) = 0;
  virtual void OnRcvParamChange(int id, int value, int extra) = 0;
  // The 64 parameter bytes of a fresh effect of this type.
  virtual void GetDefaultParams(int type, uint8_t* params64) = 0;
};

// The arpeggio pattern section re-reads its selection from Global when the program's pattern
// changes; the section passed to the program play section implements this when it can.
class IArpPatternSync {
 public:
  virtual ~IArpPatternSync() = default;
  virtual void SyncWithGlobal() = 0;
};

// The high-level parameter section as the program sections reach it (may be absent).
class IProgHighLevelLink {
 public:
  virtual ~IProgHighLevelLink() = default;
  virtual ISection* Section() = 0;
  virtual void RefreshAll(const ModeTransition* transition) = 0;
  virtual void OnParamChanged(int id, int extra) = 0;
  // Posts SM_PARAMINFOCHANGED for one of its ids.
  virtual void OnParamInfoChanged(int id) = 0;
};

}  // namespace N58237
