#pragma once
// The multimedia timer resolution that MIDI timing needs: raised to the system's minimum period
// by the first living MIDI device object and restored by the last one. Any thread.
#include "platform/win32/WinMMApi.h"

namespace MIDIIO_MM {

class MMTimer {
 public:
  // A device object was made / destroyed.
  static void AddRef(IWinMMApi* api);
  static void Release();
  // Living device objects, and the resolution in ms that is set (0 when none).
  static unsigned Count();
  static unsigned Resolution();
};

}  // namespace MIDIIO_MM
