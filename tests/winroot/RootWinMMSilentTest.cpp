// The model root on the system's WinMM devices when the stand-in offers only a pair nothing
// answers on: Connect searches, finds no instrument and reports that it is not connected.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "link/root/RemoteSynthImpl.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace N58237 {
namespace {

TEST(RootOnSilentWinMM, ConnectSearchesAndGivesFalseWhenNothingAnswers) {
  // The stand-in's ini, before the first WinMM call of the process reads it.
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::filesystem::path dir =
      std::filesystem::path(temp) / ("teska-winroot-silent-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "teska-winmm.ini") << "[ports]\npair = Spare Port, silent\n";
  SetEnvironmentVariableA("TESKA_WINMM_INI", (dir / "teska-winmm.ini").string().c_str());

  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  std::unique_ptr<CRemoteSynthImpl> root(CreateRemoteSynth(nullptr, RemoteSynthEnvironment{}));
  ASSERT_NE(root, nullptr);
  // Names saved by an earlier run are gone: the rescan question is answered OK and the search runs.
  EXPECT_FALSE(root->Connect(true, true));
  EXPECT_FALSE(root->IsConnected());
  for (const PvlMessageBoxRequest& box : boxes.Asked())
    EXPECT_EQ(box.text, "TESKA Hardware not found.\nRescan all the MIDI devices?");
  root.reset();

  SetEnvironmentVariableA("TESKA_WINMM_INI", nullptr);
  std::error_code error;
  std::filesystem::remove_all(dir, error);
}

}  // namespace
}  // namespace N58237
