#pragma once
// The MIDI channel list of combination and multi tracks: channels 1-16, the one that is the
// instrument's global channel marked "G", and a last entry for the global channel itself.
// Threads: any thread. The global channel is one process-wide value shared by every editor
// instance; the model root publishes it whenever the instrument's global channel changes.
#include "model/StringConverterEnumImplBase.h"

namespace N58237 {

// Items 0-15: "%d" of the channel (1-16), "%dG" for the global channel; item 16: "Global Channel"
// long, and the bound label short (the long form when the label is empty). Source: the label text.
class CStringConverterEnumCombiMIDICh : public CStringConverterEnumImplBaseT<CStringConverterEnumCombiMIDICh, char> {
 public:
  int GetCount() const { return 17; }
  DisplayText GetItemText(int index) const;
  ValueRange GetRange() const override { return {0, 16}; }

  // Stores channel AND 0x0F as the process-wide global channel and returns it.
  static int SetGlobalChannel(int channel);
  static int GetGlobalChannel();
};

}  // namespace N58237
