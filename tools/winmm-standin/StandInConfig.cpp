/*
 * Turns ini text into a Config that starts from the defaults, so a setting the text leaves out
 * keeps its default. ParseConfig walks the text line by line, remembers the current section and
 * matches each setting as "section.key" in one chain of tests. The small helpers above it trim,
 * lower the case and convert values, and report a bad value by returning false. A refused line
 * adds a numbered message to errors and changes nothing in the Config.
 */
#include "tools/winmm-standin/StandInConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace winmm_standin {

namespace {
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  // Past this test at least one other character exists, so the search from the end must succeed.
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for a negative char, which a
  // non-ASCII byte in a port name or path could give.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

bool ParseBool(const std::string& v, bool* out) {
  std::string l = Lower(v);
  if (l == "on" || l == "yes" || l == "true" || l == "1") {
    *out = true;
    return true;
  }
  if (l == "off" || l == "no" || l == "false" || l == "0") {
    *out = false;
    return true;
  }
  return false;
}

bool ParseInt(const std::string& v, long lo, long hi, long* out) {
  // strtol would read empty text as 0 and leave end on the terminator, so it would pass as a
  // number.
  if (v.empty()) return false;
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  // Trailing text is refused: "12ms" stops at 'm'. A number too large for long comes back as
  // LONG_MAX, which lies above the upper limits used below, even where long has 32 bits.
  if (*end != 0 || n < lo || n > hi) return false;
  *out = n;
  return true;
}
}  // namespace

Config ParseConfig(const std::string& text, std::vector<std::string>* errors) {
  Config config;
  bool pairsGiven = false;
  std::string section;
  std::istringstream lines(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    if (errors) errors->push_back("line " + std::to_string(lineNo) + ": " + why);
  };
  while (std::getline(lines, raw)) {
    // Counted before blank lines are skipped, so messages match the line numbers of the text.
    ++lineNo;
    std::string line = raw;
    // The cut comes before any other parsing, so no name or path can contain a semicolon.
    size_t comment = line.find(';');
    if (comment != std::string::npos) line.resize(comment);
    line = Trim(line);
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line.back() != ']') {
        fail("unclosed section name");
        continue;
      }
      section = Lower(Trim(line.substr(1, line.size() - 2)));
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      fail("expected key = value");
      continue;
    }
    const std::string key = Lower(Trim(line.substr(0, eq)));
    const std::string value = Trim(line.substr(eq + 1));
    const std::string where = section + "." + key;
    long n = 0;
    bool b = false;
    if (where == "ports.pair") {
      // The last comma splits name from kind, so a name may hold commas if a kind follows: "A, B,
      // silent" gives "A, B". With no comma the kind is teska.
      size_t comma = value.rfind(',');
      std::string name = Trim(comma == std::string::npos ? value : value.substr(0, comma));
      std::string kind = comma == std::string::npos ? "teska" : Lower(Trim(value.substr(comma + 1)));
      // A device name is at most 31 characters in the capabilities records.
      if (name.empty() || name.size() > 31 || (kind != "teska" && kind != "silent" && kind != "loopback")) {
        fail("pair = NAME (1..31 characters), teska|silent|loopback");
        continue;
      }
      // Only an accepted pair drops the default list; if every pair line is refused, the default
      // port stays.
      if (!pairsGiven) config.pairs.clear();
      pairsGiven = true;
      config.pairs.push_back({name, kind == "teska"    ? PortPair::FarEnd::Teska
                                    : kind == "silent" ? PortPair::FarEnd::Silent
                                                       : PortPair::FarEnd::Loopback});
    } else if (where == "wire.pacing" && ParseBool(value, &b)) {
      config.pacing = b;
    } else if (where == "wire.buffer_wait_ms" && ParseInt(value, 0, 600000, &n)) {
      config.bufferWaitMs = uint32_t(n);
    } else if (where == "teska.channel" && ParseInt(value, 1, 16, &n)) {
      config.channel = int(n);
    } else if (where == "teska.silent" && ParseBool(value, &b)) {
      config.silent = b;
    } else if (where == "teska.reply_delay_ms" && ParseInt(value, 0, 600000, &n)) {
      config.replyDelayMs = uint32_t(n);
    } else if (where == "teska.truncate_dumps" && ParseBool(value, &b)) {
      config.truncateDumps = b;
    } else if (where == "teska.wrong_channel" && ParseBool(value, &b)) {
      config.wrongChannel = b;
    } else if (where == "teska.protect" && ParseBool(value, &b)) {
      config.protect = b;
    } else if (where == "teska.error_result") {
      // Tested before the number, as -1 stands for off and lies outside 0..127.
      if (Lower(value) == "off") {
        config.errorResult = -1;
      } else if (ParseInt(value, 0, 127, &n)) {
        config.errorResult = int(n);
      } else {
        fail("error_result = off or 0..127");
      }
    } else if (where == "teska.silent_after" && ParseInt(value, 0, 2000000000, &n)) {
      config.silentAfterBytes = uint64_t(n);
    } else if (where == "teska.silent_for_ms" && ParseInt(value, 0, 600000, &n)) {
      config.silentForMs = uint32_t(n);
    } else if (where == "teska.filler" && ParseBool(value, &b)) {
      config.filler = b;
    } else if (where == "teska.memory" && !value.empty()) {
      config.memoryFile = value;
    } else if (where == "log.file") {
      config.logFile = value;
    } else if (where == "log.short" && ParseBool(value, &b)) {
      config.logShort = b;
    } else {
      // A known key whose value fails to parse also ends up here, because the parsing is part of
      // each condition.
      fail("unknown key or bad value: " + where + " = " + value);
    }
  }
  return config;
}

}  // namespace winmm_standin
