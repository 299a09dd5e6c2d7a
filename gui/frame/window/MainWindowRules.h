#pragma once
// The main window's rules that need no window: which mode button and tab follow the model's
// mode, the tempo's text and typed form, the tempo knob's frame, the LED's blink period, the
// version text of the About box and its line of installed expansions. Pure functions; any thread.
#include <string>
#include <vector>

namespace N58237 {

class CExBankRegistry;

namespace mainwin {

// Tab index meaning "keep the tab the set shows".
constexpr int kKeepTab = -1;

struct ModeChoice {
  int button;  // 0 COMBI, 1 SEQ, 2 PROG, 3 GLOBAL
  int tab;     // kKeepTab or the tab to select
};
// The lit button and tab for the model's mode: 0 COMBI tab 0; 1 COMBI, tab 1 when the
// Combination set shows tab 0, else kept; 2 PROG tab 0; 3 PROG, tab 1 when the Program set shows
// tab 0, else kept; 4 SEQ tab 0; 6 GLOBAL kept; anything else COMBI kept.
ModeChoice ChooseModeButton(int mode, int combiShownTab, int progShownTab);
// The mode button of a mode (0, 1 COMBI; 2, 3 PROG; 4 SEQ; 6 GLOBAL); -1 for other modes.
int ModeButtonOfMode(int mode);
// The mode a button asks for: 0 for COMBI, 4 for SEQ, 2 for PROG, 6 for GLOBAL.
int ModeOfButton(int button);
// The button of a mode group (0 COMBI, 2 PROG, 4 SEQ); COMBI for anything else.
int ButtonOfModeGroup(int group);

// ---- Tempo (hundredths of a beat per minute) ----
constexpr int kTempoMin = 4000;
constexpr int kTempoMax = 30000;
int ClampTempo(int hundredths);
// "EXT" with an external clock; "---.--" below 4000; else "120.00", "040.50".
std::string FormatTempo(int hundredths, bool externalClock);
// Typed tempo: whole beats, optionally "." and a decimal fraction of which the first two digits
// count (120.5 is 12050, 120.05 is 12005, 95 is 9500). False (nothing to write) for a text
// without a digit. The result is not clamped.
bool ParseTypedTempo(const char* text, int* hundredths);
// Half a beat in milliseconds at a tempo in beats per minute (at least 1): the LED's on and off
// times, so it completes one cycle per beat.
int LedHalfPeriodMs(int bpm);

// The frame of a knob strip whose two halves split at a pivot value (stepped), or spread evenly
// (not stepped); never negative.
int NonLinearKnobFrame(int value, int minimum, int maximum, int pivot, int frames, bool stepped);

// ---- About box ----
// Commas become dots; a text with three or more dots is cut before the third ("1,0,3,0" gives
// "1.0.3").
std::string CutFileVersion(const std::string& raw);
std::string AboutTitleText(const std::string& title, const std::string& version);
// The expansion number a bank name names: "EX1".."EX9" give 1-9, "E10".."E99" give 10-99 (only the
// first four characters count); 0 for any other name.
int ExpansionNumberOfBankName(const char* name);
// Adds the expansions of a registry's banks 2 .. count - 1 (banks 0 and 1 are the built-in
// ones) into found[1..99]. A null registry adds nothing.
void ScanExpansions(const CExBankRegistry* registry, bool found[100]);
void ScanExpansionNames(const std::vector<std::string>& bankNames, bool found[100]);
// "QV-LNK-PCM: " followed by " EX<n>" for each number found, ascending; "" when none.
std::string ExpansionLine(const bool found[100]);

}  // namespace mainwin
}  // namespace N58237
