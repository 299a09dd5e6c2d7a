/*
 * Answers message boxes from a queue while the object lives. The constructor installs a callback
 * into Answer, which records each request and takes the next queued answer or the fallback. One
 * mutex guards queue, record and counter, so tests may script and inspect while other threads ask.
 */
#include "tests/support/ScriptedMessageBoxes.h"

CScriptedMessageBoxes::CScriptedMessageBoxes(PvlMessageBoxAnswer fallback) : m_fallback(fallback) {
  // The callback holds this object's address, so the destructor must clear it.
  PvlSetMessageBoxAnswererForTest([this](const PvlMessageBoxRequest& request) { return Answer(request); });
}

CScriptedMessageBoxes::~CScriptedMessageBoxes() { PvlSetMessageBoxAnswererForTest(nullptr); }

void CScriptedMessageBoxes::Script(std::initializer_list<PvlMessageBoxAnswer> answers) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_script.insert(m_script.end(), answers.begin(), answers.end());
}

std::vector<PvlMessageBoxRequest> CScriptedMessageBoxes::Asked() {
  std::lock_guard<std::mutex> lock(m_lock);
  // Returns a copy, which stays valid after the lock is released.
  return m_asked;
}

int CScriptedMessageBoxes::Unscripted() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_unscripted;
}

PvlMessageBoxAnswer CScriptedMessageBoxes::Answer(const PvlMessageBoxRequest& request) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_asked.push_back(request);
  if (m_script.empty()) {
    ++m_unscripted;
    return m_fallback;
  }
  PvlMessageBoxAnswer answer = m_script.front();
  m_script.pop_front();
  return answer;
}
