#pragma once
// What the main window asks of the plug-in object: its editor MIDI path (sent to the instrument on
// the plug-in's MIDI thread and copied back into the editor's MIDI queue, so keys light through
// the main window's OnMIDI), its host automation of the real-time knobs and the product name the
// window's captions show. GUI thread.
#include <cstdint>
#include <string>

namespace N58237 {

class IMainWindowHost {
 public:
  virtual ~IMainWindowHost() = default;
  virtual void PushMidiFromEditor(uint8_t status, uint8_t data1, uint8_t data2) = 0;
  // Plug-in parameter index (the knob's index) with its normalised value.
  virtual void SetParameterAutomated(int index, float value) = 0;
  virtual void BeginEdit(int index) = 0;
  virtual void EndEdit(int index) = 0;
  // The product name as the plug-in reports it to its host; empty when it has none.
  virtual std::string GetProductString() = 0;
};

}  // namespace N58237
