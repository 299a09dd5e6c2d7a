#include "plugin/N58237Vst.h"

#include <cstring>

#include "gui/framework/BitmapCache.h"
#include "gui/framework/FontCache.h"
#include "platform/Trace.h"
#include "plugin/N97VstEditor.h"

namespace {
// Hosts whose chunk calls at load must be ignored a number of times, searched in this order.
const HostChunkQuirk kHostChunkQuirks[] = {
    {"Cubase VST", 0x2008, 1, 2, 0, 0},
    {"Live", 0, 0, 2, 0, 0},
    {"Cakewalk VST", 0, 0, 1, 0, 1},
};

// The first row whose substring occurs in the host's name; null for no name or no row.
const HostChunkQuirk* FindQuirk(const char* hostName) {
  if (hostName == nullptr) return nullptr;
  for (const HostChunkQuirk& q : kHostChunkQuirks) {
    if (std::strstr(hostName, q.hostSubstring) != nullptr) return &q;
  }
  return nullptr;
}

const char* const kCanDo[] = {"N58237",           "sendVstEvents",       "sendVstMidiEvent",
                              "receiveVstEvents", "receiveVstMidiEvent", "receiveVstTimeInfo"};
}  // namespace

N58237Vst::N58237Vst(audioMasterCallback audioMaster) : AudioEffectX(audioMaster, kNumPrograms, kNumParams) {}

N58237Vst::~N58237Vst() {
  Teardown();  // also after an Init that stopped half-way: it gives back what was taken
  m_mutex.Close();
}

bool N58237Vst::Init() {
  m_bypass = false;
  m_plugInMIDIOut = false;
  if (!m_mutex.CreatedByThisInstance()) return false;
  m_bitmapCacheHeld = CBitmapCache::CreateInstance();
  if (!m_bitmapCacheHeld) return false;
  m_fontCacheHeld = CFontCache::CreateInstance();
  if (!m_fontCacheHeld) return false;
  CheckHost();
  isSynth(true);
  setNumInputs(0);
  setNumOutputs(2);
  canMono(true);
  canProcessReplacing(true);
  programsAreChunks(true);
  setUniqueID(kUniqueID);
  auto* editor = new N97VstEditor(this);
  bool ok = editor->Init();  // hands the editor to the host side (setEditor)
  if (getEditor() != editor) delete editor;
  if (ok && getEditor() != nullptr) suspend();
  m_initDone = true;
  return ok && getEditor() != nullptr;
}

void N58237Vst::Teardown() {
  if (auto* editor = dynamic_cast<N97VstEditor*>(getEditor())) {
    editor->close();
    editor->Terminate();
  }
  if (m_fontCacheHeld) CFontCache::ReleaseInstance();
  if (m_bitmapCacheHeld) CBitmapCache::ReleaseInstance();
  m_fontCacheHeld = false;
  m_bitmapCacheHeld = false;
}

void N58237Vst::CheckHost() {
  if (m_hostExamined) return;
  char host[kVstMaxProductStrLen] = {};
  char plug[kVstMaxEffectNameLen] = {};
  getHostProductString(host);
  getEffectName(plug);
  int32_t version = getHostVendorVersion();
  TracePrintf("Hostname = \"%s\", Plugname = \"%s\"\n", host, plug);

  getHostProductString(host);
  // The standalone host's name, compared with its terminator.
  if (std::memcmp(host, kStandaloneProduct, std::strlen(kStandaloneProduct) + 1) == 0) {
    m_standaloneHost = true;
    m_hostExamined = true;
    return;
  }
  m_setChunkBaseCount = CheckHostSetChunkBaseCount(host, version);
  m_getChunkBaseCount = CheckHostGetChunkBaseCount(host, version);
  size_t n = std::strlen(host);
  if (n >= 4 && std::strcmp(host + n - 4, "RTAS") == 0) m_rtasHost = true;
  m_hostExamined = true;
}

int N58237Vst::CheckHostSetChunkBaseCount(const char* hostName, int32_t version) {
  TracePrintf("CheckHostSetChunkBaseCount HostName=\"%s\" Version=0x%08X\n", hostName ? hostName : "",
              unsigned(version));
  const HostChunkQuirk* q = FindQuirk(hostName);
  if (q == nullptr) return 0;
  return version < q->versionThreshold ? q->setCountBelow : q->setCountAtOrAbove;
}

int N58237Vst::CheckHostGetChunkBaseCount(const char* hostName, int32_t version) {
  TracePrintf("CheckHostGetChunkBaseCount HostName=\"%s\" Version=0x%08X\n", hostName ? hostName : "",
              unsigned(version));
  const HostChunkQuirk* q = FindQuirk(hostName);
  if (q == nullptr) return 0;
  return version < q->versionThreshold ? q->getCountBelow : q->getCountAtOrAbove;
}

bool N58237Vst::IsStandaloneHost() {
  CheckHost();
  return m_standaloneHost;
}

bool N58237Vst::IsReservedHostKind() {
  CheckHost();
  return false;
}

bool N58237Vst::IsRTASHost() {
  CheckHost();
  return m_rtasHost;
}

void N58237Vst::resume() { wantEvents(1); }

bool N58237Vst::setBypass(bool onOff) {
  m_bypass = onOff;
  return false;
}

bool N58237Vst::getEffectName(char* name) {
  VstCopyString(name, kEffectName, kVstMaxEffectNameLen);
  return true;
}

bool N58237Vst::getVendorString(char* text) {
  VstCopyString(text, kVendor, kVstMaxVendorStrLen);
  return true;
}

bool N58237Vst::getProductString(char* text) {
  CheckHost();
  VstCopyString(text, m_standaloneHost ? kStandaloneProduct : kEffectName, kVstMaxProductStrLen);
  return true;
}

int32_t N58237Vst::canDo(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  for (const char* c : kCanDo) {
    if (std::strcmp(text, c) == 0) return 1;
  }
  return 0;
}

bool N58237Vst::FillPinProperties(int32_t index, int32_t count, VstPinProperties* properties) {
  if (index < 0 || index >= count || properties == nullptr) return false;
  VstCopyString(properties->label, kEffectName, sizeof properties->label);
  properties->flags = kVstPinIsActive;
  if (index < 2) properties->flags |= kVstPinIsStereo;
  return true;
}

bool N58237Vst::getInputProperties(int32_t index, VstPinProperties* properties) {
  return FillPinProperties(index, GetNumInputs(), properties);
}

bool N58237Vst::getOutputProperties(int32_t index, VstPinProperties* properties) {
  return FillPinProperties(index, GetNumOutputs(), properties);
}

void N58237Vst::processReplacing(float** /*inputs*/, float** outputs, int32_t sampleFrames) {
  // The instrument makes the sound; the plug-in's two outputs stay silent.
  if (outputs == nullptr || sampleFrames <= 0) return;
  for (int32_t ch = 0; ch < GetNumOutputs(); ++ch) {
    if (outputs[ch]) std::memset(outputs[ch], 0, sizeof(float) * size_t(sampleFrames));
  }
}
