#pragma once
// The common part of the picker stand-ins until the pickers land: a tab page with its title as
// name that remembers what it was opened for and closes when pressed. GUI thread only.
#include <string>

#include "gui/frame/TabPageLayer.h"

namespace N58237 {

class PickerStub : public CTabPageLayer {
 public:
  PickerStub(IRemoteSynth* synth, int sectionKind, int paramId, std::string title)
      : CTabPageLayer(synth, title), m_title(std::move(title)), m_paramId(paramId) {
    SetSectionKind(sectionKind);
  }
  bool OnLButtonDown(CPvlMouse* /*mouse*/, int32_t /*x*/, int32_t /*y*/, int32_t /*mods*/) override {
    CloseModal();
    return true;
  }
  const std::string& GetTitle() const { return m_title; }
  int GetParamId() const { return m_paramId; }

 private:
  std::string m_title;
  int m_paramId;
};

}  // namespace N58237
