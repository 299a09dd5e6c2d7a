/*
 * Fixes the memory layout and the numbers through which a host and the plug-in talk across a C
 * boundary. The host calls the function pointers in AEffect, with opcode requests going to
 * dispatcher, and the plug-in calls back through an audioMasterCallback of the same shape. What
 * index, value, ptr and opt mean depends on the opcode. Nothing runs here; the static_asserts at
 * the end stop the build when a checked field moves.
 */
#pragma once
// The binary interface between a VST 2 host and a plug-in, written from what the plug-in must
// offer a host: the effect record the host reads, the callback types, the opcodes both sides use
// and the small records passed through them. Plain C layout; pointer-sized fields are intptr_t.
#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
// 32-bit Windows has several calling conventions, and a mismatch between caller and callee
// corrupts the stack. Naming one keeps these types independent of the compiler's default setting.
#define VST_CALL __cdecl
#else
#define VST_CALL
#endif

// Declared ahead because the function types take an AEffect pointer and the record itself holds
// members of those types.
struct AEffect;

using audioMasterCallback = intptr_t(VST_CALL*)(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                                void* ptr, float opt);
using AEffectDispatcherProc = intptr_t(VST_CALL*)(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                                  void* ptr, float opt);
using AEffectProcessProc = void(VST_CALL*)(AEffect* effect, float** inputs, float** outputs, int32_t sampleFrames);
using AEffectProcessDoubleProc = void(VST_CALL*)(AEffect* effect, double** inputs, double** outputs,
                                                 int32_t sampleFrames);
using AEffectSetParameterProc = void(VST_CALL*)(AEffect* effect, int32_t index, float parameter);
using AEffectGetParameterProc = float(VST_CALL*)(AEffect* effect, int32_t index);

// From the high byte down: 0x56 'V', 0x73 's', 0x74 't', 0x50 'P'.
constexpr int32_t kEffectMagic = 0x56737450;  // 'VstP'

// The effect record a host reads; its layout is fixed by the hosts that load the plug-in.
struct AEffect {
  // Holds kEffectMagic, by which a host recognises the record.
  int32_t magic;
  AEffectDispatcherProc dispatcher;
  AEffectProcessProc process;
  // Parameter values cross this interface as floats from 0 to 1; the plug-in maps them to its own
  // ranges.
  AEffectSetParameterProc setParameter;
  AEffectGetParameterProc getParameter;
  int32_t numPrograms;
  int32_t numParams;
  int32_t numInputs;
  int32_t numOutputs;
  // A combination of VstAEffectFlags bits.
  int32_t flags;
  // Both reserved fields belong to the host; the plug-in leaves them 0.
  intptr_t resvd1;
  intptr_t resvd2;
  // The plug-in's latency in samples, which the host uses to keep tracks aligned.
  int32_t initialDelay;
  int32_t realQualities;
  int32_t offQualities;
  float ioRatio;
  // For the plug-in's own use: the callbacks are plain functions and can find their C++ object
  // through it.
  void* object;
  void* user;
  // Hosts identify the plug-in by this number in saved projects, so changing it makes them look
  // for a different plug-in.
  int32_t uniqueID;
  int32_t version;
  // Overwrites the output buffers, whereas process adds to what they already hold.
  AEffectProcessProc processReplacing;
  AEffectProcessDoubleProc processDoubleReplacing;
  char future[56];
};

enum VstAEffectFlags : int32_t {
  effFlagsHasEditor = 1 << 0,
  effFlagsCanMono = 1 << 3,
  effFlagsCanReplacing = 1 << 4,
  effFlagsProgramChunks = 1 << 5,
  effFlagsIsSynth = 1 << 8,
  effFlagsNoSoundInStop = 1 << 9,
  effFlagsCanDoubleReplacing = 1 << 12,
};

// Host-to-plug-in opcodes.
enum VstEffectOpcodes : int32_t {
  // The numbers are part of the interface and have gaps, such as 9 here, so each entry needs its
  // explicit value; counting on from the previous one would send the wrong request.
  effOpen = 0,
  effClose = 1,
  effSetProgram = 2,
  effGetProgram = 3,
  effSetProgramName = 4,
  effGetProgramName = 5,
  effGetParamLabel = 6,
  effGetParamDisplay = 7,
  effGetParamName = 8,
  effSetSampleRate = 10,
  effSetBlockSize = 11,
  effMainsChanged = 12,
  // ptr is an ERect**: the plug-in stores the address of its own rectangle there, so that
  // rectangle must outlive the call.
  effEditGetRect = 13,
  effEditOpen = 14,
  effEditClose = 15,
  effEditIdle = 19,
  effIdentify = 22,
  // The plug-in stores the address of its data through ptr and returns the byte count. The memory
  // stays the plug-in's and must remain valid after the call.
  effGetChunk = 23,
  effSetChunk = 24,
  effProcessEvents = 25,
  effCanBeAutomated = 26,
  effString2Parameter = 27,
  effGetProgramNameIndexed = 29,
  effGetInputProperties = 33,
  effGetOutputProperties = 34,
  effGetPlugCategory = 35,
  effSetBypass = 44,
  effGetEffectName = 45,
  effGetVendorString = 47,
  effGetProductString = 48,
  effGetVendorVersion = 49,
  effVendorSpecific = 50,
  // ptr names a feature as text; the answer is 1 for yes, -1 for no and 0 for not known.
  effCanDo = 51,
  effGetTailSize = 52,
  effGetVstVersion = 58,
  effSetEditKnobMode = 61,
};

// Plug-in-to-host opcodes.
enum VstHostOpcodes : int32_t {
  // Tells the host that the plug-in changed parameter index to the value in opt. BeginEdit and
  // EndEdit enclose such a series, so the host can record it as one gesture.
  audioMasterAutomate = 0,
  audioMasterVersion = 1,
  audioMasterCurrentId = 2,
  audioMasterIdle = 3,
  audioMasterWantMidi = 6,
  audioMasterGetTime = 7,
  audioMasterProcessEvents = 8,
  audioMasterIOChanged = 13,
  audioMasterSizeWindow = 15,
  audioMasterGetSampleRate = 16,
  audioMasterGetBlockSize = 17,
  audioMasterGetVendorString = 32,
  audioMasterGetProductString = 33,
  audioMasterGetVendorVersion = 34,
  audioMasterCanDo = 37,
  audioMasterUpdateDisplay = 42,
  audioMasterBeginEdit = 43,
  audioMasterEndEdit = 44,
};

enum VstPlugCategory : int32_t {
  kPlugCategUnknown = 0,
  kPlugCategEffect = 1,
  kPlugCategSynth = 2,
};

enum VstPinPropertiesFlags : int32_t {
  kVstPinIsActive = 1 << 0,
  kVstPinIsStereo = 1 << 1,
};

struct VstPinProperties {
  char label[64];
  int32_t flags;
  int32_t arrangementType;
  char shortLabel[8];
  char future[48];
};

// Editor rectangle, in the host's 16-bit coordinates.
struct ERect {
  // Top comes before left, unlike in a Win32 RECT, so the two cannot be copied over each other.
  // The width is right - left and the height bottom - top.
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};

// Events passed between host and plug-in.
enum VstEventTypes : int32_t { kVstMidiType = 1, kVstSysExType = 6 };

// The general form of an event. Its type tells which record it really is, so a reader checks type
// before casting to VstMidiEvent; the first four fields are the same in both.
struct VstEvent {
  int32_t type;
  int32_t byteSize;
  // The event's position in samples from the start of the current audio block.
  int32_t deltaFrames;
  int32_t flags;
  char data[16];
};

struct VstMidiEvent {
  int32_t type;
  int32_t byteSize;
  int32_t deltaFrames;
  int32_t flags;
  int32_t noteLength;
  int32_t noteOffset;
  // The MIDI message bytes, status first; a message shorter than the array leaves the rest unused.
  char midiData[4];
  char detune;
  char noteOffVelocity;
  char reserved1;
  char reserved2;
};

enum VstMidiEventFlags : int32_t { kVstMidiEventIsRealtime = 1 << 0 };

struct VstEvents {
  int32_t numEvents;
  intptr_t reserved;
  // The declared size covers two pointers only, so a longer list needs a larger allocation: five
  // events take 16 + 5 * 8 = 56 bytes in a 64-bit build.
  VstEvent* events[2];  // numEvents entries in practice
};

// String lengths the hosts give the plug-in for its answers (terminator included).
constexpr int kVstMaxProgNameLen = 24;
// Room for 7 characters and the terminator.
constexpr int kVstMaxParamStrLen = 8;
constexpr int kVstMaxEffectNameLen = 32;
constexpr int kVstMaxVendorStrLen = 64;
constexpr int kVstMaxProductStrLen = 64;

// The layouts hosts rely on, as they read them from a 32-bit and from a 64-bit plug-in. Every
// field keeps its natural alignment, so pointer-sized fields move with the pointer size.
namespace vst_abi_layout {
constexpr bool k64 = sizeof(void*) == 8;
// k64 treats every size but 8 as 32-bit, so other pointer sizes are refused here.
static_assert(sizeof(void*) == 4 || sizeof(void*) == 8);
static_assert(sizeof(intptr_t) == sizeof(void*));
static_assert(offsetof(AEffect, magic) == 0);
// magic ends at 4, but an 8-byte pointer must start at a multiple of 8, which leaves 4 bytes of
// padding in a 64-bit build.
static_assert(offsetof(AEffect, dispatcher) == (k64 ? 8 : 4));
static_assert(offsetof(AEffect, process) == (k64 ? 16 : 8));
static_assert(offsetof(AEffect, setParameter) == (k64 ? 24 : 12));
static_assert(offsetof(AEffect, getParameter) == (k64 ? 32 : 16));
static_assert(offsetof(AEffect, numPrograms) == (k64 ? 40 : 20));
static_assert(offsetof(AEffect, numParams) == (k64 ? 44 : 24));
static_assert(offsetof(AEffect, numInputs) == (k64 ? 48 : 28));
static_assert(offsetof(AEffect, numOutputs) == (k64 ? 52 : 32));
static_assert(offsetof(AEffect, flags) == (k64 ? 56 : 36));
// The same step again: flags ends at 60 and the next pointer-sized field moves up to 64. In a
// 32-bit build it follows directly at 40.
static_assert(offsetof(AEffect, resvd1) == (k64 ? 64 : 40));
static_assert(offsetof(AEffect, resvd2) == (k64 ? 72 : 44));
static_assert(offsetof(AEffect, initialDelay) == (k64 ? 80 : 48));
static_assert(offsetof(AEffect, realQualities) == (k64 ? 84 : 52));
static_assert(offsetof(AEffect, offQualities) == (k64 ? 88 : 56));
static_assert(offsetof(AEffect, ioRatio) == (k64 ? 92 : 60));
static_assert(offsetof(AEffect, object) == (k64 ? 96 : 64));
static_assert(offsetof(AEffect, user) == (k64 ? 104 : 68));
static_assert(offsetof(AEffect, uniqueID) == (k64 ? 112 : 72));
static_assert(offsetof(AEffect, version) == (k64 ? 116 : 76));
static_assert(offsetof(AEffect, processReplacing) == (k64 ? 120 : 80));
static_assert(offsetof(AEffect, processDoubleReplacing) == (k64 ? 128 : 84));
static_assert(offsetof(AEffect, future) == (k64 ? 136 : 88));
// The spare bytes count towards the size: 136 + 56 = 192 and 88 + 56 = 144. A field taken from
// future must shrink it by the same amount.
static_assert(sizeof(AEffect) == (k64 ? 192 : 144));

static_assert(sizeof(ERect) == 8 && offsetof(ERect, left) == 2 && offsetof(ERect, right) == 6);
static_assert(sizeof(VstPinProperties) == 128);
static_assert(offsetof(VstPinProperties, flags) == 64 && offsetof(VstPinProperties, shortLabel) == 72);

static_assert(sizeof(VstEvent) == 32 && offsetof(VstEvent, data) == 16);
// Six 4-byte fields, 4 MIDI bytes and 4 single bytes make 32, the size of VstEvent. Neither record
// holds a pointer, so the sizes are the same in both builds.
static_assert(sizeof(VstMidiEvent) == 32);
static_assert(offsetof(VstMidiEvent, deltaFrames) == 8 && offsetof(VstMidiEvent, midiData) == 24);
static_assert(offsetof(VstMidiEvent, detune) == 28 && offsetof(VstMidiEvent, noteOffVelocity) == 29);
static_assert(offsetof(VstEvents, reserved) == (k64 ? 8 : 4));
static_assert(offsetof(VstEvents, events) == (k64 ? 16 : 8));
// 64-bit: 4 bytes, 4 of padding, 8 and two 8-byte pointers make 32. 32-bit: 4 + 4 + 2 * 4 = 16.
static_assert(sizeof(VstEvents) == (k64 ? 32 : 16));
}  // namespace vst_abi_layout
