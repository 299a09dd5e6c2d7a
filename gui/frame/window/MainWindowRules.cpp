/*
 * Turns the model's mode, tempo and bank names into what the main window shows, and turns typed
 * text and button presses back. Each function works from its arguments alone and keeps no state,
 * so no call order is needed, except that the two expansion scans add marks to an array the caller
 * owns, which ExpansionLine then prints. Tempo travels as hundredths: ParseTypedTempo reads it,
 * ClampTempo limits it and FormatTempo writes it.
 */
#include "gui/frame/window/MainWindowRules.h"

#include <cstdio>

#include "model/ExBankRegistry.h"

namespace N58237::mainwin {

ModeChoice ChooseModeButton(int mode, int combiShownTab, int progShownTab) {
  switch (mode) {
    case 0:
      return {0, 0};
    case 1:
      // Only tab 0 is moved on to tab 1; with tab 3 shown the result is kKeepTab, so the page in
      // use stays.
      return {0, combiShownTab == 0 ? 1 : kKeepTab};
    case 2:
      return {2, 0};
    case 3:
      return {2, progShownTab == 0 ? 1 : kKeepTab};
    case 4:
      return {1, 0};
    case 6:
      return {3, kKeepTab};
    default:
      return {0, kKeepTab};
  }
}

int ModeButtonOfMode(int mode) {
  switch (mode) {
    case 0:
    case 1:
      return 0;
    case 2:
    case 3:
      return 2;
    case 4:
      return 1;
    case 6:
      return 3;
    default:
      return -1;
  }
}

int ModeOfButton(int button) {
  // Indexed by button, so the order must match ModeChoice::button; button 1 gives mode 4.
  static const int kModes[4] = {0, 4, 2, 6};
  return button >= 0 && button < 4 ? kModes[button] : 0;
}

int ButtonOfModeGroup(int group) { return group == 2 ? 2 : group == 4 ? 1 : 0; }

int ClampTempo(int hundredths) {
  return hundredths < kTempoMin ? kTempoMin : hundredths > kTempoMax ? kTempoMax : hundredths;
}

std::string FormatTempo(int hundredths, bool externalClock) {
  if (externalClock) return "EXT";
  // This also catches negative values, so the remainder below cannot be negative.
  if (hundredths < kTempoMin) return "---.--";
  char text[32];
  std::snprintf(text, sizeof text, "%03d.%02d", hundredths / 100, hundredths % 100);
  return text;
}

bool ParseTypedTempo(const char* text, int* hundredths) {
  if (text == nullptr || hundredths == nullptr) return false;
  const char* p = text;
  while (*p == ' ') ++p;
  bool anyDigit = false;
  long whole = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    anyDigit = true;
    // Digits stop counting once whole reaches 100000, so it is at most 999999 and the product with
    // 100 still fits an int.
    if (whole < 100000) whole = whole * 10 + (*p - '0');
  }
  int fraction = 0;
  if (*p == '.') {
    ++p;
    int scale = 10;
    for (; *p >= '0' && *p <= '9'; ++p) {
      anyDigit = true;
      // The scale runs 10, 1, 0, so "120.567" adds 50 and 6, drops the 7 and gives 12056.
      if (scale > 0) fraction += (*p - '0') * scale;
      scale /= 10;
    }
  }
  if (!anyDigit) return false;
  *hundredths = static_cast<int>(whole * 100 + fraction);
  return true;
}

int LedHalfPeriodMs(int bpm) {
  if (bpm < 1) bpm = 1;
  // At 120 a beat lasts 500 ms and the result is 250.
  return (60000 / bpm) / 2;
}

int NonLinearKnobFrame(int value, int minimum, int maximum, int pivot, int frames, bool stepped) {
  int frame = 0;
  if (stepped) {
    const int half = frames / 2;
    if (value < pivot) {
      // The extra 1 keeps values below the pivot out of the upper half: with minimum 4000, pivot
      // 12000 and 128 frames, 11999 gives 7999 * 64 / 8001 = 63, and the pivot itself gives 64.
      const int span = pivot - minimum + 1;
      frame = span > 0 ? (value - minimum) * half / span : 0;
    } else {
      const int span = maximum - pivot + 1;
      frame = span > 0 ? (value - pivot) * half / span + half : half;
    }
  } else if (maximum != 0 && frames > 1) {
    // The small subtraction keeps the maximum on the last frame: with 101 frames it gives 100.99,
    // cut to 100. The minimum and the pivot play no part here.
    frame = static_cast<int>(static_cast<double>(value) / maximum * frames - 1.0 / (frames - 1));
  }
  if (frame < 0) frame = 0;
  if (frames > 0 && frame > frames - 1) frame = frames - 1;
  return frame;
}

std::string CutFileVersion(const std::string& raw) {
  std::string text = raw;
  int dots = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Commas are changed before the dot test, so both separators count towards the three.
    if (text[i] == ',') text[i] = '.';
    if (text[i] == '.' && ++dots == 3) return text.substr(0, i);
  }
  return text;
}

std::string AboutTitleText(const std::string& title, const std::string& version) { return title + " Ver. " + version; }

int ExpansionNumberOfBankName(const char* name) {
  if (name == nullptr || name[0] != 'E') return 0;
  // Characters are read left to right and only after the one before matched, so a short name is
  // never read past its end. "EX12" gives 1.
  if (name[1] == 'X') return name[2] >= '1' && name[2] <= '9' ? name[2] - '0' : 0;
  if (name[1] >= '1' && name[1] <= '9' && name[2] >= '0' && name[2] <= '9') return (name[1] - '0') * 10 + name[2] - '0';
  return 0;
}

void ScanExpansions(const CExBankRegistry* registry, bool found[100]) {
  if (registry == nullptr) return;
  const int count = registry->GetBankCount();
  for (int i = 2; i < count; ++i) {
    const int n = ExpansionNumberOfBankName(registry->GetBankName(i));
    // Marks are only set, so the caller must clear the array before the first scan.
    if (n > 0 && n < 100) found[n] = true;
  }
}

void ScanExpansionNames(const std::vector<std::string>& bankNames, bool found[100]) {
  for (size_t i = 2; i < bankNames.size(); ++i) {
    const int n = ExpansionNumberOfBankName(bankNames[i].c_str());
    if (n > 0 && n < 100) found[n] = true;
  }
}

std::string ExpansionLine(const bool found[100]) {
  std::string line;
  for (int n = 1; n < 100; ++n) {
    if (!found[n]) continue;
    if (line.empty()) line = "QV-LNK-PCM: ";
    line += " EX" + std::to_string(n);
  }
  return line;
}

}  // namespace N58237::mainwin
