#pragma once
// Doubles for the main window's work (files, MIDI, menus, openers, commands): a model root that
// records file, command and MIDI calls and holds program banks with GM banks, and an array section
// with a selection and a cursor.
#include <string>
#include <vector>

#include "model/Bank.h"
#include "tests/gui/window/MainWindowFakes.h"

namespace N58237 {

class CFakeArraySection : public CFakeFrameSection {
 public:
  int selected = 0;
  int cursor = 0;
  ArraySelection GetSelection() override { return {selected, 0}; }
  int GetCurrentIndex() override { return selected; }
  int GetCursor() override { return cursor; }
};

// Automation entries by index.
class CFakeAutomation : public CFakeFrameSection {
 public:
  std::vector<ParamInfo> entries;
  bool GetParamInfo(int index, ParamInfo* out) override {
    if (index < 0 || index >= static_cast<int>(entries.size())) return false;
    *out = entries[static_cast<size_t>(index)];
    return true;
  }
};

struct CommandCall {
  int code, a, b, c, flags;
  bool operator==(const CommandCall&) const = default;
};

class CWorkSynth : public CMainWindowSynth {
 public:
  CWorkSynth() {
    static const char kProgramBanks[] =
        "A\0B\0C\0D\0E\0F\0GM\0g(1)\0g(2)\0g(3)\0g(4)\0g(5)\0g(6)\0g(7)\0g(8)\0g(9)\0g(d)\0X1\0X2\0X3";
    bytes.assign(20 * 2 * 1884, 0);
    programList.AddBanks(20, 2, kProgramBanks, bytes.data(), bytes.size());
    bankLists[SK_PROGPLAY] = &programList;
    globalSection = &global;
    drumKitSection = &drumKits;
    arpPatternSection = &arpPatterns;
  }

  std::vector<uint8_t> bytes;
  CBankListImpl programList;
  CFakeFrameSection global;
  CFakeArraySection drumKits, arpPatterns;
  CFakeAutomation automation;
  int globalChannel = 0;

  bool saveOk = true, loadOk = true, autoLoadOk = true, commandOk = true;
  int commandResult = 0;
  std::vector<std::string> calls;  // "save path type index", "load path index", "autoload path", "songctrl"
  std::vector<CommandCall> commands;
  std::vector<int> bracket;  // 1 begin, 2 + flag for ends
  std::vector<std::vector<uint8_t>> sent;

  int GetGlobalChannel() override { return globalChannel; }
  ISection* GetAutomationSection() override { return &automation; }
  bool SaveStateFile(const char* path, int type, int index) override {
    calls.push_back("save " + std::string(path) + " " + std::to_string(type) + " " + std::to_string(index));
    return saveOk;
  }
  bool LoadStateFile(const char* path, int index) override {
    calls.push_back("load " + std::string(path) + " " + std::to_string(index));
    return loadOk;
  }
  bool SetAutoLoadPath(const char* path) override {
    calls.push_back("autoload " + std::string(path));
    return autoLoadOk;
  }
  void SaveSongCtrlNibble() override { calls.push_back("songctrl"); }
  bool ExecuteCommand(int code, int a, int b, int c, int flags, int* result) override {
    commands.push_back({code, a, b, c, flags});
    if (result != nullptr) *result = commandResult;
    return commandOk;
  }
  void NotifyCommandBegin() override { bracket.push_back(1); }
  void NotifyCommandEnd(int flag) override { bracket.push_back(2 + flag); }
  bool SendMIDINow(const uint8_t* data, int length) override {
    sent.emplace_back(data, data + length);
    return true;
  }
};

}  // namespace N58237
