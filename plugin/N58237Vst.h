#pragma once
// The plug-in object the host talks to: identity, host detection and chunk quirks, pin
// properties and canDo. The model root, dispatcher, MIDI paths and editor join it as they are built.
// Host GUI thread unless a method says otherwise.
#include <cstdint>
#include <string>

#include "plugin/SingleInstanceMutex.h"
#include "plugin/vst/AudioEffectX.h"

// One row of the host quirk table: how many chunk calls of a host the plug-in ignores.
struct HostChunkQuirk {
  const char* hostSubstring;
  int32_t versionThreshold;  // compared signed with the host's vendor version
  int setCountBelow;
  int setCountAtOrAbove;
  int getCountBelow;
  int getCountAtOrAbove;
};

class N58237Vst : public AudioEffectX {
 public:
  static constexpr int32_t kUniqueID = 0x5954534B;  // "YTSK"
  static constexpr int32_t kNumPrograms = 128;
  static constexpr int32_t kNumParams = 16;
  static constexpr const char* kEffectName = "TESKA Plug-In Editor";
  static constexpr const char* kStandaloneProduct = "TESKA Editor";
  static constexpr const char* kVendor = "YOVI";
  static constexpr int32_t kVendorVersion = 0x1000000;

  explicit N58237Vst(audioMasterCallback audioMaster);
  ~N58237Vst() override;

  // Sets the plug-in up; false when another instance runs (the caller deletes the object).
  bool Init();
  // Closes and terminates the editor and gives the caches back; the editor object itself goes
  // with the base.
  void Teardown();

  void CheckHost();
  static int CheckHostSetChunkBaseCount(const char* hostName, int32_t version);
  static int CheckHostGetChunkBaseCount(const char* hostName, int32_t version);

  bool IsStandaloneHost();
  bool IsReservedHostKind();
  bool IsRTASHost();

  virtual int32_t GetNumInputs() { return m_effect.numInputs; }
  virtual int32_t GetNumOutputs() { return m_effect.numOutputs; }
  virtual bool IsInstrument() { return m_instrument; }
  virtual int GetPrgChgToGUI() { return m_prgChgToGUI; }

  // AudioEffectX.
  void resume() override;
  bool setBypass(bool onOff) override;
  bool getEffectName(char* name) override;
  bool getVendorString(char* text) override;
  bool getProductString(char* text) override;
  int32_t getVendorVersion() override { return kVendorVersion; }
  int32_t canDo(const char* text) override;
  int32_t getPlugCategory() override { return m_instrument ? kPlugCategSynth : kPlugCategEffect; }
  bool getInputProperties(int32_t index, VstPinProperties* properties) override;
  bool getOutputProperties(int32_t index, VstPinProperties* properties) override;
  void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;

  int SetChunkBaseCount() const { return m_setChunkBaseCount; }
  int GetChunkBaseCount() const { return m_getChunkBaseCount; }
  bool IsBypassed() const { return m_bypass; }

 private:
  bool FillPinProperties(int32_t index, int32_t count, VstPinProperties* properties);

  std::string m_presetChunk;
  std::string m_bankChunk;
  bool m_instrument = true;
  bool m_initDone = false;
  bool m_bypass = false;
  bool m_plugInMIDIOut = false;
  int m_prgChgToGUI = 0;
  CSingleInstanceMutex m_mutex;
  bool m_standaloneHost = false;
  bool m_rtasHost = false;
  bool m_hostExamined = false;
  int m_setChunkBaseCount = 0;
  int m_getChunkBaseCount = 0;
  bool m_bitmapCacheHeld = false;
  bool m_fontCacheHeld = false;
};
