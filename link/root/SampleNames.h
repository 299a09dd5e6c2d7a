#pragma once
// CSampleNames: the model root's part that reads the expansion banks' sample names from the
// instrument after a connect (the option information, the bank lists, then each bank's names into
// the registries) and tells the pages whose sample selections show those names.
//
// Threads: the GUI thread; the requests block it, the pauses are sleeps on it. The notices are
// posted to the sections.
#include <vector>

#include "link/interfaces/RemoteResult.h"
#include "link/root/RootContext.h"

namespace N58237 {

class CSampleNames {
 public:
  explicit CSampleNames(RootContext& context) : m_context(context) {}
  CSampleNames(const CSampleNames&) = delete;
  CSampleNames& operator=(const CSampleNames&) = delete;

  // Clears the registries and, when connected, reads them anew; the pages hear of the new names.
  RemoteResult Receive();
  // The oscillator and drum-kit sample selections (with their bank rows when withBanks), and the
  // tone adjusts' sample rows.
  void NotifyOscSampleParams(bool withBanks);
  void NotifyToneAdjustSampleParams();

  // The ids NotifyOscSampleParams posts: per program oscillator section, per drum kit, and the
  // offsets from each tone adjust's base.
  struct NoticeIds {
    std::vector<int> oscillator, drumKit, toneAdjust;
  };
  static NoticeIds ParamIds(bool withBanks);

 private:
  void PostParamInfoChanged(ISection* section, int id);

  RootContext& m_context;
};

}  // namespace N58237
