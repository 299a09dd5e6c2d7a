#pragma once
// CCombiRTCLink: the real-time control section as the combination and song sections reach it
// (ICombiRTCLink), with the Global section it links to. The model root keeps one and hands it to
// the combination play, combination edit and multi sections.
// Threads: as CRTCSectionImpl.
#include "sections/CombiLinks.h"
#include "sections/RTCSection.h"

namespace N58237 {

class CCombiRTCLink : public ICombiRTCLink {
 public:
  void Init(CRTCSectionImpl* rtc, ISection* global) {
    m_rtc = rtc;
    m_global = global;
  }
  void RefreshAll(const ModeTransition* transition) override {
    if (m_rtc != nullptr) m_rtc->RefreshAll(transition);
  }
  void ResetKnob(int knob, int function, int flags) override {
    if (m_rtc != nullptr) m_rtc->ResetKnob(knob, function, flags);
  }
  void ResetKnobs() override {
    if (m_rtc != nullptr) m_rtc->ResetKnobs();
  }
  ISection* GetGlobalSection() override { return m_global; }
  std::vector<uint8_t> GetKnobState() override {
    std::vector<uint8_t> state(kKnobStateBytes);
    if (m_rtc == nullptr || !m_rtc->GetKnobState(state.data())) state.clear();
    return state;
  }
  void SetKnobState(const std::vector<uint8_t>& state, int flags) override {
    if (m_rtc != nullptr && state.size() == static_cast<size_t>(kKnobStateBytes))
      m_rtc->SetKnobState(state.data(), flags);
  }

 private:
  CRTCSectionImpl* m_rtc = nullptr;
  ISection* m_global = nullptr;
};

}  // namespace N58237
