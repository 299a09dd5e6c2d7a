/*
 * Answers the VST 2 opcodes and wraps the plug-in's own questions to the host. Opcodes not listed
 * here fall through to the base dispatcher, which keeps the handling of open, close, programs and
 * the editor's window in one place. The host queries all go through callHost, so they give 0 or
 * false once the host has closed the plug-in. Texts from the host take a longer way, through a
 * guarded buffer, and an overrun there leaves a mark on the object.
 */
#include "plugin/vst/AudioEffectX.h"

#include <algorithm>
#include <cstring>
#include <memory>

void VstCopyString(char* dest, const char* source, int maxLength) {
  if (dest == nullptr || maxLength <= 0) return;
  // At most maxLength - 1 characters are read, so a long source needs no terminator: with 64, up
  // to 63 are copied and the zero lands at dest[63] at the latest. A null source gives an empty
  // text.
  size_t n = source ? strnlen(source, size_t(maxLength - 1)) : 0;
  if (n) std::memcpy(dest, source, n);
  dest[n] = '\0';
}

AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
    : AudioEffect(audioMaster, numPrograms, numParams) {}

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  switch (opcode) {
    case effSetEditKnobMode:
      // The pointer is used as it stands: a knob mode sent before the editor is made answers 0 and
      // does not make one.
      return editor != nullptr && editor->setKnobMode(int32_t(value)) ? 1 : 0;
    case effProcessEvents:
      return ptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
    case effCanBeAutomated:
      return canParameterBeAutomated(index) ? 1 : 0;
    case effString2Parameter:
      return ptr && string2parameter(index, static_cast<char*>(ptr)) ? 1 : 0;
    case effGetProgramNameIndexed:
      // The category travels in value and the program in index.
      return ptr && getProgramNameIndexed(int32_t(value), index, static_cast<char*>(ptr)) ? 1 : 0;
    case effGetInputProperties:
      return ptr && getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetOutputProperties:
      return ptr && getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetPlugCategory:
      return getPlugCategory();
    case effSetBypass:
      return setBypass(value != 0) ? 1 : 0;
    case effGetEffectName:
      return ptr && getEffectName(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetVendorString:
      return ptr && getVendorString(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetProductString:
      return ptr && getProductString(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetVendorVersion:
      return getVendorVersion();
    case effVendorSpecific:
      return vendorSpecific(index, value, ptr, opt);
    case effCanDo:
      return canDo(static_cast<const char*>(ptr));
    case effGetTailSize:
      return getGetTailSize();
    case effGetVstVersion:
      return getVstVersion();
    default:
      return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
  }
}

namespace {
// Not zero, so that a terminator or zero padding written into the band shows as well.
constexpr char kHostTextGuardByte = '\xA5';
}

bool AudioEffectX::getHostText(int32_t opcode, char* text, int maxLength) {
  // Hosts write their texts without being told a size, and some write far more than the 64 bytes
  // the interface allows: the host writes into a zeroed heap buffer with room to spare (an
  // overrun there cannot reach a return address), and the text is cut to the caller's length.
  // Past the room lies the guard band: a host that writes even there is noticed, not believed.
  auto buffer = std::make_unique<char[]>(kHostTextBufferLen + kHostTextGuardLen);
  // The room is bytes 0 to 4095 and the band 4096 to 32767, in one allocation.
  char* guard = buffer.get() + kHostTextBufferLen;
  std::memset(guard, kHostTextGuardByte, kHostTextGuardLen);
  bool ok = callHost(opcode, 0, 0, buffer.get()) != 0;
  // The whole band is searched, since a host may leave its first bytes alone and write further on.
  if (std::any_of(guard, guard + kHostTextGuardLen, [](char c) { return c != kHostTextGuardByte; })) {
    // Never cleared again: a later text that fits does not undo it.
    m_hostTextOverrun = true;
    VstCopyString(text, "", maxLength);
    return false;
  }
  // A host may fill all 4096 bytes without a zero and leave the band untouched; this ends the text
  // inside the room.
  buffer[kHostTextBufferLen - 1] = '\0';
  // Copied even when the host answered 0, so text can hold something although the result is false.
  VstCopyString(text, buffer.get(), maxLength);
  return ok;
}

bool AudioEffectX::getHostProductString(char* text) {
  return getHostText(audioMasterGetProductString, text, kVstMaxProductStrLen);
}

bool AudioEffectX::getHostVendorString(char* text) {
  return getHostText(audioMasterGetVendorString, text, kVstMaxVendorStrLen);
}

int32_t AudioEffectX::getHostVendorVersion() { return int32_t(callHost(audioMasterGetVendorVersion)); }

void AudioEffectX::wantEvents(int32_t filter) { callHost(audioMasterWantMidi, 0, filter); }

bool AudioEffectX::sendVstEventsToHost(VstEvents* events) {
  // Only the answer 1 counts as success here, while the calls below accept any nonzero answer.
  return callHost(audioMasterProcessEvents, 0, 0, events) == 1;
}

bool AudioEffectX::beginEdit(int32_t index) { return callHost(audioMasterBeginEdit, index) != 0; }

bool AudioEffectX::endEdit(int32_t index) { return callHost(audioMasterEndEdit, index) != 0; }

bool AudioEffectX::updateDisplay() { return callHost(audioMasterUpdateDisplay) != 0; }

bool AudioEffectX::ioChanged() { return callHost(audioMasterIOChanged) != 0; }
