/*
 * Connects the host's plug-in calls to the shell, which holds the model root, the MIDI router and
 * the host state. Init examines the host, starts the shell and finally sets m_initDone, without
 * which makeEditor refuses; Teardown undoes this and runs from a failed Init as well as from the
 * destructor. For MIDI, processEvents queues the host's events, and processReplacing passes them
 * towards the instrument, silences the outputs and returns the instrument's messages to the host.
 * Parameters, programs and chunks go to the shell's state together with the root.
 */
#include "plugin/N58237Vst.h"

#include <cstring>

#include "gui/frame/PageQueries.h"
#include "link/root/RemoteSynthImpl.h"
#include "platform/AsyncDispatch.h"
#include "platform/Clock.h"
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
    // A case-sensitive match anywhere in the name: "My Live Host" takes the "Live" row, "LIVE"
    // takes none.
    if (std::strstr(hostName, q.hostSubstring) != nullptr) return &q;
  }
  return nullptr;
}

const char* const kCanDo[] = {"N58237",           "sendVstEvents",       "sendVstMidiEvent",
                              "receiveVstEvents", "receiveVstMidiEvent", "receiveVstTimeInfo"};
}  // namespace

N58237Vst::N58237Vst(audioMasterCallback audioMaster) : AudioEffectX(audioMaster, kNumPrograms, kNumParams) {}

N58237Vst::~N58237Vst() {
  TraceStepStart();
  Teardown();  // also after an Init that stopped half-way: it gives back what was taken
  m_mutex.Close();
  TraceStep("close.rest");
}

bool N58237Vst::Init() {
  m_bypass = false;
  m_shell.Router().SetBypass(false);
  m_shell.Router().SetPlugInMIDIOut(false);
  // Checked before the host is queried or the shell started, so a second instance leaves early.
  // The destructor still runs Teardown for it.
  if (!m_mutex.CreatedByThisInstance()) return false;
  CheckHost();
  TraceStep("main.host");
  if (hostTextOverrun()) {
    // The host wrote a text far past what the interface allows it: its memory cannot be trusted
    // to be ours, so the plug-in does not start under it.
    TracePrintf("N58237Vst: the host wrote past its text buffer; not started\n");
    Teardown();
    return false;
  }
  isSynth(true);
  setNumInputs(0);
  setNumOutputs(2);
  canMono(true);
  canProcessReplacing(true);
  programsAreChunks(true);
  setUniqueID(kUniqueID);
  N58237::ShellFactories factories;
  // The shell calls this to create the root. The dispatcher it passes in travels to the root
  // inside the environment.
  factories.createRoot = [](N58237::ISetupPlugIn* owner, IAsyncDispatch* dispatch) -> N58237::IRemoteSynth* {
    N58237::RemoteSynthEnvironment environment;
    environment.dispatcher = dispatch;
    return N58237::CreateRemoteSynth(owner, std::move(environment));
  };
  factories.createDispatch = [] { return CreateAsyncDispatch(); };
  if (!m_shell.Start(this, factories)) {
    Teardown();
    return false;
  }
  // Every message box of the pages and dialogs is captioned with the product's name.
  char product[kVstMaxProductStrLen + 1] = {};
  if (getProductString(product)) {
    // The array has one byte beyond the product limit, so a text that fills the limit is still
    // terminated here.
    product[kVstMaxProductStrLen] = 0;
    N58237::SetProductName(product);
  }
  // The editor, with its skin caches, is made when the host first asks for it (makeEditor).
  hasEditor(true);
  suspend();
  m_shell.PostConnect();
  // Set last: a request for the editor that arrives during the steps above gets null instead of an
  // editor on a half-started shell.
  m_initDone = true;
  TraceStep("main.rest");
  return true;
}

// Builds the editor in full or not at all. Its Init registers it through setEditor, so editor !=
// made shows that the base did not take it. On failure the base's pointer is cleared before the
// delete, so it can't be left dangling.
AEffEditor* N58237Vst::makeEditor() {
  if (!m_initDone) return nullptr;
  auto* made = new N97VstEditor(this, m_shell.Root());
  // The editor's context holds the skin caches while the editor lives; without them there is no
  // editor, and the host's editor calls answer 0.
  if (!made->Context().HasCaches() || !made->Init() || editor != made) {
    if (editor == made) editor = nullptr;
    delete made;
    TracePrintf("N58237Vst: the editor could not be made\n");
    return nullptr;
  }
  made->SetMainWindowHost(this);
  // The editor's open starts the MIDI thread through the shell and skips that without one, so the
  // shell is attached before the editor is returned.
  made->SetShell(&m_shell);
  m_shell.Router().SetDisplay(made);
  return made;
}

// The order matters: links stop first, the router loses its display before the editor closes, and
// Terminate takes the editor's sink off the root before the model is released. Exceptions are
// caught here because one leaving the destructor would end the process. A second run must be
// harmless, as a failed Init is followed by the destructor.
void N58237Vst::Teardown() {
  try {
    m_shell.StopLinks();
    TraceStep("close.links");
    m_shell.Router().SetDisplay(nullptr);
    if (auto* made = dynamic_cast<N97VstEditor*>(editor)) {
      made->close();
      made->Terminate();
    }
    TraceStep("close.editor");
    m_shell.ReleaseModel();
  } catch (...) {
    TracePrintf("Exception in Teardown\n");
  }
  m_initDone = false;
}

// Examines the host once; later calls return at once, so methods that need the result simply call
// this first.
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
    // The standalone host leaves here, so its base counts stay 0 and the RTAS test is not made.
    m_standaloneHost = true;
    m_hostExamined = true;
    return;
  }
  m_setChunkBaseCount = CheckHostSetChunkBaseCount(host, version);
  m_getChunkBaseCount = CheckHostGetChunkBaseCount(host, version);
  m_shell.State().SetBaseCounts(m_setChunkBaseCount, m_getChunkBaseCount);
  size_t n = std::strlen(host);
  // Only the end of the name counts: "Host RTAS" has n = 9 and is compared from position 5. The
  // length test keeps the pointer from falling before the array.
  if (n >= 4 && std::strcmp(host + n - 4, "RTAS") == 0) m_rtasHost = true;
  m_hostExamined = true;
}

int N58237Vst::CheckHostSetChunkBaseCount(const char* hostName, int32_t version) {
  TracePrintf("CheckHostSetChunkBaseCount HostName=\"%s\" Version=0x%08X\n", hostName ? hostName : "",
              unsigned(version));
  const HostChunkQuirk* q = FindQuirk(hostName);
  if (q == nullptr) return 0;
  // For "Cubase VST", version 0x2007 gives 1 and 0x2008 gives 2. The comparison is signed, so a
  // negative version counts as below even a threshold of 0: "Live" then gives 0 instead of 2.
  return version < q->versionThreshold ? q->setCountBelow : q->setCountAtOrAbove;
}

int N58237Vst::CheckHostGetChunkBaseCount(const char* hostName, int32_t version) {
  TracePrintf("CheckHostGetChunkBaseCount HostName=\"%s\" Version=0x%08X\n", hostName ? hostName : "",
              unsigned(version));
  const HostChunkQuirk* q = FindQuirk(hostName);
  if (q == nullptr) return 0;
  // By the table only "Cakewalk VST" gets a count other than 0 here: 1 from version 0 upwards.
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

// Asks the host to deliver MIDI events, which then arrive in processEvents.
void N58237Vst::resume() { wantEvents(1); }

bool N58237Vst::setBypass(bool onOff) {
  m_bypass = onOff;
  m_shell.Router().SetBypass(onOff);
  // The flag and the router have changed all the same; false is not a sign that the switch was
  // ignored.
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
  // Needed before the name is chosen. CheckHost asks for getEffectName and not for this method, so
  // the two don't recurse.
  CheckHost();
  VstCopyString(text, m_standaloneHost ? kStandaloneProduct : kEffectName, kVstMaxProductStrLen);
  return true;
}

std::string N58237Vst::GetProductString() {
  char text[kVstMaxProductStrLen + 1] = {};
  if (!getProductString(text)) return std::string();
  text[kVstMaxProductStrLen] = 0;
  return text;
}

int32_t N58237Vst::canDo(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  for (const char* c : kCanDo) {
    // The whole text must match, case included. In VST 2 the answer 0 means "don't know"; a firm
    // no would be -1.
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
  // Init sets the number of inputs to 0, so after it each index is refused here.
  return FillPinProperties(index, GetNumInputs(), properties);
}

bool N58237Vst::getOutputProperties(int32_t index, VstPinProperties* properties) {
  return FillPinProperties(index, GetNumOutputs(), properties);
}

// In VST 2 this older call adds to the output buffers, so leaving them untouched contributes
// silence. Only the block's start time is noted, in microseconds but with millisecond steps.
void N58237Vst::process(float** /*inputs*/, float** /*outputs*/, int32_t /*sampleFrames*/) {
  m_blockStartUs = PvlClockMs() * 1000;
}

int32_t N58237Vst::processEvents(VstEvents* events) {
  // Events wait in the router until the next processReplacing sends them on.
  m_shell.Router().QueueHostEvents(events);
  return 1;
}

void N58237Vst::processReplacing(float** /*inputs*/, float** outputs, int32_t sampleFrames) {
  m_blockStartUs = PvlClockMs() * 1000;
  N58237::CHostMidiRouter& router = m_shell.Router();
  router.FromMaster(router.HostToSynth(), -1, m_blockStartUs, m_sampleRate, sampleFrames);
  // The instrument makes the sound; the plug-in's two outputs stay silent.
  if (outputs != nullptr && sampleFrames > 0) {
    // A negative frame count would turn into a huge size in memset, hence the test above; channels
    // without a buffer are skipped.
    for (int32_t ch = 0; ch < GetNumOutputs(); ++ch) {
      if (outputs[ch]) std::memset(outputs[ch], 0, sizeof(float) * size_t(sampleFrames));
    }
  }
  SendMidiToHost();
}

void N58237Vst::SendMidiToHost() {
  if (m_shell.Router().SynthToHost().Count() < 1) return;
  if (m_shell.Router().DrainToHost(m_hostRecords) < 1) return;
  const size_t n = m_hostRecords.size();
  // VstEvents ends in a two-pointer array that hosts read numEvents entries of.
  std::vector<char> block(sizeof(VstEvents) + n * sizeof(VstEvent*));
  // VstEvents already has two pointers, so the block has room for n + 2: with 3 messages, 5 slots,
  // of which 3 are filled.
  auto* events = reinterpret_cast<VstEvents*>(block.data());
  events->numEvents = int32_t(n);
  // The entries point into m_hostRecords, which must not be resized until the host call below has
  // returned. The cast works because a VstMidiEvent begins with the same fields as a VstEvent.
  for (size_t i = 0; i < n; ++i) events->events[i] = reinterpret_cast<VstEvent*>(&m_hostRecords[i]);
  sendVstEventsToHost(events);
}

void N58237Vst::SetParameterAutomated(int index, float value) {
  // Indices 0 to 15 reach the host; others are dropped without notice, as in BeginEdit and
  // EndEdit.
  if (index < 0 || index >= kNumParams) return;
  setParameterAutomated(index, value);
}

void N58237Vst::BeginEdit(int index) {
  if (index >= 0 && index < kNumParams) beginEdit(index);
}

void N58237Vst::EndEdit(int index) {
  if (index >= 0 && index < kNumParams) endEdit(index);
}

void N58237Vst::setParameter(int32_t index, float value) { m_shell.State().SetParameter(m_shell.Root(), index, value); }

float N58237Vst::getParameter(int32_t index) { return m_shell.State().GetParameter(m_shell.Root(), index); }

void N58237Vst::getParameterName(int32_t index, char* text) {
  m_shell.State().GetParameterText(m_shell.Root(), index, N58237::CHostState::Text::kName, text);
}

void N58237Vst::getParameterLabel(int32_t index, char* text) {
  m_shell.State().GetParameterText(m_shell.Root(), index, N58237::CHostState::Text::kLabel, text);
}

void N58237Vst::getParameterDisplay(int32_t index, char* text) {
  m_shell.State().GetParameterText(m_shell.Root(), index, N58237::CHostState::Text::kDisplay, text);
}

int32_t N58237Vst::getProgram() { return m_shell.State().GetProgram(m_shell.Root()); }

void N58237Vst::setProgram(int32_t program) {
  // The base takes over the new number only when the state accepts it, so a refused program leaves
  // the base as it was.
  if (m_shell.State().SetProgram(m_shell.Root(), program)) AudioEffectX::setProgram(program);
}

void N58237Vst::getProgramName(char* name) { m_shell.State().GetProgramName(m_shell.Root(), -1, name); }

bool N58237Vst::getProgramNameIndexed(int32_t /*category*/, int32_t index, char* text) {
  // getProgramName passes -1 to the same state method in place of an index, so a negative index
  // from the host must not get through.
  if (index < 0) return false;
  return m_shell.State().GetProgramName(m_shell.Root(), index, text);
}

int32_t N58237Vst::getChunk(void** data, bool isPreset) {
  return m_shell.State().GetChunk(m_shell.Root(), data, isPreset);
}

int32_t N58237Vst::setChunk(void* data, int32_t byteSize, bool isPreset) {
  // Makes sure the base counts and m_rtasHost are settled before the state sees the chunk, even if
  // nothing has examined the host yet.
  CheckHost();
  return m_shell.State().SetChunk(m_shell.Root(), data, byteSize, isPreset, m_rtasHost);
}
