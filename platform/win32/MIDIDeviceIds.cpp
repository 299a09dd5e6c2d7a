// The manufacturer and product ids of a WinMM MIDI device, from its capabilities.
#include "platform/MIDIPort.h"
#include "platform/win32/WinMMApi.h"

// Queries the input or the output device at the index and copies the two ids from its capability
// record. Both ids are written or neither: on a null pointer or a failed query the caller's values
// stay unchanged.
bool MIDIDeviceDriverIds(uint32_t index, bool isInput, uint16_t* manufacturer, uint16_t* product) {
  if (manufacturer == nullptr || product == nullptr) return false;
  MIDIIO_MM::IWinMMApi* api = MIDIIO_MM::SystemWinMM();
  if (isInput) {
    MIDIINCAPSA caps = {};
    if (api->inGetDevCaps(index, &caps) != MMSYSERR_NOERROR) return false;
    *manufacturer = caps.wMid;
    *product = caps.wPid;
  } else {
    MIDIOUTCAPSA caps = {};
    if (api->outGetDevCaps(index, &caps) != MMSYSERR_NOERROR) return false;
    *manufacturer = caps.wMid;
    *product = caps.wPid;
  }
  return true;
}
