#pragma once
// The plug-in object the host talks to: identity, host detection and chunk quirks, pin
// properties and canDo, and through its shell the model root, the deferred connection, the MIDI
// paths, the host parameters, programs and chunks. Host GUI thread unless a method says otherwise.
#include <cstdint>
#include <string>
#include <vector>

#include "gui/frame/window/MainWindowHost.h"
#include "plugin/SingleInstanceMutex.h"
#include "plugin/core/PluginShell.h"
#include "plugin/vst/AudioEffectX.h"
#include "sections/SetupSection.h"

// One row of the host quirk table: how many chunk calls of a host the plug-in ignores.
struct HostChunkQuirk {
  const char* hostSubstring;
  int32_t versionThreshold;  // compared signed with the host's vendor version
  int setCountBelow;
  int setCountAtOrAbove;
  int getCountBelow;
  int getCountAtOrAbove;
};

class N58237Vst : public AudioEffectX,
                  public N58237::ISetupPlugIn,
                  public N58237::IShellHost,
                  public N58237::IMainWindowHost {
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
  // Closes and terminates the editor; the editor object itself goes with the base, and the skin
  // caches its context holds with it.
  void Teardown();

  void CheckHost() override;
  static int CheckHostSetChunkBaseCount(const char* hostName, int32_t version);
  static int CheckHostGetChunkBaseCount(const char* hostName, int32_t version);

  bool IsStandaloneHost() override;
  bool IsReservedHostKind() override;
  bool IsRTASHost() override;
  void UpdateHostDisplay() override { updateDisplay(); }
  // A close from inside the connection's synchronisation, or from inside a transfer the editor
  // started, cancels it and is put off until the call has returned; the shell then releases the
  // object.
  bool deleteLater() override { return m_shell.RequestClose(); }
  void ReleaseClosed() override { delete this; }

  // IMainWindowHost, the main window's way to the host (GUI thread): the editor's keyboard and
  // controllers go to the instrument on the plug-in's MIDI thread; the real-time knobs report
  // their moves as automation of their host parameter, bracketed by begin and end of the edit.
  void PushMidiFromEditor(uint8_t status, uint8_t data1, uint8_t data2) override {
    m_shell.PushMidiFromEditor(status, data1, data2);
  }
  void SetParameterAutomated(int index, float value) override;
  void BeginEdit(int index) override;
  void EndEdit(int index) override;
  std::string GetProductString() override;
  N58237::IRemoteSynth* GetRemoteSynth() const { return m_shell.Root(); }
  N58237::CPluginShell& Shell() { return m_shell; }

  virtual int32_t GetNumInputs() { return m_effect.numInputs; }
  virtual int32_t GetNumOutputs() { return m_effect.numOutputs; }
  virtual bool IsInstrument() { return m_instrument; }
  virtual int GetPrgChgToGUI() { return m_shell.GetPrgChgToGUI(); }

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
  void process(float** inputs, float** outputs, int32_t sampleFrames) override;
  int32_t processEvents(VstEvents* events) override;

  // Host parameters, programs and chunks.
  void setParameter(int32_t index, float value) override;
  float getParameter(int32_t index) override;
  void getParameterName(int32_t index, char* text) override;
  void getParameterLabel(int32_t index, char* text) override;
  void getParameterDisplay(int32_t index, char* text) override;
  int32_t getProgram() override;
  void setProgram(int32_t program) override;
  void getProgramName(char* name) override;
  bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
  int32_t getChunk(void** data, bool isPreset) override;
  int32_t setChunk(void* data, int32_t byteSize, bool isPreset) override;

  int SetChunkBaseCount() const { return m_setChunkBaseCount; }
  int GetChunkBaseCount() const { return m_getChunkBaseCount; }
  bool IsBypassed() const { return m_bypass; }
  uint64_t BlockStartUs() const { return m_blockStartUs; }

 protected:
  // The editor, made when the host first asks for its rectangle or opens it (or getEditor is
  // called): its skin caches and GDI+ cost every load, and hosts load each plug-in to scan it.
  AEffEditor* makeEditor() override;

 private:
  // Hands the instrument's queued messages to the host as one event block (audio thread).
  void SendMidiToHost();
  bool FillPinProperties(int32_t index, int32_t count, VstPinProperties* properties);

  bool m_instrument = true;
  bool m_initDone = false;
  bool m_bypass = false;
  CSingleInstanceMutex m_mutex;
  bool m_standaloneHost = false;
  bool m_rtasHost = false;
  bool m_hostExamined = false;
  int m_setChunkBaseCount = 0;
  int m_getChunkBaseCount = 0;
  uint64_t m_blockStartUs = 0;
  std::vector<VstMidiEvent> m_hostRecords;  // audio thread
  N58237::CPluginShell m_shell{this};
};
