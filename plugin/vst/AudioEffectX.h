#pragma once
// The VST 2 half of our plug-in base: events, plug-in identity, pin properties, canDo, bypass,
// and the host queries the plug-in makes.
#include "plugin/vst/AudioEffect.h"

// The room given to a host for any text it writes for the plug-in.
constexpr int kHostTextBufferLen = 4096;
// A guard band after that room, filled with a pattern: a host that writes past the room writes
// into memory of ours, where it is seen, rather than over the heap.
constexpr int kHostTextGuardLen = 28 * 1024;

class AudioEffectX : public AudioEffect {
 public:
  AudioEffectX(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams);

  intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

  virtual int32_t processEvents(VstEvents* /*events*/) { return 0; }
  virtual bool canParameterBeAutomated(int32_t /*index*/) { return true; }
  virtual bool string2parameter(int32_t /*index*/, char* /*text*/) { return false; }
  virtual bool getProgramNameIndexed(int32_t /*category*/, int32_t /*index*/, char* /*text*/) { return false; }
  virtual bool getInputProperties(int32_t /*index*/, VstPinProperties* /*properties*/) { return false; }
  virtual bool getOutputProperties(int32_t /*index*/, VstPinProperties* /*properties*/) { return false; }
  virtual int32_t getPlugCategory() { return kPlugCategUnknown; }
  virtual bool setBypass(bool /*onOff*/) { return false; }
  virtual bool getEffectName(char* /*name*/) { return false; }
  virtual bool getVendorString(char* /*text*/) { return false; }
  virtual bool getProductString(char* /*text*/) { return false; }
  virtual int32_t getVendorVersion() { return 0; }
  virtual intptr_t vendorSpecific(int32_t /*index*/, intptr_t /*value*/, void* /*ptr*/, float /*opt*/) { return 0; }
  virtual int32_t canDo(const char* /*text*/) { return 0; }
  virtual int32_t getGetTailSize() { return 0; }
  virtual int32_t getVstVersion() { return 2400; }

  void isSynth(bool state = true) { SetFlag(effFlagsIsSynth, state); }
  void noTail(bool state = true) { SetFlag(effFlagsNoSoundInStop, state); }

  // Host queries. The texts are cut to 63 characters and terminated; text has at least 64 bytes.
  bool getHostProductString(char* text);
  int32_t getHostVendorVersion();
  bool getHostVendorString(char* text);
  void wantEvents(int32_t filter = 1);
  bool sendVstEventsToHost(VstEvents* events);
  bool updateDisplay();
  // Bracket a user gesture on parameter index for the host's automation.
  bool beginEdit(int32_t index);
  bool endEdit(int32_t index);
  bool ioChanged();
  // Whether a host wrote a text past the room it was given (and into the guard band after it). Such
  // a host breaks the interface; the plug-in refuses to start under it.
  bool hostTextOverrun() const { return m_hostTextOverrun; }

 private:
  // Asks the host for a text through a zeroed heap buffer of kHostTextBufferLen bytes followed by
  // the guard band, then copies at most maxLength - 1 characters of it to text, terminated. A
  // touched guard band marks the overrun and answers false with an empty text.
  bool getHostText(int32_t opcode, char* text, int maxLength);

  bool m_hostTextOverrun = false;
};

// Copies text into a host buffer of maxLength bytes (terminator included), always terminated.
void VstCopyString(char* dest, const char* source, int maxLength);
