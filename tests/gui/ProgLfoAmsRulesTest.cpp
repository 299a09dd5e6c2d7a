// The LFO page's change queue and OSC2 enables, and the AMS mixers' titles and pictures.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "gui/pages/PageIds.h"
#include "gui/pages/ProgLfoAmsRules.h"

namespace N58237 {
namespace {

using U = LfoPreviewUpdate;

// Note files each id under the preview it belongs to, and Take hands out the batch and empties the
// queue, so a burst of edits costs one update per preview. In the second case 0x505 and 0x504 both
// belong to preview 1 and come back as a single entry.
TEST(LfoPreviewQueue, GathersChangesPerPreviewUntilTheTick) {
  struct Case {
    const char* name;
    std::vector<int> changes;
    // An update holds the preview index, then the waveform, shape and start phase ids, with -1 for
    // a parameter that did not change. The slots are fixed, so hearing 0x505 before 0x504 makes no
    // difference.
    std::vector<U> updates;
  } cases[] = {
      {"nothing heard", {}, {}},
      {"two changes of OSC1 LFO2: one update of preview 1", {0x505, 0x504}, {{1, -1, 0x505, 0x504}}},
      {"the same id twice counts once", {0x1400, 0x1400}, {{2, 0x1400, -1, -1}}},
      {"waveform and shape without phase", {0x400, 0x405}, {{0, 0x400, 0x405, -1}}},
      {"previews in index order whatever the order heard",
       {0x203, 0x1505, 0x404},
       {{0, -1, -1, 0x404}, {3, -1, 0x1505, -1}, {4, -1, -1, 0x203}}},
      {"other LFO parameters and other ids change nothing", {0x402, 0x506, 0x200 + 0x2, 0x0000, 0x1000}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LfoPreviewQueue queue;
    for (int id : c.changes) queue.Note(id);
    EXPECT_EQ(queue.Take(), c.updates);
    EXPECT_TRUE(queue.Take().empty()) << "a second tick finds nothing";
  }
}

// Note's answer tells the caller whether the id belongs to a preview: 0x506 is refused. Dirty
// accepts indexes outside 0 to 4 and answers false for them, and Take clears the pending state it
// hands out.
TEST(LfoPreviewQueue, EachUpdateRecalculatesOnceAndNoteAnswersWhetherItTookTheId) {
  LfoPreviewQueue queue;
  EXPECT_TRUE(queue.Note(0x505));
  EXPECT_TRUE(queue.Note(0x504));
  EXPECT_FALSE(queue.Note(0x506));
  EXPECT_TRUE(queue.Dirty(1));
  EXPECT_FALSE(queue.Dirty(0));
  EXPECT_FALSE(queue.Dirty(5));
  EXPECT_FALSE(queue.Dirty(-1));
  const auto updates = queue.Take();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_TRUE(updates[0].Recalculates());
  EXPECT_FALSE(queue.Dirty(1));
}

TEST(LfoPreviewQueue, MarkAllPendsEveryParameterOfEveryPreview) {
  LfoPreviewQueue queue;
  // Preview 1 is already partly pending here, and MarkAll must complete its entry rather than add
  // a second one.
  queue.Note(0x500);
  queue.MarkAll();
  const std::vector<U> all = {{0, 0x400, 0x405, 0x404},
                              {1, 0x500, 0x505, 0x504},
                              {2, 0x1400, 0x1405, 0x1404},
                              {3, 0x1500, 0x1505, 0x1504},
                              {4, 0x200, 0x204, 0x203}};
  EXPECT_EQ(queue.Take(), all);
}

TEST(Osc2Pictures, LiveOnlyInTheModesWithASecondOscillator) {
  const bool expected[] = {false, true, false, true};  // Single, Double, Drums, Double Drums
  for (int mode = 0; mode < 4; ++mode) EXPECT_EQ(Osc2PicturesEnabled(mode), expected[mode]) << mode;
  // Modes outside 0 to 3 count as having no second oscillator.
  EXPECT_FALSE(Osc2PicturesEnabled(-1));
  EXPECT_FALSE(Osc2PicturesEnabled(4));
}

// Both label ids sit at a fixed distance from the type id: the title at +0x17F00 and the gate
// title 0x1000000 above that, so 0x2100 gives 0x1A000 and 0x101A000. The last flag is true for
// type 6 alone.
TEST(AmsMixer, TitlesByTypeOnTheLabelIdAndTheGateTitleForTheGateTypeOnly) {
  const char* titles[] = {"A + B", "Amt A x B", "Offset", "Smoothing", "Shape", "Quantize", "Gate Output"};
  namespace pic = page_ids::ProgAMSMixKTrkPage;
  struct Mixer {
    int typeId, labelId, gateId, pictureId;
  } mixers[] = {{0x1000, 0x18F00, 0x1018F00, pic::kOsc1Mixer1Picture},
                {0x1100, 0x19000, 0x1019000, pic::kOsc1Mixer2Picture},
                {0x2000, 0x19F00, 0x1019F00, pic::kOsc2Mixer1Picture},
                {0x2100, 0x1A000, 0x101A000, pic::kOsc2Mixer2Picture}};
  // The layout panel's type pictures, in its order, each with the type row it shows.
  ASSERT_EQ(AmsMixers().size(), std::size(mixers));
  for (size_t i = 0; i < std::size(mixers); ++i) {
    EXPECT_EQ(AmsMixers()[i].typeId, mixers[i].typeId) << i;
    EXPECT_EQ(AmsMixers()[i].pictureId, mixers[i].pictureId) << i;
  }
  for (const Mixer& m : mixers) {
    ASSERT_NE(FindAmsMixer(m.typeId), nullptr);
    EXPECT_EQ(FindAmsMixer(m.typeId)->pictureId, m.pictureId);
    for (int type = 0; type < 7; ++type) {
      SCOPED_TRACE(testing::Message() << std::hex << m.typeId << " type " << type);
      const auto label = AmsMixerLabelOf(m.typeId, type);
      ASSERT_TRUE(label.has_value());
      EXPECT_EQ(*label, (AmsMixerLabel{m.labelId, titles[type], m.gateId, type == 6}));
    }
  }
}

TEST(AmsMixer, OtherIdsAndTypesOutOfRange) {
  // The id must match a type row exactly: 0x1001 is one above a real row and still gets an empty
  // optional from one lookup and null from the other.
  for (int id : {0x0000, 0x1001, 0x1200, 0x3000, -1}) {
    EXPECT_FALSE(AmsMixerLabelOf(id, 0).has_value()) << id;
    EXPECT_EQ(FindAmsMixer(id), nullptr) << id;
  }
  // A type the instrument never sends shows an empty title and no gate title.
  for (int type : {-1, 7, 255})
    EXPECT_EQ(*AmsMixerLabelOf(0x2000, type), (AmsMixerLabel{0x19F00, "", 0x1019F00, false}));
}

}  // namespace
}  // namespace N58237
