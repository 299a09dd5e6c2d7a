// A page against a real section and the model's dispatcher: notices a section queued for a page
// that is gone by the time the dispatcher runs them never reach it (an access would show under
// ASan), while a page still bound hears them.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "gui/frame/SynthLayerModel.h"
#include "model/SectionImplBase.h"
#include "tests/support/FakeHostProxy.h"
#include "tests/support/FreshPools.h"
#include "tests/support/StubRemoteSynth.h"

namespace N58237 {
namespace {

// A Global-like section of two rows.
class CTinySection : public CSectionImplBaseT<CTinySection> {
 public:
  static const ParamTableDesc* Table() {
    static const ParamInfo rows[] = {
        {" ", "", 0x7300, PT_NUMBER, AK_UBF8, 0, 0, 7, 0, 0, 127, 0, 0, "%.0f,v", nullptr, nullptr, nullptr},
        {" ", "", 0x7301, PT_NUMBER, AK_UBF8, 1, 0, 7, 0, 0, 127, 0, 0, "%.0f,v", nullptr, nullptr, nullptr},
    };
    static const ParamTableDesc desc = {rows, 2};
    return &desc;
  }
  void Init(IHostProxy* owner) { InitSection(owner, Table(), 0, PC_GLOBAL, record, sizeof record, nullptr); }
  uint8_t record[2] = {};
};

class NoticePage : public ZuSynthLayerModel {
 public:
  using ZuSynthLayerModel::ZuSynthLayerModel;
  std::vector<int> refreshed;

 protected:
  bool IsPageVisible() override { return true; }
  void RefreshBinding(ControlKey, ISection*, int paramId, bool) override { refreshed.push_back(paramId); }
};

class SectionNotice : public FreshPools {};

TEST_F(SectionNotice, APageGoneBeforeTheDispatcherRunsIsNeverCalled) {
  CFakeHostProxy host;
  CTinySection section;
  section.Init(&host);
  CStubRemoteSynth synth;
  synth.globalSection = &section;

  auto doomed = std::make_unique<NoticePage>(&synth);
  NoticePage survivor(&synth);
  doomed->BindKey({1, 0}, SK_GLOBAL, 0x7300);
  survivor.BindKey({1, 0}, SK_GLOBAL, 0x7300);

  // A change from another thread (as the link's receiving thread makes one) is queued for the
  // dispatcher's thread.
  std::thread receiver([&] { section.SetValue(0x7300, 5); });
  receiver.join();
  survivor.ProcessEvents();
  EXPECT_TRUE(survivor.refreshed.empty());  // still waiting in the dispatcher
  doomed->DetachFromModel();
  doomed.reset();

  host.Dispatch().PumpAll();
  survivor.ProcessEvents();
  EXPECT_EQ(survivor.refreshed, std::vector<int>{0x7300});
  survivor.DetachFromModel();
}

}  // namespace
}  // namespace N58237
