#pragma once
// The small questions pages, browsers and the main window ask the model, answered by mode through
// IRemoteSynth, the sections and the bank lists, and the name tables that belong to the GUI (note
// names, high-level parameter names). Texts come back through a first std::string& argument.
// Every function answers a missing synth, section, bank list, bank or sound with its placeholder
// ("-----", "------------------------", "---", "-", an empty text, -1 or false) and keeps no state.
//
// Modes are SectionKind values 0-4; the mode group is IRemoteSynth::GetSoundModeGroup (0, 2 or 4).
// Sounds are (bank, number) with 255 meaning none, or an index bank * 128 + number
// (SplitSoundIndex, model/SoundIndex.h).
//
// Thread contract: any thread that may use the model; the GUI calls them on the GUI thread.
#include <string>

#include "link/interfaces/RemoteSynth.h"

namespace N58237 {

// ---- Category and sub-category of the edited sound (modes 0 and 2) ----
// The play section's category (0x100 in mode 0, 0x000 in mode 2); -1 for other modes or without
// the section, 0 without synth.
int GetCurrentCategory(IRemoteSynth* synth, int mode);
// Writes it (all flags); true also for other modes (nothing written); false without synth or
// section.
bool SetCurrentCategory(IRemoteSynth* synth, int mode, int value);
// The same with 0x101 and 0x001.
int GetCurrentSubCategory(IRemoteSynth* synth, int mode);
bool SetCurrentSubCategory(IRemoteSynth* synth, int mode, int value);

// The category of a stored sound: the low 5 bits of byte 824 of a combination record (mode 0) or
// 846 of a program record (mode 2); 255 for other modes. -1 without synth, for bank or number 255,
// for a bank above 16, or without the bank list, bank or sound.
int GetSoundCategory(IRemoteSynth* synth, int mode, int bank, int number);
// The same byte's top 3 bits (no bank-above-16 test).
int GetSoundSubCategory(IRemoteSynth* synth, int mode, int bank, int number);

// ---- Banks and numbers ----
// The program bank at a bank list position 0-16 (the same number); -1 otherwise.
int GetBankListEntry(int position);
// The number of banks of the mode's bank list; 0 without one.
int GetBankCount(IRemoteSynth* synth, int mode);
// The name of a bank of the mode's bank list; "-" without synth, list or bank.
void GetBankName(std::string& out, IRemoteSynth* synth, int mode, int bank);
// True only in mode 2 for the banks named "GM", "g(1)" .. "g(9)" and "g(d)".
bool IsGMBank(IRemoteSynth* synth, int mode, int bank);
// The decimal number a text starts with (blanks and a sign allowed), one less in GM banks (shown
// from 1); -1 for a text without a number or beyond int, which callers ignore.
int ParseSoundNumber(IRemoteSynth* synth, int mode, int bank, const char* text);
// "---" for number 255; else the number (+1 in GM banks) with at least three digits.
void FormatSoundNumberDigits(std::string& out, IRemoteSynth* synth, int mode, int bank, int number);
// The bank's name followed by the number (+1 in GM banks) with at least three digits: "A007".
void FormatSoundNumber(std::string& out, IRemoteSynth* synth, int mode, int bank, int number);

// ---- Sound names ----
constexpr const char* kNoSoundName = "------------------------";
// With number: "A000: Piano"; without: "Piano". 24 dashes without synth, list or bank (and,
// without number, without the sound). With strip, in modes 2 and 3 and banks 7-15, a name's
// leading "*" (the mark of a GM variation) is dropped.
void GetSoundDisplayName(std::string& out, IRemoteSynth* synth, int mode, int bank, int number, bool withNumber,
                         bool strip);
// The 24-character name of the mode's edit buffer (modes 0, 2, 4) in the memory image, each
// character that is not printable as a blank; 24 dashes for other modes or without the image.
// With strip in mode 2 a leading "*" is dropped.
void GetCurrentSoundName(std::string& out, IRemoteSynth* synth, int mode, bool strip);
// A stored name as a name field offers it for editing: without the blanks that pad it to its
// length. The padding is storage, not text, so letters typed after the name fit in its length;
// storing the name pads it again.
std::string NameToEdit(const std::string& stored);
// The arpeggio pattern 0-1032's name from the Arpeggio Pattern section's bank; "" otherwise.
void GetArpPatternName(std::string& out, IRemoteSynth* synth, int index);
// The high-level preset 0-763's name from the preset storage section's bank; "" otherwise.
void GetHighLevelPresetName(std::string& out, IRemoteSynth* synth, int index);
// "Off" for 0, preset index - 1 for 1-764, "" otherwise.
void GetHighLevelPresetNameOrOff(std::string& out, IRemoteSynth* synth, int index);
// The high-level parameter 0-764's name when the model has a high-level parameter section; "".
void GetHighLevelParamName(std::string& out, IRemoteSynth* synth, int index);
// The name table's entry 0-764; "" otherwise.
void GetHighLevelParamNameFromTable(std::string& out, int index);

// The Global section's category name (0x90000100 + category in mode 0, 0x90000000 + category in
// mode 2), its long form, trailing blanks trimmed when asked. out starts as "-----"; false for
// other modes or without the Global section; true with "-----" for a negative category.
bool GetCategoryName(std::string& out, IRemoteSynth* synth, int mode, int category, bool trim);
// The sub-category's name (base + 8 * category + sub, base 0x90000120 or 0x90000020); false for a
// category outside 0-17, a sub-category above 7, other modes or without the Global section; true
// with "-----" for a negative sub-category.
bool GetSubCategoryName(std::string& out, IRemoteSynth* synth, int mode, int category, int subCategory, bool trim);

// ---- Tempo and the play section's switches ----
// The tempo parameter of the mode group (0x800, 0x600, 0x3B01; -1 for other groups); section
// (optional) receives the group's play section.
int GetTempoParamId(IRemoteSynth* synth, ISection** section);
// Hundredths of BPM; -1 without id or section.
int GetCurrentTempo(IRemoteSynth* synth);
// Clamped to 4000..30000 and written (all flags) when the section holds another tempo; nothing
// without id or section.
void SetCurrentTempo(IRemoteSynth* synth, int tempo);
// The clock state's third byte is 1 or 2 (the display shows "EXT").
bool IsClockExternal(IRemoteSynth* synth);
// The arpeggiator's on/off parameter (0x801, 0x601, 0x701 for groups 0, 2, 4); -1 otherwise or
// without section.
int GetArpOnParamId(IRemoteSynth* synth, ISection** section);
// The drum track's on/off parameter (0xB0A for groups 0 and 2, 0xA0A for 4); -1 otherwise or
// without section.
int GetDrumTrackOnParamId(IRemoteSynth* synth, ISection** section);
// Whether the drum track has a pattern (0xB00 or 0xB01 not 0 in groups 0 and 2, 0xA00 or 0xA01 in
// group 4; true for other groups); false without synth or section.
bool HasDrumTrackPattern(IRemoteSynth* synth, ISection** section);

// ---- High-level values ----
// The high-level parameter section's 0x98000010, 0x98000020, 0x98000030, 0x98000040; nothing
// without the section.
void GetHighLevelSlotValues(IRemoteSynth* synth, int values[4]);
// Its base + 1 .. base + 4.
void GetHighLevelPresetValues(IRemoteSynth* synth, int base, int values[4]);

// ---- Notes ----
// "C-1" .. "G9": pitch class of n mod 12, octave n / 12 - 1.
const char* const* GetNoteNameTable();
constexpr int GetNoteCount() { return 128; }
// "" outside 0-127.
const char* GetNoteName(int note);
// The note a typed name names: its name equals the text in either letter case, blanks around the
// text left out ("C4", "c#4 "); -1 for none or a null text.
int FindNoteByName(const char* text);

// ---- MIDI ports ----
int GetMIDIInPortCount(IRemoteSynth* synth);
int GetMIDIOutPortCount(IRemoteSynth* synth);
// The port's name; "" outside 0..count-1.
void GetMIDIInPortName(std::string& out, IRemoteSynth* synth, int index);
void GetMIDIOutPortName(std::string& out, IRemoteSynth* synth, int index);

// ---- Product name ----
// The editor glue stores the host's product name when the editor opens; every message box of the
// GUI takes it as its caption. Any thread.
void SetProductName(const char* name);
void GetProductName(std::string& out);

}  // namespace N58237
