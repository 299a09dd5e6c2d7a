#pragma once
// Copy From Program (a program into one timbre or track, with its effects, arpeggiator and drum
// track) and Copy From Combination (a whole combination, with its effects), and Copy Tone Adjust
// (from a program, a combination's timbre or a song's track). GUI thread only.
#include "gui/browsers/dialogs/CommandDialog.h"

namespace N58237 {

class CopyFromProgramBrowser : public CommandDialog {
 public:
  CopyFromProgramBrowser(IRemoteSynth* synth, std::string title);
  void Execute() override;
  void UpdateSourceName();
  void UpdateTimbreList();
  void UpdateFieldStates();

 protected:
  void Build(ZuControlCreater& creater) override;
  void Refresh() override;
  void ValueChanged(int id, CPvlControl* control, int32_t value) override;
  void TextTyped(int id, CPvlControl* control, const char* text) override;

 private:
  void HandFlags();
  int m_destination = 0;
  int m_drumTimbre = 9;
  uint8_t m_destinationFlags[16] = {};
  uint8_t m_drumFlags[16] = {};
};

class CopyFromCombiBrowser : public CommandDialog {
 public:
  CopyFromCombiBrowser(IRemoteSynth* synth, std::string title);
  void Execute() override;
  void UpdateSourceName();

 protected:
  void Build(ZuControlCreater& creater) override;
  void Refresh() override { UpdateSourceName(); }
  void ValueChanged(int id, CPvlControl* control, int32_t value) override;
  void TextTyped(int id, CPvlControl* control, const char* text) override;
};

class CopyToneAdjustBrowserLayer : public CommandDialog {
 public:
  // The id of the "Timbre" label's row, which reads "Track" for a song source.
  static constexpr int kTimbreLabelId = 100;
  CopyToneAdjustBrowserLayer(IRemoteSynth* synth, std::string title);
  void Execute() override;
  void UpdateSourceName();
  void FillSourceBanks();
  void FillTimbreList();

 protected:
  void Build(ZuControlCreater& creater) override;
  void Refresh() override;
  void ValueChanged(int id, CPvlControl* control, int32_t value) override;
  void TextTyped(int id, CPvlControl* control, const char* text) override;

 private:
  int m_timbreKind = 1;  // 1 "Timbre N", 2 "Track N"
  CPvlControl* m_timbreLabel = nullptr;
};

}  // namespace N58237
