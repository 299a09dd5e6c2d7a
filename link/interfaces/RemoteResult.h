#pragma once
// The result word of every link operation. 0 is success; words with bit 31 set are failures and
// callers test the sign. Words with bits 31 and 30 both set carry the instrument's RESULT REPORT
// code. Any thread.
#include <cstdint>

namespace N58237 {

using RemoteResult = int32_t;

constexpr RemoteResult RSR_OK = 0;
constexpr RemoteResult RSR_FAILED = static_cast<RemoteResult>(0x80000001u);
constexpr RemoteResult RSR_CANCELLED = static_cast<RemoteResult>(0x80000002u);
constexpr RemoteResult RSR_BUSY = static_cast<RemoteResult>(0x80000003u);
constexpr RemoteResult RSR_TIMEOUT = static_cast<RemoteResult>(0x80000004u);
constexpr RemoteResult RSR_QUEUEFULL = static_cast<RemoteResult>(0x80000005u);
constexpr RemoteResult RSR_REPORT_BASE = static_cast<RemoteResult>(0xC0000000u);
// The RESULT REPORT words the link acts on: code 1 "Received Data Length is wrong" (how the
// instrument answers the one-byte song control that deletes a song) and code 3 "Dest
// Bank/Prog/Param is not exist" (a song that does not exist).
constexpr RemoteResult RSR_REPORT_WRONG_LENGTH = static_cast<RemoteResult>(0xC0000001u);
constexpr RemoteResult RSR_REPORT_NOT_EXIST = static_cast<RemoteResult>(0xC0000003u);
// Not a failure: an argument the operation does not act on (a negative song, a kit-bank selector
// above 1), so nothing was sent.
constexpr RemoteResult RSR_NOTHING_SENT = 1;

constexpr bool RemoteFailed(RemoteResult r) { return r < 0; }
// True for a word made from a RESULT REPORT of the instrument (bits 31 and 30 set).
constexpr bool IsReportResult(RemoteResult r) { return (static_cast<uint32_t>(r) & 0xC0000000u) == 0xC0000000u; }

// The result word for a RESULT REPORT code: 0 for "Result OK", 0xC0000001..5 for codes 1..5,
// 0xC0000040 for code 0x28 and 0xC00000FF for every other code.
RemoteResult ResultFromReportCode(uint8_t code);
// The trace line of a RESULT REPORT code (a printf format taking the code as %u).
const char* ReportTraceFormat(uint8_t code);

}  // namespace N58237
