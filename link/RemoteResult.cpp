/*
 * Turns the code byte of an instrument's RESULT REPORT into the engine's result value and,
 * separately, into a trace text; both are stateless lookups that accept every byte value.
 */
#include "link/interfaces/RemoteResult.h"

namespace N58237 {

RemoteResult ResultFromReportCode(uint8_t code) {
  constexpr uint8_t kResultOK = 0x00;
  constexpr uint8_t kLastNumberedCode = 0x05;  // codes 1..5 keep their number
  constexpr uint8_t kAnotherTypeError = 0x28;
  const auto report = [](uint32_t low) {
    return static_cast<RemoteResult>(static_cast<uint32_t>(RSR_REPORT_BASE) | low);
  };
  if (code == kResultOK) return RSR_OK;
  if (code >= 0x01 && code <= kLastNumberedCode) return report(code);
  // Not kept as is: code 0x28 becomes RSR_REPORT_BASE | 0x40.
  if (code == kAnotherTypeError) return report(0x40);
  // Codes such as 0x06 or 0x7F all collapse into 0xFF here, so the original number survives only
  // in the trace.
  return report(0xFF);
}

// Each format takes exactly one unsigned argument, the code itself; 0x28 prints as 40.
const char* ReportTraceFormat(uint8_t code) {
  switch (code) {
    case 0x00:
      return "Rcv: RESULT REPORT - Result OK (code %u)\n";
    case 0x01:
      return "Rcv: RESULT REPORT - Received Data Length is wrong (code %u)\n";
    case 0x02:
      return "Rcv: RESULT REPORT - Dest Memory is protected (code %u)\n";
    case 0x03:
      return "Rcv: RESULT REPORT - Dest Bank/Prog/Param is not exist (code %u)\n";
    case 0x04:
      return "Rcv: RESULT REPORT - The mode is wrong (code %u)\n";
    case 0x05:
      return "Rcv: RESULT REPORT - Memory over flow (code %u)\n";
    case 0x28:
      return "Rcv: RESULT REPORT - Another type error (code %u)\n";
    default:
      return "Rcv: RESULT REPORT - Undefined type error (code %u)\n";
  }
}

}  // namespace N58237
