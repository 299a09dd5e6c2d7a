#pragma once
// Stand-in for the base of the Combination and Sequencer pages until they land: an edit page of
// the given kind that takes the frame's note-ons. GUI thread only.
#include "gui/frame/MIDIReceiver.h"
#include "gui/frame/TabPageLayer.h"

namespace N58237 {

class CombiMultiLayerBase : public EditTabPageLayerBase, public IMIDIReceiver {
 public:
  CombiMultiLayerBase(IRemoteSynth* synth, int sectionKind, bool useColumnGroups)
      : EditTabPageLayerBase(synth, sectionKind), m_useColumnGroups(useColumnGroups) {}
  void OnMIDI(uint8_t /*status*/, uint8_t /*data1*/, uint8_t /*data2*/) override {}
  bool UsesColumnGroups() const { return m_useColumnGroups; }

 private:
  bool m_useColumnGroups;
};

}  // namespace N58237
