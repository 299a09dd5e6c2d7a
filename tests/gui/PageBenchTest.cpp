// The page bench itself on the Program Basic page: a page builds in place, a model change shows
// after a tick, a posted press reaches the page's control, and overlapping controls are reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "gui/pages/ProgBasicLayer.h"
#include "tests/support/PageBench.h"

namespace N58237 {
namespace {

TEST(PageBenchTest, BuildsFollowsPressesAndFindsOverlaps) {
  PageBench bench;
  ProgBasicLayer* page = bench.Build<ProgBasicLayer>(bench.Synth());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->IsVisible());

  // The first bound control of the page that is visible and clickable.
  std::vector<CPvlControl*> controls;
  page->GetControls(controls);
  const auto bound = std::find_if(controls.begin(), controls.end(), [&](CPvlControl* c) {
    const ParamBinding b = page->FindBindingOf(c);
    return b.section != nullptr && b.paramId != 0 && c->IsVisible() && c->IsEnabled();
  });
  ASSERT_NE(bound, controls.end());
  CPvlControl* control = *bound;
  const ParamBinding binding = page->FindBindingOf(control);
  EXPECT_TRUE(PageBench::At(control, control->GetBounds().left, control->GetBounds().top));
  EXPECT_FALSE(PageBench::At(control, control->GetBounds().left + 1, control->GetBounds().top));

  // The instrument's change reaches the control on the next tick.
  ParamInfo info{};
  ASSERT_TRUE(binding.section->GetParamInfoByID(binding.paramId, &info));
  const int other = binding.section->GetValue(binding.paramId) == info.minValue ? info.maxValue : info.minValue;
  binding.section->SetValueEx(binding.paramId, other, SVF_NOTIFY | SVF_FORCE, 0);
  bench.Tick();
  EXPECT_EQ(control->GetValue(), other) << typeid(*control).name() << " " << std::hex << binding.paramId;

  // A posted press reaches the control under it on the page shown; two controls on one another
  // are a pair.
  CTabPageLayer* blank = bench.BuildOn<CTabPageLayer>(nullptr, bench.Synth(), std::string());
  ASSERT_NE(blank, nullptr);
  EXPECT_FALSE(page->IsVisible());
  page = nullptr;
  std::vector<std::string> log;
  auto* a = new guitest::RecordingControl(&log, "a");
  auto* b = new guitest::RecordingControl(&log, "b");
  ASSERT_TRUE(a->Create(300, 200, 20, 10, 0x7001));
  ASSERT_TRUE(b->Create(310, 205, 20, 10, 0x7002));
  ASSERT_TRUE(blank->AddControl(a, false));
  ASSERT_TRUE(blank->AddControl(b, false));
  a->Enable(false);
  b->Enable(false);
  a->Show(false);
  b->Show(false);
  bench.PressAt(302, 202);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "a down 2,2");
  EXPECT_EQ(PageBench::Overlaps(blank), (std::vector<std::string>{"7001/0 x 7002/0"}));
}

}  // namespace
}  // namespace N58237
