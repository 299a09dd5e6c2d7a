#pragma once
// What the combination and song sections need of neighbours built elsewhere: the real-time
// control section (knob resets, its knob state, and the Global section it links to). The model
// root hands the real object in; tests use small fakes.
#include <cstdint>
#include <vector>

#include "model/Section.h"
#include "sections/ProgLinks.h"

namespace N58237 {

class ICombiRTCLink : public IProgRTCLink {
 public:
  // Every knob takes the default value of its function (a timbre's MIDI channel changed).
  virtual void ResetKnobs() = 0;
  virtual ISection* GetGlobalSection() = 0;
  virtual std::vector<uint8_t> GetKnobState() = 0;
  virtual void SetKnobState(const std::vector<uint8_t>& state, int flags) = 0;
};

// The controller a knob function (0-142) sends; -1 for Off, Master Volume and unknown functions.
int KnobFunctionToCC(int function);

}  // namespace N58237
