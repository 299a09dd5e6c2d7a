#include "link/interfaces/RemoteResult.h"

namespace N58237 {

RemoteResult ResultFromReportCode(uint8_t code) {
  if (code == 0x00) return RSR_OK;
  if (code >= 0x01 && code <= 0x05) return static_cast<RemoteResult>(0xC0000000u | code);
  if (code == 0x28) return static_cast<RemoteResult>(0xC0000040u);
  return static_cast<RemoteResult>(0xC00000FFu);
}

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
