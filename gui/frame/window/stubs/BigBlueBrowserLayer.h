#pragma once
// Stand-in for the Browse window's page until the sound browser lands: a tab page that joins the
// sound browser's data as one of its pages and shows nothing yet. GUI thread only.
#include <string>

#include "gui/frame/TabPageLayer.h"
#include "gui/frame/window/stubs/BlueBrowserData.h"

namespace N58237 {

class BigBlueBrowserLayer : public CTabPageLayer, public IBlueBrowserPage {
 public:
  BigBlueBrowserLayer(IRemoteSynth* synth, BlueBrowserData* data, std::string name)
      : CTabPageLayer(synth, std::move(name)), m_data(data) {}
  void OnFilterChanged(bool /*refillTexts*/) override { ++filterNotices; }
  void ShowSelection() override {}
  BlueBrowserData* GetData() const { return m_data; }

  int filterNotices = 0;

 private:
  BlueBrowserData* m_data;
};

}  // namespace N58237
