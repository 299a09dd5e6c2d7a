#pragma once
// Answers every message box while it lives (PvlMessageBox's test hook): the scripted answers in
// order, then the fallback answer. Records each box that was asked. Any thread.
#include <deque>
#include <mutex>
#include <vector>

#include "platform/MessageBox.h"

class CScriptedMessageBoxes {
 public:
  explicit CScriptedMessageBoxes(PvlMessageBoxAnswer fallback = PvlMessageBoxAnswer::Cancel);
  ~CScriptedMessageBoxes();
  CScriptedMessageBoxes(const CScriptedMessageBoxes&) = delete;
  CScriptedMessageBoxes& operator=(const CScriptedMessageBoxes&) = delete;

  // Appends answers for the next boxes.
  void Script(std::initializer_list<PvlMessageBoxAnswer> answers);
  std::vector<PvlMessageBoxRequest> Asked();
  // Boxes answered by the fallback because the script had run out.
  int Unscripted();

 private:
  PvlMessageBoxAnswer Answer(const PvlMessageBoxRequest& request);

  std::mutex m_lock;
  PvlMessageBoxAnswer m_fallback;
  std::deque<PvlMessageBoxAnswer> m_script;
  std::vector<PvlMessageBoxRequest> m_asked;
  int m_unscripted = 0;
};
