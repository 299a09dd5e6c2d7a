#include "gui/frame/BindingTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "gui/frame/RemoteSynthEventHandler.h"
#include "tests/gui/FrameFakes.h"

namespace N58237 {
namespace {

// A page as far as bindings go: it queues what its sections announce and, on the drain, lists
// the keys bound to each changed parameter (the controls it would refresh).
class Page : public ZuRemoteSynthEventHandler {
 public:
  CBindingTable bindings{this};
  std::vector<ControlKey> refreshed;
  void HandleParamChanged(ISection* section, int paramId) override {
    std::vector<ControlKey> keys;
    bindings.Collect(keys, section, paramId);
    refreshed.insert(refreshed.end(), keys.begin(), keys.end());
  }
};

// What a section does when a value changes: every sink it holds hears it.
void Announce(CFakeFrameSection& section, int paramId) {
  std::vector<ISectionSink*> sinks(section.sinks.begin(), section.sinks.end());
  for (ISectionSink* sink : sinks) sink->OnParamChanged(&section, paramId);
}

TEST(BindingTable, SinksAreCountedPerSection) {
  CFakeFrameSection a, b, c;
  Page page;
  page.bindings.Bind({10, 0}, &a, 0x101);
  page.bindings.Bind({11, 0}, &a, 0x101);
  page.bindings.Bind({12, 0}, &b, 0x200);
  EXPECT_EQ(page.bindings.UseCount(&a), 2);

  // Unbinding one of two controls on a section leaves the other one following it.
  EXPECT_TRUE(page.bindings.Unbind({10, 0}));
  EXPECT_FALSE(page.bindings.Unbind({10, 0}));
  Announce(a, 0x101);
  page.ProcessEvents();
  EXPECT_EQ(page.refreshed, (std::vector<ControlKey>{{11, 0}}));
  EXPECT_EQ(a.sinks.count(&page), 1u);

  // Rebinding moves the registration; rebinding within one section keeps it.
  page.bindings.Bind({11, 0}, &a, 0x102);
  EXPECT_EQ(a.sinks.count(&page), 1u);
  page.bindings.Bind({11, 0}, &b, 0x201);
  EXPECT_EQ(a.sinks.count(&page), 0u);
  EXPECT_EQ(page.bindings.UseCount(&b), 2);
  EXPECT_EQ(page.bindings.Find({11, 0}).paramId, 0x201);
  EXPECT_EQ(page.bindings.Find({10, 0}).section, nullptr);
  EXPECT_EQ(page.bindings.Find({10, 0}).paramId, -1);

  // A subscription to a section the page binds nothing to is counted too, and released with the
  // rest: no section keeps the page's sink.
  EXPECT_TRUE(page.bindings.Subscribe(&c));
  EXPECT_TRUE(page.bindings.Subscribe(&b));
  EXPECT_FALSE(page.bindings.Subscribe(nullptr));
  page.bindings.Unbind({12, 0});
  page.bindings.Unbind({11, 0});
  EXPECT_EQ(b.sinks.count(&page), 1u);  // still subscribed
  page.bindings.Bind({13, 0}, nullptr, 0x300);
  EXPECT_EQ(page.bindings.Size(), 0u);
  page.bindings.Bind({13, 0}, &a, 0x300);
  page.bindings.Release();
  for (CFakeFrameSection* s : {&a, &b, &c}) EXPECT_TRUE(s->sinks.empty());
  EXPECT_EQ(page.bindings.Size(), 0u);
}

TEST(BindingTable, KeysCollectInOrderAndWalksGoOverACopy) {
  CFakeFrameSection a;
  Page page;
  page.bindings.Bind({20, 1}, &a, 0x10);
  page.bindings.Bind({20, 0}, &a, 0x10);
  page.bindings.Bind({5, 3}, &a, 0x11);
  std::vector<ControlKey> keys;
  page.bindings.Collect(keys, &a, 0x10);
  EXPECT_EQ(keys, (std::vector<ControlKey>{{20, 0}, {20, 1}}));
  // A walk that rebinds and unbinds as it goes (as the tone-adjust rows do) sees every key once.
  int visited = 0;
  for (ControlKey key : page.bindings.Keys()) {
    ++visited;
    page.bindings.Unbind(key);
    page.bindings.Bind({key.id + 100, key.subId}, &a, 0x12);
  }
  EXPECT_EQ(visited, 3);
  EXPECT_EQ(page.bindings.Size(), 3u);
  EXPECT_EQ(page.bindings.UseCount(&a), 3);
  page.bindings.UnbindAll();
  EXPECT_TRUE(a.sinks.empty());
}

}  // namespace
}  // namespace N58237
